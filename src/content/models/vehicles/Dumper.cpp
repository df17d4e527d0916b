#include "content/models/vehicles/Dumper.h"

#include <cmath>

#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/VehicleParts.h"
#include "engine/render/Material.h"

namespace hy::models {

using namespace vehicleParts;

namespace {
constexpr float kBodyLength = 3.5f, kBodyHalfW = 1.2f, kFloor = 0.08f, kWall = 1.05f;
/// Where the body pivots on the chassis: its rear lower edge.
constexpr Vec3 kPivot{0, 1.22f, -3.45f};
}  // namespace

VehicleModel makeDumper(const TractorStyle& style) {
    VehicleModel v = makeTractor(style);
    v.name = "Dumper";
    auto paint = bodyMaterials(style.paint);

    // The dump body in its own space, its origin on the pivot: a floor, flared sides with ribs, a raised
    // front with the guard over the cab, and the tailgate.
    MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    const float L = kBodyLength, W = kBodyHalfW;
    box(b, {0, kFloor / 2 + 0.1f, L / 2}, {W * 2, kFloor, L}, 0.03f);
    for (float s : {-1.f, 1.f}) {
        box(b, {s * (W - 0.04f), 0.1f + kWall / 2, L / 2}, {0.08f, kWall, L}, 0.03f);
        box(b, {s * (W + 0.01f), 0.1f + kWall, L / 2}, {0.14f, 0.1f, L + 0.06f}, 0.03f);
        for (int i = 0; i < 4; ++i)
            box(b, {s * (W + 0.03f), 0.1f + kWall / 2, 0.35f + float(i) * (L - 0.7f) / 3}, {0.07f, kWall, 0.1f}, 0.02f);
    }
    box(b, {0, 0.1f + (kWall + 0.3f) / 2, L - 0.05f}, {W * 2, kWall + 0.3f, 0.1f}, 0.03f);
    box(b, {0, 0.1f + kWall + 0.3f, L + 0.35f}, {W * 2 - 0.2f, 0.08f, 0.8f}, 0.03f);
    box(b, {0, 0.1f + kWall / 2, 0.05f}, {W * 2 - 0.1f, kWall - 0.05f, 0.1f}, 0.03f);
    {
        ColorScope t(b, palette::plasticBlack, vehicleSlot::Trim);
        // The hinge knuckles and the hoist under the front.
        for (float s : {-1.f, 1.f}) box(b, {s * 0.7f, 0.0f, 0.05f}, {0.22f, 0.22f, 0.22f}, 0.04f);
        b.color = Color::hex(0x6a6e76);
        box(b, {0, -0.1f, L - 0.6f}, {0.3f, 0.35f, 0.3f}, 0.05f);
        b.color = palette::tailLampOff;
        for (float s : {-1.f, 1.f}) box(b, {s * (W - 0.2f), 0.3f, -0.02f}, {0.25f, 0.1f, 0.04f}, 0.01f);
    }
    v.parts.push_back(PartModel{"Tipper", finishBody(b, "Dumper Body", kPivot.y), paint, kPivot, identityQuat()});

    // The load: a heap of sand that fills the body.
    MeshBuilder h;
    h.color = Color::hex(0xd9b26f);
    {
        const int n = 6;
        std::vector<std::vector<Vec3>> rings;
        for (int i = 0; i <= n; ++i) {
            const float f = float(i) / float(n);
            const float rise = 0.55f * std::sin(f * kPi);
            rings.push_back({{-W + 0.1f, 0.2f, f * (L - 0.3f) + 0.15f},
                             {-W * 0.5f, 0.2f + kWall * 0.7f + rise * 0.7f, f * (L - 0.3f) + 0.15f},
                             {0, 0.2f + kWall * 0.75f + rise, f * (L - 0.3f) + 0.15f},
                             {W * 0.5f, 0.2f + kWall * 0.7f + rise * 0.7f, f * (L - 0.3f) + 0.15f},
                             {W - 0.1f, 0.2f, f * (L - 0.3f) + 0.15f}});
        }
        loft(h, rings, true, true);
    }
    auto sand = Material::create("Sand", ShaderKind::Lit, Color(1, 1, 1, 1));
    v.parts.push_back(PartModel{"Load", h.build("DumperLoad"), {sand}, kPivot, identityQuat()});
    v.mass = 9000;
    return v;
}

}  // namespace hy::models
