// The transporters' and the cargo plane's buttons pressed in a random order for a minute: the level is never
// won while cars are still to be driven, and it can still be finished afterwards.
#include <fmt/format.h>

#include <random>
#include <vector>

#include "engine/input/Keys.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/vehicles/controllers/carTransportArea.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"
#include "playtest/scenarios/TransporterSteps.h"

using namespace hy;

namespace {

using input::Key;
using playtest::Autopilot;
using playtest::hub;
using playtest::isShownNow;
using playtest::ScenarioFailure;

/// Fails the run when the level shows its win while cars are still to be loaded or unloaded.
void checkNotWonEarly(Autopilot& ap) {
    auto gm = hub();
    auto area = carTransportArea::instance;
    if (!gm || !area) return;
    if ((gm->win || ap.findText("LEVEL COMPLETE")) && !area->carsDone())
        throw ScenarioFailure(fmt::format("the level was won with {} of {} cars loaded, {} still to unload",
                                          area->loadedcars, area->CarstoLoad.count(), area->unloadedcars));
}

void waitChecking(Autopilot& ap, double seconds) {
    const double until = ap.gameSeconds() + seconds;
    while (ap.gameSeconds() < until) {
        ap.frame();
        checkNotWonEarly(ap);
    }
}

/// For a minute: holds a random shown button of the panel, or a random one of the panels' keys, for a
/// random while, in any order; the cars handed over meanwhile are driven to their places.
void mash(Autopilot& ap, int seed) {
    std::mt19937 rng{uint32_t(seed)};
    const Key keys[] = {Key::V, Key::F, Key::W, Key::S, Key::Q, Key::C, Key::R};
    const double until = ap.gameSeconds() + 60;
    int presses = 0;
    while (ap.gameSeconds() < until && !ap.findText("LEVEL COMPLETE")) {
        checkNotWonEarly(ap);
        if (Ref<Object> car = playtest::transportCarInHand()) {
            playtest::deliverTransportCar(ap, car);
            continue;
        }
        Ref<Object> panel = playtest::shownTransporterPanel();
        if (!panel || isShownNow(hub()->blankScreen)) {
            waitChecking(ap, 0.1);
            continue;
        }
        std::vector<Ref<Object>> shown;
        for (auto& t : panel->getAllInChildren<EventTrigger>(false))
            if (isShownNow(t->objectRef()) && ui::isTappable(t->object())) shown.push_back(t->objectRef());
        const double hold = std::uniform_real_distribution<double>(0.05, 1.6)(rng);
        if (!shown.empty() && rng() % 3 != 0) {
            ap.press(shown[rng() % shown.size()]);
            waitChecking(ap, hold);
            ap.release();
        } else {
            const Key k = keys[rng() % 7];
            ap.keyDown(k);
            waitChecking(ap, hold);
            ap.keyUp(k);
        }
        ++presses;
        waitChecking(ap, std::uniform_real_distribution<double>(0.0, 0.4)(rng));
    }
    if (presses < 10 && !ap.findText("LEVEL COMPLETE"))
        throw ScenarioFailure(fmt::format("only {} presses in the minute", presses));
}

void mashLevel(Autopilot& ap, int number) {
    playtest::createDriver(ap);
    playtest::startTransporterLevel(ap, number);
    ap.levelStarted();
    if (LevelData::instance && LevelData::instance->characterOutsideCar && !LevelData::instance->CT3)
        playtest::walkToVehicleAndGetIn(ap);
    if (LevelData::instance && !LevelData::instance->CT3) {
        // Waiting behind its mark: onto it first.
        playtest::waitForDriving(ap);
        playtest::driveOntoMark(ap);
    }
    ap.waitFor([] { return bool(playtest::shownTransporterPanel()); }, 40, "the transporter's panel");
    mash(ap, 17 + number);
    ap.shot("after-the-minute");
    playtest::workTransporterLevel(ap);
    auto area = carTransportArea::instance;
    if (!area || !area->carsDone()) throw ScenarioFailure("the level was won with cars still to drive");
    ap.wait(3);
    ap.shot("won");
}

// The dock transporter (loading three across both decks, and unloading), the box transporter (loading and
// unloading, whose ramp and doors fire their steps at the other limits), the cargo plane's ramp.
playtest::Scenario dock("transporter/mash-dock", [](Autopilot& ap) { mashLevel(ap, 4); });
playtest::Scenario box("transporter/mash-doors", [](Autopilot& ap) { mashLevel(ap, 2); });
playtest::Scenario plane("transporter/mash-plane", [](Autopilot& ap) { mashLevel(ap, 6); });
playtest::Scenario unload("transporter/mash-unload", [](Autopilot& ap) { mashLevel(ap, 3); });
playtest::Scenario boxUnload("transporter/mash-doors-unload", [](Autopilot& ap) { mashLevel(ap, 5); });

}  // namespace
