#include "content/levels/TowVehicles.h"

#include "content/levels/EquipmentVehicles.h"
#include "content/levels/WorkVehicleKit.h"

#include <cmath>

#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/models/vehicles/VehicleParts.h"
#include "content/vehicles/PlayerVehicles.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/cargo/AttachTrailer.h"
#include "game/levels/crane/ContainerPos.h"
#include "game/menu/VehicleIds.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "game/vehicles/controllers/TowTruck1Controller.h"
#include "game/vehicles/controllers/TowTruckController.h"
#include "game/vehicles/controllers/crane/CranePickable.h"
#include "game/vehicles/controllers/towTruck1Trailer.h"
#include "game/vehicles/controllers/towTruck3Controller.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/Trailer.h"
#include "kits/vehicle/Tunings.h"

namespace hy::content::tow {

namespace {

using namespace models;

/// Hazard lamps blinking on `root`, and a warning triangle behind the car on the ground frame `car`.
void brokenDownLook(Object& root, Object& car, Object& look, const VehicleModel& m);

constexpr int kTowTruckId = vehicleIds::FirstTowTruck;  // three in a row, by kind

/// Tow truck 1's arm: the height of the boom on its mast, at rest (stowed), where the hook meets a car's
/// tow point, and where it carries the car.
constexpr float kArmStowed = 2.35f, kArmMeet = 1.62f, kArmLift = 2.15f, kArmLowest = 1.3f;
/// Where the boom's hook hangs behind the truck (z), and how far below the boom.
constexpr float kHookZ = -4.25f, kHookDrop = 1.1f;
/// Tow truck 3's arm: the hinge, the hook at the end of the arm (in the arm's space), and its angles.
constexpr Vec3 kHinge{0, 1.02f, -3.05f};
constexpr Vec3 kArmEnd{0, -0.12f, -2.1f};
// The stowed angle is no whole number of steps from 0 at the usual frame rates: the arm never rests on 0 on its
// way down (where it could not move down any further).
constexpr float kSwingStowed = 71.3f, kSwingMeet = -11, kSwingTow = 2, kSwingLowest = -20;
/// A broken-down car's tow point: under the middle of its front bumper.
constexpr float kTowPointHeight = 0.45f;
/// The crane truck: its bed's top, its length (from just behind the crane to the back), the crane's mount,
/// and where the car's tow point is when the truck has pulled up ahead of it.
constexpr float kBedTop = 1.36f, kBedFront = -0.15f, kBedBack = -4.75f;
constexpr Vec3 kCraneMount{0, 1.36f, 0.3f};
constexpr Vec3 kCraneTowPoint{0, kTowPointHeight, -6.35f};

using workkit::child;
using workkit::highlightMaterial;
using workkit::litMaterial;
using workkit::meshObject;
using workkit::workCamera;

/// A hook: the eye, the shank and the curved bill, in dark steel with a yellow safety latch; its origin is
/// the eye.
void hookShape(MeshBuilder& b) {
    b.color = Color::hex(0x3a3d44);
    cylinder(b, 0.06f, -0.08f, 0.0f, 10, 0.01f);
    box(b, {0, -0.16f, 0}, {0.08f, 0.18f, 0.08f}, 0.02f);
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) / 5.f * kPi;
        TransformScope t(
            b, trs({0.09f * std::cos(a) - 0.09f, -0.3f - 0.09f * std::sin(a), 0}, euler(0, 0, -a * kRad2Deg)));
        box(b, {0, 0, 0}, {0.05f, 0.07f, 0.07f}, 0.01f);
    }
    b.color = palette::hazardYellow;
    box(b, {-0.09f, -0.27f, 0}, {0.02f, 0.1f, 0.05f});
}

