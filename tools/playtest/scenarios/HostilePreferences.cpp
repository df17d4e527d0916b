// Preferences filled with out-of-range and wrongly typed values: the game still starts and a level still
// plays to its win. A first run on a kept data folder goes through the menu, the garage, the settings, every
// mode's level list and into a level, so that the game reads and writes its keys; then every key it touched
// gets a hostile value. The next run starts from that folder.
#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/Keys.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesTesting.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/menu/Wallet.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::ScenarioFailure;

/// One hostile value: out of range for its type, or of another type than the game reads the key as.
struct Hostile {
    char type;  // 'i', 'f' or 's'
    int i = 0;
    float f = 0;
    std::string s;
};

std::vector<Hostile> hostileValuesFor(char type) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::string longText(65536, 'x');
    switch (type) {
        case 'i':
            return {{'i', INT_MIN},       {'i', INT_MAX}, {'i', -1},      {'i', 1000000},
                    {'s', 0, 0, "12abc"}, {'f', 0, 3.5f}, {'i', -999999}, {'s', 0, 0, ""}};
        case 'f':
            return {{'f', 0, nan},      {'f', 0, inf},  {'f', 0, -1e30f}, {'f', 0, 1e30f},
                    {'s', 0, 0, "0.5"}, {'i', INT_MAX}, {'f', 0, -inf},   {'f', 0, -1}};
        default:
            return {{'s', 0, 0, ""},
                    {'s', 0, 0, longText},
                    {'s', 0, 0, "\xff\xfe\x80 not UTF-8"},
                    {'s', 0, 0, "{\"half\": [json"},
                    {'i', INT_MIN},
                    {'f', 0, nan},
                    {'s', 0, 0, "../../../../etc/passwd"},
                    {'s', 0, 0, std::string("nul\0inside", 10)}};
    }
}

void store(const std::string& key, const Hostile& v) {
    if (v.type == 'i')
        prefs::setInt(key, v.i);
    else if (v.type == 'f')
        prefs::setFloat(key, v.f);
    else
        prefs::setString(key, v.s);
}

/// Opens and leaves the screens of the menu whose keys a run would otherwise not touch.
void visitTheMenu(Autopilot& ap) {
    ap.tapName("SettingsButton");
    ap.wait(1);
    ap.pressKey(input::Key::Escape);
    ap.wait(1);
    for (const char* mode : {"CargoDelivery", "OilTanker", "TowTruck", "GarbageTruck", "CarTransporter"}) {
        ap.tapName("Play");
        ap.waitForText("CHOOSE YOUR WORK", 10);
        ap.tapName(mode);
        ap.waitForText("CHOOSE A LEVEL", 10);
        ap.pressKey(input::Key::Escape);
        ap.wait(0.5);
        ap.pressKey(input::Key::Escape);
        ap.wait(0.5);
    }
    ap.tapName("Garage");
    ap.waitForText("GARAGE", 10);
    ap.wait(2);
    ap.pressKey(input::Key::Escape);
    ap.waitForTappable("Play", 10);
}

playtest::Scenario fill("preferences/fill", [](Autopilot& ap) {
    playtest::createDriver(ap);
    visitTheMenu(ap);
    playtest::startCargoLevel(ap, 1);
    playtest::getInAtTheDepot(ap);
    ap.pressKey(input::Key::Escape);
    ap.waitForText("PAUSED", 5);
    ap.tapName("MainMenu");
    ap.waitForText("PLAY", 60);

    // Every key gets a value of the list for its type, the seed turning the lists so that another seed
    // gives each key another value.
    const auto keys = prefs::testing::keysNoted();
    if (keys.size() < 20) throw ScenarioFailure(fmt::format("only {} preference keys were used", keys.size()));
    size_t n = size_t(ap.options().seed);
    for (const auto& [key, type] : keys) {
        const auto values = hostileValuesFor(type);
        store(key, values[n++ % values.size()]);
    }
    ap.frame();  // the store writes its changes at the end of the frame
    std::fprintf(stderr, "preferences: %zu keys filled with hostile values\n", keys.size());
});

/// Through whatever the first scene asks after the hostile fill, to the main menu.
void toTheMainMenu(Autopilot& ap) {
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    ap.waitFor([&] { return ap.findText("CHOOSE YOUR DRIVER") || ap.findText("PLAY"); }, 30,
               "the character selection or the main menu");
    if (ap.findText("CHOOSE YOUR DRIVER")) {
        playtest::chooseTheDriver(ap);
    }
    ap.waitForTappable("Play", 30);
}

/// The name on the main menu's top bar, as the player reads it.
std::string topBarName() {
    auto bar = Object::find("CoinsAndSettings");
    auto name = bar ? bar->findDeep("Name") : Ref<Object>();
    auto text = name ? name->get<Text>() : Ref<Text>();
    return text ? text->text : std::string();
}

playtest::Scenario hostile("preferences/hostile", [](Autopilot& ap) {
    if (!prefs::hasKey("Coins")) throw ScenarioFailure("no filled preferences in this data folder");
    toTheMainMenu(ap);
    ap.shot("menu");
    // A name stored as a number, or as nothing, reads as one name from the first frame of the menu on.
    if (topBarName().empty() || topBarName() != prefs::getString("UserName"))
        throw ScenarioFailure(fmt::format("the top bar shows the name \"{}\", the profile holds \"{}\"", topBarName(),
                                          prefs::getString("UserName")));
    ap.levelStarted();
    playtest::startCargoLevel(ap, 1);
    const int before = wallet::coins();
    playtest::playFirstLevel(ap);
    // The win's reward is added, or the wallet stays full: it never wraps round into debt.
    if (wallet::coins() < before)
        throw ScenarioFailure(fmt::format("the win took the wallet from {} to {}", before, wallet::coins()));
    ap.tapName("Next");
    ap.wait(1);
    playtest::waitForLoaded(ap);
    ap.waitFor([] { return playtest::levelPlaying() == 2; }, 30, "the second level");
});

}  // namespace
