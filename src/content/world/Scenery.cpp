/*
 * Places small props along the roads and builds the scenery's object tree: two ambience loops, the
 * props, the switch volumes at the gates and the managers that are handed them. roadsideProps only
 * computes places from the road network; buildScenery then creates each prop twice at the same
 * spot, once static and once as a knock-down. The two forms are paired by child index, so both
 * lists must stay in the same order. The district's building groups must already hang under
 * `districtRoot` to be picked up.
 */
#include "content/world/Scenery.h"

#include <algorithm>

#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/sounds/Sounds.h"
#include "content/world/Props.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/devicetier/DeviceTierSwitches.h"
#include "game/menu/smallDeviceExceptions.h"
#include "game/openworld/DamageSystem.h"
#include "game/openworld/EnvironmentManager.h"
#include "game/openworld/EnvironmentTrigger.h"
#include "game/openworld/HighDvcObjects.h"

namespace hy::world {

using models::MeshBuilder;

namespace {

// Takes a direction in x, z and keeps its length, so a unit vector stays one.
Vec3 left3(Vec2 d) { return {-d.y, 0, d.x}; }

// One material serves every prop made here, so changing a property on it changes them together.
MaterialPtr propMaterial() {
    static MaterialPtr m = [] {
        auto mat = Material::create("Roadside Props", ShaderKind::Lit);
        mat->setFloat("_Glossiness", 0.35f);
        return mat;
    }();
    return m;
}

/// The props' models, made once: a hydrant, a bollard and a speed-limit sign, standing at the origin.
MeshPtr propMesh(int kind) {
    // The first call builds the three models whatever `kind` is asked for. The order here is the
    // meaning of `kind` (0, 1, 2), which propHalf and the two prop builders repeat; the index is
    // not checked, so a new kind needs a change in each of them.
    static MeshPtr meshes[3] = {
        [] {
            MeshBuilder b;
            b.color = palette::signRed;
            models::lathe(b,
                          {{0.17f, 0},
                           {0.17f, 0.08f},
                           {0.13f, 0.1f},
                           {0.13f, 0.62f},
                           {0.16f, 0.66f},
                           {0.1f, 0.8f},
                           {0.04f, 0.86f},
                           {0, 0.86f}},
                          12, false);
            b.color = palette::chrome;
            models::box(b, {0, 0.45f, 0}, {0.42f, 0.12f, 0.12f}, 0.03f);
            models::box(b, {0, 0.45f, 0.14f}, {0.14f, 0.14f, 0.1f}, 0.03f);
            return b.build("Hydrant");
        }(),
        [] {
            MeshBuilder b;
            props::bollard(b, {0, 0, 0});
            return b.build("Bollard");
        }(),
        [] {
            MeshBuilder b;
            b.color = palette::poleGrey;
            models::cylinder(b, 0.045f, 0, 2.3f, 6);
            b.color = palette::signWhite;
            {
                // A cylinder is built along y, so a quarter turn about x makes the disc face along
                // z. The braces end the transform before the figures, which are placed in the
                // sign's own coordinates.
                models::TransformScope t(b, models::translation({0, 2.2f, 0.05f}) * models::rotation(Vec3(90, 0, 0)));
                models::cylinder(b, 0.33f, -0.02f, 0.02f, 16);
            }
            b.color = palette::signRed;
            {
                // Starts 5 mm in front of the plate's face, which lies at 0.05 + 0.02 = 0.07, so
                // the two surfaces do not share a plane and flicker.
                models::TransformScope t(b, models::translation({0, 2.2f, 0.075f}) * models::rotation(Vec3(90, 0, 0)));
                models::lathe(b, {{0.33f, 0}, {0.33f, 0.012f}, {0.26f, 0.012f}, {0.26f, 0}}, 16, false);
            }
            b.color = palette::hazardBlack;
            models::box(b, {-0.07f, 2.2f, 0.08f}, {0.06f, 0.22f, 0.01f});
            models::box(b, {0.07f, 2.2f, 0.08f}, {0.1f, 0.22f, 0.01f});
            return b.build("Speed Sign");
        }(),
    };
    return meshes[kind];
}

/// Half-size of each prop's solid body (post), and its height.
Vec3 propHalf(int kind) {
    return kind == 0 ? Vec3(0.17f, 0.43f, 0.17f) : kind == 1 ? Vec3(0.1f, 0.45f, 0.1f) : Vec3(0.06f, 1.25f, 0.06f);
}

/// The water thrown up by a knocked-down hydrant.
Ref<Object> hydrantWater() {
    static Ref<Object> t = makeTemplate("Hydrant Water", [](Object& o) {
        auto& ps = o.add<ParticleSystem>();
        ps.looping = true;
        ps.duration = 1;
        ps.startLifetime = {1.0f, 1.4f};
        ps.startSpeed = {7.5f, 9.5f};
        ps.startSize = {0.25f, 0.45f};
        ps.startColor = Color(0.82f, 0.9f, 0.98f, 0.85f);
        ps.gravityModifier = 1;
        // With lifetimes of up to 1.4 s, about 126 drops are alive at once at most.
        ps.rateOverTime = 90;
        ps.shape = ParticleShape::Cone;
        ps.shapeAngle = 8;
        ps.shapeRadius = 0.08f;
        ps.sizeAtStart = 0.6f;
        ps.sizeAtEnd = 1.6f;
        // Drops already in the air keep to their own path if the emitter moves.
        ps.simulationSpace = ParticleSpace::World;
        // Pitches the cone, which sprays along the object's z, to point straight up.
        o.transform().setRotation(euler(-90, 0, 0));
    });
    return t;
}

void staticProp(Object& parent, const PropPlace& p, int layer) {
    Object& o = Object::create(p.kind == 0 ? "Hydrant" : p.kind == 1 ? "Bollard" : "Sign", &parent);
    o.layer = layer;
    o.transform().setPosition(p.position);
    o.transform().setRotation(euler(0, p.yaw, 0));
    auto& r = o.add<MeshRenderer>();
    r.mesh = propMesh(p.kind);
    r.setSharedMaterial(propMaterial());
    Vec3 h = propHalf(p.kind);
    o.addWith<BoxCollider>([&](BoxCollider& b) {
        // Raised by half its height so that the box stands on the ground: a hydrant's spans 0 to
        // 0.86 m.
        b.center = {0, h.y, 0};
        b.size = h * 2.f;
    });
}

// Builds a holder at the prop's place with four children: the body that is seen, an extra hit box,
// a trigger and a crash sound. DamageSystem on the holder is given references to them, and
// DamageTrigger on the trigger object refers back to the holder, so the children must exist before
// the wiring at the end.
void knockDownProp(Object& parent, const PropPlace& p, int layer) {
    Object& o = Object::create(p.kind == 0   ? "Hydrant (knock-down)"
                               : p.kind == 1 ? "Bollard (knock-down)"
                                             : "Sign (knock-down)",
                               &parent);
    o.layer = layer;
    o.transform().setPosition(p.position);
    o.transform().setRotation(euler(0, p.yaw, 0));
    Vec3 h = propHalf(p.kind);
    Object& body = Object::create("Body", &o);
    body.layer = layer;
    auto& r = body.add<MeshRenderer>();
    r.mesh = propMesh(p.kind);
    r.setSharedMaterial(propMaterial());
    body.addWith<BoxCollider>([&](BoxCollider& b) {
        b.center = {0, h.y, 0};
        b.size = h * 2.f;
    });
    // The sign's plate joins in once it is hit.
    Object& plate = Object::create("Hit Box", &o);
    // A sign gets a box round its plate, 2.2 m up, which the thin box of its post does not cover.
    // For the other kinds `h` is a half-size, so 2.2 times it is a box a tenth larger than the
    // body.
    auto& hit = plate.addWith<BoxCollider>([&](BoxCollider& b) {
        b.center = {0, p.kind == 2 ? 2.2f : h.y, 0};
        b.size = p.kind == 2 ? Vec3(0.66f, 0.66f, 0.08f) : h * 2.2f;
    });
    Object& trig = Object::create("Knock Trigger", &o);
    trig.addWith<BoxCollider>([&](BoxCollider& b) {
        b.isTrigger = true;
        // Reaches 1.5 m beyond the body on each side and from the ground to 2 m up, so a vehicle
        // enters it before touching the prop; a hydrant's is 3.34 m wide.
        b.center = {0, 1, 0};
        b.size = {h.x * 2 + 3, 2, h.z * 2 + 3};
    });
    Object& sound = Object::create("Crash Sound", &o);
    auto& src = sound.add<AudioSource>();
    src.clip = sounds::clip(p.kind == 0 ? sounds::names::Crash2 : sounds::names::Crash1);
    src.spatialBlend = 1;
    src.minDistance = 6;
    src.volume = 0.8f;
    src.playOnAwake = false;
    // Left switched off as well as not playing on awake, so that building the prop makes no noise;
    // DamageSystem receives the source below.
    src.setEnabled(false);
    auto& ds = o.add<DamageSystem>();
    ds.rbMass = p.kind == 0 ? 90 : p.kind == 1 ? 35 : 25;
    ds.Children = body.ref();
    ds.Trigger = trig.ref();
    ds.EnableColliders.add(Ref<BoxCollider>(hit));
    ds.CrashSound.add(Ref<AudioSource>(src));
    auto& dt = trig.add<DamageTrigger>();
    dt.Parent = o.ref();
    if (p.kind == 0) o.add<fireHydrantPS>().FireHydrant = hydrantWater();
}

}  // namespace

std::vector<PropPlace> roadsideProps(const District& d) {
    std::vector<PropPlace> out;
    const RoadNetwork& net = d.roads;
    for (size_t li = 0; li < net.links.size(); ++li) {
        const RoadLink& l = net.links[li];
        if (!l.kerbs) continue;
        auto line = net.sampled(int(li), 2);
        float len = polylineLength(line);
        // Where each side's kerb runs straight at either end (seen from the far end, left and right swap).
        const LinkEnd fromEnd = net.linkEnd(int(li), l.from), toEnd = net.linkEnd(int(li), l.to);
        // Keeps 6 m clear of each junction and asks for 30 m between. With setbacks of 10.5 m, an
        // 80 m link leaves 63.5 - 16.5 = 47 m and gets props, while a 60 m one leaves 27 m and is
        // skipped.
        const float s0 = fromEnd.setback + 6, s1 = len - toEnd.setback - 6;
        if (s1 - s0 < 30) continue;
        const float s0Right = fromEnd.rightSetback + 6, s1Left = len - toEnd.rightSetback - 6;
        // Places a prop `s` metres along the link, on the left (`side` 1) or right (-1), `off`
        // metres outside the kerb line. The direction comes from the metre before and after `s`,
        // which must lie on the link or `part` would be empty. Flattening it keeps the sideways
        // step level on a slope, while the height still follows the road.
        auto at = [&](float s, float side, float off, int kind) {
            auto part = trimmed(line, std::max(0.f, s - 1), std::min(len, s + 1));
            Vec3 a = part.front(), b = part.back();
            Vec3 dir = b - a;
            dir.y = 0;
            dir = glm::normalize(dir);
            Vec3 out3 = left3({dir.x, dir.z}) * side;
            Vec3 pos = (a + b) * 0.5f + out3 * (l.halfWidth() + off);
            // On the pavement, a kerb above the road; on a country verge, on the ground let down beside it.
            pos.y += l.pavementWidth > 0 ? 0.15f : -0.55f;
            // Turns the prop's +z side, where the hydrant has its outlet, toward the carriageway.
            float yaw = std::atan2(-out3.x, -out3.z) * kRad2Deg;
            out.push_back({pos, yaw, kind});
        };
        // A pavement narrower than 3 m, but not absent, gets no props from either branch.
        if (l.pavementWidth >= 3) {
            // A hydrant near the start of the right-hand pavement; on the avenue, bollards by the kerb at
            // the far end too.
            at(s0Right + 13, -1, 1.1f, 0);
            if (l.pavementWidth >= 5) {
                at(s1Left - 3, 1, 0.55f, 1);
                at(s1Left - 5, 1, 0.55f, 1);
            }
        } else if (l.pavementWidth <= 0 && s1 - s0 > 150) {
            // Speed signs on the verge of long country roads, each way.
            at(s0Right + 4, -1, 1.9f, 2);
            at(s1Left - 4, 1, 1.9f, 2);
        }
    }
    return out;
}

Object& buildScenery(const District& d, Object& parent, Object& districtRoot) {
    Object& root = Object::create("Scenery", &parent);
    auto hub = GameManager::instance;

    // Ambience loops, one per scenery.
    auto ambience = [&](const char* name, const char* sound) -> Object& {
        Object& o = Object::create(name, &root);
        auto& a = o.add<AudioSource>();
        a.clip = sounds::clip(sound);
        a.loop = true;
        a.volume = 0.35f;
        a.playOnAwake = true;
        return o;
    };
    Object& cityAudio = ambience("City Ambience", sounds::names::AmbienceCity);
    Object& countryAudio = ambience("Countryside Ambience", sounds::names::AmbienceCountry);
    if (hub) {
        hub->CityAudio = cityAudio.ref();
        hub->CountrySideAudio = countryAudio.ref();
    }

    // Props, each in its static and its knock-down form.
    const int layer = layers::named(kSmallPropsLayer);
    Object& props = Object::create("Roadside Props", &root);
    Object& staticRoot = Object::create("Static", &props);
    Object& knockRoot = Object::create("Knock-down", &props);
    // Both forms are added in the same pass, so child `i` of one root and child `i` of the other
    // are the same prop. The pairing for EnvironmentManager below relies on this.
    for (const PropPlace& p : roadsideProps(d)) {
        staticProp(staticRoot, p, layer);
        knockDownProp(knockRoot, p, layer);
    }
    // Each prop is drawn while it stands at least 1.5 % of the screen's height tall: a hydrant or a bollard
    // out to some 50 m, a sign out to the small-props layer's distance.
    props.addWith<LODGenerator>([&](LODGenerator& g) {
        g.lod0ScreenRelativeSize = 0.015f;
        for (Object* root : {&staticRoot, &knockRoot})
            for (Object* prop : root->children()) g.targetObjects.add(prop->ref());
    });

    // The switch volumes: on each connecting road, one that turns to the city on the city side and one
    // that turns to the countryside twenty metres further out.
    Object& triggers = Object::create("Scenery Switches", &root);
    std::vector<Ref<Object>> volumes;
    for (size_t i = 0; i < d.gates.size(); ++i) {
        const SceneryGate& g = d.gates[i];
        for (int side = 0; side < 2; ++side) {
            Object& t =
                Object::create(std::string(side ? "To Countryside " : "To City ") + std::to_string(i), &triggers);
            // `along` points out to the countryside. Driving out crosses the city volume first and
            // the countryside one last, and driving back reverses that, so the last volume crossed
            // matches the side the driver is on.
            t.transform().setPosition(g.position + g.along * (side ? 10.f : -10.f));
            t.transform().setRotation(euler(0, std::atan2(g.along.x, g.along.z) * kRad2Deg, 0));
            t.addWith<BoxCollider>([&](BoxCollider& b) {
                b.isTrigger = true;
                // Spans from 1 m below the gate's height to 7 m above it, so a dip in the road
                // leaves no gap underneath.
                b.center = {0, 3, 0};
                b.size = {g.width, 8, 3};
            });
            auto& et = t.add<EnvironmentTrigger>();
            et.CityTrigger = side == 0;
            et.CountrySideTrigger = side == 1;
            volumes.push_back(t.ref());
        }
    }

    auto& env = root.add<EnvironmentManager>();
    // Groups are found by name; a district without one of them leaves that list empty.
    if (auto c = districtRoot.findChild("City Buildings")) env.CityBuildings.add(c);
    if (auto c = districtRoot.findChild("Countryside Buildings")) env.CountrySideBuildings.add(c);
    env.activebyDefault = 1;
    for (size_t i = 0; i < staticRoot.children().size(); ++i) {
        env.Props.add(staticRoot.children()[i]->ref());
        env.PropsDestructable.add(knockRoot.children()[i]->ref());
    }
    for (auto& v : volumes) env.Triggers.add(v);

    // Small props drop out of view sooner than the rest.
    auto& cull = root.add<LayerCullDistanceManager>();
    cull.smallObjectsLayer = {kSmallPropsLayer};
    cull.smallObjectsCullDistance = 90;
    cull.largeObjectsLayer = {};
    // Only cameras that exist at this moment are handed over, and without a GameManager the main
    // camera alone is used.
    if (hub && hub->cameraComponent) cull.Cameras.add(hub->cameraComponent);
    if (auto main = Camera::main()) cull.Cameras.add(main);
    return root;
}

}  // namespace hy::world
