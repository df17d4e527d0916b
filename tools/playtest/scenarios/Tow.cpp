// Play-throughs of the tow-truck levels: from an empty data folder through the menu to the level, then each
// broken-down car fetched as a player does it: drive there by the streets, pull up in front of it, work the
// arm until the hook has it, tow it to the drop-off and let it go.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/input/Keys.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/CraneSteps.h"
#include "playtest/scenarios/LevelSteps.h"
#include "playtest/scenarios/Streets.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::flat;
using playtest::hub;
using playtest::isShownNow;
using playtest::levelPlaying;
using playtest::ScenarioFailure;
using playtest::speedOf;
using playtest::turnPoints;
using playtest::winShown;

// ---- The way through the streets ------------------------------------------------------------------------

using playtest::streets;
using playtest::Streets;

/// Drives through the points; near `goal` slowly and closely, as a driver does turning in at a gate.
void drivePoints(Autopilot& ap, const std::vector<Vec3>& points, float speed, Vec3 goal,
                 const std::function<bool()>& arrived) {
    Vec3 from = flat(hub()->Player->transform().position());
    for (Vec3 p : points) {
        const Vec3 leg = p - from;
        const int steps = std::max(1, int(glm::length(leg) / 15));
        for (int i = 1; i <= steps; ++i) {
            if (arrived()) return;
            const Vec3 q = from + leg * (float(i) / float(steps));
            const bool near = glm::length(q - goal) < 60;
            // One reset takes the truck away from a heap of knocked cars; after it, backing off once more
            // lets what stood in the way after the reset move on, where another reset would set the truck
            // down on the same spot behind it.
            playtest::driveStep(ap, q, near ? 5.f : speed, near ? 3.f : 5.f, 30, {}, 1);
        }
        from = p;
    }
}

/// Rolls slowly straight on along `dir` toward `at` until `done`.
void creepTo(Autopilot& ap, Vec3 at, Vec3 dir, const std::function<bool()>& done, const char* what) {
    Ref<Object> truck = hub()->Player;
    // Long enough to wait for a queue at the lights ahead to move off.
    const double until = ap.gameSeconds() + 90;
    dir = glm::normalize(flat(dir));
    while (!done()) {
        if (ap.gameSeconds() > until) throw ScenarioFailure(fmt::format("stopped, but {}", what));
        const Vec3 pos = flat(truck->transform().position());
        const float left = glm::dot(flat(at) - pos, dir);
        const Vec3 onAxis = flat(at) - dir * left;
        const Vec3 aim = onAxis + dir * std::max(left, 4.f);
        const float angle = signedAngle(flat(truck->transform().forward()), aim - pos, axis::up);
        ap.keyUp(angle > 0 ? input::Key::A : input::Key::D);
        if (std::fabs(angle) > 2) ap.keyDown(angle > 0 ? input::Key::D : input::Key::A);
        const float speed = speedOf(truck);
        ap.keyUp(speed < 3 ? input::Key::S : input::Key::W);
        ap.keyDown(speed < 3 ? input::Key::W : input::Key::S);
        if (speed >= 3 && speed < 4.5f) ap.keyUp(input::Key::S);
        ap.frame();
    }
    for (auto k : {input::Key::W, input::Key::S, input::Key::A, input::Key::D}) ap.keyUp(k);
}

/// Drives by the streets to `dest` and into it, until `entered`.
void driveInto(Autopilot& ap, const Ref<Object>& dest, Vec3 laneShift, const std::function<bool()>& entered) {
    const Transform& t = hub()->Player->transform();
    const Vec3 fwd = flat(dest->transform().forward());
    const Vec3 at = flat(dest->transform().position()) + laneShift;
    auto pts = streets().way(flat(t.position()), flat(t.forward()), at, fwd);
    // Standing in a parking lane (at a car just left, or just fetched), first pull out into the traffic lane
    // on the left, clear of the cars parked ahead.
    {
        const Streets& st = streets();
        auto [l, tl] = st.nearestLink(t.position());
        const Vec3 mid = Streets::flatten(Streets::pointAlong(st.d.roads.centreline(l), tl));
        const float off = glm::length(mid - flat(t.position()));
        if (off > 3.6f && off < 7) {
            const Vec3 f = glm::normalize(flat(t.forward()));
            const Vec3 toMid = glm::normalize(mid - flat(t.position()));
            pts.insert(pts.begin(), flat(t.position()) + f * 10.f + toMid * (off - 1.8f));
        }
    }
    const Vec3 gate = pts.empty() ? at : pts.back();
    if (streets().offRoad(at) && glm::dot(gate - at, fwd) > -14) {
        // In a yard, a place that faces back towards the gate: drive on past it and swing round in a half
        // circle to line up.
        const Vec3 side = glm::normalize(Vec3(fwd.z, 0, -fwd.x));
        const float across = glm::dot(gate - at, side);
        const float r = std::max(std::fabs(across) * 0.5f, 8.f);
        const Vec3 u = side * (across >= 0 ? 1.f : -1.f);
        const Vec3 c = at - fwd * 30.f + u * r;
        for (int k = 0; k <= 6; ++k) {
            const float a = float(k) / 6.f * kPi;
            pts.push_back(c + u * (r * std::cos(a)) - fwd * (r * std::sin(a)));
        }
        pts.push_back(at - fwd * 15.f);
    } else {
        // The last turn's way out may run past the place: keep only points well before it, then line up.
        while (!pts.empty() && glm::dot(pts.back() - at, fwd) > -14 && glm::length(pts.back() - at) < 40)
            pts.pop_back();
        for (Vec3 q : {at - fwd * 30.f, at - fwd * 15.f})
            if (pts.empty() || glm::dot(q - pts.back(), fwd) > 2) pts.push_back(q);
    }
    if (getenv("PLAYTEST_DEBUG"))
        for (Vec3 q : pts) fmt::print("DEBUG way {:.1f} {:.1f}\n", q.x, q.z);
    drivePoints(ap, pts, 11, at, entered);
    if (!entered()) creepTo(ap, at + fwd * 6.f, fwd, entered, "the area never took the truck");
    for (auto k : {input::Key::W, input::Key::S, input::Key::A, input::Key::D}) ap.keyUp(k);
}

