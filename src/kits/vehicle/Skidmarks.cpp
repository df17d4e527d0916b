#include "kits/vehicle/Skidmarks.h"

#include <cmath>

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

void Skidmarks::onCreate() {
    gInstance = Ref<Skidmarks>(this);
    sections_.assign(maxSections, Section{});
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "Skidmarks";
    mesh_->positions.assign(size_t(maxSections) * 4, Vec3(0));
    mesh_->normals.assign(size_t(maxSections) * 4, Vec3(0, 1, 0));
    mesh_->colors.assign(size_t(maxSections) * 4, Color(0, 0, 0, 0));
    mesh_->uv.assign(size_t(maxSections) * 4, Vec2(0));
    mesh_->indices.assign(size_t(maxSections) * 6, 0);
    mesh_->bounds = {Vec3(0), Vec3(5000)};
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
    size_t v = size_t(i) * 4, t = size_t(i) * 6;
    if (s.last < 0) {
        for (int k = 0; k < 6; ++k) mesh_->indices[t + size_t(k)] = 0;
        dirty_ = true;
        return;
    }
    const Section& p = sections_[size_t(s.last)];
    mesh_->positions[v + 0] = p.left;
    mesh_->positions[v + 1] = p.right;
    mesh_->positions[v + 2] = s.left;
    mesh_->positions[v + 3] = s.right;
    mesh_->normals[v + 0] = mesh_->normals[v + 1] = p.normal;
    mesh_->normals[v + 2] = mesh_->normals[v + 3] = s.normal;
    mesh_->colors[v + 0] = mesh_->colors[v + 1] = Color(0, 0, 0, p.intensity);
    mesh_->colors[v + 2] = mesh_->colors[v + 3] = Color(0, 0, 0, s.intensity);
    mesh_->uv[v + 0] = {0, 0};
    mesh_->uv[v + 1] = {1, 0};
    mesh_->uv[v + 2] = {0, 1};
    mesh_->uv[v + 3] = {1, 1};
    uint32_t b = uint32_t(v);
    uint32_t tri[6] = {b, b + 2, b + 1, b + 2, b + 3, b + 1};
    for (int k = 0; k < 6; ++k) mesh_->indices[t + size_t(k)] = tri[k];
    dirty_ = true;
}

void Skidmarks::clear() {
    for (auto& s : sections_) s = Section{};
    std::fill(mesh_->indices.begin(), mesh_->indices.end(), 0);
    next_ = 0;
    dirty_ = true;
}

void Skidmarks::onLateUpdate() {
    if (!dirty_) return;
    mesh_->markChanged();
    dirty_ = false;
}

}  // namespace hy::vehicle
