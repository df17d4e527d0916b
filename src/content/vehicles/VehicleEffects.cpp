/*
 * Makes the particle effects of vehicles and fires: flames, smoke, a wavering glow and a water
 * jet. The cones of particles all pass through conePuffs, which copies a ConePuffs description
 * onto a particle system and gives it a material with one shared soft texture. fireTemplate
 * assembles flames, smoke and glow once; addFireEffects hands that template to a vehicle's damage
 * script, while addFire places a scaled copy at once and ties it to a Fire. From then on FireGlow
 * passes the fire's strength to Flicker, which sets the light.
 */
#include "content/vehicles/VehicleEffects.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"
#include "game/levels/fire/Fire.h"
#include "game/vehicles/controllers/FireDamagedScript.h"

namespace hy::content {

// Declared ahead because conePuffs uses it before its definition. It has to stay outside the
// unnamed namespace, where the same declaration would name a different function.
MaterialPtr particleMaterial(const char* name, bool additive);

namespace {

/// A soft round puff: white with alpha falling off to the edge.
TexturePtr puff() {
    // Built on the first call and then shared by all the particle materials made here.
    static TexturePtr t = Texture::procedural(
        64, 64,
        [](int x, int y) {
            // 31.5 is the exact middle of pixels 0 to 63, so the puff is symmetrical. The alpha
            // follows a smooth curve: about 1 at the centre, 0.5 at half the radius, 0.16 at three
            // quarters, and 0 from the rim out into the corners.
            const float dx = (float(x) - 31.5f) / 32.f, dy = (float(y) - 31.5f) / 32.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.f - r, 0.f, 1.f);
            return Color(1, 1, 1, a * a * (3 - 2 * a));
        },
        "Puff");
    return t;
}

/// Makes the glow of a fire waver.
class Flicker : public Component {
public:
    Ref<Light> light;
    // Read afresh on each update, so a fire is dimmed by lowering this; an intensity written to
    // the light directly would be overwritten.
    float base = 2.5f;

protected:
    void onUpdate() override {
        if (!light) return;
        t_ += time::deltaTime();
        // The two sines swing the factor between 0.5 and 1, so a base of 2.5 gives 1.25 to 2.5.
        // Their different speeds keep the wavering from looking like a plain pulse.
        light->intensity = base * (0.75f + 0.15f * std::sin(t_ * 17.f) + 0.1f * std::sin(t_ * 29.f + 1.3f));
    }

private:
    float t_ = 0;
};

/// What sets one cone of puffs apart: flames, smoke or spray.
struct ConePuffs {
    // Filled by designated initialisers, which must follow the order of these fields. A field left
    // out takes its default here or else zero, so a forgotten rate gives no puffs and a forgotten
    // material name a null pointer.
    MinMax lifetime, speed, size;
    float gravity = 0;
    float rate;
    int most;
    float angle, radius;
    float sizeAtStart, sizeAtEnd;
    std::vector<ColorGradient::Key> colors;
    const char* material;
    bool additive = false;
};

/// Makes `p` give puffs of `look`, each turned at random, leaving a cone into the world.
void conePuffs(ParticleSystem& p, const ConePuffs& look) {
    p.startLifetime = look.lifetime;
    p.startSpeed = look.speed;
    p.startSize = look.size;
    p.startRotation = {0, 360};
    p.gravityModifier = look.gravity;
    p.rateOverTime = look.rate;
    p.maxParticles = look.most;
    p.shape = ParticleShape::Cone;
    p.shapeAngle = look.angle;
    p.shapeRadius = look.radius;
    // Puffs already given off stay where they are in the world, so a moving vehicle leaves them
    // trailing behind instead of dragging them along.
    p.simulationSpace = ParticleSpace::World;
    p.sizeAtStart = look.sizeAtStart;
    p.sizeAtEnd = look.sizeAtEnd;
    p.colorOverLifetime.keys = look.colors;
    p.setSharedMaterial(particleMaterial(look.material, look.additive));
}

// Negative gravity lets the flames speed up as they rise. At 38 a second living at most 0.8 s,
// about 30 exist at once, well under the cap of 80. Additive blending makes overlapping puffs
// brighter.
void flames(Object& o) {
    conePuffs(o.add<ParticleSystem>(), {.lifetime = {0.45f, 0.8f},
                                        .speed = {1.6f, 2.6f},
                                        .size = {0.7f, 1.1f},
                                        .gravity = -0.15f,
                                        .rate = 38,
                                        .most = 80,
                                        .angle = 12,
                                        .radius = 0.45f,
                                        .sizeAtStart = 1,
                                        .sizeAtEnd = 0.25f,
                                        .colors = {{0, Color(1, 0.85f, 0.4f, 0.9f)},
                                                   {0.35f, Color(1, 0.45f, 0.1f, 0.8f)},
                                                   {0.75f, Color(0.7f, 0.15f, 0.05f, 0.4f)},
                                                   {1, Color(0.3f, 0.1f, 0.05f, 0)}},
                                        .material = "Flames",
                                        .additive = true});
}

// Not additive, since adding such dark colours would hardly show. The alpha starts at 0, so the
// smoke fades in above the flames, and each puff grows to four times its starting size.
void flameSmoke(Object& o) {
    conePuffs(o.add<ParticleSystem>(), {.lifetime = {1.8f, 2.6f},
                                        .speed = {1.8f, 2.8f},
                                        .size = {1.0f, 1.6f},
                                        .rate = 10,
                                        .most = 40,
                                        .angle = 10,
                                        .radius = 0.5f,
                                        .sizeAtStart = 0.8f,
                                        .sizeAtEnd = 3.2f,
                                        .colors = {{0, Color(0.15f, 0.13f, 0.12f, 0)},
                                                   {0.2f, Color(0.18f, 0.16f, 0.15f, 0.65f)},
                                                   {1, Color(0.3f, 0.29f, 0.28f, 0)}},
                                        .material = "FireSmoke"});
}

}  // namespace

