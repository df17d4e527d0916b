#include "engine/render/Renderer.h"

#include <algorithm>

namespace hy {

namespace {
std::vector<Renderer*>& registry() {
    // Never freed: components may outlive static destruction at exit.
    static auto* r = new std::vector<Renderer*>;
    return *r;
}
}  // namespace

const std::vector<Renderer*>& Renderer::all() { return registry(); }

void Renderer::onEnable() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
Renderer::~Renderer() { std::erase(registry(), this); }

void Renderer::onDisable() {
    std::erase(registry(), this);
    visible_ = false;
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> m) {
    materials_ = std::move(m);
    instanced_ = false;
}
void Renderer::setSharedMaterial(MaterialPtr m) {
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_[0] = std::move(m);
    instanced_ = false;
}

const std::vector<MaterialPtr>& Renderer::materials() {
    if (!instanced_) {
        for (auto& m : materials_) {
            if (!m) continue;
            auto copy = m->clone();
            copy->name = m->name + " (Instance)";
            m = copy;
        }
        instanced_ = true;
    }
    return materials_;
}

MaterialPtr Renderer::material() {
    auto& m = materials();
    return m.empty() ? nullptr : m.front();
}

Bounds Renderer::bounds() const {
    Bounds local = localBounds();
    const Mat4& m = transform().localToWorld();
    Vec3 c = Vec3(m * Vec4(local.center, 1));
    Vec3 e{0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * local.extents[j];
    return {c, e};
}

}  // namespace hy
