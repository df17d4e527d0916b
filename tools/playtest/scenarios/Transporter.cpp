// Play-throughs of the car-transporter levels: from the menu to the level, the transporter driven to its
// work area, the deck worked with its hold buttons, each car driven up the ramp onto its slot (or off the
// deck to its spot), to the win screen.
#include <fmt/format.h>

#include <map>
#include <vector>

#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"
#include "playtest/scenarios/TransporterSteps.h"

using namespace hy;

namespace {

using namespace playtest;

struct Plan {
    /// Lane points from the start to the work area's approach; the head is where the cab goes.
    std::vector<Vec3> route;
    Vec3 head{0};
};

std::map<int, Plan> plans() {
    return {
        {1,
         {{{100, 0, -101.8f}, {114, 0, -100.5f}, {119.5f, 0, -93}, {119.5f, 0, -86}, {116, 0, -78}, {110, 0, -70}},
          {106.5f, 0, -54}}},
        {2, {}},
        {3, {}},
        {4, {}},
        {5, {}},
        {6, {}},
        {7, {}},
        {8, {}},
        {9, {}},
        {10, {}},
        {11, {}},
        {12, {}},
        {13, {}},
        {14, {}},
        {15, {}},
        {16, {}},
        {17, {}},
        {18, {}},
        {19, {}},
        {20, {}},
    };
}

void playTransporterLevel(Autopilot& ap, int number, const Plan& plan) {
    playtest::createDriver(ap);
    playtest::startTransporterLevel(ap, number);
    ap.levelStarted();
    const double started = ap.gameSeconds();
    auto level = LevelData::instance;
    if (level && level->characterOutsideCar && !level->CT3) playtest::walkToVehicleAndGetIn(ap);
    if (level && !level->CT3) {
        playtest::waitForDriving(ap);
        for (Vec3 p : plan.route) ap.driveTo(hub()->Player, p, 4, 60, 8);
        if (plan.route.empty())
            playtest::driveOntoMark(ap);
        else
            playtest::parkInArea(ap, plan.head);
    } else {
        ap.waitFor([] { return bool(playtest::shownTransporterPanel()); }, 40, "the transporter's panel");
    }
    playtest::workTransporterLevel(ap);
    fmt::print("level {} worked in {:.0f} s\n", number, ap.gameSeconds() - started);
    ap.wait(3);
    ap.shot("won");
}

struct Register {
    Register() {
        static std::vector<playtest::Scenario> all;
        static const std::map<int, Plan> p = plans();
        all.reserve(p.size());
        for (auto& [n, plan] : p) {
            const int number = n;
            const Plan* pl = &plan;
            all.emplace_back(fmt::format("transporter/{}", number),
                             [number, pl](Autopilot& ap) { playTransporterLevel(ap, number, *pl); });
        }
    }
} registerTransporterLevels;

}  // namespace
