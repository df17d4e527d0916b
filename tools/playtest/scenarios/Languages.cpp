// Every menu screen in each of the 13 languages: no missing glyph, no label left in English, no text
// outside its box.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/input/Keys.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/menu/language/LanguageLabel.h"
#include "game/menu/language/Translations.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::isShownNow;
using playtest::ScenarioFailure;

/// Whether a text reads the same in every language: numbers, signs and gear letters ("D", "II"), the
/// game's and the player's own names (shown or being typed), each language's name in the picker, written
/// in that language, and the frame-rate read-out.
bool neutral(const Text& t) {
    if (std::count_if(t.text.begin(), t.text.end(), [](unsigned char c) { return std::isalpha(c); }) <= 2) return true;
    if (t.text == "HAULYARD" || t.text == prefs::getString("UserName")) return true;
    if (std::find(i18n::nativeNames.begin(), i18n::nativeNames.end(), t.text) != i18n::nativeNames.end()) return true;
    // The frame-rate read-out has a fixed format.
    for (Ref<Object> o = t.objectRef(); o; o = o->parent())
        if (o->has<InputField>() || o->name == "FrameRate") return true;
    return false;
}

/// Whether a shown text is one of a language's texts in the translation files, a placeholder ("{}")
/// standing for any run of characters.
bool inCatalogue(int language, const std::string& shown) {
    for (auto& english : i18n::englishTexts()) {
        const std::string* text = i18n::find(language, english);
        if (!text) continue;
        if (*text == shown) return true;
        size_t hole = text->find("{}");
        if (hole == std::string::npos) continue;
        std::string head = text->substr(0, hole), tail = text->substr(hole + 2);
        if (shown.size() >= head.size() + tail.size() && shown.compare(0, head.size(), head) == 0 &&
            shown.compare(shown.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    }
    return false;
}

/// Reads every text on screen, as a player reads it, and fails on a box, a cut or a text that is not in the
/// chosen language's translation file.
void check(Autopilot& ap, int language, const std::string& screen) {
    ap.wait(0.4);
    std::string code = i18n::codes[size_t(language)];
    std::vector<std::string> faults;
    for (auto& t : Object::findAllOfType<Text>()) {
        if (!t->object().activeInHierarchy() || t->text.empty() || t->color.a <= 0.01f) continue;
        if (t->missingGlyphs() > 0) faults.push_back(fmt::format("\"{}\" has characters no font can draw", t->text));
        if (!t->fits()) faults.push_back(fmt::format("\"{}\" does not fit its box", t->text));
        if (!neutral(*t) && !inCatalogue(language, t->text))
            faults.push_back(fmt::format("\"{}\" ({}) is not translated", t->text, t->object().name));
    }
    ap.shot(fmt::format("{}-{}", code, screen));
    if (!faults.empty()) throw ScenarioFailure(fmt::format("{} in {}: {}", screen, code, fmt::join(faults, "; ")));
}

/// Fails when one of the named labels is drawn much smaller than its style's size: a word too long for its box
/// that best fit shrank. A name is an object with a text or with a child "Text", or a path "Object/Child/..."
/// through descendants down to the text's own object.
void shownWhole(Autopilot& ap, int language, const std::string& screen, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::string_view path = name;
        size_t slash = path.find('/');
        Ref<Object> o = ap.findObject(std::string(path.substr(0, slash)));
        while (o && slash != std::string_view::npos) {
            path.remove_prefix(slash + 1);
            slash = path.find('/');
            o = o->findDeep(path.substr(0, slash));
        }
        Ref<Text> label;
        if (o && o->has<Text>())
            label = o->get<Text>();
        else if (auto inner = o ? o->findDeep("Text") : Ref<Object>())
            label = inner->get<Text>();
        if (!label)
            throw ScenarioFailure(fmt::format("{} in {}: no label {}", screen, i18n::codes[size_t(language)], name));
        if (label->shownFontSize() < 0.85f * label->resizeTextMaxSize)
            throw ScenarioFailure(fmt::format("{} in {}: \"{}\" shows at {} of its {}", screen,
                                              i18n::codes[size_t(language)], label->text, label->shownFontSize(),
                                              label->resizeTextMaxSize));
    }
}

playtest::Scenario languages("languages", [](Autopilot& ap) {
    playtest::toTheMenu(ap, true, "Man");
    for (int l = 0; l < i18n::languageCount; ++l) {
        ap.tapName("SettingsButton");
        ap.waitFor([&] { return isShownNow(ap, "SettingsPanel"); }, 5, "the settings");
        ap.tapName("TabLANGUAGE");
        ap.tapName(std::string("Language_") + i18n::codes[size_t(l)]);
        ap.wait(0.3);
        for (const char* tab : {"GRAPHICS", "TRAFFIC", "CONTROLS", "OTHER", "LANGUAGE"}) {
            ap.tapName(std::string("Tab") + tab);
            check(ap, l, std::string("settings-") + tab);
        }
        ap.pressKey(input::Key::Escape);
        ap.waitFor([&] { return isShownNow(ap, "Play"); }, 5, "the main menu");
        check(ap, l, "menu");
        shownWhole(ap, l, "menu", {"FreeCoinsButton", "CoinVideo", "FreeCoins"});
        // Arabic is laid out right to left: the main actions sit on the left, the player's name on the right.
        {
            auto play = ap.findObject("Play")->get<RectTransform>()->screenRect();
            auto name = ap.findObject("Player")->get<RectTransform>()->screenRect();
            const bool rtl = l == 1;
            if ((play.center().x < name.center().x) != rtl)
                throw ScenarioFailure(fmt::format("menu in {}: laid out {}", i18n::codes[size_t(l)],
                                                  rtl ? "left to right" : "right to left"));
        }
        ap.tapName("Player");
        check(ap, l, "profile");
        ap.pressKey(input::Key::Escape);
        ap.tapName("FreeCoinsButton");
        check(ap, l, "free-coins");
        ap.pressKey(input::Key::Escape);
        ap.tapName("ExitButton");
        check(ap, l, "exit");
        ap.tapName("Stay");
        ap.tapName("Play");
        ap.waitFor([&] { return isShownNow(ap, "ModeSelection"); }, 5, "the mode cards");
        check(ap, l, "modes");
        // The cards are as tall as a title's line, so a name shows at its full size; longer names in some
        // languages narrow it to the card's width.
        if (l == 0)
            shownWhole(
                ap, l, "modes",
                {"ModeSelection/CargoDelivery/Title", "ModeSelection/OilTanker/Title", "ModeSelection/TowTruck/Title",
                 "ModeSelection/GarbageTruck/Title", "ModeSelection/CarTransporter/Title"});
        ap.tapName("CargoDelivery");
        ap.waitFor([&] { return isShownNow(ap, "CargoDeliveryLevels"); }, 5, "the level list");
        check(ap, l, "levels");
        ap.pressKey(input::Key::Escape);
        ap.pressKey(input::Key::Escape);
        ap.waitFor([&] { return isShownNow(ap, "Play"); }, 5, "the main menu");
        ap.tapName("Garage");
        ap.waitFor([&] { return isShownNow(ap, "Customise"); }, 10, "the garage");
        ap.wait(1);
        check(ap, l, "garage");
        ap.tapName("Customise");
        for (const char* tab : {"WHEELS", "ENGINE"}) {
            ap.tapName(std::string("Tab") + tab);
            check(ap, l, std::string("customise-") + tab);
            if (std::string(tab) == "ENGINE")
                shownWhole(ap, l, "customise-ENGINE", {"Stat0", "Stat1", "Stat2", "Stat3", "Stat4"});
        }
        ap.pressKey(input::Key::Escape);
        ap.waitFor([&] { return isShownNow(ap, "Customise"); }, 5, "the vehicle selection");
        ap.pressKey(input::Key::Escape);
        ap.waitFor([&] { return isShownNow(ap, "Play"); }, 5, "the main menu");
    }
    // A level in the scripts that are hardest to lay out: the loading screen's hint, the screen on foot
    // and the pause screen.
    for (int l : {1, 5, 8}) {
        ap.tapName("SettingsButton");
        ap.waitFor([&] { return isShownNow(ap, "SettingsPanel"); }, 5, "the settings");
        ap.tapName("TabLANGUAGE");
        ap.tapName(std::string("Language_") + i18n::codes[size_t(l)]);
        ap.pressKey(input::Key::Escape);
        ap.waitFor([&] { return isShownNow(ap, "Play"); }, 5, "the main menu");
        ap.tapName("Play");
        ap.waitFor([&] { return isShownNow(ap, "ModeSelection"); }, 5, "the mode cards");
        ap.tapName("CargoDelivery");
        ap.waitFor([&] { return isShownNow(ap, "CargoDeliveryLevels"); }, 5, "the level list");
        ap.wait(0.5);
        ap.tap(ap.findObject("CargoDeliveryLevels")->findDeep("Level1")->findChild("Open"));
        ap.waitForTappable("DriveNow", 15);
        ap.wait(1.5);
        ap.tapName("DriveNow");
        ap.waitFor(
            [] {
                auto k = keepWhileTransitioning::instance;
                return k && k->selectedHint && k->selectedHint->activeInHierarchy();
            },
            10, "the loading screen's hint");
        check(ap, l, "loading");
        playtest::waitForLoaded(ap);
        ap.waitFor([] { return playtest::hub() && playtest::isShownNow(playtest::hub()->charControls); }, 30,
                   "the walking controls");
        check(ap, l, "on-foot");
        ap.pressKey(input::Key::Escape);
        ap.waitForTappable("MainMenu", 10);
        check(ap, l, "paused");
        ap.tapName("MainMenu");
        ap.waitForTappable("Play", 60);
    }
});

}  // namespace
