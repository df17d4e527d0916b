#include "content/models/vehicles/FireTruck.h"

#include "content/models/Palette.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/VehicleParts.h"

namespace hy::models {

using namespace vehicleParts;

namespace {
constexpr float kHalfW = 1.2f, kBodyFront = 0.1f, kBodyBack = -2.95f, kFloor = 0.95f, kRoof = 3.05f;
/// On a pedestal that lifts it clear of the cab's roof fairing, so that the jet goes out over the cab.
constexpr Vec3 kCannonPivot{0, 4.5f, -0.45f};
}  // namespace

VehicleModel makeFireTruck() {
    VehicleModel v = makeTractor({palette::paintRed, true});
    v.name = "FireTruck";
    auto paint = bodyMaterials(palette::paintRed);

    MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    // The body: one box over the rear axle, with the lockers' frames proud of it.
    box(b, {0, (kFloor + kRoof) / 2, (kBodyFront + kBodyBack) / 2},
        {kHalfW * 2, kRoof - kFloor, kBodyFront - kBodyBack}, 0.06f);
    {
        ColorScope t(b, palette::paintWhite, vehicleSlot::Trim);
        // The white band along each side and across the back.
        for (float s : {-1.f, 1.f})
            box(b, {s * (kHalfW + 0.005f), 1.35f, (kBodyFront + kBodyBack) / 2}, {0.02f, 0.16f, kBodyFront - kBodyBack},
                0);
        box(b, {0, 1.35f, kBodyBack - 0.005f}, {kHalfW * 2, 0.16f, 0.02f}, 0);
        // Roller shutters: three lockers a side, ribbed in aluminium.
        b.color = palette::chrome;
        for (float s : {-1.f, 1.f})
            for (int i = 0; i < 3; ++i) {
                const float z0 = kBodyBack + 0.12f + float(i) * 0.98f, z1 = z0 + 0.86f;
                for (int r = 0; r < 9; ++r) {
                    const float y = 1.5f + float(r) * 0.16f;
                    box(b, {s * (kHalfW + 0.012f), y, (z0 + z1) / 2}, {0.02f, 0.12f, z1 - z0}, 0.005f);
                }
                b.color = palette::plasticBlack;
                box(b, {s * (kHalfW + 0.03f), 1.48f, (z0 + z1) / 2}, {0.03f, 0.05f, 0.3f}, 0.01f);
                b.color = palette::chrome;
            }
        // The ladder on the roof: two rails and rungs, on its gantry.
        b.color = Color::hex(0xc9ced3);
        for (float x : {-0.32f, 0.32f}) box(b, {x, kRoof + 0.32f, -1.7f}, {0.07f, 0.1f, 3.9f}, 0.01f);
        for (int i = 0; i < 13; ++i) box(b, {0, kRoof + 0.32f, -3.5f + float(i) * 0.3f}, {0.6f, 0.04f, 0.04f}, 0);
        b.color = palette::plasticBlack;
        for (float z : {-2.6f, -0.7f}) box(b, {0, kRoof + 0.13f, z}, {0.9f, 0.26f, 0.12f}, 0.02f);
        // The cannon's turret ring and its feed pipe.
        b.color = Color::hex(0x6a6e76);
        {
            TransformScope r(b, translation({kCannonPivot.x, kRoof, kCannonPivot.z}));
            cylinder(b, 0.34f, 0, 0.2f, 16, 0.02f);
            b.color = palette::chrome;
            cylinder(b, 0.11f, 0.2f, kCannonPivot.y - kRoof - 0.2f, 12, 0.01f);
            b.color = Color::hex(0x6a6e76);
            cylinder(b, 0.24f, kCannonPivot.y - kRoof - 0.3f, kCannonPivot.y - kRoof - 0.18f, 16, 0.02f);
        }
        // Rear step and the hose reel behind it.
        b.color = palette::chassis;
        box(b, {0, 0.75f, kBodyBack - 0.2f}, {kHalfW * 2 - 0.3f, 0.08f, 0.4f}, 0.02f);
        // The blue lamps on the cab roof and the body's rear corners.
        b.color = Color::hex(0x2f6fe8);
        for (float s : {-1.f, 1.f}) {
            box(b, {s * 0.6f, 3.55f, 2.25f}, {0.36f, 0.14f, 0.22f}, 0.04f);
            box(b, {s * (kHalfW - 0.1f), kRoof + 0.08f, kBodyBack + 0.1f}, {0.16f, 0.16f, 0.16f}, 0.03f);
        }
    }
    v.parts.push_back(PartModel{"FireBody", finishBody(b, "Fire Body"), paint, Vec3(0), identityQuat()});

    // The cannon: a yoke on the pivot and a tapered barrel along +z.
    MeshBuilder c;
    c.setSlot(vehicleSlot::Trim);
    c.color = Color::hex(0xd9dde2);
    box(c, {0, -0.12f, 0}, {0.34f, 0.2f, 0.34f}, 0.04f);
    for (float s : {-1.f, 1.f}) box(c, {s * 0.17f, 0.02f, 0}, {0.05f, 0.24f, 0.16f}, 0.01f);
    {
        TransformScope t(c, rotation(Vec3(90, 0, 0)));
        cylinder(c, 0.09f, -0.2f, kFireCannonReach - 0.15f, 12, 0.01f);
        c.color = palette::chrome;
        cylinder(c, 0.06f, kFireCannonReach - 0.15f, kFireCannonReach, 12, 0.01f);
    }
    v.parts.push_back(
        PartModel{"Cannon", finishBody(c, "Water Cannon", kCannonPivot.y), paint, kCannonPivot, identityQuat()});

    Bounds body = v.bodyBounds;
    // The collider stops at the cab's roof: the cannon's jet leaves over it.
    v.bodyBounds =
        Bounds::fromMinMax({body.min().x, body.min().y, kBodyBack - 0.1f}, {body.max().x, 3.5f, body.max().z});
    v.mass = 12000;
    return v;
}

}  // namespace hy::models
