// Every level of every mode in turn, from the menu, with one picture each of what the player first sees,
// to lay side by side on one sheet (see tools/playtest/README.md). Not run by the tests.
#include <fmt/format.h>

#include "engine/input/Keys.h"
#include "game/levels/GameManager.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using namespace playtest;

struct Mode {
    const char* card;
    const char* list;
    const char* tag;
    int levels;
};

constexpr Mode kModes[] = {
    {"CargoDelivery", "CargoDeliveryLevels", "cargo", 23},
    {"OilTanker", "OilTankerLevels", "tanker", 10},
    {"TowTruck", "TowTruckLevels", "tow", 15},
    {"GarbageTruck", "GarbageTruckLevels", "garbage", 18},
    {"CarTransporter", "CarTransporterLevels", "transporter", 20},
};

playtest::Scenario sheet(
    "levels/sheet",
    [](Autopilot& ap) {
        createDriver(ap);
        for (const Mode& m : kModes)
            for (int n = 1; n <= m.levels; ++n) {
                startModeLevel(ap, m.card, m.list, n);
                // After the fly-through: on foot or at the wheel (machines have controls of their own).
                for (double until = ap.gameSeconds() + 20; ap.gameSeconds() < until;) {
                    if (hub() && (isShownNow(hub()->charControls) || isShownNow(hub()->truckControls))) break;
                    ap.wait(0.5);
                }
                ap.wait(1);
                ap.shot(fmt::format("sheet-{}-{:02}", m.tag, n));
                ap.pressKey(input::Key::Escape);
                ap.waitForText("PAUSED", 5);
                ap.tapName("MainMenu");
                ap.waitForText("PLAY", 60);
            }
    },
    5400);

}  // namespace
