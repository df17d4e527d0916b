#include "content/levels/EquipmentVehicles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/levels/LevelKit.h"
#include "content/levels/WorkVehicleKit.h"
#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Occlusion.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Forklift.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/models/vehicles/VehicleModel.h"
#include "content/models/vehicles/VehicleParts.h"
#include "content/vehicles/VehicleEffects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "game/levels/crane/ContainerPos.h"
#include "game/levels/crane/LineRendererArrow.h"
#include "game/levels/excavator/ExcavatorTrigger.h"
#include "game/levels/excavator/SandHeightFactor.h"
#include "game/levels/excavator/SandHolderTrigger.h"
#include "game/levels/excavator/SandPick.h"
#include "game/levels/excavator/SandTrigger.h"
#include "game/levels/excavator/SpawnStones.h"
#include "game/levels/excavator/StoneHolderTrigger.h"
#include "game/levels/forklift/forkliftTrigger.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/ExcavatorController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/crane/CranePickable.h"
#include "game/vehicles/controllers/crane/RopeControllerSimple.h"
#include "game/vehicles/controllers/excavator/ExcuvatorPartMove2.h"
#include "game/vehicles/controllers/excavator/ExcuvatorSandPart1Move.h"
#include "game/vehicles/controllers/excavator/ExcuvatorSandPart3.h"

