#pragma once
#include "engine/render/Renderer.h"

namespace hy {

/// A textured quad centred on its object. A billboard turns to face the camera; otherwise it lies in the
/// object's x-y plane, facing -z.
class SpriteRenderer : public Renderer {
public:
    TexturePtr texture;
    /// The part of the texture shown: u, v, width, height.
    Vec4 uvRect{0, 0, 1, 1};
    Color color{1, 1, 1, 1};
    /// Size in metres (before the object's scale).
    Vec2 size{1, 1};
    bool billboard = true;
    bool flipX = false, flipY = false;

    SpriteRenderer();
    Bounds localBounds() const override;
};

}  // namespace hy