/// The rear deck of a tow truck over its chassis: a chequer-plate floor, toolboxes on both sides, rear
/// lamps and a light bar over the cab.
void rearDeck(VehicleModel& v, Color paint) {
    auto mats = vehicleParts::bodyMaterials(paint);
    MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    // Toolboxes on both sides, painted, with dark lids and chrome handles.
    for (float s : {-1.f, 1.f}) {
        box(b, {s * 1.02f, 0.98f, -1.65f}, {0.42f, 0.6f, 2.6f}, 0.04f);
        ColorScope c(b, Color::hex(0xb9bec6), vehicleSlot::Trim);
        for (int i = 0; i < 3; ++i)
            box(b, {s * 1.235f, 1.12f, -0.75f - float(i) * 0.85f}, {0.03f, 0.05f, 0.22f}, 0.01f);
        b.color = Color::hex(0x2f3238);
        box(b, {s * 1.23f, 0.98f, -1.65f}, {0.02f, 0.02f, 2.55f});
    }
    {
        ColorScope c(b, Color::hex(0x8d9299), vehicleSlot::Trim);
        // The deck plate and the rear beam with its lamps.
        box(b, {0, 1.32f, -1.75f}, {2.3f, 0.06f, 2.7f}, 0.02f);
        b.color = Color::hex(0x34373d);
        box(b, {0, 0.8f, -3.12f}, {2.36f, 0.22f, 0.16f}, 0.03f);
        b.color = palette::tailLampOff;
        for (float s : {-1.f, 1.f}) box(b, {s * 0.95f, 0.8f, -3.205f}, {0.3f, 0.12f, 0.03f}, 0.01f);
        // The amber light bar on the cab roof.
        b.color = Color::hex(0x2b2d31);
        box(b, {0, 3.98f, 0.9f}, {1.5f, 0.06f, 0.3f}, 0.02f);
        b.color = Color::hex(0xffa21f);
        for (float x : {-0.55f, -0.2f, 0.2f, 0.55f}) box(b, {x, 4.07f, 0.9f}, {0.26f, 0.12f, 0.24f}, 0.04f);
    }
    v.parts.push_back(PartModel{"TowDeck", vehicleParts::finishBody(b, "TowDeck"), mats, Vec3(0), identityQuat()});
}

/// The crane truck's flat bed over its chassis: a chequer-plate deck with low side rails, wheel chocks and
/// tie-down rings, a headboard behind the crane, the rear beam with its lamps and the amber light bar.
void flatBed(VehicleModel& v, Color paint) {
    auto mats = vehicleParts::bodyMaterials(paint);
    MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    const float len = kBedFront - kBedBack, mid = (kBedFront + kBedBack) * 0.5f;
    // The bed's painted frame under the deck, and the side rails.
    box(b, {0, kBedTop - 0.2f, mid}, {2.44f, 0.26f, len}, 0.04f);
    for (float s : {-1.f, 1.f}) box(b, {s * 1.18f, kBedTop + 0.09f, mid}, {0.08f, 0.14f, len}, 0.02f);
    {
        ColorScope c(b, Color::hex(0x8d9299), vehicleSlot::Trim);
        box(b, {0, kBedTop - 0.03f, mid}, {2.3f, 0.06f, len - 0.1f}, 0.02f);
        // Tie-down rings along the rails.
        b.color = Color::hex(0xb9bec6);
        for (int i = 0; i < 4; ++i)
            for (float s : {-1.f, 1.f})
                box(b, {s * 1.05f, kBedTop + 0.05f, kBedFront - 0.5f - float(i) * 1.25f}, {0.12f, 0.05f, 0.12f}, 0.01f);
        // The headboard with its mesh guard, clear of the crane.
        b.color = Color::hex(0x34373d);
        box(b, {0, kBedTop + 0.55f, kBedFront - 0.05f}, {2.3f, 1.1f, 0.08f}, 0.02f);
        b.color = palette::hazardYellow;
        for (int i = 0; i < 5; ++i)
            box(b, {-0.9f + float(i) * 0.45f, kBedTop + 0.55f, kBedFront - 0.1f}, {0.1f, 1.0f, 0.02f});
        // Wheel chocks at the back, the rear beam and its lamps.
        b.color = Color::hex(0x2f3238);
        for (float s : {-1.f, 1.f}) box(b, {s * 0.78f, kBedTop + 0.08f, kBedBack + 0.35f}, {0.3f, 0.16f, 0.22f}, 0.03f);
        box(b, {0, 0.8f, kBedBack + 0.08f}, {2.36f, 0.22f, 0.16f}, 0.03f);
        b.color = palette::tailLampOff;
        for (float s : {-1.f, 1.f}) box(b, {s * 0.95f, 0.8f, kBedBack - 0.005f}, {0.3f, 0.12f, 0.03f}, 0.01f);
        // The frame rails carried back under the bed, and the light bar on the cab roof.
        b.color = Color::hex(0x2b2d31);
        for (float s : {-1.f, 1.f})
            box(b, {s * 0.45f, 0.95f, (kBedBack - 3.0f) * 0.5f}, {0.16f, 0.28f, kBedBack * -1 - 3.0f}, 0.02f);
        box(b, {0, 3.98f, 0.9f}, {1.5f, 0.06f, 0.3f}, 0.02f);
        b.color = Color::hex(0xffa21f);
        for (float x : {-0.55f, -0.2f, 0.2f, 0.55f}) box(b, {x, 4.07f, 0.9f}, {0.26f, 0.12f, 0.24f}, 0.04f);
    }
    v.parts.push_back(PartModel{"FlatBed", vehicleParts::finishBody(b, "FlatBed"), mats, Vec3(0), identityQuat()});
}

