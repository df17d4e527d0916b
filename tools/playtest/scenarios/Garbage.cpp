// Play-throughs of the garbage-truck levels: from an empty data folder through the menu to the level, then
// each stop worked as a player does it: drive there by the route on the road, pull into the work area, work
// the lifter's buttons until the bin is emptied and set down, sweep the dirty lane with the brushes down, and
// tip the load at the depot.
#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Keys.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/garbage/TrashArea.h"
#include "game/vehicles/controllers/CleaningStreetScript.h"
#include "game/vehicles/controllers/GarbageTruck2Controller.h"
#include "game/vehicles/controllers/GarbageTruck4Controller.h"
#include "game/vehicles/controllers/GarbageTruckHydraulicController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/PartMotion.h"
#include "game/vehicles/controllers/crane/CranePickable.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/CraneSteps.h"
#include "playtest/scenarios/LevelSteps.h"
#include "playtest/scenarios/RouteFollow.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::hub;
using playtest::isShownNow;
using playtest::ScenarioFailure;

/// Whether the win screen shows (its text looked for every few frames: a search of the whole screen).
bool won(Autopilot& ap) {
    if (hub() && isShownNow(hub()->WinScreen)) return true;
    static int frames = 0;
    return ++frames % 15 == 0 && bool(ap.findText("LEVEL COMPLETE"));
}

Ref<Object> shownButton(const Ref<Object>& panel, const char* name) {
    Ref<Object> b = panel ? panel->findDeep(name) : Ref<Object>();
    return isShownNow(b) ? b : Ref<Object>();
}

/// Presses a panel's button and lets go of it.
void pressButton(Autopilot& ap, const Ref<Object>& panel, const char* name) {
    Ref<Object> b = shownButton(panel, name);
    if (!b) throw ScenarioFailure(fmt::format("no {} button shows", name));
    ap.press(b);
    ap.wait(0.2);
    ap.release();
}

/// Holds a panel's button until `done`.
void holdUntil(Autopilot& ap, const Ref<Object>& panel, const char* name, const std::function<bool()>& done,
               double timeout, const char* what) {
    Ref<Object> b = shownButton(panel, name);
    if (!b) throw ScenarioFailure(fmt::format("no {} button shows", name));
    ap.pressUntil(b, done, timeout, [&] { return fmt::format("held {}, but {}", name, what); });
}

// ---- Getting to a stop ----------------------------------------------------------------------------------

/// Drives by the route on the road to a little before the destination, then rolls along its axis (shifted
/// into the lane the truck arrives in) until `done`.
bool blanked() { return isShownNow(hub()->blankScreen); }

void pullInto(Autopilot& ap, const Ref<Object>& dest, float laneShift, const std::function<bool()>& done,
              float creepSpeed = 3, playtest::RouteSpeeds speeds = {}) {
    const Vec3 fwd = dest->transform().forward();
    const Vec3 left = -dest->transform().right();
    const Vec3 axisAt = dest->transform().position() + left * laneShift;
    const Vec3 approach = axisAt - fwd * 24.f;
    const Vec3 at = hub()->Player->transform().position();
    // Far from it, or not yet lined up behind it: follow the route first.
    if (glm::dot(at - approach, fwd) < -2 || glm::length(at - approach) > 18)
        playtest::followRibbon(ap, hub()->Player, approach, 9, 240, dest->name, speeds, blanked, fwd);
    ap.shot("approach");
    // Fingers off the steering before creeping in, so that each turn the creep asks for is a fresh press.
    for (auto k : {input::Key::A, input::Key::D}) ap.keyUp(k);
    ap.frame();
    playtest::creepAlongUntil(ap, axisAt, fwd, done, 40, "the work area never took the truck", creepSpeed);
}

