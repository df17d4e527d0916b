// Preferences filled with out-of-range and wrongly typed values: the game still starts, a level still plays
// to its win and a level of every other mode still drives. A first run on a kept data folder goes through
// the menu, the free coins, the garage's customiser and engine, the settings' tabs, every mode's level list,
// to the wheel in the first level of every mode and through the first cargo level to its win, so that the
// game reads and writes its keys; then every key it touched gets a hostile value. The next run starts from
// that folder and goes the same way.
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
#include "game/levels/GameManager.h"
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

/// Taps `name` when it shows and takes a tap, as a player who sees it would.
void tapIfShown(Autopilot& ap, const char* name) {
    auto o = ap.findObject(name);
    if (o && ui::isTappable(*o)) ap.tap(o);
    ap.wait(0.5);
}

/// Opens and leaves the screens of the menu whose keys a run would otherwise not touch.
void visitTheMenu(Autopilot& ap) {
    ap.tapName("SettingsButton");
    ap.wait(1);
    for (const char* tab : {"TabCONTROLS", "TabOTHER"}) tapIfShown(ap, tab);
    ap.pressKey(input::Key::Escape);
    ap.wait(1);
    ap.tapName("FreeCoinsButton");
    ap.waitForText("FREE COINS", 5);
    tapIfShown(ap, "CollectFreeCoins");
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
    // The garage's customiser and its engine tab, with one level bought where the wallet can pay for it.
    ap.tapName("Garage");
    ap.waitForText("GARAGE", 10);
    ap.wait(1.2);
    ap.tapName("Vehicle4");
    ap.wait(0.5);
    ap.tapName("Customise");
    ap.waitForText("CUSTOMISE", 5);
    ap.wait(0.4);
    for (const char* tab : {"TabPAINT", "TabWHEELS", "TabENGINE"}) tapIfShown(ap, tab);
    tapIfShown(ap, "BuyUpgrade");
    ap.wait(1);
    ap.pressKey(input::Key::Escape);
    ap.waitFor([&] { return playtest::isShownNow(ap, "Customise"); }, 3, "the garage's vehicle selection");
    ap.pressKey(input::Key::Escape);
    ap.waitForTappable("Play", 10);
}

/// From a level that plays, through the pause screen, to the main menu.
void leaveTheLevel(Autopilot& ap) {
    ap.pressKey(input::Key::Escape);
    ap.waitForText("PAUSED", 5);
    ap.tapName("MainMenu");
    ap.waitForTappable("Play", 60);
}

struct Mode {
    const char *card, *list;
};
/// The modes other than cargo, whose first levels a cargo play-through does not reach.
constexpr Mode kOtherModes[] = {{"OilTanker", "OilTankerLevels"},
                                {"TowTruck", "TowTruckLevels"},
                                {"GarbageTruck", "GarbageTruckLevels"},
                                {"CarTransporter", "CarTransporterLevels"}};

/// Into the first level of each mode but cargo, to the wheel; with `drive`, a few seconds of throttle that
/// must move the vehicle.
void firstLevelOfEachOtherMode(Autopilot& ap, bool drive) {
    for (const Mode& m : kOtherModes) {
        playtest::startModeLevel(ap, m.card, m.list, 1);
        playtest::toTheWheel(ap);
        if (drive) {
            auto vehicle = playtest::hub()->Player;
            const Vec3 from = vehicle->transform().position();
            ap.holdKey(input::Key::W, 3);
            const float moved = playtest::flat(vehicle->transform().position(), from);
            if (moved < 1)
                throw ScenarioFailure(
                    fmt::format("in {}'s first level, three seconds of throttle moved {:.1f} m", m.card, moved));
            std::fprintf(stderr, "preferences: %s's first level drives (%.1f m)\n", m.card, moved);
        }
        leaveTheLevel(ap);
    }
}

playtest::Scenario fill("preferences/fill", [](Autopilot& ap) {
    playtest::createDriver(ap);
    visitTheMenu(ap);
    firstLevelOfEachOtherMode(ap, false);
    // The first cargo level to its win and on to the next, for the keys that a win and NEXT read.
    playtest::startCargoLevel(ap, 1);
    playtest::playFirstLevel(ap);
    ap.tapName("Next");
    ap.wait(1);
    playtest::waitForLoaded(ap);
    ap.waitFor([] { return playtest::levelPlaying() == 2; }, 30, "the second level");
    leaveTheLevel(ap);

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
    visitTheMenu(ap);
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
    leaveTheLevel(ap);
    firstLevelOfEachOtherMode(ap, true);
});

}  // namespace
