#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace hy {

/// A line or block of text, shaped for its script (Arabic joins, Hindi forms, Chinese letter forms), with
/// fonts chosen per character among the installed ones when the named font lacks a glyph.
class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    std::string text;
    /// A font by resource name ("Roboto-Bold", "Noto Sans Arabic"); mapped to an installed font.
    std::string font = "Noto Sans";
    /// In canvas units.
    float fontSize = 28;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    /// Shrinks the font (down to resizeTextMinSize) until the text fits the rect, and grows no further than
    /// resizeTextMaxSize.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    float resizeTextMaxSize = 40;
    float lineSpacing = 1;
    /// BCP 47 language of the text ("ar", "zh-Hans", "hi"); empty takes ui::setLanguage's.
    std::string language;
    /// A soft shadow under the letters (offset in canvas units; alpha 0 none).
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{1.5f, -1.5f};

    /// Texts let pointer hits pass through unless told otherwise.
    Text() { raycastTarget = false; }

    void draw(ui::DrawList& out, Color tint) override;
    float preferredSize(int axis) override;
    void appendSizeKey(std::string& key) override;

    /// The size the text is drawn at after best fit, in canvas units.
    float shownFontSize();
    /// Glyphs laid out for the current rect (after wrapping and best fit).
    int glyphCount();
    /// Whether all the text fits the rect at the shown size.
    bool fits();
    /// Characters that no installed font can draw.
    int missingGlyphs();
    /// Width and height the text takes in canvas units when laid out in the current rect.
    Vec2 shownSize();

private:
    struct Cache;
    std::shared_ptr<Cache> cache_;
    void refresh();
};

namespace ui {
/// The language texts are shaped for when they do not name their own.
void setLanguage(std::string bcp47);
const std::string& language();
}  // namespace ui

}  // namespace hy
