/*
 * Builds the forklift as geometry and data in one pass: boxes, posts and cylinders go into mesh
 * builders, and the finished meshes join lamps, wheels, anchors and mass figures in one
 * VehicleModel. Coordinates are in vehicle space, with y up from the ground, +z forward and the
 * left side at negative x. The carriage and the two fork arms get builders of their own and are
 * drawn around local origins, because they move apart from the body. All three are placed from
 * forkliftCarriageRest, so a change to that point shifts them together.
 */
#include "content/models/vehicles/Forklift.h"

#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/VehicleParts.h"
#include "engine/render/Material.h"

namespace hy::models {

using namespace vehicleParts;

namespace {
constexpr float kHalfW = 0.6f;
constexpr float kFrontAxle = 0.62f, kRearAxle = -0.78f;
constexpr float kFrontR = 0.33f, kRearR = 0.27f;
constexpr float kMastZ = 1.08f;     ///< the mast's uprights, front face
constexpr float kCarriageZ = 1.2f;  ///< the carriage plate's front face
constexpr float kGuardTop = 2.12f;

// Lays a square bar of thickness w between two points: the box is built upright around the origin,
// turned from up onto the direction from a to c, then moved to the midpoint. A lever from (0.22,
// 1.15, 0.72) to (0.22, 1.5, 0.62) gets a length of about 0.364 and its centre at (0.22, 1.325,
// 0.67). The two ends must differ, since the direction is divided by the length.
void post(MeshBuilder& b, Vec3 a, Vec3 c, float w) {
    const Vec3 d = c - a;
    const float len = glm::length(d);
    const Quat r = glm::rotation(axis::up, d / len);
    TransformScope t(b, translation((a + c) * 0.5f) * rotation(r));
    box(b, Vec3(0), {w, len, w}, 0.015f);
}
}  // namespace

Vec3 forkliftCarriageRest() { return {0, 0.04f, kCarriageZ}; }

VehicleModel makeForklift(Color paint) {
    VehicleModel v;
    v.name = "Forklift";
    auto mats = bodyMaterials(paint);
    const Color white(1, 1, 1, 1);
    MeshBuilder b;
    b.color = white;

    // Chassis, the step either side and the hood over the engine behind the seat.
    box(b, {0, 0.58f, -0.1f}, {kHalfW * 2, 0.62f, 2.05f}, 0.08f);
    box(b, {0, 0.98f, -0.52f}, {kHalfW * 2 - 0.1f, 0.2f, 0.9f}, 0.07f);
    // The front fenders over the drive wheels, and the dash with the steering column.
    for (float s : {-1.f, 1.f}) box(b, {s * (kHalfW + 0.06f), 0.82f, kFrontAxle}, {0.24f, 0.08f, 0.8f}, 0.03f);
    box(b, {0, 1.0f, 0.68f}, {0.9f, 0.36f, 0.42f}, 0.06f);
    {
        // The trim slot holds to the end of this block; the assignments to b.color further down
        // change the colour alone.
        ColorScope t(b, palette::chassis, vehicleSlot::Trim);
        // The counterweight: a heavy rounded block across the back.
        box(b, {0, 0.72f, -1.2f}, {kHalfW * 2 + 0.06f, 1.0f, 0.42f}, 0.14f);
        box(b, {0, 0.22f, -0.1f}, {kHalfW * 2 - 0.2f, 0.2f, 1.9f}, 0.03f);
        // Towing eye and the rear light housings.
        box(b, {0, 0.45f, -1.44f}, {0.2f, 0.14f, 0.08f}, 0.02f);
        b.color = palette::plasticBlack;
        // Seat and its back, the steering column and wheel, the levers.
        box(b, {0, 1.14f, -0.32f}, {0.5f, 0.1f, 0.46f}, 0.04f);
        box(b, {0, 1.42f, -0.58f}, {0.5f, 0.5f, 0.1f}, 0.04f);
        post(b, {0, 1.1f, 0.62f}, {0, 1.46f, 0.42f}, 0.07f);
        {
            TransformScope w(b, translation({0, 1.48f, 0.4f}) * rotation(Vec3(-60, 0, 0)));
            cylinder(b, 0.19f, -0.015f, 0.015f, 18, 0.01f);
        }
        for (float x : {0.22f, 0.3f, 0.38f}) post(b, {x, 1.15f, 0.72f}, {x, 1.5f, 0.62f}, 0.025f);
        b.color = palette::hazardBlack;
        // The step plates and the grips on the guard.
        for (float s : {-1.f, 1.f}) box(b, {s * (kHalfW + 0.01f), 0.44f, -0.05f}, {0.04f, 0.06f, 0.5f}, 0.01f);
        // Overhead guard: four posts and a slatted roof.
        b.color = Color::hex(0x3b3e45);
        for (float s : {-1.f, 1.f}) {
            // The front posts lean back from z 0.9 to 0.55 and the rear ones forward from -0.95 to
            // -0.82, so their tops land within the side rails, which run from -0.88 to 0.62.
            post(b, {s * 0.56f, 0.95f, 0.9f}, {s * 0.54f, kGuardTop, 0.55f}, 0.07f);
            post(b, {s * 0.56f, 1.2f, -0.95f}, {s * 0.54f, kGuardTop, -0.82f}, 0.07f);
            box(b, {s * 0.54f, kGuardTop, -0.13f}, {0.08f, 0.07f, 1.5f}, 0.02f);
        }
        // Seven slats from z -0.78 to 0.54, both ends inside the side rails; a longer roof needs
        // more slats as well as longer rails.
        for (int i = 0; i < 7; ++i)
            box(b, {0, kGuardTop + 0.02f, -0.78f + float(i) * 0.22f}, {1.1f, 0.04f, 0.06f}, 0.01f);
        // The mast: two channel uprights, the cross ties and the lift cylinder.
        b.color = Color::hex(0x41444b);
        for (float s : {-1.f, 1.f}) {
            // Half the depth is taken off kMastZ here and in the next box, so both halves of the
            // channel end flush at the mast's front face.
            box(b, {s * 0.42f, 1.2f, kMastZ - 0.07f}, {0.1f, 2.3f, 0.14f}, 0.015f);
            box(b, {s * 0.33f, 1.25f, kMastZ - 0.05f}, {0.06f, 2.3f, 0.1f}, 0.01f);
        }
        for (float y : {0.2f, 1.2f, 2.3f}) box(b, {0, y, kMastZ - 0.07f}, {0.92f, 0.1f, 0.1f}, 0.015f);
        b.color = palette::chrome;
        {
            // At z 0.88 with a radius of 0.05 the cylinder ends at 0.93, just behind the uprights,
            // whose back face is at 0.94.
            TransformScope c(b, translation({0, 0, kMastZ - 0.2f}));
            cylinder(b, 0.05f, 0.25f, 2.1f, 12, 0.01f);
        }
        b.color = Color::hex(0x2a2b2e);
        for (float s : {-1.f, 1.f}) box(b, {s * 0.16f, 1.3f, kMastZ - 0.02f}, {0.03f, 1.9f, 0.03f}, 0);
        // Lamps: head lamps on the front posts, the beacon on the roof.
        b.color = palette::hazardYellow;
        {
            // The base at kGuardTop + 0.04 is exactly the top of the slats, so the beacon stands
            // on the roof.
            TransformScope c(b, translation({0.3f, kGuardTop + 0.04f, -0.7f}));
            cylinder(b, 0.07f, 0, 0.12f, 12, 0.01f);
        }
    }
    for (float s : {-1.f, 1.f}) {
        lens(b, palette::headLampOff, {s * 0.56f, 1.95f, 0.62f}, {0.12f, 0.1f}, {0, 0, 1});
        // The counterweight's back face is at z -1.41, which leaves this lens 5 mm proud of it.
        lens(b, palette::tailLampOff, {s * 0.5f, 0.95f, -1.415f}, {0.16f, 0.08f}, {0, 0, -1});
    }
    v.parts.push_back(PartModel{"Body", finishBody(b, "Forklift Body"), mats, Vec3(0), identityQuat()});

    // The carriage: a plate across the front of the mast with the load backrest above it.
    MeshBuilder c;
    {
        // Local z 0 is the plate's front face, hence the -0.04 on pieces 0.08 deep. At rest the
        // plate's back comes to z 1.12, clear of the mast's front at 1.08.
        ColorScope t(c, Color::hex(0x3b3e45), vehicleSlot::Trim);
        box(c, {0, 0.28f, -0.04f}, {1.1f, 0.12f, 0.08f}, 0.015f);
        box(c, {0, 0.62f, -0.04f}, {1.1f, 0.12f, 0.08f}, 0.015f);
        for (float s : {-1.f, 1.f}) box(c, {s * 0.5f, 0.9f, -0.04f}, {0.06f, 1.3f, 0.06f}, 0.01f);
        box(c, {0, 1.52f, -0.04f}, {1.06f, 0.05f, 0.05f}, 0.01f);
        for (int i = 0; i < 5; ++i) box(c, {-0.36f + float(i) * 0.18f, 1.1f, -0.04f}, {0.035f, 0.8f, 0.035f}, 0);
    }
    v.parts.push_back(
        PartModel{"Carriage", finishBody(c, "Forklift Carriage"), mats, forkliftCarriageRest(), identityQuat()});

    // The fork arms: a shank hung on the carriage bar and a tapered blade along z.
    auto steel = Material::create("Fork Steel", ShaderKind::Lit, Color(1, 1, 1, 1));
    // Both arms refer to this one material, so a later change to it shows on the pair.
    steel->setFloat("_Glossiness", 0.35f);
    for (float s : {-1.f, 1.f}) {
        MeshBuilder f;
        f.color = Color::hex(0x4a4d52);
        box(f, {0, 0.34f, 0.02f}, {0.11f, 0.62f, 0.05f}, 0.01f);
        box(f, {0, 0.025f, kForkBladeLength * 0.5f}, {0.11f, 0.05f, kForkBladeLength}, 0.008f);
        box(f, {0, 0.09f, 0.06f}, {0.11f, 0.1f, 0.1f}, 0.01f);
        f.color = Color::hex(0x8a8d92);
        // A lighter strip at the blade's tip, its top 6 mm above the blade's upper face at 0.05 so
        // that the two do not coincide.
        box(f, {0, 0.052f, kForkBladeLength - 0.04f}, {0.1f, 0.008f, 0.08f}, 0);
        // The arm's place is in vehicle space, not relative to the carriage part, so whatever
        // lifts the carriage has to lift the arms too. The extra 0.01 in z leaves the shank's back
        // 5 mm ahead of the plate.
        const Vec3 at = forkliftCarriageRest() + Vec3(s * 0.3f, 0, 0.01f);
        v.parts.push_back(PartModel{
            s < 0 ? "ForkLeft" : "ForkRight", f.build(s < 0 ? "ForkLeft" : "ForkRight"), {steel}, at, identityQuat()});
    }

    for (float s : {-1.f, 1.f}) {
        auto name = [&](const char* n) { return std::string(n) + (s < 0 ? "L" : "R"); };
        // The lamp shares the lens's x and y but sits 0.025 further out, so it is not hidden in
        // the lens. The brake lamps below keep the same distance from the tail lenses.
        v.lamps.push_back(lamp(name("HeadLamp"), LampKind::Head, {s * 0.56f, 1.95f, 0.645f}, {0.12f, 0.1f}, {0, 0, 1}));
        v.lamps.push_back(
            lamp(name("BrakeLamp"), LampKind::Brake, {s * 0.5f, 0.95f, -1.44f}, {0.16f, 0.08f}, {0, 0, -1}));
        v.lamps.push_back(
            lamp(name("ReverseLamp"), LampKind::Reverse, {s * 0.3f, 0.95f, -1.44f}, {0.08f, 0.08f}, {0, 0, -1}));
    }
    for (bool front : {true, false})
        for (float s : {-1.f, 1.f}) {
            std::string n = std::string("Wheel") + (front ? "F" : "R") + (s < 0 ? "L" : "R");
            // The radius doubles as the height of the wheel's centre, which puts both sizes of
            // wheel on the ground at y 0.
            const float r = front ? kFrontR : kRearR;
            v.wheels.push_back(wheel(n, {s * (front ? 0.66f : 0.58f), r, front ? kFrontAxle : kRearAxle}, r,
                                     front ? 0.26f : 0.18f, front, front, front, palette::hazardYellow, 6));
        }

    // The handles and exits are turned 90 degrees about y so that +z points away from their own
    // side of the truck. The exits lie at ground level, 1.3 out from the middle.
    v.anchors = {{std::string(anchorName::Seat), {0, 1.12f, -0.3f}, identityQuat()},
                 {std::string(anchorName::HandleLeft), {-(kHalfW + 0.05f), 1.05f, -0.1f}, euler(0, -90, 0)},
                 {std::string(anchorName::HandleRight), {kHalfW + 0.05f, 1.05f, -0.1f}, euler(0, 90, 0)},
                 {std::string(anchorName::CameraTarget), {0, 1.2f, 0.8f}, identityQuat()},
                 {std::string(anchorName::CameraPivot), {0, 3.6f, -6.5f}, identityQuat()},
                 {std::string(anchorName::ExitLeft), {-1.3f, 0, -0.1f}, euler(0, -90, 0)},
                 {std::string(anchorName::ExitRight), {1.3f, 0, -0.1f}, euler(0, 90, 0)}};
    // The box ends at the mast's front face, so the carriage and forks, which move, are outside
    // it.
    v.bodyBounds = Bounds::fromMinMax({-kHalfW - 0.02f, 0.12f, -1.42f}, {kHalfW + 0.02f, kGuardTop + 0.05f, kMastZ});
    v.mass = 3600;
    // Lies 0.27 behind the midpoint of the axles, toward the counterweight.
    v.centerOfMass = {0, 0.45f, -0.35f};
    return v;
}

}  // namespace hy::models
