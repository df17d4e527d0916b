/*
 * Tracks the enabled renderers and manages their materials, which stay shared until materials() is
 * first called and are then replaced by private clones.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/EnabledList.h"

namespace hy {

const std::vector<Renderer*>& Renderer::all() { return EnabledList<Renderer>::items(); }

void Renderer::onEnable() { EnabledList<Renderer>::add(this); }
Renderer::~Renderer() { EnabledList<Renderer>::remove(this); }

void Renderer::onDisable() {
    EnabledList<Renderer>::remove(this);
    // Makes isVisible() false at once, even if it was drawn this frame.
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

// Clones once and then returns the same copies; setting a shared material makes the next call
// clone again. Null entries stay null, keeping the indices matched to sub-meshes.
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

Bounds Renderer::bounds() const { return localBounds().transformed(transform().localToWorld()); }

}  // namespace hy
