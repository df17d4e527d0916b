#include "content/levels/GarbageVehicles.h"

#include "content/levels/EquipmentVehicles.h"
#include "content/levels/WorkVehicleKit.h"

#include <algorithm>
#include <cmath>

#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/VehicleParts.h"
#include "content/vehicles/PlayerVehicles.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/crane/ContainerPos.h"
#include "game/menu/VehicleIds.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/CleaningStreetScript.h"
#include "game/vehicles/controllers/GarbageTruck1Controller.h"
#include "game/vehicles/controllers/GarbageTruck2Controller.h"
#include "game/vehicles/controllers/GarbageTruck4Controller.h"
#include "game/vehicles/controllers/GarbageTruckHydraulicController.h"
#include "game/vehicles/controllers/HookInView.h"
#include "game/vehicles/controllers/PartMotion.h"
#include "game/vehicles/controllers/childCameraDecider.h"
#include "game/vehicles/controllers/crane/CranePickable.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Tunings.h"

namespace hy::content {
MaterialPtr particleMaterial(const char* name, bool additive);
}

namespace hy::content::garbage {

namespace {

using namespace models;

constexpr int kFirstGarbageTruckId = vehicleIds::FirstGarbageTruck;  // four in a row, by kind
constexpr float kHalfW = 1.225f;
/// The rear end of the trucks' bodies.
constexpr float kBodyRear = -3.3f;

// The rear loader's lifter, on a frame that stands out from the tailgate under the hopper's sill: the arm's
// hinge, its length and the fork's. Stowed, the arm leans in over the sill, so that a bin on the fork is
// tipped mouth first into the hopper; lowered, the fork meets a bin standing behind the truck.
constexpr Vec3 kRearHinge{0, 0.95f, -4.9f};
constexpr float kRearArm = 0.55f, kRearFork = 0.3f;
constexpr float kRearStowed = 135, kRearLowest = -20;
// The side loader's lifter, on a bracket high on the right of the body: the hinge, and the arm's and fork's
// lengths. Stowed, the arm stands up past the vertical with its fork over the roof opening (so a bin on the
// fork hangs upside down over it); lowered, it reaches out over the parking lane to a bin at the kerb.
constexpr Vec3 kSideHinge{1.5f, 2.3f, -1.5f};
constexpr float kSideArm = 1.46f, kSideFork = 0.4f;
constexpr float kSideStowed = 115, kSideLowest = -45;
/// How far the side loader's arm bows out from the line between its hinge and its end, so that, stowed, it
/// clears the body's top edge.
constexpr float kSideBow = 0.36f;
/// How high the fork's tip is when it meets a bin's rim (the bin is 1.05 m tall).
constexpr float kMeetHeight = 1.15f;
/// The rear loader's tipping body: its hinge at the back of the frame, and its tipped angle; the tailgate's
/// hinge on the body and its open angle.
constexpr Vec3 kBodyHinge{0, 1.15f, kBodyRear};
constexpr float kBodyTipped = -40, kDoorOpen = 70;

constexpr Color kWhite = Color(1, 1, 1, 1);
constexpr Color kSteelDark = Color::hex(0x3b3f47);
constexpr Color kSteel = Color::hex(0x8d9299);
constexpr Color kHopperDark = Color::hex(0x1d1f23);

using workkit::child;
using workkit::highlightMaterial;
using workkit::litMaterial;
using workkit::meshObject;
using workkit::workCamera;

MaterialPtr armMaterial() {
    static MaterialPtr m;
    if (!m) m = litMaterial("GarbageArm", palette::hazardYellow);
    return m;
}

Renderer& paintedObject(Object& o, MeshBuilder& b, const std::string& name, Color paint) {
    auto& r = o.add<MeshRenderer>();
    r.mesh = vehicleParts::finishBody(b, name);
    r.setSharedMaterials(vehicleParts::bodyMaterials(paint));
    return r;
}

Object& triggerBox(Object& parent, const std::string& name, Vec3 at, Vec3 size, const char* tag) {
    Object& o = child(parent, name, at);
    if (tag) o.tag = tag;
    o.addWith<BoxCollider>([&](BoxCollider& c) {
        c.isTrigger = true;
        c.size = size;
    });
    return o;
}

/// An animator with the boolean "open": closed it holds `closed`, opened it turns to `open` and stays.
void openAnimator(Object& o, Vec3 closedPos, Quat closed, Vec3 openPos, Quat open, float secs) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = o.name + "Open";
    ctrl->addBool("open");
    auto& layer = ctrl->addLayer("Base");
    layer.addState("Closed", workkit::moveClip("Closed", closedPos, closed, closedPos, closed, 0.1f));
    layer.addState("Open", workkit::moveClip("Open", closedPos, closed, openPos, open, secs));
    layer.findState("Closed")->addTransition("Open").ifTrue("open").fade(0);
    layer.defaultState = "Closed";
    o.addWith<Animator>([&](Animator& a) { a.controller = ctrl; });
}

// ---- Body pieces ----------------------------------------------------------------------------------------

/// Rear lamps and the number plate on a body's back face at z, and the rear mudguards.
void rearLampsAndGuards(MeshBuilder& b, float z) {
    for (float s : {-1.f, 1.f}) {
        vehicleParts::lens(b, palette::tailLampOff, {s * 0.9f, 1.25f, z}, {0.26f, 0.14f}, {0, 0, -1}, 0.04f);
        vehicleParts::lens(b, palette::indicatorOff, {s * 1.1f, 1.25f, z}, {0.1f, 0.14f}, {0, 0, -1}, 0.04f);
        ColorScope c(b, palette::plasticBlack, vehicleSlot::Trim);
        box(b, {s * 0.98f, 1.12f, -1.9f}, {0.62f, 0.06f, 1.3f}, 0.02f);
        b.color = palette::rubber;
        box(b, {s * 0.98f, 0.62f, -2.6f}, {0.6f, 0.9f, 0.03f}, 0.01f);
    }
}

/// A rigid truck of the tractor's cab with its rear lamps moved onto the body's back at `rearZ`.
VehicleModel rigidTruck(Color paint, float rearZ) {
    VehicleModel v = makeTractor({paint, true});
    std::erase_if(v.lamps, [](const LampModel& l) { return l.part.position.z < 0; });
    std::erase_if(v.anchors, [](const Anchor& a) { return a.name == anchorName::Hitch; });
    for (bool left : {true, false}) {
        const float s = left ? -1.f : 1.f;
        const char* side = left ? "L" : "R";
        auto n = [&](const char* x) { return std::string(x) + side; };
        v.lamps.push_back(vehicleParts::lamp(n("TailLamp"), LampKind::Tail, {s * 0.9f, 1.25f, rearZ - 0.02f},
                                             {0.22f, 0.1f}, {0, 0, -1}));
        v.lamps.push_back(vehicleParts::lamp(n("BrakeLamp"), LampKind::Brake, {s * 0.9f, 1.25f, rearZ - 0.025f},
                                             {0.26f, 0.12f}, {0, 0, -1}));
        v.lamps.push_back(vehicleParts::lamp(n("IndicatorRear"),
                                             left ? LampKind::IndicatorLeft : LampKind::IndicatorRight,
                                             {s * 1.1f, 1.25f, rearZ - 0.02f}, {0.08f, 0.12f}, {0, 0, -1}));
    }
    v.mass = 11000;
    return v;
}

/// The amber beacons on the cab roof that every refuse truck carries.
void roofBeacons(MeshBuilder& b) {
    ColorScope c(b, Color::hex(0x2b2d31), vehicleSlot::Trim);
    box(b, {0, 3.98f, 0.9f}, {1.3f, 0.06f, 0.26f}, 0.02f);
    b.color = Color::hex(0xffa21f);
    for (float x : {-0.5f, 0.5f}) {
        TransformScope t(b, translation({x, 4.0f, 0.9f}));
        cylinder(b, 0.1f, 0, 0.18f, 12, 0.03f);
    }
}

/// Green and white chevrons on a back face at z between x0 and x1, y0 and y1.
void chevrons(MeshBuilder& b, float z, float x0, float x1, float y0, float y1) {
    ColorScope c(b, palette::signRed, vehicleSlot::Trim);
    boxFromTo(b, {x0, y0, z - 0.01f}, {x1, y1, z});
    b.color = palette::signWhite;
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        const float x = x0 + (x1 - x0) * (float(i) + 0.5f) / float(n);
        TransformScope t(b, trs({x, (y0 + y1) / 2, z - 0.015f}, euler(0, 0, 35)));
        box(b, {0, 0, 0}, {0.08f, (y1 - y0) * 1.15f, 0.005f});
    }
}

