#pragma once
// The UI's glyph atlas: one RGBA texture that text glyphs are packed into as they are first drawn.
// Internal to src/engine/ui.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/ui/Rect.h"

namespace hy::ui::detail {

struct AtlasGlyph {
    Rect uv;  ///< in the atlas, v up
    int width = 0, height = 0;
    int left = 0, top = 0;
    bool color = false;
};

/// The atlas is kSize texels wide and starts kStartHeight tall; it doubles its height as glyphs fill it, up
/// to kSize, so that a run showing a few fonts and sizes holds a small picture. Glyph coordinates are
/// fractions of kSize both ways, whatever the height: drawing scales v by kSize / height().
class GlyphAtlas {
public:
    static constexpr int kSize = 2048;
    static constexpr int kStartHeight = 256;
    GlyphAtlas() { reserveWhite(); }
    /// A point in the atlas amid white texels: untextured quads drawn in one call with text sample it.
    static constexpr float kWhiteUv = 2.5f / float(kSize);
    /// The glyph's place in the atlas (rasterized and packed on first use); width 0 for blank glyphs.
    const AtlasGlyph& get(int face, uint32_t glyph, int pixelSize);
    /// kSize × height() RGBA texels, bottom row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    int height() const { return height_; }
    /// Counts changes, so that the GPU copy can be refreshed.
    uint64_t version() const { return version_; }
    /// Rows changed since the last call ([y0, y1)); false when none. A cleared atlas reports every row.
    bool takeDirtyRows(int& y0, int& y1) {
        if (dirtyY1_ <= dirtyY0_) return false;
        y0 = dirtyY0_, y1 = dirtyY1_;
        dirtyY0_ = height_, dirtyY1_ = 0;
        return true;
    }

private:
    /// Paints the white texels around kWhiteUv (three by three, from texel 1) and packs glyphs after them.
    void reserveWhite();
    std::map<std::tuple<int, uint32_t, int>, AtlasGlyph> glyphs_;
    int height_ = kStartHeight;
    std::vector<uint8_t> pixels_ = std::vector<uint8_t>(size_t(kSize) * kStartHeight * 4, 0);
    int penX_ = 1, penY_ = 1, rowH_ = 0;
    uint64_t version_ = 1;
    int dirtyY0_ = 0, dirtyY1_ = kStartHeight;
};

GlyphAtlas& atlas();

}  // namespace hy::ui::detail

namespace hy::text {
struct Layout;
}
namespace hy::ui {
class DrawList;
}
namespace hy {
struct Color;
}

namespace hy::ui::detail {
/// Draws a laid-out block whose top-left corner is at `topLeft` (screen pixels). The layout is in units
/// that `scale` turns into pixels; glyphs are rasterized at `pixelSize`. Lines whose top is below `minY`
/// are skipped (vertical truncation).
void drawLayout(DrawList& out, const text::Layout& layout, Vec2 topLeft, float scale, int pixelSize, Color color,
                float minY = -1e9f);
}  // namespace hy::ui::detail
