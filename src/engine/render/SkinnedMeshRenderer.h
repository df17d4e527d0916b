#pragma once
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace hy {

/// Draws a mesh bent by bones (scene objects) and blend shapes. The mesh's bind poses follow `bones`:
/// bindPoses[i] takes a point from the mesh's own space into bone i's space at rest, i.e. it is the
/// inverse of bone i's rest pose relative to this renderer's object. Blend shapes apply before the bones.
/// Vertices are skinned on the CPU each frame the renderer is drawn (the software renderer runs vertex
/// shaders on one core, so this costs no more than doing it there).
class SkinnedMeshRenderer : public Renderer {
public:
    MeshPtr mesh;
    std::vector<Ref<Object>> bones;
    /// The bone whose space the bounds are kept in; the renderer's object when empty.
    Ref<Object> rootBone;
    /// Keeps skinning when off screen (for meshes read back by scripts).
    bool updateWhenOffscreen = false;

    int blendShapeCount() const;
    /// Weights run from 0 to 100; out-of-range indices are ignored (get returns 0).
    float getBlendShapeWeight(int index) const;
    void setBlendShapeWeight(int index, float weight);
    float getBlendShapeWeight(const std::string& shapeName) const;
    void setBlendShapeWeight(const std::string& shapeName, float weight);

    /// The mesh as currently posed, in the renderer's object space.
    void bakeMesh(Mesh& out) const;

    Bounds localBounds() const override;

private:
    std::vector<float> weights_;
};

}  // namespace hy
