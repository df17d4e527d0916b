/*
 * Turns a text component's string into positioned glyphs and writes them as textured quads into
 * the draw list. refresh() keeps one layout in the cache and rebuilds it when an input differs;
 * draw() and the getters call it before reading the cache, which is null until then.
 * preferredSize() lays out separately at the plain font size, so measuring leaves the shown layout
 * alone. Layouts are in canvas units and are scaled to pixels when drawn.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/text/TextLayout.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace hy {

namespace ui {
namespace {
std::string& lang() {
    static std::string l = "en";
    return l;
}
}  // namespace
void setLanguage(std::string bcp47) { lang() = bcp47.empty() ? "en" : std::move(bcp47); }
const std::string& language() { return lang(); }

namespace detail {
void drawLayout(DrawList& out, const text::Layout& layout, Vec2 topLeft, float scale, int px, Color color, float minY) {
    out.use(UiTextureKind::GlyphAtlas);
    auto& A = atlas();
    for (auto& g : layout.glyphs) {
        float lineTop = topLeft.y - (g.baseline - layout.ascent) * scale;
        // Lines after the first are dropped whole once their bottom lies more than half a pixel
        // below minY: with minY 100, a bottom at 99.5 stays and 99.4 goes. The first line is
        // exempt, however short the rect.
        if (g.line > 0 && lineTop - layout.lineHeight * scale < minY - 0.5f) continue;
        const AtlasGlyph& ag = A.get(g.face, g.glyph, px);
        if (ag.width <= 0) continue;
        float penX = std::round(topLeft.x + g.x * scale);
        float base = std::round(topLeft.y - g.baseline * scale);
        // y is the bottom edge, as y grows upward: base 50, top 12 and height 15 span 47 to 62.
        Rect q{penX + float(ag.left), base + float(ag.top) - float(ag.height), float(ag.width), float(ag.height)};
        // A glyph with colours of its own gets white, so only the text's alpha affects it.
        Color c = ag.color ? Color{1, 1, 1, color.a} : color;
        UiVertex v[4];
        Vec2 ps[4] = {q.min(), {q.x, q.yMax()}, q.max(), {q.xMax(), q.y}};
        Vec2 uvs[4] = {ag.uv.min(), {ag.uv.x, ag.uv.yMax()}, ag.uv.max(), {ag.uv.xMax(), ag.uv.y}};
        for (int i = 0; i < 4; ++i) {
            v[i].position = ps[i];
            v[i].uv = uvs[i];
            v[i].color = c.vec();
        }
        out.quad(v[0], v[1], v[2], v[3]);
    }
}
}  // namespace detail
}  // namespace ui

// The inputs of the last layout, then its results. The -1 starts match no ordinary size, so the
// first refresh() lays out even an empty text.
struct Text::Cache {
    std::string text, font, lang;
    float size = -1, width = -1, height = -1, lineSpacing = -1;
    int align = -1;
    bool wrap = false, bestFit = false;
    float minSize = 0, maxSize = 0;
    float shownSize = 0;
    bool fits = true;
    text::Layout layout;
};

namespace {
text::LayoutSettings settingsFor(const Text& t, float size, float wrapWidth) {
    text::LayoutSettings s;
    s.font = t.font;
    s.size = size;
    s.language = t.language.empty() ? ui::language() : t.language;
    s.maxWidth = wrapWidth;
    s.lineSpacing = t.lineSpacing;
    s.align = anchorFraction(t.alignment).x;
    return s;
}
}  // namespace

void Text::refresh() {
    auto rt = get<RectTransform>();
    Vec2 size = rt ? rt->rect().size() : Vec2{0};
    if (!cache_) cache_ = std::make_shared<Cache>();
    Cache& c = *cache_;
    bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    // Comparing the resolved language makes setLanguage() reach texts that name none.
    std::string lang = language.empty() ? ui::language() : language;
    // A new field that affects the layout must join both this test and the copies below, or
    // changing it leaves a stale layout.
    if (c.text == text && c.font == font && c.lang == lang && c.size == fontSize && c.width == size.x &&
        c.height == size.y && c.lineSpacing == lineSpacing && c.align == int(alignment) && c.wrap == wrap &&
        c.bestFit == resizeTextForBestFit && c.minSize == resizeTextMinSize && c.maxSize == resizeTextMaxSize)
        return;
    c.text = text, c.font = font, c.lang = lang, c.size = fontSize, c.width = size.x, c.height = size.y;
    c.lineSpacing = lineSpacing, c.align = int(alignment), c.wrap = wrap, c.bestFit = resizeTextForBestFit;
    c.minSize = resizeTextMinSize, c.maxSize = resizeTextMaxSize;
    // 0 stands for no wrapping, so a wrapped text in an empty rect uses width 1 instead.
    float wrapWidth = wrap ? std::max(size.x, 1.f) : 0;
    auto fitsAt = [&](const text::Layout& l) {
        return l.height <= size.y + 0.01f && (l.width <= size.x + 0.01f || text.empty());
    };
    if (!resizeTextForBestFit) {
        c.shownSize = fontSize;
        c.layout = text::layout(text, settingsFor(*this, fontSize, wrapWidth));
        c.fits = fitsAt(c.layout);
        return;
    }
    // The largest whole size between min and max whose layout fits the rect.
    int lo = int(std::floor(std::max(resizeTextMinSize, 1.f))), hi = int(std::floor(std::max(resizeTextMaxSize, 1.f)));
    if (hi < lo) hi = lo;
    // The smallest size is kept even when it does not fit; fits() then reports false.
    text::Layout best = text::layout(text, settingsFor(*this, float(lo), wrapWidth));
    int bestSize = lo;
    c.fits = fitsAt(best);
    if (c.fits) {
        // Binary search, relying on no larger size fitting once one fails. With sizes 10 to 40 and
        // 23 the largest that fits, it tries 25, 17, 21, 23 and 24, and keeps 23.
        int a = lo + 1, b = hi;
        while (a <= b) {
            int mid = (a + b) / 2;
            text::Layout l = text::layout(text, settingsFor(*this, float(mid), wrapWidth));
            if (fitsAt(l)) {
                best = std::move(l);
                bestSize = mid;
                a = mid + 1;
            } else {
                b = mid - 1;
            }
        }
    }
    c.shownSize = float(bestSize);
    c.layout = std::move(best);
}

float Text::shownFontSize() {
    refresh();
    return cache_->shownSize;
}
int Text::glyphCount() {
    refresh();
    return int(cache_->layout.glyphs.size());
}
bool Text::fits() {
    refresh();
    return cache_->fits;
}
int Text::missingGlyphs() {
    refresh();
    return cache_->layout.missing;
}
Vec2 Text::shownSize() {
    refresh();
    return {cache_->layout.width, cache_->layout.height};
}

// Axis 0 gives the unwrapped width; otherwise the height at the rect's current width, which must
// therefore be settled first. Best fit is ignored.
float Text::preferredSize(int axis) {
    if (axis == 0) return text::layout(text, settingsFor(*this, fontSize, 0)).width;
    auto rt = get<RectTransform>();
    float w = horizontalOverflow == HorizontalOverflow::Wrap && rt ? std::max(rt->rect().width, 1.f) : 0.f;
    return text::layout(text, settingsFor(*this, fontSize, w)).height;
}

// Must cover whatever preferredSize() reads, or a size change could go unnoticed. The best-fit
// fields stay out because that method ignores them.
void Text::appendSizeKey(std::string& key) {
    using ui::detail::appendKey;
    appendKey(key, text);
    appendKey(key, font);
    appendKey(key, language.empty() ? ui::language() : language);
    appendKey(key, fontSize);
    appendKey(key, lineSpacing);
    appendKey(key, alignment);
    appendKey(key, horizontalOverflow);
    auto rt = get<RectTransform>();
    appendKey(key, rt ? rt->rect().width : 0.f);
}

void Text::draw(ui::DrawList& out, Color tint) {
    auto rt = get<RectTransform>();
    if (!rt || text.empty()) return;
    refresh();
    Cache& c = *cache_;
    float scale = rt->computedScale();
    Rect r = rt->screenRect();
    Vec2 af = anchorFraction(alignment);
    float w = c.layout.width * scale, h = c.layout.height * scale;
    // Spare room is shared out by the anchor: a text 80 wide, centred in a rect 200 wide at x 100,
    // starts at 160.
    Vec2 topLeft{r.x + (r.width - w) * af.x, r.yMax() - (r.height - h) * (1.f - af.y)};
    int px = std::max(1, int(std::lround(c.shownSize * scale)));
    // The layout was made at the shown size in canvas units; glyphs are drawn at the matching pixel size.
    Color col{color.r * transitionTint().r * tint.r, color.g * transitionTint().g * tint.g,
              color.b * transitionTint().b * tint.b, color.a * transitionTint().a * tint.a};
    // The far-off limit keeps every line when overflow is allowed.
    float minY = verticalOverflow == VerticalOverflow::Truncate ? r.y : -1e9f;
    if (shadowColor.a > 0) {
        Color sc = shadowColor;
        // The shadow fades with the text, and is drawn first so that the letters cover it.
        sc.a *= col.a;
        ui::detail::drawLayout(out, c.layout, topLeft + shadowOffset * scale, scale, px, sc, minY);
    }
    ui::detail::drawLayout(out, c.layout, topLeft, scale, px, col, minY);
}

}  // namespace hy
