#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"

namespace hy {
class Object;
class Button;
class Text;
class Image;
class InputField;
}  // namespace hy

/// One look for every screen: colours, a type scale, rounded panels, buttons with pressed states and
/// short transitions. Screens are built from these helpers so that they cannot drift apart.
namespace hy::theme {

namespace color {
inline constexpr Color ink = Color::hex(0x1d2433);         ///< body text on light panels
inline constexpr Color inkSoft = Color::hex(0x5b6478);     ///< secondary text
inline constexpr Color paper = Color::hex(0xf7f4ee);       ///< panel face
inline constexpr Color paperEdge = Color::hex(0xe2dccf);   ///< panel outline
inline constexpr Color night = Color::hex(0x14203a);       ///< full-screen backdrops, top
inline constexpr Color dusk = Color::hex(0x2e4a78);        ///< full-screen backdrops, bottom
inline constexpr Color accent = Color::hex(0xffb627);      ///< the primary action: safety yellow
inline constexpr Color accentDark = Color::hex(0xd98b00);  ///< its outline
inline constexpr Color go = Color::hex(0x3fb56b);          ///< confirm, won
inline constexpr Color stop = Color::hex(0xe0524a);        ///< danger, lost
inline constexpr Color sky = Color::hex(0x3c8ddc);         ///< secondary action
inline constexpr Color white = Color::hex(0xffffff);
inline constexpr Color shade = Color(0.05f, 0.07f, 0.12f, 0.55f);  ///< dims what is behind a dialogue
}  // namespace color

/// Type scale in canvas units (the canvases are laid out for 1280 × 720).
namespace type {
inline constexpr float display = 64;
inline constexpr float title = 44;
inline constexpr float heading = 32;
inline constexpr float body = 24;
inline constexpr float caption = 18;
}  // namespace type

inline constexpr const char* fontRegular = "Noto Sans";
inline constexpr const char* fontBold = "Noto Sans Bold";
inline constexpr float radius = 18;     ///< panel corners
inline constexpr float radiusBtn = 14;  ///< button corners

enum class ButtonStyle { Primary, Secondary, Confirm, Danger, Ghost };

/// A screen-space canvas filling the screen (1280 × 720 reference), with its safe area as first child. It keeps the
/// reference height on screens of 4:3 and wider, and a 4:3 width on narrower ones.
Object& canvas(const std::string& name, int sortingOrder, Object* parent = nullptr);
/// An empty element filling its parent: a screen or a layer to put others on.
Object& stretched(Object& parent, const std::string& name);
/// A full-screen backdrop: a vertical gradient from `top` to `bottom`.
Image& backdrop(Object& parent, const std::string& name, Color top = color::night, Color bottom = color::dusk);
/// A rounded panel anchored at `anchor` of its parent with this size and offset.
Image& panel(Object& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset = {0, 0},
             Color face = color::paper);
/// A flat rounded shape with no outline that taps pass through: a bar's track or its fill.
Image& flatPanel(Object& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset, Color face,
                 float cornerRadius);
/// Text in the theme's font.
Text& label(Object& parent, const std::string& name, const std::string& text, float size = type::body,
            Color c = color::ink, TextAnchor align = TextAnchor::MiddleCenter, bool bold = false);
/// Makes a text that the translation files hold follow the chosen language, as every label does.
void followLanguage(Text& t);
/// A rounded button with a label; `key` presses it while it shows.
Button& button(Object& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
               Vec2 offset = {0, 0}, ButtonStyle style = ButtonStyle::Primary);
/// A typing box's aids: the pale band behind its text that marks the whole of it selected (Ctrl+A), and a ✕
/// button at its right end that empties the box to type afresh. `shown` is the box's text, which stops short of
/// the button.
void fieldAids(InputField& field, Text& shown);
/// Makes a tap on `button` call the member `op` of `target`, for as long as the target lives.
template <class B, class T, class Op>
void bind(B& button, T& target, Op op) {
    Ref<T> t(target);
    button.onClick.add([t, op] {
        if (t) ((*t).*op)();
    });
}
/// Gives a button made by button() the look of another style (its fill, outline and label colour).
void restyle(Button& b, ButtonStyle style);
/// Gives a button the quiet look of one on a paper panel: a light face with dark text (every text under it).
Button& quiet(Button& b);
/// A full-screen dimmer that swallows taps behind a dialogue.
Image& dimmer(Object& parent, const std::string& name);
/// A dialogue's card on `screen`: a dimmer over what is behind, then a panel of `size` in the middle that pops
/// in whenever it is shown.
Image& dimmedCard(Object& screen, Vec2 size, const std::string& name = "Card");
/// The fill of a bar: an image "Fill" `inset` pixels inside `track` that fills it from the left, with ends
/// rounded by `radius`, `amount` of it shown at first.
Image& barFill(Object& track, Color c, float inset, float radius, float amount);
/// Lays `o`'s children out in `columns` columns of `cell`-sized cells, `gap` pixels apart, from the top
/// and centred.
GridLayoutGroup& columns(Object& o, int columns, Vec2 cell, float gap);

// ---- Short transitions: each plays whenever its object is switched on ---------------------------------
namespace motion {
inline constexpr float fade = 0.18f;  ///< dimmers and covers
inline constexpr float pop = 0.24f;   ///< cards and toasts
}  // namespace motion

/// Fades the element and everything under it in from transparent (real time, so it also plays while the
/// game is paused).
void fadeIn(Object& o, float duration = motion::fade);
/// Grows the element from slightly smaller to its size with a small overshoot (real time).
void popIn(Object& o, float duration = motion::pop);
/// A message that hides itself: it pops in, stays `hold` game seconds, then fades out and switches
/// itself off. Showing it again replays it.
void toast(Object& o, float hold);
/// A one-line message in white on a dark panel that hides itself as a toast after `hold` game seconds; built
/// hidden, shown by switching it on.
Object& notice(Object& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size, Vec2 offset,
               float hold = 2);
/// A cover that starts opaque, stays `hold` game seconds, fades out over `fadeOut` and switches itself
/// off.
void flashCover(Object& o, float hold, float fadeOut);

/// A soft vertical gradient texture (shared per pair of colours).
TexturePtr gradient(Color top, Color bottom);

}  // namespace hy::theme