/// The hook's trigger: it hooks the car whose tow point it touches.
Object& hookTrigger(Object& parent, Object& truck, Vec3 at) {
    Object& h = child(parent, "HookTrigger", at);
    h.addWith<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.size = {0.5f, 0.4f, 0.5f};
    });
    h.addWith<TowHook>([&](TowHook& t) { t.truck = truck.ref(); });
    h.add<AttachTrailer>();
    return h;
}

/// An animator that moves `o` between two poses on the hub's booleans: `on` goes from `a` to `b`, `off`
/// back. Between the two it holds still, so that the arm's own controller moves it.
void poseAnimator(Object& o, const char* on, const char* off, Vec3 posA, Quat rotA, Vec3 posB, Quat rotB, float secs) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = std::string("TowArm") + on;
    ctrl->addBool(on);
    ctrl->addBool(off);
    auto& layer = ctrl->addLayer("Base");
    layer.addState("Idle");
    layer.addState(on, workkit::moveClip(on, posA, rotA, posB, rotB, secs));
    layer.addState(off, workkit::moveClip(off, posB, rotB, posA, rotA, secs));
    // With both set (the hub raises the arm without clearing the other), `on` wins.
    layer.findState("Idle")->addTransition(on).ifTrue(on).fade(0);
    layer.findState("Idle")->addTransition(off).ifTrue(off).ifFalse(on).fade(0);
    layer.findState(on)->addTransition(off).ifTrue(off).ifFalse(on).fade(0);
    layer.findState(off)->addTransition(on).ifTrue(on).fade(0);
    // Back to holding still only once the move has played out, however soon the booleans are cleared.
    for (const char* s : {on, off})
        layer.findState(s)->addTransition("Idle").ifFalse(on).ifFalse(off).exitAt(1).fade(0);
    layer.defaultState = "Idle";
    o.addWith<Animator>([&](Animator& a) { a.controller = ctrl; });
    o.get<Animator>()->setEnabled(false);
}

