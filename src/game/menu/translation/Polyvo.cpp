/*
 * Turns one label's English text into the other languages by web requests. Babelmix collects the
 * scene's labels, picks one by index and starts a separate Translator per language; each of these
 * builds an address, waits for the answer, parses it and hands the segments to a callback that
 * writes them into the label. Answers arrive later and in no fixed order, so the callback checks
 * again that its component and label exist. The font methods share the same label search but send
 * nothing.
 */
#include "game/menu/translation/Polyvo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/menu/language/LanguageLabel.h"
#include "game/menu/language/Translations.h"
#include "services/Http.h"

using namespace hy;

namespace Polyvo {

const char* targetCode(int l) {
    static const char* codes[] = {Language::English,  Language::Arabic, Language::ChineseSimplified, Language::French,
                                  Language::German,   Language::Hindi,  Language::Indonesian,        Language::Italian,
                                  Language::Japanese, Language::Korean, Language::Portuguese,        Language::Russian,
                                  Language::Spanish};
    // Index 0 and an index outside the table both give English. The 13 must stay equal to the
    // number of codes, and their order must match the label's language indexes.
    return l >= 0 && l < 13 ? codes[l] : Language::English;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::string joined(const std::vector<TranslatedTextPair>& pairs) {
    std::string out;
    for (auto& p : pairs) out += p.translated;
    return out;
}

std::string requestUrl(std::string_view endpoint, std::string_view source, std::string_view target,
                       std::string_view text) {
    std::string base(endpoint);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/translate_a/single?client=gtx&sl=" + http::encodeQueryValue(source) +
           "&tl=" + http::encodeQueryValue(target) + "&dt=t&q=" + http::encodeQueryValue(text);
}

bool parseAnswer(std::string_view body, std::vector<TranslatedTextPair>& out) {
    // With exceptions off, malformed JSON yields a discarded value, which is not an array and so
    // fails the next check.
    auto j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_array() || j.empty() || !j[0].is_array()) return false;
    std::vector<TranslatedTextPair> pairs;
    for (auto& seg : j[0]) {
        // Each segment holds the translation first and the source second: [[["Hallo","hello"]]]
        // gives original "hello" and translated "Hallo". One malformed segment rejects the whole
        // answer, and out is left untouched.
        if (!seg.is_array() || seg.size() < 2 || !seg[0].is_string()) return false;
        std::string original = seg[1].is_string() ? seg[1].get<std::string>() : std::string();
        pairs.emplace_back(std::move(original), seg[0].get<std::string>());
    }
    if (pairs.empty()) return false;
    out = std::move(pairs);
    return true;
}

Ref<Translator> Translator::Create(std::string sourceLang, std::string targetLand) {
    Object& o = Object::create("Translation");
    // The object stays inactive until both languages are set, so the translator does not become
    // active half filled.
    o.setActive(false);
    auto& t = o.add<Translator>();
    t.m_TargetLang = std::move(targetLand);
    t.m_SourceLang = std::move(sourceLang);
    // A routine needs an active object; the object itself is never drawn.
    o.setActive(true);
    return Ref<Translator>(t);
}

void Translator::Run(std::string text, Result result) { start(TranslateAsync(std::move(text), std::move(result))); }

// The text and callback are taken by value because the routine outlives the call that started it.
Routine Translator::TranslateAsync(std::string text, Result result) {
    std::string endpoint = prefs::getString(EndpointKey);
    std::string url = requestUrl(endpoint, m_SourceLang, m_TargetLang, text);
    std::shared_ptr<http::Request> request;
    // Without an endpoint the request stays null, and the failure branch below reports that
    // through the same callback.
    if (!endpoint.empty()) {
        request = http::Request::get(url, 10);
        auto ready = [request] { return request->done(); };
        co_await waitUntil(ready);
    }
    if (!request || !request->result().error.empty()) {
        std::string why = request ? request->result().error : std::string("no translation endpoint is set");
        log::warn("Translation to {} failed: {}", m_TargetLang, why);
        if (result) result(nullptr);
        co_return;
    }
    std::vector<TranslatedTextPair> pairs;
    if (!parseAnswer(request->result().body, pairs)) {
        log::warn("Translation to {}: the answer cannot be read", m_TargetLang);
        if (result) result(nullptr);
        co_return;
    }
    // The segments live in this routine, so the pointer is good only during the callback; a
    // receiver must copy what it keeps.
    if (result) result(&pairs);
}

void Translator::TryLog(const std::string& msg) {
    if (debug) log::info("{}", msg);
}

void Babelmix::findLabels() {
    _LanguageLabel.clear();
    for (auto& l : Object::findAllOfType<LanguageLabel>(true)) _LanguageLabel.push_back(l);
}

void Babelmix::TranslateCaller() {
    findLabels();
    // Kept the same length as the label list, so one index serves both.
    Mystring.assign(_LanguageLabel.size(), "");
    if (TranlationNo < 0 || TranlationNo >= _LanguageLabel.count() || !_LanguageLabel[size_t(TranlationNo)]) return;
    auto& label = *_LanguageLabel[size_t(TranlationNo)];
    auto t = label.object().get<Text>();
    if (!t) return;
    // The request uses the lower-case text, while the label keeps the original spelling as its
    // English text.
    Mystring[size_t(TranlationNo)] = lower(t->text);
    label.EnglishText = t->text;
    Ref<Babelmix> self(*this);
    // Starts at 1 because index 0 is English, which was stored just above.
    for (int l = 1; l < i18n::languageCount; ++l) {
        auto tr = Translator::Create(Language::Auto, targetCode(l));
        tr->Run(Mystring[size_t(TranlationNo)], [self, l](const std::vector<TranslatedTextPair>* pairs) {
            auto* b = self.tryGet();
            if (!b || !pairs) return;
            // The index is read and checked again because it or the list may have changed while
            // the request was running.
            int n = b->TranlationNo;
            if (n < 0 || n >= b->_LanguageLabel.count() || !b->_LanguageLabel[size_t(n)]) return;
            *b->_LanguageLabel[size_t(n)]->textFor(l) = joined(*pairs);
        });
    }
}

void Babelmix::LoadEnglishFont() {
    findLabels();
    // A font name that is already set is kept; the default fills in only an empty one.
    if (EngFont.empty()) EngFont = "CanvasBagsdf.ttf";
    for (auto& l : _LanguageLabel)
        if (l) l->EngFont = EngFont;
}

void Babelmix::LoadArialFont() {
    findLabels();
    ArlFont = "Arial.ttf";
    for (auto& l : _LanguageLabel)
        if (l) l->ArlFont = ArlFont;
}

void Babelmix::SetArabicFont() {
    findLabels();
    // The check makes repeated calls harmless: a label that has the component does not get
    // another.
    for (auto& l : _LanguageLabel)
        if (l && !l->object().has<SetArabicText>()) l->object().add<SetArabicText>();
}

}  // namespace Polyvo
