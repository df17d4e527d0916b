#include "content/models/vehicles/Car.h"

#include "content/models/kit/Polygon.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/VehicleParts.h"
#include "content/models/vehicles/VehicleStyling.h"

namespace hy::models {

using namespace vehicleParts;

namespace {
constexpr float kHalfW = 0.89f;    // lower body
constexpr float kCabHalf = 0.78f;  // cabin sides
constexpr float kWheelR = 0.33f;
constexpr float kAxle = 1.3f;  // front axle at +z, rear at -z
constexpr float kArchR = 0.43f;
const Vec3 kCarFrontFacing = glm::normalize(Vec3(0, 0.53f, 0.85f));
/// The body and doors show their plain copies from this many metres at the highest quality.
constexpr float kPlainFrom = 40;

/// The lower body's side; `archSteps` segments round each wheel arch.
std::vector<Vec2> lowerOutline(int archSteps) {
    std::vector<Vec2> o{{-1.95f, 0.22f}};
    auto rear = arc({-kAxle, kWheelR}, kArchR, 195, -15, archSteps);
    o.insert(o.end(), rear.begin(), rear.end());
    auto front = arc({kAxle, kWheelR}, kArchR, 195, -15, archSteps);
    o.insert(o.end(), front.begin(), front.end());
    std::vector<Vec2> rest{{2.0f, 0.22f},  {2.12f, 0.28f},  {2.17f, 0.42f},  {2.15f, 0.62f}, {2.06f, 0.77f},
                           {1.86f, 0.86f}, {1.3f, 0.92f},   {0.98f, 0.95f},  {-1.5f, 0.99f}, {-1.86f, 0.97f},
                           {-2.03f, 0.9f}, {-2.08f, 0.62f}, {-2.06f, 0.36f}, {-2.0f, 0.26f}};
    o.insert(o.end(), rest.begin(), rest.end());
    return o;
}

/// A pickup's short cab: it ends behind the doors with an upright back.
std::vector<Vec2> pickupCabOutline() {
    return {{1.18f, 0.8f}, {0.2f, 1.41f}, {0.05f, 1.44f}, {-0.5f, 1.44f}, {-0.6f, 1.4f}, {-0.62f, 0.7f}, {0.6f, 0.7f}};
}

/// The bed: floor, drop sides with a top rail, a headboard and a tailgate, and the floor's ribs (`plain`: the
/// same boxes unbevelled, without the rails, ribs and handle).
void pickupBed(MeshBuilder& b, bool plain) {
    const float z0 = -2.02f, z1 = -0.7f, floor = 0.92f, top = 1.36f, t = 0.06f;
    const float bevel = plain ? 0.f : 0.02f;
    box(b, {0, floor + 0.02f, (z0 + z1) / 2}, {kHalfW * 2 - 0.04f, 0.05f, z1 - z0}, plain ? 0.f : 0.01f);
    for (float s : {-1.f, 1.f}) {
        box(b, {s * (kHalfW - t / 2), (floor + top) / 2, (z0 + z1) / 2}, {t, top - floor, z1 - z0}, bevel);
        if (!plain) box(b, {s * (kHalfW - t / 2), top, (z0 + z1) / 2}, {t + 0.04f, 0.05f, z1 - z0 + 0.02f}, bevel);
    }
    box(b, {0, (floor + top) / 2 + 0.02f, z1 - t / 2}, {kHalfW * 2, top - floor + 0.04f, t}, bevel);
    box(b, {0, (floor + top) / 2, z0 + t / 2}, {kHalfW * 2, top - floor, t}, bevel);
    if (plain) return;
    ColorScope r(b, palette::plasticBlack, vehicleSlot::Trim);
    for (int i = 0; i < 5; ++i)
        box(b, {-0.6f + 0.3f * float(i), floor + 0.06f, (z0 + z1) / 2}, {0.06f, 0.03f, z1 - z0 - 0.1f}, 0.01f);
    box(b, {0, top - 0.12f, z0 - 0.005f}, {0.5f, 0.05f, 0.02f}, 0.01f);
}

std::vector<Vec2> cabinOutline() {
    // The foot lies inside the lower body, deep enough that the chamfer has room on every edge.
    return {{1.18f, 0.8f},   {0.2f, 1.41f},  {0.05f, 1.44f}, {-0.9f, 1.44f},
            {-1.04f, 1.41f}, {-1.8f, 0.86f}, {-1.8f, 0.7f},  {0.6f, 0.7f}};
}

/// The body's mesh; `plain` keeps its outline and colours for where it is a few dozen pixels long: no bevels,
/// fewer sides round the arches, one band for the grille's bars, and none of the bits under a pixel there
/// (mirror stalks and glass, the reversing lenses).
MeshPtr carBody(const CarStyle& style, bool plain) {
    MeshBuilder b;
    b.setTransform(scaling(style.scale));
    const Color paintWhite(1, 1, 1, 1);
    const float bevel = plain ? 0.f : 1.f;

    // Shell: lower body and cabin, both extruded from side outlines and chamfered.
    b.color = paintWhite;
    sideExtrude(b, lowerOutline(plain ? 4 : 10), kHalfW * 2, 0.07f * bevel, 0, 35);
    sideExtrude(b, style.pickupBed ? pickupCabOutline() : cabinOutline(), kCabHalf * 2, 0.09f * bevel, 0, 35);
    if (style.pickupBed) pickupBed(b, plain);

    // Glass: windscreen, rear window, side windows behind the doors, all tinted darker low down.
    {
        ColorScope g(b, palette::glass, vehicleSlot::Glass);
        styling::slopedPane(b, {1.18f, 0.8f}, {0.2f, 1.41f}, kCabHalf - 0.1f, 0.22f, 0.008f);
        if (style.pickupBed) {
            styling::slopedPane(b, {-0.6f, 1.36f}, {-0.62f, 1.0f}, kCabHalf - 0.14f, 0.1f, 0.008f);
        } else {
            styling::slopedPane(b, {-1.04f, 1.41f}, {-1.8f, 0.86f}, kCabHalf - 0.1f, 0.12f, 0.008f);
            for (float s : {-1.f, 1.f})
                styling::sidePane(b, {{-0.42f, 1.0f}, {-0.42f, 1.35f}, {-1.0f, 1.35f}, {-1.46f, 1.0f}},
                                  s * (kCabHalf + 0.004f));
        }
        styling::tintGlass(b, 0.95f, 1.42f);
    }

    // Trim: bumpers, grille, sills, arch flares and liners, plates.
    {
        ColorScope t(b, palette::plasticBlack, vehicleSlot::Trim);
        box(b, {0, 0.36f, 2.1f}, {kHalfW * 2 + 0.04f, 0.2f, 0.24f}, 0.07f * bevel);
        box(b, {0, 0.38f, -2.02f}, {kHalfW * 2 + 0.04f, 0.2f, 0.24f}, 0.07f * bevel);
        for (float s : {-1.f, 1.f}) {
            box(b, {s * (kHalfW + 0.005f), 0.27f, 0}, {0.05f, 0.1f, 1.66f}, 0.02f * bevel);
            for (float z : {-kAxle, kAxle})
                styling::archTrim(b, {s * kHalfW, kWheelR, z}, kArchR, kHalfW * 2 - 0.02f, 195, -15, plain ? 4 : 9);
        }
        if (plain) {
            // The grille's bars as one band of chrome across it.
            b.color = palette::shade(palette::plasticBlack, 0.7f);
            box(b, {0, 0.53f, 2.15f}, {0.72f, 0.16f, 0.04f});
            b.color = palette::chrome;
            box(b, {0, 0.53f, 2.17f}, {0.68f, 0.06f, 0.02f});
        } else {
            styling::grille(b, {0, 0.53f, 2.15f}, {0.72f, 0.16f}, 3);
        }
        b.color = palette::plate;
        box(b, {0, 0.38f, 2.235f}, {0.48f, 0.11f, 0.02f}, 0.01f * bevel);
        box(b, {0, 0.62f, -2.085f}, {0.48f, 0.11f, 0.02f}, 0.01f * bevel);
    }

    // Mirrors on stalks at the foot of the windscreen pillars.
    for (float s : {-1.f, 1.f}) {
        b.color = paintWhite;
        box(b, {s * 0.97f, 1.04f, 0.8f}, {0.2f, 0.13f, 0.12f}, 0.04f * bevel);
        if (plain) continue;
        ColorScope t(b, palette::plasticBlack, vehicleSlot::Trim);
        box(b, {s * 0.86f, 1.0f, 0.82f}, {0.08f, 0.05f, 0.06f}, 0.01f);
        b.color = palette::chrome;
        box(b, {s * 0.97f, 1.04f, 0.735f}, {0.16f, 0.09f, 0.01f}, 0.003f);
    }

    // Lenses, unlit (the lit parts lie over them).
    for (float s : {-1.f, 1.f}) {
        lens(b, palette::headLampOff, {s * 0.58f, 0.69f, 2.105f}, {0.4f, 0.13f}, kCarFrontFacing, 0.07f);
        lens(b, palette::indicatorOff, {s * 0.66f, 0.56f, 2.16f}, {0.2f, 0.05f}, {0, 0, 1});
        lens(b, palette::tailLampOff, {s * 0.6f, 0.79f, -2.04f}, {0.36f, 0.14f}, {0, 0, -1}, 0.06f);
        lens(b, palette::indicatorOff, {s * 0.6f, 0.69f, -2.07f}, {0.3f, 0.05f}, {0, 0, -1});
        if (plain) continue;
        lens(b, palette::headLampOff, {s * 0.32f, 0.79f, -2.055f}, {0.12f, 0.09f}, {0, 0, -1});
    }

    if (style.spoiler) {
        // A wing over the tail on two stands.
        ColorScope t(b, palette::plasticBlack, vehicleSlot::Trim);
        for (float s : {-0.5f, 0.5f}) box(b, {s, 1.08f, -1.86f}, {0.06f, 0.2f, 0.12f}, 0.02f * bevel);
        b.color = paintWhite;
        b.setSlot(0);
        box(b, {0, 1.2f, -1.9f}, {1.7f, 0.05f, 0.34f}, 0.02f * bevel);
        for (float s : {-1.f, 1.f}) box(b, {s * 0.86f, 1.15f, -1.9f}, {0.03f, 0.16f, 0.38f}, 0.01f * bevel);
    }
    return finishBody(b, plain ? "Car Body Plain" : "Car Body");
}

/// A door's look in vehicle space, hinged at its front edge (`plain` as carBody's).
void carDoor(MeshBuilder& d, Vec3 S, float s, bool plain) {
    d.setTransform(scaling(S));
    d.color = Color(1, 1, 1, 1);
    sideExtrude(d, {{-0.4f, 0.3f}, {0.86f, 0.3f}, {0.86f, 0.94f}, {-0.4f, 0.97f}}, 0.04f, plain ? 0.f : 0.012f,
                s * (kHalfW + 0.01f));
    {
        ColorScope c(d, palette::chrome, vehicleSlot::Trim);
        if (!plain) box(d, {s * (kHalfW + 0.04f), 0.84f, -0.22f}, {0.03f, 0.04f, 0.17f}, 0.012f);
        d.color = palette::plasticBlack;
        box(d, {s * (kHalfW + 0.032f), 0.55f, 0.25f}, {0.012f, 0.05f, 1.1f}, plain ? 0.f : 0.005f);
    }
    ColorScope g(d, palette::glass, vehicleSlot::Glass);
    styling::sidePane(d, {{0.8f, 1.0f}, {0.22f, 1.34f}, {-0.32f, 1.35f}, {-0.32f, 1.0f}}, s * (kCabHalf + 0.012f));
    styling::tintGlass(d, 0.95f, 1.4f);
}
}  // namespace

VehicleModel makeCar(const CarStyle& style) {
    VehicleModel v;
    v.name = style.pickupBed ? "Pickup" : "Car";
    auto mats = bodyMaterials(style.paint);
    const Vec3 S = style.scale;
    auto P = [&](Vec3 q) { return q * S; };
    const Vec3 frontFacing = kCarFrontFacing;

    MeshPtr body = carBody(style, false);
    showPlainFrom(*body, carBody(style, true), kPlainFrom);
    v.parts.push_back(PartModel{"Body", body, mats, Vec3(0), identityQuat()});
    v.bodyBounds = v.parts[0].mesh->bounds;

    // Doors, hinged at their front edge.
    for (bool left : {true, false}) {
        float s = left ? -1.f : 1.f;
        Vec3 hinge = P({s * (kHalfW + 0.015f), 0.6f, 0.86f});
        v.doors.push_back(
            sideDoor(left, hinge, mats, kPlainFrom, [&](MeshBuilder& d, bool plain) { carDoor(d, S, s, plain); }));
    }

    // Lit lamps.
    for (bool left : {true, false}) {
        float s = left ? -1.f : 1.f;
        const char* side = left ? "L" : "R";
        auto name = [&](const char* n) { return std::string(n) + side; };
        v.lamps.push_back(lamp(name("HeadLamp"), LampKind::Head, P({s * 0.58f, 0.69f, 2.14f}),
                               Vec2(0.38f, 0.11f) * Vec2(S.x, S.y), frontFacing));
        v.lamps.push_back(lamp(name("TailLamp"), LampKind::Tail, P({s * 0.6f, 0.79f, -2.075f}),
                               Vec2(0.3f, 0.1f) * Vec2(S.x, S.y), {0, 0, -1}));
        v.lamps.push_back(lamp(name("BrakeLamp"), LampKind::Brake, P({s * 0.6f, 0.79f, -2.08f}),
                               Vec2(0.34f, 0.12f) * Vec2(S.x, S.y), {0, 0, -1}));
        v.lamps.push_back(lamp(name("ReverseLamp"), LampKind::Reverse, P({s * 0.32f, 0.79f, -2.08f}),
                               Vec2(0.1f, 0.07f) * Vec2(S.x, S.y), {0, 0, -1}));
        LampKind ind = left ? LampKind::IndicatorLeft : LampKind::IndicatorRight;
        v.lamps.push_back(lamp(name("IndicatorFront"), ind, P({s * 0.66f, 0.56f, 2.18f}),
                               Vec2(0.19f, 0.045f) * Vec2(S.x, S.y), {0, 0, 1}));
        v.lamps.push_back(lamp(name("IndicatorRear"), ind, P({s * 0.6f, 0.69f, -2.09f}),
                               Vec2(0.28f, 0.045f) * Vec2(S.x, S.y), {0, 0, -1}));
    }

    // Wheels: front steer, front drive.
    for (bool front : {true, false})
        for (float s : {-1.f, 1.f}) {
            std::string n = std::string("Wheel") + (front ? "F" : "R") + (s < 0 ? "L" : "R");
            float R = kWheelR * S.y;
            v.wheels.push_back(wheel(n, {s * 0.77f * S.x, R, (front ? kAxle : -kAxle) * S.z}, R, 0.22f * S.x, front,
                                     front, front, style.rimColor, style.spokes));
        }

    v.anchors = {{std::string(anchorName::Seat), P({-0.38f, 0.52f, -0.15f}), identityQuat()},
                 {std::string(anchorName::HandleLeft), P({-(kHalfW + 0.06f), 0.84f, -0.22f}), euler(0, -90, 0)},
                 {std::string(anchorName::HandleRight), P({kHalfW + 0.06f, 0.84f, -0.22f}), euler(0, 90, 0)},
                 {std::string(anchorName::Hitch), P({0, 0.45f, -2.2f}), identityQuat()},
                 {std::string(anchorName::CameraTarget), P({0, 1.0f, 0.2f}), identityQuat()},
                 {std::string(anchorName::CameraPivot), P({0, 2.3f, -6.2f}), identityQuat()},
                 {std::string(anchorName::ExitLeft), P({-1.55f, 0, -0.1f}), euler(0, -90, 0)},
                 {std::string(anchorName::ExitRight), P({1.55f, 0, -0.1f}), euler(0, 90, 0)}};
    if (style.pickupBed) {
        // Three places on the bed floor for the load, front to back.
        for (int i = 0; i < 3; ++i)
            v.anchors.push_back({"Load" + std::to_string(i), P({0, 0.97f, -0.95f - 0.42f * float(i)}), identityQuat()});
    }
    v.mass = (style.pickupBed ? 1700 : 1300) * S.x * S.y * S.z;
    v.centerOfMass = {0, 0.5f, 0.05f};
    return v;
}

}  // namespace hy::models