/// A compactor body from z0 (front) to z1 (back) over the frame, y from `floor` to `roof`, with ribs along
/// its sides and rounded top edges.
void compactorBox(MeshBuilder& b, float z0, float z1, float floor, float roof) {
    std::vector<Vec2> outline{{-kHalfW + 0.05f, 0},
                              {kHalfW - 0.05f, 0},
                              {kHalfW, 0.15f},
                              {kHalfW, roof - floor - 0.3f},
                              {kHalfW - 0.25f, roof - floor},
                              {-kHalfW + 0.25f, roof - floor},
                              {-kHalfW, roof - floor - 0.3f},
                              {-kHalfW, 0.15f}};
    {
        TransformScope t(b, translation({0, floor, (z0 + z1) * 0.5f}));
        extrude(b, outline, z0 - z1, 0.04f);
    }
    ColorScope c(b, palette::shade(palette::paintWhite, 0.9f), vehicleSlot::Trim);
    for (float s : {-1.f, 1.f})
        for (float z = z1 + 0.5f; z < z0 - 0.2f; z += 0.9f)
            box(b, {s * (kHalfW + 0.02f), (floor + roof) / 2 - 0.1f, z}, {0.05f, roof - floor - 0.6f, 0.1f}, 0.015f);
}

/// The back of a body at `rear`: its lamps, plate and mudguards, the chevrons from `chevronLow` to
/// `chevronHigh` and the beacons on the cab roof.
void rearEnd(MeshBuilder& b, float rear, float chevronLow, float chevronHigh) {
    rearLampsAndGuards(b, rear);
    chevrons(b, rear - 0.01f, -1.0f, 1.0f, chevronLow, chevronHigh);
    roofBeacons(b);
}

/// Adds the truck's body `b`, painted, as the model's part `name`, makes the drivable truck and returns the
/// object its moving parts hang on.
Object& mountBody(Object& root, VehicleModel& m, MeshBuilder& b, const char* name, Color paint, TruckKind kind,
                  float wheelbaseMass) {
    m.parts.push_back(PartModel{name, vehicleParts::finishBody(b, name), vehicleParts::bodyMaterials(paint), Vec3(0),
                                identityQuat()});
    vehicle::VehicleTuning t = vehicle::tunings::tractor();
    t.mass = wheelbaseMass;
    m.bodyBounds = Bounds::fromMinMax({-kHalfW, 0.6f, kBodyRear - 0.9f}, {kHalfW, 3.9f, 2.6f});
    buildPlayerVehicle(root, m, t, kFirstGarbageTruckId + int(kind) - 1, false);
    return root.childCount() > 0 ? *root.child(0) : root;
}

/// The close-up camera holder, the trigger hub's child camera.
Object& cameraHolder(Object& root) {
    Object& holder = Object::create("WorkCameras", &root);
    holder.setActive(false);
    if (auto tc = root.get<TruckController>()) tc->childCamera = holder.ref();
    return holder;
}

/// A lifter's fork: a comb bar across its end with teeth that hook a bin's rim; `across` is its width.
void forkMesh(MeshBuilder& b, float length, float across) {
    b.color = kWhite;
    box(b, {0, 0, -length * 0.5f}, {0.14f, 0.12f, length}, 0.03f);
    box(b, {0, 0.02f, -length}, {across, 0.12f, 0.12f}, 0.03f);
    b.color = kSteelDark;
    for (int i = 0; i < 5; ++i) {
        const float x = -across * 0.4f + across * 0.2f * float(i);
        box(b, {x, 0.1f, -length - 0.04f}, {0.05f, 0.12f, 0.05f}, 0.01f);
    }
}

/// A straight beam of the given cross-section from a to b (points in the y-z plane).
void beam(MeshBuilder& b, Vec3 from, Vec3 to, Vec2 section, float bevel) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    const float pitch = std::atan2(d.y, -d.z) * 57.29578f;
    TransformScope t(b, trs((from + to) * 0.5f, euler(pitch, 0, 0)));
    box(b, Vec3(0), {section.x, section.y, len + section.y * 0.6f}, bevel);
}

/// A lifter arm along its local -z: two side plates with a hydraulic ram between. A bowed arm (`bow` > 0)
/// is cranked out toward its local -y between the hinge and the end.
void armMesh(MeshBuilder& b, float length, float width, float bow = 0) {
    b.color = kWhite;
    const std::vector<Vec3> path =
        bow > 0 ? std::vector<Vec3>{{0, 0, 0}, {0, -bow, -length * 0.3f}, {0, -bow, -length * 0.68f}, {0, 0, -length}}
                : std::vector<Vec3>{{0, 0, 0}, {0, 0, -length}};
    for (float s : {-1.f, 1.f})
        for (size_t i = 0; i + 1 < path.size(); ++i)
            beam(b, path[i] + Vec3(s * width * 0.5f, 0, 0), path[i + 1] + Vec3(s * width * 0.5f, 0, 0), {0.08f, 0.16f},
                 0.03f);
    box(b, {0, 0, -length}, {width + 0.08f, 0.12f, 0.12f}, 0.03f);
    if (bow > 0) box(b, path[1] * 0.5f + path[2] * 0.5f, {width + 0.04f, 0.1f, 0.1f}, 0.02f);
    b.color = Color::hex(0xc9ced6);
    if (bow > 0)
        beam(b, Vec3(0, 0.1f, 0) + path[0], path[1] + Vec3(0, 0.08f, 0), {0.08f, 0.08f}, 0.02f);
    else
        box(b, {0, 0.1f, -length * 0.45f}, {0.08f, 0.08f, length * 0.7f}, 0.02f);
    b.color = kSteelDark;
    TransformScope t(b, rotation(Vec3(0, 0, 90)));
    cylinder(b, 0.09f, -width * 0.5f - 0.06f, width * 0.5f + 0.06f, 12, 0.02f);
}

/// The lifter's arm, fork and trigger under `mount`, with the arm's local -z pointing out (the side loader's
/// mount is turned so that it does); the lifter component goes on the trigger.
template <class Lifter>
Lifter& lifter(Object& mount, float armLen, float forkLen, float stowed, float lowest, float rate, float bow = 0) {
    Object& arm = child(mount, "LifterArm", Vec3(0));
    MeshBuilder a;
    armMesh(a, armLen, 0.7f, bow);
    Renderer& armR = meshObject(arm, a, "LifterArm", armMaterial());
    Object& fork = child(arm, "LifterFork", {0, 0, -armLen});
    MeshBuilder f;
    forkMesh(f, forkLen, 0.62f);
    Renderer& forkR = meshObject(fork, f, "LifterFork", armMaterial());
    Object& trig = triggerBox(fork, "ForkTrigger", {0, 0.02f, -forkLen}, {0.5f, 0.3f, 0.3f}, nullptr);
    return trig.addWith<Lifter>([&](Lifter& l) {
        l.movingPart = arm.ref();
        l.grabbingPart = fork.ref();
        l.xlimitup = stowed;
        l.xlimitdown = lowest;
        l.grabxlimitup = 0;
        l.grabxlimitdown = -35;
        l.upDownRate = rate;
        l.movingpartMat1 = Ref<Renderer>(&armR);
        l.movingpartMat2 = Ref<Renderer>(&forkR);
        l.MovingmaterialToBeChangeWith = highlightMaterial();
        l.setEnabled(false);
    });
}

