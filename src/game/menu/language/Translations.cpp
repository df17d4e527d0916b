/*
 * Builds one catalogue from the compiled-in JSON files on first use and answers lookups from it.
 * An English text has one place in a sorted key list, and each language keeps its translation at
 * that same place, so a lookup is one binary search and one index. tr and trf fall back to the
 * English text when a translation is lacking, and their overloads without a language take the
 * stored one. setLanguage stores the index and passes the matching shaping tag to the text engine.
 */
#include "game/menu/language/Translations.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/startup/StartupKeys.h"

namespace i18n::data {
// Compiled in from the translation files.
extern const std::pair<std::string_view, std::string_view> files[];
extern const int fileCount;
}  // namespace i18n::data

namespace i18n {

// The position is the language index, so codes, shapingTags and nativeNames must keep the same
// order.
const std::array<const char*, languageCount> codes = {"en", "ar", "zh", "fr", "de", "hi", "id",
                                                      "it", "ja", "ko", "pt", "ru", "es"};
const std::array<const char*, languageCount> shapingTags = {"en", "ar", "zh-Hans", "fr", "de", "hi", "id",
                                                            "it", "ja", "ko",      "pt", "ru", "es"};
const std::array<const char*, languageCount> nativeNames = {
    "English",  "العربية", "中文",   "Français",  "Deutsch", "हिन्दी",  "Bahasa Indonesia",
    "Italiano", "日本語",  "한국어", "Português", "Русский", "Español"};

namespace {
/// Every file's texts by their English text, which is kept once for all the languages: `keys` sorted, and
/// each language's texts in the keys' order (`has` says which it translates).
struct Catalogue {
    std::vector<std::string> keys;
    std::array<std::vector<std::string>, languageCount> texts;
    // Tells a missing translation from one that is an empty string.
    std::array<std::vector<bool>, languageCount> has;
    std::vector<std::string> english;  // the English file's texts in its order

    /// The index of an English text in `keys`, or -1.
    long indexOf(std::string_view english) const {
        auto it = std::lower_bound(keys.begin(), keys.end(), english);
        return it != keys.end() && *it == english ? long(it - keys.begin()) : -1;
    }
};

const Catalogue& catalogue() {
    // Built once, by the first call, and not changed afterwards, so the pointers that find()
    // returns stay valid while the game runs.
    static const Catalogue c = [] {
        Catalogue out;
        std::vector<std::tuple<int, std::string, std::string>> read;  // language, English, text
        for (int f = 0; f < data::fileCount; ++f) {
            auto [code, text] = data::files[f];
            int lang = -1;
            for (int i = 0; i < languageCount; ++i)
                if (code == codes[size_t(i)]) lang = i;
            // A file whose code is not in the table is passed over.
            if (lang < 0) continue;
            // With exceptions off, bad JSON gives a discarded value, which is_object() turns down;
            // the other files are still read.
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (!j.is_object()) {
                hy::log::error("The translation file {} cannot be read", code);
                continue;
            }
            for (auto& [k, v] : j.items())
                if (v.is_string()) {
                    read.emplace_back(lang, k, v.get<std::string>());
                    out.keys.push_back(k);
                    if (lang == 0) out.english.push_back(k);
                }
        }
        std::sort(out.keys.begin(), out.keys.end());
        // std::unique drops only equal neighbours, so the sort has to come first; the binary
        // search in indexOf needs it as well.
        out.keys.erase(std::unique(out.keys.begin(), out.keys.end()), out.keys.end());
        out.keys.shrink_to_fit();
        for (int l = 0; l < languageCount; ++l) {
            out.texts[size_t(l)].resize(out.keys.size());
            out.has[size_t(l)].resize(out.keys.size());
        }
        // In the files' order, so that a text given again replaces the one before, as it did.
        for (auto& [lang, k, v] : read) {
            // This is never -1, because each English text in `read` was also put into `keys`.
            const auto at = size_t(out.indexOf(k));
            out.texts[size_t(lang)][at] = std::move(v);
            out.has[size_t(lang)][at] = true;
        }
        return out;
    }();
    return c;
}
}  // namespace

const std::string* find(int language, std::string_view english) {
    if (language < 0 || language >= languageCount) return nullptr;
    const Catalogue& c = catalogue();
    const long at = c.indexOf(english);
    return at < 0 || !c.has[size_t(language)][size_t(at)] ? nullptr : &c.texts[size_t(language)][size_t(at)];
}

std::string tr(int language, std::string_view english) {
    if (language == 0) return std::string(english);
    auto* s = find(language, english);
    return s ? *s : std::string(english);
}

int currentLanguage() {
    int l = hy::prefs::getInt(StartupKeys::LanguageSet);
    // A stored 20 gives 0, which keeps array lookups by this index in range.
    return l >= 0 && l < languageCount ? l : 0;
}

void useStoredLanguage() { hy::ui::setLanguage(shapingTags[size_t(currentLanguage())]); }

void setLanguage(int language) {
    // Stored first, because useStoredLanguage() reads it back.
    hy::prefs::setInt(StartupKeys::LanguageSet, language);
    useStoredLanguage();
}

std::string tr(std::string_view english) { return tr(currentLanguage(), english); }

const std::vector<std::string>& englishTexts() { return catalogue().english; }

std::string trf(int language, std::string_view pattern, std::string_view value) {
    std::string out = tr(language, pattern);
    // Searched after translating, since "{}" may stand elsewhere in another language. A
    // translation without it is returned without the value.
    if (size_t at = out.find("{}"); at != std::string::npos) out.replace(at, 2, value);
    return out;
}

std::string trf(std::string_view pattern, std::string_view value) { return trf(currentLanguage(), pattern, value); }

bool matchPattern(std::string_view english, std::string& pattern, std::string& value) {
    for (auto& p : catalogue().english) {
        size_t at = p.find("{}");
        if (at == std::string::npos) continue;
        std::string_view head = std::string_view(p).substr(0, at), tail = std::string_view(p).substr(at + 2);
        // The strict size test leaves at least one character for the number and keeps head and
        // tail from overlapping.
        if (english.size() <= head.size() + tail.size() || !english.starts_with(head) || !english.ends_with(tail))
            continue;
        // For "Lvl {}" the head is "Lvl " and the tail is empty, so "Lvl 12" gives "12", while
        // "Lvl up" gives "up" and is turned down below.
        std::string_view v = english.substr(head.size(), english.size() - head.size() - tail.size());
        // Patterns hold numbers: a text that merely ends like one is not made from it.
        if (v.find_first_not_of("0123456789.,+-") != std::string_view::npos) continue;
        pattern = p;
        value = std::string(v);
        return true;
    }
    return false;
}

std::string scriptFont(int language, bool bold) {
    // Chinese, Japanese and Korean share code points that each draws in its own way, hence a CJK
    // family apiece. Index 8 in bold gives "Noto Sans CJK JP Bold"; an index without a case, such
    // as 3, keeps "Noto Sans".
    const char* family = "Noto Sans";
    switch (language) {
        case 1:
            family = "Noto Sans Arabic";
            break;
        case 2:
            family = "Noto Sans CJK SC";
            break;
        case 5:
            family = "Noto Sans Devanagari";
            break;
        case 8:
            family = "Noto Sans CJK JP";
            break;
        case 9:
            family = "Noto Sans CJK KR";
            break;
        default:
            break;
    }
    return std::string(family) + (bold ? " Bold" : "");
}

}  // namespace i18n
