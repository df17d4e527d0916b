#pragma once
#include "engine/render/Renderer.h"

namespace hy {

/// Draws a shared mesh, each sub-mesh with the material of the same index (the last material serves
/// sub-meshes beyond the list).
class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;

    Bounds localBounds() const override;
};

}  // namespace hy