/// Tow truck 1's gear: a mast at the back in which the boom slides up and down, the rope from the boom's
/// sheave and the hook.
void slidingArm(Object& root, Object& look) {
    MeshBuilder mast;
    mast.color = Color::hex(0x3b3f47);
    for (float s : {-1.f, 1.f}) {
        box(mast, {s * 0.36f, 2.3f, -2.95f}, {0.16f, 1.95f, 0.2f}, 0.03f);
        // Braces down to the deck.
        TransformScope t(mast, trs({s * 0.36f, 1.85f, -2.3f}, euler(-38, 0, 0)));
        box(mast, {0, 0, 0}, {0.1f, 0.1f, 1.3f}, 0.02f);
    }
    box(mast, {0, 3.3f, -2.95f}, {0.9f, 0.14f, 0.24f}, 0.03f);
    mast.color = palette::hazardYellow;
    for (int i = 0; i < 4; ++i) box(mast, {0, 1.5f + float(i) * 0.45f, -3.06f}, {0.56f, 0.08f, 0.02f});
    Object& mastObj = child(look, "Mast", Vec3(0));
    meshObject(mastObj, mast, "TowMast", litMaterial("TowMast"));

    Object& arm = child(look, "TowArm", {0, kArmStowed, 0});
    MeshBuilder boom;
    boom.color = Color(1, 1, 1, 1);
    // The boom: a box section from the mast out over the car, with a sheave at its end.
    box(boom, {0, 0, -3.55f}, {0.26f, 0.24f, 1.5f}, 0.04f);
    box(boom, {0, -0.02f, -2.95f}, {0.62f, 0.3f, 0.3f}, 0.04f);
    boom.color = Color::hex(0x2f3238);
    {
        TransformScope t(boom, trs({0, -0.05f, kHookZ}, euler(0, 0, 90)));
        cylinder(boom, 0.13f, -0.09f, 0.09f, 14, 0.02f);
    }
    Renderer& rod = meshObject(arm, boom, "TowBoom", litMaterial("TowBoom", palette::hazardYellow));
    Object& rope = child(arm, "Rope", {0, -0.1f, kHookZ});
    {
        MeshBuilder r;
        r.color = Color::hex(0x24262a);
        cylinder(r, 0.018f, -(kHookDrop - 0.2f), 0, 6);
        meshObject(rope, r, "TowRope", litMaterial("TowRope"));
    }
    Object& hook = child(arm, "Hook", {0, -kHookDrop + 0.15f, kHookZ});
    MeshBuilder h;
    hookShape(h);
    Renderer& hookR = meshObject(hook, h, "TowHook", litMaterial("TowHookSteel"));
    hookTrigger(arm, root, {0, -kHookDrop, kHookZ});

    root.addWith<TowTruck1Controller>([&](TowTruck1Controller& c) {
        c.movingPart = arm.ref();
        c.rope = rope.ref();
        c.ylimitup = kArmStowed;
        c.ylimitdown = kArmLowest;
        c.upDownRate = 0.35f;
        c.ropeupDownRate = 0;  // the rope keeps its length: the hook rides with the boom
        c.Mathook = Ref<Renderer>(&hookR);
        c.MatRod = Ref<Renderer>(&rod);
        c.materialToBeChangeWithhook = highlightMaterial();
        c.materialToBeChangeWithrod = highlightMaterial();
    });
    poseAnimator(arm, "Up", "Down", {0, kArmMeet, 0}, identityQuat(), {0, kArmLift, 0}, identityQuat(), 2.2f);
}

/// Tow truck 3's gear: a wheel lift that swings about a hinge at the back, its arm ending in a cross bar
/// with wheel forks and the hook.
void swingingArm(Object& root, Object& look) {
    MeshBuilder bracket;
    bracket.color = Color::hex(0x3b3f47);
    for (float s : {-1.f, 1.f}) box(bracket, {s * 0.3f, 1.05f, -2.95f}, {0.12f, 0.5f, 0.4f}, 0.03f);
    Object& b = child(look, "Hinge", Vec3(0));
    meshObject(b, bracket, "TowHinge", litMaterial("TowHinge"));

    Object& arm = child(look, "TowArm", kHinge, angleAxis(kSwingStowed, axis::right));
    MeshBuilder beam;
    beam.color = Color(1, 1, 1, 1);
    box(beam, {0, 0, -1.0f}, {0.24f, 0.2f, 2.0f}, 0.04f);
    // The hydraulic ram along the top of the arm.
    beam.color = Color::hex(0xc9ced6);
    box(beam, {0, 0.16f, -0.7f}, {0.09f, 0.09f, 1.2f}, 0.03f);
    Renderer& beamR = meshObject(arm, beam, "TowSwingArm", litMaterial("TowSwingArm", palette::hazardYellow));
    MeshBuilder cross;
    cross.color = Color::hex(0x34373d);
    box(cross, {0, -0.02f, -2.05f}, {1.7f, 0.16f, 0.18f}, 0.03f);
    cross.color = palette::hazardYellow;
    for (float s : {-1.f, 1.f}) {
        box(cross, {s * 0.7f, -0.02f, -2.35f}, {0.1f, 0.1f, 0.6f}, 0.02f);
        box(cross, {s * 0.45f, -0.02f, -2.35f}, {0.1f, 0.1f, 0.6f}, 0.02f);
    }
    Renderer& crossR = meshObject(child(arm, "CrossBar", Vec3(0)), cross, "TowCrossBar", litMaterial("TowCrossBar"));
    Object& hook = child(arm, "Hook", kArmEnd + Vec3(0, 0.1f, 0));
    MeshBuilder h;
    hookShape(h);
    Renderer& hookR = meshObject(hook, h, "TowHook", litMaterial("TowHookSteel"));
    hookTrigger(arm, root, kArmEnd);

    root.addWith<towTruck3Controller>([&](towTruck3Controller& c) {
        c.movingPart = arm.ref();
        c.xlimitup = kSwingStowed;
        c.xlimitdown = kSwingLowest;
        c.upDownRate = 20;
        c.Mat = {Ref<Renderer>(&beamR), Ref<Renderer>(&crossR), Ref<Renderer>(&hookR)};
        c.materialToBeChangeWith = highlightMaterial();
    });
    poseAnimator(arm, "Tow", "unTow", kHinge, angleAxis(kSwingMeet, axis::right), kHinge,
                 angleAxis(kSwingTow, axis::right), 2.4f);
}

