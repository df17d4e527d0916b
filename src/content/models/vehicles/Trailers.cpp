/*
 * Builds box, flat and tank trailers and a two-part road train on a shared running gear. Each
 * maker fills in a Frame of z positions, draws its own body into a mesh builder, adds the chassis
 * and rear lenses to the same builder, and hands the lot to `finish`. That last step turns the
 * builder into the body mesh, so the geometry has to be complete by then. The same Frame also
 * places the wheels, lamps, anchors and bounds, which keeps them in line with the mesh when a
 * length changes.
 */
#include "content/models/vehicles/Trailers.h"

#include "content/models/kit/Polygon.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/VehicleParts.h"
#include "content/models/vehicles/VehicleStyling.h"

namespace hy::models {

using namespace vehicleParts;

namespace {

constexpr float kHalfW = 1.275f;
constexpr float kDeckY = 1.3f;  // underside of the body, on the fifth wheel
constexpr float kWheelR = 0.48f;

// The z positions that tell one trailer's running gear from another's, with `front` the larger
// end. `axles` must hold at least one entry and run from front to back, because `chassis` takes
// the first as the foremost and the last as the rearmost. The legs must stand far enough ahead of
// the first axle to leave the side guards a positive length.
struct Frame {
    float front, rear;         // z of the body's ends
    std::vector<float> axles;  // z of each axle
    float pinZ;                // king pin
    float legsZ;               // landing legs
};

// Beams, cross members, landing legs, side guards, rear bumper with lenses, mudguards.
void chassis(MeshBuilder& b, const Frame& f, Color accent) {
    ColorScope t(b, palette::chassis, vehicleSlot::Trim);
    float len = f.front - f.rear;
    for (float s : {-1.f, 1.f})
        box(b, {s * 0.48f, kDeckY - 0.22f, (f.front + f.rear) * 0.5f}, {0.14f, 0.42f, len - 0.2f}, 0.02f);
    // Starts 0.6 in from the rear and stops short of the front. A body from -6.8 to 6.8 gets
    // eleven members, from z -6.2 to 5.8.
    for (float z = f.rear + 0.6f; z < f.front - 0.3f; z += 1.2f)
        box(b, {0, kDeckY - 0.12f, z}, {1.1f, 0.14f, 0.1f}, 0.02f);
    // Pin plate.
    box(b, {0, kDeckY - 0.03f, f.pinZ}, {1.6f, 0.06f, 1.6f}, 0.02f);
    b.color = palette::shade(palette::chrome, 0.8f);
    {
        TransformScope p(b, translation({0, 0, f.pinZ}));
        // The pin hangs from 1.24, the underside of the pin plate, down to 1.14.
        cylinder(b, 0.05f, kDeckY - 0.16f, kDeckY - 0.06f, 8);
    }
    // Landing legs with feet and a crank.
    for (float s : {-1.f, 1.f}) {
        // The accent is set again for each side, because the lower leg and foot switch the colour
        // to the chassis grey.
        b.color = accent;
        box(b, {s * 0.95f, 0.95f, f.legsZ}, {0.14f, 0.7f, 0.14f}, 0.02f);
        b.color = palette::chassis;
        // The inner leg reaches up to 0.7 and the outer one down to 0.6, so they overlap by 0.1
        // like a telescope.
        box(b, {s * 0.95f, 0.45f, f.legsZ}, {0.1f, 0.5f, 0.1f}, 0.01f);
        box(b, {s * 0.95f, 0.2f, f.legsZ}, {0.3f, 0.06f, 0.3f}, 0.015f);
        box(b, {s * 0.5f, 1.05f, f.legsZ}, {0.85f, 0.06f, 0.06f}, 0.01f);
    }
    b.color = palette::chrome;
    box(b, {1.08f, 0.95f, f.legsZ}, {0.04f, 0.04f, 0.3f}, 0.01f);
    // Side underrun guards between legs and wheels.
    float guardFront = f.legsZ - 0.4f, guardRear = f.axles.front() + kWheelR + 0.25f;
    // For the box trailer the guard runs from 3.6 - 0.4 = 3.2 back to -3.0 + 0.48 + 0.25 = -2.27,
    // a length of 5.47 that ends short of the first wheel.
    b.color = Color::hex(0x9aa0a8);
    for (float s : {-1.f, 1.f})
        for (float y : {0.62f, 0.9f})
            box(b, {s * (kHalfW - 0.08f), y, (guardFront + guardRear) * 0.5f}, {0.04f, 0.1f, guardFront - guardRear},
                0.01f);
    // Rear bumper and light bar.
    b.color = palette::chassis;
    box(b, {0, 0.62f, f.rear + 0.1f}, {2.3f, 0.14f, 0.12f}, 0.02f);
    for (float s : {-1.f, 1.f}) box(b, {s * 0.7f, 0.9f, f.rear + 0.12f}, {0.08f, 0.5f, 0.08f}, 0.01f);
    box(b, {0, kDeckY - 0.12f, f.rear + 0.1f}, {kHalfW * 2 - 0.1f, 0.2f, 0.16f}, 0.02f);
    // Mudguards over the axle group.
    float a0 = f.axles.front() + kWheelR + 0.15f, a1 = f.axles.back() - kWheelR - 0.15f;
    // Both ends clear the wheels by 0.15: axles from -3.0 to -5.7 give a guard from -2.37 to
    // -6.33. One sheet covers the whole group, whatever the number of axles.
    b.color = palette::plasticBlack;
    for (float s : {-1.f, 1.f}) {
        box(b, {s * 0.98f, kWheelR * 2 + 0.1f, (a0 + a1) * 0.5f}, {0.64f, 0.05f, a0 - a1}, 0.015f);
        b.color = palette::rubber;
        box(b, {s * 0.98f, 0.6f, a1 - 0.05f}, {0.6f, 0.8f, 0.03f}, 0.01f);
        // Back to black for the other side's mudguard, since the flap has just changed the colour.
        b.color = palette::plasticBlack;
    }
}

// Draws the unlit lenses and the number plate around the plane `z`. The makers pass the frame's
// rear less 0.1, the same value `finish` gives to addRearLamps; if the two differ, the lamps leave
// their lenses.
void rearLenses(MeshBuilder& b, float z) {
    for (float s : {-1.f, 1.f}) {
        lens(b, palette::tailLampOff, {s * 0.95f, 0.9f, z}, {0.3f, 0.12f}, {0, 0, -1}, 0.05f);
        lens(b, palette::indicatorOff, {s * 0.95f, 0.76f, z}, {0.3f, 0.08f}, {0, 0, -1}, 0.05f);
        lens(b, palette::headLampOff, {s * 0.45f, 0.9f, z}, {0.12f, 0.1f}, {0, 0, -1}, 0.05f);
    }
    ColorScope c(b, palette::plate, vehicleSlot::Trim);
    box(b, {0, 0.85f, z + 0.02f}, {0.52f, 0.12f, 0.02f}, 0.01f);
}

// Places the lamps over the lenses of rearLenses, with the same x and y and slightly further back.
// For a plane at -6.9 the tail lamp is at -6.93 and the brake lamp at -6.935, so the larger brake
// lamp lies over the tail lamp that shares its lens.
void addRearLamps(VehicleModel& v, float z) {
    for (bool left : {true, false}) {
        float s = left ? -1.f : 1.f;
        const char* side = left ? "L" : "R";
        auto name = [&](const char* n) { return std::string(n) + side; };
        v.lamps.push_back(
            lamp(name("TailLamp"), LampKind::Tail, {s * 0.95f, 0.9f, z - 0.03f}, {0.24f, 0.08f}, {0, 0, -1}));
        v.lamps.push_back(
            lamp(name("BrakeLamp"), LampKind::Brake, {s * 0.95f, 0.9f, z - 0.035f}, {0.28f, 0.1f}, {0, 0, -1}));
        v.lamps.push_back(
            lamp(name("ReverseLamp"), LampKind::Reverse, {s * 0.45f, 0.9f, z - 0.03f}, {0.1f, 0.08f}, {0, 0, -1}));
        v.lamps.push_back(lamp(name("IndicatorRear"), left ? LampKind::IndicatorLeft : LampKind::IndicatorRight,
                               {s * 0.95f, 0.76f, z - 0.03f}, {0.28f, 0.06f}, {0, 0, -1}));
    }
}

// Amber side markers along the lower rail at `y`.
void sideMarkers(MeshBuilder& b, VehicleModel& v, const Frame& f, float y, float x) {
    // The index counts stations from the rear, and both sides share it. A body from -6.8 to 6.8
    // has stations from z -6.2 to 5.8, named Marker0L and Marker0R up to Marker5L and Marker5R.
    int i = 0;
    for (float z = f.rear + 0.6f; z < f.front - 0.4f; z += 2.4f, ++i)
        for (float s : {-1.f, 1.f}) {
            // Lens and lamp are made in the same pass from the same numbers. This writes to the
            // mesh builder as well as the model, so it has to run before the body is built.
            lens(b, palette::indicatorOff, {s * x, y, z}, {0.1f, 0.05f}, {s, 0, 0}, 0.03f);
            v.lamps.push_back(lamp("Marker" + std::to_string(i) + (s < 0 ? "L" : "R"), LampKind::Marker,
                                   {s * (x + 0.005f), y, z}, {0.09f, 0.045f}, {s, 0, 0}));
        }
}

// Numbers the wheels by axle from the front, Wheel0L and Wheel0R first. The radius is also the
// centre's height, which sets the tyres on y 0.
void addWheels(VehicleModel& v, const Frame& f) {
    int i = 0;
    for (float z : f.axles) {
        for (float s : {-1.f, 1.f})
            v.wheels.push_back(wheel("Wheel" + std::to_string(i) + (s < 0 ? "L" : "R"), {s * 0.98f, kWheelR, z},
                                     kWheelR, 0.5f, false, false, false, palette::rim, 10));
        ++i;
    }
}

void commonAnchors(VehicleModel& v, const Frame& f, float topY) {
    // The height is the pin plate's underside, where the pin begins.
    v.anchors.push_back({std::string(anchorName::KingPin), {0, kDeckY - 0.06f, f.pinZ}, identityQuat()});
    v.anchors.push_back(
        {std::string(anchorName::CameraTarget), {0, topY * 0.6f, (f.front + f.rear) * 0.5f}, identityQuat()});
}

/// Completes a trailer: its side markers at `markerY`, `markerX` out from the middle, and rear lamps, the body
/// `b` as its first part, its bounds up to `topY`, wheels, anchors and mass.
VehicleModel finish(VehicleModel v, MeshBuilder& b, const std::vector<MaterialPtr>& mats, const Frame& f, float topY,
                    float mass, float markerY, float markerX) {
    // The markers still add lenses to `b`, so this call must stay ahead of finishBody below.
    sideMarkers(b, v, f, markerY, markerX);
    addRearLamps(v, f.rear - 0.1f);
    // Inserted at the front, so the body is the first part even if the maker has already added
    // others. The mesh takes its name from v.name, which therefore has to be set before this call.
    v.parts.insert(v.parts.begin(), PartModel{"Body", finishBody(b, v.name + " Body"), mats, Vec3(0), identityQuat()});
    // The lower limit of 0.85 lies just under the main beams, so the legs, side guards and wheels
    // hang outside the box.
    v.bodyBounds = Bounds::fromMinMax({-kHalfW, kDeckY - 0.45f, f.rear}, {kHalfW, topY, f.front});
    addWheels(v, f);
    commonAnchors(v, f, topY);
    v.mass = mass;
    // The centre of mass is 35 percent of the way from deck to top and half a metre behind the
    // middle. With a top of 4.0 that gives 1.3 + 2.7 * 0.35 = 2.245.
    v.centerOfMass = {0, kDeckY + (topY - kDeckY) * 0.35f, (f.front + f.rear) * 0.5f - 0.5f};
    return v;
}

// A ribbed box body from `rear` to `front`, height `top`, white panels with a livery stripe.
void boxBody(MeshBuilder& b, VehicleModel& v, float rear, float front, float top, const TrailerStyle& st) {
    const Color white(1, 1, 1, 1);
    b.color = white;
    box(b, {0, (kDeckY + top) * 0.5f, (front + rear) * 0.5f}, {kHalfW * 2, top - kDeckY, front - rear}, 0.06f);
    float len = front - rear;
    // The roof, which the chase camera looks down on: a grey sheet on bows, so that it does not read as one
    // glaring white slab.
    b.color = Color::hex(0xc9ced4);
    box(b, {0, top + 0.012f, (front + rear) * 0.5f}, {kHalfW * 2 - 0.12f, 0.024f, len - 0.16f}, 0.006f);
    b.color = Color::hex(0xa9b0b8);
    for (float z = rear + 0.6f; z < front - 0.3f; z += 1.2f)
        box(b, {0, top + 0.03f, z}, {kHalfW * 2 - 0.14f, 0.02f, 0.07f}, 0.005f);
    b.color = white;
    // From here to the end of the function everything goes in the trim slot, the rear doors
    // included.
    ColorScope t(b, palette::shade(palette::chrome, 0.92f), vehicleSlot::Trim);
    // Top and bottom rails, corner posts.
    for (float s : {-1.f, 1.f}) {
        box(b, {s * (kHalfW + 0.01f), top - 0.06f, (front + rear) * 0.5f}, {0.05f, 0.12f, len}, 0.015f);
        box(b, {s * (kHalfW + 0.01f), kDeckY + 0.08f, (front + rear) * 0.5f}, {0.06f, 0.18f, len}, 0.015f);
        for (float z : {front - 0.04f, rear + 0.04f})
            box(b, {s * (kHalfW - 0.02f), (kDeckY + top) * 0.5f, z}, {0.1f, top - kDeckY, 0.1f}, 0.02f);
        // Ribs.
        for (float z = rear + 0.55f; z < front - 0.3f; z += 0.55f)
            box(b, {s * (kHalfW + 0.008f), (kDeckY + top) * 0.5f, z}, {0.03f, top - kDeckY - 0.3f, 0.05f}, 0.01f);
        // Livery stripe.
        b.color = st.livery;
        // The stripe's outer face is 0.018 beyond the wall and the ribs' is 0.023, so the ribs
        // still stand out across the livery. With a top of 4.0 its centre is at 1.3 + 2.7 * 0.28 =
        // 2.056.
        box(b, {s * (kHalfW + 0.012f), kDeckY + (top - kDeckY) * 0.28f, (front + rear) * 0.5f},
            {0.012f, 0.32f, len - 0.4f}, 0.004f);
        b.color = palette::mix(st.livery, white, 0.45f);
        // The paler band sits 0.24 higher, which leaves a gap of 0.04 above the main stripe.
        box(b, {s * (kHalfW + 0.014f), kDeckY + (top - kDeckY) * 0.28f + 0.24f, (front + rear) * 0.5f},
            {0.012f, 0.08f, len - 0.4f}, 0.003f);
        // Restores the rail colour for the second side.
        b.color = palette::shade(palette::chrome, 0.92f);
    }
    // Rear doors: two leaves, hinges and locking bars.
    float zr = rear - 0.02f;
    b.color = Color::hex(0xe4e6e8);
    for (float s : {-1.f, 1.f}) {
        // Leaves 1.2 wide centred at 0.62 start 0.02 from the middle, which leaves a seam of 0.04
        // between the doors.
        box(b, {s * 0.62f, (kDeckY + top) * 0.5f, zr}, {1.2f, top - kDeckY - 0.14f, 0.04f}, 0.015f);
        b.color = palette::chrome;
        for (float x : {0.25f, 0.95f})
            box(b, {s * x, (kDeckY + top) * 0.5f, zr - 0.04f}, {0.04f, top - kDeckY - 0.3f, 0.04f}, 0.01f);
        for (float y : {kDeckY + 0.4f, top - 0.4f, (kDeckY + top) * 0.5f})
            box(b, {s * 1.2f, y, zr - 0.03f}, {0.16f, 0.1f, 0.04f}, 0.01f);
        b.color = Color::hex(0xe4e6e8);
    }
    (void)v;
}

}  // namespace

VehicleModel makeBoxTrailer(const TrailerStyle& st) {
    VehicleModel v;
    v.name = "BoxTrailer";
    auto mats = bodyMaterials(st.paint);
    Frame f{6.8f, -6.8f, {-3.0f, -4.35f, -5.7f}, 5.6f, 3.6f};
    MeshBuilder b;
    float top = 4.0f;
    boxBody(b, v, f.rear, f.front, top, st);
    chassis(b, f, st.livery);
    rearLenses(b, f.rear - 0.1f);
    // The marker height is the lower rail's centre, and 0.045 puts the lenses 5 mm outside the
    // rail's face at 0.04.
    return finish(std::move(v), b, mats, f, top, 7000, kDeckY + 0.08f, kHalfW + 0.045f);
}

VehicleModel makeFlatTrailer(const TrailerStyle& st) {
    VehicleModel v;
    v.name = "FlatTrailer";
    // The painted beams take the livery colour here; the style's paint is not read.
    auto mats = bodyMaterials(st.livery);
    Frame f{6.8f, -6.8f, {-3.0f, -4.35f, -5.7f}, 5.6f, 3.6f};
    MeshBuilder b;
    const Color white(1, 1, 1, 1);
    float len = f.front - f.rear;
    // Deck: painted outer beams, timber boards.
    b.color = white;
    for (float s : {-1.f, 1.f}) box(b, {s * (kHalfW - 0.08f), kDeckY + 0.1f, 0}, {0.16f, 0.22f, len}, 0.03f);
    box(b, {0, kDeckY + 0.1f, f.front - 0.08f}, {kHalfW * 2, 0.22f, 0.16f}, 0.03f);
    box(b, {0, kDeckY + 0.1f, f.rear + 0.08f}, {kHalfW * 2, 0.22f, 0.16f}, 0.03f);
    {
        ColorScope t(b, palette::timber, vehicleSlot::Trim);
        int boards = 9;
        // The space between the side beams is shared out evenly: (2.55 - 0.32) / 9 is about 0.248
        // a board. Each is drawn 0.015 narrower to leave a visible joint.
        float w = (kHalfW * 2 - 0.32f) / float(boards);
        for (int i = 0; i < boards; ++i) {
            float x = -kHalfW + 0.16f + w * (float(i) + 0.5f);
            b.color = palette::shade(palette::timber, i % 2 ? 0.93f : 1.f);
            // The boards' top at 1.49 lies 0.02 below the top of the outer beams.
            box(b, {x, kDeckY + 0.16f, 0}, {w - 0.015f, 0.06f, len - 0.32f}, 0.01f);
        }
        // Stake pockets and a headboard.
        b.color = palette::chassis;
        for (float z = f.rear + 0.7f; z < f.front - 0.5f; z += 1.3f)
            for (float s : {-1.f, 1.f}) box(b, {s * (kHalfW + 0.01f), kDeckY + 0.06f, z}, {0.05f, 0.12f, 0.1f}, 0.01f);
        b.color = Color::hex(0x9aa0a8);
        box(b, {0, kDeckY + 0.9f, f.front - 0.12f}, {kHalfW * 2 - 0.1f, 1.3f, 0.06f}, 0.02f);
        // The limit just above 1 lets the last upright at x 1.0 through, which makes five.
        for (float x = -1.0f; x <= 1.01f; x += 0.5f)
            box(b, {x, kDeckY + 0.9f, f.front - 0.17f}, {0.06f, 1.3f, 0.05f}, 0.01f);
    }
    chassis(b, f, st.livery);
    rearLenses(b, f.rear - 0.1f);
    // The top passed on is the deck's, so the headboard, which rises to 2.85, does not raise the
    // bounds or the centre of mass.
    return finish(std::move(v), b, mats, f, kDeckY + 0.22f, 5500, kDeckY + 0.1f, kHalfW + 0.02f);
}

VehicleModel makeTankTrailer(const TrailerStyle& st) {
    VehicleModel v;
    v.name = "TankTrailer";
    auto mats = bodyMaterials(palette::tankSteel);
    Frame f{6.0f, -6.0f, {-2.5f, -3.85f, -5.2f}, 4.8f, 3.0f};
    MeshBuilder b;
    const Color white(1, 1, 1, 1);
    // The tank's underside is 0.05 above the deck plane, with the centre line at 2.5 and the crown
    // at 3.65.
    float r = 1.15f, cy = kDeckY + r + 0.05f;
    // Tank: a lathe along z with domed ends and bands.
    b.color = white;
    {
        // After the quarter turn about x, the lathe's height runs along z, so the y values in the
        // profile and the band positions are z positions on the trailer.
        TransformScope t(b, translation({0, cy, 0}) * rotation(Vec3(90, 0, 0)));
        // With the domes' 0.3 this gives 6.0, the frame's front and rear, so a change to the
        // frame's length needs a new value here.
        float h = 5.7f;
        std::vector<Vec2> prof{{0, -h - 0.3f}, {r * 0.5f, -h - 0.22f}, {r * 0.85f, -h - 0.1f}, {r, -h + 0.1f},
                               {r, h - 0.1f},  {r * 0.85f, h + 0.1f},  {r * 0.5f, h + 0.22f},  {0, h + 0.3f}};
        lathe(b, prof, 24, true);
        ColorScope band(b, palette::shade(palette::chrome, 0.85f), vehicleSlot::Trim);
        for (float z : {-4.0f, -1.3f, 1.3f, 4.0f}) cylinder(b, r + 0.02f, z - 0.05f, z + 0.05f, 24);
        b.color = st.livery;
        // The livery band is 8 mm lower than the metal bands, so the two at -1.3 and 1.3 stay
        // visible across it.
        cylinder(b, r + 0.012f, -2.8f, 2.8f, 24);
    }
    {
        ColorScope t(b, Color::hex(0x9aa0a8), vehicleSlot::Trim);
        // Walkway, rails, manholes.
        box(b, {0, cy + r + 0.02f, 0}, {0.6f, 0.05f, 10.5f}, 0.01f);
        for (float s : {-1.f, 1.f}) box(b, {s * 0.32f, cy + r + 0.4f, 0}, {0.03f, 0.03f, 10.5f}, 0.005f);
        // Seven pairs of posts from -4.5 to 4.5; the slack in the limit keeps the last pair from
        // being lost to rounding.
        for (float z = -4.5f; z <= 4.6f; z += 1.5f)
            for (float s : {-1.f, 1.f}) box(b, {s * 0.32f, cy + r + 0.2f, z}, {0.03f, 0.4f, 0.03f}, 0.005f);
        b.color = palette::chrome;
        for (float z : {-3.0f, 0.f, 3.0f}) {
            // Sunk 0.05 into the crown, because the curved shell falls away by about 0.035 at the
            // lid's edge and would otherwise leave a gap.
            TransformScope m(b, translation({0, cy + r - 0.05f, z}));
            cylinder(b, 0.28f, 0, 0.18f, 14, 0.03f);
        }
        // Ladder at the rear.
        b.color = palette::chrome;
        for (float x : {-0.2f, 0.2f}) box(b, {x, cy, f.rear - 0.1f}, {0.04f, 2.2f, 0.04f}, 0.01f);
        for (float y = cy - 0.9f; y < cy + 1.1f; y += 0.3f) box(b, {0, y, f.rear - 0.1f}, {0.4f, 0.03f, 0.03f});
        // Hose cabinets and valves between the legs and the wheels.
        for (float s : {-1.f, 1.f}) {
            b.color = white;
            // Runs from z -1.3 to 1.9, between the legs at 3.0 and the front wheel's edge at
            // -2.02.
            box(b, {s * 1.0f, 0.9f, 0.3f}, {0.45f, 0.55f, 3.2f}, 0.04f);
            b.color = palette::hazardBlack;
            box(b, {s * 1.23f, 0.9f, 0.3f}, {0.01f, 0.4f, 3.0f}, 0.003f);
            b.color = palette::paintRed;
            for (float z : {-0.6f, 0.3f, 1.2f}) {
                TransformScope vv(b, translation({s * 0.7f, 0.55f, z}));
                cylinder(b, 0.07f, -0.05f, 0.05f, 8, 0.01f);
            }
        }
        // Hazard plate at the rear.
        b.color = palette::hazardYellow;
        box(b, {0.6f, cy - 0.4f, f.rear + 0.2f}, {0.4f, 0.3f, 0.02f}, 0.01f);
    }
    chassis(b, f, st.livery);
    rearLenses(b, f.rear - 0.1f);
    // With no side wall to carry them, the markers go on the chassis beams, whose outer face is at
    // 0.55. The top of 4.1 takes in the handrails.
    return finish(std::move(v), b, mats, f, cy + r + 0.45f, 8000, kDeckY - 0.1f, 0.56f);
}

std::vector<VehicleModel> makeDoubleTrailer(const TrailerStyle& st) {
    // Lead: a short flat frame carrying a box, with a fifth wheel at its tail.
    VehicleModel lead;
    lead.name = "DoubleTrailerLead";
    auto mats = bodyMaterials(st.paint);
    Frame f{4.6f, -4.6f, {-2.6f, -3.9f}, 3.4f, 1.8f};
    MeshBuilder b;
    float top = 3.9f;
    // The box stops at -1.3 rather than at the frame's rear, to keep the tail free for the fifth
    // wheel.
    boxBody(b, lead, -1.3f, f.front, top, st);
    chassis(b, f, st.livery);
    {
        ColorScope t(b, palette::shade(palette::hazardBlack, 1.2f), vehicleSlot::Trim);
        box(b, {0, kDeckY - 0.03f, -3.25f}, {1.5f, 0.06f, 1.2f}, 0.02f);
        b.color = palette::chassis;
        box(b, {0, kDeckY - 0.12f, -3.0f}, {kHalfW * 2, 0.12f, 3.2f}, 0.02f);
    }
    rearLenses(b, f.rear - 0.1f);
    lead = finish(std::move(lead), b, mats, f, top, 5000, kDeckY - 0.1f, 0.56f);
    // The hitch's z is the midpoint of the axles at -2.6 and -3.9, the same as the plate's centre,
    // so the rear trailer's load falls between them.
    lead.anchors.push_back({std::string(anchorName::Hitch), {0, kDeckY - 0.02f, -3.25f}, identityQuat()});

    // Second: a shorter box trailer.
    VehicleModel second;
    second.name = "DoubleTrailerRear";
    Frame g{4.6f, -4.6f, {-1.8f, -3.15f}, 3.5f, 1.8f};
    MeshBuilder c;
    boxBody(c, second, g.rear, g.front, top, st);
    chassis(c, g, st.livery);
    rearLenses(c, g.rear - 0.1f);
    second = finish(std::move(second), c, bodyMaterials(st.paint), g, top, 5000, kDeckY + 0.08f, kHalfW + 0.045f);
    return {std::move(lead), std::move(second)};
}

}  // namespace hy::models
