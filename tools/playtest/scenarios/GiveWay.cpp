// Traffic never strands a player who stands in its lane: a car that comes up behind the tow truck standing
// in the avenue's kerb lane, where the traffic drives, waits a little and goes round it by the lane beside,
// clear of the truck, and is back in its own lane beyond it.
#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "kits/traffic/TrafficCar.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using namespace playtest;

playtest::Scenario giveWay("road/give-way", [](Autopilot& ap) {
    createDriver(ap);
    startModeLevel(ap, "TowTruck", "TowTruckLevels", 8);
    ap.levelStarted();
    ap.waitFor([] { return hub() && hub()->Player && LevelData::instance; }, 30, "the level's vehicle");
    ap.wait(1.5);
    if (isShownNow(hub()->charControls)) walkToVehicleAndGetIn(ap);
    waitForDriving(ap);
    const Ref<Object> truck = hub()->Player;
    const Vec3 parked = truck->transform().position();
    Vec3 ahead = truck->transform().forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);

    // A car going the truck's way, come out beside it.
    Ref<traffic::TrafficCar> round;
    ap.waitFor(
        [&] {
            for (auto& car : Object::findAllOfType<traffic::TrafficCar>()) {
                const Vec3 to = car->transform().position() - truck->transform().position();
                if (car->object().activeInHierarchy() && car->passing() && car->sideOffset() > 2 &&
                    glm::length(to) < 20 && glm::dot(car->transform().forward(), ahead) > 0.5f)
                    round = car;
            }
            return bool(round);
        },
        600, "a traffic car to come up behind the standing truck and go round it");
    ap.shot("going-round");
    ap.waitFor(
        [&] {
            if (!round || round->knocked() || !round->object().activeInHierarchy())
                throw ScenarioFailure("the car going round was knocked or taken away");
            const Vec3 to = round->transform().position() - truck->transform().position();
            return !round->passing() && glm::dot(to, ahead) > 8;
        },
        30, "the car to get past the truck and back into its lane");
    ap.shot("past");
    const float moved = flat(truck->transform().position(), parked);
    if (moved > 0.3f) throw ScenarioFailure(fmt::format("the standing truck was pushed {:.1f} m", moved));
});

}  // namespace