namespace hy::content::equipment {

namespace {
using models::MeshBuilder;
namespace slot = models::vehicleSlot;
namespace pal = palette;

constexpr Color kCraneYellow = Color::hex(0xf2b630);
/// How far out along the tower crane's jib its trolley runs, from the mast, metres.
constexpr float kTrolleyIn = 3.5f, kTrolleyOut = 22.5f;

/// A mesh object under `parent` at a local pose, with the vehicle materials (paint, trim, glass).
Object& part(Object& parent, const std::string& name, MeshBuilder& b, Color paint, Vec3 at = Vec3(0),
             Quat rot = Quat(1, 0, 0, 0)) {
    b.setSlot(slot::Glass);
    b.setSlot(slot::Paint);
    models::OcclusionBake ao;
    ao.radius = 0.4f;
    ao.strength = 0.5f;
    ao.skipSlots = {slot::Glass};
    models::bakeOcclusion(b, ao);
    Object& o = Object::create(name, &parent);
    o.transform().setLocalPose(at, rot);
    auto& r = o.add<MeshRenderer>();
    r.mesh = levels::sharedMesh(b, name);
    r.setSharedMaterials(models::vehicleParts::bodyMaterials(paint));
    return o;
}

void paintBox(MeshBuilder& b, Vec3 lo, Vec3 hi, float bevel = 0.04f) {
    b.setSlot(slot::Paint);
    b.color = pal::paintWhite;
    b.color = Color(1, 1, 1, 1);
    models::boxFromTo(b, lo, hi, bevel);
}
void trimBox(MeshBuilder& b, Vec3 lo, Vec3 hi, Color c, float bevel = 0.03f) {
    b.setSlot(slot::Trim);
    b.color = c;
    models::boxFromTo(b, lo, hi, bevel);
}
void glassBox(MeshBuilder& b, Vec3 lo, Vec3 hi) {
    b.setSlot(slot::Glass);
    b.color = Color(pal::glass.r, pal::glass.g, pal::glass.b, 0.55f);
    models::boxFromTo(b, lo, hi, 0.02f);
}

/// Black and yellow stripes on a face, as on outriggers and counterweights (a thin layer of boxes).
void hazardStripes(MeshBuilder& b, Vec3 lo, Vec3 hi, int count) {
    for (int i = 0; i < count; ++i) {
        float z0 = lo.z + (hi.z - lo.z) * float(i) / float(count);
        float z1 = lo.z + (hi.z - lo.z) * float(i + 1) / float(count);
        trimBox(b, {lo.x, lo.y, z0}, {hi.x, hi.y, z1}, i % 2 ? pal::hazardBlack : pal::hazardYellow, 0);
    }
}

void wheelAt(Object& parent, const std::string& name, Vec3 c, float r, bool left) {
    Object& w = Object::create(name, &parent);
    w.transform().setLocalPosition(c);
    auto& mr = w.add<MeshRenderer>();
    mr.mesh = models::vehicleParts::wheelMesh(r, 0.5f, left, 6);
    mr.setSharedMaterials(models::vehicleParts::wheelMaterials());
}

/// The carrier: chassis, deck, cab at the front, fenders, outrigger boxes; wheels as their own objects.
void carrier(Object& root) {
    MeshBuilder b;
    // Chassis rails and deck.
    trimBox(b, {-0.9f, 0.7f, -5.4f}, {0.9f, 1.15f, 5.2f}, pal::chassis);
    paintBox(b, {-1.27f, 1.15f, -5.5f}, {1.27f, 1.45f, 3.7f});
    // Fenders over the four axles.
    for (float z : {-3.7f, -2.3f, 1.5f, 2.9f})
        for (float side : {-1.f, 1.f})
            paintBox(b, {side * 1.27f - 0.05f - (side > 0 ? 0.0f : 0.0f), 1.0f, z - 0.75f},
                     {side * 1.27f + 0.05f, 1.3f, z + 0.75f});
    // Cab: a low cab across the front with a big windscreen and side windows.
    paintBox(b, {-1.27f, 0.9f, 3.75f}, {1.27f, 2.2f, 5.55f}, 0.08f);
    paintBox(b, {-1.22f, 2.2f, 3.8f}, {1.22f, 3.05f, 5.2f}, 0.1f);
    glassBox(b, {-1.1f, 2.25f, 5.15f}, {1.1f, 2.95f, 5.3f});
    glassBox(b, {-1.25f, 2.3f, 4.0f}, {-1.2f, 2.95f, 5.05f});
    glassBox(b, {1.2f, 2.3f, 4.0f}, {1.25f, 2.95f, 5.05f});
    // Grille, bumper, lamps and mirrors.
    trimBox(b, {-0.9f, 1.1f, 5.52f}, {0.9f, 1.9f, 5.6f}, pal::plasticBlack);
    for (float y = 1.2f; y < 1.85f; y += 0.15f)
        trimBox(b, {-0.85f, y, 5.58f}, {0.85f, y + 0.05f, 5.63f}, pal::chrome, 0);
    trimBox(b, {-1.3f, 0.65f, 5.45f}, {1.3f, 0.95f, 5.75f}, pal::plasticBlack);
    trimBox(b, {-1.15f, 1.35f, 5.55f}, {-0.95f, 1.6f, 5.62f}, pal::headLampOn, 0.01f);
    trimBox(b, {0.95f, 1.35f, 5.55f}, {1.15f, 1.6f, 5.62f}, pal::headLampOn, 0.01f);
    trimBox(b, {-1.55f, 2.3f, 4.9f}, {-1.4f, 2.8f, 5.0f}, pal::plasticBlack);
    trimBox(b, {1.4f, 2.3f, 4.9f}, {1.55f, 2.8f, 5.0f}, pal::plasticBlack);
    trimBox(b, {-1.42f, 2.5f, 4.92f}, {-1.27f, 2.56f, 4.98f}, pal::plasticBlack);
    trimBox(b, {1.27f, 2.5f, 4.92f}, {1.42f, 2.56f, 4.98f}, pal::plasticBlack);
    // Tail lamps.
    trimBox(b, {-1.2f, 1.2f, -5.56f}, {-0.8f, 1.4f, -5.48f}, pal::tailLampOff, 0.01f);
    trimBox(b, {0.8f, 1.2f, -5.56f}, {1.2f, 1.4f, -5.48f}, pal::tailLampOff, 0.01f);
    // Outrigger boxes across the chassis, front and rear, and their beams out to the jacks.
    for (float z : {-4.8f, 3.35f}) {
        trimBox(b, {-1.3f, 0.8f, z - 0.3f}, {1.3f, 1.15f, z + 0.3f}, pal::chassis);
        for (float side : {-1.f, 1.f}) {
            Vec3 lo{side > 0 ? 1.3f : -3.4f, 0.85f, z - 0.22f}, hi{side > 0 ? 3.4f : -1.3f, 1.1f, z + 0.22f};
            paintBox(b, lo, hi, 0.02f);
            hazardStripes(b, {lo.x, lo.y - 0.005f, z + 0.225f}, {hi.x, hi.y + 0.005f, z + 0.23f}, 1);
        }
    }
    part(root, "Carrier", b, kCraneYellow);
    for (float z : {-3.7f, -2.3f, 1.5f, 2.9f})
        for (bool left : {true, false})
            wheelAt(root, std::string(left ? "WheelL" : "WheelR") + std::to_string(int(z * 10)),
                    {left ? -1.15f : 1.15f, 0.55f, z}, 0.55f, left);
}

/// An outrigger jack with its pad, at the end of a beam; it moves along its local y.
Object& jack(Object& root, const std::string& name, Vec3 at) {
    MeshBuilder b;
    trimBox(b, {-0.16f, -0.75f, -0.16f}, {0.16f, 0.2f, 0.16f}, pal::chassis);
    trimBox(b, {-0.1f, -0.83f, -0.1f}, {0.1f, -0.75f, 0.1f}, pal::chrome);
    trimBox(b, {-0.4f, -0.9f, -0.4f}, {0.4f, -0.83f, 0.4f}, pal::hazardBlack, 0.02f);
    return part(root, name, b, kCraneYellow, at);
}

/// Holds its camera over the crane's shoulder, turning with the superstructure, and looks at the hook.
class CraneWorkCamera : public Component {
public:
    Ref<Object> turntable, hook, boomTip;
    Vec3 offset{-7, 10, -8};  ///< in the turntable's space: behind the boom, up, to the side
    float follow = 3;         ///< how fast it follows, per second
    /// The guide line to the hook's target, and how far the view turns from the hook toward that target
    /// (0 to 1), so that the load under the hook, or the place it goes to, stays in the picture too.
    Ref<LineRendererArrow> guide;
    float targetInView = 0;

protected:
    void onEnable() override { place(1); }
    void onLateUpdate() override { place(1 - std::exp(-follow * time::deltaTime())); }

private:
    void place(float t) {
        if (!turntable || !hook) return;
        const Transform& tt = turntable->transform();
        Vec3 want = tt.position() + tt.rotation() * offset;
        Vec3 look = hook->transform().position();
        if (boomTip) look = glm::mix(look, boomTip->transform().position(), 0.1f);
        if (guide && guide->isToDraw && targetInView > 0) look = glm::mix(look, guide->toPoint, targetInView);
        Vec3 pos = glm::mix(transform().position(), want, t);
        lookAt_ = glm::mix(lookAt_, look, t);
        transform().setPosition(pos);
        transform().lookAt(lookAt_);
    }
    Vec3 lookAt_{0};
};

/// Circles slowly round a point at a fixed radius and height: the end screen's view of the vehicle.
class OrbitCamera : public Component {
public:
    Ref<Object> centre;
    float radius = 18, height = 9, speed = 12;  ///< m, m, degrees per second

protected:
    void onUpdate() override {
        if (!centre) return;
        angle_ += speed * time::deltaTime();
        Vec3 c = centre->transform().position();
        Vec3 p = c + euler(0, angle_, 0) * Vec3(0, height, -radius);
        transform().setPosition(p);
        transform().lookAt(c + Vec3(0, 2, 0));
    }

private:
    float angle_ = 0;
};

Object& cameraObject(Object& parent, const std::string& name) {
    Object& o = levels::viewCamera(parent, name, 4);
    content::workkit::keepWideView(o);
    o.setActive(false);
    return o;
}

MaterialPtr glowLine(const char* name, Color c) {
    auto m = Material::create(name, ShaderKind::Emissive, Color(1, 1, 1, 1));
    m->setColor("_EmissionColor", c);
    return m;
}

/// What hangs from a crane's rope top: the hook, the rope, the guide line, and the crane's two cameras.
struct HookRig {
    Object* hook = nullptr;
    RopeControllerSimple* rope = nullptr;
    LineRendererArrow* arrow = nullptr;
    Object* workCamera = nullptr;
};

/// The hook on its rope under `tip`, the guide line and the crane's cameras. A crane that stands on its own
/// (`ownHub`) gets its trigger hub with them; one mounted on a truck leaves that to the truck.
HookRig hookRig(Object& parent, Object& root, Object& tip, Object& body, float ropeLength, float maxRope,
                Vec3 cameraOffset, bool ownHub = true, float targetInView = 0) {
    HookRig rig;
    // The hook block, hanging free on the rope.
    Object& hook = Object::create("Hook", &parent);
    hook.tag = kCraneHookTag;
    MeshBuilder hb;
    paintBox(hb, {-0.32f, -0.55f, -0.22f}, {0.32f, 0.35f, 0.22f}, 0.06f);
    trimBox(hb, {-0.2f, 0.2f, -0.24f}, {0.2f, 0.45f, 0.24f}, pal::chassis, 0.04f);
    trimBox(hb, {-0.06f, -0.85f, -0.06f}, {0.06f, -0.55f, 0.06f}, pal::chrome);
    trimBox(hb, {-0.22f, -1.05f, -0.07f}, {0.22f, -0.85f, 0.07f}, pal::chassis, 0.05f);
    trimBox(hb, {0.12f, -0.95f, -0.07f}, {0.24f, -0.75f, 0.07f}, pal::chassis, 0.03f);
    hazardStripes(hb, {-0.33f, -0.5f, -0.2f}, {-0.325f, 0.3f, 0.2f}, 4);
    hazardStripes(hb, {0.325f, -0.5f, -0.2f}, {0.33f, 0.3f, 0.2f}, 4);
    part(hook, "HookMesh", hb, palette::paintRed);
    hook.transform().setPosition(tip.transform().position() - Vec3(0, ropeLength + 0.4f, 0));
    auto& hookRb = hook.addWith<Rigidbody>([](Rigidbody& rb) {
        rb.mass = 100;
        rb.drag = 1.4f;
        rb.angularDrag = 4;
        // The rope's top moves without touching the hook: it must never fall asleep.
        rb.sleepThreshold = 0;
        rb.interpolation = RigidbodyInterpolation::Interpolate;
    });
    hook.addWith<BoxCollider>([](BoxCollider& c) {
        c.center = Vec3(0, -0.45f, 0);
        c.size = Vec3(0.9f, 1.4f, 0.9f);
        c.isTrigger = true;
    });
    Object& block = Object::create("HookBlock", &hook);
    block.addWith<BoxCollider>([](BoxCollider& c) {
        c.center = Vec3(0, -0.1f, 0);
        c.size = Vec3(0.64f, 0.9f, 0.44f);
    });
    tip.addWith<Rigidbody>([](Rigidbody& rb) {
        rb.isKinematic = true;
        rb.useGravity = false;
    });
    tip.addWith<SpringJoint>([&](SpringJoint& j) {
        j.connectedBody = Ref<Rigidbody>(&hookRb);
        j.autoConfigureConnectedAnchor = false;
        j.connectedAnchor = Vec3(0, 0.4f, 0);
        j.minDistance = 0;
        j.maxDistance = ropeLength;
    });

    // The rope, drawn as a curve from the head sheaves to the hook.
    Object& rope = Object::create("Rope", &parent);
    rope.addWith<LineRenderer>([](LineRenderer& l) {
        l.setWidth(0.07f, 0.07f);
        l.setColors(pal::chassis, pal::chassis);
        l.setSharedMaterial(glowLine("CraneRope", Color(0.12f, 0.12f, 0.14f, 1)));
    });
    rig.rope = &rope.addWith<RopeControllerSimple>([&](RopeControllerSimple& r) {
        r.whatTheRopeIsConnectedTo = tip.ref();
        r.whatIsHangingFromTheRope = hook.ref();
        r.ropeLength = ropeLength;
        r.minRopeLength = 1.2f;
        r.maxRopeLength = maxRope;
        r.loadMass = 100;
        r.ropeWidthForDisplay = 0.07f;
    });

    // The guide line from the hook to the next target.
    Object& guide = Object::create("GuideLine", &parent);
    guide.addWith<LineRenderer>([](LineRenderer& l) {
        l.setWidth(0.12f, 0.04f);
        l.setPositionCount(2);
        l.setColors(Color(1, 0.8f, 0.2f, 0.9f), Color(1, 0.8f, 0.2f, 0.3f));
        l.setSharedMaterial(Material::createGlow("CraneGuide", Color(1, 0.78f, 0.2f, 1)));
    });
    rig.arrow = &guide.addWith<LineRendererArrow>([&](LineRendererArrow& a) {
        a.hook = hook.ref();
        a.UpdateBoolDraw = true;
    });

    // Cameras: the work view over the boom, and the end screen's orbit.
    Object& work = cameraObject(root, "CraneWorkCamera");
    work.addWith<CraneWorkCamera>([&](CraneWorkCamera& c) {
        c.turntable = body.ref();
        c.hook = hook.ref();
        c.boomTip = tip.ref();
        c.offset = cameraOffset;
        c.guide = Ref<LineRendererArrow>(rig.arrow);
        c.targetInView = targetInView;
    });
    rig.hook = &hook;
    rig.workCamera = &work;
    if (!ownHub) return rig;
    Object& orbit = cameraObject(root, "CraneOrbitCamera");
    orbit.addWith<OrbitCamera>([&](OrbitCamera& c) { c.centre = root.ref(); });
    root.addWith<TruckController>([&](TruckController& t) {
        t.movingCrane = true;
        t.childCamera = work.ref();
        t.childCameraOrbit = orbit.ref();
    });
    return rig;
}

/// A section of a telescopic boom: its length, height and width, and how far it sits inside the one before
/// when drawn in.
struct BoomSection {
    const char* name;
    float length, h, w, rest;
};

/// A telescopic boom of four sections on `body`: the base section pivots at `foot`, raised 40°, reaching
/// `baseBack` metres behind its foot; each next section slides out of the one before. Each has a dark band of
/// `band` metres at its mouth; `dress(i, b, s)` adds a section's own details.
template <class Dress>
std::array<Object*, 4> telescopicBoom(Object& body, Vec3 foot, const BoomSection (&sections)[4], float baseBack,
                                      float bevel, float band, Dress dress) {
    Object* prev = &body;
    std::array<Object*, 4> parts{};
    for (int i = 0; i < 4; ++i) {
        const BoomSection& s = sections[i];
        MeshBuilder bb;
        const float x0 = i == 0 ? -baseBack : 0.f;
        paintBox(bb, {x0, -s.h * 0.5f, -s.w * 0.5f}, {s.length, s.h * 0.5f, s.w * 0.5f}, bevel);
        trimBox(bb, {s.length - band, -s.h * 0.5f - 0.01f, -s.w * 0.5f - 0.01f},
                {s.length, s.h * 0.5f + 0.01f, s.w * 0.5f + 0.01f}, pal::chassis, 0.02f);
        dress(i, bb, s);
        Vec3 at = i == 0 ? foot : Vec3(s.rest, 0, 0);
        Quat rot = i == 0 ? euler(0, 0, 40) : Quat(1, 0, 0, 0);
        parts[size_t(i)] = &part(*prev, s.name, bb, kCraneYellow, at, rot);
        prev = parts[size_t(i)];
    }
    return parts;
}

/// The crane's controller on `root`: its turntable, the hook's rope and guide line, and the highlight it
/// lights the control in use with; `tune` sets how this crane moves.
template <class Tune>
MobileCraneController& craneController(Object& root, Object& body, const HookRig& rig, const char* highlightName,
                                       Tune tune) {
    auto highlight = Material::create(highlightName, ShaderKind::Lit, Color::hex(0xffd75e));
    highlight->setFloat("_Glossiness", 0.8f);
    return root.addWith<MobileCraneController>([&](MobileCraneController& m) {
        m.body = body.ref();
        m.hook = rig.hook->ref();
        m.rope = rig.rope->objectRef();
        m.coilScript = Ref<RopeControllerSimple>(rig.rope);
        m.rendererArrow = Ref<LineRendererArrow>(rig.arrow);
        m.materialToBeChangeWith = highlight;
        tune(m);
    });
}

/// A boom crane's four sections, each of the three that slide running out from `rest` to `out`.
void boomArms(MobileCraneController& m, const std::array<Object*, 4>& boom, const float (&out)[3], float rest) {
    m.arm1 = boom[0]->ref();
    m.arm2 = boom[1]->ref();
    m.arm3 = boom[2]->ref();
    m.arm4 = boom[3]->ref();
    m.arm2ForwardLimit = out[0], m.arm2BackwardLimit = rest;
    m.arm3ForwardLimit = out[1], m.arm3BackwardLimit = rest;
    m.arm4ForwardLimit = out[2], m.arm4BackwardLimit = rest;
}

/// How far the mobile crane's sliding sections run out, and how far in they rest.
constexpr float kMobileBoomOut[3] = {5.2f, 4.7f, 4.4f};
constexpr float kBoomRest = 0.5f;

}  // namespace

MobileCraneController& mobileCrane(Object& parent, levels::Pose at) {
    Object& root = Object::create("MobileCrane", &parent);
    root.transform().setPose(at.position, euler(0, at.yaw, 0));
    carrier(root);
    Object& feet1 = jack(root, "JackFront", {0, 0, 0});
    Object& feet2 = jack(root, "JackRear", {0, 0, 0});
    // The jacks stand at the ends of the beams on the left; their twins on the right are part of them.
    feet1.transform().setLocalPosition({-3.25f, 0.9f, 3.35f});
    feet2.transform().setLocalPosition({-3.25f, 0.9f, -4.8f});
    jack(root, "JackFrontRight", {3.25f, 0.9f, 3.35f});
    jack(root, "JackRearRight", {3.25f, 0.9f, -4.8f});

    // Superstructure: its +x is the boom's direction; at rest the boom points forward over the cab.
    MeshBuilder tb;
    trimBox(tb, {-1.2f, 0, -1.2f}, {1.2f, 0.35f, 1.2f}, pal::chassis, 0.1f);
    paintBox(tb, {-3.0f, 0.35f, -1.2f}, {1.0f, 1.3f, 1.2f}, 0.08f);
    // Counterweight slabs at the back, striped.
    paintBox(tb, {-3.6f, 0.3f, -1.25f}, {-2.6f, 1.6f, 1.25f}, 0.08f);
    hazardStripes(tb, {-3.62f, 0.4f, -1.2f}, {-3.6f, 1.5f, 1.2f}, 6);
    // The operator's cab on the left of the boom, glazed at the front and side.
    paintBox(tb, {-0.6f, 0.35f, 1.25f}, {1.5f, 2.3f, 2.15f}, 0.08f);
    glassBox(tb, {1.45f, 1.0f, 1.32f}, {1.56f, 2.2f, 2.08f});
    glassBox(tb, {-0.3f, 1.2f, 2.12f}, {1.3f, 2.15f, 2.2f});
    // Boom foot bearings and the luffing ram's base.
    trimBox(tb, {-1.4f, 1.3f, -0.7f}, {-0.2f, 2.0f, -0.5f}, pal::chassis);
    trimBox(tb, {-1.4f, 1.3f, 0.5f}, {-0.2f, 2.0f, 0.7f}, pal::chassis);
    Object& body = part(root, "Superstructure", tb, kCraneYellow, {0, 1.45f, -1.8f}, euler(0, -90, 0));

    // Boom: the base section pivots at its foot; three sections slide out of it.
    const BoomSection sections[] = {{"Boom", 8.6f, 0.95f, 0.8f, 0},
                                    {"BoomSection2", 7.4f, 0.78f, 0.65f, kBoomRest},
                                    {"BoomSection3", 6.9f, 0.63f, 0.52f, kBoomRest},
                                    {"BoomSection4", 6.6f, 0.5f, 0.4f, kBoomRest}};
    const auto boomParts =
        telescopicBoom(body, {-0.8f, 1.75f, 0}, sections, 0.9f, 0.06f, 0.25f, [](int i, MeshBuilder& bb, auto& s) {
            // The maker's stripe along the base section's sides, and the head sheaves.
            if (i == 0) {
                trimBox(bb, {0.6f, -0.1f, -s.w * 0.5f - 0.02f}, {7.6f, 0.1f, -s.w * 0.5f}, pal::paintBlack, 0);
                trimBox(bb, {0.6f, -0.1f, s.w * 0.5f}, {7.6f, 0.1f, s.w * 0.5f + 0.02f}, pal::paintBlack, 0);
            }
            if (i == 3) trimBox(bb, {s.length, -0.35f, -0.18f}, {s.length + 0.45f, 0.25f, 0.18f}, pal::chassis, 0.05f);
        });
    Object& tip = Object::create("BoomTip", boomParts[3]);
    tip.transform().setLocalPosition({6.85f, -0.3f, 0});

    HookRig rig = hookRig(parent, root, tip, body, 3, 22, {-7, 10, -8});

    auto& crane = craneController(root, body, rig, "CraneHighlight", [&](MobileCraneController& m) {
        boomArms(m, boomParts, kMobileBoomOut, kBoomRest);
        m.feet1 = feet1.ref();
        m.feet2 = feet2.ref();
        m.bodyTorqueValue = 12;
        m.arm1TorqueValue = 7;
        m.arm1UpLimit = 62;
        m.arm1DownLimit = 6;
        m.arm4AddForceValue = 0.03f;
        m.feetUpLimit = 0.9f, m.feetDownLimit = 0.2f;
    });
    crane.truckController = root.get<TruckController>();
    return crane;
}

FirstLevelTutorial::FiveFloats mobileCraneReach(levels::Pose crane, Vec3 target) {
    // As `mobileCrane` builds it: the turntable turns about (0, 0, -1.8) of the carrier, the boom's foot
    // is 0.8 m behind that axis, and the tip lies 6.85 m out along the last section.
    constexpr float footBehind = 0.8f, tip = 6.85f, rest = kBoomRest;
    const auto& out = kMobileBoomOut;
    const Vec3 rel = glm::inverse(euler(0, crane.yaw, 0)) * (target - crane.position) - Vec3(0, 0, -1.8f);
    const float reach = std::hypot(rel.x, rel.z) + footBehind;
    FirstLevelTutorial::FiveFloats p;
    // The turntable's +x (the boom) toward the target.
    p.e = glm::degrees(std::atan2(-rel.z, rel.x));
    const float shortest = 3 * rest + tip, longest = out[0] + out[1] + out[2] + tip;
    float angle = 40, length = reach / std::cos(glm::radians(angle));
    if (length < shortest || length > longest) {
        length = std::clamp(length, shortest, longest);
        angle = glm::degrees(std::acos(std::min(1.f, reach / length)));
    }
    p.d = std::clamp(angle, 8.f, 60.f);
    // The sections share the run-out in proportion to their travel.
    const float travel = out[0] + out[1] + out[2] - 3 * rest;
    const float share = (length - shortest) / travel;
    p.a = rest + (out[0] - rest) * share;
    p.b = rest + (out[1] - rest) * share;
    p.c = rest + (out[2] - rest) * share;
    return p;
}

MobileCraneController& truckCrane(Object& parent, const std::string& name, Ref<Object>* workCamera,
                                  float targetInView) {
    Object& root = Object::create(name, &parent);
    // The pedestal, bolted to the truck's frame behind the cab, with its hydraulic tank and control levers.
    {
        MeshBuilder b;
        trimBox(b, {-0.55f, 0, -0.5f}, {0.55f, 0.12f, 0.5f}, pal::chassis, 0.03f);
        paintBox(b, {-0.36f, 0.12f, -0.36f}, {0.36f, 1.05f, 0.36f}, 0.06f);
        trimBox(b, {0.4f, 0.12f, -0.3f}, {0.95f, 0.75f, 0.3f}, pal::chassis, 0.06f);
        for (float s : {-0.2f, 0.f, 0.2f}) trimBox(b, {0.96f, 0.55f, s - 0.02f}, {1.0f, 0.95f, s + 0.02f}, pal::chrome);
        part(root, "Pedestal", b, kCraneYellow);
    }
    // The slewing column: its +x is the boom's direction; at rest the boom points back over the bed.
    MeshBuilder tb;
    trimBox(tb, {-0.5f, 0, -0.5f}, {0.5f, 0.16f, 0.5f}, pal::chassis, 0.05f);
    paintBox(tb, {-0.55f, 0.16f, -0.4f}, {0.35f, 1.0f, 0.4f}, 0.08f);
    // The luffing ram's lower end and the boom's foot bearings.
    trimBox(tb, {-0.2f, 0.5f, -0.42f}, {0.25f, 1.05f, -0.3f}, pal::chassis);
    trimBox(tb, {-0.2f, 0.5f, 0.3f}, {0.25f, 1.05f, 0.42f}, pal::chassis);
    hazardStripes(tb, {-0.56f, 0.25f, -0.38f}, {-0.555f, 0.9f, 0.38f}, 4);
    Object& body = part(root, "Column", tb, kCraneYellow, {0, 1.05f, 0}, euler(0, 90, 0));

    const BoomSection sections[] = {{"Boom", 5.0f, 0.6f, 0.5f, 0},
                                    {"BoomSection2", 4.4f, 0.48f, 0.4f, kBoomRest},
                                    {"BoomSection3", 4.0f, 0.38f, 0.31f, kBoomRest},
                                    {"BoomSection4", 3.8f, 0.29f, 0.23f, kBoomRest}};
    const auto boomParts =
        telescopicBoom(body, {-0.15f, 0.85f, 0}, sections, 0.5f, 0.05f, 0.18f, [](int i, MeshBuilder& bb, auto& s) {
            if (i == 0) {
                // The luffing ram under the base section.
                trimBox(bb, {0.3f, -0.55f, -0.08f}, {2.2f, -s.h * 0.5f, 0.08f}, pal::chrome, 0.02f);
                hazardStripes(bb, {4.2f, -0.2f, -s.w * 0.5f - 0.015f}, {4.6f, 0.2f, -s.w * 0.5f}, 3);
            }
            if (i == 3) trimBox(bb, {s.length, -0.25f, -0.12f}, {s.length + 0.3f, 0.15f, 0.12f}, pal::chassis, 0.04f);
        });
    Object& tip = Object::create("BoomTip", boomParts[3]);
    tip.transform().setLocalPosition({3.95f, -0.2f, 0});

    HookRig rig = hookRig(parent, root, tip, body, 1.4f, 14, {-5, 7, -4}, false, targetInView);
    if (workCamera) *workCamera = rig.workCamera->ref();

    return craneController(root, body, rig, "TruckCraneHighlight", [&](MobileCraneController& m) {
        boomArms(m, boomParts, {3.6f, 3.3f, 3.1f}, kBoomRest);
        m.bodyTorqueValue = 14;
        m.arm1TorqueValue = 9;
        m.arm1UpLimit = 72;
        m.arm1DownLimit = 6;
        m.arm4AddForceValue = 0.025f;
    });
}

Object& craneLoad(Object& parent, const std::string& name, levels::Pose at, Color paint) {
    Object& load = Object::create(name, &parent);
    // The ring sits 1.7 m over the container's roof; the container is 1.4 m high.
    constexpr float sling = 1.7f, h = 1.4f, len = 3.0f, wid = 1.5f;
    load.transform().setPose(at.position + Vec3(0, h + sling, 0), euler(0, at.yaw, 0));
    MeshBuilder b;
    const float top = -sling, bottom = -sling - h;
    paintBox(b, {-wid * 0.5f, bottom, -len * 0.5f}, {wid * 0.5f, top, len * 0.5f}, 0.05f);
    // Corrugations on the long sides and corner posts.
    for (float z = -len * 0.5f + 0.2f; z < len * 0.5f - 0.1f; z += 0.22f)
        for (float side : {-1.f, 1.f})
            paintBox(b, {side * wid * 0.5f - 0.03f, bottom + 0.12f, z},
                     {side * wid * 0.5f + 0.03f, top - 0.12f, z + 0.1f}, 0.01f);
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            trimBox(b, {sx * wid * 0.5f - 0.08f, bottom, sz * len * 0.5f - 0.08f},
                    {sx * wid * 0.5f + 0.08f, top, sz * len * 0.5f + 0.08f}, pal::chassis, 0.02f);
    // Slings from the top corners to the ring.
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            Vec3 from{sx * (wid * 0.5f - 0.05f), top, sz * (len * 0.5f - 0.05f)}, to{0, -0.12f, 0};
            std::vector<Vec2> profile = {{-0.025f, -0.025f}, {0.025f, -0.025f}, {0.025f, 0.025f}, {-0.025f, 0.025f}};
            b.setSlot(slot::Trim);
            b.color = pal::plasticBlack;
            models::sweep(b, profile, {from, to});
        }
    trimBox(b, {-0.14f, -0.16f, -0.04f}, {0.14f, 0.12f, 0.04f}, pal::chrome, 0.03f);
    part(load, "Container", b, paint);
    // One trigger around the container (the claw reaches it at the ring or the roof) and one solid box.
    load.addWith<BoxCollider>([&](BoxCollider& c) {
        c.center = Vec3(0, -sling * 0.5f - h * 0.5f, 0);
        c.size = Vec3(wid + 0.2f, sling + h + 0.2f, len + 0.2f);
        c.isTrigger = true;
    });
    Object& solid = Object::create("Solid", &load);
    solid.addWith<BoxCollider>([&](BoxCollider& c) {
        c.center = Vec3(0, bottom + h * 0.5f, 0);
        c.size = Vec3(wid, h, len);
    });
    load.addWith<CranePickable>([](CranePickable& p) {
        p.tagOfClaw = kCraneHookTag;
        p.tagOfDestination = kCraneSlotTag;
    });
    return load;
}

