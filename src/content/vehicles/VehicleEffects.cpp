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

MaterialPtr particleMaterial(const char* name, bool additive);

namespace {

/// A soft round puff: white with alpha falling off to the edge.
TexturePtr puff() {
    static TexturePtr t = Texture::procedural(
        64, 64,
        [](int x, int y) {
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
    float base = 2.5f;

protected:
    void onUpdate() override {
        if (!light) return;
        t_ += time::deltaTime();
        light->intensity = base * (0.75f + 0.15f * std::sin(t_ * 17.f) + 0.1f * std::sin(t_ * 29.f + 1.3f));
    }

private:
    float t_ = 0;
};

void flames(Object& o) {
    auto& p = o.add<ParticleSystem>();
    p.startLifetime = {0.45f, 0.8f};
    p.startSpeed = {1.6f, 2.6f};
    p.startSize = {0.7f, 1.1f};
    p.startRotation = {0, 360};
    p.gravityModifier = -0.15f;
    p.rateOverTime = 38;
    p.maxParticles = 80;
    p.shape = ParticleShape::Cone;
    p.shapeAngle = 12;
    p.shapeRadius = 0.45f;
    p.simulationSpace = ParticleSpace::World;
    p.sizeAtStart = 1;
    p.sizeAtEnd = 0.25f;
    p.colorOverLifetime.keys = {{0, Color(1, 0.85f, 0.4f, 0.9f)},
                                {0.35f, Color(1, 0.45f, 0.1f, 0.8f)},
                                {0.75f, Color(0.7f, 0.15f, 0.05f, 0.4f)},
                                {1, Color(0.3f, 0.1f, 0.05f, 0)}};
    p.setSharedMaterial(particleMaterial("Flames", true));
}

void flameSmoke(Object& o) {
    auto& p = o.add<ParticleSystem>();
    p.startLifetime = {1.8f, 2.6f};
    p.startSpeed = {1.8f, 2.8f};
    p.startSize = {1.0f, 1.6f};
    p.startRotation = {0, 360};
    p.rateOverTime = 10;
    p.maxParticles = 40;
    p.shape = ParticleShape::Cone;
    p.shapeAngle = 10;
    p.shapeRadius = 0.5f;
    p.simulationSpace = ParticleSpace::World;
    p.sizeAtStart = 0.8f;
    p.sizeAtEnd = 3.2f;
    p.colorOverLifetime.keys = {{0, Color(0.15f, 0.13f, 0.12f, 0)},
                                {0.2f, Color(0.18f, 0.16f, 0.15f, 0.65f)},
                                {1, Color(0.3f, 0.29f, 0.28f, 0)}};
    p.setSharedMaterial(particleMaterial("FireSmoke", false));
}

}  // namespace

MaterialPtr particleMaterial(const char* name, bool additive) {
    auto m = Material::create(name, ShaderKind::Particles);
    m->setMainTexture(puff());
    m->setFloat("_Additive", additive ? 1.f : 0.f);
    return m;
}

Ref<Object> fireTemplate() {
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
            light.intensity = 2.5f;
            g.addWith<Flicker>([&](Flicker& fl) { fl.light = Ref<Light>(light); });
        });
    return t;
}

void addFireEffects(Object& vehicleRoot, const Bounds& body) {
    Object& fx = Object::create("FireEffects", &vehicleRoot);
    auto anchor = [&](const char* name, Vec3 at) -> Ref<Object> {
        Object& a = Object::create(name, &fx);
        a.transform().setLocalPosition(at);
        return a.ref();
    };
    const Vec3 lo = body.min(), hi = body.max();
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
    auto& p = smoke.add<ParticleSystem>();
    p.startLifetime = {2.0f, 3.0f};
    p.startSpeed = {1.2f, 2.0f};
    p.startSize = {0.6f, 1.0f};
    p.startRotation = {0, 360};
    p.rateOverTime = 9;
    p.maxParticles = 40;
    p.shape = ParticleShape::Cone;
    p.shapeAngle = 18;
    p.shapeRadius = 0.35f;
    p.simulationSpace = ParticleSpace::World;
    p.sizeAtStart = 0.7f;
    p.sizeAtEnd = 2.6f;
    p.colorOverLifetime.keys = {
        {0, Color(0.35f, 0.35f, 0.36f, 0)}, {0.15f, Color(0.4f, 0.4f, 0.42f, 0.55f)}, {1, Color(0.6f, 0.6f, 0.62f, 0)}};
    p.setSharedMaterial(particleMaterial("EngineSmoke", false));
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
        if (flicker) flicker->base = 2.5f * k;
        if (glow && glow->activeSelf() != (k > 0.02f)) glow->setActive(k > 0.02f);
    }
};

}  // namespace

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

ParticleSystem& waterJet(Object& o) {
    auto& p = o.add<ParticleSystem>();
    p.playOnAwake = false;
    p.startLifetime = {1.3f, 1.7f};
    p.startSpeed = {17.f, 19.f};
    p.startSize = {0.35f, 0.5f};
    p.startRotation = {0, 360};
    p.gravityModifier = 0.6f;
    p.rateOverTime = 90;
    p.maxParticles = 200;
    p.shape = ParticleShape::Cone;
    p.shapeAngle = 3;
    p.shapeRadius = 0.05f;
    p.simulationSpace = ParticleSpace::World;
    p.sizeAtStart = 0.6f;
    p.sizeAtEnd = 3;
    p.colorOverLifetime.keys = {
        {0, Color(0.55f, 0.75f, 1.0f, 1)}, {0.6f, Color(0.7f, 0.85f, 1.0f, 0.8f)}, {1, Color(0.9f, 0.95f, 1.0f, 0)}};
    p.collision = true;
    p.bounce = 0.1f;
    p.dampen = 0.6f;
    p.lifetimeLoss = 0.6f;
    p.sendCollisionMessages = true;
    p.setSharedMaterial(particleMaterial("WaterJet", false));
    return p;
}

}  // namespace hy::content