MaterialPtr particleMaterial(const char* name, bool additive) {
    auto m = Material::create(name, ShaderKind::Particles);
    m->setMainTexture(puff());
    m->setFloat("_Additive", additive ? 1.f : 0.f);
    return m;
}

Ref<Object> fireTemplate() {
    // Kept between calls and built when the reference is empty, so the fires are copies of one
    // template.
    static Ref<Object> t;
    if (!t)
        t = makeTemplate("VehicleFire", [](Object& root) {
            // The particles rise along the emitters' +z: turn them to point up.
            Object& f = Object::create("Flames", &root);
            f.transform().setLocalRotation(euler(-90, 0, 0));
            flames(f);
            Object& s = Object::create("Smoke", &root);
            s.transform().setLocalPosition({0, 0.9f, 0});
            s.transform().setLocalRotation(euler(-90, 0, 0));
            flameSmoke(s);
            Object& g = Object::create("Glow", &root);
            g.transform().setLocalPosition({0, 0.8f, 0});
            auto& light = g.add<Light>();
            light.type = LightType::Point;
            light.color = Color::hex(0xff9a3c);
            light.range = 9;
            // The same number as Flicker's default base and the factor in FireGlow; a change of
            // the fire's full brightness has to be made in all three.
            light.intensity = 2.5f;
            g.addWith<Flicker>([&](Flicker& fl) { fl.light = Ref<Light>(light); });
        });
    return t;
}

// `body` is taken in the vehicle root's own space, because the anchors are placed by local
// position.
void addFireEffects(Object& vehicleRoot, const Bounds& body) {
    Object& fx = Object::create("FireEffects", &vehicleRoot);
    auto anchor = [&](const char* name, Vec3 at) -> Ref<Object> {
        Object& a = Object::create(name, &fx);
        a.transform().setLocalPosition(at);
        return a.ref();
    };
    const Vec3 lo = body.min(), hi = body.max();
    // Just below the top, 12% of the length back from the front, with +z forward; the cab lies 55%
    // of the way from the rear. For a body from z -3 to 3 with its top at 2, the engine is at (0,
    // 1.8, 2.28) and the cab at (0, 1.7, 0.3).
    const Vec3 engine{0, hi.y - 0.2f, hi.z - (hi.z - lo.z) * 0.12f};
    const Vec3 cab{0, hi.y - 0.3f, lo.z + (hi.z - lo.z) * 0.55f};
    auto& fire = fx.add<FireDamagedScript>();
    fire.FirePos = anchor("FirePos", engine);
    fire.Fire2Pos = anchor("Fire2Pos", cab);
    fire.FireExplosionPos = anchor("FireExplosionPos", body.center);
    fire.SmokePos = anchor("SmokePos", engine);
    fire.FirePrefab = fireTemplate();

    // The smoke of a failing engine: grey puffs drifting up from under the bonnet.
    Object& smoke = Object::create("Smoke", fire.SmokePos.get());
    smoke.transform().setLocalRotation(euler(-90, 0, 0));
    conePuffs(smoke.add<ParticleSystem>(), {.lifetime = {2.0f, 3.0f},
                                            .speed = {1.2f, 2.0f},
                                            .size = {0.6f, 1.0f},
                                            .rate = 9,
                                            .most = 40,
                                            .angle = 18,
                                            .radius = 0.35f,
                                            .sizeAtStart = 0.7f,
                                            .sizeAtEnd = 2.6f,
                                            .colors = {{0, Color(0.35f, 0.35f, 0.36f, 0)},
                                                       {0.15f, Color(0.4f, 0.4f, 0.42f, 0.55f)},
                                                       {1, Color(0.6f, 0.6f, 0.62f, 0)}},
                                            .material = "EngineSmoke"});
    // No smoke shows at first; the script gets the reference with which to switch it on.
    smoke.setActive(false);
    fire.Smoke = smoke.ref();
}

