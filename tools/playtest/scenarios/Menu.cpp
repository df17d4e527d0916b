// The main menu's screens and settings, played by taps and keys, and the launch after it.
#include <fmt/format.h>

#include <functional>
#include <string>

#include "engine/input/Keys.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::ScenarioFailure;
using playtest::shownValue;

bool shown(Autopilot& ap, std::string_view name) {
    auto o = ap.findObject(name);
    return o && o->activeInHierarchy();
}

/// Steps a settings row once and waits for it to show the value after `from` in `values`.
void stepRow(Autopilot& ap, const std::string& row, const std::vector<std::string>& values) {
    std::string before = shownValue(ap, row);
    size_t at = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == before) at = (i + 1) % values.size();
    if (before.empty()) at = 1;  // nothing stored yet: next shows the second value
    ap.tapName(row + "Next");
    ap.waitFor([&] { return shownValue(ap, row) == values[at]; }, 3, fmt::format("{} to show {}", row, values[at]));
}

const std::vector<std::string> kGraphics{"LOW", "MEDIUM", "HIGH", "ULTRA"};
const std::vector<std::string> kTraffic{"QUIET", "LIGHT", "BUSY", "HEAVY"};
const std::vector<std::string> kDraw{"NEAR", "MIDDLE", "FAR", "FARTHEST"};
const std::vector<std::string> kSteering{"BUTTONS", "STEERING WHEEL", "TILT"};
const std::vector<std::string> kGearbox{"AUTOMATIC", "MANUAL"};
const std::vector<std::string> kAds{"ON", "OFF"};

/// The cargo levels run on past the screen's edge, which cuts a tile through; the arrow beside the list,
/// the arrow keys, the mouse wheel and a drag move along it, and each arrow shows while there is more its way.
void levelListScrolls(Autopilot& ap) {
    Ref<Object> list = ap.findObject("CargoDeliveryLevels")->findChild("List");
    Ref<ScrollRect> strip = list->get<ScrollRect>();
    auto at = [&] { return strip->horizontalNormalizedPosition(); };
    const Rect view = ui::rectOf(*list).screenRect();
    auto cutTile = [&] {
        for (int i = 1; i < 40; ++i) {
            Ref<Object> tile = list->findDeep("Level" + std::to_string(i));
            if (!tile) return false;
            const float whole = ui::rectOf(*tile).screenRect().width;
            const float seen = ui::isVisible(*tile) ? ui::visibleRect(*tile).width : 0.f;
            if (seen > whole * 0.1f && seen < whole * 0.9f) return true;
        }
        return false;
    };
    if (!cutTile()) throw ScenarioFailure("no tile is cut by the level list's edge: nothing says it goes on");
    if (shown(ap, "PreviousLevels")) throw ScenarioFailure("the list's back arrow shows at its start");
    auto moves = [&](const char* how, bool on, const std::function<void()>& act) {
        const float before = at();
        act();
        ap.waitFor([&] { return on ? at() > before + 0.02f : at() < before - 0.02f; }, 2,
                   fmt::format("{} to move the level list {}", how, on ? "on" : "back"));
        ap.wait(0.4);
    };
    moves("the next arrow", true, [&] { ap.tapName("NextLevels"); });
    ap.waitForTappable("PreviousLevels", 2);
    ap.shot("levels-on");
    moves("the right arrow key", true, [&] { ap.pressKey(input::Key::Right); });
    moves("the left arrow key", false, [&] { ap.pressKey(input::Key::Left); });
    moves("the wheel toward the player", true, [&] { ap.wheel(view.center(), -2); });
    moves("the wheel away", false, [&] { ap.wheel(view.center(), 1); });
    moves("a drag to the right", false,
          [&] { ap.drag(view.center() - Vec2(200, 0), view.center() + Vec2(200, 0), 0.4); });
    for (int i = 0; i < 12 && shown(ap, "NextLevels"); ++i) {
        ap.tapName("NextLevels");
        ap.wait(0.5);
    }
    if (shown(ap, "NextLevels") || at() < 0.99f) throw ScenarioFailure("the next arrow still shows at the list's end");
    ap.expectUncrowded("CHOOSE A LEVEL at its end");
    ap.shot("levels-end");
    moves("the back arrow", false, [&] { ap.tapName("PreviousLevels"); });
}