/// Holds a control set's button until `done`.
void holdUntil(Autopilot& ap, const Ref<Object>& panel, const char* button, const std::function<bool()>& done,
               double timeout, const char* what) {
    Ref<Object> b = panel ? panel->findDeep(button) : Ref<Object>();
    if (!b) throw ScenarioFailure(fmt::format("no {} button", button));
    ap.pressUntil(b, done, timeout, [&] { return fmt::format("held {}, but {}", button, what); });
}

bool towing() {
    auto car = hub()->Player ? hub()->Player->get<vehicle::CarController>() : Ref<vehicle::CarController>();
    return car && car->attachedTrailer;
}

/// Presses the arm's buttons in a random order for `seconds`, now short taps, now long holds, never both at
/// once; the level must not be won by it.
void pressAtRandom(Autopilot& ap, const Ref<Object>& panel, double seconds) {
    static const char* arm[] = {"TOW ARMA", "TOW ARMB"};
    static const char* crane[] = {"SWINGA", "SWINGB", "HOOKA", "HOOKB", "BOOMA", "BOOMB", "REACHA", "REACHB"};
    const bool isCrane = panel == hub()->TowTruck2Controls;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const double until = ap.gameSeconds() + seconds;
    while (ap.gameSeconds() < until && isShownNow(panel)) {
        Ref<Object> b = panel->findDeep(isCrane ? crane[next() % 8] : arm[next() % 2]);
        if (!b) break;
        ap.press(b);
        ap.wait(0.1 + double(next() % 200) / 100.0);
        ap.release();
        ap.wait(double(next() % 50) / 100.0);
        if (bool(ap.findText("LEVEL COMPLETE"))) throw ScenarioFailure("the level was won by the arm's buttons alone");
    }
}

/// The level's broken-down car `n`, where it stands or on the truck's bed.
Ref<Object> levelCar(const std::string& n) {
    const std::string name = "BrokenCar" + n;
    if (auto car = LevelData::instance->object().findDeep(name)) return car;
    return hub()->Player ? hub()->Player->findDeep(name) : Ref<Object>();
}

/// The crane truck's crane: the car lifted by its ring and set down on `slot` (the bed, or its place in
/// the yard), as a player does it with the crane's buttons.
void craneCar(Autopilot& ap, const Ref<Object>& car, const Ref<Object>& slot) {
    ap.waitFor(
        [] {
            auto m = MobileCraneController::instance;
            return m && m->isInitiated;
        },
        5, "the crane ready to work");
    playtest::CraneView c{MobileCraneController::instance};
    // The work is done once the controls go (a car let down on its place early, by a sweep of the hook).
    playtest::liftOnto(
        ap, c, car, slot, [] { return !isShownNow(hub()->TowTruck2Controls); }, "car");
}