namespace {

/// Dims a fire's glow with its strength and puts it out with the flames.
class FireGlow : public Component {
public:
    Ref<Fire> fire;
    Ref<Flicker> flicker;
    Ref<Object> glow;

protected:
    void onUpdate() override {
        if (!fire) return;
        const float k = std::clamp(fire->currentIntensity, 0.f, 1.f);
        // Scales the flicker rather than the light: a strength of 0.5 gives a base of 1.25.
        if (flicker) flicker->base = 2.5f * k;
        // Acts only when the state has to change. This component sits on the burning object, not
        // on the glow, so it keeps running while the glow is off and can light it again.
        if (glow && glow->activeSelf() != (k > 0.02f)) glow->setActive(k > 0.02f);
    }
};

}  // namespace

// The tag, the collider and the Fire all go on `burning` itself, with the visible fire as its
// child, so a hit on the collider leads straight to the Fire. Any earlier tag of `burning` is
// replaced.
Fire& addFire(Object& burning, Vec3 at, float size, Vec3 colliderSize, Vec3 colliderCenter) {
    Object& f = instantiate(fireTemplate(), &burning);
    f.name = "Fire";
    f.setActive(true);
    f.transform().setLocalPosition(at);
    burning.tag = "Fire";
    burning.addWith<BoxCollider>([&](BoxCollider& c) {
        c.center = colliderCenter;
        c.size = colliderSize;
    });
    auto& fire = burning.add<Fire>();
    for (auto& ps : f.getAllInChildren<ParticleSystem>(true)) {
        // Puffs and cone grow in step with `size`, but rate and cap only with its root, which
        // holds down the particle count of big fires. At size 4 the flames are four times as
        // large, with a rate of 76 instead of 38 and a cap of 161 instead of 80. The added 1 keeps
        // the cap above zero for tiny fires.
        ps->startSize = {ps->startSize.min * size, ps->startSize.max * size};
        ps->shapeRadius *= size;
        ps->rateOverTime *= std::sqrt(size);
        ps->maxParticles = int(float(ps->maxParticles) * std::sqrt(size)) + 1;
        fire.fireParticleSystems.push_back(ps);
    }
    Ref<Object> glow = f.findChild("Glow");
    burning.addWith<FireGlow>([&](FireGlow& g) {
        g.fire = Ref<Fire>(&fire);
        g.glow = glow;
        if (glow) g.flicker = glow->get<Flicker>();
    });
    return fire;
}

// Does not play by itself; the caller starts it through the returned system. The collision
// settings are made here because conePuffs leaves them alone. At 90 a second for at most 1.7 s,
// some 153 drops are alive, within the cap of 200.
ParticleSystem& waterJet(Object& o) {
    auto& p = o.add<ParticleSystem>();
    p.playOnAwake = false;
    p.collision = true;
    p.bounce = 0.1f;
    p.dampen = 0.6f;
    p.lifetimeLoss = 0.6f;
    p.sendCollisionMessages = true;
    conePuffs(p, {.lifetime = {1.3f, 1.7f},
                  .speed = {17.f, 19.f},
                  .size = {0.35f, 0.5f},
                  .gravity = 0.6f,
                  .rate = 90,
                  .most = 200,
                  .angle = 3,
                  .radius = 0.05f,
                  .sizeAtStart = 0.6f,
                  .sizeAtEnd = 3,
                  .colors = {{0, Color(0.55f, 0.75f, 1.0f, 1)},
                             {0.6f, Color(0.7f, 0.85f, 1.0f, 0.8f)},
                             {1, Color(0.9f, 0.95f, 1.0f, 0)}},
                  .material = "WaterJet"});
    return p;
}

}  // namespace hy::content
