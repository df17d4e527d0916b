#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace hy {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// A filled rectangle: a colour, or a texture tinted by it.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// Where filling starts: for Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial fills
    /// 0 bottom, 1 right, 2 top, 3 left (Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right).
    using FillOrigin = int;

    TexturePtr texture;
    /// The part of the texture drawn, in texture coordinates (0..1, v up).
    Rect uvRect{0, 0, 1, 1};
    Type type = Type::Simple;
    /// For Sliced: the texture's border in texels (left, bottom, right, top) that is kept unscaled.
    Vec4 border{0};
    /// Canvas units per texel for Sliced and Tiled borders.
    float pixelsPerUnit = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Rounded corners, in canvas units (0 square). Applies to Simple and Sliced images and to plain colour.
    float cornerRadius = 0;
    /// An outline inside the edge, in canvas units, drawn in `outlineColor` (0 none).
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};

    void draw(ui::DrawList& out, Color tint) override;
    float preferredSize(int axis) override;
    void appendSizeKey(std::string& key) override;
    bool hitTest(Vec2 screenPoint) const override;
    /// The rect drawn, in screen pixels (smaller than the element's when preserving aspect).
    Rect drawnRect() const;
};

}  // namespace hy
