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
    /// One sub-mesh drawn at a place of its own: its pose in the object's space and a tint that multiplies the
    /// mesh's colours (its alpha is not read).
    struct Copy {
        Mat4 pose{1};
        Color tint{1, 1, 1, 1};
        int subMesh = 0;
    };
    /// Copies of the mesh's sub-meshes, drawn in place of the mesh itself: each is culled by itself, and every
    /// copy of a sub-mesh in view, whichever renderer holds it, is drawn in one instanced draw. A wood of trees
    /// of a few shapes (each a sub-mesh) so costs the GPU one copy of each shape and a few draws. Sub-meshes are
    /// drawn with the first material; shadows are cast from the copies.
    std::vector<Copy> copies;

    Bounds localBounds() const override;
};

}  // namespace hy