// ---- The street sweeper ---------------------------------------------------------------------------------

/// A disc brush: a hub with a ring of bristles, spun about its local up axis.
void discBrush(MeshBuilder& b, float radius) {
    b.color = kSteelDark;
    cylinder(b, 0.12f, -0.02f, 0.14f, 10, 0.02f);
    box(b, {0, 0.02f, 0}, {radius * 1.7f, 0.05f, 0.12f}, 0.01f);
    box(b, {0, 0.02f, 0}, {0.12f, 0.05f, radius * 1.7f}, 0.01f);
    b.color = Color::hex(0x3a2f25);
    const int n = 18;
    for (int i = 0; i < n; ++i) {
        const float a = float(i) / float(n) * 360.f;
        TransformScope t(b, trs({0, 0, 0}, euler(0, a, 0)));
        TransformScope u(b, trs({0, -0.06f, radius * 0.82f}, euler(-18, 0, 0)));
        box(b, {0, 0, 0}, {0.09f, 0.16f, 0.22f}, 0.02f);
    }
}

void buildSweeper(Object& root) {
    const Color paint = palette::paintWhite;
    VehicleModel m = rigidTruck(paint, -3.32f);
    m.name = "StreetSweeper";
    MeshBuilder b;
    b.color = kWhite;
    // The hopper body behind the cab, the water tank along its sides and the suction pipe.
    compactorBox(b, 0.02f, kBodyRear, 1.12f, 3.3f);
    {
        ColorScope c(b, palette::paintGreen, vehicleSlot::Trim);
        for (float s : {-1.f, 1.f}) box(b, {s * (kHalfW + 0.03f), 1.6f, -1.6f}, {0.04f, 0.22f, 3.0f}, 0.01f);
    }
    rearEnd(b, kBodyRear, 1.45f, 1.75f);
    Object& look = mountBody(root, m, b, "SweeperBody", paint, TruckKind::Sweeper, 9000);

    // The brush arm under the front bumper: raised it clears the road, lowered its brushes sweep it.
    Object& arm = child(look, "BrushArm", {0, 0.7f, 2.35f});
    MeshBuilder a;
    a.color = kWhite;
    box(a, {0, 0, 0.45f}, {2.0f, 0.12f, 0.14f}, 0.03f);
    for (float s : {-1.f, 1.f}) box(a, {s * 0.75f, -0.12f, 0.7f}, {0.12f, 0.3f, 0.6f}, 0.03f);
    box(a, {0, 0, 0.1f}, {0.4f, 0.14f, 0.5f}, 0.03f);
    Renderer& armR = meshObject(arm, a, "BrushArm", armMaterial());
    List<Ref<Object>> brushes;
    for (float s : {-1.f, 1.f}) {
        Object& brush = child(arm, s < 0 ? "BrushL" : "BrushR", {s * 0.75f, -0.4f, 0.85f});
        MeshBuilder bb;
        discBrush(bb, 0.45f);
        meshObject(brush, bb, "DiscBrush", litMaterial("DiscBrush"));
        brushes.push_back(brush.ref());
    }
    // The suction mouth between the brushes.
    {
        MeshBuilder s;
        s.color = kSteelDark;
        box(s, {0, -0.45f, 0.55f}, {0.9f, 0.12f, 0.3f}, 0.03f);
        meshObject(child(arm, "SuctionMouth", Vec3(0)), s, "SuctionMouth", litMaterial("SuctionMouth"));
    }
    triggerBox(arm, "Cleaner", {0, -0.55f, 0.85f}, {2.6f, 0.3f, 1.0f}, Tags::Cleaner);
    // Dust thrown up by the brushes.
    Object& dust = child(arm, "BrushDust", {0, -0.5f, 0.9f});
    auto& p = dust.add<ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 1.2f;
    p.startLifetime = {0.8f, 1.4f};
    p.startSpeed = {0.6f, 1.4f};
    p.startSize = {0.4f, 0.8f};
    p.rateOverTime = 30;
    p.maxParticles = 60;
    p.shape = ParticleShape::Box;
    p.shapeBox = {2.0f, 0.1f, 0.6f};
    p.simulationSpace = ParticleSpace::World;
    p.sizeAtEnd = 2.2f;
    p.colorOverLifetime.keys = {{0, Color(0.62f, 0.56f, 0.47f, 0.55f)}, {1, Color(0.7f, 0.66f, 0.6f, 0)}};
    p.setSharedMaterial(particleMaterial("BrushDust", false));
    dust.setActive(false);

    auto tc = root.get<TruckController>();
    if (tc) tc->dustParticles = Ref<ParticleSystem>(&p);
    root.addWith<GarbageTruck1Controller>([&](GarbageTruck1Controller& c) {
        c.movingPart = arm.ref();
        c.xlimitup = GarbageTruck1Controller::kArmUp;
        c.upDownRate = 20;
        c.spinningPart = brushes;
        c.spinRate = 420;
        c.transitionTime = 1.2f;
        c.movingpartMat = Ref<Renderer>(&armR);
        c.MovingmaterialToBeChangeWith = highlightMaterial();
        c.setEnabled(false);
    });
    arm.transform().setLocalRotation(euler(GarbageTruck1Controller::kArmUp, 0, 0));
    Object& holder = cameraHolder(root);
    Object& cam = workCamera(holder, "SweeperCamera", {-3.4f, 2.4f, 6.8f}, {0, 0.3f, 3.0f});
    holder.addWith<childCameraDecider>([&](childCameraDecider& d) { d.GT1Camera = cam.ref(); });
}

// ---- The rear loader ------------------------------------------------------------------------------------

