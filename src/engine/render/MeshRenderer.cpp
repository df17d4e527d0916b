/*
 * Boxes what is drawn in object space: copies win over instances, and either replaces the plain
 * mesh. Each union starts from the first pose, so the object's origin is not drawn in.
 */
#include "engine/render/MeshRenderer.h"

namespace hy {

Bounds MeshRenderer::localBounds() const {
    if (!mesh) return Bounds{};
    if (!copies.empty()) {
        Bounds all = mesh->bounds.transformed(copies.front().pose);
        for (size_t k = 1; k < copies.size(); ++k) all.encapsulate(mesh->bounds.transformed(copies[k].pose));
        return all;
    }
    if (instances.empty()) return mesh->bounds;
    Bounds all = mesh->bounds.transformed(instances.front());
    for (size_t k = 1; k < instances.size(); ++k) all.encapsulate(mesh->bounds.transformed(instances[k]));
    return all;
}

}  // namespace hy
