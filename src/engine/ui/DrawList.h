#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace hy {
class Texture;
}

namespace hy::ui {

/// A vertex of the UI's triangles. `local` is the point's offset from the centre of a rounded box whose
/// half size is `halfSize` and corner radius `radius` (all pixels); the shader cuts the corners with it.
/// A radius of 0 and a large half size draws the triangle as it is. The box, outline and clip fields must be
/// the same at each corner of a triangle: the shader takes them from one of them.
struct UiVertex {
    Vec2 position{0};  ///< screen pixels
    Vec2 uv{0};
    Vec4 color{1};
    Vec2 local{0};
    Vec2 halfSize{1e6f};
    float radius = 0;
    float outline = 0;  ///< outline width in pixels, drawn in outlineColor (0 none)
    Vec4 outlineColor{0};
    Vec4 clipRect{-1e9f, -1e9f, 1e9f, 1e9f};  ///< x0, y0, x1, y1 in pixels: a rounded mask's box
    float clipRadius = 0;                     ///< its corner radius (0: the batch's scissor alone clips)
};

/// A corner at `p` (pixels) sampling `uv`, of a rounded box round `centre` with half size `half` and corner
/// `radius`, in colour `c` with an outline `outline` pixels wide in `outlineColor`.
UiVertex boxVertex(Vec2 p, Vec2 uv, Color c, Vec2 centre, Vec2 half, float radius, float outline, Color outlineColor);

/// What texture a batch samples.
enum class UiTextureKind { White, Texture, GlyphAtlas };

/// One run of triangles that share a texture and a clip rect.
struct UiBatch {
    UiTextureKind kind = UiTextureKind::White;
    const Texture* texture = nullptr;
    std::shared_ptr<const Texture> keep;
    Rect clip{-1e9f, -1e9f, 2e9f, 2e9f};
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// The UI's triangles for one frame, in drawing order.
class DrawList {
public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;

    void clear();
    /// Sets what the next triangles sample and where they are clipped (screen pixels).
    void use(UiTextureKind kind, const std::shared_ptr<const Texture>& texture = nullptr);
    /// Clips to a rect, with rounded corners when `radius` > 0 (a rounded mask).
    void setClip(Rect clip, float radius = 0);
    Rect clip() const { return clip_; }
    /// A quad from four corners (bottom-left, top-left, top-right, bottom-right) with their uvs.
    void quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
    /// A rectangle of one colour, with rounded corners and an optional outline.
    void rect(Rect r, Color c, float radius = 0, float outline = 0, Color outlineColor = {});

private:
    UiBatch& current();
    UiTextureKind kind_ = UiTextureKind::White;
    std::shared_ptr<const Texture> tex_;
    Rect clip_{-1e9f, -1e9f, 2e9f, 2e9f};
    float clipRadius_ = 0;
    bool dirty_ = true;
    void stamp(UiVertex& v) const;
};

}  // namespace hy::ui