void buildRearLoader(Object& root) {
    const Color paint = palette::paintGreen;
    VehicleModel m = rigidTruck(paint, -4.2f);
    m.name = "RearLoader";
    MeshBuilder frame;
    frame.color = kWhite;
    rearLampsAndGuards(frame, -4.2f);
    roofBeacons(frame);
    {
        // The sub-frame under the body and the hinge brackets at its back.
        ColorScope c(frame, palette::chassis, vehicleSlot::Trim);
        box(frame, {0, 1.1f, -1.6f}, {2.0f, 0.1f, 3.3f}, 0.02f);
        for (float s : {-1.f, 1.f}) box(frame, {s * 0.8f, 1.05f, kBodyRear}, {0.16f, 0.3f, 0.3f}, 0.03f);
    }
    Object& look = mountBody(root, m, frame, "LoaderFrame", paint, TruckKind::RearLoader, 12000);

    // The body, hinged at the back of the frame, tips its front up at the depot.
    Object& body = child(look, "TippingBody", kBodyHinge);
    {
        MeshBuilder b;
        b.color = kWhite;
        {
            TransformScope t(b, translation(-kBodyHinge));
            compactorBox(b, 0.02f, kBodyRear, 1.16f, 3.55f);
        }
        paintedObject(child(body, "BodyShell", Vec3(0)), b, "RearLoaderBody", paint);
        // The tipping rams under the body's front.
        MeshBuilder r;
        r.color = kWhite;
        for (float s : {-1.f, 1.f}) box(r, {s * 0.55f, -0.05f, 2.9f}, {0.16f, 0.14f, 0.5f}, 0.03f);
        box(r, {0, 0.02f, 0.15f}, {1.9f, 0.1f, 0.22f}, 0.03f);
        meshObject(child(body, "BodyRams", Vec3(0)), r, "BodyRams", armMaterial());
    }
    // The tailgate with the hopper, hinged at the body's top back edge.
    const Vec3 doorHinge{0, 3.5f, kBodyRear};
    Object& door = child(body, "Tailgate", doorHinge - kBodyHinge);
    Object& shellO = child(door, "TailgateShell", Vec3(0));
    {
        MeshBuilder b;
        b.color = kWhite;
        TransformScope t(b, translation(-doorHinge));
        // The rounded back, from the hinge down to the hopper sill.
        const std::vector<Vec2> zy{{kBodyRear, 3.55f}, {-3.75f, 3.5f}, {-4.15f, 3.1f},
                                   {-4.22f, 2.3f},     {-4.2f, 1.0f},  {kBodyRear, 0.98f}};
        vehicleParts::sideExtrude(b, zy, kHalfW * 2, 0.04f);
        // The hopper's mouth, dark inside, with a steel lip.
        ColorScope c(b, kHopperDark, vehicleSlot::Trim);
        boxFromTo(b, {-0.95f, 1.5f, -4.24f}, {0.95f, 2.3f, -4.2f});
        b.color = kSteel;
        boxFromTo(b, {-1.0f, 1.42f, -4.3f}, {1.0f, 1.52f, -4.18f}, 0.02f);
        chevrons(b, -4.23f, -1.15f, 1.15f, 1.05f, 1.35f);
        // The lifter's frame: two brackets out from under the sill to the arm's hinge, and their cross tube.
        b.color = kSteelDark;
        for (float s : {-1.f, 1.f}) {
            boxFromTo(b, {s * 0.45f - 0.06f, kRearHinge.y - 0.12f, kRearHinge.z - 0.1f},
                      {s * 0.45f + 0.06f, kRearHinge.y + 0.1f, -4.2f}, 0.02f);
            boxFromTo(b, {s * 0.45f - 0.05f, kRearHinge.y + 0.05f, -4.3f}, {s * 0.45f + 0.05f, 1.45f, -4.2f}, 0.02f);
        }
        boxFromTo(b, {-0.5f, kRearHinge.y - 0.2f, -4.45f}, {0.5f, kRearHinge.y - 0.1f, -4.3f}, 0.02f);
        paintedObject(shellO, b, "RearLoaderTailgate", paint);
    }
    openAnimator(shellO, Vec3(0), identityQuat(), Vec3(0), euler(12, 0, 0), 1.2f);
    shellO.get<Animator>()->setEnabled(false);

    // The load that slides out at the depot.
    Object& load = child(look, "TrashBack", {0, 0, -6.0f});
    {
        MeshBuilder b;
        const Color bags[] = {Color::hex(0x2a2c31), Color::hex(0x3d6e4a), Color::hex(0x4a4f59), Color::hex(0x6b5a45)};
        for (int i = 0; i < 14; ++i) {
            b.color = bags[i % 4];
            const float x = -1.1f + 0.17f * float(i % 13), z = -0.6f + 0.3f * float((i * 7) % 5);
            const float s = 0.45f + 0.08f * float(i % 3);
            box(b, {x, s * 0.45f, z}, {s, s * 0.9f, s * 0.8f}, 0.12f);
        }
        meshObject(load, b, "TrashHeap", litMaterial("TrashHeap"));
    }
    load.setActive(false);

    Object& mount = child(door, "LifterMount", kRearHinge - doorHinge);
    auto& l = lifter<GarbageTruck2Controller>(mount, kRearArm, kRearFork, kRearStowed, kRearLowest, 35);
    l.backbody = body.ref();
    l.backdoor = door.ref();
    l.bodyuplimit = kBodyTipped;
    l.bodydownlimit = 0;
    l.backdooruplimit = kDoorOpen;
    l.backdoordownlimit = 0;
    l.bodyupDownRate = 12;
    l.backDoorUpDown = 30;
    l.bodypartMat = body.findChild("BodyRams")->get<Renderer>();
    l.backDoor = shellO.ref();
    l.TrashBack = load.ref();
    Object& arm = *l.movingPart;
    arm.transform().setLocalRotation(euler(kRearStowed, 0, 0));

    Object& holder = cameraHolder(root);
    Object& front = workCamera(holder, "RearLeftCamera", {-3.8f, 3.3f, -9.4f}, {0, 1.5f, -5.0f});
    Object& back = workCamera(holder, "RearRightCamera", {3.8f, 3.3f, -9.4f}, {0, 1.5f, -5.0f});
    holder.addWith<childCameraDecider>([&](childCameraDecider& d) {
        d.FrontCamera = front.ref();
        d.BackCamera = back.ref();
    });
}

// ---- The side loader ------------------------------------------------------------------------------------

void buildSideLoader(Object& root) {
    const Color paint = palette::paintBlue;
    VehicleModel m = rigidTruck(paint, kBodyRear - 0.3f);
    m.name = "SideLoader";
    MeshBuilder b;
    b.color = kWhite;
    compactorBox(b, 0.02f, kBodyRear - 0.3f, 1.12f, 3.5f);
    {
        // The top opening on the right, under the lid, and the lifter's back plate.
        ColorScope c(b, kHopperDark, vehicleSlot::Trim);
        boxFromTo(b, {0.1f, 3.5f, -2.5f}, {1.1f, 3.52f, -0.5f});
        // The lifter's back plate and the bracket that carries its hinge out from the body's side.
        b.color = kSteel;
        boxFromTo(b, {kHalfW, 1.5f, -2.1f}, {kHalfW + 0.06f, 2.75f, -0.9f}, 0.02f);
        b.color = kSteelDark;
        for (float dz : {-0.45f, 0.45f})
            boxFromTo(b, {kHalfW + 0.04f, kSideHinge.y - 0.55f, kSideHinge.z + dz - 0.07f},
                      {kSideHinge.x + 0.1f, kSideHinge.y + 0.12f, kSideHinge.z + dz + 0.07f}, 0.02f);
    }
    rearEnd(b, kBodyRear - 0.3f, 1.45f, 1.75f);
    Object& look = mountBody(root, m, b, "SideLoaderBody", paint, TruckKind::SideLoader, 11000);

    // The lid over the top opening, hinged along its inner edge (away from the arm); it swings open as a bin
    // is emptied.
    Object& lid = child(look, "TrashLid", {0.05f, 3.52f, -1.5f});
    {
        MeshBuilder l;
        l.color = kWhite;
        boxFromTo(l, {-0.02f, 0, -1.05f}, {1.1f, 0.06f, 1.05f}, 0.02f);
        paintedObject(lid, l, "TrashLid", paint);
    }
    openAnimator(lid, lid.transform().localPosition(), identityQuat(), lid.transform().localPosition(),
                 euler(0, 0, 110), 0.8f);
    if (auto tc = root.get<TruckController>()) tc->trashLid = lid.ref();

    Object& mount = child(look, "LifterMount", kSideHinge, euler(0, -90, 0));
    lifter<GarbageTruck4Controller>(mount, kSideArm, kSideFork, kSideStowed, kSideLowest, 40, kSideBow);
    if (auto arm = mount.findChild("LifterArm")) arm->transform().setLocalRotation(euler(kSideStowed, 0, 0));

    Object& holder = cameraHolder(root);
    Object& cam = workCamera(holder, "SideCamera", {1.2f, 7.4f, -11.4f}, {1.6f, 2.4f, -1.2f});
    holder.addWith<childCameraDecider>([&](childCameraDecider& d) { d.GT4Camera = cam.ref(); });
}

// ---- The crane lifter -----------------------------------------------------------------------------------

/// The crane lifter's open body behind the loader crane: its front, its back and the top of its walls; the
/// crane's mount on the frame between the cab and the body.
constexpr float kOpenFront = -0.35f, kOpenRear = -4.3f, kOpenFloor = 1.16f, kOpenTop = 2.7f;
constexpr Vec3 kCraneMount{0, 1.16f, 0.3f};
/// A bank's lifting knob over its base, and its footprint and height.
constexpr float kBankRing = 2.08f, kBankHalf = 0.72f, kBankHeight = 1.6f, kBankFeet = 0.1f;