/// Where a lifted car hangs from: its ring this high over the ground under its wheels.
constexpr float kLiftRing = 3.1f;

/// A place a crane sets a car down on: a trigger tagged for crane slots, `height` deep over its floor, and
/// the anchor where the car's ring goes.
void carSlotTrigger(Object& o, Vec3 size) {
    o.tag = equipment::kCraneSlotTag;
    o.addWith<BoxCollider>([&](BoxCollider& c) {
        c.center = Vec3(0, size.y * 0.5f, 0);
        c.size = size;
        c.isTrigger = true;
    });
    Object& anchor = child(o, "Anchor", {0, kLiftRing, 0});
    o.addWith<ContainerPos>([&](ContainerPos& p) { p.containerpos = anchor.ref(); });
}

/// The slot on the crane truck's bed: a shallow trigger over the deck, so that a car is taken only when it
/// is let down onto it.
Object& bedSlot(Object& look) {
    Object& o = child(look, "CarSlot", {0, kBedTop, (kBedFront + kBedBack) * 0.5f});
    carSlotTrigger(o, {1.7f, 0.35f, 3.8f});
    return o;
}

Color paintOf(TruckKind kind) {
    switch (kind) {
        case TruckKind::SlidingArm:
            return palette::paintRed;
        case TruckKind::Crane:
            return palette::paintBlue;
        case TruckKind::SwingingArm:
            break;
    }
    return palette::paintYellow;
}

void buildTowTruck(Object& root, TruckKind kind) {
    VehicleModel m = makeTractor({paintOf(kind)});
    m.name = "TowTruck";
    // No fifth wheel: the tow gear takes the back. The hitch is the hook, moved there as the arm moves.
    if (kind == TruckKind::Crane) {
        flatBed(m, paintOf(kind));
        m.bodyBounds = Bounds::fromMinMax({-1.25f, 0.6f, kBedBack - 0.1f}, {1.25f, 4.1f, 2.6f});
    } else {
        rearDeck(m, paintOf(kind));
        m.bodyBounds = Bounds::fromMinMax({-1.25f, 0.6f, -3.2f}, {1.25f, 4.1f, 2.6f});
    }
    vehicle::VehicleTuning t = vehicle::tunings::tractor();
    t.mass = 7500;
    buildPlayerVehicle(root, m, t, kTowTruckId + int(kind) - 1, false);
    if (auto fifth = root.findDeep("FifthWheel")) fifth->setActive(false);
    Object* look = root.childCount() > 0 ? root.child(0).get() : &root;

    auto tc = root.get<TruckController>();
    Vec3 camAt, camLook;
    if (kind == TruckKind::Crane) {
        // The body's box covers the cab and the frame behind it; the bed has its own, as high as its deck, so
        // that a car can be set down on it.
        if (auto box = root.get<BoxCollider>()) {
            const Bounds cab = Bounds::fromMinMax({-1.25f, 0.6f, kBedFront - 0.1f}, {1.25f, 4.1f, 2.6f});
            box->center = cab.center;
            box->size = cab.size();
        }
        child(root, "BedCollider", Vec3(0)).addWith<BoxCollider>([](BoxCollider& b) {
            const Bounds bed = Bounds::fromMinMax({-1.25f, 0.6f, kBedBack - 0.1f}, {1.25f, kBedTop, kBedFront - 0.1f});
            b.center = bed.center;
            b.size = bed.size();
        });
        // The level's crane is mounted behind the cab; the car rides on the bed's slot.
        root.addWith<TowTruckController>([&](TowTruckController& h) {
            h.CranePos = child(*look, "CranePos", kCraneMount).ref();
            h.CarPos = {bedSlot(*look).ref()};
        });
        // Until the crane is mounted, a view of the bed from behind its right side.
        if (tc) tc->childCamera = workCamera(root, "TowWorkCamera", {4.5f, 5.5f, -11}, {0, 1.5f, -3.5f}).ref();
        if (auto car = root.get<vehicle::CarController>()) car->hitchPoint = towPointBehind(kind);
        if (auto adjust = root.get<CameraAdjust>()) {
            adjust->distance = 14;
            adjust->height = 6;
            adjust->pitchAngle = 12;
        }
        return;
    }
    if (kind == TruckKind::SwingingArm) {
        swingingArm(root, *look);
        if (tc) tc->towTruck3 = true;
        camAt = {-4.6f, 3.6f, -11.8f};
        camLook = {0, 0.6f, -4.8f};
    } else {
        slidingArm(root, *look);
        if (tc) tc->towTruck1 = true;
        camAt = {-4.4f, 3.8f, -11.6f};
        camLook = {0, 0.9f, -4.6f};
    }
    if (tc) tc->childCamera = workCamera(root, "TowWorkCamera", camAt, camLook).ref();
    root.addWith<TowTruckController>([&](TowTruckController& h) {
        h.CranePos = child(*look, "CranePos", {0, 1.35f, -1.6f}).ref();
    });
    if (auto car = root.get<vehicle::CarController>()) car->hitchPoint = towPointBehind(kind);
    // Towing, the chase camera stands back far enough to see the car behind.
    if (auto adjust = root.get<CameraAdjust>()) {
        adjust->distance2 = 16;
        adjust->height2 = 6.5f;
        adjust->pitchAngle2 = 14;
    }
}

}  // namespace