Object& craneSlot(Object& parent, const std::string& name, levels::Pose at) {
    Object& o = levels::point(parent, name, at);
    if (at.position.y > 0.1f) {
        // A raised slot stands on a deck of steel columns and a concrete slab.
        MeshBuilder d;
        const float h = at.position.y;
        trimBox(d, {-2.2f, -0.35f, -2.8f}, {2.2f, 0, 2.8f}, pal::concrete, 0.05f);
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f})
                trimBox(d, {sx * 1.9f - 0.15f, -h, sz * 2.5f - 0.15f}, {sx * 1.9f + 0.15f, -0.35f, sz * 2.5f + 0.15f},
                        pal::chassis, 0.02f);
        hazardStripes(d, {-2.21f, -0.3f, -2.6f}, {-2.2f, -0.05f, 2.6f}, 8);
        part(o, "Deck", d, pal::paintWhite);
        Object& deck = Object::create("DeckSolid", &o);
        deck.addWith<BoxCollider>([&](BoxCollider& c) {
            c.center = Vec3(0, -h * 0.5f, 0);
            c.size = Vec3(4.4f, h, 5.6f);
        });
    }
    MeshBuilder b;
    b.color = Color::hex(0xffc83a);
    const float hx = 1.2f, hz = 1.95f, w = 0.14f, y = 0.03f;
    models::groundQuad(b, {-hx, y, -hz}, {-hx, y, hz}, {-hx + w, y, hz}, {-hx + w, y, -hz});
    models::groundQuad(b, {hx - w, y, -hz}, {hx - w, y, hz}, {hx, y, hz}, {hx, y, -hz});
    models::groundQuad(b, {-hx, y, hz - w}, {-hx, y, hz}, {hx, y, hz}, {hx, y, hz - w});
    models::groundQuad(b, {-hx, y, -hz}, {-hx, y, -hz + w}, {hx, y, -hz + w}, {hx, y, -hz});
    // Corner blocks of timber, on which the container is set down.
    b.setSlot(0);
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            b.color = pal::timber;
            models::boxFromTo(b, {sx * 0.75f - 0.15f, 0, sz * 1.4f - 0.15f},
                              {sx * 0.75f + 0.15f, 0.1f, sz * 1.4f + 0.15f}, 0.02f);
        }
    Object& mark = Object::create("Mark", &o);
    auto& r = mark.add<MeshRenderer>();
    r.mesh = levels::sharedMesh(b, name + "Mark");
    r.setSharedMaterial(Material::create("SlotMark", ShaderKind::Lit, Color(1, 1, 1, 1)));
    o.tag = kCraneSlotTag;
    o.addWith<BoxCollider>([](BoxCollider& c) {
        c.center = Vec3(0, 0.6f, 0);
        c.size = Vec3(2.0f, 1.2f, 3.2f);
        c.isTrigger = true;
    });
    Object& anchor = Object::create("Anchor", &o);
    anchor.transform().setLocalPosition({0, 0.1f + 1.4f + 1.7f, 0});
    o.addWith<ContainerPos>([&](ContainerPos& p) { p.containerpos = anchor.ref(); });
    return o;
}

}  // namespace hy::content::equipment

