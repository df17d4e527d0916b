// Every menu screen in each of the 13 languages: no missing glyph, no label left in English, no text
// outside its box.
#include <fmt/format.h>

#include <string>

#include "engine/input/Keys.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/menu/language/LanguageLabel.h"
#include "game/menu/language/Translations.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::ScenarioFailure;

bool shown(Autopilot& ap, std::string_view name) {
    auto o = ap.findObject(name);
    return o && o->activeInHierarchy();
}

/// Reads every text on screen, as a player reads it, and fails on a box, a cut or an untranslated label.
void check(Autopilot& ap, int language, const std::string& screen) {
    ap.wait(0.4);
    for (auto& t : Object::findAllOfType<Text>()) {
        if (!t->object().activeInHierarchy() || t->text.empty() || t->color.a <= 0.01f) continue;
        if (t->missingGlyphs() > 0)
            throw ScenarioFailure(fmt::format("{} in {}: \"{}\" has characters no font can draw", screen,
                                              i18n::codes[size_t(language)], t->text));
        if (!t->fits())
            throw ScenarioFailure(
                fmt::format("{} in {}: \"{}\" does not fit its box", screen, i18n::codes[size_t(language)], t->text));
        if (language != 0)
            if (auto l = t->object().get<LanguageLabel>())
                if (t->text == l->EnglishText && *l->textFor(language) != l->EnglishText)
                    throw ScenarioFailure(fmt::format("{} in {}: \"{}\" is still in English", screen,
                                                      i18n::codes[size_t(language)], t->text));
    }
    ap.shot(fmt::format("{}-{}", i18n::codes[size_t(language)], screen));
}

playtest::Scenario languages("languages", [](Autopilot& ap) {
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    ap.waitForText("CHOOSE YOUR DRIVER", 30);
    ap.tapName("Man");
    ap.tapName("Continue");
    ap.waitForText("DRESS FOR WORK", 10);
    ap.tapName("NextToName");
    ap.waitForText("WHAT SHALL WE CALL YOU?", 10);
    ap.tapName("Done");
    ap.waitForText("PLAY", 30);
    ap.levelStarted();
    ap.wait(1);
    for (int l = 0; l < i18n::languageCount; ++l) {
        ap.tapName("SettingsButton");
        ap.waitFor([&] { return shown(ap, "SettingsPanel"); }, 5, "the settings");
        ap.tapName("TabLANGUAGE");
        ap.tapName(std::string("Language_") + i18n::codes[size_t(l)]);
        ap.wait(0.3);
        for (const char* tab : {"GRAPHICS", "TRAFFIC", "CONTROLS", "OTHER", "LANGUAGE"}) {
            ap.tapName(std::string("Tab") + tab);
            check(ap, l, std::string("settings-") + tab);
        }
        ap.pressKey(input::Key::Escape);
        ap.waitFor([&] { return shown(ap, "Play"); }, 5, "the main menu");
        check(ap, l, "menu");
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
        ap.waitFor([&] { return shown(ap, "ModeSelection"); }, 5, "the mode cards");
        check(ap, l, "modes");
        ap.tapName("CargoDelivery");
        ap.waitFor([&] { return shown(ap, "CargoDeliveryLevels"); }, 5, "the level list");
        check(ap, l, "levels");
        ap.pressKey(input::Key::Escape);
        ap.pressKey(input::Key::Escape);
        ap.waitFor([&] { return shown(ap, "Play"); }, 5, "the main menu");
        ap.tapName("Garage");
        ap.waitFor([&] { return shown(ap, "Customise"); }, 10, "the garage");
        ap.wait(1);
        check(ap, l, "garage");
        ap.tapName("Customise");
        for (const char* tab : {"WHEELS", "ENGINE"}) {
            ap.tapName(std::string("Tab") + tab);
            check(ap, l, std::string("customise-") + tab);
        }
        ap.pressKey(input::Key::Escape);
        ap.waitFor([&] { return shown(ap, "Customise"); }, 5, "the vehicle selection");
        ap.pressKey(input::Key::Escape);
        ap.waitFor([&] { return shown(ap, "Play"); }, 5, "the main menu");
    }
});

}  // namespace