/// Waits for a panel to show once the blank screen has gone.
Ref<Object> waitForPanel(Autopilot& ap, std::initializer_list<Ref<Object>> panels, const char* what) {
    Ref<Object> panel;
    ap.waitFor(
        [&] {
            for (const auto& p : panels)
                if (isShownNow(p)) panel = p;
            return panel && !blanked();
        },
        15, what);
    return panel;
}

// ---- A bin --------------------------------------------------------------------------------------------

BinLifter* lifter() {
    if (auto l = GarbageTruck2Controller::instance) return l.tryGet();
    if (auto l = GarbageTruck4Controller::instance) return l.tryGet();
    return nullptr;
}

bool binOnFork() {
    BinLifter* l = lifter();
    return l && l->trashBin && l->grabbingPart && l->trashBin->isChildOf(*l->grabbingPart);
}

/// Whether the current bin has been emptied (its ground marker shows).
bool binEmptied(int index) {
    auto state = TrashDestinationAssigner::instance;
    return state && state->trashCount > index;
}

bool forkUpright() {
    BinLifter* l = lifter();
    if (!l || !l->grabbingPart) return true;
    return PartMotion::atAngleLimit(PartMotion::localAngle(l->grabbingPart->transform(), PartMotion::Axis::X),
                                    l->grabxlimitup);
}

/// Works the lifter from whatever state it is in until the bin is set down and the panel goes.
void workBin(Autopilot& ap, const Ref<Object>& panel, int index) {
    const double until = ap.gameSeconds() + 90;
    bool shotTaken = false, emptiedShot = false;
    while (isShownNow(panel) && !won(ap)) {
        if (ap.gameSeconds() > until) throw ScenarioFailure("the bin was never set down");
        if (shownButton(panel, "TakeBin")) {
            ap.shot("fork-at-the-bin");
            pressButton(ap, panel, "TakeBin");
            continue;
        }
        if (shownButton(panel, "EmptyBin")) {
            ap.shot("bin-over-the-hopper");
            pressButton(ap, panel, "EmptyBin");
            ap.wait(0.8);
            ap.shot("emptying");
            continue;
        }
        if (!shownButton(panel, "ArmDown")) {
            ap.wait(0.2);
            continue;
        }
        // The fork is set upright while its buttons show; with a bin taken on a fork left tilted, only the
        // arm's buttons show, and the arm alone carries the bin up to the hopper.
        if (!forkUpright() && shownButton(panel, "ForkUp")) {
            holdUntil(ap, panel, "ForkUp", forkUpright, 8, "the fork never came upright");
            continue;
        }
        auto shown = [&](const char* n) { return [&panel, n] { return bool(shownButton(panel, n)); }; };
        if (!binOnFork() && !binEmptied(index)) {
            holdUntil(ap, panel, "ArmDown", shown("TakeBin"), 20, "the fork never reached the bin");
        } else if (binOnFork() && !binEmptied(index)) {
            if (!shotTaken) {
                ap.wait(0.3);
                shotTaken = true;
            }
            holdUntil(
                ap, panel, "ArmUp", [&] { return bool(shownButton(panel, "EmptyBin")) || !isShownNow(panel); }, 20,
                "the bin never reached the hopper");
        } else {
            if (!emptiedShot) {
                ap.shot("emptied");
                emptiedShot = true;
            }
            // Held until the panel goes, as a player keeps a finger on it while the bin settles: the arm and
            // the fork then rise by themselves and the truck drives on with its lifter stowed.
            holdUntil(
                ap, panel, "ArmDown", [&] { return !isShownNow(panel) || won(ap); }, 20, "the bin was never set down");
            ap.wait(0.3);
        }
    }
}