namespace hy::content::equipment {

namespace {

/// A square lattice section along +y from 0 to `height`: four chords, horizontal rungs and diagonals.
void latticeY(MeshBuilder& b, float half, float height, float bay, Color c) {
    const float t = 0.09f;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            trimBox(b, {sx * half - t, 0, sz * half - t}, {sx * half + t, height, sz * half + t}, c, 0.02f);
    for (float y = 0; y <= height + 0.01f; y += bay) {
        for (float s : {-1.f, 1.f}) {
            trimBox(b, {-half, y - 0.04f, s * half - 0.05f}, {half, y + 0.04f, s * half + 0.05f}, c, 0);
            trimBox(b, {s * half - 0.05f, y - 0.04f, -half}, {s * half + 0.05f, y + 0.04f, half}, c, 0);
        }
        if (y + bay > height + 0.01f) break;
        // One diagonal a face, as a thin swept bar.
        std::vector<Vec2> profile = {{-0.035f, -0.035f}, {0.035f, -0.035f}, {0.035f, 0.035f}, {-0.035f, 0.035f}};
        b.setSlot(slot::Trim);
        b.color = c;
        models::sweep(b, profile, {Vec3(-half, y, -half), Vec3(half, y + bay, -half)});
        models::sweep(b, profile, {Vec3(half, y, half), Vec3(-half, y + bay, half)});
        models::sweep(b, profile, {Vec3(-half, y + bay, -half), Vec3(-half, y, half)});
        models::sweep(b, profile, {Vec3(half, y + bay, half), Vec3(half, y, -half)});
    }
}

/// A triangular lattice jib along +x from `x0` to `x1`: two bottom chords, a top chord, rungs and diagonals.
void latticeJib(MeshBuilder& b, float x0, float x1, float half, float height, float bay, Color c) {
    const float t = 0.08f;
    for (float sz : {-1.f, 1.f}) trimBox(b, {x0, -t, sz * half - t}, {x1, t, sz * half + t}, c, 0.02f);
    trimBox(b, {x0, height - t, -t}, {x1, height + t, t}, c, 0.02f);
    std::vector<Vec2> profile = {{-0.03f, -0.03f}, {0.03f, -0.03f}, {0.03f, 0.03f}, {-0.03f, 0.03f}};
    b.setSlot(slot::Trim);
    b.color = c;
    for (float x = x0; x < x1 - 0.01f; x += bay) {
        const float xn = std::min(x1, x + bay);
        trimBox(b, {x - 0.03f, -0.03f, -half}, {x + 0.03f, 0.03f, half}, c, 0);
        b.setSlot(slot::Trim);
        b.color = c;
        for (float sz : {-1.f, 1.f}) models::sweep(b, profile, {Vec3(x, 0, sz * half), Vec3(xn, height, 0)});
    }
}

}  // namespace

Vec3 towerCraneReach(levels::Pose crane, Vec3 target) {
    // As `towerCrane` builds it: the jib turns about the mast, and the rope hangs from the trolley straight
    // below its run out along the jib; the trolley keeps between its limits.
    const Vec3 rel = glm::inverse(euler(0, crane.yaw, 0)) * (target - crane.position);
    const float slew = glm::degrees(std::atan2(rel.x, rel.z));
    return {slew, 0, std::clamp(std::hypot(rel.x, rel.z), kTrolleyIn, kTrolleyOut)};
}

MobileCraneController& towerCrane(Object& parent, levels::Pose at, float slew) {
    Object& root = Object::create("TowerCrane", &parent);
    root.transform().setPose(at.position, euler(0, at.yaw, 0));
    constexpr float mastTop = 20;
    constexpr Color steel = kCraneYellow;

    // Foundation, mast and the slewing ring on top.
    MeshBuilder mb;
    mb.setSlot(slot::Trim);
    mb.color = pal::concrete;
    models::boxFromTo(mb, {-2.4f, 0, -2.4f}, {2.4f, 0.6f, 2.4f}, 0.08f);
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            trimBox(mb, {sx * 1.6f - 0.5f, 0.6f, sz * 1.6f - 0.5f}, {sx * 1.6f + 0.5f, 1.6f, sz * 1.6f + 0.5f},
                    pal::stoneGrey, 0.05f);
    {
        MeshBuilder lattice;
        latticeY(lattice, 0.8f, mastTop - 0.6f, 2.0f, steel);
        mb.pushTransform(models::translation({0, 0.6f, 0}));
        mb.append(lattice);
        mb.popTransform();
    }
    part(root, "Mast", mb, steel);

    // The slewing unit: its +x is the jib's direction.
    MeshBuilder sb;
    trimBox(sb, {-1.1f, 0, -1.1f}, {1.1f, 0.5f, 1.1f}, pal::chassis, 0.05f);
    paintBox(sb, {-1.3f, 0.5f, -1.0f}, {1.3f, 1.4f, 1.0f}, 0.06f);
    // The operator's cab hung off the side, glazed all round.
    paintBox(sb, {0.3f, 0.0f, 1.0f}, {2.1f, 2.2f, 2.4f}, 0.08f);
    glassBox(sb, {2.05f, 0.7f, 1.1f}, {2.16f, 2.0f, 2.3f});
    glassBox(sb, {0.5f, 0.7f, 2.35f}, {1.9f, 2.0f, 2.45f});
    glassBox(sb, {0.5f, 0.1f, 1.2f}, {1.9f, 0.12f, 2.2f});
    // The apex over the mast, with tie bars to the jib and the counter-jib.
    {
        MeshBuilder apex;
        latticeY(apex, 0.5f, 5.0f, 1.25f, steel);
        sb.pushTransform(models::translation({0, 1.4f, 0}));
        sb.append(apex);
        sb.popTransform();
        std::vector<Vec2> tie = {{-0.04f, -0.04f}, {0.04f, -0.04f}, {0.04f, 0.04f}, {-0.04f, 0.04f}};
        sb.setSlot(slot::Trim);
        sb.color = pal::chassis;
        models::sweep(sb, tie, {Vec3(0, 6.4f, 0), Vec3(16, 2.6f, 0)});
        models::sweep(sb, tie, {Vec3(0, 6.4f, 0), Vec3(-7, 2.6f, 0)});
    }
    // Jib and counter-jib; counterweight slabs and the winch on the counter-jib.
    {
        MeshBuilder jib;
        latticeJib(jib, 0, 24, 0.65f, 1.3f, 2.0f, steel);
        latticeJib(jib, -8, 0, 0.9f, 0.9f, 2.0f, steel);
        sb.pushTransform(models::translation({0, 1.3f, 0}));
        sb.append(jib);
        sb.popTransform();
    }
    trimBox(sb, {-7.9f, 0.3f, -0.9f}, {-6.1f, 1.2f, 0.9f}, pal::stoneGrey, 0.05f);
    trimBox(sb, {-7.9f, -0.9f, -0.9f}, {-6.1f, 0.3f, 0.9f}, pal::concrete, 0.05f);
    hazardStripes(sb, {-7.92f, -0.8f, -0.85f}, {-7.9f, 1.1f, 0.85f}, 6);
    trimBox(sb, {-4.8f, 1.35f, -0.6f}, {-3.4f, 2.2f, 0.6f}, pal::chassis, 0.05f);
    // The slewing unit's frame lays its y along the mast, so that the unit's turn is its x angle.
    Object& frame = Object::create("SlewingFrame", &root);
    frame.transform().setLocalPose({0, mastTop + 0.2f, 0}, euler(-90, 0, 0));
    Object& body = part(frame, "SlewingUnit", sb, steel, Vec3(0), euler(towerJibAngles(slew)));

    // The trolley runs along the jib: its rail's local y points out along the jib.
    Object& rail = Object::create("TrolleyRail", &body);
    rail.transform().setLocalPose({0, 1.1f, 0}, euler(0, 0, -90));
    Object& trolley = Object::create("Trolley", &rail);
    trolley.transform().setLocalPosition({0, 8, 0});
    MeshBuilder tr;
    paintBox(tr, {-0.7f, -0.35f, -0.75f}, {0.7f, 0.25f, 0.75f}, 0.05f);
    trimBox(tr, {-0.5f, -0.55f, -0.3f}, {0.5f, -0.35f, 0.3f}, pal::chassis, 0.04f);
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            trimBox(tr, {sx * 0.5f - 0.12f, 0.2f, sz * 0.65f - 0.05f}, {sx * 0.5f + 0.12f, 0.4f, sz * 0.65f + 0.05f},
                    pal::chassis, 0.03f);
    part(trolley, "TrolleyMesh", tr, steel, Vec3(0), euler(0, 0, 90));
    Object& tip = Object::create("RopeTop", &trolley);
    tip.transform().setLocalPosition({0.55f, 0, 0});

    HookRig rig = hookRig(parent, root, tip, body, 6, 24, {-8, 2, -12});

    auto& crane = craneController(root, body, rig, "TowerHighlight", [&](MobileCraneController& m) {
        m.upDownObject = trolley.ref();
        m.downlimitValue = kTrolleyIn;
        m.uplimitValue = kTrolleyOut;
        m.upDownRate = 2.2f;
        m.bodyTorqueValue = 10;
    });
    crane.truckController = root.get<TruckController>();
    return crane;
}

}  // namespace hy::content::equipment

