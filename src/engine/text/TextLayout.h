#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// Shaping and laying out text: raqm (bidi, HarfBuzz shaping) over FreeType faces, with fonts chosen per
/// character through fontconfig so that every script finds a font that has it.
namespace hy::text {

/// A glyph placed on a laid-out block. Positions are pixels from the block's top-left, y down the page
/// measured as positive: `x` right, `baseline` down from the top.
struct PlacedGlyph {
    int face = 0;          ///< index into the loaded faces (see faceName)
    uint32_t glyph = 0;    ///< glyph index in that face
    float x = 0;           ///< pen position of the glyph's origin
    float baseline = 0;    ///< distance of its baseline from the top of the block
    uint32_t cluster = 0;  ///< byte offset of the character in the source text
    int line = 0;
};

struct LayoutSettings {
    /// Resource name of the font ("Noto Sans", "Roboto-Bold"); resolved to an installed font.
    std::string font = "Noto Sans";
    /// Pixels per em.
    float size = 24;
    /// BCP 47 language ("ar", "zh-Hans"): picks letter forms and fallback fonts.
    std::string language = "en";
    /// Wrap at this width in pixels; 0 or less does not wrap.
    float maxWidth = 0;
    float lineSpacing = 1;
    /// 0 left, 0.5 centred, 1 right, per line.
    float align = 0;
};

struct Layout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float width = 0;   ///< widest line
    float height = 0;  ///< lines × line height
    float lineHeight = 0;
    float ascent = 0;
    /// Characters that no installed font could draw (drawn as the first font's missing-glyph box).
    int missing = 0;
};

/// Lays out UTF-8 text: paragraphs split at '\n', lines wrapped at spaces (and between CJK characters).
Layout layout(std::string_view utf8, const LayoutSettings& settings);

/// The file of the font that a resource name maps to.
std::string resolveFont(std::string_view resourceName);
/// The family name of a loaded face, for tests and logs.
std::string faceName(int face);

/// A glyph's image: 8-bit coverage (or RGBA for colour glyphs), top row first, placed relative to the pen.
struct GlyphImage {
    int width = 0, height = 0;
    int left = 0;  ///< pixels from the pen to the image's left edge
    int top = 0;   ///< pixels from the baseline up to the image's top edge
    bool color = false;
    std::vector<uint8_t> pixels;  ///< width × height (coverage) or × 4 (RGBA)
};
/// Renders a glyph at a pixel size (cached).
const GlyphImage& rasterize(int face, uint32_t glyph, int pixelSize);

}  // namespace hy::text