/// Presses the panel's buttons in a random order for `seconds`, short taps and long holds; the level must
/// not be won by them unless every bin has been emptied.
void pressAtRandom(Autopilot& ap, const Ref<Object>& panel, const std::vector<const char*>& names, double seconds,
                   uint32_t seed, const std::function<bool()>& workDone) {
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const double until = ap.gameSeconds() + seconds;
    while (ap.gameSeconds() < until && isShownNow(panel) && !won(ap)) {
        std::vector<Ref<Object>> shown;
        for (const char* n : names)
            if (auto b = shownButton(panel, n)) shown.push_back(b);
        if (shown.empty()) {
            ap.wait(0.2);
            continue;
        }
        ap.press(shown[next() % shown.size()]);
        ap.wait(0.1 + double(next() % 200) / 100.0);
        ap.release();
        ap.wait(double(next() % 50) / 100.0);
    }
    if (won(ap) && !(workDone && workDone()))
        throw ScenarioFailure("the level was won by the buttons with the work undone");
}

bool allBinsEmptied() {
    auto state = TrashDestinationAssigner::instance;
    return state && state->trashCount >= state->trashBin.count();
}

// ---- The sweeper ----------------------------------------------------------------------------------------

void sweepStreet(Autopilot& ap, const Ref<Object>& area, bool randomButtons, uint32_t seed) {
    pullInto(ap, area, 0, blanked);
    ap.shot("at-the-dirty-street");
    Ref<Object> panel = waitForPanel(ap, {hub()->GarbageTruck1Controls}, "the sweeper's controls");
    ap.shot("sweeper-controls");
    if (randomButtons) pressAtRandom(ap, panel, {"BrushArmUp", "BrushArmDown", "BrushSpin"}, 60, seed, nullptr);
    if (isShownNow(panel)) {
        pressButton(ap, panel, "BrushSpin");
        ap.wait(1.5);
        ap.shot("brushes-spinning");
        holdUntil(
            ap, panel, "BrushArmDown", [&] { return !isShownNow(panel); }, 20, "the brushes never came down");
    }
    playtest::waitForDriving(ap);
    // Along the dirty lane at sweeping pace, until the street is clean and the bay at its end is the goal.
    const Vec3 fwd = area->transform().forward();
    bool midShot = false;
    const Vec3 start = area->transform().position();
    playtest::creepAlongUntil(
        ap, start, fwd,
        [&] {
            if (getenv("PLAYTEST_DEBUG") && int(ap.gameSeconds() * 2) % 10 == 0) {
                int clean = 0;
                for (auto& t : Object::findAllOfType<CleaningStreetScript>()) clean += t->cleaned ? 1 : 0;
                const Vec3 p = hub()->Player->transform().position();
                fmt::print("DEBUG sweeping at {:.1f} {:.1f}, {:.1f} m/s, {} clean, dest {}\n", p.x, p.z,
                           playtest::speedOf(hub()->Player), clean, LevelData::instance->Destination->name);
            }
            if (!midShot && glm::dot(hub()->Player->transform().position() - start, fwd) > 14) {
                midShot = true;
                ap.shot("sweeping");
            }
            return LevelData::instance->Destination != area || won(ap);
        },
        80, "the street was never clean", 2.4f);
}

void finishInBay(Autopilot& ap, const Ref<Object>& bay) {
    const Vec3 fwd = bay->transform().forward();
    const Vec3 head = bay->transform().position() + fwd * 4.f;
    playtest::creepAlongUntil(
        ap, bay->transform().position(), fwd,
        [&] {
            if (glm::dot(hub()->Player->transform().position() - head, fwd) > 0) {
                ap.keyDown(input::Key::S);
            }
            return won(ap);
        },
        40, "the bay never finished the level", 2.4f);
    ap.keyUp(input::Key::S);
}

// ---- The depot ------------------------------------------------------------------------------------------

bool partAt(const Ref<Object>& part, float angle) {
    return part && PartMotion::atAngleLimit(PartMotion::localAngle(part->transform(), PartMotion::Axis::X), angle);
}