void openBody(MeshBuilder& b) {
    const float t = 0.07f, z0 = kOpenFront, z1 = kOpenRear, y0 = kOpenFloor, y1 = kOpenTop;
    b.color = kWhite;
    boxFromTo(b, {-kHalfW, y0, z1}, {kHalfW, y0 + 0.14f, z0}, 0.03f);
    for (float s : {-1.f, 1.f}) {
        // The side walls, a little flared, with their ribs and the steel top rail.
        boxFromTo(b, {s > 0 ? kHalfW - t : -kHalfW, y0, z1}, {s > 0 ? kHalfW : -kHalfW + t, y1, z0}, 0.02f);
        ColorScope c(b, palette::shade(palette::paintOrange, 0.85f), vehicleSlot::Trim);
        for (float z = z1 + 0.35f; z < z0 - 0.2f; z += 0.65f)
            box(b, {s * (kHalfW + 0.025f), (y0 + y1) / 2, z}, {0.05f, y1 - y0 - 0.1f, 0.1f}, 0.015f);
        b.color = kSteel;
        box(b, {s * (kHalfW - 0.02f), y1 + 0.04f, (z0 + z1) / 2}, {0.12f, 0.08f, z0 - z1 + 0.06f}, 0.02f);
    }
    // The headboard and the tailgate.
    boxFromTo(b, {-kHalfW, y0, z0 - t}, {kHalfW, y1 + 0.3f, z0}, 0.02f);
    boxFromTo(b, {-kHalfW, y0, z1}, {kHalfW, y1, z1 + t}, 0.02f);
    ColorScope c(b, kHopperDark, vehicleSlot::Trim);
    // The inside, dark, and the tailgate's locking bar.
    boxFromTo(b, {-kHalfW + t, y0 + 0.14f, z1 + t}, {kHalfW - t, y0 + 0.15f, z0 - t});
    b.color = kSteel;
    boxFromTo(b, {-kHalfW, 1.55f, z1 - 0.06f}, {kHalfW, 1.63f, z1 - 0.01f}, 0.01f);
}

/// The heap of bottles and bags in the body, shown once a bank has been emptied into it.
Object& bodyLoad(Object& look) {
    Object& load = child(look, "BodyLoad", {0, kOpenFloor + 0.14f, (kOpenFront + kOpenRear) / 2});
    MeshBuilder b;
    const Color bits[] = {Color::hex(0x2f7a45), Color::hex(0x8a5a2e), Color::hex(0xd9e4dc), Color::hex(0x2a2c31)};
    for (int i = 0; i < 26; ++i) {
        b.color = bits[i % 4];
        const float x = -0.9f + 0.15f * float((i * 5) % 13), z = -1.6f + 0.27f * float((i * 7) % 13);
        const float s = 0.3f + 0.07f * float(i % 3);
        box(b, {x, s * 0.4f, z}, {s, s * 0.8f, s * 0.9f}, 0.08f);
    }
    meshObject(load, b, "BodyLoad", litMaterial("BodyLoad"));
    load.setActive(false);
    return load;
}

void buildCraneLifter(Object& root) {
    const Color paint = palette::paintOrange;
    VehicleModel m = rigidTruck(paint, kOpenRear);
    m.name = "CraneLifter";
    MeshBuilder b;
    b.color = kWhite;
    {
        ColorScope c(b, palette::chassis, vehicleSlot::Trim);
        box(b, {0, 1.1f, -1.7f}, {2.0f, 0.1f, 4.4f}, 0.02f);
    }
    openBody(b);
    rearEnd(b, kOpenRear, 1.75f, 2.05f);
    Object& look = mountBody(root, m, b, "CraneLifterBody", paint, TruckKind::CraneLifter, 11000);
    // The body's box covers the cab and the frame; the open body has its own, as high as its walls, so that
    // a bank set down on it stands on its rails.
    if (auto box = root.get<BoxCollider>()) {
        const Bounds cab = Bounds::fromMinMax({-kHalfW, 0.6f, kOpenFront}, {kHalfW, 3.9f, 2.6f});
        box->center = cab.center;
        box->size = cab.size();
    }
    child(root, "OpenBodyCollider", Vec3(0)).addWith<BoxCollider>([](BoxCollider& c) {
        const Bounds body = Bounds::fromMinMax({-kHalfW, 0.6f, kOpenRear}, {kHalfW, kOpenTop, kOpenFront});
        c.center = body.center;
        c.size = body.size();
    });
    bodyLoad(look);
    // The place over the body where a bank is held to be emptied.
    Object& slot = child(look, "HopperSlot", {0, kOpenTop, (kOpenFront + kOpenRear) / 2 - 0.1f});
    root.addWith<GarbageTruckHydraulicController>([&](GarbageTruckHydraulicController& h) {
        h.CranePos = child(look, "CranePos", kCraneMount).ref();
        h.CarPos = {slot.ref()};
    });
    // The work view: from high behind the left of the body, over it to the bank at the kerb, backing away as
    // the boom raises the hook above it.
    Object& holder = cameraHolder(root);
    Object& view = workCamera(holder, "CraneCamera", {-4.6f, 7.2f, -8.2f}, {1.3f, 3.9f, -1.4f});
    view.add<HookInView>();
    view.setActive(true);
}

}  // namespace

// ---- Geometry the levels use ----------------------------------------------------------------------------

Vec3 forkTip(TruckKind kind, float arm, float fork) {
    const bool side = kind == TruckKind::SideLoader;
    const float armLen = side ? kSideArm : kRearArm, forkLen = side ? kSideFork : kRearFork;
    const Vec3 local = euler(arm, 0, 0) * (Vec3(0, 0, -armLen) + euler(fork, 0, 0) * Vec3(0, 0.02f, -forkLen));
    if (!side) return kRearHinge + local;
    return kSideHinge + euler(0, -90, 0) * local;
}

ArmAngles armAngles(TruckKind kind) {
    const bool side = kind == TruckKind::SideLoader;
    ArmAngles a{side ? kSideStowed : kRearStowed, side ? kSideLowest : kRearLowest, 0};
    // From the stowed angle down, the first angle at which the tip is down to a bin's rim.
    const float dir = a.lowest > a.stowed ? 1.f : -1.f;
    for (float t = a.stowed; dir * (a.lowest - t) > 0; t += dir * 0.1f) {
        // Only on the outer side of the hinge (the stowed arm passes over the body).
        const Vec3 p = forkTip(kind, t, 0);
        const bool out = side ? p.x > kSideHinge.x + 0.5f : p.z < kRearHinge.z - 0.5f;
        if (out && p.y <= kMeetHeight) {
            a.meet = t;
            break;
        }
    }
    return a;
}

Vec3 binStand(TruckKind kind) {
    const ArmAngles a = armAngles(kind);
    Vec3 tip = forkTip(kind, a.meet, 0);
    const Vec3 out = kind == TruckKind::SideLoader ? Vec3(1, 0, 0) : Vec3(0, 0, -1);
    Vec3 p = tip + out * 0.3f;
    p.y = 0;
    return p;
}

Vec3 bankStand() { return {2.95f, 0, -0.5f}; }

// ---- Bins, spots and tiles ------------------------------------------------------------------------------

