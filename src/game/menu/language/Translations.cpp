#include "game/menu/language/Translations.h"

#include <map>
#include <nlohmann/json.hpp>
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

const std::array<const char*, languageCount> codes = {"en", "ar", "zh", "fr", "de", "hi", "id",
                                                      "it", "ja", "ko", "pt", "ru", "es"};
const std::array<const char*, languageCount> shapingTags = {"en", "ar", "zh-Hans", "fr", "de", "hi", "id",
                                                            "it", "ja", "ko",      "pt", "ru", "es"};
const std::array<const char*, languageCount> nativeNames = {
    "English",  "العربية", "中文",   "Français",  "Deutsch", "हिन्दी",  "Bahasa Indonesia",
    "Italiano", "日本語",  "한국어", "Português", "Русский", "Español"};

namespace {
struct Catalogue {
    std::array<std::map<std::string, std::string, std::less<>>, languageCount> tables;
    std::vector<std::string> english;
};

const Catalogue& catalogue() {
    static const Catalogue c = [] {
        Catalogue out;
        for (int f = 0; f < data::fileCount; ++f) {
            auto [code, text] = data::files[f];
            int lang = -1;
            for (int i = 0; i < languageCount; ++i)
                if (code == codes[size_t(i)]) lang = i;
            if (lang < 0) continue;
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (!j.is_object()) {
                hy::log::error("The translation file {} cannot be read", code);
                continue;
            }
            for (auto& [k, v] : j.items())
                if (v.is_string()) {
                    out.tables[size_t(lang)][k] = v.get<std::string>();
                    if (lang == 0) out.english.push_back(k);
                }
        }
        return out;
    }();
    return c;
}
}  // namespace

const std::string* find(int language, std::string_view english) {
    if (language < 0 || language >= languageCount) return nullptr;
    auto& t = catalogue().tables[size_t(language)];
    auto it = t.find(english);
    return it == t.end() ? nullptr : &it->second;
}

std::string tr(int language, std::string_view english) {
    if (language == 0) return std::string(english);
    auto* s = find(language, english);
    return s ? *s : std::string(english);
}

int currentLanguage() {
    int l = hy::prefs::getInt(StartupKeys::LanguageSet);
    return l >= 0 && l < languageCount ? l : 0;
}

void useStoredLanguage() { hy::ui::setLanguage(shapingTags[size_t(currentLanguage())]); }

void setLanguage(int language) {
    hy::prefs::setInt(StartupKeys::LanguageSet, language);
    useStoredLanguage();
}

std::string tr(std::string_view english) { return tr(currentLanguage(), english); }

const std::vector<std::string>& englishTexts() { return catalogue().english; }

std::string trf(int language, std::string_view pattern, std::string_view value) {
    std::string out = tr(language, pattern);
    if (size_t at = out.find("{}"); at != std::string::npos) out.replace(at, 2, value);
    return out;
}

std::string trf(std::string_view pattern, std::string_view value) { return trf(currentLanguage(), pattern, value); }

bool matchPattern(std::string_view english, std::string& pattern, std::string& value) {
    for (auto& p : catalogue().english) {
        size_t at = p.find("{}");
        if (at == std::string::npos) continue;
        std::string_view head = std::string_view(p).substr(0, at), tail = std::string_view(p).substr(at + 2);
        if (english.size() <= head.size() + tail.size() || !english.starts_with(head) || !english.ends_with(tail))
            continue;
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