playtest::Scenario menu("menu", [](Autopilot& ap) {
    playtest::toTheMenu(ap, true, "Man");
    ap.shot("menu");
    ap.expectUncrowded("the main menu");

    // Settings: every page, every value stepped, the defaults, the language.
    ap.tapName("SettingsButton");
    ap.waitForText("SETTINGS", 5);
    ap.expectUncrowded("SETTINGS");
    stepRow(ap, "Quality", kGraphics);
    ap.shot("graphics-stepped");
    ap.tapName("GraphicsDefault");
    ap.wait(0.2);
    stepRow(ap, "Quality", kGraphics);
    ap.tapName("TabTRAFFIC");
    stepRow(ap, "Traffic", kTraffic);
    stepRow(ap, "DrawDistance", kDraw);
    ap.tapName("TrafficDefault");
    ap.wait(0.2);
    stepRow(ap, "Traffic", kTraffic);
    ap.shot("traffic");
    ap.expectUncrowded("TRAFFIC");
    ap.tapName("TabCONTROLS");
    stepRow(ap, "Steering", kSteering);
    stepRow(ap, "Gearbox", kGearbox);
    ap.waitFor([&] { return shown(ap, "Gear"); }, 2, "the manual gearbox's pads");
    ap.shot("controls");
    ap.expectUncrowded("CONTROLS");
    ap.tapName("TabOTHER");
    stepRow(ap, "Ads", kAds);
    ap.tapName("FpsShow");
    ap.waitFor([&] { return shown(ap, "FpsShow") && ap.findObject("FpsShow")->findChild("Chosen")->activeSelf(); }, 2,
               "the frame rate to be shown");
    ap.shot("other");
    ap.expectUncrowded("OTHER");
    ap.tapName("TabLANGUAGE");
    ap.tapName("Language_fr");
    ap.waitForText("PARAMÈTRES", 3);
    ap.shot("french");
    ap.expectUncrowded("PARAMÈTRES");
    ap.tapName("Language_en");
    ap.waitForText("SETTINGS", 3);
    ap.pressKey(input::Key::Escape);
    ap.waitForText("PLAY", 5);

    // Profile: a new name.
    const auto rename = [&](const char* name) {
        ap.tapName("NameField");
        for (int i = 0; i < 24; ++i) ap.pressKey(input::Key::Backspace);
        ap.type(name);
        ap.tapName("SaveName");
    };
    ap.tapName("Player");
    ap.waitForText("PROFILE", 5);
    // The field shows the stored name as it is, digits and all.
    const std::string stored = prefs::getString("UserName");
    ap.waitFor(
        [&] {
            auto field = ap.findObject("NameField");
            auto text = field ? field->findChild("Text") : Ref<Object>();
            return text && text->get<Text>() && text->get<Text>()->text == stored;
        },
        3, "the stored name in the name field");
    // A name of digits alone is kept as typed and shown in the top bar.
    rename("12345");
    ap.pressKey(input::Key::Escape);
    ap.waitFor(
        [&] {
            auto bar = ap.findObject("Player");
            auto name = bar ? bar->findChild("Name") : Ref<Object>();
            return prefs::getString("UserName") == "12345" && name && name->get<Text>() &&
                   name->get<Text>()->text == "12345";
        },
        3, "the name 12345 in the top bar");
    ap.shot("digits-name");
    ap.tapName("Player");
    ap.waitForText("PROFILE", 5);
    // Ctrl+A takes the whole name for the next letters to replace, and the box's ✕ empties it.
    const auto typed = [&](const std::string& want) {
        ap.waitFor(
            [&] {
                auto box = ap.findObject("NameField");
                return box && box->get<InputField>() && box->get<InputField>()->text() == want;
            },
            3, fmt::format("the name box to hold \"{}\"", want));
    };
    ap.tapName("NameField");
    ap.keyDown(input::Key::LeftControl);
    ap.pressKey(input::Key::A);
    ap.keyUp(input::Key::LeftControl);
    ap.type("Ada");
    typed("Ada");
    ap.tapName("Clear");
    typed("");
    rename("Rosa Haul");
    ap.waitFor([&] { return bool(ap.findText("Rosa Haul")); }, 3, "the new name");
    ap.shot("profile");
    ap.expectUncrowded("PROFILE");
    ap.pressKey(input::Key::Escape);

    // Free coins: the hourly hundred.
    ap.tapName("FreeCoinsButton");
    ap.waitForText("FREE COINS", 5);
    ap.tapName("CollectFreeCoins");
    ap.waitFor([&] { return bool(ap.findText("1100")); }, 5, "the wallet to count up to 1100");
    ap.waitFor([&] { return shown(ap, "CollectWaiting"); }, 3, "the hourly countdown");
    ap.shot("free-coins");
    ap.expectUncrowded("FREE COINS");
    ap.pressKey(input::Key::Escape);

    // Exit asks first; staying keeps the menu.
    ap.tapName("ExitButton");
    ap.waitForText("LEAVE THE GAME?", 5);
    ap.expectUncrowded("LEAVE THE GAME?");
    ap.tapName("Stay");
    ap.waitFor([&] { return !shown(ap, "ExitMenu"); }, 3, "the exit question to close");

    // Modes and a level list, and back.
    ap.tapName("Play");
    ap.waitForText("CHOOSE YOUR WORK", 5);
    ap.shot("modes");
    ap.expectUncrowded("CHOOSE YOUR WORK");
    ap.tapName("CargoDelivery");
    ap.waitForText("CHOOSE A LEVEL", 5);
    ap.expectUncrowded("CHOOSE A LEVEL");
    levelListScrolls(ap);
    ap.pressKey(input::Key::Escape);
    ap.waitForText("CHOOSE YOUR WORK", 5);
    ap.pressKey(input::Key::Escape);
    ap.waitForText("PLAY", 5);
    ap.tapName("Garage");
    ap.waitForText("GARAGE", 10);
    ap.wait(1);
    ap.expectUncrowded("GARAGE");
    ap.pressKey(input::Key::Escape);
    ap.waitFor([&] { return shown(ap, "Play"); }, 5, "the main menu again");
    ap.shot("back-in-menu");
});

