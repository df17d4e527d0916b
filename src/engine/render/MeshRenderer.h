#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace hy {

/// Draws a shared mesh, each sub-mesh with the material of the same index (the last material serves
/// sub-meshes beyond the list).
class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;
    /// Poses in the object's own space at which the mesh is drawn, each culled by itself, in place of the
    /// object's own pose; empty: drawn once, at the object's pose. Many copies of one still thing (the parked
    /// cars of a street) so share the GPU's one copy of its mesh, and cast their shadows from the mesh itself.
    std::vector<Mat4> instances;

    Bounds localBounds() const override;
};

}  // namespace hy
