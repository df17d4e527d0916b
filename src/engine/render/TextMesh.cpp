#include "engine/render/TextMesh.h"

namespace hy {

TextMesh::TextMesh() {
    castShadows = false;
    receiveShadows = false;
}

Bounds TextMesh::localBounds() const {
    float w = characterSize * 0.6f * float(text.size());
    return {Vec3(0), billboard ? Vec3(std::max(w, characterSize) * 0.5f) : Vec3(w * 0.5f, characterSize * 0.5f, 0.01f)};
}

TexturePtr TextMesh::texture() {
    // Filled in by the text module; until then a blank label of the right proportions.
    if (!texture_ || renderedText_ != text || !(renderedColor_ == color)) {
        texture_ = Texture::create(std::max<int>(1, int(text.size()) * 8), 16, {color.r, color.g, color.b, 0}, "text");
        renderedText_ = text;
        renderedColor_ = color;
    }
    return texture_;
}

}  // namespace hy