void playTowLevel(Autopilot& ap, int number, bool randomButtons = false) {
    playtest::createDriver(ap);
    playtest::startModeLevel(ap, "TowTruck", "TowTruckLevels", number);
    ap.levelStarted();
    playtest::toTheWheel(ap);
    const double started = ap.gameSeconds();
    while (!winShown(ap)) {
        Ref<Object> dest = LevelData::instance->Destination;
        if (!dest) throw ScenarioFailure("no destination is shown");
        const Vec3 left = -dest->transform().right();
        if (dest->name.rfind("TowArea", 0) == 0) {
            driveInto(ap, dest, left * 2.9f, [] { return isShownNow(hub()->blankScreen); });
            ap.shot("at-the-car");
            Ref<Object> panel;
            ap.waitFor(
                [&] {
                    for (auto p : {hub()->TowTruck1Controls, hub()->TowTruck2Controls, hub()->TowTruck3Controls})
                        if (isShownNow(p)) panel = p;
                    return panel && !isShownNow(hub()->blankScreen);
                },
                15, "the tow arm's controls");
            ap.shot("arm-controls");
            if (panel == hub()->TowTruck2Controls) {
                const std::string n = dest->name.substr(std::string("TowArea").size());
                // The crane's work is explained where it starts, as the other equipment's is.
                if (n == "1" && !randomButtons)
                    ap.waitFor([&] { return bool(ap.findText("Swing over the car, then lower the hook onto it")); }, 3,
                               "the crane's hint");
                if (randomButtons) pressAtRandom(ap, panel, 60);
                if (isShownNow(panel)) craneCar(ap, levelCar(n), hub()->Player->findDeep("CarSlot"));
                playtest::waitForDriving(ap);
                ap.shot("carried");
                continue;
            }
            if (randomButtons) pressAtRandom(ap, panel, 60);
            if (isShownNow(panel))
                holdUntil(
                    ap, panel, "TOW ARMB", [&] { return !isShownNow(panel); }, 30, "the hook never took the car");
            ap.shot("hooked");
            if (panel == hub()->TowTruck1Controls) {
                ap.waitForTappable("towVehicleUp", 10);
                ap.tapName("towVehicleUp");
            }
            ap.wait(3);
            ap.shot("lifting");
            playtest::waitForDriving(ap);
            if (!towing()) throw ScenarioFailure("the car is not on the hook");
        } else if (dest->name.rfind("DropOff", 0) == 0) {
            driveInto(ap, dest, Vec3(0), [] { return isShownNow(hub()->blankScreen); });
            ap.shot("at-the-drop-off");
            if (LevelData::instance->cranePart) {
                ap.waitFor([] { return isShownNow(hub()->TowTruck2Controls) && !isShownNow(hub()->blankScreen); }, 15,
                           "the crane's controls");
                const std::string n = dest->name.substr(std::string("DropOff").size());
                craneCar(ap, levelCar(n), LevelData::instance->object().findDeep("YardSlot" + n));
                ap.waitFor([&] { return winShown(ap) || LevelData::instance->Destination != dest; }, 20,
                           "the car let go");
                if (winShown(ap)) break;
                playtest::waitForDriving(ap);
                continue;
            }
            ap.waitFor([] { return isShownNow(hub()->towVehicleDown) || isShownNow(hub()->DetachTowTuck); }, 15,
                       "the release button");
            ap.shot("towed-in");
            ap.tapName(isShownNow(hub()->towVehicleDown) ? "towVehicleDown" : "DetachTowTuck");
            ap.waitFor([&] { return winShown(ap) || LevelData::instance->Destination != dest; }, 20, "the car let go");
            if (winShown(ap)) break;
            playtest::waitForDriving(ap);
        } else {
            throw ScenarioFailure("a destination the tow play-through does not know: " + dest->name);
        }
    }
    playtest::levelComplete(ap, number, started);
}

struct Register {
    Register() {
        static std::vector<playtest::Scenario> all;
        // Every level the mode will have; the list of tests names those that are built.
        const int n = 15;
        all.reserve(size_t(n) + 4);
        for (int i = 1; i <= n; ++i)
            all.emplace_back(fmt::format("tow/{}", i), [i](Autopilot& ap) { playTowLevel(ap, i); });
        // Each arm's buttons pressed in a random order for a minute before the level is played on to its end.
        all.emplace_back("tow/buttons-sliding-arm", [](Autopilot& ap) { playTowLevel(ap, 1, true); });
        all.emplace_back("tow/buttons-swinging-arm", [](Autopilot& ap) { playTowLevel(ap, 2, true); });
        all.emplace_back("tow/buttons-crane", [](Autopilot& ap) { playTowLevel(ap, 11, true); });
        // Not a test: each level's start flight, a picture every half second, for `--shots` (TOW_LEVELS
        // names a few levels, for instance "3,7").
        all.emplace_back("tow/starts", [](Autopilot& ap) {
            playtest::createDriver(ap);
            std::vector<int> levels;
            if (const char* only = getenv("TOW_LEVELS"))
                for (const char* c = only; *c;) {
                    levels.push_back(atoi(c));
                    while (*c && *c != ',') ++c;
                    if (*c) ++c;
                }
            if (levels.empty())
                for (int i = 1; i <= n; ++i) levels.push_back(i);
            for (int i : levels) {
                playtest::startModeLevel(ap, "TowTruck", "TowTruckLevels", i);
                for (double until = ap.gameSeconds() + 20; ap.gameSeconds() < until;) {
                    if (isShownNow(hub()->charControls) || isShownNow(hub()->truckControls)) break;
                    ap.wait(0.5);
                }
                ap.wait(1);
                ap.shot(fmt::format("sheet-tow-{:02}", i));
                playtest::walkToVehicleAndGetIn(ap);
                for (int k = 0; k < 30 && !isShownNow(hub()->truckControls); ++k) {
                    ap.wait(0.4);
                    ap.shot(fmt::format("flight-{:02}-{:02}", i, k));
                }
                playtest::waitForDriving(ap);
                ap.pressKey(input::Key::Escape);
                ap.waitForText("PAUSED", 5);
                ap.tapName("MainMenu");
                ap.waitForText("PLAY", 60);
            }
        });
    }
} registerTow;

}  // namespace
