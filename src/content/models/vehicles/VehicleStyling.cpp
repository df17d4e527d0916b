#include "content/models/vehicles/VehicleStyling.h"

#include <algorithm>
#include <vector>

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

void archTrim(MeshBuilder& b, Vec3 c, float r, float width, float from, float to, int segments) {
    std::vector<Vec3> path;
    for (auto p : arc({c.z, c.y}, r, from, to, segments)) path.push_back({c.x, p.y, p.x});
    float s = c.x < 0 ? -1.f : 1.f;
    // Profile x points toward the wheel, y along +x.
    float lo = s > 0 ? -0.03f : -0.05f, hi = s > 0 ? 0.05f : 0.03f;
    sweep(b, {{-0.06f, lo}, {0.005f, lo}, {0.005f, hi}, {-0.06f, hi}}, path, {1, 0, 0});
    std::vector<Vec3> inner;
    for (auto p : arc({c.z, c.y}, r, from, to, segments)) inner.push_back({0, p.y, p.x});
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

namespace {

/// How far inside the glass the cab's dark inside and the seats sit, in metres.
constexpr float kInsideDepth = 0.005f, kSeatDepth = 0.0025f;

/// The seat's back and headrest behind the side windows facing along `side` (±1 on x): in the rear half of
/// what those windows span, so that they show through the glass as a driver's seat would.
void seatBehind(MeshBuilder& b, const std::vector<uint32_t>& glass, float side) {
    float x = 0, z0 = 1e9f, z1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    int n = 0;
    for (uint32_t v : glass) {
        if (b.normals[v].x * side < 0.7f) continue;
        const Vec3 p = b.positions[v];
        x += p.x;
        ++n;
        z0 = std::min(z0, p.z), z1 = std::max(z1, p.z), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (n == 0) return;
    x = x / float(n) - side * kSeatDepth;
    const float w = z1 - z0, h = y1 - y0;
    auto plate = [&](float za, float zb, float ya, float yb) {
        b.face({{x, y0 + h * ya, z0 + w * za},
                {x, y0 + h * ya, z0 + w * zb},
                {x, y0 + h * yb, z0 + w * zb},
                {x, y0 + h * yb, z0 + w * za}},
               {side, 0, 0});
    };
    ColorScope c(b, palette::seat);
    plate(0.16f, 0.4f, 0.0f, 0.5f);
    plate(0.21f, 0.35f, 0.56f, 0.78f);
}

}  // namespace

void tintGlass(MeshBuilder& b, float y0, float y1) {
    if (vehicleSlot::Glass >= b.slotCount()) return;
    const Color low = palette::shade(palette::glass, 0.8f), high = Color::hex(0x7d9bb5);
    for (uint32_t i : b.slotIndices(vehicleSlot::Glass)) {
        float t = std::clamp((b.positions[i].y - y0) / std::max(y1 - y0, 1e-3f), 0.f, 1.f);
        b.colors[i] = palette::mix(low, high, t * t);
    }
    // The glass lets the light through: behind every pane the cab's dark inside (lighter low down, where the
    // dash and the seats are), and a seat behind the side windows, all in the trim slot and already placed.
    const std::vector<uint32_t> glass = b.slotIndices(vehicleSlot::Glass);
    const Mat4 keep = b.transform();
    const int keepSlot = b.slot();
    b.setTransform(Mat4(1));
    b.setSlot(vehicleSlot::Trim);
    const Color dark = palette::shade(palette::interior, 0.45f), dash = palette::interior;
    for (size_t k = 0; k + 2 < glass.size(); k += 3) {
        uint32_t t[3];
        for (int j = 0; j < 3; ++j) {
            const uint32_t v = glass[k + size_t(j)];
            const Vec3 n = b.normals[v], p = b.positions[v] - n * kInsideDepth;
            const float up = std::clamp((p.y - y0) / std::max(y1 - y0, 1e-3f), 0.f, 1.f);
            t[j] = b.vertex(p, n, palette::mix(dash, dark, std::min(1.f, up * 1.6f)));
        }
        b.triangle(t[0], t[1], t[2]);
    }
    seatBehind(b, glass, 1);
    seatBehind(b, glass, -1);
    b.setSlot(keepSlot);
    b.setTransform(keep);
}

}  // namespace hy::models::styling
