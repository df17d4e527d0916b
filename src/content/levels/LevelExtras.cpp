/*
 * Builds optional pieces for a level's route as objects under a given parent, each a mesh joined
 * to colliders and, where it must react, to components. The builders run once; the later work
 * happens in trigger callbacks. `tipAtFinish` hangs `TipDumper` on a bay that already has its
 * finish, so the bay must be built first. `tankerStop` builds a destination, its scenery and a
 * sleeping filling scene, and `TankerStopZone` wakes that scene once the tanker has slowed down.
 * The gauge and its material, made in `stopScenery`, are what tie the scenery to the scene. Both
 * triggers act on the player's vehicle only and stop the navigator through
 * `GameManager::instance`.
 */
#include "content/levels/LevelExtras.h"

#include <cmath>

#include "content/levels/TransporterVehicles.h"
#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/world/Props.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/parking/GateController.h"
#include "game/levels/tanker/FillingCylinder.h"
#include "game/levels/tanker/FillingTanker.h"
#include "game/levels/triggers/GoldPickable.h"
#include "game/navigation/Navigator.h"
#include "kits/tween/Tween.h"
#include "kits/vehicle/CarController.h"

namespace hy::content::levels {

namespace {

/// Turns its object about the vertical and bobs it gently.
class Spin : public Component {
public:
    // At 90 a full turn takes 4 seconds.
    float degreesPerSecond = 90;

protected:
    // The resting place is read once here, so the object must be placed before its first frame; a
    // later move would be overwritten by the next update.
    void onStart() override { base_ = transform().localPosition(); }
    void onUpdate() override {
        angle_ += degreesPerSecond * time::deltaTime();
        transform().setLocalRotation(euler(0, angle_, 0));
        // The offset is added to the stored rest position, not to the current one, so it can't
        // drift. A bar resting at 1.3 swings between 1.15 and 1.45, once every 3.14 seconds or so.
        transform().setLocalPosition(base_ + Vec3(0, 0.15f * std::sin(float(time::time()) * 2.f), 0));
    }

private:
    float angle_ = 0;
    Vec3 base_{0};
};

/// On a bay's finish: raises the dumper's body when it arrives, and pours its load out behind.
class TipDumper : public Component {
protected:
    void onTriggerEnter(Collider& other) override {
        if (done_ || !other.object().hasTag(Tags::Player)) return;
        // The collider that enters may sit on a child of the vehicle, so the search for the body
        // starts at the object that holds the rigidbody, and at the collider's own object when
        // there is none.
        Ref<Object> v = other.attachedRigidbody() ? other.attachedRigidbody()->object().ref() : other.object().ref();
        auto tipper = v->findDeep("Tipper");
        if (!tipper) return;
        // Set only once a tipper has been found: a player's vehicle without one leaves the trigger
        // armed. From here on, further colliders of the same vehicle are ignored, so just one heap
        // is made.
        done_ = true;
        if (auto hub = GameManager::instance; hub && hub->navigator) hub->navigator->StopNavigation();
        tween::rotateLocal(tipper, {-48, 0, 0}, 2.5f);
        // The load slides to the open tail and runs out of it, while the heap it makes grows on the ground.
        if (auto load = tipper->findChild("Load")) {
            // The timings overlap on purpose of the picture: the load slides from 0.6 to 3.1
            // seconds and shrinks from 2.2 to 3.8, while the heap grows from 1.6 to 3.8, so load
            // and heap finish together. The positions are local to the tipper, so the slide
            // follows its tilt.
            tween::moveLocal(load, {0, -0.6f, -2.6f}, 2.5f).setDelay(0.6f);
            tween::scale(load, {0.9f, 0.25f, 0.35f}, 1.6f).setDelay(2.2f);
        }
        const Transform& t = v->transform();
        Vec3 fwd = t.forward();
        // Flattened so that a truck standing nose up or down still gets its heap straight behind
        // it and level. It must be normalised again, or the 5.2 m below would come out shorter.
        fwd.y = 0;
        fwd = glm::normalize(fwd);
        Object& heap = Object::create("SandHeap", &object());
        // The height comes from the finish, not the truck: `finishBay` puts the finish 1.5 above
        // the bay's ground, and the same 1.5 is taken off here. A finish at another height would
        // leave the heap floating or buried.
        heap.transform().setPosition(Vec3(t.position().x, object().transform().position().y - 1.5f, t.position().z) -
                                     fwd * 5.2f);
        heap.transform().setRotation(lookRotation(fwd, axis::up));
        heap.transform().setLocalScale({0.05f, 0.05f, 0.05f});
        models::MeshBuilder b;
        b.color = Color::hex(0xd9b26f);
        // The profile is given as radius and height from the foot up: 1.7 wide at the ground,
        // closing to a point at 1.0. With the final scale the heap is about 2.0 to each side, 1.7
        // fore and aft and 0.9 tall.
        models::lathe(b, {{1.7f, 0}, {1.5f, 0.3f}, {1.0f, 0.7f}, {0.45f, 0.92f}, {0, 1.0f}}, 18, true);
        auto& r = heap.add<MeshRenderer>();
        r.mesh = b.build("SandHeap");
        r.setSharedMaterial(Material::create("SandHeap", ShaderKind::Lit, Color(1, 1, 1, 1)));
        tween::scale(heap.ref(), {1.2f, 0.9f, 1.0f}, 2.2f).setDelay(1.6f);
    }

private:
    bool done_ = false;
};

/// In a tanker stop: when the tanker stands in it, holds it and runs the filling scene.
class TankerStopZone : public Component {
public:
    // The object that holds the filling scene; while it is unset the zone does nothing.
    Ref<Object> scene;

protected:
    // Uses the stay callback, not the enter one, because the tanker usually rolls in too fast: the
    // test is repeated while it is inside, until it has slowed down.
    void onTriggerStay(Collider& other) override {
        if (done_ || !other.object().hasTag(Tags::Player) || !scene) return;
        auto body = other.attachedRigidbody();
        if (!body) return;
        auto car = body->object().get<vehicle::CarController>();
        // Leaves `done_` unset, so a tanker above 12 is simply tried again. A body without a
        // `CarController` has no speed to test and is held at once.
        if (car && car->speedInUnit() > 12) return;
        done_ = true;
        // The motion is cleared first and the body then made kinematic, so it neither rolls on nor
        // is pushed during the scene. This class does not release it again.
        body->setVelocity(Vec3(0));
        body->isKinematic = true;
        // The beacons have done their work: the gantry takes over (the next stop sets the route again).
        for (const char* n : {"Beacon", "BeaconRing"})
            if (auto o = object().findChild(n)) o->setActive(false);
        if (auto hub = GameManager::instance; hub && hub->navigator) hub->navigator->StopNavigation();
        scene->setActive(true);
    }
    // Switching the stop on again arms it for another visit.
    void onEnable() override { done_ = false; }

private:
    bool done_ = false;
};

// The tint is white because the colour comes from the mesh builder's `color`, which is set before
// each shape.
MaterialPtr litMaterial(const char* name) { return Material::create(name, ShaderKind::Lit, Color(1, 1, 1, 1)); }

/// The oil level's texture: the left half empty glass, the right half oil.
TexturePtr oilLevelTexture() {
    // Made on the first call and kept for the rest of the run, so the stops share one texture.
    // Their oil levels differ by the offset on the material, which leaves the texture untouched.
    static TexturePtr t;
    if (!t) {
        std::vector<uint8_t> px;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 64; ++x) {
                // A hard edge at the middle, u = 0.5: the gauge spans half the texture, so it can
                // show all glass, all oil or the edge between them.
                const bool oil = x >= 32;
                const uint8_t c[4] = {uint8_t(oil ? 58 : 196), uint8_t(oil ? 40 : 214), uint8_t(oil ? 22 : 222), 255};
                px.insert(px.end(), c, c + 4);
            }
        t = Texture::fromPixels(64, 2, px.data(), "OilLevel");
    }
    return t;
}

/// A vertical gauge tube, u running up it over half the texture (down it when `fromTop`), as slot 1 of a
/// mesh whose slot 0 is the steel frame around it.
MeshPtr gaugeMesh(float radius, float height, bool fromTop) {
    auto m = std::make_shared<Mesh>();
    m->name = "OilGauge";
    const int sides = 16;
    // Frame: caps at the bottom and top (slot 0).
    models::MeshBuilder frame;
    frame.color = palette::poleGrey;
    models::cylinder(frame, radius + 0.08f, -0.15f, 0.05f, sides, 0.03f);
    models::cylinder(frame, radius + 0.08f, height - 0.05f, height + 0.15f, sides, 0.03f);
    auto fm = frame.build("OilGaugeFrame");
    m->positions = fm->positions;
    m->normals = fm->normals;
    m->colors = fm->colors;
    m->indices = fm->indices;
    // The frame needs no texture, but positions, normals, colours and uv must stay equally long,
    // so it gets zeros before the glass adds its own entries.
    m->uv.assign(m->positions.size(), Vec2(0));
    const uint32_t frameCount = uint32_t(m->indices.size());
    // The glass (slot 1).
    const uint32_t base = uint32_t(m->positions.size());
    // Goes one step past the last side, giving 17 columns for 16 sides, so the seam has its own
    // vertices and the second texture coordinate runs from 0 to 1 without jumping back.
    for (int i = 0; i <= sides; ++i) {
        const float a = float(i) / float(sides) * 2 * kPi;
        const Vec3 n(std::sin(a), 0, std::cos(a));
        for (int k = 0; k < 2; ++k) {
            m->positions.push_back(n * radius + Vec3(0, float(k) * height, 0));
            m->normals.push_back(n);
            m->colors.push_back(Color(1, 1, 1, 1));
            const float h = float(k);
            // Filling: 0 at the foot and 0.5 at the top, which with offset 0 lies wholly in the
            // glass half. Emptying: 0.5 at the foot and 0 at the top, which with offset 0.5 lies
            // wholly in the oil half; at offset 0.25 the foot reads 0.75 and the top 0.25, so oil
            // fills the lower half.
            m->uv.push_back({0.5f * (fromTop ? 1 - h : h), float(i) / float(sides)});
        }
    }
    for (int i = 0; i < sides; ++i) {
        const uint32_t a = base + uint32_t(i) * 2;
        // Clockwise seen from outside.
        m->indices.insert(m->indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    // Each pair is a first index and a count. The order fixes the material slots, so the frame's
    // triangles must stay in front of the glass's.
    m->subMeshes = {{0, frameCount}, {frameCount, uint32_t(m->indices.size()) - frameCount}};
    m->recalculateBounds();
    return m;
}

/// The stop's scenery on the right of the lane: a storage tank with the gauge on its face, a gantry reaching
/// over the lane with its loading arm, and a hazard-striped kerb.
Object& stopScenery(Object& stop, bool filling, Ref<Renderer>& gauge, MaterialPtr& level) {
    // The lane's middle is x = 0 and its right side is positive x. The tank's near face is at 5.6
    // - 1.5 = 4.1, clear of the kerb at 2.3 and the gantry post at 3.0.
    constexpr float kTankX = 5.6f, kTankR = 1.5f, kTankZ = 1.5f;
    Object& s = Object::create("Scenery", &stop);
    models::MeshBuilder b;
    b.color = filling ? palette::paintWhite : palette::paintSilver;
    {
        models::TransformScope t(b, models::translation({kTankX, 0, kTankZ}));
        models::cylinder(b, kTankR, 0, 6.0f, 28, 0.2f);
        b.color = palette::poleGrey;
        models::cylinder(b, kTankR + 0.06f, 5.9f, 6.15f, 28, 0.05f);
        models::cylinder(b, kTankR + 0.1f, 0, 0.25f, 28, 0.05f);
        b.color = filling ? palette::paintBlue : palette::paintRed;
        models::cylinder(b, kTankR + 0.02f, 4.4f, 5.0f, 28, 0);
    }
    // The gantry: a post behind the kerb, a beam over the lane, the walkway and the loading arm.
    b.color = palette::hazardYellow;
    models::box(b, {3.0f, 2.7f, -1.2f}, {0.35f, 5.4f, 0.35f}, 0.05f);
    models::box(b, {1.2f, 5.25f, -1.2f}, {4.0f, 0.38f, 0.5f}, 0.06f);
    b.color = palette::poleGrey;
    models::box(b, {1.2f, 5.5f, -1.2f}, {4.2f, 0.08f, 1.4f}, 0.02f);
    for (float z : {-1.85f, -0.55f}) models::box(b, {1.2f, 6.0f, z}, {4.2f, 0.05f, 0.05f});
    b.color = palette::plasticBlack;
    models::box(b, {0.2f, 4.55f, -1.2f}, {0.18f, 1.3f, 0.18f}, 0.04f);
    models::box(b, {0.2f, 3.9f, -1.75f}, {0.18f, 0.18f, 1.1f}, 0.04f);
    b.color = palette::chrome;
    models::box(b, {0.2f, 3.9f, -2.35f}, {0.28f, 0.28f, 0.12f}, 0.03f);
    // The kerb of the stop, striped.
    for (int i = 0; i < 8; ++i) {
        b.color = i % 2 ? palette::hazardBlack : palette::hazardYellow;
        // Eight pieces of 2.5 m with the first centred at -8.75 make an unbroken kerb from -10 to
        // 10.
        models::box(b, {2.3f, 0.08f, -8.75f + 2.5f * float(i)}, {0.3f, 0.16f, 2.5f}, 0.03f);
    }
    meshObject(s, "Structure", b, litMaterial("StopStructure"));
    // Only the tank is made solid here; the gantry and the kerb are just drawn. The box is as wide
    // as the drum, so its corners reach past the round wall.
    s.addWith<BoxCollider>([&](BoxCollider& c) {
        c.center = {kTankX, 3, kTankZ};
        c.size = {kTankR * 2, 6, kTankR * 2};
    });

    // The gauge: a tall glass tube on the tank's face toward the lane, showing oil going in or out.
    level = Material::create(filling ? "OilLevelFill" : "OilLevelEmpty", ShaderKind::Lit, Color(1, 1, 1, 1));
    level->setMainTexture(oilLevelTexture());
    // The starting picture: an empty tube for a filling stop, a full one for an emptying stop.
    level->setTextureOffset({filling ? 0.f : 0.5f, 0});
    Object& g = Object::create("Gauge", &s);
    // At x = 3.9 the tube of radius 0.2 just touches the tank's face at 4.1. It runs from 0.5 to
    // 5.1 above the ground.
    g.transform().setLocalPosition({kTankX - kTankR - 0.2f, 0.5f, kTankZ});
    auto& r = g.add<MeshRenderer>();
    r.mesh = gaugeMesh(0.2f, 4.6f, !filling);
    auto steel = litMaterial("GaugeSteel");
    // Same order as the slots in `gaugeMesh`: steel for the frame, then the oil level for the
    // glass.
    r.setSharedMaterials({steel, level});
    g.add<FillingCylinder>();
    gauge = Ref<Renderer>(r);
    return s;
}

}  // namespace

void parkedCars(Object& parent, Pose first, int count, int style, float spacing) {
    // The offset is turned with the heading, so the row stays square to the cars whatever the yaw.
    // With a spacing of 3, the third car stands 6 m from the first, and the 1.9 m boxes leave 1.1
    // m between neighbours.
    const Quat turn = euler(0, first.yaw, 0);
    for (int i = 0; i < count; ++i) {
        Object& car = instantiate(transporter::deckCarTemplate(style + i), &parent);
        car.name = "ParkedCar";
        car.transform().setPose(first.position + turn * Vec3(spacing * float(i), 0, 0), turn);
        car.addWith<BoxCollider>([](BoxCollider& b) {
            b.center = {0, 0.75f, 0};
            b.size = {1.9f, 1.5f, 4.4f};
        });
    }
}

Object& stackedContainers(Object& parent, Pose at, int across, int high, uint32_t seed) {
    Object& o = Object::create("Containers", &parent);
    o.transform().setPose(at.position, euler(0, at.yaw, 0));
    models::MeshBuilder b;
    // Columns are centred on the pose and layers rise from the ground: three across sit at -2.5, 0
    // and 2.5, two at -1.25 and 1.25, and layer centres are at 1.3, 3.9 and so on. The paint
    // depends on seed, column and layer alone, so a given seed repeats its colours.
    for (int s = 0; s < across; ++s)
        for (int t = 0; t < high; ++t)
            world::props::shippingContainer(
                b, {0, 1.3f + float(t) * 2.6f, (float(s) - float(across - 1) * 0.5f) * 2.5f},
                world::props::containerPaint(world::props::hash(seed * 31 + uint32_t(s * 5 + t * 97))), true);
    static MaterialPtr mat;
    // One material serves every stack, since the paint is in the mesh.
    if (!mat) mat = litMaterial("Containers");
    meshObject(o, "Boxes", b, mat);
    // One box for the whole stack: two high gives 5.2 m, centred at 2.6. It has to follow the 2.6
    // and 2.5 steps used above.
    o.addWith<BoxCollider>([&](BoxCollider& c) {
        c.center = {0, 1.3f * float(high), 0};
        c.size = {12, 2.6f * float(high), 2.5f * float(across)};
    });
    return o;
}

Object& goldPickup(Object& parent, Vec3 at) {
    Object& o = Object::create("Gold", &parent);
    o.transform().setPosition(at);
    // The trigger sits on the still parent and only the bar below it spins, so the pick-up area
    // neither turns nor bobs.
    o.addWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.center = {0, 1.2f, 0};
        b.size = {3.5f, 2.4f, 3.5f};
    });
    o.add<GoldPickable>();
    models::MeshBuilder bar;
    bar.color = Color(1, 1, 1, 1);
    models::box(bar, {0, 0, 0}, {0.9f, 0.35f, 0.45f}, 0.08f);
    models::box(bar, {0, 0.33f, 0}, {0.7f, 0.3f, 0.32f}, 0.07f);
    auto gold = Material::create("Gold", ShaderKind::Emissive, Color::hex(0xf3c340));
    gold->setColor("_EmissionColor", Color(0.45f, 0.3f, 0.02f, 1));
    Object& spin = meshObject(o, "Bar", bar, gold);
    // Must come before `Spin` starts, which takes this as its resting place.
    spin.transform().setLocalPosition({0, 1.3f, 0});
    spin.add<Spin>();
    models::MeshBuilder plinth;
    plinth.color = Color(1, 1, 1, 1);
    for (int i = 0; i < 32; ++i) {
        const float a0 = float(i) / 32 * 2 * kPi, a1 = float(i + 1) / 32 * 2 * kPi;
        const Vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        // Lies 0.03 above the ground so that the two surfaces don't flicker through each other.
        models::groundQuad(plinth, d0 * 1.1f + Vec3(0, 0.03f, 0), d0 * 1.4f + Vec3(0, 0.03f, 0),
                           d1 * 1.4f + Vec3(0, 0.03f, 0), d1 * 1.1f + Vec3(0, 0.03f, 0));
    }
    meshObject(o, "Ring", plinth, Material::createGlow("GoldRing", Color(1.0f, 0.8f, 0.25f, 1)));
    return o;
}