namespace hy::content::equipment {

namespace {

/// A bar of square section from `a` to `b` in the builder's space.
void bar(MeshBuilder& b, Vec3 a, Vec3 c, float w, float h, bool paint, Color trim = pal::chassis) {
    Vec3 d = c - a;
    const float len = glm::length(d);
    Quat r = lookRotation(d / len, std::abs(d.y / len) > 0.99f ? axis::forward : axis::up);
    b.pushTransform(glm::translate(Mat4(1), a) * glm::mat4_cast(r));
    if (paint)
        paintBox(b, {-w * 0.5f, -h * 0.5f, 0}, {w * 0.5f, h * 0.5f, len}, 0.05f);
    else
        trimBox(b, {-w * 0.5f, -h * 0.5f, 0}, {w * 0.5f, h * 0.5f, len}, trim, 0.03f);
    b.popTransform();
}

/// The part's mesh, authored as the part stands at rest: its object is turned by `authored` from it.
Object& restPart(Object& part, const std::string& name, MeshBuilder& b, Color paint, Quat authored) {
    return equipment::part(part, name, b, paint, Vec3(0), glm::inverse(authored));
}

}  // namespace

ExcavatorController& excavator(Object& parent, levels::Pose at) {
    Object& root = Object::create("Excavator", &parent);
    root.transform().setPose(at.position, euler(0, at.yaw, 0));
    constexpr Color paint = Color::hex(0xf2a93b);

    // Undercarriage: two tracks with their rollers and the slewing ring.
    MeshBuilder ub;
    for (float side : {-1.f, 1.f}) {
        trimBox(ub, {side * 1.15f - 0.35f, 0.05f, -1.9f}, {side * 1.15f + 0.35f, 0.85f, 1.9f}, pal::rubber, 0.2f);
        for (float z = -1.4f; z <= 1.41f; z += 0.7f)
            trimBox(ub, {side * 1.15f - 0.37f, 0.3f, z - 0.18f}, {side * 1.15f + 0.37f, 0.6f, z + 0.18f}, pal::chassis,
                    0.08f);
        for (float z = -1.9f; z <= 1.9f; z += 0.25f)
            trimBox(ub, {side * 1.15f - 0.36f, 0.0f, z - 0.05f}, {side * 1.15f + 0.36f, 0.07f, z + 0.05f},
                    pal::plasticBlack, 0);
    }
    trimBox(ub, {-0.8f, 0.5f, -1.2f}, {0.8f, 0.95f, 1.2f}, pal::chassis, 0.05f);
    trimBox(ub, {-1.0f, 0.95f, -1.0f}, {1.0f, 1.1f, 1.0f}, pal::chassis, 0.08f);
    part(root, "Undercarriage", ub, paint);

    // The upper body: the cab on the left, the engine behind, the counterweight at the back.
    Object& upper = Object::create("UpperBody", &root);
    upper.transform().setLocalPosition({0, 1.1f, 0});
    MeshBuilder bb;
    paintBox(bb, {-1.25f, 0, -1.9f}, {1.25f, 0.5f, 1.3f}, 0.06f);
    paintBox(bb, {-1.2f, 0.5f, -1.9f}, {1.2f, 1.25f, -0.2f}, 0.08f);
    trimBox(bb, {-1.3f, 0.1f, -2.35f}, {1.3f, 1.2f, -1.85f}, pal::chassis, 0.12f);
    hazardStripes(bb, {-1.2f, 0.2f, -2.36f}, {1.2f, 0.45f, -2.35f}, 1);
    for (float x = -0.9f; x < 0.95f; x += 0.3f)
        trimBox(bb, {x, 1.25f, -1.6f}, {x + 0.15f, 1.27f, -0.5f}, pal::plasticBlack, 0);
    trimBox(bb, {0.7f, 1.25f, -1.1f}, {0.82f, 1.9f, -0.98f}, pal::chassis, 0.02f);
    // Cab.
    paintBox(bb, {-1.2f, 0.5f, -0.2f}, {-0.15f, 2.05f, 1.25f}, 0.06f);
    glassBox(bb, {-1.1f, 0.9f, 1.22f}, {-0.25f, 1.95f, 1.3f});
    glassBox(bb, {-1.23f, 0.95f, -0.05f}, {-1.18f, 1.95f, 1.1f});
    glassBox(bb, {-0.17f, 0.95f, 0.2f}, {-0.12f, 1.95f, 1.1f});
    trimBox(bb, {-1.25f, 2.05f, -0.25f}, {-0.1f, 2.12f, 1.3f}, pal::chassis, 0.03f);
    // The boom's foot.
    trimBox(bb, {0.05f, 0.5f, 0.7f}, {0.75f, 1.1f, 1.4f}, pal::chassis, 0.05f);
    part(upper, "UpperMesh", bb, paint);

    // The boom, its foot on the body at the front right; its rest leaves it 40 degrees up.
    const Quat boomRest = euler(-20, 0, 0);
    Object& boom = Object::create("Boom", &upper);
    boom.transform().setLocalPose({0.4f, 0.85f, 1.05f}, boomRest);
    const float boomLen = 5.2f, stickLen = 2.8f;
    const Vec3 boomTip = Vec3(0, std::sin(glm::radians(40.f)), std::cos(glm::radians(40.f))) * boomLen;
    {
        MeshBuilder m;
        const Vec3 knee = boomTip * 0.55f + Vec3(0, 0.55f, 0);
        bar(m, {0, 0, 0}, knee, 0.42f, 0.55f, true);
        bar(m, knee, boomTip, 0.4f, 0.5f, true);
        // The boom's ram from the body.
        bar(m, {0, -0.5f, 0.4f}, knee * 0.75f, 0.16f, 0.16f, false, pal::chassis);
        bar(m, {0, -0.5f, 0.4f}, knee * 0.45f, 0.12f, 0.12f, false, pal::chrome);
        restPart(boom, "BoomMesh", m, paint, boomRest);
    }
    // The stick hangs from the boom's head, down and a little back.
    Object& stick = Object::create("Stick", &boom);
    stick.transform().setLocalPosition(glm::inverse(boomRest) * boomTip);
    const Quat stickRest = boomRest;  // its frame at rest, seen from the body
    const Vec3 stickEnd = Vec3(0, -std::cos(glm::radians(10.f)), -std::sin(glm::radians(10.f))) * stickLen;
    {
        MeshBuilder m;
        bar(m, {0, 0.35f, 0.15f}, stickEnd, 0.34f, 0.4f, true);
        bar(m, {0, 0.55f, 0.05f}, stickEnd * 0.25f + Vec3(0, 0, -0.3f), 0.12f, 0.12f, false, pal::chrome);
        restPart(stick, "StickMesh", m, paint, stickRest);
    }
    // The bucket at the stick's end: teeth forward at rest; its +x curls it in.
    Object& bucket = Object::create("Bucket", &stick);
    bucket.transform().setLocalPosition(glm::inverse(stickRest) * stickEnd);
    {
        MeshBuilder m;
        const float w = 0.55f;
        paintBox(m, {-w, -0.95f, -0.25f}, {w, 0.05f, -0.12f}, 0.03f);
        paintBox(m, {-w, -1.05f, -0.25f}, {w, -0.92f, 0.75f}, 0.03f);
        for (float s : {-1.f, 1.f}) paintBox(m, {s * w - 0.06f, -1.0f, -0.25f}, {s * w + 0.06f, 0.05f, 0.55f}, 0.02f);
        for (float x = -0.45f; x <= 0.46f; x += 0.15f)
            trimBox(m, {x - 0.04f, -1.05f, 0.75f}, {x + 0.04f, -0.97f, 0.92f}, pal::chrome, 0.01f);
        trimBox(m, {-0.2f, -0.05f, -0.3f}, {0.2f, 0.2f, 0.0f}, pal::chassis, 0.03f);
        restPart(bucket, "BucketMesh", m, paint, stickRest);
    }
    // The bucket's inside, where a scoop rides, and its claw trigger.
    Object& scoop = Object::create("Scoop", &bucket);
    scoop.transform().setLocalPosition(glm::inverse(stickRest) * Vec3(0, -0.6f, 0.2f));
    // A body of its own, moved with the arm, so that its trigger meets the pile's.
    bucket.addWith<Rigidbody>([](Rigidbody& rb) {
        rb.isKinematic = true;
        rb.useGravity = false;
    });
    bucket.addWith<BoxCollider>([&](BoxCollider& c) {
        c.center = glm::inverse(stickRest) * Vec3(0, -0.55f, 0.3f);
        c.size = Vec3(1.2f, 1.0f, 1.1f);
        c.isTrigger = true;
    });

    boom.add<ExcuvatorSandPart1Move>();
    stick.add<ExcuvatorPartMove2>();
    bucket.add<ExcuvatorSandPart3>();

    // Cameras: over the cab's shoulder at the bucket, and the end screen's orbit.
    Object& work = cameraObject(root, "ExcavatorWorkCamera");
    work.addWith<CraneWorkCamera>([&](CraneWorkCamera& c) {
        c.turntable = upper.ref();
        c.hook = bucket.ref();
        c.offset = {-3.5f, 4.8f, -6.5f};
    });
    Object& orbit = cameraObject(root, "ExcavatorOrbitCamera");
    orbit.addWith<OrbitCamera>([&](OrbitCamera& c) {
        c.centre = root.ref();
        c.radius = 13;
        c.height = 6;
    });
    root.addWith<TruckController>([&](TruckController& t) {
        t.movingCrane = true;
        t.childCamera = work.ref();
        t.childCameraOrbit = orbit.ref();
    });
    return root.addWith<ExcavatorController>([&](ExcavatorController& e) { e.bodyExcavator = upper.ref(); });
}

}  // namespace hy::content::equipment

