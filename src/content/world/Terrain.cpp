#include "content/world/Terrain.h"

#include <map>

#include "content/models/Palette.h"
#include "content/models/kit/Shapes.h"
#include "content/world/Props.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace hy::world {

using models::MeshBuilder;

namespace {
float outside(const District& d, float x, float z) {
    Vec3 lo = d.area.min(), hi = d.area.max();
    float dx = std::max({lo.x - x, 0.f, x - hi.x});
    float dz = std::max({lo.z - z, 0.f, z - hi.z});
    return std::sqrt(dx * dx + dz * dz);
}
float smooth(float e0, float e1, float v) {
    float t = std::clamp((v - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
}  // namespace

float landHeight(const District& d, float x, float z) {
    float o = outside(d, x, z);
    if (o <= 0) return -0.6f;
    float hills = 5.f + 4.f * std::sin(x * 0.011f + 1.3f) * std::cos(z * 0.013f) +
                  3.f * std::sin(x * 0.023f + z * 0.017f) + 1.5f * std::sin(z * 0.041f - x * 0.008f);
    return 0.12f + smooth(6.f, 140.f, o) * std::max(hills, 0.5f) * 2.2f;
}

Object& buildSurroundings(const District& d, Object* parent) {
    MeshBuilder land;
    // Plants are merged by squares, so that those out of view are not drawn.
    std::map<std::pair<int, int>, MeshBuilder> woods;
    const float square = 120;
    auto plantsAt = [&](Vec3 p) -> MeshBuilder& {
        return woods[{int(std::floor(p.x / square)), int(std::floor(p.z / square))}];
    };
    const float half = 460, cell = 12;
    int n = int(half * 2 / cell);
    auto P = [&](int i, int j) {
        float x = -half + float(i) * cell, z = -half + float(j) * cell;
        return Vec3(x, landHeight(d, x, z), z);
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            Vec3 a = P(i, j), b = P(i + 1, j), c = P(i + 1, j + 1), e = P(i, j + 1);
            uint32_t h = props::hash(uint32_t(i * 977 + j));
            float t = props::hash01(h);
            float hy = (a.y + c.y) * 0.5f;
            Color g = palette::mix(palette::grass, palette::grassDark, t * 0.6f + smooth(4, 20, hy) * 0.3f);
            land.color = g;
            land.face({a, e, c}, {0, 1, 0});
            land.color = palette::mix(g, palette::grassDark, 0.15f);
            land.face({a, c, b}, {0, 1, 0});
        }
    // A hedge and a row of trees along the district's edge, woods on the hills.
    Vec3 lo = d.area.min(), hi = d.area.max();
    float y = 0.15f;
    Vec3 corners[4] = {{lo.x, y, lo.z}, {hi.x, y, lo.z}, {hi.x, y, hi.z}, {lo.x, y, hi.z}};
    for (int k = 0; k < 4; ++k) {
        Vec3 a = corners[k], b = corners[(k + 1) % 4];
        Vec3 u = glm::normalize(b - a);
        Vec3 out(u.z, 0, -u.x);
        float side = glm::length(b - a);
        for (float s0 = 0; s0 < side; s0 += 60) {
            Vec3 p0 = a + u * s0 + out * 0.8f, p1 = a + u * std::min(s0 + 60, side) + out * 0.8f;
            props::hedge(plantsAt(p0), p0, p1, 1.2f, 1.4f);
        }
        float len = glm::length(b - a);
        for (float s = 4; s < len; s += 9) {
            uint32_t h = props::hash(uint32_t(k * 1000) + uint32_t(s));
            Vec3 p = a + u * s + out * (4.f + props::hash01(h) * 6.f);
            p.y = landHeight(d, p.x, p.z) - 0.1f;
            props::tree(plantsAt(p), p, 7.f + props::hash01(h + 1) * 5.f, h);
        }
    }
    for (int i = 0; i < 900; ++i) {
        uint32_t h = props::hash(uint32_t(i) * 7 + 99);
        float x = -half + props::hash01(h) * half * 2, z = -half + props::hash01(h + 1) * half * 2;
        float o = outside(d, x, z);
        if (o < 22) continue;
        float dens = props::hash01(h + 3);
        float hy = landHeight(d, x, z);
        if (dens > 0.35f + 0.4f * std::sin(x * 0.02f) * std::cos(z * 0.025f)) continue;
        Vec3 p(x, hy - 0.1f, z);
        if (props::hash01(h + 2) > 0.3f)
            props::conifer(plantsAt(p), p, 9.f + props::hash01(h + 4) * 8.f, h);
        else
            props::tree(plantsAt(p), p, 8.f + props::hash01(h + 4) * 5.f, h);
    }
    Object& root = Object::create("Surroundings", parent);
    auto mat = Material::create("Land", ShaderKind::Lit);
    mat->setFloat("_Glossiness", 0.02f);
    {
        Object& o = Object::create("Land", &root);
        auto& r = o.add<MeshRenderer>();
        r.isStatic = true;
        r.mesh = land.build("Land");
        r.setSharedMaterial(mat);
        r.castShadows = false;
        auto& mc = o.add<MeshCollider>();
        mc.positions = land.positions;
        mc.indices = land.slotIndices(0);
        mc.markChanged();
    }
    for (auto& [key, plants] : woods) {
        std::string name = "Woods " + std::to_string(key.first) + "," + std::to_string(key.second);
        Object& o = Object::create(name, &root);
        auto& r = o.add<MeshRenderer>();
        r.isStatic = true;
        r.mesh = plants.build(name);
        r.setSharedMaterial(mat);
    }
    return root;
}

}  // namespace hy::world
