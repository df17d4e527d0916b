// Language labels, the translation catalogue and the label translation tool against a loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "game/menu/language/LanguageLabel.h"
#include "game/menu/language/Translations.h"
#include "game/menu/translation/Polyvo.h"
#include "game/startup/Loopback.h"

using namespace hy;

namespace {
// Checks how labels pick their text and font from a stored language index, and how the translation
// tool fills them from a server. Index 0 is English and 1 to 12 are the other languages. A label
// reads the preference when it is shown, so the tests store an index and then hide and show the
// label. The tool tests point the endpoint preference at a loopback server and run frames until
// the answers are in, because those arrive in real time and not in frame time.
struct Languages : testsupport::ScratchSceneTest {
    void SetUp() override { startIn("hy-lang", "MainMenu", 1); }
    void TearDown() override {
        ScratchSceneTest::TearDown();
        // The fixed device and the interface language belong to the whole process, not to the
        // scene, so they are put back here for later tests.
        device::unfix();
        ui::setLanguage("en");
    }
    // Returns a label that is still hidden, so no language has been applied yet and the caller
    // decides when it is first shown. fill() looks up the translations of the English text, and
    // the scene object goes on owning the label.
    static LanguageLabel& label(const std::string& english) {
        Object& o = Object::create("Label");
        o.setActive(false);
        auto& t = o.add<Text>();
        t.text = english;
        auto& l = o.add<LanguageLabel>();
        l.fill(english);
        return l;
    }
};

// Cuts one query value out of a request line. For "tl=ru&q=a" and the key "tl" it returns "ru",
// and a missing key gives an empty string. A space also ends a value, because the last one is
// followed by the HTTP version.
std::string param(const std::string& line, const std::string& key) {
    auto at = line.find(key + "=");
    if (at == std::string::npos) return "";
    auto end = line.find_first_of("& ", at);
    return line.substr(at + key.size() + 1, end - at - key.size() - 1);
}
}  // namespace

TEST_F(Languages, EveryCatalogueTextHasAllTwelveTranslations) {
    const auto& english = i18n::englishTexts();
    // An empty catalogue would pass the loops below without checking anything, so a minimum size
    // is required first.
    ASSERT_GT(english.size(), 50u);
    for (int l = 1; l < i18n::languageCount; ++l)
        for (const auto& e : english) {
            const std::string* t = i18n::find(l, e);
            // This has to stop the test on a missing entry, since the next line reads through the
            // pointer.
            ASSERT_TRUE(t) << i18n::codes[size_t(l)] << " lacks \"" << e << "\"";
            EXPECT_FALSE(t->empty()) << i18n::codes[size_t(l)] << " \"" << e << "\"";
        }
    EXPECT_EQ(i18n::tr(3, "PLAY"), *i18n::find(3, "PLAY"));
    // A text without an entry comes back unchanged, so a caller can pass any string.
    EXPECT_EQ(i18n::tr(3, "not in the catalogue"), "not in the catalogue");
}

TEST_F(Languages, ALabelShowsTheStoredLanguageInAFontThatHasItsScript) {
    auto& l = label("PLAY");
    auto t = l.object().get<Text>();
    struct Case {
        int language;
        const char* font;
    };
    // The label names no second font: each script gets one that holds it.
    for (Case c : {Case{0, "BEBAS-REGULAR"}, Case{1, "Noto Sans Arabic Bold"}, Case{5, "Noto Sans Devanagari Bold"},
                   Case{8, "Noto Sans CJK JP Bold"}, Case{3, "BEBAS-REGULAR"}, Case{11, "BEBAS-REGULAR"}}) {
        prefs::setInt("LanguageSet", c.language);
        // Hiding and showing makes the label read the preference again. Storing the index has no
        // effect on a label that is already shown.
        l.object().setActive(false);
        l.object().setActive(true);
        EXPECT_EQ(t->text, *l.textFor(c.language)) << c.language;
        EXPECT_EQ(t->font, c.font) << c.language;
    }
    // A stored index outside the 13 leaves the label as it was.
    std::string before = t->text;
    // Valid indices run from 0 to 12, so 13 is the first one too high and -1 the first one too
    // low.
    for (int bad : {13, -1, 99}) {
        prefs::setInt("LanguageSet", bad);
        l.object().setActive(false);
        l.object().setActive(true);
        EXPECT_EQ(t->text, before);
    }
    // The preference still holds 99 here. The catalogue treats that as English, while the label
    // simply keeps what it had.
    EXPECT_EQ(i18n::currentLanguage(), 0);
}

