/*
 * Packs glyph images into one shared picture, left to right in rows that stack upwards. A lookup
 * that misses rasterizes the glyph, then looks for room by starting a new row, doubling the height
 * and, last, emptying the whole atlas. Copying the texels in widens the dirty row range and raises
 * the version. A returned reference points into the glyph map, so it lasts only until a later
 * lookup empties the atlas.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/text/TextLayout.h"

namespace hy::ui::detail {

GlyphAtlas& atlas() {
    static GlyphAtlas a;
    return a;
}

void GlyphAtlas::reserveWhite() {
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) std::fill_n(&pixels_[(size_t(y) * kSize + size_t(x)) * 4], 4, uint8_t(255));
    // Texel 4 stays clear as a gap, and a row height of 3 puts the next row at 1 + 3 + 1 = 5.
    penX_ = 5;
    penY_ = 1;
    rowH_ = 3;
}

const AtlasGlyph& GlyphAtlas::get(int face, uint32_t glyph, int px) {
    auto key = std::make_tuple(face, glyph, px);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const text::GlyphImage& img = text::rasterize(face, glyph, px);
    AtlasGlyph g;
    g.width = img.width;
    g.height = img.height;
    g.left = img.left;
    g.top = img.top;
    g.color = img.color;
    if (img.width > 0 && img.height > 0 && img.width < kSize - 2 && img.height < kSize - 2) {
        if (penX_ + img.width + 1 > kSize) {
            penX_ = 1;
            penY_ += rowH_ + 1;
            rowH_ = 0;
        }
        while (penY_ + img.height + 1 > height_ && height_ < kSize) {
            // Taller: the rows so far keep their place, and the next upload sends the whole picture.
            height_ *= 2;
            // The width is fixed and rows run bottom first, so new rows land at the end of the
            // buffer and no texel moves.
            pixels_.resize(size_t(kSize) * size_t(height_) * 4, 0);
            dirtyY0_ = 0, dirtyY1_ = height_;
        }
        if (penY_ + img.height + 1 > height_) {
            // Full: start again (glyphs already placed this frame are re-packed as they are asked for).
            glyphs_.clear();
            std::fill(pixels_.begin(), pixels_.end(), 0);
            reserveWhite();
            dirtyY0_ = 0, dirtyY1_ = height_;
        }
        // Rows are stored bottom first (v up); the glyph image is top row first.
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // A glyph 10 rows high at penY_ 5 puts its top row (y = 0) in atlas row 14 and its
                // last in row 5.
                int ax = penX_ + x, ay = penY_ + (img.height - 1 - y);
                uint8_t* d = &pixels_[(size_t(ay) * kSize + size_t(ax)) * 4];
                if (img.color) {
                    const uint8_t* s = &img.pixels[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
                    d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3];
                } else {
                    d[0] = d[1] = d[2] = 255;
                    d[3] = img.pixels[size_t(y) * size_t(img.width) + size_t(x)];
                }
            }
        // Dividing by kSize rather than height_ keeps the coordinates of earlier glyphs right when
        // the atlas grows.
        float k = 1.f / float(kSize);
        g.uv = {float(penX_) * k, float(penY_) * k, float(img.width) * k, float(img.height) * k};
        penX_ += img.width + 1;
        rowH_ = std::max(rowH_, img.height);
        dirtyY0_ = std::min(dirtyY0_, penY_);
        dirtyY1_ = std::max(dirtyY1_, penY_ + img.height);
        ++version_;
    } else {
        // Blank and oversized glyphs are stored too, so that asking again does not rasterize them
        // again.
        g.width = g.height = 0;
    }
    return glyphs_[key] = g;
}

}  // namespace hy::ui::detail
