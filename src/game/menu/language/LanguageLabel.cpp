/*
 * Puts texts in the stored language into widgets and lets the player choose that language. A label
 * reads the LanguageSet index when it is enabled and sets font, text and shaping tag together.
 * Choosing a language therefore stores the index first and then switches the menu's canvas off and
 * on, so that the labels under it are enabled again and read the new value. SetArabicText works
 * later than the label, through delayed calls, and writes the label's Arabic text again in display
 * form.
 */
#include "game/menu/language/LanguageLabel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuManager.h"
#include "game/menu/language/Translations.h"
#include "game/menu/translation/Polyvo.h"
#include "game/startup/StartupKeys.h"

using namespace hy;
namespace K = StartupKeys;

namespace {
constexpr const char* kBebas = "BEBAS-REGULAR";
constexpr const char* kArial = "Arial.ttf";

/// Whether a font name is one of the Latin faces, which lack the scripts of Arabic, Chinese, Hindi,
/// Japanese and Korean.
bool latinOnly(const std::string& font) {
    std::string l = font;
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // the bytes of a UTF-8 name can be.
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* script : {"arabic", "cjk", "devanagari", "kufi", "naskh"})
        if (l.find(script) != std::string::npos) return false;
    return true;
}
bool needsScriptFont(int language) {
    return language == 1 || language == 2 || language == 5 || language == 8 || language == 9;
}
bool boldName(const std::string& font) {
    // BEBAS counts as bold though its name does not say so: BEBAS-REGULAR in Japanese is replaced
    // by "Noto Sans CJK JP Bold".
    return font.find("Bold") != std::string::npos || font.find("BEBAS") != std::string::npos;
}
}  // namespace

std::string* LanguageLabel::textFor(int l) {
    // Listed in the order of the language indices; a field moved here would show up under another
    // language.
    std::string* fields[] = {&EnglishText,  &ArabicText,    &ChineseText,  &FrenchText,   &GermanText,
                             &HindiText,    &IndonesiaText, &ItalyText,    &JapeneseText, &KoreanText,
                             &PortugalText, &RussianText,   &SpaininshText};
    return l >= 0 && l < i18n::languageCount ? fields[l] : nullptr;
}

bool LanguageLabel::ownsText(const std::string& shown) {
    // All 13 are compared, because the widget may still show the text of the language used before.
    for (int l = 0; l < i18n::languageCount; ++l)
        if (*textFor(l) == shown) return true;
    return false;
}

void LanguageLabel::fill(const std::string& english) {
    std::string pattern, value;
    // A text that is not itself an English key may come from a pattern. With "Lvl {}" in the
    // catalogue, "Lvl 7" gives that pattern and "7", and each field gets its language's pattern
    // with 7 put in.
    bool made = !i18n::find(0, english) && i18n::matchPattern(english, pattern, value);
    for (int l = 0; l < i18n::languageCount; ++l)
        *textFor(l) = made ? i18n::trf(l, pattern, value) : i18n::tr(l, english);
}

void LanguageLabel::onEnable() {
    if (ArlFont.empty()) {
        log::debug("arlfont == null");
        ArlFont = kBebas;
    }
    auto t = object().get<Text>();
    int l = prefs::getInt(K::LanguageSet);
    if (!t) return;
    // A text that code has since replaced (a count, a name) is the code's: leave it.
    if (!t->text.empty() && !ownsText(t->text)) return;
    if (l == 0) {
        if (EngFont.empty()) EngFont = kBebas;
        t->font = EngFont;
        t->text = EnglishText;
        // A stored index outside 0..12 reaches neither branch and leaves the widget as it is.
        t->language = i18n::shapingTags[0];
    } else if (l > 0 && l < i18n::languageCount) {
        if (ArlFont.empty()) ArlFont = kArial;
        // A font without the language's script would show empty boxes: take one that has it.
        t->font = needsScriptFont(l) && latinOnly(ArlFont) ? i18n::scriptFont(l, boldName(ArlFont)) : ArlFont;
        t->text = *textFor(l);
        t->language = i18n::shapingTags[size_t(l)];
    }
}

void LanguageLabel::TranslateCaller() {
    if (ArlFont.empty()) ArlFont = kArial;
    if (EngFont.empty()) EngFont = kBebas;
    auto t = object().get<Text>();
    if (!t) return;
    EnglishText = t->text;
    std::string source = Polyvo::lower(t->text);
    Ref<LanguageLabel> self(*this);
    for (int l = 1; l < i18n::languageCount; ++l) {
        auto tr = Polyvo::Translator::Create(Polyvo::Language::Auto, Polyvo::targetCode(l));
        tr->Run(source, [self, l](const std::vector<Polyvo::TranslatedTextPair>* pairs) {
            // The answer may come after the label is gone, so the label is looked up again.
            // Without a label or an answer nothing is written, and the field keeps its text.
            auto* label = self.tryGet();
            if (label && pairs) *label->textFor(l) = Polyvo::joined(*pairs);
        });
    }
}