TEST_F(Languages, TheFreeCoinsLabelsShowEightLanguagesAndKeepTheirTextForTheOthers) {
    Object& o = Object::create("FreeCoinsLabel");
    o.setActive(false);
    auto& t = o.add<Text>();
    t.text = "FREE COINS";
    t.font = "Roboto-Regular";
    auto& l = o.add<LanguageLabelFreeCoins>();
    l.EnglishText = "FREE COINS";
    l.FrenchText = "PIECES GRATUITES";
    l.HindiText = "मुफ़्त सिक्के";
    l.JapeneseText = "無料コイン";
    l.SpaininshText = "MONEDAS GRATIS";
    // ArlFont is the label's general font, used for French and Spanish below, and English has one
    // of its own. No font is named for Hindi or Japanese, so those cases show the choice by
    // script.
    l.ArlFont = "BEBAS-REGULAR";
    l.Eng_Font = "Roboto-Bold";
    auto showIn = [&](int language) {
        prefs::setInt("LanguageSet", language);
        o.setActive(false);
        o.setActive(true);
    };
    struct Case {
        int language;
        const char* text;
        const char* font;
    };
    // Japanese comes last on purpose: the loop after this one expects its text and font to be
    // still in place.
    for (Case c : {Case{3, "PIECES GRATUITES", "BEBAS-REGULAR"}, Case{0, "FREE COINS", "Roboto-Bold"},
                   Case{12, "MONEDAS GRATIS", "BEBAS-REGULAR"}, Case{5, "मुफ़्त सिक्के", "Noto Sans Devanagari Bold"},
                   Case{8, "無料コイン", "Noto Sans CJK JP Bold"}}) {
        showIn(c.language);
        EXPECT_EQ(t.text, c.text) << c.language;
        EXPECT_EQ(t.font, c.font) << c.language;
    }
    // Arabic, Italian and the rest are not among its eight: the label stays as the last one left it.
    for (int other : {1, 6, 7, 9, 11, 13, -1}) {
        showIn(other);
        EXPECT_EQ(t.text, "無料コイン") << other;
        EXPECT_EQ(t.font, "Noto Sans CJK JP Bold") << other;
    }
    // English without a font of its own takes the label's general one.
    l.Eng_Font.clear();
    showIn(0);
    EXPECT_EQ(t.text, "FREE COINS");
    EXPECT_EQ(t.font, "BEBAS-REGULAR");

    // A fixed Arabic label shows its text each time it is shown, whatever the language.
    Object& a = Object::create("ArabicLabel");
    a.setActive(false);
    auto& at = a.add<Text>();
    at.text = "COINS";
    a.add<SetArabicText2>().text = "عملات مجانية";
    a.setActive(true);
    EXPECT_EQ(at.text, "عملات مجانية");
    // A change made from outside lasts only until the label is next shown.
    at.text = "changed";
    a.setActive(false);
    a.setActive(true);
    EXPECT_EQ(at.text, "عملات مجانية");
}

TEST_F(Languages, FirstRunMapsTheDeviceLanguageOnce) {
    struct Case {
        device::Language device;
        int index;
    };
    // A device set to Hindi starts in English, index 0, although Hindi is in the catalogue as 5. A
    // language the game does not know also gives 0.
    for (Case c : {Case{device::Language::Hindi, 0}, Case{device::Language::ChineseTraditional, 2},
                   Case{device::Language::Japanese, 8}, Case{device::Language::Other, 0}}) {
        // Clearing the preferences turns each case into a first run again.
        prefs::deleteAll();
        device::fix({.language = c.device});
        Object& o = Object::create("Check");
        o.add<CheckLanguage>();
        runtime::frame(0.02f);
        EXPECT_EQ(prefs::getInt("LanguageSet"), c.index);
        // 4 is not the result of any case, so a second check that mapped the device language again
        // would be noticed.
        prefs::setInt("LanguageSet", 4);
        Object& again = Object::create("Check");
        again.add<CheckLanguage>();
        runtime::frame(0.02f);
        EXPECT_EQ(prefs::getInt("LanguageSet"), 4);
    }
}