Vec3 towPointBehind(TruckKind kind) {
    if (kind == TruckKind::SwingingArm) return kHinge + angleAxis(kSwingMeet, axis::right) * kArmEnd;
    if (kind == TruckKind::Crane) return kCraneTowPoint;
    return {0, kArmMeet - kHookDrop, kHookZ};
}

Vec3 carTowPoint() {
    static const float front = makeCar().bodyBounds.max().z;
    return {0, kTowPointHeight, front - 0.15f};
}

Ref<Object> towTruckTemplate(TruckKind kind) {
    static Ref<Object> t[3];
    Ref<Object>& slot = t[int(kind) - 1];
    static const char* names[3] = {"TowTruck1", "TowTruck2", "TowTruck3"};
    if (!slot) slot = makeTemplate(names[int(kind) - 1], [kind](Object& root) { buildTowTruck(root, kind); });
    return slot;
}

Object& brokenDownCar(Object& parent, const std::string& name, levels::Pose at, Color paint) {
    CarStyle style;
    style.paint = paint;
    const VehicleModel m = makeCar(style);
    Object& root = Object::create(name, &parent);
    root.transform().setPose(at.position, euler(0, at.yaw, 0));
    Object& look = assembleVehicle(m, &root);
    const vehicle::VehicleTuning t = vehicle::tunings::car();
    addVehicleBody(root, m, t, true);
    std::vector<Ref<WheelCollider>> wheels;
    for (auto& w : m.wheels) {
        auto& wc = hangWheel(root, w, t);
        vehicle::applyWheelTuning(t, wc, w.front);
        wc.radius = w.radius;
        wheels.push_back(Ref<WheelCollider>(wc));
    }
    auto& trailer = root.addWith<vehicle::Trailer>([&](vehicle::Trailer& x) {
        x.attachPoint = carTowPoint();
        x.wheels = wheels;
        x.brakeTorque = 300;
        x.parkingBrakeTorque = 2500;
    });
    root.addWith<towTruck1Trailer>([&](towTruck1Trailer& b) { b.Body = look.findDeep("Body"); });

    // The tow point and its ring, which the hook-up hides.
    Object& point = child(root, "TowPoint", carTowPoint());
    point.tag = Tags::AttachTrailerPoint;
    {
        Object& ring = child(point, "TowPointRing", {0, -kTowPointHeight + 0.03f, 0.45f});
        MeshBuilder b;
        b.color = Color(1, 1, 1, 1);
        groundRing(b, 0.75f, 0.14f, 32);
        auto mat = Material::createGlow("TowPointRing", Color(1.0f, 0.72f, 0.18f, 1));
        meshObject(ring, b, "TowPointRing", mat).castShadows = false;
    }
    point.addWith<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.size = {0.9f, 0.5f, 0.7f};
    });
    point.addWith<vehicle::TrailerAttachPoint>([&](vehicle::TrailerAttachPoint& p) {
        p.trailer = Ref<vehicle::Trailer>(&trailer);
        p.autoAttach = false;
    });

    brokenDownLook(root, root, look, m);
    return root;
}