Object& boomGate(Object& parent, Pose at, float width) {
    Object& o = point(parent, "BoomGate", at);
    models::MeshBuilder post;
    post.color = palette::paintWhite;
    // Posts stand half a metre outside the passage: a width of 6 puts them at -3.5 and 3.5.
    const float side = width * 0.5f + 0.5f;
    models::box(post, {-side, 0.55f, 0}, {0.5f, 1.1f, 0.5f}, 0.06f);
    post.color = palette::signRed;
    models::box(post, {-side, 1.15f, 0}, {0.56f, 0.12f, 0.56f}, 0.03f);
    post.color = palette::paintWhite;
    models::box(post, {side, 0.45f, 0}, {0.22f, 0.9f, 0.22f}, 0.04f);
    meshObject(o, "Posts", post, litMaterial("GatePosts"));
    // The boom pivots at the left post and rests on the right one.
    Object& pivot = Object::create("Boom", &o);
    // Turning this empty object lifts the whole arm, because the arm's mesh starts at the pivot
    // and runs out along positive x.
    pivot.transform().setLocalPosition({-side, 0.95f, 0});
    models::MeshBuilder boom;
    for (int i = 0; i < 8; ++i) {
        // Starts 0.3 from the pivot and ends 0.2 past the right post's middle: for a width of 6
        // the eight pieces are 0.8625 long and reach from -3.2 to 3.7.
        const float len = (width + 0.9f) / 8;
        boom.color = i % 2 ? palette::signRed : palette::signWhite;
        models::box(boom, {0.3f + len * (float(i) + 0.5f), 0, 0}, {len, 0.14f, 0.1f}, 0.02f);
    }
    meshObject(pivot, "Arm", boom, litMaterial("GateBoom"));
    auto& gate = o.addWith<GateController>([&](GateController& g) {
        g.GateType = 2;
        g.barriers = {pivot.ref()};
    });
    (void)gate;
    // A trigger, so it detects and doesn't block. It reaches 18 m before and 18 m behind the boom
    // and a metre past each side of the passage.
    o.addWith<BoxCollider>([&](BoxCollider& b) {
        b.isTrigger = true;
        b.center = {0, 1.5f, 0};
        b.size = {width + 2, 3, 36};
    });
    return o;
}

