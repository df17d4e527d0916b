#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy::http {
class Request;
}
class LanguageLabel;

/// The label translation tool: sends a label's English text to a web translation endpoint once per
/// language and writes the answers into the label. It is used while the game's texts are authored.
namespace Polyvo {

/// The endpoint's language codes.
namespace Language {
inline constexpr const char* Auto = "auto";
inline constexpr const char* Arabic = "ar";
inline constexpr const char* ChineseSimplified = "zh-CN";
inline constexpr const char* English = "en";
inline constexpr const char* French = "fr";
inline constexpr const char* German = "de";
inline constexpr const char* Hindi = "hi";
inline constexpr const char* Indonesian = "id";
inline constexpr const char* Italian = "it";
inline constexpr const char* Japanese = "ja";
inline constexpr const char* Korean = "ko";
inline constexpr const char* Portuguese = "pt";
inline constexpr const char* Russian = "ru";
inline constexpr const char* Spanish = "es";
inline constexpr const char* Dutch = "nl";
inline constexpr const char* Greek = "el";
inline constexpr const char* Hebrew = "iw";
inline constexpr const char* Latin = "la";
inline constexpr const char* Polish = "pl";
inline constexpr const char* Urdu = "ur";
}  // namespace Language

/// The preference that holds the endpoint's address (scheme and host, with a port where needed). Empty:
/// no endpoint is set and every request fails.
inline constexpr const char* EndpointKey = "TranslationEndpoint";

struct TranslatedTextPair {
    std::string original, translated;
    TranslatedTextPair(std::string o, std::string t) : original(std::move(o)), translated(std::move(t)) {}
};

/// The endpoint code of a label's language index (1 to 12).
const char* targetCode(int language);
/// Lower case for ASCII letters (the endpoint is given lower-case sources).
std::string lower(std::string_view s);
/// The translated segments of an answer joined in order into one text.
std::string joined(const std::vector<TranslatedTextPair>& pairs);
/// The request address for a text.
std::string requestUrl(std::string_view endpoint, std::string_view source, std::string_view target,
                       std::string_view text);
/// The segments of an answer body; false when the body is not an answer of the expected shape.
bool parseAnswer(std::string_view body, std::vector<TranslatedTextPair>& out);

/// One request. The callback gets the answer's segments, or null when the request failed or the answer
/// could not be read.
class Translator : public hy::Component {
public:
    using Result = std::function<void(const std::vector<TranslatedTextPair>*)>;
    bool debug = false;
    std::string m_TargetLang, m_SourceLang;

    /// A hidden object named "Translation" that carries a new translator.
    static hy::Ref<Translator> Create(std::string sourceLang, std::string targetLand);
    void Run(std::string text, Result result);
    hy::Routine TranslateAsync(std::string text, Result result);
    void TryLog(const std::string& msg);
};

/// Translates one label of the scene, chosen by index, and gives the labels their fonts.
class Babelmix : public hy::Component {
public:
    hy::List<hy::Ref<LanguageLabel>> _LanguageLabel;
    std::vector<std::string> Mystring;
    int TranlationNo = 0;
    std::string EngFont, ArlFont;

    void TranslateCaller();
    void LoadEnglishFont();
    void LoadArialFont();
    void SetArabicFont();

private:
    void findLabels();
};

}  // namespace Polyvo
