#include "content/models/vehicles/VehicleStyling.h"

#include "content/models/Palette.h"
#include "content/models/kit/Polygon.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/VehicleModel.h"

namespace hy::models::styling {

void slopedPane(MeshBuilder& b, Vec2 a, Vec2 c, float halfX, float margin, float offset) {
    Vec2 d = c - a;
    Vec2 n2 = glm::normalize(Vec2(d.y, -d.x));
    if (n2.y < 0) n2 = -n2;
    Vec3 n(0, n2.y, n2.x);
    auto at = [&](float t, float x) {
        Vec2 p = a + d * t;
        return Vec3(x, p.y, p.x) + n * offset;
    };
    float t0 = margin, t1 = 1.f - margin;
    float top = halfX * 0.94f;
    b.face({at(t0, -halfX), at(t0, halfX), at(t1, top), at(t1, -top)}, n);
}

void sidePane(MeshBuilder& b, const std::vector<Vec2>& o, float x) {
    std::vector<Vec3> p;
    for (auto& q : o) p.push_back({x, q.y, q.x});
    b.polygon(p, {x < 0 ? -1.f : 1.f, 0, 0});
}

void archTrim(MeshBuilder& b, Vec3 c, float r, float width, float from, float to) {
    std::vector<Vec3> path;
    for (auto p : arc({c.z, c.y}, r, from, to, 9)) path.push_back({c.x, p.y, p.x});
    float s = c.x < 0 ? -1.f : 1.f;
    // Profile x points toward the wheel, y along +x.
    float lo = s > 0 ? -0.03f : -0.05f, hi = s > 0 ? 0.05f : 0.03f;
    sweep(b, {{-0.06f, lo}, {0.005f, lo}, {0.005f, hi}, {-0.06f, hi}}, path, {1, 0, 0});
    std::vector<Vec3> inner;
    for (auto p : arc({c.z, c.y}, r, from, to, 9)) inner.push_back({0, p.y, p.x});
    Color keep = b.color;
    b.color = palette::shade(keep, 0.7f);
    sweep(b, {{0.004f, -width * 0.5f}, {0.014f, -width * 0.5f}, {0.014f, width * 0.5f}, {0.004f, width * 0.5f}}, inner,
          {1, 0, 0});
    b.color = keep;
}

void grille(MeshBuilder& b, Vec3 c, Vec2 size, int bars) {
    Color keep = b.color;
    b.color = palette::shade(palette::plasticBlack, 0.7f);
    box(b, c, {size.x, size.y, 0.04f}, 0.01f);
    b.color = palette::chrome;
    float h = size.y / float(bars * 2 + 1);
    for (int i = 0; i < bars; ++i) {
        float y = c.y - size.y * 0.5f + h * float(2 * i + 1) + h * 0.5f;
        box(b, {c.x, y, c.z + 0.02f}, {size.x - 0.04f, h * 0.8f, 0.02f});
    }
    // Surround.
    float t = 0.025f;
    box(b, {c.x, c.y + size.y * 0.5f, c.z + 0.015f}, {size.x + t * 2, t, 0.04f}, 0.008f);
    box(b, {c.x, c.y - size.y * 0.5f, c.z + 0.015f}, {size.x + t * 2, t, 0.04f}, 0.008f);
    for (float s : {-1.f, 1.f}) box(b, {c.x + s * size.x * 0.5f, c.y, c.z + 0.015f}, {t, size.y, 0.04f}, 0.008f);
    b.color = keep;
}

void tintGlass(MeshBuilder& b, float y0, float y1) {
    if (vehicleSlot::Glass >= b.slotCount()) return;
    const Color low = palette::shade(palette::glass, 0.8f), high = Color::hex(0x7d9bb5);
    for (uint32_t i : b.slotIndices(vehicleSlot::Glass)) {
        float t = std::clamp((b.positions[i].y - y0) / std::max(y1 - y0, 1e-3f), 0.f, 1.f);
        b.colors[i] = palette::mix(low, high, t * t);
    }
}

}  // namespace hy::models::styling