TEST_F(Languages, ThePickerStoresTheLanguageAndIgnoresAnUnknownOne) {
    Object& o = Object::create("Picker");
    auto& m = o.add<LanguageManager>();
    m.SelectLanguage(9);
    EXPECT_EQ(prefs::getInt("LanguageSet"), 9);
    // The picker also sets this second key, apart from the index itself.
    EXPECT_EQ(prefs::getInt("AppLanguageSetAgain"), 1);
    m.SelectLanguage(13);
    m.SelectLanguage(-2);
    EXPECT_EQ(prefs::getInt("LanguageSet"), 9);
}

TEST_F(Languages, TextsThatNameNoLanguageAreShapedForTheChosenOne) {
    // The first run takes the device's language, the picker the player's.
    device::fix({.language = device::Language::Japanese});
    // The device's Japanese becomes index 8, and the interface language follows as "ja" without
    // any label being involved.
    Object::create("Check").add<CheckLanguage>();
    runtime::frame(0.02f);
    EXPECT_EQ(ui::language(), "ja");
    auto& m = Object::create("Picker").add<LanguageManager>();
    m.SelectLanguage(2);
    EXPECT_EQ(ui::language(), "zh-Hans");
    // So a text with no language of its own takes Chinese letter forms, not Japanese ones.
    text::LayoutSettings set;
    set.language = ui::language();
    // This character has one code point for Chinese and Japanese but is drawn differently, so only
    // the language setting can decide which face is used.
    auto zh = text::layout("直", set);
    ASSERT_EQ(zh.glyphs.size(), 1u);
    EXPECT_NE(text::faceName(zh.glyphs[0].face).find("SC"), std::string::npos) << text::faceName(zh.glyphs[0].face);
    m.SelectLanguage(13);
    EXPECT_EQ(ui::language(), "zh-Hans") << "an unknown one changes nothing";
    m.SelectLanguage(1);
    EXPECT_EQ(ui::language(), "ar");
}