void tipAtDepot(Autopilot& ap, const Ref<Object>& area, bool randomButtons, uint32_t seed) {
    // The loaded truck takes the turns off the ring road and in at the depot's gate slower.
    pullInto(ap, area, 0, blanked, 3, {6, 4, 3});
    Ref<Object> panel = waitForPanel(ap, {hub()->GarbageTruck2_dropControls}, "the tipping controls");
    ap.shot("at-the-depot");
    auto l = GarbageTruck2Controller::instance;
    if (!l) throw ScenarioFailure("the truck has no tipping body");
    // Unloaded only with the body tipped and the back door open.
    auto tipped = [&] { return partAt(l->backbody, l->bodyuplimit) && partAt(l->backdoor, l->backdooruplimit); };
    if (randomButtons)
        pressAtRandom(ap, panel, {"BodyUp", "BodyDown", "DoorOpen", "DoorClose", "Unload"}, 60, seed, tipped);
    if (!isShownNow(panel) && !tipped())
        throw ScenarioFailure("the load was tipped with the body down or the door shut");
    if (won(ap) || !isShownNow(panel)) return;
    holdUntil(
        ap, panel, "BodyUp", [&] { return partAt(l->backbody, l->bodyuplimit); }, 15, "the body never tipped");
    ap.shot("body-tipped");
    holdUntil(
        ap, panel, "DoorOpen", [&] { return partAt(l->backdoor, l->backdooruplimit); }, 15, "the door never opened");
    ap.waitFor([&] { return bool(shownButton(panel, "Unload")); }, 5, "the unload button");
    pressButton(ap, panel, "Unload");
    ap.wait(1.5);
    ap.shot("unloading");
}

// ---- The crane lifter -----------------------------------------------------------------------------------

/// A recycling bank lifted over the truck's body and emptied there, then set back on its place.
void craneBank(Autopilot& ap, const Ref<Object>& area, int index, bool randomButtons, uint32_t seed) {
    pullInto(ap, area, 0, blanked);
    ap.shot("at-the-bank");
    Ref<Object> panel = waitForPanel(ap, {hub()->GarbageTruck3Controls}, "the crane's controls");
    // The crane's work is explained at the first bank, as the other equipment's is.
    if (index == 0 && !randomButtons)
        ap.waitFor([&] { return bool(ap.findText("Swing over the bottle bank, then lower the hook onto it")); }, 3,
                   "the crane's hint");
    ap.waitFor(
        [] {
            auto m = MobileCraneController::instance;
            return m && m->isInitiated;
        },
        5, "the crane ready to work");
    ap.shot("crane-controls");
    const std::string n = std::to_string(index + 1);
    Ref<Object> bank = LevelData::instance->object().findDeep("Bank" + n);
    auto holder = GarbageTruckHydraulicController::Instance;
    if (!bank || !holder || holder->CarPos.count() == 0) throw ScenarioFailure("no bank, or no place on the truck");
    if (randomButtons) {
        pressAtRandom(ap, panel, {"SWINGA", "SWINGB", "HOOKA", "HOOKB", "BOOMA", "BOOMB", "REACHA", "REACHB"}, 60, seed,
                      allBinsEmptied);
        if (!isShownNow(panel)) return;
        // Wherever the buttons left it, the bank is put right from there.
    }
    playtest::CraneView c{MobileCraneController::instance};
    const auto done = [&] { return !isShownNow(panel) || won(ap); };
    // Bank lifted by a random press: to the truck first if not emptied yet.
    if (!binEmptied(index)) {
        playtest::liftOnto(ap, c, bank, holder->CarPos[0], done, "bank", [&] { return binEmptied(index); });
        ap.wait(1.2);
        ap.shot("bank-emptied");
    }
    if (done()) return;
    Ref<Object> spot = LevelData::instance->object().findDeep("BankSpot" + n);
    if (getenv("PLAYTEST_DEBUG")) {
        auto pick = bank->get<CranePickable>();
        fmt::print("DEBUG bank parent {} picked {} hook tag {} spot {}\n", bank->parent() ? bank->parent()->name : "-",
                   pick && pick->oneTimePickup, c.crane->hook->tag, spot ? spot->activeSelf() : false);
    }
    playtest::liftOnto(ap, c, bank, spot, done, "empty-bank");
}

