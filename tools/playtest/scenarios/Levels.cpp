// Play-throughs of the mission levels: from an empty data folder through the menu to the level, then the
// level driven to its win screen by the route a player would take.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "RouteFollow.h"
#include "engine/input/Keys.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"
#include "playtest/scenarios/Streets.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::createDriver;
using playtest::driveStep;
using playtest::hub;
using playtest::isShownNow;
using playtest::ScenarioFailure;
using playtest::speedOf;
using playtest::turnPoints;
using playtest::waitForDriving;
using playtest::winShown;

// ---- Routes ----------------------------------------------------------------------------------------

/// Traffic keeps right: the lane's middle is this far right of the road's middle.
constexpr float kLane = 1.8f;

Vec3 rightOf(Vec3 d) { return {d.z, 0, -d.x}; }

/// A junction on the way: the road's middle point, and the lane offsets before and after it.
struct Corner {
    Vec3 node;
    float offIn = kLane, offOut = kLane;
};

/// Lane points from a start through junctions: each turn is cut as a truck takes it, right turns late and
/// wide (swinging out past the middle of the new road before settling into its lane), left turns early.
/// The route ends on the road that leads on to `end` (the destination, which is lined up for separately).
std::vector<Vec3> route(Vec3 start, std::initializer_list<Corner> corners, Vec3 end) {
    std::vector<Vec3> out;
    Vec3 prev = start;
    std::vector<Corner> cs(corners);
    for (size_t i = 0; i < cs.size(); ++i) {
        const Corner& c = cs[i];
        const Vec3 next = i + 1 < cs.size() ? cs[i + 1].node : end;
        Vec3 dIn = c.node - prev;
        dIn.y = 0;
        dIn = glm::normalize(dIn);
        Vec3 dOut = next - c.node;
        dOut.y = 0;
        const float turn = glm::length(dOut) > 1e-3f ? signedAngle(dIn, glm::normalize(dOut), axis::up) : 0.f;
        if (glm::length(dOut) > 1e-3f) dOut = glm::normalize(dOut);
        if (std::fabs(turn) < 20)
            out.push_back(c.node + rightOf(dIn) * c.offIn);
        else
            turnPoints(out, c.node, dIn, dOut, turn, c.offIn, c.offOut);
        prev = c.node;
    }
    return out;
}

/// Whether the level has taken the vehicle away (won, or a finish cut-scene playing).
bool over(Autopilot& ap) { return winShown(ap) || !isShownNow(hub()->Player); }

void driveLanes(Autopilot& ap, const std::vector<Vec3>& points, float speed) {
    // Legs are cut into short steps so that the autopilot keeps correcting toward the lane.
    Vec3 from = hub()->Player->transform().position();
    from.y = 0;
    for (Vec3 p : points) {
        const Vec3 leg = p - from;
        const int steps = std::max(1, int(glm::length(leg) / 15));
        for (int i = 1; i <= steps; ++i) {
            if (over(ap)) return;
            fillUpWhenLow(ap);
            driveStep(ap, from + leg * (float(i) / float(steps)), speed, 5, 20, [&] { return over(ap); });
        }
        from = p;
    }
}

/// The start of a route out of the depot's gate, turning west.
std::vector<Vec3> depotExit() { return {{128, 0, -70}, {122, 0, -86}, {118, 0, -96}, {104, 0, -98.2f}}; }

