/*
 * Lays out a string, copies its glyph images into one texture and keeps that texture until the
 * text or font differs from what it was drawn with. The quad's size is read from the texture, so
 * asking for the size may draw the text first. The bounds need no layout: they are estimated from
 * the string's length.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextLayout.h"

namespace hy {

namespace {
/// Pixels per line of the texture the text is drawn into.
constexpr float kPixelsPerLine = 48;
}  // namespace

TextMesh::TextMesh() {
    castShadows = false;
    receiveShadows = false;
}

Bounds TextMesh::localBounds() const {
    // Ten bytes at a characterSize of 0.25 give 1.5 m; an empty text counts as one byte.
    float w = characterSize * 0.6f * float(std::max<size_t>(text.size(), 1));
    return {Vec3(0), billboard ? Vec3(std::max(w, characterSize) * 0.5f) : Vec3(w * 0.5f, characterSize * 0.5f, 0.01f)};
}

TexturePtr TextMesh::texture() {
    if (texture_ && renderedText_ == text && renderedFont_ == font) return texture_;
    renderedText_ = text;
    renderedFont_ = font;
    text::LayoutSettings s;
    s.font = font;
    s.size = kPixelsPerLine / 1.25f;
    s.align = anchor == Anchor::Left ? 0.f : anchor == Anchor::Right ? 1.f : 0.5f;
    text::Layout lay = text::layout(text, s);
    const int pad = 2;
    int w = std::max(1, int(std::ceil(lay.width)) + pad * 2);
    // Taking at least one line's height gives empty text a picture too.
    int h = std::max(1, int(std::ceil(std::max(lay.height, lay.lineHeight))) + pad * 2);
    // White texels whose alpha is the glyphs' coverage: the renderer tints them with `color`.
    auto t = std::make_shared<Texture>(w, h, "text");
    auto& px = t->rgba();
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    int psize = int(s.size + 0.5f);
    for (const auto& g : lay.glyphs) {
        const text::GlyphImage& img = text::rasterize(g.face, g.glyph, psize);
        int ox = pad + int(std::lround(g.x)) + img.left;
        int oy = pad + int(std::lround(g.baseline)) - img.top;  // from the top
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                int tx = ox + x, ty = oy + y;
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                // Glyph rows count from the top but texture rows from the bottom, hence the flip.
                uint8_t* p = &px[(size_t(h - 1 - ty) * size_t(w) + size_t(tx)) * 4];
                if (img.color) {
                    const uint8_t* c = &img.pixels[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
                    // Where glyphs overlap, the more opaque texel gives the colour, and the larger
                    // alpha stays.
                    if (c[3] >= p[3] || p[3] == 0) p[0] = c[0], p[1] = c[1], p[2] = c[2];
                    p[3] = std::max(p[3], c[3]);
                } else {
                    p[3] = std::max(p[3], img.pixels[size_t(y) * size_t(img.width) + size_t(x)]);
                }
            }
    }
    t->wrap = TextureWrap::Clamp;
    lines_ = std::max(1, int(lay.lineWidths.size()));
    texture_ = t;
    return texture_;
}

Vec2 TextMesh::size() {
    TexturePtr t = texture();
    float perPixel = characterSize / kPixelsPerLine;
    (void)lines_;
    // The padding counts too: 96 pixels at a characterSize of 0.25 make 0.5 m.
    return {float(t->width()) * perPixel, float(t->height()) * perPixel};
}

}  // namespace hy