namespace hy::content::equipment {

Ref<Object> stoneTemplate(int kind) {
    static Ref<Object> made[2];
    kind = kind % 2;
    if (!made[kind])
        made[kind] = makeTemplate(kind ? "ExcavatorStoneBrown" : "ExcavatorStoneGrey", [kind](Object& o) {
            o.tag = "Stones";
            MeshBuilder b;
            b.setSlot(slot::Trim);
            b.color = kind ? Color::hex(0x9a7f62) : Color::hex(0x9a9a94);
            const float r = kind ? 0.3f : 0.26f;
            // A rough rock: two bevelled boxes turned against each other.
            models::box(b, Vec3(0), Vec3(r * 1.7f, r * 1.4f, r * 1.9f), r * 0.35f);
            b.pushTransform(glm::mat4_cast(euler(25, 40, 15)));
            models::box(b, Vec3(0), Vec3(r * 1.5f, r * 1.5f, r * 1.5f), r * 0.3f);
            b.popTransform();
            auto& mr = o.add<MeshRenderer>();
            mr.mesh = levels::sharedMesh(b, "Stone");
            mr.setSharedMaterials(models::vehicleParts::bodyMaterials(pal::stoneGrey));
            o.addWith<Rigidbody>([](Rigidbody& rb) {
                rb.mass = 40;
                rb.drag = 0.4f;
                rb.angularDrag = 4;
            });
            o.addWith<SphereCollider>([&](SphereCollider& c) { c.radius = r; });
        });
    return made[kind];
}

Object& stonePile(Object& parent, levels::Pose at, int stones) {
    Object& pile = levels::point(parent, "StonePile", at);
    // A low mound of gravel: a flat-topped stack of slabs that the stones rest on.
    MeshBuilder m;
    m.setSlot(slot::Trim);
    for (int i = 0; i < 3; ++i) {
        const float s = 3.2f - float(i) * 0.9f;
        m.color = palette::shade(Color::hex(0xa39a8a), 1 - float(i) * 0.06f);
        models::box(m, {0, 0.12f + float(i) * 0.22f, 0}, {s, 0.26f, s * 0.9f}, 0.12f);
    }
    part(pile, "Mound", m, pal::stoneGrey);
    Object& solid = Object::create("MoundSolid", &pile);
    solid.addWith<BoxCollider>([](BoxCollider& c) {
        c.center = Vec3(0, 0.35f, 0);
        c.size = Vec3(2.6f, 0.7f, 2.4f);
    });
    // Stones fall onto the mound a second after the level starts.
    Object& spawn = Object::create("StoneSpawner", &pile);
    List<Ref<Object>> positions;
    for (int i = 0; i < stones; ++i) {
        const float a = float(i) * 2.4f;
        Object& p = Object::create("StoneAt" + std::to_string(i), &spawn);
        p.transform().setLocalPosition(
            {std::sin(a) * 0.35f * float(i % 3), 1.0f + float(i) * 0.25f, std::cos(a) * 0.3f * float(i % 3)});
        positions.push_back(p.ref());
    }
    spawn.addWith<SpawnStones>([&](SpawnStones& s) {
        s.positions = positions;
        s.stones = {stoneTemplate(0), stoneTemplate(1)};
    });
    // The bucket's touch at the pile takes a scoop.
    Object& trig = Object::create("PileTrigger", &pile);
    trig.addWith<BoxCollider>([](BoxCollider& c) {
        c.center = Vec3(0, 0.8f, 0);
        c.size = Vec3(2.8f, 1.6f, 2.6f);
        c.isTrigger = true;
    });
    trig.add<StoneHolderTrigger>();
    return pile;
}

Object& stoneSkip(Object& parent, levels::Pose at) {
    Object& skip = levels::point(parent, "Skip", at);
    MeshBuilder m;
    const float hx = 1.3f, hz = 1.9f, h = 1.3f, t = 0.08f;
    paintBox(m, {-hx, 0.1f, -hz}, {hx, 0.1f + t, hz}, 0.02f);
    for (float s : {-1.f, 1.f}) {
        paintBox(m, {s * hx - t, 0.1f, -hz}, {s * hx + t, h, hz}, 0.02f);
        paintBox(m, {-hx, 0.1f, s * hz - t}, {hx, h, s * hz + t}, 0.02f);
        trimBox(m, {s * hx - t - 0.02f, h - 0.1f, -hz - 0.02f}, {s * hx + t + 0.02f, h + 0.02f, hz + 0.02f},
                pal::chassis, 0.01f);
    }
    trimBox(m, {-hx + 0.2f, 0, -hz + 0.2f}, {hx - 0.2f, 0.1f, hz - 0.2f}, pal::chassis, 0.01f);
    part(skip, "SkipMesh", m, Color::hex(0x3f8f5a));
    auto wall = [&](const char* name, Vec3 c, Vec3 size) {
        Object& w = Object::create(name, &skip);
        w.addWith<BoxCollider>([&](BoxCollider& b) {
            b.center = c;
            b.size = size;
        });
    };
    wall("Floor", {0, 0.12f, 0}, {2 * hx, 0.1f, 2 * hz});
    wall("WallL", {-hx, h * 0.5f, 0}, {0.16f, h, 2 * hz});
    wall("WallR", {hx, h * 0.5f, 0}, {0.16f, h, 2 * hz});
    wall("WallF", {0, h * 0.5f, hz}, {2 * hx, h, 0.16f});
    wall("WallB", {0, h * 0.5f, -hz}, {2 * hx, h, 0.16f});
    Object& trig = Object::create("DropArea", &skip);
    trig.addWith<BoxCollider>([&](BoxCollider& b) {
        b.center = Vec3(0, 0.7f, 0);
        b.size = Vec3(2 * hx - 0.3f, 1.0f, 2 * hz - 0.3f);
        b.isTrigger = true;
    });
    trig.add<ExcavatorTrigger>();
    return skip;
}

}  // namespace hy::content::equipment