// ---- A level --------------------------------------------------------------------------------------------

enum class Random { None, Lifter, Sweeper, Tipping, Crane };

void playGarbageLevel(Autopilot& ap, int number, Random random = Random::None) {
    playtest::createDriver(ap);
    playtest::startModeLevel(ap, "GarbageTruck", "GarbageTruckLevels", number);
    ap.levelStarted();
    playtest::toTheWheel(ap);
    const double started = ap.gameSeconds();
    const uint32_t seed = uint32_t(ap.options().seed) * 2654435761u + 17;
    int bin = 0;
    while (!won(ap)) {
        Ref<Object> dest = LevelData::instance->Destination;
        if (!dest) throw ScenarioFailure("no destination is shown");
        const std::string& name = dest->name;
        if (name.rfind("BinStop", 0) == 0) {
            const bool sideLoader = bool(hub()->Player->getInChildren<GarbageTruck4Controller>(true));
            pullInto(ap, dest, sideLoader ? 0.f : 2.9f, blanked);
            ap.shot("at-the-bin");
            Ref<Object> panel =
                waitForPanel(ap, {hub()->GarbageTruck2Controls, hub()->GarbageTruck4Controls}, "the lifter's controls");
            ap.shot("lifter-controls");
            if (random == Random::Lifter && bin == 0)
                pressAtRandom(ap, panel, {"ArmUp", "ArmDown", "ForkUp", "ForkDown", "TakeBin", "EmptyBin"}, 60, seed,
                              allBinsEmptied);
            workBin(ap, panel, bin);
            ++bin;
            ap.waitFor([&] { return won(ap) || isShownNow(hub()->truckControls); }, 15, "the next stop or the win");
            if (won(ap)) break;
            ap.shot("driving-on");
        } else if (name.rfind("BankStop", 0) == 0) {
            craneBank(ap, dest, bin, random == Random::Crane && bin == 0, seed);
            ++bin;
            ap.waitFor([&] { return won(ap) || isShownNow(hub()->truckControls); }, 15, "the next stop or the win");
            if (won(ap)) break;
            ap.shot("driving-on");
        } else if (name.rfind("SweepStart", 0) == 0) {
            sweepStreet(ap, dest, random == Random::Sweeper, seed);
        } else if (name.rfind("SweepDone", 0) == 0) {
            finishInBay(ap, dest);
        } else if (name == "DepotTip") {
            tipAtDepot(ap, dest, random == Random::Tipping, seed);
            break;
        } else {
            throw ScenarioFailure("a destination the garbage play-through does not know: " + name);
        }
    }
    playtest::levelComplete(ap, number, started);
}

struct Register {
    Register() {
        static std::vector<playtest::Scenario> all;
        const int n = 18;
        all.reserve(size_t(n) + 4);
        for (int i = 1; i <= n; ++i)
            all.emplace_back(fmt::format("garbage/{}", i), [i](Autopilot& ap) { playGarbageLevel(ap, i); });
        // Each kind of equipment's buttons pressed in a random order for a minute, then the level played on.
        all.emplace_back("garbage/buttons-rear-lifter", [](Autopilot& ap) { playGarbageLevel(ap, 4, Random::Lifter); });
        all.emplace_back("garbage/buttons-side-lifter", [](Autopilot& ap) { playGarbageLevel(ap, 6, Random::Lifter); });
        all.emplace_back("garbage/buttons-tipping", [](Autopilot& ap) { playGarbageLevel(ap, 5, Random::Tipping); });
        all.emplace_back("garbage/buttons-sweeper", [](Autopilot& ap) { playGarbageLevel(ap, 3, Random::Sweeper); });
        all.emplace_back("garbage/buttons-crane", [](Autopilot& ap) { playGarbageLevel(ap, 8, Random::Crane); });
    }
} registerGarbage;

}  // namespace