Object& wheelieBin(Object& parent, const std::string& name, Vec3 at, float yaw, Color colour) {
    Object& bin = Object::create(name, &parent);
    bin.tag = Tags::Pallet;
    bin.transform().setPose(at, euler(0, yaw, 0));
    // 0: the contents, which slide out of the mouth when the bin is emptied.
    Object& contents = child(bin, "Contents", {0, 0.72f, 0});
    {
        MeshBuilder b;
        b.color = Color::hex(0x2a2c31);
        box(b, {-0.12f, 0.1f, 0.05f}, {0.3f, 0.28f, 0.3f}, 0.1f);
        b.color = Color::hex(0x6b5a45);
        box(b, {0.14f, 0.12f, -0.08f}, {0.26f, 0.24f, 0.26f}, 0.09f);
        meshObject(contents, b, "BinContents", litMaterial("BinContents"));
    }
    openAnimator(contents, {0, 0.72f, 0}, identityQuat(), {0, 1.9f, 0}, identityQuat(), 0.7f);
    // 1: the body, tapered, with its wheels and, on the same side as they and the lid's hinge (the side that
    // faces the truck), the comb bar the fork takes.
    Object& body = child(bin, "Body", Vec3(0));
    {
        MeshBuilder b;
        b.color = kWhite;
        loft(b,
             {{{-0.26f, 0.08f, -0.31f}, {0.26f, 0.08f, -0.31f}, {0.26f, 0.08f, 0.31f}, {-0.26f, 0.08f, 0.31f}},
              {{-0.3f, 1.0f, -0.36f}, {0.3f, 1.0f, -0.36f}, {0.3f, 1.0f, 0.36f}, {-0.3f, 1.0f, 0.36f}}},
             true, false);
        b.color = palette::shade(colour, 0.85f);
        boxFromTo(b, {-0.31f, 0.98f, -0.38f}, {0.31f, 1.03f, 0.38f}, 0.01f);
        b.color = kSteelDark;
        boxFromTo(b, {-0.26f, 0.84f, 0.36f}, {0.26f, 0.9f, 0.4f}, 0.01f);
        for (float s : {-1.f, 1.f}) {
            TransformScope t(b, trs({s * 0.24f, 0.1f, 0.3f}, euler(0, 0, 90)));
            cylinder(b, 0.1f, -0.04f, 0.04f, 12, 0.01f);
        }
        auto& r = body.add<MeshRenderer>();
        r.mesh = b.build("WheelieBin");
        auto mat = Material::create("WheelieBin" + name, ShaderKind::Lit, colour);
        r.setSharedMaterial(mat);
    }
    // 2: the ring round its feet that marks it until it is taken.
    Object& ring = child(bin, "Ring", {0, 0.04f, 0});
    {
        MeshBuilder b;
        b.color = kWhite;
        groundRing(b, 0.75f, 0.1f, 32);
        auto mat = Material::createGlow("BinRing", Color(0.35f, 0.95f, 0.45f, 1));
        meshObject(ring, b, "BinRing", mat).castShadows = false;
    }
    // 3: the glow on the comb bar while it is on the fork.
    Object& glow = child(bin, "TakenGlow", Vec3(0));
    {
        MeshBuilder b;
        b.color = kWhite;
        boxFromTo(b, {-0.28f, 0.83f, 0.38f}, {0.28f, 0.91f, 0.42f});
        auto mat = Material::createGlow("BinGlow", Color(1.0f, 0.8f, 0.2f, 1));
        meshObject(glow, b, "BinGlow", mat).castShadows = false;
    }
    glow.setActive(false);
    // 4: the lid, hinged at the back; it falls open as the bin is tipped.
    Object& lid = child(bin, "Lid", {0, 1.03f, 0.38f});
    {
        MeshBuilder b;
        b.color = palette::shade(colour, 0.8f);
        boxFromTo(b, {-0.32f, 0, -0.78f}, {0.32f, 0.05f, 0.01f}, 0.015f);
        meshObject(lid, b, "BinLid", litMaterial("BinLid"));
    }
    openAnimator(lid, {0, 1.03f, 0.38f}, identityQuat(), {0, 1.03f, 0.38f}, euler(-120, 0, 0), 0.5f);
    bin.addWith<BoxCollider>([](BoxCollider& c) {
        c.center = {0, 0.525f, 0};
        c.size = {0.6f, 1.05f, 0.72f};
    });
    bin.get<BoxCollider>()->setEnabled(false);
    return bin;
}

Object& binSpot(Object& parent, const std::string& name, TruckKind kind, levels::Pose truck) {
    Object& spot = Object::create(name, &parent);
    spot.transform().setPose(truck.position, euler(0, truck.yaw, 0));
    const ArmAngles a = armAngles(kind);
    const float toStow = a.stowed > a.lowest ? -3.f : 3.f;
    Object& hopper = triggerBox(spot, "HopperTarget", forkTip(kind, a.stowed + toStow, 0), Vec3(0.3f), Tags::DropOff);
    hopper.setActive(false);
    Object& ground =
        triggerBox(spot, "GroundMarker", forkTip(kind, a.meet, 0) - Vec3(0, 0.15f, 0), Vec3(0.1f), Tags::next);
    ground.setActive(false);
    return spot;
}

Object& recyclingBank(Object& parent, const std::string& name, levels::Pose at, Color colour) {
    Object& root = Object::create(name, &parent);
    root.transform().setPose(at.position + Vec3(0, kBankRing, 0), euler(0, at.yaw, 0));
    const float base = -kBankRing, h = kBankHeight, w = kBankHalf;
    Object& bank = child(root, "Bank", {0, base, 0});
    {
        MeshBuilder b;
        b.color = colour;
        // The body on its feet, and the rounded roof, lofted up to the knob's collar.
        boxFromTo(b, {-w, kBankFeet, -w}, {w, h, w}, 0.06f);
        loft(b,
             {{{-w, h, -w}, {w, h, -w}, {w, h, w}, {-w, h, w}},
              {{-w * 0.75f, h + 0.22f, -w * 0.75f},
               {w * 0.75f, h + 0.22f, -w * 0.75f},
               {w * 0.75f, h + 0.22f, w * 0.75f},
               {-w * 0.75f, h + 0.22f, w * 0.75f}},
              {{-0.2f, h + 0.3f, -0.2f}, {0.2f, h + 0.3f, -0.2f}, {0.2f, h + 0.3f, 0.2f}, {-0.2f, h + 0.3f, 0.2f}}},
             false, true);
        b.color = kSteelDark;
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f})
                boxFromTo(b, {sx * w * 0.8f - 0.07f, 0, sz * w * 0.8f - 0.07f},
                          {sx * w * 0.8f + 0.07f, kBankFeet, sz * w * 0.8f + 0.07f});
        // Bottle holes with rubber rings, front and back, and a white label with a green bottle.
        for (float s : {-1.f, 1.f}) {
            for (float x : {-0.35f, 0.35f}) {
                TransformScope t(b, trs({x, h - 0.32f, s * (w + 0.005f)}, euler(90, 0, 0)));
                b.color = palette::rubber;
                cylinder(b, 0.15f, -0.02f, 0.02f, 16, 0.01f);
                b.color = Color::hex(0x0c0d0f);
                cylinder(b, 0.1f, -0.03f, 0.03f, 16);
            }
            b.color = palette::signWhite;
            boxFromTo(b, {-0.45f, 0.45f, s * w - 0.01f}, {0.45f, 0.95f, s * w + 0.01f});
            b.color = palette::binGreen;
            boxFromTo(b, {-0.07f, 0.52f, s * (w + 0.012f) - 0.004f}, {0.07f, 0.78f, s * (w + 0.012f) + 0.004f});
            boxFromTo(b, {-0.035f, 0.78f, s * (w + 0.012f) - 0.004f}, {0.035f, 0.88f, s * (w + 0.012f) + 0.004f});
        }
        auto& r = bank.add<MeshRenderer>();
        r.mesh = b.build("RecyclingBank");
        r.setSharedMaterial(litMaterial("RecyclingBank"));
    }
    // The lifting knob: a post and a mushroom cap, in steel.
    {
        MeshBuilder b;
        b.color = kSteel;
        cylinder(b, 0.06f, -kBankRing + h + 0.28f, -0.1f, 10, 0.01f);
        cylinder(b, 0.16f, -0.12f, 0.02f, 14, 0.03f);
        meshObject(child(root, "Knob", Vec3(0)), b, "BankKnob", litMaterial("BankKnob"));
    }
    // The floor's two flaps, hinged at the sides, that swing down to let the bottles out.
    Object& flaps = child(root, "Flaps", Vec3(0));
    for (float s : {-1.f, 1.f}) {
        const Vec3 hinge{s * w, base + kBankFeet + 0.02f, 0};
        Object& flap = child(flaps, s < 0 ? "FlapL" : "FlapR", hinge);
        MeshBuilder b;
        b.color = kSteelDark;
        boxFromTo(b, {s < 0 ? 0.f : -w, -0.03f, -w + 0.04f}, {s < 0 ? w : 0.f, 0.02f, w - 0.04f}, 0.01f);
        meshObject(flap, b, "BankFlap", litMaterial("BankFlap"));
        openAnimator(flap, hinge, identityQuat(), hinge, euler(0, 0, s * 80), 0.6f);
    }
    // The bottles, which drop out of the open floor.
    Object& contents = child(root, "Contents", {0, base + kBankFeet + 0.05f, 0});
    {
        MeshBuilder b;
        const Color bits[] = {Color::hex(0x2f7a45), Color::hex(0x8a5a2e), Color::hex(0xd9e4dc)};
        for (int i = 0; i < 9; ++i) {
            b.color = bits[i % 3];
            const float x = -0.4f + 0.4f * float(i % 3), z = -0.4f + 0.4f * float(i / 3);
            TransformScope t(b, trs({x, 0.2f, z}, euler(float(i * 37 % 90), float(i * 53), 0)));
            cylinder(b, 0.07f, -0.16f, 0.16f, 8, 0.02f);
        }
        meshObject(contents, b, "BankBottles", litMaterial("BankBottles"));
    }
    openAnimator(contents, contents.transform().localPosition(), identityQuat(),
                 contents.transform().localPosition() - Vec3(0, 1.3f, 0), identityQuat(), 0.5f);
    // One trigger round the bank and its knob (the hook takes it at the knob or the roof), one solid box.
    root.addWith<BoxCollider>([&](BoxCollider& c) {
        c.center = Vec3(0, base * 0.5f + 0.05f, 0);
        c.size = Vec3(2 * w + 0.2f, kBankRing + 0.2f, 2 * w + 0.2f);
        c.isTrigger = true;
    });
    child(root, "Solid", Vec3(0)).addWith<BoxCollider>([&](BoxCollider& c) {
        c.center = Vec3(0, base + h * 0.5f + 0.05f, 0);
        c.size = Vec3(2 * w, h, 2 * w);
    });
    root.addWith<CranePickable>([](CranePickable& p) {
        p.tagOfClaw = equipment::kCraneHookTag;
        p.tagOfDestination = equipment::kCraneSlotTag;
    });
    return root;
}