TEST_F(Languages, TranslationToolJoinsSegmentsEncodesTheQueryAndKeepsALabelOnABadAnswer) {
    testing_http::LoopbackServer server;
    // The server answers by target language: Russian gets text that is not JSON, Korean gets valid
    // JSON without segments, and the others get two segments that must be joined in order.
    server.answerWith([](const std::string& line) -> std::string {
        std::string tl = param(line, "tl");
        if (tl == "ru") return "not json";
        if (tl == "ko") return "[[]]";
        // Two sentences come back as two segments.
        return "[[[\"Uno. \",\"one. \",null],[\"Dos?\",\"two?\",null]],null,\"en\"]";
    });
    prefs::setString(Polyvo::EndpointKey, server.host());
    auto& l = label("One. Two? A&B #1");
    // These markers replace the catalogue's texts, so a bad answer that overwrites or empties a
    // label would show.
    l.RussianText = "kept";
    l.KoreanText = "kept too";
    l.TranslateCaller();
    // Answers arrive on the wall clock: run frames for up to five seconds until all twelve are in.
    auto answered = [&] { return l.SpaininshText == "Uno. Dos?" && l.ChineseText == "Uno. Dos?"; };
    for (int i = 0; i < 500 && (server.requestLines().size() < 12 || !answered()); ++i) {
        runtime::frame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The refused answers leave no trace to wait for, so another 20 frames, about 0.1 s, give late
    // ones time to arrive before the check.
    for (int i = 0; i < 20; ++i) {
        runtime::frame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto reqs = server.requestLines();
    ASSERT_EQ(reqs.size(), 12u);
    for (auto& r : reqs) {
        // rfind from position 0 matches only at the start of the line, so this is a test of the
        // prefix.
        EXPECT_EQ(r.rfind("GET /translate_a/single?client=gtx&sl=auto&tl=", 0), 0u) << r;
        // The text is put in lower case and then encoded. An unencoded & would end the value
        // early, and a # would cut off the rest of the address.
        EXPECT_EQ(param(r, "q"), "one.%20two%3F%20a%26b%20%231") << r;
    }
    EXPECT_EQ(l.SpaininshText, "Uno. Dos?");
    EXPECT_EQ(l.ChineseText, "Uno. Dos?");
    // The English text keeps its capitals: only the copy that is sent is in lower case.
    EXPECT_EQ(l.EnglishText, "One. Two? A&B #1");
    EXPECT_EQ(l.RussianText, "kept");
    EXPECT_EQ(l.KoreanText, "kept too");
    // One translator was created for each of the twelve languages, and all of them are still in
    // the scene afterwards.
    EXPECT_EQ(int(Object::findAllOfType<Polyvo::Translator>(true).size()), 12);
}

TEST_F(Languages, WithoutAnEndpointARequestFailsAndChangesNothing) {
    auto& l = label("PLAY");
    std::string before = l.FrenchText;
    prefs::setString(Polyvo::EndpointKey, "");
    l.TranslateCaller();
    for (int i = 0; i < 5; ++i) runtime::frame(0.02f);
    EXPECT_EQ(l.FrenchText, before);
    std::vector<Polyvo::TranslatedTextPair> pairs;
    // Segments must hold strings, so numbers are refused, and so is an object in place of the
    // outer array.
    EXPECT_FALSE(Polyvo::parseAnswer("[[[1,2]]]", pairs));
    EXPECT_FALSE(Polyvo::parseAnswer("{}", pairs));
    EXPECT_TRUE(Polyvo::parseAnswer("[[[\"a\",\"b\"]]]", pairs));
    // All three calls share this vector, so a single pair also shows that the refused answers left
    // nothing in it.
    ASSERT_EQ(pairs.size(), 1u);
    // The translation comes first in a segment and the original second.
    EXPECT_EQ(pairs[0].original, "b");
}

TEST_F(Languages, TheSceneTranslationToolTranslatesTheLabelItIsPointedAtAndGivesEveryLabelItsFonts) {
    testing_http::LoopbackServer server;
    server.answerWith([](const std::string&) -> std::string { return "[[[\"Garaje\",\"garage\",null]],null,\"en\"]"; });
    prefs::setString(Polyvo::EndpointKey, server.host());
    auto& play = label("PLAY");
    auto& garage = label("GARAGE");
    play.object().setActive(true);
    garage.object().setActive(true);
    // Only the other label gets markers, so that any spill from translating the garage label can
    // be seen.
    play.SpaininshText = play.ChineseText = "kept";
    garage.object().get<Text>()->text = "Garage";  // the label's shown text is what goes out
    Object& o = Object::create("Babelmix");
    auto& tool = o.add<Polyvo::Babelmix>();

    tool.LoadEnglishFont();
    tool.LoadArialFont();
    // The test never hands its labels to the tool, so both must have been found in the scene.
    ASSERT_EQ(tool._LanguageLabel.count(), 2);
    for (auto& l : tool._LanguageLabel) {
        EXPECT_EQ(l->EngFont, "CanvasBagsdf.ttf");
        EXPECT_EQ(l->ArlFont, "Arial.ttf");
    }
    tool.SetArabicFont();
    tool.SetArabicFont();  // again: each label keeps one shaping component
    EXPECT_EQ(play.object().getAll<SetArabicText>().size(), 1u);
    EXPECT_EQ(garage.object().getAll<SetArabicText>().size(), 1u);

    // The order in which the labels were found is not fixed, so the index of the garage label is
    // looked up.
    tool.TranlationNo = tool._LanguageLabel[0] == Ref<LanguageLabel>(&garage) ? 0 : 1;
    tool.TranslateCaller();
    // Answers arrive in any order on the wall clock: wait for every language's.
    auto allIn = [&] {
        for (int l = 1; l < i18n::languageCount; ++l)
            if (*garage.textFor(l) != "Garaje") return false;
        return true;
    };
    for (int i = 0; i < 500 && !allIn(); ++i) {
        runtime::frame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Twelve requests are one label's worth. Translating both labels would have sent 24.
    EXPECT_EQ(server.requestLines().size(), 12u);
    EXPECT_EQ(param(server.requestLines().front(), "q"), "garage") << "sent in lower case";
    EXPECT_EQ(tool.Mystring[size_t(tool.TranlationNo)], "garage");
    // The label was created with "GARAGE", and the text it showed when the tool ran has replaced
    // that.
    EXPECT_EQ(garage.EnglishText, "Garage");
    EXPECT_EQ(garage.SpaininshText, "Garaje");
    EXPECT_EQ(garage.ChineseText, "Garaje");
    EXPECT_EQ(play.SpaininshText, "kept") << "the other label is left as it was";

    tool.TranlationNo = 7;  // past the labels: nothing is sent
    // The count is taken before the call, so requests already sent for the garage label do not
    // matter.
    const size_t sent = server.requestLines().size();
    tool.TranslateCaller();
    runtime::frame(0.02f);
    EXPECT_EQ(server.requestLines().size(), sent);
}