std::vector<Vec3> join(std::vector<Vec3> a, const std::vector<Vec3>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- The steps of a level --------------------------------------------------------------------------

/// Lines up behind a destination along its heading, then rolls slowly to `ahead` metres past its middle.
void lineUp(Autopilot& ap, const Ref<Object>& dest, float back) {
    const Vec3 fwd = dest->transform().forward();
    const Vec3 p = dest->transform().position();
    std::vector<Vec3> ahead;
    for (Vec3 q : {p - fwd * (back + 12), p - fwd * back}) {
        const Transform& t = hub()->Player->transform();
        if (glm::dot(q - t.position(), t.forward()) > 2) ahead.push_back(q);
    }
    driveLanes(ap, ahead, 7);
}

/// Rolls slowly along a destination's axis (through `stopAt`, heading `axisDir`) until `done`, steering
/// for a point a little ahead on the axis and braking once past `stopAt`.
void creep(Autopilot& ap, Vec3 stopAt, Vec3 axisDir, const std::function<bool()>& done, const char* what) {
    Ref<Object> truck = hub()->Player;
    const double until = ap.gameSeconds() + 40;
    axisDir.y = 0;
    axisDir = glm::normalize(axisDir);
    double passedAt = -1;
    bool workShot = false;
    while (!done()) {
        if (ap.gameSeconds() > until) throw ScenarioFailure(fmt::format("stopped, but {}", what));
        Vec3 pos = truck->transform().position();
        pos.y = 0;
        Vec3 s = stopAt;
        s.y = 0;
        const float left = glm::dot(s - pos, axisDir);
        const bool passed = left < 0.5f;
        if (passed && passedAt < 0) {
            passedAt = ap.gameSeconds();
            ap.shot("in-place");
        }
        if (passedAt >= 0 && !workShot && ap.gameSeconds() > passedAt + 1.8) {
            workShot = true;
            ap.shot("at-work");
        }
        // The point to aim for: on the axis, 7 m ahead of the vehicle (or the stop itself).
        const Vec3 onAxis = s - axisDir * left;
        const Vec3 aim = onAxis + axisDir * std::min(7.f, std::max(left, 2.f));
        Vec3 fwd = truck->transform().forward();
        fwd.y = 0;
        const float angle = signedAngle(fwd, aim - pos, axis::up);
        if (passed || std::fabs(angle) <= 2) {
            ap.keyUp(input::Key::A);
            ap.keyUp(input::Key::D);
        } else if (angle > 0) {
            ap.keyUp(input::Key::A);
            ap.keyDown(input::Key::D);
        } else {
            ap.keyUp(input::Key::D);
            ap.keyDown(input::Key::A);
        }
        const float speed = speedOf(truck);
        ap.pedals(!passed && speed < 2.2f, passed || speed > 3.5f);
        ap.frame();
    }
    for (auto k : {input::Key::W, input::Key::S, input::Key::A, input::Key::D}) ap.keyUp(k);
}

void parkInBay(Autopilot& ap, const Ref<Object>& bay) {
    auto box = bay->get<BoxCollider>();
    const float len = box ? box->size.z : 20;
    lineUp(ap, bay, len * 0.5f + 2);
    ap.shot("at-the-bay");
    const Vec3 fwd = bay->transform().forward();
    const Vec3 head = bay->transform().position() + fwd * (len * 0.5f - 2.5f);
    // The banner shows as the bay finishes the level; the win screen follows.
    creep(
        ap, head, fwd, [&] { return winShown(ap) || ap.findText("MISSION COMPLETE"); }, "the level was not won");
    ap.shot("finished");
    ap.wait(1.6);
    ap.shot("at-work");
}

void stopAtTanker(Autopilot& ap, const Ref<Object>& stop) {
    lineUp(ap, stop, 14);
    // The filling scene takes the controls away while the oil runs.
    creep(
        ap, stop->transform().position(), stop->transform().forward(),
        [&] { return !isShownNow(hub()->truckControls); }, "the filling never started");
    ap.wait(2);
    ap.shot("filling");
    ap.waitFor([&] { return LevelData::instance->Destination != stop; }, 15, "the filling to end");
    ap.waitFor([] { return isShownNow(hub()->truckControls); }, 10, "driving after the filling");
}

void finishAtDepot(Autopilot& ap, const Ref<Object>& depot) {
    lineUp(ap, depot, 4);
    creep(
        ap, depot->transform().position() + depot->transform().forward() * 3.f, depot->transform().forward(),
        [&] { return !isShownNow(hub()->Player); }, "the cut-scene did not start");
    ap.wait(6);
    ap.shot("cut-scene");
}

/// The way to each destination of a level, in order (empty where the destination is where the vehicle is).
using Plan = std::vector<std::vector<Vec3>>;

/// A leg driven by following the route drawn on the road to the destination's approach.
const std::vector<Vec3> kByRibbon{{0, -1000, 0}};

void followToApproach(Autopilot& ap, const Ref<Object>& dest) {
    // Until near the point where lining up on the destination begins (as `lineUp` takes it).
    float back = 14;
    if (dest->name == "Bay" || dest->name == "Depot") {
        auto box = dest->get<BoxCollider>();
        back = dest->name == "Depot" ? 4 : (box ? box->size.z : 20) * 0.5f + 2;
    }
    const Vec3 start = dest->transform().position() - dest->transform().forward() * (back + 12);
    playtest::followRibbon(
        ap, hub()->Player, start, 14, 400, dest->name, {}, [] { return !isShownNow(hub()->Player); },
        dest->transform().forward());
}

void playLevel(Autopilot& ap, const char* card, const char* list, int number, const Plan& plan, float speed) {
    createDriver(ap);
    playtest::startModeLevel(ap, card, list, number);
    ap.levelStarted();
    playtest::toTheWheel(ap);
    const double started = ap.gameSeconds();
    for (size_t i = 0; !winShown(ap); ++i) {
        Ref<Object> dest = LevelData::instance->Destination;
        if (!dest) throw ScenarioFailure("no destination is shown");
        if (dest->name == "HookUp") {
            playtest::backUnderTrailer(ap);
            waitForDriving(ap);
            continue;
        }
        if (i < plan.size() && !plan[i].empty() && plan[i].back() == kByRibbon.front()) {
            // The points before the mark, then the drawn route.
            driveLanes(ap, std::vector<Vec3>(plan[i].begin(), plan[i].end() - 1), speed);
            followToApproach(ap, dest);
        } else if (i < plan.size()) {
            driveLanes(ap, plan[i], speed);
        }
        if (dest->name.rfind("Refinery", 0) == 0 || dest->name.rfind("FuelDepot", 0) == 0)
            stopAtTanker(ap, dest);
        else if (dest->name == "Depot")
            finishAtDepot(ap, dest);
        else
            parkInBay(ap, dest);
    }
    playtest::levelComplete(ap, number, started);
}

// ---- The levels ------------------------------------------------------------------------------------

Vec3 v(float x, float z) { return {x, 0, z}; }

const std::map<int, Plan>& cargoPlans() {
    static const std::map<int, Plan> plans = {
        {1, {{}, join(depotExit(), route(v(104, -98.2f), {{v(-160, -100)}, {v(-160, 50), kLane, 0}}, v(-127.4f, 50)))}},
        {2, {route(v(20, 98.25f), {{v(80, 100)}, {v(80, -100)}, {v(120, -100)}}, v(120, -86))}},
        {3,
         {join(depotExit(), route(v(104, -98.2f), {{v(80, -100)}, {v(80, 0)}, {v(80, 100)}, {v(80, 190)}, {v(80, 280)}},
                                  v(20, 281.8f)))}},
        // Out of the warehouse gate the rig turns close to the middle of the road, clear of the trees on the
        // far pavement, and drifts into its lane on the way down.
        {4, {{}, route(v(-148, 50), {{v(-160, 50), 0, 0.6f}, {v(-160, -100)}}, v(40, -101.8f))}},
        {5, {route(v(-78.2f, 60), {{v(-80, 100)}, {v(-80, 190)}}, v(-125, 191.8f))}},
        {7, {route(v(60, -1.8f), {{v(160, 0)}, {v(270, 0)}, {v(390, 0)}}, v(391.8f, 52))}},
        {9, {kByRibbon}},
        {11, {route(v(388, 150), {{v(390, 95)}, {v(390, 0)}, {v(390, -100)}, {v(390, -300)}}, v(455, -301.8f))}},
        {14, {{}, route(v(-20, -155), {{v(0, -155), 0, kLane}}, v(1.8f, 148))}},
        {16, {route(v(-78.2f, -50), {{v(-80, 0)}, {v(-80, 100)}, {v(-80, 190)}}, v(-25, 188.2f))}},
        {19, {route(v(-158.2f, -60), {{v(-160, 0)}, {v(0, 0)}, {v(0, -100)}, {v(0, -155), kLane, 0}}, v(36, -155))}},
        {22, {route(v(120, 188.2f), {{v(160, 190)}, {v(270, 190)}, {v(390, 190)}}, v(460, 188.2f))}},
        // West along South Street, up the east of town into the suburbs and back west along Elm Road.
        {23,
         {route(v(225, -98),
                {{v(160, -100), 2, kLane},
                 {v(160, 100)},
                 {v(160, 190)},
                 {v(80, 190)},
                 {v(40, 190)},
                 {v(0, 190)},
                 {v(-80, 190)}},
                v(-81.8f, 140))}},
    };
    return plans;
}

/// Ways out of the refinery's yard to the driveway beyond its gate, from the gantry each start fills at: up the
/// lane from the middle gantry, right or left off the yard road in front of the gate, and up from the gantry
/// past the tank farm.
std::vector<Vec3> outOfTheLane() { return {v(-160, -590), v(-160, -566)}; }
std::vector<Vec3> outFromTheEast() {
    return join(route(v(-125, -612), {{v(-160, -612), 0, 0}}, v(-160, -560)), {v(-160, -566)});
}
std::vector<Vec3> outFromTheWest() {
    return join(route(v(-198, -612), {{v(-160, -612), 0, 0}}, v(-160, -560)), {v(-160, -566)});
}
std::vector<Vec3> outOfTheFarm() { return {v(-154, -622), v(-157, -606), v(-160, -594), v(-160, -566)}; }
/// From just inside the gate west of the lane, facing the tank farm: round in the front yard onto the lane,
/// facing the middle gantry.
std::vector<Vec3> roundFromTheWest() {
    return {v(-185, -628), v(-184, -638), v(-180, -646), v(-173, -651), v(-165, -650), v(-160, -644)};
}
/// In at the gate, then west of the middle gantry and round as from just inside.
std::vector<Vec3> inAtTheGate() {
    return join({v(-160.5f, -588), v(-163, -597), v(-170, -605), v(-178, -612), v(-183, -620)}, roundFromTheWest());
}
/// Down Refinery Road from the city and in at the gate.
std::vector<Vec3> inFromTheRoad() { return join({v(-162.5f, -520), v(-161.8f, -545), v(-161, -570)}, inAtTheGate()); }
/// Along the back of the tank farm and north between the tank groups, under the pipe rack to its gantry.
std::vector<Vec3> farmFromTheWest() { return route(v(-200, -707), {{v(-154, -707), 0, 0}}, v(-154, -636)); }
std::vector<Vec3> farmFromTheEast() { return route(v(-100, -707), {{v(-154, -707), 0, 0}}, v(-154, -636)); }

/// From the refinery by `way` to its gate, Refinery Road in its lane round its bends to the ring road, east
/// along the ring, then these corners on.
std::vector<Vec3> fromRefinery(const std::vector<Vec3>& way, std::initializer_list<Corner> corners, Vec3 end) {
    // Out of the gate onto Refinery Road, and right at its end onto the ring road east, by the streets' lanes.
    const Vec3 ring{-80, 0, -210};
    std::vector<Vec3> out = join(way, playtest::streets().way(way.back(), v(0, 1), ring + v(40, -2), v(1, 0)));
    Vec3 prev = ring;
    std::vector<Corner> cs(corners);
    // As `route`, corner by corner (its list is fixed at compile time).
    for (size_t i = 0; i < cs.size(); ++i) {
        const Vec3 next = i + 1 < cs.size() ? cs[i + 1].node : end;
        auto leg = route(prev, {cs[i]}, next);
        out.insert(out.end(), leg.begin(), leg.end());
        prev = cs[i].node;
    }
    return out;
}

const std::map<int, Plan>& tankerPlans() {
    // Each leg in order: to the hook-up (none), to the gantry, then on from stop to stop.
    static const std::map<int, Plan> plans = {
        {1, {{}, {v(-160, -600), v(-158.2f, -590)}}},
        {2, {{}, {}, fromRefinery(outFromTheEast(), {{v(0, -210)}}, v(1.8f, 72))}},
        {3,
         {farmFromTheWest(),
          // The leg ends on the road's axis: the corner's own offset puts the rig in its lane, and an end
          // already in the lane skewed the way out of the corner onto the pavement.
          fromRefinery(outOfTheFarm(), {{v(0, -210)}, {v(0, 0), kLane, 5.25f}}, v(40, 0)),
          route(v(40, -5.25f), {{v(80, 0), 5.25f, kLane}}, v(81.8f, 50))}},
        {4,
         {inFromTheRoad(),
          fromRefinery(outOfTheLane(), {{v(0, -210)}, {v(0, -100)}, {v(120, -100), kLane, 0}}, v(120, -80))}},
        {5,
         {{},
          {},
          fromRefinery(outOfTheLane(), {{v(0, -210)}, {v(0, 100)}, {v(80, 100)}}, v(78.2f, 40)),
          route(v(78.2f, 40), {{v(80, -100)}, {v(120, -100), kLane, 0}}, v(120, -80))}},
        {6,
         {{},
          fromRefinery(outFromTheEast(), {{v(0, -210)}, {v(0, 0), kLane, 5.25f}}, v(-40, 0)),
          route(v(-40, 5.25f), {{v(-160, 0), 5.25f, kLane}}, v(-161.8f, -60))}},
        {7,
         {roundFromTheWest(), fromRefinery(outOfTheLane(), {{v(0, -210)}}, v(1.8f, 40)),
          route(v(1.8f, 40), {{v(0, 100)}}, v(-120, 101.8f))}},
        {8,
         {{},
          {},
          fromRefinery(outFromTheWest(), {{v(0, -210)}, {v(0, 0), kLane, 5.25f}}, v(-120, 5.25f)),
          route(v(-120, 5.25f), {{v(-160, 0), 5.25f, kLane}, {v(-160, 50), kLane, 0}}, v(-140, 50))}},
        {9,
         {{},
          farmFromTheEast(),
          fromRefinery(outOfTheFarm(), {{v(0, -210)}, {v(0, 0)}, {v(80, 0)}}, v(78.2f, -50)),
          route(v(78.2f, -50), {{v(80, -100)}}, v(135, -101.8f)),
          route(v(135, -101.8f), {{v(160, -100)}}, v(161.8f, 50))}},
        {10,
         {{},
          {},
          fromRefinery(outOfTheFarm(), {{v(0, -210)}, {v(0, 100)}, {v(-80, 100)}}, v(-81.8f, 40)),
          route(v(-81.8f, 40), {{v(-80, -100)}}, v(40, -101.8f)),
          route(v(40, -101.8f), {{v(120, -100), kLane, 0}}, v(120, -80))}},
    };
    return plans;
}

struct Register {
    Register() {
        static std::vector<playtest::Scenario> all;
        all.reserve(32);
        for (auto& [n, plan] : cargoPlans()) {
            const int number = n;
            const Plan* p = &plan;
            all.emplace_back(fmt::format("cargo/{}", number), [number, p](Autopilot& ap) {
                playLevel(ap, "CargoDelivery", "CargoDeliveryLevels", number, *p, 11);
            });
        }
        // The tanker's plans read the streets, made when a run first asks for them.
        for (int number = 1; number <= 10; ++number)
            all.emplace_back(fmt::format("tanker/{}", number), [number](Autopilot& ap) {
                playLevel(ap, "OilTanker", "OilTankerLevels", number, tankerPlans().at(number), 11);
            });
    }
} registerLevels;

}  // namespace