// The launch after: every setting, the name and the coins are as they were left.
playtest::Scenario menuRelaunch("menu-relaunch", [](Autopilot& ap) {
    if (prefs::getString("UserName") != "Rosa Haul") throw ScenarioFailure("no menu run on this data folder");
    // A later start waits a little before its button shows: one tap on the wait goes on to the menu.
    ap.tapName("WaitingForAppOpenPanel", 40);
    ap.levelStarted();
    ap.waitForText("PLAY", 30);
    ap.wait(1);
    ap.waitFor([&] { return bool(ap.findText("Rosa Haul")); }, 5, "the saved name");
    ap.waitFor([&] { return bool(ap.findText("1100")); }, 5, "the saved coins");
    ap.tapName("SettingsButton");
    ap.waitForText("SETTINGS", 5);
    auto expect = [&](const std::string& row, const std::string& value) {
        ap.waitFor([&] { return shownValue(ap, row) == value; }, 2, fmt::format("{} to show {}", row, value));
    };
    ap.tapName("TabCONTROLS");
    expect("Steering", "STEERING WHEEL");
    expect("Gearbox", "MANUAL");
    ap.tapName("TabOTHER");
    expect("Ads", "OFF");
    ap.waitFor([&] { return ap.findObject("FpsShow")->findChild("Chosen")->activeSelf(); }, 2, "the frame rate shown");
    ap.shot("settings-kept");
    ap.pressKey(input::Key::Escape);
    ap.tapName("FreeCoinsButton");
    ap.waitFor([&] { return shown(ap, "CollectWaiting"); }, 3, "the hourly coins still waiting");
    ap.shot("free-coins-waiting");
});

}  // namespace
