#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Image;
class Text;
}  // namespace hy

/// A translatable text: the text in 13 languages and two fonts. Whenever it is enabled it puts the stored
/// language's text and a font that holds its script into the text widget on its object.
class LanguageLabel : public hy::Component {
public:
    std::string EnglishText, ArabicText, ChineseText, FrenchText, GermanText, HindiText, IndonesiaText, ItalyText,
        JapeneseText, KoreanText, PortugalText, RussianText, SpaininshText;
    /// Font resource names: `ArlFont` for languages 1 to 12, `EngFont` for English; empty is unset.
    std::string ArlFont, EngFont;

    /// The text field of a language index, or null outside 0..12.
    std::string* textFor(int language);
    /// Whether a shown text is one of the label's own (and not one that code put there since).
    bool ownsText(const std::string& shown);
    /// Fills the 13 fields from the translation catalogue for an English text.
    void fill(const std::string& english);
    /// Sends the widget's English text to the translation endpoint once per language and fills each field
    /// from its answer.
    void TranslateCaller();

    void onEnable() override;
};

/// The first run's language: the device language as a language index, once per installation.
class CheckLanguage : public hy::Component {
public:
    /// The index a device language maps to on the first run (Hindi and unlisted languages give English).
    static int indexFor(int deviceLanguage);
    void onStart() override;
};

/// The language picker: one flag button per language and a selector laid over the chosen one.
class LanguageManager : public hy::Component {
public:
    hy::List<hy::Ref<hy::Image>> countryflag;
    hy::Ref<hy::Image> selectorSprite;
    int counter = 0;

    void SelectLanguage(int index);
    void onStart() override;

private:
    void moveSelector();
};

/// Puts the shaped form of a label's Arabic text into its widget a moment after it is enabled in Arabic.
class SetArabicText : public hy::Component {
public:
    std::string text;
    hy::Ref<LanguageLabel> _LanguageLabel;

    void DelaySett();
    void sett();
    void onEnable() override;
};

/// A fixed Arabic text, shaped.
class SetArabicText2 : public hy::Component {
public:
    std::string text;
    void onEnable() override;
};

/// The free-coins dialogue's labels: eight languages; the others keep the label as it was.
class LanguageLabelFreeCoins : public hy::Component {
public:
    std::string EnglishText, ChineseText, FrenchText, GermanText, HindiText, JapeneseText, portuguesText, SpaininshText;
    std::string ArlFont, Eng_Font;
    void onEnable() override;
};

namespace arabic {
/// The display form of a logical-order Arabic text. The text engine joins and orders Arabic letters as it
/// draws, so the display form is the text itself.
std::string shape(const std::string& logical);
}  // namespace arabic