namespace {
void brokenDownLook(Object& root, Object& car, Object& look, const VehicleModel& m) {
    // Hazard lamps and a warning triangle behind.
    List<Ref<Object>> lamps;
    for (auto kind : {LampKind::IndicatorLeft, LampKind::IndicatorRight})
        for (const LampModel* l : m.lampsOf(kind))
            if (auto o = look.findDeep(l->part.name)) lamps.push_back(o);
    root.addWith<HazardBlink>([&](HazardBlink& h) { h.lamps = lamps; });
    {
        Object& tri = child(car, "WarningTriangle", {0.3f, 0, m.bodyBounds.min().z - 3.5f}, euler(-12, 0, 0));
        MeshBuilder b;
        b.color = palette::signRed;
        const float s = 0.5f;
        extrude(b, {{-s * 0.5f, 0.05f}, {s * 0.5f, 0.05f}, {0, 0.05f + s * 0.87f}}, 0.03f, 0.01f);
        b.color = Color::hex(0x2b2b2e);
        box(b, {0, 0.02f, 0.08f}, {0.4f, 0.03f, 0.2f});
        meshObject(tri, b, "WarningTriangle", litMaterial("WarningTriangle"));
    }
}
}  // namespace

Object& liftableCar(Object& parent, const std::string& name, levels::Pose at, Color paint) {
    CarStyle style;
    style.paint = paint;
    const VehicleModel m = makeCar(style);
    // The car hangs from its ring: that is the root, the car itself below it.
    Object& root = Object::create(name, &parent);
    root.transform().setPose(at.position + Vec3(0, kLiftRing, 0), euler(0, at.yaw, 0));
    Object& car = child(root, "Car", {0, -kLiftRing, 0});
    Object& look = assembleVehicle(m, &car);
    const Bounds body = m.bodyBounds;
    // Lifting straps under the wheels up to a spreader bar, and slings from the bar to the ring.
    {
        MeshBuilder b;
        const float top = body.max().y + 0.35f, ring = kLiftRing;
        const float zs[2] = {body.min().z + 0.95f, body.max().z - 0.95f};
        b.color = palette::hazardYellow;
        box(b, {0, top, 0}, {0.14f, 0.14f, zs[1] - zs[0] + 0.4f}, 0.03f);
        for (float z : zs) box(b, {0, top, z}, {body.size().x + 0.2f, 0.12f, 0.12f}, 0.03f);
        b.color = Color::hex(0xf07a1a);
        for (float z : zs)
            for (float sx : {-1.f, 1.f}) {
                const float x = sx * (body.size().x * 0.5f + 0.08f);
                box(b, {x, (top + 0.05f) * 0.5f, z}, {0.05f, top - 0.05f, 0.16f});
            }
        b.color = Color::hex(0x24262a);
        for (float z : zs) {
            const Vec3 from{0, top, z}, to{0, ring - 0.15f, 0};
            const Vec3 d = to - from;
            TransformScope t(b, trs((from + to) * 0.5f, lookRotation(glm::normalize(d), axis::right)));
            box(b, {0, 0, 0}, {0.04f, 0.04f, glm::length(d)});
        }
        b.color = Color::hex(0xb9bec6);
        cylinder(b, 0.12f, ring - 0.18f, ring - 0.08f, 12, 0.01f);
        meshObject(child(car, "LiftingGear", Vec3(0)), b, "LiftingGear", litMaterial("LiftingGear"));
    }
    // One solid box for the car, one trigger round it and its gear up to the ring (which the hook takes).
    car.addWith<BoxCollider>([&](BoxCollider& b) {
        b.center = body.center;
        b.size = body.size();
    });
    root.addWith<BoxCollider>([&](BoxCollider& c) {
        const float bottom = body.min().y - kLiftRing;
        c.center = Vec3(0, bottom * 0.5f + 0.05f, body.center.z);
        c.size = Vec3(body.size().x + 0.3f, -bottom + 0.2f, body.size().z + 0.2f);
        c.isTrigger = true;
    });
    root.addWith<CranePickable>([](CranePickable& p) {
        p.tagOfClaw = equipment::kCraneHookTag;
        p.tagOfDestination = equipment::kCraneSlotTag;
    });
    // The triangle stays on the road where the car stood.
    Object& place = Object::create(name + "Place", &parent);
    place.transform().setPose(at.position, euler(0, at.yaw, 0));
    brokenDownLook(root, place, look, m);
    return root;
}

