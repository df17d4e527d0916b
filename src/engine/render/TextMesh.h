#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace hy {

enum class TextAnchor { Left, Center, Right };

/// Text in the world (name tags, labels, signs), drawn as a textured quad centred on its object.
/// It faces -z of its object, or the camera when billboard is set.
class TextMesh : public Renderer {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    /// Height of a line in metres.
    float characterSize = 0.25f;
    TextAnchor anchor = TextAnchor::Center;
    bool billboard = false;

    TextMesh();
    Bounds localBounds() const override;

    /// The rendered picture of the text (refreshed when text or colour change).
    TexturePtr texture();

private:
    TexturePtr texture_;
    std::string renderedText_;
    Color renderedColor_{0, 0, 0, 0};
};

}  // namespace hy
