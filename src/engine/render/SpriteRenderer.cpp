/*
 * Turns shadows off for sprites and bounds them by a cube when billboarded, otherwise by a thin
 * slab.
 */
#include "engine/render/SpriteRenderer.h"

namespace hy {

SpriteRenderer::SpriteRenderer() {
    castShadows = false;
    receiveShadows = false;
}

Bounds SpriteRenderer::localBounds() const {
    float r = billboard ? std::max(size.x, size.y) * 0.5f : 0.f;
    return {Vec3(0), billboard ? Vec3(r) : Vec3(size.x * 0.5f, size.y * 0.5f, 0.01f)};
}

}  // namespace hy