Object& carSlot(Object& parent, const std::string& name, levels::Pose at) {
    Object& o = Object::create(name, &parent);
    o.transform().setPose(at.position, euler(0, at.yaw, 0));
    MeshBuilder b;
    b.color = Color::hex(0xffc83a);
    const float hx = 1.35f, hz = 2.6f, w = 0.14f, y = 0.03f;
    groundQuad(b, {-hx, y, -hz}, {-hx, y, hz}, {-hx + w, y, hz}, {-hx + w, y, -hz});
    groundQuad(b, {hx - w, y, -hz}, {hx - w, y, hz}, {hx, y, hz}, {hx, y, -hz});
    groundQuad(b, {-hx, y, hz - w}, {-hx, y, hz}, {hx, y, hz}, {hx, y, hz - w});
    groundQuad(b, {-hx, y, -hz}, {-hx, y, -hz + w}, {hx, y, -hz + w}, {hx, y, -hz});
    auto mat = Material::createGlow("CarSlotMark", Color(1.0f, 0.72f, 0.18f, 1));
    meshObject(child(o, "Mark", Vec3(0)), b, "CarSlotMark", mat).castShadows = false;
    carSlotTrigger(o, {2.4f, 1.0f, 4.8f});
    return o;
}

// ---- Hook ------------------------------------------------------------------------------------------------

void TowHook::onTriggerEnter(Collider& other) {
    if (!other.object().hasTag(Tags::AttachTrailerPoint)) return;
    auto point = other.object().get<vehicle::TrailerAttachPoint>();
    if (!point || !point->trailer || point->trailer->attached() || !truck) return;
    auto car = truck->get<vehicle::CarController>();
    if (!car || car->attachedTrailer) return;
    car->hitchPoint = truck->transform().inverseTransformPoint(transform().position());
    point->trailer->attach(*car);
    // The car hangs on the hook from now on: it rolls on its rear wheels as the arm lifts it.
    if (auto rb = point->trailer->object().get<Rigidbody>()) rb->isKinematic = false;
}

void TowHook::onFixedUpdate() {
    if (!truck) return;
    auto car = truck->get<vehicle::CarController>();
    followTowing(car && car->attachedTrailer);
    if (!car || !car->attachedTrailer) return;
    const Vec3 hook = truck->transform().inverseTransformPoint(transform().position());
    auto joint = car->attachedTrailer->object().get<ConfigurableJoint>();
    if (!joint || glm::length(joint->connectedAnchor - hook) < 0.004f) return;
    car->hitchPoint = hook;
    joint->connectedAnchor = hook;
}

void TowHook::followTowing(bool towing) {
    if (towing == towing_) return;
    auto gm = GameManager::instance;
    auto adjust = truck->get<CameraAdjust>();
    if (!gm || !gm->vktCamera || !adjust || gm->Player != truck) return;
    towing_ = towing;
    // With a car on the hook the chase camera stands back and looks down over the truck at it; without,
    // it comes back to the truck's own place.
    vehicle::DrivingCamera& cam = *gm->vktCamera;
    cam.tpsDistance = towing ? adjust->distance2 : adjust->distance;
    cam.tpsHeight = towing ? adjust->height2 : adjust->height;
    cam.tpsPitchAngle = towing ? adjust->pitchAngle2 : adjust->pitchAngle;
}

void HazardBlink::onUpdate() {
    t_ += time::deltaTime();
    const bool on = std::fmod(t_, 0.9f) < 0.45f;
    for (auto& l : lamps)
        if (l && l->activeSelf() != on) l->setActive(on);
}

}  // namespace hy::content::tow