void tipAtFinish(Object& bay) {
    // Looks for the child by the name `finishBay` gives it; a bay without one is left as it is,
    // with no error.
    if (auto f = bay.findChild("Finish")) f->add<TipDumper>();
}

Object& tankerStop(Object& parent, const std::string& name, Pose at, bool filling) {
    Object& stop = destination(parent, name, at, 3.2f);
    // This box must be on the same object as `TankerStopZone`. It spans x from -2.1 to 2.1, ending
    // just short of the kerb's inner edge at 2.15.
    stop.addWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.center = {0, 1.5f, 0};
        b.size = {4.2f, 3, 6};
    });
    Ref<Renderer> gauge;
    MaterialPtr level;
    stopScenery(stop, filling, gauge, level);

    // The filling scene: its close-up camera looks over the tanker at the gauge.
    Object& scene = Object::create("FillingScene", &stop);
    Object& cam = Object::create("Camera", &scene);
    cam.tag = "MainCamera";
    cam.addWith<Camera>([](Camera& c) {
        c.fieldOfView = 50;
        c.farClipPlane = 300;
        // One above the 5 that `objectiveCutScene` gives its camera.
        c.priority = 6;
    });
    // Over the other lane ahead of the cab, looking back past it at the gantry, the gauge and the tanker.
    const Vec3 from{-2.2f, 4.2f, 10.5f}, to{2.6f, 2.0f, -2.5f};
    cam.transform().setLocalPosition(from);
    cam.transform().setLocalRotation(lookRotation(glm::normalize(to - from), axis::up));
    cam.setActive(false);
    scene.addWith<FillingTanker>([&](FillingTanker& f) {
        f.loadingGas = filling;
        f.oilTankerMat = level;
        // Both fields get the very material the gauge is drawn with, so a change the scene makes
        // to it shows on the tube.
        f.CylinderTex = level;
        f.tanker = gauge ? gauge->object().ref() : Ref<Object>();
        f.Camera = cam.ref();
    });
    // Off until `TankerStopZone` switches it on; the camera inside was switched off separately and
    // is handed to `FillingTanker`.
    scene.setActive(false);
    stop.addWith<TankerStopZone>([&](TankerStopZone& z) { z.scene = scene.ref(); });
    return stop;
}

}  // namespace hy::content::levels