namespace hy::content::equipment {

Object& sandJob(Object& parent, ExcavatorController& ex, levels::Pose pileAt, levels::Pose skipAt) {
    constexpr Color sandColor = Color::hex(0xd9b86a);
    Ref<Object> bucket = ex.object().findDeep("Bucket");
    Ref<Object> scoop = ex.object().findDeep("Scoop");

    // The pile: a heap of sand, its trigger taking a scoop from the bucket held level in it.
    Object& pileRoot = levels::point(parent, "SandPile", pileAt);
    Object& pile = Object::create("Heap", &pileRoot);
    MeshBuilder m;
    m.setSlot(slot::Trim);
    for (int i = 0; i < 4; ++i) {
        const float s = 3.4f - float(i) * 0.75f;
        m.color = palette::shade(sandColor, 1 - float(i) * 0.04f);
        models::box(m, {0, 0.15f + float(i) * 0.28f, 0}, {s, 0.32f, s * 0.92f}, 0.14f);
    }
    part(pile, "HeapMesh", m, sandColor);
    pile.addWith<BoxCollider>([](BoxCollider& c) {
        c.center = Vec3(0, 0.6f, 0);
        c.size = Vec3(3.0f, 1.2f, 2.8f);
        c.isTrigger = true;
    });
    pile.add<SandHolderTrigger>();
    pileRoot.addWith<SandHeightFactor>([](SandHeightFactor& f) { f.DecreaseBy = 0.12f; });

    // The bucket's load of sand, shown once it has scooped; its trigger meets the skip's.
    Object& filled = Object::create("BucketSand", scoop.get());
    filled.tag = "Sand";
    MeshBuilder sm;
    sm.setSlot(slot::Trim);
    sm.color = sandColor;
    models::box(sm, {0, 0.05f, 0}, {1.0f, 0.35f, 0.75f}, 0.15f);
    models::box(sm, {0, 0.25f, 0}, {0.7f, 0.25f, 0.5f}, 0.12f);
    part(filled, "SandMesh", sm, sandColor);
    filled.addWith<BoxCollider>([](BoxCollider& c) {
        c.size = Vec3(1.0f, 0.6f, 0.8f);
        c.isTrigger = true;
    });
    // Dust while it pours.
    Object& dust = Object::create("SandDust", scoop.get());
    dust.addWith<ParticleSystem>([&](ParticleSystem& p) {
        p.startColor = Color(sandColor.r, sandColor.g, sandColor.b, 0.7f);
        p.startLifetime = 1.2f;
        p.startSpeed = 1.0f;
        p.startSize = 0.35f;
        p.gravityModifier = 0.6f;
        p.rateOverTime = 40;
        p.shapeRadius = 0.4f;
        p.simulationSpace = ParticleSpace::World;
        p.sizeAtEnd = 2;
    });
    dust.setActive(false);
    ex.object().addWith<SandPick>([&](SandPick& s) {
        s.ExcavatorHand = bucket;
        s.ExcavatorHandFilled = filled.ref();
        s.DustEffect = dust.ref();
    });

    // The skip, and the load's sand inside it: the surface rises one step a load.
    Object& skip = stoneSkip(parent, skipAt);
    if (auto drop = skip.findChild("DropArea")) Object::destroy(drop);
    Object& load = Object::create("Load", &skip);
    load.transform().setLocalPosition({0, 0.9f, 0});
    Object& surface = Object::create("Surface", &load);
    MeshBuilder lm;
    lm.setSlot(slot::Trim);
    lm.color = sandColor;
    models::box(lm, {0, -0.3f, 0}, {2.4f, 0.6f, 3.6f}, 0.1f);
    models::box(lm, {0, 0.05f, 0}, {1.6f, 0.3f, 2.4f}, 0.12f);
    part(surface, "SurfaceMesh", lm, sandColor);
    Object& target = Object::create("SurfaceTarget", &load);
    auto& volume = load.addWith<BoxCollider>([](BoxCollider& c) {
        c.center = Vec3(0, 1.6f, 0);
        c.size = Vec3(2.4f, 4.0f, 3.4f);
        c.isTrigger = true;
    });
    volume.setEnabled(false);  // the pile's turn first
    constexpr float step = 0.35f;
    load.addWith<SandTrigger>([&](SandTrigger& t) {
        t.LoadMaterial = surface.ref();
        t.tempLoadObject = target.ref();
        t.incrementby = step;
        t.lastPosition = -0.71f + 2 * step;
        t.sandLoadSpeed = 0.5f;
    });
    return skip;
}

}  // namespace hy::content::equipment

// ---- The forklift's pallets, drops, racks and work zones ------------------------------------------

namespace hy::content::equipment {

namespace {
constexpr float kPalletW = 1.1f, kPalletD = 1.1f, kPalletH = 0.14f;
/// The pocket trigger lies this far into the pallet from its middle: forks lift it once they are well in.
constexpr float kPocketZ = 0.3f;
/// Ahead of the forklift's origin, the carriage's face.
constexpr float kCarriageAhead = 1.2f;

Object& meshChild(Object& parent, const std::string& name, MeshBuilder& b, MaterialPtr mat) {
    Object& o = Object::create(name, &parent);
    auto& r = o.add<MeshRenderer>();
    r.mesh = levels::sharedMesh(b, name);
    r.setSharedMaterial(std::move(mat));
    return o;
}

MaterialPtr litMaterial(const char* name) { return Material::create(name, ShaderKind::Lit, Color(1, 1, 1, 1)); }

MaterialPtr paintMaterial(const char* name, Color c) { return Material::createGlow(name, c); }

void palletMesh(MeshBuilder& b) {
    const float hx = kPalletW / 2, hz = kPalletD / 2;
    // Three blocks along each runner, the bottom boards and the deck boards.
    for (float x : {-hx + 0.06f, 0.f, hx - 0.06f}) {
        for (float z : {-hz + 0.07f, 0.f, hz - 0.07f}) {
            b.color = pal::timberEnd;
            models::box(b, {x, 0.06f, z}, {0.12f, 0.08f, 0.14f}, 0.006f);
        }
        b.color = Color::hex(0x9c7148);
        models::box(b, {x, 0.01f, 0}, {0.12f, 0.02f, kPalletD}, 0.004f);
    }
    for (int i = 0; i < 7; ++i) {
        b.color = i % 2 ? pal::timber : Color::hex(0xb88b5c);
        const float z = -hz + 0.06f + float(i) * (kPalletD - 0.12f) / 6;
        models::box(b, {0, kPalletH - 0.012f, z}, {kPalletW, 0.024f, 0.11f}, 0.004f);
    }
    b.color = Color::hex(0x9c7148);
    for (float z : {-hz + 0.07f, 0.f, hz - 0.07f}) models::box(b, {0, 0.105f, z}, {kPalletW, 0.02f, 0.14f}, 0.004f);
}

void loadMesh(MeshBuilder& b, int kind) {
    const float y0 = kPalletH;
    if (kind == 1) {
        // Sacks in three layers, turned alternately, slightly bulging.
        for (int layer = 0; layer < 4; ++layer)
            for (int i = 0; i < 3; ++i) {
                b.color = (layer + i) % 2 ? Color::hex(0xe4ddcc) : Color::hex(0xd8d0bd);
                const float y = y0 + 0.1f + float(layer) * 0.19f;
                if (layer % 2)
                    models::box(b, {-0.35f + float(i) * 0.35f, y, 0}, {0.33f, 0.18f, 1.0f}, 0.07f);
                else
                    models::box(b, {0, y, -0.35f + float(i) * 0.35f}, {1.0f, 0.18f, 0.33f}, 0.07f);
            }
        b.color = Color::hex(0x2f6fc4);
        models::box(b, {0, y0 + 0.45f, -0.5f}, {0.5f, 0.18f, 0.02f}, 0);
        return;
    }
    if (kind == 2) {
        // Bricks in a banded cube.
        for (int layer = 0; layer < 6; ++layer)
            for (int i = 0; i < 4; ++i) {
                b.color = (layer * 3 + i) % 4 == 0 ? Color::hex(0xa5503a) : Color::hex(0xb65f45);
                models::box(b, {-0.375f + float(i) * 0.25f, y0 + 0.06f + float(layer) * 0.12f, 0},
                            {0.24f, 0.11f, 0.98f}, 0.01f);
            }
        b.color = pal::plasticBlack;
        for (float x : {-0.3f, 0.3f}) models::box(b, {x, y0 + 0.37f, 0}, {0.04f, 0.76f, 1.0f}, 0);
        return;
    }
    // Cartons stacked two high, wrapped in film.
    for (int layer = 0; layer < 2; ++layer)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                b.color = (layer + i + j) % 2 ? Color::hex(0xc49a64) : Color::hex(0xb88d58);
                models::box(b, {-0.26f + float(i) * 0.52f, y0 + 0.21f + float(layer) * 0.42f, -0.25f + float(j) * 0.5f},
                            {0.5f, 0.4f, 0.48f}, 0.015f);
            }
    b.color = Color::hex(0xf2efe6);
    models::box(b, {-0.26f, y0 + 0.52f, -0.502f}, {0.22f, 0.14f, 0.01f}, 0);
    models::box(b, {0.26f, y0 + 0.1f, -0.502f}, {0.22f, 0.14f, 0.01f}, 0);
}

/// A painted outline on the ground: a rectangle of `size` (x, z) with lines `w` wide.
void outline(MeshBuilder& b, Vec2 size, float w, float y = 0.03f) {
    const float hx = size.x / 2, hz = size.y / 2;
    models::groundQuad(b, {-hx, y, -hz}, {-hx, y, hz}, {-hx + w, y, hz}, {-hx + w, y, -hz});
    models::groundQuad(b, {hx - w, y, -hz}, {hx - w, y, hz}, {hx, y, hz}, {hx, y, -hz});
    models::groundQuad(b, {-hx, y, hz - w}, {-hx, y, hz}, {hx, y, hz}, {hx, y, hz - w});
    models::groundQuad(b, {-hx, y, -hz}, {-hx, y, -hz + w}, {hx, y, -hz + w}, {hx, y, -hz});
}
}  // namespace

Object& pallet(Object& parent, const std::string& name, levels::Pose at, int kind) {
    Object& o = levels::point(parent, name, at);
    MeshBuilder b;
    palletMesh(b);
    meshChild(o, "Pallet", b, litMaterial("Pallet"));
    MeshBuilder l;
    loadMesh(l, kind);
    Object& load = meshChild(o, "Load", l, litMaterial("PalletLoad"));
    if (kind == 0) {
        // The stretch film over the cartons.
        MeshBuilder f;
        f.color = Color(0.92f, 0.95f, 1.0f, 0.22f);
        models::box(f, {0, kPalletH + 0.42f, 0}, {1.06f, 0.86f, 1.0f}, 0.02f);
        auto film = Material::create("Film", ShaderKind::Transparent, Color(1, 1, 1, 1));
        meshChild(o, "Film", f, film);
    }
    // What the camera follows while the pallet is set down: turned so that the camera watches from behind
    // the driver's shoulder, off to the left where the mast does not hide the forks.
    Object& follow = Object::create("CameraTarget", &load);
    follow.transform().setLocalPose({0, 0.35f, 0}, euler(0, 50, 0));

    // The fork pockets' trigger, well in from the front, and the front face the forks' rays look for.
    // (The pocket trigger is on the pallet's own object, which its messages reach.)
    auto& pocketBox = o.addWith<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.center = {0, 0.085f, kPocketZ};
        c.size = {kPalletW - 0.1f, 0.27f, 0.2f};
    });
    Object& face = Object::create("Face", &o);
    face.tag = kPalletFaceTag;
    auto& faceBox = face.addWith<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.center = {0, 0.5f, -kPalletD / 2 + 0.05f};
        c.size = {kPalletW, 0.9f, 0.1f};
    });
    o.addWith<forkliftTrigger>([&](forkliftTrigger& t) {
        t.triggers = {Ref<Collider>(&pocketBox), Ref<Collider>(&faceBox)};
        t.TriggerForCamera = follow.ref();
    });
    return o;
}

