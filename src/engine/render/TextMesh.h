#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace hy {

/// Text in the world (name tags, labels, signs), shaped by the text module and drawn as a textured quad
/// on its object: centred, or starting or ending there as `anchor` says. It faces -z of its object, or
/// the camera when billboard is set.
class TextMesh : public Renderer {
public:
    /// Where the text sits against its object's origin (its own name: the UI's box anchor is another).
    enum class Anchor { Left, Center, Right };

    std::string text;
    Color color{1, 1, 1, 1};
    /// Font resource name, as the text module takes it.
    std::string font = "Noto Sans";
    /// Height of a line in metres.
    float characterSize = 0.25f;
    Anchor anchor = Anchor::Center;
    bool billboard = false;

    TextMesh();
    Bounds localBounds() const override;

    /// The text's picture: white with the glyphs' coverage as alpha (remade when text or font change).
    TexturePtr texture();
    /// Width and height of the quad in metres, before the object's scale.
    Vec2 size();

private:
    TexturePtr texture_;
    std::string renderedText_, renderedFont_;
    int lines_ = 1;
};

}  // namespace hy