int CheckLanguage::indexFor(int deviceLanguage) {
    using L = device::Language;
    switch (static_cast<L>(deviceLanguage)) {
        case L::ChineseSimplified:
        case L::ChineseTraditional:
            return 2;
        case L::Hindi:
            return 0;  // reached only through the picker
        default:
            return MenuManager::languageIndexOf(deviceLanguage);
    }
}

void CheckLanguage::onStart() {
    if (prefs::getInt("LanguageSetOnce") != 0) return;
    i18n::setLanguage(indexFor(int(device::language())));
    // Once this is set, later starts return early and the player's own choice is not replaced by
    // the device language.
    prefs::setInt("LanguageSetOnce", 1);
}

void LanguageManager::onStart() {
    counter = i18n::currentLanguage();
    moveSelector();
}

void LanguageManager::moveSelector() {
    // The counter is checked against the flags in the list, which can be fewer than the languages.
    if (!selectorSprite || counter < 0 || counter >= countryflag.count() || !countryflag[size_t(counter)]) return;
    auto flag = countryflag[size_t(counter)]->object().get<RectTransform>();
    auto sel = selectorSprite->object().get<RectTransform>();
    if (!flag || !sel) return;
    // The selector sits in the flag's own cell, so it follows the flag through the layout.
    selectorSprite->object().setParent(countryflag[size_t(counter)]->objectRef(), false);
    // Both anchors at the centre and a zero offset tie the selector to the middle of the flag.
    sel->anchorMin = {0.5f, 0.5f};
    sel->anchorMax = {0.5f, 0.5f};
    sel->anchoredPosition = {0, 0};
    selectorSprite->object().setAsLastSibling();
}

void LanguageManager::SelectLanguage(int index) {
    if (index < 0 || index >= i18n::languageCount) return;
    counter = index;
    moveSelector();
    i18n::setLanguage(index);
    prefs::setInt(K::AppLanguageSetAgain, 1);
    if (auto m = MenuManager::instance)
        if (m->Canvas) {
            m->Canvas->setActive(false);
            m->Canvas->setActive(true);
        }
}

void SetArabicText::onEnable() {
    if (prefs::getInt(K::LanguageSet) != 1) return;
    _LanguageLabel = object().get<LanguageLabel>();
    // The delay lets LanguageLabel::onEnable write first, whichever of the two components is
    // enabled first. The shaped text follows 0.05 + 0.08 = 0.13 seconds after enabling.
    invoke(&SetArabicText::DelaySett, 0.05f);
}

void SetArabicText::DelaySett() {
    // Without a label on the object, the component's own text is shown.
    if (_LanguageLabel) text = _LanguageLabel->ArabicText;
    invoke(&SetArabicText::sett, 0.08f);
}

void SetArabicText::sett() {
    if (auto t = object().get<Text>()) t->text = arabic::shape(text);
}

void SetArabicText2::onEnable() {
    if (auto t = object().get<Text>()) t->text = arabic::shape(text);
}

void LanguageLabelFreeCoins::onEnable() {
    auto t = object().get<Text>();
    if (!t) return;
    int l = prefs::getInt(K::LanguageSet);
    const std::string* text = nullptr;
    switch (l) {
        case 0:
            text = &EnglishText;
            break;
        case 2:
            text = &ChineseText;
            break;
        case 3:
            text = &FrenchText;
            break;
        case 4:
            text = &GermanText;
            break;
        case 5:
            text = &HindiText;
            break;
        case 8:
            text = &JapeneseText;
            break;
        case 10:
            text = &portuguesText;
            break;
        case 12:
            text = &SpaininshText;
            break;
        default:
            return;
    }
    std::string font = l == 0 && !Eng_Font.empty() ? Eng_Font : ArlFont;
    // latinOnly("") is true, so an unset font also gets a script font for Chinese, Hindi and
    // Japanese. For the other languages an unset font leaves the widget's font alone.
    if (needsScriptFont(l) && latinOnly(font)) font = i18n::scriptFont(l, boldName(font));
    if (!font.empty()) t->font = font;
    t->text = *text;
    t->language = i18n::shapingTags[size_t(l)];
}

namespace arabic {
// Because the text comes back unchanged, LanguageLabel::ownsText still recognises a label text
// that SetArabicText has written.
std::string shape(const std::string& logical) { return logical; }
}  // namespace arabic
