#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The game's texts in its 13 languages, read from the translation files (one per language, each mapping
/// an English text to its translation). Language indices are those of "LanguageSet": 0 English, 1 Arabic,
/// 2 Chinese, 3 French, 4 German, 5 Hindi, 6 Indonesian, 7 Italian, 8 Japanese, 9 Korean, 10 Portuguese,
/// 11 Russian, 12 Spanish.
namespace i18n {

inline constexpr int languageCount = 13;
/// The translation files' names, by language index ("en", "ar", "zh", ...).
extern const std::array<const char*, languageCount> codes;
/// BCP 47 tags for shaping, by language index.
extern const std::array<const char*, languageCount> shapingTags;
/// Each language's own name, as the language picker shows it.
extern const std::array<const char*, languageCount> nativeNames;

/// The translation of an English text into a language; null when the catalogue lacks it.
const std::string* find(int language, std::string_view english);
/// The translation, or the English text itself when there is none.
std::string tr(int language, std::string_view english);
/// The translation into the stored language ("LanguageSet"; out of range gives English).
std::string tr(std::string_view english);
/// A text made from a catalogue pattern ("Lvl {}", "{} levels") with `value` put in for its "{}", in a
/// language (the pattern as it stands when the catalogue lacks it).
std::string trf(int language, std::string_view pattern, std::string_view value);
/// The same in the stored language.
std::string trf(std::string_view pattern, std::string_view value);
/// Finds the catalogue pattern that an English text was made from and the number in its "{}"; false when
/// the text comes from no pattern.
bool matchPattern(std::string_view english, std::string& pattern, std::string& value);
/// The stored language index when it is one of the 13, else 0.
int currentLanguage();
/// Stores the player's language ("LanguageSet") and shapes the texts that name no language of their own for it.
void setLanguage(int language);
/// Shapes the texts that name no language of their own for the stored language, as the game starts.
void useStoredLanguage();
/// The English texts the catalogue holds, in file order.
const std::vector<std::string>& englishTexts();

/// A font that holds the script of a language (index 1 to 12), in the weight asked for.
std::string scriptFont(int language, bool bold);

}  // namespace i18n
