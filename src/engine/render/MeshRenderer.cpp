#include "engine/render/MeshRenderer.h"

namespace hy {

Bounds MeshRenderer::localBounds() const {
    if (!mesh) return Bounds{};
    if (instances.empty()) return mesh->bounds;
    Bounds all = mesh->bounds.transformed(instances.front());
    for (size_t k = 1; k < instances.size(); ++k) all.encapsulate(mesh->bounds.transformed(instances[k]));
    return all;
}

}  // namespace hy
