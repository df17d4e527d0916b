/*
 * Builds the screens' common elements from nodes with canvas, image, text and button components,
 * and attaches their transitions. The larger helpers rest on the smaller: a dialogue card is a
 * dimmer and a panel, a button's caption is a label, and a label signs itself up for translation.
 * Transitions are tween components configured once, when the element is built, so a caller later
 * only switches the object on. Gradient textures are the one state shared between calls.
 */
#include "content/screens/Theme.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/platform/Screen.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "kits/tween/TweenAnimation.h"

#include "game/menu/language/LanguageLabel.h"
#include "game/menu/language/Translations.h"

namespace hy::theme {

namespace {
struct Face {
    Color fill, outline, text;
};
// Used by both button and restyle, so a restyled button matches one built in that style. The
// return after the switch gives values outside the enum the Primary look.
Face faceOf(ButtonStyle s) {
    switch (s) {
        case ButtonStyle::Primary:
            return {color::accent, color::accentDark, color::ink};
        case ButtonStyle::Secondary:
            return {color::sky, Color::hex(0x2a6cb0), color::white};
        case ButtonStyle::Confirm:
            return {color::go, Color::hex(0x2c8a50), color::white};
        case ButtonStyle::Danger:
            return {color::stop, Color::hex(0xb23a33), color::white};
        case ButtonStyle::Ghost:
            return {Color(1, 1, 1, 0.14f), Color(1, 1, 1, 0.35f), color::white};
    }
    return {color::accent, color::accentDark, color::ink};
}

/// Keeps its canvas's height on a screen of 4:3 or wider, where a wide one shows more at the sides; on a window
/// made narrower than that (a player's tall one), keeps a 4:3 width instead, so that no screen has less room
/// across than the layouts were made for: the top bar's name and coin buttons ran over each other there.
class FitsNarrowWindows : public Component {
protected:
    void onEnable() override { fit(); }
    // Repeated on update because a window can be resized while the canvas is showing.
    void onUpdate() override { fit(); }

private:
    void fit() {
        auto c = get<Canvas>();
        const float w = float(screen::width()), h = float(screen::height());
        // A window without width or height would bring a division by zero or the log of zero
        // below, so the last match is kept.
        if (!c || w <= 0 || h <= 0) return;
        const Vec2 ref = c->referenceResolution;
        float match = 1;
        if (w / h < 4.f / 3.f) {
            // The scale blends the width's and the height's in log space: this share of the height's gives
            // the screen's width over a 4:3 width of the reference's height.
            const float heightOverWidth = std::log2(h / ref.y) - std::log2(w / ref.x);
            // With a 1280 × 720 reference the wanted width is 960 units. A 720 × 1280 window has
            // logs of 0.83 for the height and -0.83 for the width, 1.66 apart, and log2(1280 /
            // 960) = 0.415 gives a match of 0.25: the scale is 0.75, and 720 / 0.75 = 960. At
            // exactly 4:3 the formula gives 1, so resizing causes no jump, and on narrower windows
            // the divisor stays above zero.
            match = std::log2(ref.x / (ref.y * 4.f / 3.f)) / heightOverWidth;
        }
        if (c->matchWidthOrHeight != match) c->matchWidthOrHeight = match;
    }
};
}  // namespace

TexturePtr gradient(Color top, Color bottom) {
    static std::map<std::tuple<float, float, float, float, float, float>, TexturePtr> cache;
    auto key = std::make_tuple(top.r, top.g, top.b, bottom.r, bottom.g, bottom.b);
    // A new key inserts an empty pointer, which the block below fills in place through this
    // reference. The static map keeps the texture for the rest of the run.
    auto& t = cache[key];
    if (!t) {
        t = Texture::procedural(
            4, 64,
            [&](int, int y) {
                float f = float(y) / 63.f;  // row 0 is the bottom
                // Smoothstep: the blend changes slowly near both ends and reaches them exactly, as
                // row 63 gives f = 1. Row 16 gives f = 0.254 and about 16% of the top colour.
                return lerp(bottom, top, f * f * (3 - 2 * f));
            },
            "gradient");
        // With a repeating wrap, filtering at the edge could mix the top row with the bottom one.
        t->wrap = TextureWrap::Clamp;
    }
    return t;
}

Object& canvas(const std::string& name, int sortingOrder, Object* parent) {
    Object& o = ui::node(name, parent);
    auto& c = o.add<Canvas>();
    c.sortingOrder = sortingOrder;
    c.referenceResolution = {1280, 720};
    c.matchWidthOrHeight = 1;  // landscape: keep the height, let wide screens show more at the sides
    // Added after the reference resolution is set, because its fitting divides by those numbers.
    o.add<FitsNarrowWindows>();
    ui::rectOf(o).stretch();
    return o;
}

Object& stretched(Object& parent, const std::string& name) {
    Object& o = ui::node(name, parent);
    ui::rectOf(o).stretch();
    return o;
}

Image& backdrop(Object& parent, const std::string& name, Color top, Color bottom) {
    auto& img = stretched(parent, name).add<Image>();
    img.texture = gradient(top, bottom);
    return img;
}

Image& panel(Object& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset, Color face) {
    Object& o = ui::node(name, parent);
    ui::rectOf(o).setAnchor(anchor, size, offset);
    auto& img = o.add<Image>();
    img.color = face;
    img.cornerRadius = radius;
    img.outlineWidth = 2;
    img.outlineColor = color::paperEdge;
    return img;
}

Image& flatPanel(Object& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset, Color face,
                 float cornerRadius) {
    Image& img = panel(parent, name, anchor, size, offset, face);
    img.outlineWidth = 0;
    img.cornerRadius = cornerRadius;
    img.raycastTarget = false;
    return img;
}

Text& label(Object& parent, const std::string& name, const std::string& text, float size, Color c, TextAnchor align,
            bool bold) {
    auto& t = stretched(parent, name).add<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = c;
    t.alignment = align;
    t.font = bold ? fontBold : fontRegular;
    t.raycastTarget = false;
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = size;
    // Shrinking stops at half the size but never under 10: body at 24 may go down to 12, caption
    // at 18 to 10 and not 9.
    t.resizeTextMinSize = std::max(10.f, size * 0.5f);
    // Comes last, because it reads the text and font set above.
    followLanguage(t);
    return t;
}

// A text that is already followed, or that neither lookup recognises, is left as it is. `pattern`
// and `value` only receive matchPattern's output; just its yes or no counts here.
void followLanguage(Text& t) {
    if (t.object().has<LanguageLabel>()) return;
    std::string pattern, value;
    if (!i18n::find(0, t.text) && !i18n::matchPattern(t.text, pattern, value)) return;
    auto& l = t.object().add<LanguageLabel>();
    l.fill(t.text);
    // Both slots get the label's own font, so a bold label stays bold whichever is used.
    l.EngFont = t.font;
    l.ArlFont = t.font;
}

Button& button(Object& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size, Vec2 offset,
               ButtonStyle style) {
    Face f = faceOf(style);
    Object& o = ui::node(name, parent);
    ui::rectOf(o).setAnchor(anchor, size, offset);
    auto& img = o.add<Image>();
    img.color = f.fill;
    img.cornerRadius = radiusBtn;
    img.outlineWidth = 3;
    img.outlineColor = f.outline;
    auto& b = o.add<Button>();
    b.targetGraphic = Ref<Graphic>(img);
    // An empty text makes no child, and restyle then changes the face alone. The child's name
    // matters, since restyle finds it by "Text". A button 70 or more high gets heading type; one
    // of 60 gets body.
    if (!text.empty()) {
        auto& t =
            label(o, "Text", text, size.y >= 70 ? type::heading : type::body, f.text, TextAnchor::MiddleCenter, true);
        ui::rectOf(t.object()).stretch(12, 4, 12, 4);
    }
    return b;
}

void restyle(Button& b, ButtonStyle style) {
    Face f = faceOf(style);
    if (auto* img = b.object().get<Image>().tryGet()) {
        img->color = f.fill;
        img->outlineColor = f.outline;
    }
    if (auto* t = b.object().findChild("Text").tryGet())
        if (auto* text = t->get<Text>().tryGet()) text->color = f.text;
}

Button& quiet(Button& b) {
    if (auto img = b.object().get<Image>()) {
        img->color = Color::hex(0xebe6dc);
        img->outlineColor = color::paperEdge;
    }
    // Reaches further than restyle, which recolours only the child named "Text".
    for (auto& t : b.object().getAllInChildren<Text>(true)) t->color = color::ink;
    return b;
}

Image& dimmer(Object& parent, const std::string& name) {
    auto& img = stretched(parent, name).add<Image>();
    img.color = color::shade;
    img.raycastTarget = true;
    return img;
}

Image& dimmedCard(Object& screen, Vec2 size, const std::string& name) {
    // Made before the card, so that it lies behind it.
    dimmer(screen, "Dim");
    Image& card = panel(screen, name, {0.5f, 0.5f}, size);
    popIn(card.object());
    return card;
}

Image& barFill(Object& track, Color c, float inset, float radius, float amount) {
    Object& f = ui::node("Fill", track);
    ui::rectOf(f).stretch(inset, inset, inset, inset);
    auto& img = f.add<Image>();
    img.color = c;
    img.type = Image::Type::Filled;
    img.fillMethod = Image::FillMethod::Horizontal;
    img.fillAmount = amount;
    img.cornerRadius = radius;
    img.raycastTarget = false;
    return img;
}

GridLayoutGroup& columns(Object& o, int columns, Vec2 cell, float gap) {
    auto& g = o.add<GridLayoutGroup>();
    g.cellSize = cell;
    g.spacing = {gap, gap};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = columns;
    g.childAlignment = TextAnchor::UpperCenter;
    return g;
}

namespace {
CanvasGroup& groupOf(Object& o) {
    // An existing group is reused, so that several fades on one object act on the same alpha.
    if (auto g = o.get<CanvasGroup>()) return *g;
    return o.add<CanvasGroup>();
}

// The transitions below all go through this. `useFrom` starts a play from `from` and not from
// where the last one ended, so an object that has faded out can come back opaque.
tween::TweenAnimation& animation(Object& o, tween::TweenAnimation::Kind kind, Vec4 from, Vec4 to, float duration,
                                 tween::Ease ease, bool unscaled) {
    return o.addWith<tween::TweenAnimation>([&](tween::TweenAnimation& a) {
        a.kind = kind;
        a.useFrom = true;
        a.from = from;
        a.to = to;
        a.duration = duration;
        a.ease = ease;
        a.unscaled = unscaled;
    });
}

/// Fades the group out after `delay` game seconds and then switches the object off.
void fadeAwayAfter(Object& o, float delay, float duration) {
    // The group applies one alpha to the object and everything under it, so it is made sure of
    // before the tween is added.
    groupOf(o);
    Ref<Object> self = o.ref();
    auto& a = animation(o, tween::TweenAnimation::Kind::Alpha, Vec4(1), Vec4(0), duration, tween::Ease::InQuad, false);
    a.delay = delay;
    a.completed = [self] {
        if (self) self->setActive(false);
    };
}
}  // namespace

void fadeIn(Object& o, float duration) {
    groupOf(o);
    animation(o, tween::TweenAnimation::Kind::Alpha, Vec4(0), Vec4(1), duration, tween::Ease::OutQuad, true);
}

void popIn(Object& o, float duration) {
    animation(o, tween::TweenAnimation::Kind::Scale, Vec4(0.9f, 0.9f, 1, 0), Vec4(1, 1, 1, 0), duration,
              tween::Ease::OutBack, true);
}

// Both tweens start together, so the hold includes the pop: with a hold of 2 the fade begins at 2
// s and the object goes off at 2.3 s of game time.
void toast(Object& o, float hold) {
    popIn(o);
    fadeAwayAfter(o, hold, 0.3f);
}

void fieldAids(InputField& field, Text& shown) {
    Object& box = field.object();
    // This is the height only if the box has a fixed vertical anchor and was sized before the
    // call; for a box stretched vertically, sizeDelta holds the difference from its parent.
    const float h = ui::rectOf(box).sizeDelta.y;
    // The text is stretched over the box with margins: its left one, and its right one widened for the button.
    RectTransform& text = ui::rectOf(shown.object());
    // Recovers the margins from the stretched rectangle: 16 on the left and 8 on the right are
    // held as a size of -24 and a position of 4, which give back 4 + 12 = 16 and 12 - 4 = 8. They
    // must be read before the stretch at the end replaces them.
    const float left = text.anchoredPosition.x - text.sizeDelta.x * 0.5f;
    const float right = -text.sizeDelta.x * 0.5f - text.anchoredPosition.x;
    const float bottom = text.anchoredPosition.y - text.sizeDelta.y * 0.5f;
    const float top = -text.sizeDelta.y * 0.5f - text.anchoredPosition.y;
    auto& band = flatPanel(box, "Selection", {0, 0.5f}, {0, h * 0.7f}, {left - 4, 0}, Color::hex(0xbcd7f5), 6);
    // First among its siblings, so that the band is drawn behind the text.
    band.object().setAsFirstSibling();
    band.object().setActive(false);
    field.selection = band.objectRef();
    const float side = h - 16;
    auto& clear = button(box, "Clear", "✕", {1, 0.5f}, {side, side}, {-8, 0}, ButtonStyle::Ghost);
    for (auto& t : clear.object().getAllInChildren<Text>(true)) t->color = color::inkSoft;
    if (auto img = clear.object().get<Image>()) img->color = Color(0, 0, 0, 0.04f);
    Ref<InputField> f(field);
    clear.onClick.add([f] {
        if (auto* in = f.tryGet()) in->clear();
    });
    // The right margin can only grow: a box 56 high has a button of 40 and needs 56, while a wider
    // margin already there is kept.
    text.stretch(left, bottom, std::max(right, side + 16), top);
}

Object& notice(Object& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size, Vec2 offset,
               float hold) {
    auto& p = panel(parent, name, anchor, size, offset, Color(0.08f, 0.1f, 0.16f, 0.92f));
    p.outlineWidth = 0;
    label(p.object(), "Text", text, type::body, color::white, TextAnchor::MiddleCenter, true);
    toast(p.object(), hold);
    // Hidden once the tweens are attached, so that they play when a caller switches it on.
    p.object().setActive(false);
    return p.object();
}

// Has no pop, unlike a toast: a cover that grew into place would leave the edges of the screen
// bare at first.
void flashCover(Object& o, float hold, float fadeOut) { fadeAwayAfter(o, hold, fadeOut); }

}  // namespace hy::theme
