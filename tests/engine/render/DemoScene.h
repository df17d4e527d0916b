#pragma once
// A small lit scene for drawing tests: a ground plane, a few vertex-coloured boxes, a sun and a camera.
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Object.h"

namespace hy::test {

/// A box of `size` centred on `center` with its own colour per face shade, clockwise from outside.
inline void appendBox(Mesh& m, Vec3 center, Vec3 size, Color c, float topAo = 1, float bottomAo = 0.6f) {
    Vec3 h = size * 0.5f;
    struct Face {
        Vec3 n, u, v;
    };
    // cross(u, v) == n for a clockwise front in this left-handed world.
    const Face faces[6] = {
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        uint32_t base = uint32_t(m.positions.size());
        Vec3 fc = center + f.n * h;
        Vec3 corners[4] = {fc + (-f.u - f.v) * h, fc + (f.u - f.v) * h, fc + (f.u + f.v) * h, fc + (-f.u + f.v) * h};
        for (Vec3 p : corners) {
            m.positions.push_back(p);
            m.normals.push_back(f.n);
            // Darker toward the bottom: baked occlusion in alpha.
            float t = size.y > 0 ? (p.y - (center.y - h.y)) / size.y : 1;
            m.colors.push_back({c.r, c.g, c.b, bottomAo + (topAo - bottomAo) * t});
            m.uv.push_back({0, 0});
        }
        const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        for (uint32_t i : idx) m.indices.push_back(base + i);
    }
}

inline MeshPtr boxMesh(Vec3 size, Color c) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    appendBox(*m, Vec3(0), size, c);
    m->recalculateBounds();
    return m;
}

struct DemoScene {
    Ref<Camera> camera;
    Ref<Light> sun;
    Ref<Object> ground;
};

/// Builds the scene into the active scene: ground at y = 0, boxes, a sun from the upper left behind
/// the camera, and a camera at (0, 6, -14) looking at the origin.
inline DemoScene buildDemo() {
    DemoScene d;
    MaterialPtr lit = Material::create("Painted", ShaderKind::Lit);
    Object& g = Object::create("Ground");
    g.addWith<MeshRenderer>([&](MeshRenderer& r) {
        r.mesh = boxMesh({1000, 0.2f, 1000}, Color::hex(0x8fbf6a));
        r.mesh->colors.assign(r.mesh->colors.size(), Color::hex(0x8fbf6a));
        r.setSharedMaterial(lit);
    });
    g.transform().setPosition({0, -0.1f, 0});
    d.ground = g.ref();
    const Color colors[] = {Color::hex(0xe8604c), Color::hex(0xf2c14e), Color::hex(0x4d9de0), Color::hex(0xf7f4ea)};
    const Vec3 spots[] = {{-3, 1, 0}, {2.5f, 1.5f, 2}, {0, 0.75f, -4}, {6, 2.5f, 8}};
    const Vec3 sizes[] = {{2, 2, 2}, {2, 3, 2}, {1.5f, 1.5f, 1.5f}, {3, 5, 3}};
    for (int i = 0; i < 4; ++i) {
        Object& b = Object::create("Box");
        b.addWith<MeshRenderer>([&](MeshRenderer& r) {
            r.mesh = boxMesh(sizes[i], colors[i]);
            r.setSharedMaterial(lit);
        });
        b.transform().setPosition(spots[i]);
        b.transform().setRotation(euler(0, float(i) * 20.f, 0));
    }
    Object& s = Object::create("Sun");
    Light& sun = s.add<Light>();
    sun.type = LightType::Directional;
    sun.shadows = LightShadows::Soft;
    sun.intensity = 0.85f;
    s.transform().setRotation(euler(50, 35, 0));
    d.sun = Ref<Light>(sun);
    renderSettings().sun = d.sun;
    Object& c = Object::create("Main Camera");
    c.tag = "MainCamera";
    Camera& cam = c.add<Camera>();
    cam.farClipPlane = 330;
    c.transform().setPosition({0, 6, -14});
    c.transform().lookAt({0, 1, 0});
    d.camera = Ref<Camera>(cam);
    return d;
}

}  // namespace hy::test