Object& bankSpot(Object& parent, const std::string& name, levels::Pose at) {
    Object& o = Object::create(name, &parent);
    o.transform().setPose(at.position, euler(0, at.yaw, 0));
    MeshBuilder b;
    b.color = kWhite;
    const float hx = 1.0f, w = 0.12f, y = 0.03f;
    groundQuad(b, {-hx, y, -hx}, {-hx, y, hx}, {-hx + w, y, hx}, {-hx + w, y, -hx});
    groundQuad(b, {hx - w, y, -hx}, {hx - w, y, hx}, {hx, y, hx}, {hx, y, -hx});
    groundQuad(b, {-hx, y, hx - w}, {-hx, y, hx}, {hx, y, hx}, {hx, y, hx - w});
    groundQuad(b, {-hx, y, -hx}, {-hx, y, -hx + w}, {hx, y, -hx + w}, {hx, y, -hx});
    auto mat = Material::createGlow("BankSpotMark", Color(0.35f, 0.95f, 0.45f, 1));
    meshObject(child(o, "Mark", Vec3(0)), b, "BankSpotMark", mat).castShadows = false;
    o.tag = equipment::kCraneSlotTag;
    o.addWith<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.center = {0, 0.6f, 0};
        c.size = {1.9f, 1.2f, 1.9f};
    });
    Object& anchor = child(o, "Anchor", {0, kBankRing, 0});
    o.addWith<ContainerPos>([&](ContainerPos& p) { p.containerpos = anchor.ref(); });
    return o;
}

namespace {

/// A closed wheelie bin standing on its wheels, its handle side toward local +z, in vertex colours.
void propBin(MeshBuilder& b, Vec3 at, float yaw, Color colour) {
    TransformScope t(b, trs(at, euler(0, yaw, 0)));
    b.color = colour;
    loft(b,
         {{{-0.26f, 0.08f, -0.31f}, {0.26f, 0.08f, -0.31f}, {0.26f, 0.08f, 0.31f}, {-0.26f, 0.08f, 0.31f}},
          {{-0.3f, 1.0f, -0.36f}, {0.3f, 1.0f, -0.36f}, {0.3f, 1.0f, 0.36f}, {-0.3f, 1.0f, 0.36f}}},
         true, true);
    b.color = palette::shade(colour, 0.8f);
    boxFromTo(b, {-0.32f, 1.0f, -0.4f}, {0.32f, 1.06f, 0.39f}, 0.015f);
    boxFromTo(b, {-0.22f, 0.98f, 0.38f}, {0.22f, 1.02f, 0.44f}, 0.01f);
    b.color = kSteelDark;
    for (float s : {-1.f, 1.f}) {
        TransformScope w(b, trs({s * 0.24f, 0.1f, 0.3f}, euler(0, 0, 90)));
        cylinder(b, 0.1f, -0.04f, 0.04f, 12, 0.01f);
    }
}

/// A tied bin bag, a lumpy rounded block.
void propBag(MeshBuilder& b, Vec3 at, float yaw, float size, Color colour) {
    TransformScope t(b, trs(at, euler(0, yaw, 0)));
    b.color = colour;
    box(b, {0, size * 0.36f, 0}, {size, size * 0.72f, size * 0.85f}, size * 0.28f);
    box(b, {0.04f, size * 0.78f, 0}, {size * 0.35f, size * 0.22f, size * 0.3f}, size * 0.1f);
}

void propCone(MeshBuilder& b, Vec3 at) {
    TransformScope t(b, translation(at));
    b.color = palette::rubber;
    box(b, {0, 0.02f, 0}, {0.4f, 0.04f, 0.4f}, 0.01f);
    b.color = Color::hex(0xf26b1d);
    lathe(b, {{0.15f, 0.04f}, {0.03f, 0.72f}, {0, 0.72f}}, 14, true);
    b.color = palette::signWhite;
    lathe(b, {{0.1f, 0.36f}, {0.075f, 0.5f}}, 14, true);
}

/// A builder's skip: a tapered open steel box with lifting lugs, heaped with rubble and bags.
void propSkip(MeshBuilder& b, Vec3 at, float yaw) {
    TransformScope t(b, trs(at, euler(0, yaw, 0)));
    b.color = Color::hex(0xf2b01e);
    const float w0 = 0.75f, w1 = 0.85f, l0 = 1.1f, l1 = 1.7f, h = 1.0f;
    loft(b,
         {{{-w0, 0.1f, -l0}, {w0, 0.1f, -l0}, {w0, 0.1f, l0}, {-w0, 0.1f, l0}},
          {{-w1, h, -l1}, {w1, h, -l1}, {w1, h, l1}, {-w1, h, l1}}},
         true, false);
    b.color = palette::shade(Color::hex(0xf2b01e), 0.8f);
    for (float s : {-1.f, 1.f}) {
        boxFromTo(b, {s * w1 - 0.04f, h - 0.08f, -l1}, {s * w1 + 0.04f, h + 0.02f, l1}, 0.01f);
        boxFromTo(b, {s * (w0 + 0.05f) - 0.05f, 0.55f, -0.25f}, {s * (w0 + 0.05f) + 0.05f, 0.75f, 0.25f}, 0.02f);
    }
    b.color = kSteelDark;
    for (float s : {-1.f, 1.f}) boxFromTo(b, {-w0, 0, s * 0.8f - 0.08f}, {w0, 0.1f, s * 0.8f + 0.08f});
    // The heap inside, just over the rim.
    const Color bits[] = {Color::hex(0x8d8377), Color::hex(0x6b5a45), Color::hex(0x2a2c31), Color::hex(0xb9aa92)};
    for (int i = 0; i < 9; ++i) {
        b.color = bits[i % 4];
        const float x = -0.45f + 0.45f * float(i % 3), z = -1.0f + 1.0f * float(i / 3);
        box(b, {x, h - 0.15f + 0.08f * float(i % 2), z}, {0.5f, 0.35f, 0.6f}, 0.1f);
    }
}

}  // namespace

