#include "kits/vehicle/Skidmarks.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace hy::vehicle {

namespace {
Ref<Skidmarks> gInstance;
int64_t gMissedAt = -1;  // frame of the last search that found none
}  // namespace

Ref<Skidmarks> Skidmarks::instance() {
    // A scene without marks is asked every frame by every wheel: search it again only once a second or so.
    if (!gInstance && (gMissedAt < 0 || time::frameCount() - gMissedAt > 60 || time::frameCount() < gMissedAt)) {
        gInstance = Object::findOfType<Skidmarks>();
        gMissedAt = gInstance ? -1 : time::frameCount();
    }
    return gInstance;
}

MaterialPtr Skidmarks::rubber() {
    // The blended unlit kind that every scene's sprites and dust already draw with, on plain white so that
    // nothing but the colour and the vertices' alpha shows.
    auto m = Material::create("Skid marks", ShaderKind::Particles, Color(0.035f, 0.033f, 0.03f, 0.7f));
    static TexturePtr white = Texture::create(1, 1, Color(1, 1, 1, 1), "Skid marks");
    m->setMainTexture(white);
    m->doubleSided = true;
    return m;
}

void Skidmarks::onCreate() {
    gInstance = Ref<Skidmarks>(this);
    sections_.assign(maxSections, Section{});
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "Skidmarks";
    // The arrays grow with the sections laid, to the whole ring at most: a scene where nobody skids holds
    // nothing, and the GPU is handed only the corners of marks that exist.
    auto& r = object().add<MeshRenderer>();
    r.mesh = mesh_;
    r.setSharedMaterial(material ? material : rubber());
    r.castShadows = false;
    r.receiveShadows = false;
    r.setEnabled(false);
    renderer_ = Ref<MeshRenderer>(r);
}

void Skidmarks::onDestroy() {
    if (gInstance.tryGet() == this) gInstance = {};
}

int Skidmarks::addSkidMark(Vec3 position, Vec3 normal, float intensity, int last) {
    if (intensity < 0) return -1;
    intensity = std::min(intensity, 1.f);
    if (last >= 0 && last < maxSections) {
        Vec3 d = position - sections_[size_t(last)].pos;
        if (glm::dot(d, d) < minDistance * minDistance) return last;
    }
    int i = next_;
    Section& s = sections_[size_t(i)];
    s.pos = position + normal * groundOffset;
    s.normal = normal;
    s.intensity = intensity;
    s.last = last;
    if (last >= 0) {
        Section& p = sections_[size_t(last)];
        Vec3 side = glm::cross(s.pos - p.pos, normal);
        float len = glm::length(side);
        side = len > 1e-5f ? side / len : Vec3(0);
        s.left = s.pos + side * (markWidth * 0.5f);
        s.right = s.pos - side * (markWidth * 0.5f);
        if (p.last < 0) {
            // The strip's first section takes the direction of the second, so the strip starts square.
            p.left = p.pos + side * (markWidth * 0.5f);
            p.right = p.pos - side * (markWidth * 0.5f);
        }
    } else {
        s.left = s.right = s.pos;
    }
    writeQuad(i);
    next_ = (next_ + 1) % maxSections;
    return i;
}

void Skidmarks::writeQuad(int i) {
    const Section& s = sections_[size_t(i)];
    Mesh& m = *mesh_;
    const size_t v = size_t(i) * 4, t = size_t(i) * 6;
    const bool reused = m.positions.size() >= v + 4;
    if (!reused) {
        m.positions.resize(v + 4);
        m.colors.resize(v + 4);
        m.indices.resize(t + 6);
    }
    const bool first = m.indices.size() == 6 && i == 0;
    // A section the ring takes back that lay on a side of the box may leave the box too big: it is fitted
    // again before it is drawn. (The ground is near level, so the top and the bottom are let be.)
    if (reused && !refit_) {
        const Vec3 lo = m.bounds.min(), hi = m.bounds.max();
        for (int k = 0; k < 4 && !refit_; ++k) {
            const Vec3 q = m.positions[v + size_t(k)];
            refit_ = q.x <= lo.x || q.z <= lo.z || q.x >= hi.x || q.z >= hi.z;
        }
    }
    const uint32_t b = uint32_t(v);
    if (s.last < 0) {
        // A strip's start draws nothing until the next section joins it; its corners sit on it, so that the
        // GPU's copy spans no more than the marks do.
        for (int k = 0; k < 4; ++k) m.positions[v + size_t(k)] = s.pos, m.colors[v + size_t(k)] = Color(1, 1, 1, 0);
        for (int k = 0; k < 6; ++k) m.indices[t + size_t(k)] = b;
    } else {
        const Section& p = sections_[size_t(s.last)];
        m.positions[v + 0] = p.left;
        m.positions[v + 1] = p.right;
        m.positions[v + 2] = s.left;
        m.positions[v + 3] = s.right;
        m.colors[v + 0] = m.colors[v + 1] = Color(1, 1, 1, p.intensity);
        m.colors[v + 2] = m.colors[v + 3] = Color(1, 1, 1, s.intensity);
        const uint32_t tri[6] = {b, b + 2, b + 1, b + 2, b + 3, b + 1};
        for (int k = 0; k < 6; ++k) m.indices[t + size_t(k)] = tri[k];
    }
    if (first) m.bounds = Bounds{s.pos, Vec3(0)};
    if (!refit_)
        for (int k = 0; k < 4; ++k) m.bounds.encapsulate(m.positions[v + size_t(k)]);
    dirty_ = true;
}

void Skidmarks::fitBounds() {
    Mesh& m = *mesh_;
    refit_ = false;
    if (m.positions.empty()) {
        m.bounds = {};
        return;
    }
    m.bounds = Bounds{m.positions.front(), Vec3(0)};
    for (const Vec3& p : m.positions) m.bounds.encapsulate(p);
}

void Skidmarks::clear() {
    for (auto& s : sections_) s = Section{};
    mesh_->clearGeometry();
    mesh_->bounds = {};
    refit_ = false;
    next_ = 0;
    dirty_ = true;
}

void Skidmarks::onLateUpdate() {
    if (!dirty_) return;
    if (refit_) fitBounds();
    mesh_->markChanged();
    if (renderer_) renderer_->setEnabled(!mesh_->indices.empty());
    dirty_ = false;
}

}  // namespace hy::vehicle
