#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/EnabledList.h"

namespace hy {

const std::vector<Renderer*>& Renderer::all() { return EnabledList<Renderer>::items(); }

void Renderer::onEnable() { EnabledList<Renderer>::add(this); }
Renderer::~Renderer() { EnabledList<Renderer>::remove(this); }

void Renderer::onDisable() {
    EnabledList<Renderer>::remove(this);
    shown_ = 0;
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
