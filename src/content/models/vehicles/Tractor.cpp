/*
 * Builds a two-axle tractor unit whose body and doors each exist in full and as a plain copy for
 * viewing from afar. One routine draws both versions of a mesh, with a flag that zeroes the
 * bevels, lowers the side counts and skips small pieces, so a change of shape reaches both. Side
 * profiles are lists of (z, y) points running along the bottom toward the front and back over the
 * top. The style's paint goes into the materials, and its `rigid` flag is read only while the body
 * mesh is drawn. Lamps, wheels and anchors are added as data whose positions repeat numbers used
 * in the mesh, so the two have to be changed together.
 */
#include "content/models/vehicles/Tractor.h"

#include "content/models/kit/Polygon.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/VehicleParts.h"
#include "content/models/vehicles/VehicleStyling.h"

namespace hy::models {

using namespace vehicleParts;

namespace {
constexpr float kHalfW = 1.225f;
constexpr float kFrontAxle = 1.9f, kRearAxle = -1.9f;
constexpr float kWheelR = 0.52f;
constexpr float kCabBack = 0.15f;
/// The body and doors show their plain copies from this many metres at the highest quality.
constexpr float kPlainFrom = 40;

/// The cab's side; `archSteps` segments round the front wheel's arch.
std::vector<Vec2> cabOutline(int archSteps) {
    std::vector<Vec2> o{{kCabBack, 0.78f}};
    // The sweep from 156 to 24 degrees makes the arch meet the skirt: 0.52 + 0.64 * sin(156) is
    // about 0.78, the height of the points on either side of it. A new radius or wheel height
    // needs new angles, or the lower edge gets a step. The arch clears the wheel's radius of 0.52
    // by 0.12.
    auto a = arc({kFrontAxle, kWheelR}, 0.64f, 156, 24, archSteps);
    o.insert(o.end(), a.begin(), a.end());
    std::vector<Vec2> rest{{2.47f, 0.78f}, {2.52f, 1.6f},  {2.46f, 2.35f},  {2.33f, 3.35f},
                           {2.16f, 3.5f},  {0.28f, 3.52f}, {kCabBack, 3.4f}};
    o.insert(o.end(), rest.begin(), rest.end());
    return o;
}

// A cylinder lying along z from z0 to z1.
void tankAlongZ(MeshBuilder& b, Vec3 c, float r, float z0, float z1, float bevel, int sides) {
    // The quarter turn about x takes the cylinder's own y axis onto +z, so z0 and z1 count from
    // c.z.
    TransformScope t(b, translation(c) * rotation(Vec3(90, 0, 0)));
    cylinder(b, r, z0, z1, sides, bevel);
}

/// The body's mesh; `plain` keeps its outline and colours for where it is a few dozen pixels long: no bevels,
/// fewer sides round the arches, tank and stack, and none of the bits under a pixel there (grille bars, mirror
/// arms and glass, the small lenses).
MeshPtr tractorBody(const TractorStyle& style, bool plain) {
    MeshBuilder b;
    const Color white(1, 1, 1, 1);
    // Multiplying a bevel by k gives 0 in the plain copy and leaves it unchanged in the full one.
    const float k = plain ? 0.f : 1.f;

    // Cab with its skirt and front wheel arches, and the roof fairing.
    b.color = white;
    sideExtrude(b, cabOutline(plain ? 4 : 10), kHalfW * 2, 0.12f * k, 0, 35);
    // The fairing starts at y 3.45, below the roof line at about 3.5, so it sinks into the cab and
    // leaves no gap.
    sideExtrude(b, {{0.3f, 3.45f}, {2.0f, 3.45f}, {0.55f, 4.02f}, {0.3f, 4.02f}}, kHalfW * 2 - 0.12f, 0.1f * k, 0, 35);

    {
        ColorScope g(b, palette::glass, vehicleSlot::Glass);
        // These two points are the windscreen edge from cabOutline; if that edge moves, they have
        // to move with it or the pane leaves the cab's front.
        styling::slopedPane(b, {2.46f, 2.35f}, {2.33f, 3.35f}, kHalfW - 0.14f, 0.04f, 0.01f);
        for (float s : {-1.f, 1.f})
            styling::sidePane(b, {{0.95f, 2.45f}, {0.95f, 3.15f}, {0.35f, 3.15f}, {0.35f, 2.45f}},
                              s * (kHalfW + 0.004f));
        // The height range covers the panes above, which run from 2.35 to 3.35.
        styling::tintGlass(b, 2.3f, 3.4f);
    }

    {
        ColorScope t(b, palette::plasticBlack, vehicleSlot::Trim);
        // Bumper, sun visor, grille.
        b.color = Color::hex(0x6a6e76);
        box(b, {0, 1.02f, 2.5f}, {kHalfW * 2 + 0.02f, 0.46f, 0.28f}, 0.08f * k);
        b.color = palette::plasticBlack;
        box(b, {0, 3.42f, 2.36f}, {kHalfW * 2 - 0.2f, 0.07f, 0.3f}, 0.03f * k);
        // One dark box of the grille's width and height stands in for its bars, so the front keeps
        // its dark patch from afar.
        if (plain) {
            b.color = palette::shade(palette::plasticBlack, 0.7f);
            box(b, {0, 1.92f, 2.5f}, {1.7f, 0.7f, 0.04f});
        } else {
            styling::grille(b, {0, 1.92f, 2.5f}, {1.7f, 0.7f}, 5);
        }
        // Chassis rails, cross members, fifth wheel.
        b.color = palette::chassis;
        for (float s : {-1.f, 1.f}) box(b, {s * 0.45f, 0.92f, -0.4f}, {0.12f, 0.3f, 5.2f}, 0.02f * k);
        box(b, {0, 0.92f, -2.9f}, {1.4f, 0.26f, 0.14f}, 0.03f * k);
        // The fifth wheel stacks upward: the base ends at y 1.21, the plate at 1.26, and the
        // yellow strip rises to 1.267, just over the plate so that it stays visible.
        if (!style.rigid) {
            b.color = Color::hex(0x4b4f57);
            box(b, {0, 1.14f, -1.6f}, {1.1f, 0.14f, 1.0f}, 0.03f * k);
            b.color = palette::shade(palette::hazardBlack, 1.2f);
            box(b, {0, 1.23f, -1.55f}, {1.5f, 0.06f, 1.3f}, 0.02f * k);
            b.color = palette::hazardYellow;
            box(b, {0, 1.262f, -1.95f}, {0.2f, 0.01f, 0.6f});
        }
        // Fuel tank (aluminium) and battery box.
        b.color = palette::chrome;
        tankAlongZ(b, {-1.0f, 0.72f, 0}, 0.32f, -0.55f, 0.7f, 0.05f * k, plain ? 8 : 16);
        b.color = palette::plasticBlack;
        box(b, {1.0f, 0.72f, 0.05f}, {0.5f, 0.5f, 0.9f}, 0.04f * k);
        // Exhaust stack behind the cab.
        b.color = palette::chrome;
        {
            // With its radius of 0.08 the stack reaches z 0.1, which leaves 0.05 to the cab's back
            // wall at 0.15. Its top at 3.95 stays under the fairing's 4.02.
            TransformScope e(b, translation({1.05f, 0, 0.02f}));
            cylinder(b, 0.08f, 1.2f, 3.95f, plain ? 5 : 10, 0.02f * k);
        }
        // Rear mudguards with flaps.
        for (float s : {-1.f, 1.f}) {
            if (!style.rigid) {
                b.color = palette::plasticBlack;
                // The guard's underside is at 1.09, which leaves 0.05 above the wheel's top at
                // 1.04.
                box(b, {s * 0.98f, 1.12f, kRearAxle}, {0.62f, 0.06f, 1.3f}, 0.02f * k);
                b.color = palette::rubber;
                box(b, {s * 0.98f, 0.62f, kRearAxle - 0.7f}, {0.6f, 0.9f, 0.03f}, 0.01f * k);
            }
            // Steps below the doors.
            b.color = Color::hex(0x7a7e86);
            box(b, {s * (kHalfW - 0.05f), 0.55f, 1.05f}, {0.3f, 0.06f, 0.5f}, 0.015f * k);
            // Mirror arms and mirrors.
            b.color = palette::plasticBlack;
            if (!plain) {
                box(b, {s * (kHalfW + 0.12f), 2.9f, 2.3f}, {0.26f, 0.05f, 0.05f}, 0.01f);
                box(b, {s * (kHalfW + 0.12f), 2.3f, 2.3f}, {0.26f, 0.05f, 0.05f}, 0.01f);
            }
            // The mirror housing is kept in the plain copy because it stands out from the cab's
            // silhouette; its thin arms and the glass are not.
            box(b, {s * (kHalfW + 0.27f), 2.6f, 2.3f}, {0.1f, 0.72f, 0.22f}, 0.03f * k);
            if (!plain) {
                b.color = palette::chrome;
                // The housing's rear face is at z 2.19, and the glass covers it from there to
                // 2.18, facing backward.
                box(b, {s * (kHalfW + 0.27f), 2.6f, 2.185f}, {0.08f, 0.66f, 0.01f});
            }
            // Front wheel arches.
            b.color = palette::plasticBlack;
            // Centre, radius and angles repeat the cut-out in cabOutline, so that the trim follows
            // the arch's edge.
            styling::archTrim(b, {s * kHalfW, kWheelR, kFrontAxle}, 0.64f, kHalfW * 2 - 0.05f, 156, 24, plain ? 4 : 9);
        }
        // Rear light bar.
        b.color = palette::chassis;
        if (!style.rigid) box(b, {0, 0.78f, -2.95f}, {2.2f, 0.16f, 0.08f}, 0.02f * k);
        b.color = palette::plate;
        box(b, {0, 1.65f, 2.535f}, {0.52f, 0.12f, 0.02f}, 0.01f * k);
    }

    for (float s : {-1.f, 1.f}) {
        lens(b, palette::headLampOff, {s * 0.85f, 1.05f, 2.62f}, {0.42f, 0.16f}, {0, 0, 1}, 0.05f);
        if (!plain) lens(b, palette::indicatorOff, {s * 1.12f, 1.05f, 2.6f}, {0.14f, 0.14f}, {0, 0, 1}, 0.05f);
        if (!style.rigid) {
            lens(b, palette::tailLampOff, {s * 0.8f, 0.78f, -3.0f}, {0.3f, 0.12f}, {0, 0, -1}, 0.04f);
            if (!plain) {
                lens(b, palette::indicatorOff, {s * 1.02f, 0.78f, -3.0f}, {0.12f, 0.12f}, {0, 0, -1}, 0.04f);
                lens(b, palette::headLampOff, {s * 0.55f, 0.78f, -3.0f}, {0.12f, 0.12f}, {0, 0, -1}, 0.04f);
            }
        }
        if (!plain)
            lens(b, palette::indicatorOff, {s * (kHalfW + 0.005f), 3.3f, 2.1f}, {0.2f, 0.06f}, {s, 0, 0}, 0.03f);
    }
    return finishBody(b, plain ? "Tractor Body Plain" : "Tractor Body");
}

/// A door's look in vehicle space (`plain` as tractorBody's).
void tractorDoor(MeshBuilder& d, float s, bool plain) {
    d.color = Color(1, 1, 1, 1);
    sideExtrude(d, {{1.05f, 1.12f}, {2.2f, 1.12f}, {2.28f, 2.4f}, {2.22f, 3.2f}, {1.05f, 3.2f}}, 0.05f,
                plain ? 0.f : 0.015f, s * (kHalfW + 0.015f));
    // The handle sits near the rear edge, away from the hinge, and its y and z are those of the
    // handle anchors in makeTractor.
    if (!plain) {
        ColorScope c(d, palette::chrome, vehicleSlot::Trim);
        box(d, {s * (kHalfW + 0.05f), 2.1f, 1.3f}, {0.035f, 0.05f, 0.22f}, 0.012f);
    }
    ColorScope g(d, palette::glass, vehicleSlot::Glass);
    // The glass is drawn in both versions and lies 5 mm outside the door's outer face, which is at
    // kHalfW + 0.04.
    styling::sidePane(d, {{1.15f, 2.45f}, {2.12f, 2.45f}, {2.1f, 3.1f}, {1.15f, 3.1f}}, s * (kHalfW + 0.045f));
    styling::tintGlass(d, 2.3f, 3.2f);
}
}  // namespace

VehicleModel makeTractor(const TractorStyle& style) {
    VehicleModel v;
    v.name = "Tractor";
    auto mats = bodyMaterials(style.paint);
    MeshPtr body = tractorBody(style, false);
    // The plain mesh is attached to the full one, so the model still lists a single body part.
    showPlainFrom(*body, tractorBody(style, true), kPlainFrom);
    v.parts.push_back(PartModel{"Body", body, mats, Vec3(0), identityQuat()});

    // The top is the fairing's 4.02. The mirrors, centred 0.27 beyond kHalfW, are left out of the
    // box.
    v.bodyBounds = Bounds::fromMinMax({-kHalfW, 0.6f, -3.0f}, {kHalfW, 4.02f, 2.6f});

    for (bool left : {true, false}) {
        float s = left ? -1.f : 1.f;
        // The hinge's z of 2.28 is the foremost point of the door's outline, so the door swings
        // about its front edge.
        Vec3 hinge{s * (kHalfW + 0.02f), 1.8f, 2.28f};
        // The lambda holds `s` by reference, so it may be called only while this pass of the loop
        // is running.
        v.doors.push_back(
            sideDoor(left, hinge, mats, kPlainFrom, [&](MeshBuilder& d, bool plain) { tractorDoor(d, s, plain); }));
    }

    for (bool left : {true, false}) {
        float s = left ? -1.f : 1.f;
        const char* side = left ? "L" : "R";
        auto name = [&](const char* n) { return std::string(n) + side; };
        v.lamps.push_back(lamp(name("HeadLamp"), LampKind::Head, {s * 0.85f, 1.05f, 2.645f}, {0.4f, 0.14f}, {0, 0, 1}));
        v.lamps.push_back(
            lamp(name("TailLamp"), LampKind::Tail, {s * 0.8f, 0.78f, -3.02f}, {0.24f, 0.08f}, {0, 0, -1}));
        // The brake lamp shares its place with the tail lamp but is larger and 5 mm further back,
        // so it covers the tail lamp and their faces do not coincide.
        v.lamps.push_back(
            lamp(name("BrakeLamp"), LampKind::Brake, {s * 0.8f, 0.78f, -3.025f}, {0.28f, 0.1f}, {0, 0, -1}));
        v.lamps.push_back(
            lamp(name("ReverseLamp"), LampKind::Reverse, {s * 0.55f, 0.78f, -3.02f}, {0.1f, 0.1f}, {0, 0, -1}));
        // Front, rear and side indicators on one side share a kind, which lets them be picked out
        // together by side.
        LampKind ind = left ? LampKind::IndicatorLeft : LampKind::IndicatorRight;
        v.lamps.push_back(lamp(name("IndicatorFront"), ind, {s * 1.12f, 1.05f, 2.625f}, {0.12f, 0.12f}, {0, 0, 1}));
        v.lamps.push_back(lamp(name("IndicatorRear"), ind, {s * 1.02f, 0.78f, -3.02f}, {0.1f, 0.1f}, {0, 0, -1}));
        v.lamps.push_back(
            lamp(name("IndicatorSide"), ind, {s * (kHalfW + 0.02f), 3.3f, 2.1f}, {0.18f, 0.05f}, {s, 0, 0}));
    }

    for (bool front : {true, false})
        for (float s : {-1.f, 1.f}) {
            std::string n = std::string("Wheel") + (front ? "F" : "R") + (s < 0 ? "L" : "R");
            float w = front ? 0.34f : 0.56f;
            // The narrower front wheels are set further out, so that position plus half the width
            // comes to 1.20 in front and 1.23 behind, both close to the cab's side at 1.225.
            float x = front ? 1.03f : 0.95f;
            v.wheels.push_back(wheel(n, {s * x, kWheelR, front ? kFrontAxle : kRearAxle}, kWheelR, w, front, front,
                                     !front, palette::rim, 8));
        }

    v.anchors = {{std::string(anchorName::Seat), {-0.6f, 1.95f, 1.45f}, identityQuat()},
                 {std::string(anchorName::HandleLeft), {-(kHalfW + 0.08f), 2.1f, 1.3f}, euler(0, -90, 0)},
                 {std::string(anchorName::HandleRight), {kHalfW + 0.08f, 2.1f, 1.3f}, euler(0, 90, 0)},
                 {std::string(anchorName::Hitch), {0, 1.27f, -1.65f}, identityQuat()},
                 {std::string(anchorName::CameraTarget), {0, 2.2f, 0.5f}, identityQuat()},
                 {std::string(anchorName::CameraPivot), {0, 5.0f, -11.0f}, identityQuat()},
                 {std::string(anchorName::ExitLeft), {-2.0f, 0, 1.3f}, euler(0, -90, 0)},
                 {std::string(anchorName::ExitRight), {2.0f, 0, 1.3f}, euler(0, 90, 0)}};
    v.mass = 8000;
    // The axles are equally far from the origin, so a z of 0.4 puts the centre of mass ahead of
    // their midpoint, toward the cab.
    v.centerOfMass = {0, 1.0f, 0.4f};
    return v;
}

}  // namespace hy::models