Object& kerbsideClutter(Object& parent, const std::string& name, levels::Pose at, int variant) {
    Object& o = Object::create(name, &parent);
    o.transform().setPose(at.position, euler(0, at.yaw, 0));
    MeshBuilder b;
    const Color bins[] = {palette::binGreen, Color::hex(0x3b5f9e), Color::hex(0x5a5f68), Color::hex(0x8a5a2e)};
    const Color bags[] = {Color::hex(0x24262b), Color::hex(0x3d6e4a), Color::hex(0x2f3440)};
    // Bins stand on the pavement with their handles toward the houses, lids to the road.
    switch (((variant % 4) + 4) % 4) {
        case 0:
            for (int i = 0; i < 3; ++i) propBin(b, {0.75f, 0, float(i) * 0.8f}, 90.f + float(i % 2) * 6.f, bins[i]);
            propBag(b, {0.6f, 0, 2.6f}, 20, 0.55f, bags[0]);
            propBag(b, {1.1f, 0, 2.9f}, -35, 0.5f, bags[1]);
            break;
        case 1:
            propSkip(b, {1.3f, 0, 1.2f}, 0);
            propBin(b, {0.7f, 0, 3.6f}, 95, bins[1]);
            propBag(b, {1.6f, 0, 3.5f}, 10, 0.5f, bags[0]);
            break;
        case 2:
            for (int i = 0; i < 6; ++i)
                propBag(b, {0.55f + 0.45f * float(i % 3), 0, 0.5f * float(i / 3) + 0.15f * float(i % 2)},
                        float(i * 47 % 90), 0.48f + 0.06f * float(i % 3), bags[i % 3]);
            // Flattened boxes tied in a stack beside the bags.
            b.color = Color::hex(0xb08a5a);
            for (int i = 0; i < 4; ++i) box(b, {0.9f, 0.04f + 0.07f * float(i), 1.8f}, {0.8f, 0.06f, 0.6f}, 0.01f);
            propBin(b, {0.75f, 0, 2.9f}, 88, bins[0]);
            propBin(b, {0.75f, 0, 3.7f}, 92, bins[3]);
            break;
        default:
            propCone(b, {0.5f, 0, -0.4f});
            propCone(b, {0.5f, 0, 2.8f});
            propBag(b, {1.0f, 0, 0.6f}, 15, 0.6f, bags[2]);
            propBag(b, {1.4f, 0, 1.1f}, -20, 0.52f, bags[0]);
            propBag(b, {0.9f, 0, 1.4f}, 60, 0.5f, bags[1]);
            propBin(b, {1.0f, 0, 2.1f}, 90, bins[2]);
            break;
    }
    meshObject(o, b, "KerbsideClutter", litMaterial("KerbsideClutter"));
    return o;
}

Object& dirtyTile(Object& parent, const std::string& name, Vec3 at, float yaw, Vec2 size, int seed) {
    static TexturePtr stain = Texture::procedural(128, 128, [](int x, int y) {
        auto h = [](int a, int b) {
            uint32_t v = uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u;
            v ^= v >> 13;
            v *= 0x5bd1e995u;
            return float((v >> 8) & 0xffff) / 65535.f;
        };
        const float u = float(x) / 127.f - 0.5f, v = float(y) / 127.f - 0.5f;
        // A soft-edged stain, blotchy, with litter specks on it.
        float blot = 0;
        for (int i = 0; i < 6; ++i) {
            const float cx = h(i, 1) - 0.5f, cy = h(i, 2) - 0.5f, r = 0.18f + 0.14f * h(i, 3);
            const float d = std::sqrt((u - cx * 0.6f) * (u - cx * 0.6f) + (v - cy * 0.6f) * (v - cy * 0.6f));
            blot = std::max(blot, 1 - std::clamp((d - r) / 0.12f, 0.f, 1.f));
        }
        const float edge = std::clamp((0.5f - std::max(std::fabs(u), std::fabs(v))) / 0.08f, 0.f, 1.f);
        Color c(0.36f, 0.3f, 0.22f, 0.78f * blot * edge);
        const float speck = h(x / 6, y / 6);
        if (blot * edge > 0.3f && speck > 0.9f) {
            const float kind = h(x / 6 + 7, y / 6 + 3);
            c = kind < 0.4f   ? Color(0.93f, 0.92f, 0.86f, 1)
                : kind < 0.7f ? Color(0.74f, 0.5f, 0.2f, 1)
                              : Color(0.35f, 0.55f, 0.25f, 1);
        }
        return c;
    });
    Object& tile = Object::create(name, &parent);
    tile.transform().setPose(at + Vec3(0, 0.035f, 0), euler(90, yaw + float(seed % 4) * 90.f, 0));
    auto& sprite = tile.add<SpriteRenderer>();
    sprite.texture = stain;
    sprite.billboard = false;
    sprite.size = size;
    sprite.color = Color(1, 1, 1, 1);
    auto& script = tile.add<CleaningStreetScript>();
    script.tile = Ref<SpriteRenderer>(&sprite);
    script.desiredColor = Color(1, 1, 1, 0);
    // The trigger lies flat on the road, in the tile's (turned) space: across x and y, thin along z.
    tile.addWith<BoxCollider>([&](BoxCollider& c) {
        c.isTrigger = true;
        c.size = {size.x, size.y, 0.3f};
    });
    return tile;
}

void SweptStreet::onUpdate() {
    if (done_) return;
    auto level = LevelData::instance;
    if (!level || !area || level->Destination != area) return;
    for (auto& t : tiles)
        if (t && !t->cleaned) return;
    // The sweeper is driving again (its brushes down) before the street can be done.
    auto gm = GameManager::instance;
    if (!gm || !isShown(gm->truckControls)) return;
    done_ = true;
    gm->smallWinSound();
    level->NextDestination();
}

float bodyTipped() { return kBodyTipped; }
float doorOpen() { return kDoorOpen; }

void DumpReady::onUpdate() {
    auto lifter = GarbageTruck2Controller::instance;
    if (!lifter || !releaseButton || !lifter->backbody || !lifter->backdoor) return;
    const float body = PartMotion::localAngle(lifter->backbody->transform(), PartMotion::Axis::X);
    const float door = PartMotion::localAngle(lifter->backdoor->transform(), PartMotion::Axis::X);
    const bool ready = PartMotion::atAngleLimit(body, bodyUp) && PartMotion::atAngleLimit(door, doorUp);
    if (releaseButton->activeSelf() != ready) releaseButton->setActive(ready);
}

// ---- Templates ------------------------------------------------------------------------------------------

Ref<Object> garbageTruckTemplate(TruckKind kind) {
    static Ref<Object> t[4];
    Ref<Object>& slot = t[int(kind) - 1];
    static const char* names[4] = {"GarbageTruck1", "GarbageTruck2", "GarbageTruck3", "GarbageTruck4"};
    if (!slot)
        slot = makeTemplate(names[int(kind) - 1], [kind](Object& root) {
            switch (kind) {
                case TruckKind::Sweeper:
                    buildSweeper(root);
                    break;
                case TruckKind::RearLoader:
                    buildRearLoader(root);
                    break;
                case TruckKind::SideLoader:
                    buildSideLoader(root);
                    break;
                case TruckKind::CraneLifter:
                    buildCraneLifter(root);
                    break;
            }
        });
    return slot;
}

}  // namespace hy::content::garbage
