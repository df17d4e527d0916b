#include "content/models/vehicles/CarTransporters.h"

#include <cmath>

#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/VehicleParts.h"
#include "content/models/vehicles/VehicleStyling.h"

namespace hy::models {

using namespace vehicleParts;
using namespace transporter;

namespace {

/// How far the cab and front axle sit ahead of the tractor's own.
constexpr float kShift = 2.6f;
constexpr float kRearAxle1 = -3.2f, kRearAxle2 = -4.5f;
constexpr float kWheelR = 0.52f;
constexpr float kDeckBottom = 1.07f;
constexpr Color kSteel = Color::hex(0x9aa1a8);
constexpr Color kSteelDark = Color::hex(0x6c727a);
constexpr Color kWhite(1, 1, 1, 1);
/// The rams: where each meets the dock (dock space) and how long their cylinder is.
constexpr float kRamX = 1.42f;
constexpr Vec3 kRamPivot{kRamX, 1.2f, -1.2f};
constexpr Vec3 kRamOnDock{kRamX, -0.05f, -4.5f};
constexpr float kRamCylinder = 1.0f, kRodLength = 1.1f;

Vec3 dockHinge() { return {0, kDockTop, kDeckFront}; }

/// The point of the dock in vehicle space with the dock turned `tilt` degrees about its hinge.
Vec3 onDock(Vec3 local, float tilt) { return dockHinge() + euler(tilt, 0, 0) * local; }

/// The angle about x that turns +y toward the direction (dy, dz).
float pitchTo(Vec3 d) { return glm::degrees(std::atan2(d.z, d.y)); }

void shiftModel(VehicleModel& v, float dz) {
    for (auto& p : v.parts) p.position.z += dz;
    for (auto& w : v.wheels) w.part.position.z += dz;
    for (auto& l : v.lamps) l.part.position.z += dz;
    for (auto& d : v.doors) d.part.position.z += dz;
    for (auto& a : v.anchors) a.position.z += dz;
}

/// The cab and chassis of the transporters: the tractor's cab moved forward, a long frame, a tandem rear
/// axle, tail lamps on the rear beam and an under-run bar.
VehicleModel chassis(Color paint, const char* name) {
    VehicleModel v = makeTractor({paint, true});
    v.name = name;
    // The tractor's rear axle and lamps make way for the frame's.
    std::erase_if(v.wheels, [](const WheelModel& w) { return !w.front; });
    std::erase_if(v.lamps, [](const LampModel& l) { return l.part.position.z < 0; });
    std::erase_if(v.anchors, [](const Anchor& a) { return a.name == anchorName::Hitch; });
    shiftModel(v, kShift);
    v.bodyBounds = Bounds::fromMinMax({-1.225f, 0.6f, kDeckFront + 0.1f}, {1.225f, 4.02f, 5.2f});

    MeshBuilder b;
    b.color = kWhite;
    {
        ColorScope t(b, palette::chassis, vehicleSlot::Trim);
        for (float s : {-1.f, 1.f}) box(b, {s * 0.45f, 0.92f, -2.2f}, {0.12f, 0.3f, 8.8f}, 0.02f);
        for (float z : {-1.0f, -2.6f, -3.85f, -5.3f, -6.45f}) box(b, {0, 0.92f, z}, {1.02f, 0.22f, 0.12f}, 0.02f);
        // Mudguards over the tandem, under the deck, and side guards between the axles.
        b.color = palette::plasticBlack;
        for (float s : {-1.f, 1.f}) {
            box(b, {s * 0.98f, 1.02f, (kRearAxle1 + kRearAxle2) / 2}, {0.64f, 0.06f, 2.6f}, 0.02f);
            b.color = palette::rubber;
            box(b, {s * 0.98f, 0.6f, kRearAxle2 - 0.75f}, {0.6f, 0.8f, 0.03f}, 0.01f);
            b.color = kSteelDark;
            for (float y : {0.55f, 0.85f}) box(b, {s * 1.2f, y, -0.95f}, {0.05f, 0.08f, 3.3f}, 0.01f);
            // A tool box and the air tanks.
            b.color = palette::plasticBlack;
            box(b, {s * 0.95f, 0.72f, 1.9f}, {0.5f, 0.5f, 0.9f}, 0.04f);
        }
        b.color = palette::chassis;
        box(b, {0, 0.86f, kDeckRear - 0.05f}, {2.4f, 0.18f, 0.1f}, 0.02f);
        b.color = palette::hazardYellow;
        box(b, {0, 0.5f, kDeckRear + 0.05f}, {2.1f, 0.12f, 0.1f}, 0.02f);
        b.color = palette::chassis;
        for (float s : {-1.f, 1.f}) box(b, {s * 0.7f, 0.7f, kDeckRear + 0.1f}, {0.08f, 0.35f, 0.08f}, 0.01f);
    }
    for (float s : {-1.f, 1.f}) {
        lens(b, palette::tailLampOff, {s * 0.85f, 0.86f, kDeckRear - 0.1f}, {0.3f, 0.12f}, {0, 0, -1}, 0.04f);
        lens(b, palette::indicatorOff, {s * 1.1f, 0.86f, kDeckRear - 0.1f}, {0.12f, 0.12f}, {0, 0, -1}, 0.04f);
        lens(b, palette::headLampOff, {s * 0.6f, 0.86f, kDeckRear - 0.1f}, {0.12f, 0.12f}, {0, 0, -1}, 0.04f);
    }
    v.parts.push_back(
        PartModel{"Frame", finishBody(b, std::string(name) + " Frame"), bodyMaterials(paint), Vec3(0), identityQuat()});

    for (bool left : {true, false}) {
        const float s = left ? -1.f : 1.f;
        const char* side = left ? "L" : "R";
        auto n = [&](const char* x) { return std::string(x) + side; };
        const float z = kDeckRear - 0.12f;
        v.lamps.push_back(lamp(n("TailLamp"), LampKind::Tail, {s * 0.85f, 0.86f, z}, {0.24f, 0.08f}, {0, 0, -1}));
        v.lamps.push_back(
            lamp(n("BrakeLamp"), LampKind::Brake, {s * 0.85f, 0.86f, z - 0.005f}, {0.28f, 0.1f}, {0, 0, -1}));
        v.lamps.push_back(lamp(n("ReverseLamp"), LampKind::Reverse, {s * 0.6f, 0.86f, z}, {0.1f, 0.1f}, {0, 0, -1}));
        v.lamps.push_back(lamp(n("IndicatorRear"), left ? LampKind::IndicatorLeft : LampKind::IndicatorRight,
                               {s * 1.1f, 0.86f, z}, {0.1f, 0.1f}, {0, 0, -1}));
        for (float az : {kRearAxle1, kRearAxle2})
            v.wheels.push_back(wheel(std::string("Wheel") + (az == kRearAxle1 ? "M" : "R") + side,
                                     {s * 0.95f, kWheelR, az}, kWheelR, 0.56f, false, false, true, palette::rim, 8));
    }
    for (auto& a : v.anchors) {
        if (a.name == anchorName::CameraTarget) a.position = {0, 2.4f, -0.5f};
        if (a.name == anchorName::CameraPivot) a.position = {0, 6.5f, -17.0f};
    }
    v.mass = 14000;
    v.centerOfMass = {0, 1.1f, 0.4f};
    return v;
}

/// A steel plate with ribs across it (a deck or a ramp), its top at y = `top`.
void treadPlate(MeshBuilder& b, float x0, float x1, float z0, float z1, float top, float thick, Color c) {
    ColorScope t(b, c, vehicleSlot::Trim);
    boxFromTo(b, {x0, top - thick, z0}, {x1, top, z1}, 0.015f);
    b.color = palette::shade(c, 0.8f);
    for (float z = z0 + 0.2f; z < z1 - 0.1f; z += 0.45f)
        boxFromTo(b, {x0 + 0.05f, top, z}, {x1 - 0.05f, top + 0.012f, z + 0.05f});
}

/// The low side rails of a deck, with posts: painted.
void sideRails(MeshBuilder& b, float z0, float z1, float y, float height) {
    for (float s : {-1.f, 1.f}) {
        box(b, {s * (kHalfWidth - 0.04f), y + height, (z0 + z1) / 2}, {0.08f, 0.08f, z1 - z0}, 0.02f);
        box(b, {s * (kHalfWidth - 0.02f), y + 0.06f, (z0 + z1) / 2}, {0.06f, 0.14f, z1 - z0}, 0.02f);
        for (float z = z0 + 0.1f; z <= z1 - 0.05f; z += 1.15f)
            box(b, {s * (kHalfWidth - 0.04f), y + height / 2, z}, {0.07f, height, 0.07f}, 0.015f);
    }
}

/// A deck the width of the body from `z0` to `z1`: a tread plate `thick` deep, its top at `top`, with side
/// rails `rail` high; the builder's colour left white for what follows.
MeshBuilder railedDeck(float z0, float z1, float top, float thick, float rail) {
    MeshBuilder b;
    b.color = kWhite;
    treadPlate(b, -kHalfWidth, kHalfWidth, z0, z1, top, thick, kSteel);
    sideRails(b, z0, z1, top, rail);
    return b;
}

/// A ramp lying along -z from its hinge (the mesh's origin), its top surface at y = 0: the part `part` hinged at
/// `hinge` and turned `stowed` degrees about x.
PartModel rampPart(const char* part, float length, float width, const std::string& name,
                   const std::vector<MaterialPtr>& mats, Vec3 hinge, float stowed) {
    MeshBuilder b;
    b.color = kWhite;
    treadPlate(b, -width / 2, width / 2, -length, 0, 0, 0.07f, kSteel);
    {
        ColorScope t(b, palette::chassis, vehicleSlot::Trim);
        for (float s : {-1.f, 1.f})
            boxFromTo(b, {s * width / 2 - 0.04f, -0.12f, -length}, {s * width / 2 + 0.04f, 0.06f, 0}, 0.015f);
        // The tip is bevelled down to the road.
        boxFromTo(b, {-width / 2, -0.07f, -length - 0.12f}, {width / 2, -0.02f, -length}, 0.01f);
        b.color = palette::hazardYellow;
        for (float s : {-1.f, 1.f})
            boxFromTo(b, {s * width / 2 - 0.045f, 0.06f, -length}, {s * width / 2 + 0.045f, 0.075f, -length + 0.6f});
    }
    return PartModel{part, finishBody(b, name, hinge.y), mats, hinge, euler(stowed, 0, 0)};
}

/// The headboard behind the cab that carries the dock's hinge (or the box's front wall).
void headboard(MeshBuilder& b, float top) {
    for (float s : {-1.f, 1.f})
        box(b, {s * (kHalfWidth - 0.06f), (kDeckTop + top) / 2, kDeckFront + 0.07f}, {0.12f, top - kDeckTop, 0.14f},
            0.03f);
    box(b, {0, top - 0.08f, kDeckFront + 0.07f}, {kHalfWidth * 2, 0.16f, 0.14f}, 0.03f);
    ColorScope t(b, kSteelDark, vehicleSlot::Trim);
    for (float y = kDeckTop + 0.3f; y < top - 0.2f; y += 0.35f)
        box(b, {0, y, kDeckFront + 0.07f}, {kHalfWidth * 2 - 0.2f, 0.05f, 0.05f}, 0.01f);
}

}  // namespace

float transporter::dockTilt() { return glm::degrees(std::asin((kDockTop - 0.1f - kDeckTop) / kDockLength)); }

float transporter::springBaseAngle() { return pitchTo(onDock(kRamOnDock, -dockTilt()) - kRamPivot); }
float transporter::springTurn() { return pitchTo(onDock(kRamOnDock, 0) - kRamPivot) - springBaseAngle(); }
Vec3 transporter::springPivot(bool left) { return {left ? -kRamPivot.x : kRamPivot.x, kRamPivot.y, kRamPivot.z}; }
float transporter::rampDown() { return -glm::degrees(std::asin(kDeckTop / kRampLength)) + 0.4f; }
float transporter::boxRampDown() { return -glm::degrees(std::asin(kDeckTop / kBoxRampLength)) + 0.4f; }
float cargoPlane::rampOpen() { return -glm::degrees(std::asin(kFloor / cargoPlane::kRampLength)) + 0.4f; }

VehicleModel makeDockTransporter(Color paint) {
    VehicleModel v = chassis(paint, "DockTransporter");
    auto mats = bodyMaterials(paint);

    // The lower deck, its rails and the headboard.
    MeshBuilder b = railedDeck(kDeckRear, kDeckFront, kDeckTop, kDeckTop - kDeckBottom, 0.32f);
    headboard(b, kDockTop + 0.1f);
    {
        // The rams' brackets on the frame.
        ColorScope t(b, palette::chassis, vehicleSlot::Trim);
        for (float s : {-1.f, 1.f})
            boxFromTo(b, {s * kHalfWidth, kDeckTop - 0.2f, kRamPivot.z - 0.15f},
                      {s * (kRamX + 0.1f), kRamPivot.y + 0.08f, kRamPivot.z + 0.15f}, 0.02f);
    }
    v.parts.push_back(PartModel{"LowerDeck", finishBody(b, "DockTransporter Deck"), mats, Vec3(0), identityQuat()});

    // The dock, level (its raised pose) in its own space: hinge at the origin, reaching back along -z.
    const float L = kDockLength;
    MeshBuilder d = railedDeck(-L, 0, 0, 0.1f, 0.3f);
    {
        ColorScope t(d, palette::chassis, vehicleSlot::Trim);
        // The lip at the tail that meets the lower deck, the hinge knuckles and the rams' eyes.
        boxFromTo(d, {-kHalfWidth + 0.1f, -0.1f, -L - 0.35f}, {kHalfWidth - 0.1f, -0.04f, -L}, 0.01f);
        for (float s : {-1.f, 1.f}) {
            box(d, {s * 0.9f, -0.05f, 0.05f}, {0.3f, 0.16f, 0.16f}, 0.04f);
            boxFromTo(d, {s * kHalfWidth, -0.15f, kRamOnDock.z - 0.15f},
                      {s * (kRamX + 0.08f), 0.05f, kRamOnDock.z + 0.15f}, 0.02f);
            // The ram's rod: from its eye toward the pivot on the frame.
            const Vec3 toPivot = kRamPivot - onDock(kRamOnDock, 0);
            ColorScope c(d, palette::chrome);
            TransformScope r(
                d, translation({s * kRamX, kRamOnDock.y, kRamOnDock.z}) * rotation(Vec3(pitchTo(toPivot), 0, 0)));
            cylinder(d, 0.045f, 0, kRodLength, 10, 0.01f);
        }
        d.color = palette::hazardYellow;
        boxFromTo(d, {-kHalfWidth, 0.3f, -L - 0.02f}, {kHalfWidth, 0.36f, -L + 0.02f});
    }
    v.parts.push_back(PartModel{"Dock", finishBody(d, "DockTransporter Dock", dockHinge().y), mats, dockHinge(),
                                euler(-dockTilt() + dockTilt(), 0, 0)});

    // The rams: a cylinder standing on its pivot along its own +y.
    for (bool left : {true, false}) {
        MeshBuilder r;
        r.color = kWhite;
        {
            ColorScope t(r, palette::chassis, vehicleSlot::Trim);
            cylinder(r, 0.08f, -0.08f, kRamCylinder, 12, 0.015f);
            box(r, {0, 0, 0}, {0.14f, 0.16f, 0.16f}, 0.03f);
            r.color = kSteelDark;
            cylinder(r, 0.095f, kRamCylinder - 0.12f, kRamCylinder, 12, 0.01f);
        }
        v.parts.push_back(PartModel{left ? "SpringL" : "SpringR",
                                    finishBody(r, "DockTransporter Ram", springPivot(left).y), mats, springPivot(left),
                                    euler(springBaseAngle() + springTurn(), 0, 0)});
    }

    v.parts.push_back(rampPart("Ramp", kRampLength, kHalfWidth * 2 - 0.3f, "DockTransporter Ramp", mats,
                               {0, kDeckTop, kDeckRear}, kRampStowed));
    v.mass = 15000;
    return v;
}

VehicleModel makeTwoDoorTransporter(Color paint) {
    VehicleModel v = chassis(paint, "TwoDoorTransporter");
    auto mats = bodyMaterials(paint);
    MeshBuilder b;
    b.color = kWhite;
    const float z0 = kDeckRear, z1 = kDeckFront + 0.15f, wall = 0.05f, H = kBoxRoof;
    treadPlate(b, -kHalfWidth, kHalfWidth, z0, z1, kDeckTop, kDeckTop - kDeckBottom, kSteel);
    for (float s : {-1.f, 1.f}) {
        // Side walls with a rub rail, a skirt and ribs; a stripe along each side.
        boxFromTo(b, {s > 0 ? kHalfWidth : -kHalfWidth - wall, kDeckBottom - 0.1f, z0},
                  {s > 0 ? kHalfWidth + wall : -kHalfWidth, H, z1}, 0.02f);
        ColorScope t(b, palette::trimWhite, vehicleSlot::Trim);
        for (float z = z0 + 0.6f; z < z1 - 0.3f; z += 1.2f)
            boxFromTo(b, {s * (kHalfWidth + 0.005f) - 0.02f, kDeckBottom, z},
                      {s * (kHalfWidth + 0.025f) + 0.02f, H - 0.05f, z + 0.06f}, 0.01f);
        b.color = palette::shade(paint, 0.7f);
        boxFromTo(b, {s * (kHalfWidth + 0.03f) - 0.01f, 1.9f, z0 + 0.2f},
                  {s * (kHalfWidth + 0.03f) + 0.01f, 2.15f, z1 - 0.2f});
        b.color = palette::chassis;
        boxFromTo(b, {s * (kHalfWidth + 0.02f) - 0.03f, kDeckBottom - 0.12f, z0},
                  {s * (kHalfWidth + 0.02f) + 0.03f, kDeckBottom + 0.05f, z1});
    }
    // The roof with a rim, the front wall and the rear frame round the doors.
    boxFromTo(b, {-kHalfWidth - wall, H - 0.06f, z0}, {kHalfWidth + wall, H + 0.04f, z1}, 0.03f);
    boxFromTo(b, {-kHalfWidth, kDeckTop, z1 - 0.08f}, {kHalfWidth, H, z1}, 0.02f);
    {
        ColorScope t(b, palette::chassis, vehicleSlot::Trim);
        for (float s : {-1.f, 1.f})
            boxFromTo(b, {s * kHalfWidth - 0.07f, kDeckBottom, z0 - 0.06f},
                      {s * kHalfWidth + 0.07f, H + 0.04f, z0 + 0.04f}, 0.015f);
        boxFromTo(b, {-kHalfWidth - 0.07f, H - 0.1f, z0 - 0.06f}, {kHalfWidth + 0.07f, H + 0.04f, z0 + 0.04f}, 0.015f);
        b.color = palette::trimWhite;
        boxFromTo(b, {-kHalfWidth + 0.1f, H + 0.04f, z0 + 0.3f}, {kHalfWidth - 0.1f, H + 0.07f, z1 - 0.3f}, 0.01f);
        // Marker lamps along the sides.
        b.color = palette::indicatorOff;
        for (float s : {-1.f, 1.f})
            for (float z = z0 + 0.5f; z < z1; z += 2.4f)
                box(b, {s * (kHalfWidth + 0.06f), 1.0f, z}, {0.02f, 0.06f, 0.12f}, 0.005f);
    }
    v.parts.push_back(PartModel{"Box", finishBody(b, "TwoDoorTransporter Box"), mats, Vec3(0), identityQuat()});

    // The rear doors: each half the width, hinged at its outer edge, closed in the plane of the tail.
    for (bool left : {true, false}) {
        const float s = left ? -1.f : 1.f;
        const Vec3 hinge{s * kHalfWidth, kDeckTop, z0 - 0.07f};
        DoorModel dm = door(left ? "DoorBackL" : "DoorBackR", left, hinge, mats, [&](MeshBuilder& m) {
            m.color = kWhite;
            boxFromTo(m, {std::min(s * kHalfWidth, s * 0.01f), kDeckTop + 0.03f, z0 - 0.12f},
                      {std::max(s * kHalfWidth, s * 0.01f), H - 0.12f, z0 - 0.07f}, 0.015f);
            ColorScope t(m, palette::chrome, vehicleSlot::Trim);
            // Locking bars and the hinges.
            for (float x : {0.3f, 0.85f})
                boxFromTo(m, {s * x - 0.025f, kDeckTop + 0.15f, z0 - 0.16f}, {s * x + 0.025f, H - 0.25f, z0 - 0.12f},
                          0.01f);
            m.color = palette::chassis;
            for (float y : {kDeckTop + 0.35f, (kDeckTop + H) / 2, H - 0.45f})
                boxFromTo(m, {s * kHalfWidth - 0.12f, y, z0 - 0.15f}, {s * kHalfWidth + 0.03f, y + 0.12f, z0 - 0.07f},
                          0.01f);
            m.color = palette::hazardYellow;
            boxFromTo(m, {std::min(s * (kHalfWidth - 0.05f), s * 0.05f), kDeckTop + 0.12f, z0 - 0.13f},
                      {std::max(s * (kHalfWidth - 0.05f), s * 0.05f), kDeckTop + 0.22f, z0 - 0.122f});
        });
        v.parts.push_back(dm.part);
    }
    v.parts.push_back(rampPart("Ramp", kBoxRampLength, kHalfWidth * 2 - 0.25f, "TwoDoorTransporter Ramp", mats,
                               {0, kDeckTop, z0 - 0.22f}, kBoxRampStowed));
    v.mass = 15000;
    return v;
}

VehicleModel makeFlatBedTransporter(Color paint) {
    VehicleModel v = chassis(paint, "FlatBedTransporter");
    auto mats = bodyMaterials(paint);
    // The subframe the bed slides on, and its tilt ram.
    MeshBuilder f;
    f.color = kWhite;
    {
        ColorScope t(f, palette::chassis, vehicleSlot::Trim);
        for (float s : {-1.f, 1.f})
            boxFromTo(f, {s * 0.6f - 0.08f, kDeckBottom - 0.02f, kDeckRear + 0.3f},
                      {s * 0.6f + 0.08f, kDeckBottom + 0.08f, kDeckFront - 0.1f}, 0.02f);
    }
    headboard(f, 2.2f);
    v.parts.push_back(PartModel{"Subframe", finishBody(f, "FlatBed Subframe"), mats, Vec3(0), identityQuat()});

    // The bed in its own space: its front edge at the origin, reaching back along -z.
    const float L = kBedLength;
    MeshBuilder b = railedDeck(-L, 0, 0.12f, 0.12f, 0.14f);
    {
        ColorScope t(b, palette::chassis, vehicleSlot::Trim);
        for (float s : {-1.f, 1.f}) boxFromTo(b, {s * 0.6f - 0.08f, -0.12f, -L}, {s * 0.6f + 0.08f, 0.0f, 0}, 0.02f);
        // The winch at the front.
        b.color = palette::chassis;
        box(b, {0, 0.35f, -0.25f}, {0.7f, 0.35f, 0.35f}, 0.05f);
        b.color = palette::hazardYellow;
        boxFromTo(b, {-kHalfWidth, 0.27f, -L - 0.02f}, {kHalfWidth, 0.32f, -L + 0.02f});
    }
    v.parts.push_back(PartModel{"Bed", finishBody(b, "FlatBed Bed", kBedForward.y), mats, kBedForward, identityQuat()});
    v.parts.push_back(rampPart("BedSlope", 1.1f, kHalfWidth * 2 - 0.2f, "FlatBed Slope", mats,
                               kBedForward + Vec3(0, 0.12f, -L), kBedSlopeStowed));
    v.mass = 12000;
    return v;
}

VehicleModel makeCargoPlane(Color paint) {
    using namespace cargoPlane;
    VehicleModel v;
    v.name = "CargoPlane";
    auto mats = bodyMaterials(paint);
    MeshBuilder b;
    b.color = kWhite;
    const float R = 2.35f, cy = 2.95f;
    // The fuselage as rings from the nose to the tail: round in the middle, the belly sweeping up behind
    // the hold to the tail.
    auto ring = [&](float z, float r, float y, float squash) {
        std::vector<Vec3> pts;
        const int n = 24;
        for (int i = 0; i < n; ++i) {
            const float a = float(i) / float(n) * 2 * kPi;
            pts.push_back({std::sin(a) * r, y - std::cos(a) * r * squash, z});
        }
        return pts;
    };
    std::vector<std::vector<Vec3>> rings;
    const float noseZ = 15.5f;
    const float zs[] = {noseZ, noseZ - 0.5f, noseZ - 1.3f, noseZ - 2.6f, noseZ - 4.2f};
    const float rs[] = {0.35f, 1.3f, 1.85f, 2.2f, R};
    rings.push_back(ring(kFloorRear, R, cy, 1.0f));
    for (int i = 4; i >= 0; --i) rings.push_back(ring(zs[i], rs[i], cy - 0.25f * float(4 - i) / 4.f, 0.97f));
    // The hold's end is open below: the tail sweeps up from above the ramp's opening.
    loft(b, rings, false, true, true);
    const float tailZ = -13.5f;
    std::vector<std::vector<Vec3>> tail;
    for (int i = 0; i <= 5; ++i) {
        const float f = float(i) / 5.f;
        const float z = kFloorRear + (tailZ - kFloorRear) * f;
        const float top = cy + R + 0.35f * f, bottom = 3.05f + 2.1f * f, w = R * (1 - 0.72f * f);
        std::vector<Vec3> pts;
        for (int k = 0; k < 24; ++k) {
            const float a = float(k) / 24.f * 2 * kPi;
            const float c = -std::cos(a);
            pts.push_back({std::sin(a) * w, (top + bottom) / 2 + c * (top - bottom) / 2, z});
        }
        tail.push_back(pts);
    }
    std::reverse(tail.begin(), tail.end());
    loft(b, tail, true, false, true);
    {
        // The hold's lining: walls and ceiling seen from inside.
        ColorScope t(b, Color::hex(0x7d8a7a), vehicleSlot::Trim);
        for (float sx : {-1.f, 1.f})
            boxFromTo(b, {sx > 0 ? kHoldHalf + 0.05f : -kHoldHalf - 0.15f, kFloor, kFloorRear},
                      {sx > 0 ? kHoldHalf + 0.15f : -kHoldHalf - 0.05f, 3.9f, kFloorFront});
        boxFromTo(b, {-kHoldHalf - 0.1f, 3.9f, kFloorRear}, {kHoldHalf + 0.1f, 4.0f, kFloorFront});
        boxFromTo(b, {-kHoldHalf - 0.1f, kFloor, kFloorFront}, {kHoldHalf + 0.1f, 4.0f, kFloorFront + 0.1f});
    }
    {
        // Cockpit windows and the gear sponsons.
        ColorScope g(b, palette::glass, vehicleSlot::Glass);
        for (float s : {-1.f, 1.f}) box(b, {s * 0.75f, cy + 1.25f, noseZ - 1.6f}, {0.9f, 0.45f, 0.8f}, 0.08f);
    }
    for (float s : {-1.f, 1.f}) {
        box(b, {s * 2.35f, 1.15f, 2.2f}, {0.9f, 1.3f, 7.0f}, 0.35f);
        // The wings, high on the body, with their engines.
        const float span = 19.f;
        {
            TransformScope w(b, translation({s * (span / 2 + 1.0f), cy + 2.05f, 2.0f}));
            box(b, {0, 0, 0}, {span, 0.34f, 3.6f}, 0.14f);
        }
        for (float x : {5.2f, 10.4f}) {
            TransformScope e(b, translation({s * x, cy + 1.45f, 3.6f}) * rotation(Vec3(90, 0, 0)));
            cylinder(b, 0.55f, -1.8f, 2.6f, 16, 0.15f);
            ColorScope p(b, palette::plasticBlack, vehicleSlot::Trim);
            cylinder(b, 0.2f, 2.6f, 3.1f, 10, 0.06f);
            for (int k = 0; k < 4; ++k) {
                TransformScope blade(b, translation({0, 2.85f, 0}) * rotation(Vec3(0, 45.f + 90.f * float(k), 0)));
                box(b, {0.95f, 0, 0}, {1.9f, 0.05f, 0.24f}, 0.02f);
            }
        }
        // Tailplanes.
        TransformScope tp(b, translation({s * 4.0f, cy + 3.4f, tailZ + 1.6f}));
        box(b, {0, 0, 0}, {7.0f, 0.22f, 2.4f}, 0.08f);
    }
    {
        ColorScope t(b, palette::chassis, vehicleSlot::Trim);
        // The hold floor and the gear.
        boxFromTo(b, {-kHoldHalf, kFloor - 0.15f, kFloorRear}, {kHoldHalf, kFloor, kFloorFront}, 0.02f);
        for (float s : {-1.f, 1.f})
            for (float z : {0.6f, 3.6f}) {
                TransformScope w(b, translation({s * 2.35f, 0.55f, z}) * rotation(Vec3(0, 0, 90)));
                cylinder(b, 0.55f, -0.3f, 0.3f, 16, 0.06f);
            }
        {
            TransformScope w(b, translation({0, 0.45f, noseZ - 3.5f}) * rotation(Vec3(0, 0, 90)));
            cylinder(b, 0.45f, -0.35f, 0.35f, 14, 0.05f);
        }
        boxFromTo(b, {-0.1f, 0.45f, noseZ - 3.6f}, {0.1f, 1.6f, noseZ - 3.4f}, 0.02f);
        b.color = palette::signBlue;
        for (float s : {-1.f, 1.f})
            boxFromTo(b, {s * 2.36f - 0.01f, cy - 0.1f, -2.0f}, {s * 2.36f + 0.01f, cy + 0.15f, noseZ - 5.0f});
    }
    v.parts.push_back(PartModel{"Body", finishBody(b, "CargoPlane Body"), mats, Vec3(0), identityQuat()});
    // The fin stands on the tail's centre line.
    MeshBuilder fin;
    fin.color = kWhite;
    {
        TransformScope r(fin, rotation(Vec3(0, 90, 0)));
        extrude(fin, {{0, 0}, {3.6f, 0}, {2.4f, 5.8f}, {0.6f, 5.8f}}, 0.35f, 0.06f);
    }
    v.parts.push_back(PartModel{
        "Fin", finishBody(fin, "CargoPlane Fin", cy + 2.4f), mats, {0, cy + 2.4f, tailZ + 0.6f}, identityQuat()});
    v.parts.push_back(rampPart("Ramp", cargoPlane::kRampLength, kHoldHalf * 2 - 0.1f, "CargoPlane Ramp", mats,
                               Vec3(0, kFloor, kFloorRear), kRampClosed));
    v.bodyBounds = Bounds::fromMinMax({-R, 0.7f, kFloorRear}, {R, cy + R, noseZ});
    v.mass = 40000;
    return v;
}

}  // namespace hy::models