Object& palletDrop(Object& parent, const std::string& name, levels::Pose at) {
    Object& o = levels::point(parent, name, at);
    Object& trig = Object::create("DropOff", &o);
    trig.tag = kDropOffTag;
    trig.addWith<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        // Meets the carried pallet's pocket trigger when the pallet is over its place, a little high or low.
        c.center = {0, 0.22f, kPocketZ - 0.05f};
        c.size = {0.7f, 0.5f, 0.4f};
    });
    MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    if (at.position.y < 0.1f) {
        outline(b, {1.5f, 1.5f}, 0.1f);
    } else {
        // Lit edges along the front and back beams of a rack bay.
        outline(b, {1.3f, 1.2f}, 0.05f, 0.005f);
    }
    Object& mark = meshChild(o, "Mark", b, paintMaterial("DropMark", Color(1.0f, 0.78f, 0.2f, 1)));
    mark.get<MeshRenderer>()->castShadows = false;
    return o;
}

std::vector<levels::Pose> palletRack(Object& parent, levels::Pose at, int bays, float beam) {
    Object& o = levels::point(parent, "PalletRack", at);
    const float bayW = 1.5f, depth = 1.1f, top = beam + 1.9f;
    const float w = bayW * float(bays);
    MeshBuilder b;
    const Color upright = Color::hex(0x2f5fa8), beamColor = Color::hex(0xf07b22);
    for (int i = 0; i <= bays; ++i) {
        const float x = -w / 2 + float(i) * bayW;
        for (float z : {-depth / 2, depth / 2}) {
            b.color = upright;
            models::boxFromTo(b, {x - 0.05f, 0, z - 0.04f}, {x + 0.05f, top, z + 0.04f}, 0.01f);
            b.color = pal::chassis;
            models::boxFromTo(b, {x - 0.09f, 0, z - 0.08f}, {x + 0.09f, 0.02f, z + 0.08f}, 0);
        }
        // Diagonal bracing across the frame.
        b.color = upright;
        for (int k = 0; k < 4; ++k) {
            const float y0 = 0.2f + float(k) * (top - 0.4f) / 4, y1 = y0 + (top - 0.4f) / 4;
            const Vec3 a{x, y0, -depth / 2}, c{x, y1, depth / 2};
            const Vec3 d = c - a;
            models::TransformScope t(b, models::translation((a + c) * 0.5f) *
                                            models::rotation(glm::rotation(axis::forward, glm::normalize(d))));
            models::box(b, Vec3(0), {0.03f, 0.05f, glm::length(d)}, 0);
        }
    }
    for (float y : {beam, top - 0.15f})
        for (float z : {-depth / 2 - 0.02f, depth / 2 + 0.02f}) {
            b.color = beamColor;
            models::boxFromTo(b, {-w / 2, y - 0.12f, z - 0.03f}, {w / 2, y, z + 0.03f}, 0.01f);
        }
    // Hazard guard at the foot of the uprights facing the aisle.
    for (int i = 0; i <= bays; ++i) {
        const float x = -w / 2 + float(i) * bayW;
        b.color = pal::hazardYellow;
        models::boxFromTo(b, {x - 0.08f, 0, -depth / 2 - 0.14f}, {x + 0.08f, 0.45f, -depth / 2 - 0.06f}, 0.01f);
    }
    meshChild(o, "Rack", b, litMaterial("PalletRack"));
    // The uprights stop the forklift; the beams stand above its forks' reach to the mast.
    for (int i = 0; i <= bays; ++i) {
        Object& post = Object::create("Upright" + std::to_string(i), &o);
        post.addWith<BoxCollider>([&](BoxCollider& c) {
            c.center = {-w / 2 + float(i) * bayW, top / 2, 0};
            c.size = {0.12f, top, depth + 0.1f};
        });
    }
    std::vector<levels::Pose> places;
    const Quat r = euler(0, at.yaw, 0);
    for (int i = 0; i < bays; ++i)
        places.push_back({at.position + r * Vec3(-w / 2 + (float(i) + 0.5f) * bayW, beam, 0), at.yaw});
    return places;
}

levels::Pose forkliftStand(levels::Pose at, float gap) {
    const Vec3 fwd = euler(0, at.yaw, 0) * axis::forward;
    // The pallet's front is half its depth ahead of its middle; the blades reach past the carriage.
    const float back = kPalletD / 2 + gap + kCarriageAhead + models::kForkBladeLength;
    Vec3 p = at.position - fwd * back;
    p.y = 0;
    return {p, at.yaw};
}

void forkWorkZone(Object& under, levels::Pose stand, bool closeUp) {
    Object& zone = Object::create("WorkZone", &under);
    zone.transform().setPose(stand.position, euler(0, stand.yaw, 0));
    // The stand: two lane lines to it and a stop bar where the forklift's front comes to rest.
    MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    const float y = 0.035f, hx = 0.95f, w = 0.1f;
    for (float s : {-1.f, 1.f})
        models::groundQuad(b, {s * hx - w / 2, y, -2.4f}, {s * hx - w / 2, y, 1.0f}, {s * hx + w / 2, y, 1.0f},
                           {s * hx + w / 2, y, -2.4f});
    for (int i = 0; i < 3; ++i) {
        // Chevrons pointing in.
        const float z = -1.9f + float(i) * 0.8f;
        models::groundQuad(b, {-0.45f, y, z}, {0, y, z + 0.3f}, {0, y, z + 0.45f}, {-0.45f, y, z + 0.15f});
        models::groundQuad(b, {0, y, z + 0.3f}, {0.45f, y, z}, {0.45f, y, z + 0.15f}, {0, y, z + 0.45f});
    }
    Object& lines = meshChild(zone, "Lane", b, paintMaterial("WorkLane", Color(1.0f, 0.78f, 0.2f, 1)));
    lines.get<MeshRenderer>()->castShadows = false;

    // Entered by the forklift's front a little short of the stand: it then glides the rest.
    Object& adjust = Object::create("PositionAdjust", &zone);
    adjust.tag = kPositionAdjustTag;
    adjust.addWith<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.center = {0, 1.0f, 1.04f};
        c.size = {1.6f, 2.0f, 0.72f};
    });
    if (!closeUp) return;
    Object& cam = Object::create("CloseUp", &zone);
    cam.tag = kForkCameraTag;
    cam.addWith<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.center = {0, 1.0f, 2.2f};
        c.size = {2.6f, 2.0f, 3.2f};
    });
}

Object& burningProp(Object& parent, const std::string& name, levels::Pose at, int kind) {
    Object& o = levels::point(parent, name, at);
    if (kind == 1) {
        // A car burnt down to a dark shell, sitting on its rims.
        models::CarStyle style;
        style.paint = Color::hex(0x3b3431);
        style.rimColor = Color::hex(0x4a4340);
        Object& car = models::assembleVehicle(models::makeCar(style), &o);
        car.transform().setLocalPosition({0, -0.12f, 0});
        addFire(o, {0, 0.9f, 0.4f}, 1.3f, {1.9f, 1.5f, 4.2f}, {0, 0.75f, 0});
        return o;
    }
    MeshBuilder b;
    if (kind == 2) {
        for (int i = 0; i < 5; ++i) {
            b.color = i % 2 ? pal::timber : Color::hex(0x7a5636);
            models::box(b, {0.1f * float(i % 2), 0.08f + float(i) * 0.16f, 0}, {1.2f, 0.14f, 1.0f}, 0.01f);
        }
        b.color = Color::hex(0x5a4030);
        models::box(b, {0.9f, 0.4f, 0.3f}, {0.7f, 0.8f, 0.6f}, 0.02f);
        models::box(b, {-0.8f, 0.3f, -0.4f}, {0.6f, 0.6f, 0.6f}, 0.02f);
        meshChild(o, "Stack", b, litMaterial("BurningStack"));
        addFire(o, {0, 0.9f, 0}, 1.2f, {2.4f, 1.6f, 1.6f}, {0, 0.8f, 0});
        return o;
    }
    // An open steel skip heaped with rubbish.
    b.color = Color::hex(0x2f6b45);
    models::boxFromTo(b, {-0.9f, 0, -1.6f}, {0.9f, 0.1f, 1.6f}, 0.02f);
    for (float s : {-1.f, 1.f}) {
        models::boxFromTo(b, {s * 0.9f - 0.05f, 0, -1.6f}, {s * 0.9f + 0.05f, 1.1f, 1.6f}, 0.02f);
        models::boxFromTo(b, {-0.9f, 0, s * 1.6f - 0.05f}, {0.9f, 1.1f + (s > 0 ? 0.2f : 0.f), s * 1.6f + 0.05f},
                          0.02f);
    }
    b.color = pal::hazardYellow;
    models::boxFromTo(b, {-0.96f, 0.85f, -1.3f}, {-0.94f, 1.0f, 1.3f}, 0);
    b.color = Color::hex(0x3a3634);
    models::box(b, {0, 0.95f, 0}, {1.7f, 0.3f, 3.0f}, 0.08f);
    b.color = Color::hex(0x5c4a3a);
    models::box(b, {0.3f, 1.1f, 0.6f}, {0.6f, 0.3f, 0.5f}, 0.03f);
    models::box(b, {-0.4f, 1.05f, -0.7f}, {0.5f, 0.25f, 0.7f}, 0.03f);
    meshChild(o, "Skip", b, litMaterial("BurningSkip"));
    addFire(o, {0, 1.1f, 0}, 1.2f, {1.9f, 1.6f, 3.3f}, {0, 0.8f, 0});
    return o;
}

}  // namespace hy::content::equipment
