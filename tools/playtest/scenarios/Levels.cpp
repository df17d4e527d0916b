// Play-throughs of the mission levels: from an empty data folder through the menu to the level, then the
// level driven to its win screen by the route a player would take.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/input/Keys.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/vehicles/TruckController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::ScenarioFailure;

Ref<GameManager> hub() { return GameManager::instance; }
bool isShownNow(const Ref<Object>& o) { return o && o->activeInHierarchy(); }

int levelPlaying() {
    auto m = LevelManager::instance;
    auto l = LevelData::instance;
    if (!m || !l || !l->object().activeInHierarchy()) return 0;
    return m->levelNumber;
}

float speedOf(const Ref<Object>& v) {
    if (!v) return 0;
    auto rb = v->get<Rigidbody>();
    return rb ? glm::length(rb->velocity()) : 0.f;
}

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
        const Vec3 rIn = rightOf(dIn), rOut = rightOf(dOut);
        if (std::fabs(turn) < 20) {
            out.push_back(c.node + rIn * c.offIn);
        } else if (turn > 0) {
            out.push_back(c.node - dIn * 11.f + rIn * c.offIn);
            out.push_back(c.node - dIn * 1.f + rIn * c.offIn);
            out.push_back(c.node + dOut * 8.f - rOut * 1.5f);
            out.push_back(c.node + dOut * 16.f - rOut * 0.5f);
            out.push_back(c.node + dOut * 30.f + rOut * c.offOut);
        } else {
            out.push_back(c.node - dIn * 9.f + rIn * c.offIn);
            out.push_back(c.node + dOut * 9.f + rOut * c.offOut);
            out.push_back(c.node + dOut * 20.f + rOut * c.offOut);
        }
        prev = c.node;
    }
    return out;
}

bool won(Autopilot& ap) { return bool(ap.findText("LEVEL COMPLETE")); }

/// Whether the level has taken the vehicle away (won, or a finish cut-scene playing).
bool over(Autopilot& ap) { return won(ap) || !isShownNow(hub()->Player); }

/// Backs straight up for a few seconds, as a driver does who is caught on a kerb, a post or a car.
void backOff(Autopilot& ap, float seconds) {
    for (auto k : {input::Key::W, input::Key::A, input::Key::D}) ap.keyUp(k);
    ap.keyDown(input::Key::S);
    ap.wait(seconds);
    ap.keyUp(input::Key::S);
    ap.wait(1);
}

/// Drives to a point; when the way stays blocked (a car waiting at the lights, a post on the corner), backs
/// off and tries again.
void driveStep(Autopilot& ap, Vec3 target, float speed) {
    for (int attempt = 0;; ++attempt) {
        try {
            ap.driveTo(hub()->Player, target, 5, attempt < 3 ? 30 : 90, speed);
            return;
        } catch (ScenarioFailure&) {
            // A finish that takes the vehicle away ends the route.
            if (over(ap)) return;
            if (attempt >= 3) {
                if (getenv("PLAYTEST_DEBUG_TOP")) {
                    // A look straight down on where the vehicle is caught.
                    if (auto cam = hub()->vktCamera) cam->setEnabled(false);
                    Vec3 at = hub()->Player->transform().position();
                    hub()->truckCamera->transform().setPosition(at + Vec3(0, 40, -0.1f));
                    hub()->truckCamera->transform().lookAt(at);
                    ap.frame();
                    ap.shot("stuck-top");
                }
                throw;
            }
            backOff(ap, 3);
        }
    }
}

void driveRoute(Autopilot& ap, const std::vector<Vec3>& points, float speed) {
    // Legs are cut into short steps so that the autopilot keeps correcting toward the lane.
    Vec3 from = hub()->Player->transform().position();
    from.y = 0;
    for (Vec3 p : points) {
        const Vec3 leg = p - from;
        const int steps = std::max(1, int(glm::length(leg) / 15));
        for (int i = 1; i <= steps; ++i) {
            if (over(ap)) return;
            driveStep(ap, from + leg * (float(i) / float(steps)), speed);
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

void createDriver(Autopilot& ap) {
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    ap.waitForText("CHOOSE YOUR DRIVER", 30);
    ap.tapName("Man");
    ap.tapName("Continue");
    ap.waitForText("DRESS FOR WORK", 10);
    ap.tapName("NextToName");
    ap.waitForText("WHAT SHALL WE CALL YOU?", 10);
    ap.tapName("Done");
    ap.waitForText("PLAY", 30);
}

void startLevel(Autopilot& ap, const std::string& card, const std::string& list, int number) {
    ap.tapName("Play");
    ap.waitForText("CHOOSE YOUR WORK", 10);
    ap.tapName(card);
    ap.waitForText("CHOOSE A LEVEL", 10);
    Ref<Object> slot;
    // Later levels sit off the right edge of the list: swipe it left until the level's button shows.
    for (int tries = 0; tries < 12 && !slot; ++tries) {
        auto l = Object::find(list);
        auto level = l ? l->findDeep("Level" + std::to_string(number)) : Ref<Object>();
        auto open = level ? level->findChild("Open") : Ref<Object>();
        if (open && ui::isTappable(*open)) {
            slot = open;
            break;
        }
        ap.drag({900, 360}, {380, 360}, 0.4);
        ap.wait(0.6);
    }
    if (!slot) throw ScenarioFailure(fmt::format("level {} cannot be tapped in the list", number));
    ap.shot("levels");
    ap.tap(slot);
    ap.waitForText("GARAGE", 15);
    ap.wait(1.5);
    ap.tapName("DriveNow");
    ap.waitFor(
        [number] {
            auto lt = keepWhileTransitioning::instance;
            return levelPlaying() == number && lt && !isShownNow(lt->selectedLoadingScreen);
        },
        90, "the level behind the loading screen");
}

void getIn(Autopilot& ap) {
    ap.waitFor([] { return hub() && isShownNow(hub()->character) && hub()->Player; }, 30, "the driver on foot");
    ap.shot("on-foot");
    Ref<Object> handle = hub()->Player->findDeep("HandleTrigger");
    if (!handle) throw ScenarioFailure("the vehicle has no door handle");
    if (getenv("PLAYTEST_DEBUG")) {
        Vec3 c = hub()->character->transform().position();
        fmt::print("DEBUG character at {} {} {}\n", c.x, c.y, c.z);
    }
    ap.walkTo(hub()->character, handle->transform().position(), 0.6f, 40);
    ap.waitForTappable("GetinButton", 10);
    ap.tapName("GetinButton");
}

void waitForDriving(Autopilot& ap) {
    ap.waitFor([] { return hub() && isShownNow(hub()->truckControls) && hub()->Player; }, 40, "the driving controls");
    ap.shot("driving");
}

/// Backs straight until the waiting trailer is hooked up.
void backUnderTrailer(Autopilot& ap) {
    Ref<Object> truck = hub()->Player;
    auto tc = truck->get<TruckController>();
    const double until = ap.gameSeconds() + 40;
    while (!(tc && tc->Trailer && tc->Trailer->activeInHierarchy())) {
        if (ap.gameSeconds() > until) throw ScenarioFailure("the tractor never hooked up the trailer");
        if (speedOf(truck) < 1.8f)
            ap.keyDown(input::Key::S);
        else
            ap.keyUp(input::Key::S);
        ap.frame();
    }
    ap.keyUp(input::Key::S);
    ap.shot("hooked-up");
    waitForDriving(ap);
}

/// Lines up behind a destination along its heading, then rolls slowly to `ahead` metres past its middle.
void lineUp(Autopilot& ap, const Ref<Object>& dest, float back) {
    const Vec3 fwd = dest->transform().forward();
    const Vec3 p = dest->transform().position();
    std::vector<Vec3> ahead;
    for (Vec3 q : {p - fwd * (back + 12), p - fwd * back}) {
        const Transform& t = hub()->Player->transform();
        if (glm::dot(q - t.position(), t.forward()) > 2) ahead.push_back(q);
    }
    driveRoute(ap, ahead, 7);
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
        if (!passed && speed < 2.2f) {
            ap.keyUp(input::Key::S);
            ap.keyDown(input::Key::W);
        } else if (passed || speed > 3.5f) {
            ap.keyUp(input::Key::W);
            ap.keyDown(input::Key::S);
        } else {
            ap.keyUp(input::Key::W);
            ap.keyUp(input::Key::S);
        }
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
        ap, head, fwd, [&] { return won(ap) || ap.findText("MISSION COMPLETE"); }, "the level was not won");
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

void playLevel(Autopilot& ap, const char* card, const char* list, int number, const Plan& plan, float speed) {
    createDriver(ap);
    startLevel(ap, card, list, number);
    ap.levelStarted();
    ap.waitFor([] { return hub() && hub()->Player && LevelData::instance; }, 30, "the level's vehicle");
    // On foot, the walking controls show (after the first hint's flicker).
    ap.wait(1.5);
    if (isShownNow(hub()->charControls)) getIn(ap);
    waitForDriving(ap);
    const double started = ap.gameSeconds();
    for (size_t i = 0; !won(ap); ++i) {
        Ref<Object> dest = LevelData::instance->Destination;
        if (!dest) throw ScenarioFailure("no destination is shown");
        if (dest->name == "HookUp") {
            backUnderTrailer(ap);
            continue;
        }
        if (i < plan.size()) driveRoute(ap, plan[i], speed);
        if (dest->name.rfind("Refinery", 0) == 0 || dest->name.rfind("FuelDepot", 0) == 0)
            stopAtTanker(ap, dest);
        else if (dest->name == "Depot")
            finishAtDepot(ap, dest);
        else
            parkInBay(ap, dest);
    }
    ap.waitForText("LEVEL COMPLETE", 40);
    // How long the level itself took, to set its clock by.
    fmt::print("level {} driven in {:.0f} s\n", number, ap.gameSeconds() - started);
    ap.wait(3);
    ap.shot("won");
}

// ---- The levels ------------------------------------------------------------------------------------

Vec3 v(float x, float z) { return {x, 0, z}; }

const std::map<int, Plan>& cargoPlans() {
    static const std::map<int, Plan> plans = {
        {3, {route(v(-120, -101.8f), {{v(80, -100)}, {v(80, 100)}}, v(-40, 101.8f))}},
        {4, {{}, route(v(-148, 50), {{v(-160, 50), 0, kLane}, {v(-160, -100)}}, v(40, -101.8f))}},
        {5, {route(v(-81.8f, 60), {{v(-80, 0)}, {v(0, 0)}, {v(0, -100)}}, v(-50, -98.2f))}},
        {7, {route(v(-40, -101.8f), {{v(80, -100)}, {v(80, 0)}}, v(-50, 5.25f))}},
        {9, {route(v(161.8f, -60), {{v(160, 0)}, {v(-80, 0)}}, v(-78.2f, 55))}},
        {11, {route(v(158.2f, 80), {{v(160, -100)}, {v(-80, -100)}}, v(-78.2f, -40))}},
        {14, {{}, join(depotExit(), route(v(104, -98.2f), {{v(0, -100)}}, v(1.8f, 60)))}},
        {16, {route(v(-140, -1.8f), {{v(80, 0)}}, v(78.2f, -55))}},
        {19, {route(v(-158.2f, -60), {{v(-160, 0)}, {v(0, 0)}, {v(0, 100)}}, v(50, 98.2f))}},
        {22, {route(v(140, 101.8f), {{v(0, 100)}, {v(0, -100)}}, v(-120, -98.2f))}},
        {23, {route(v(-140, -101.8f), {{v(160, -100)}, {v(160, 100)}, {v(-80, 100)}}, v(-81.8f, 55))}},
    };
    return plans;
}

const std::map<int, Plan>& tankerPlans() {
    static const std::map<int, Plan> plans = {
        {1, {{}, route(v(158.2f, 20), {{v(160, -100)}}, v(60, -98.2f))}},
        {2, {{}, join(depotExit(), route(v(104, -98.2f), {{v(0, -100)}}, v(1.8f, -50))), {}}},
        {3,
         {{},
          route(v(-78.2f, -45), {{v(-80, 0), kLane, 5.25f}}, v(40, -5.25f)),
          route(v(40, -5.25f), {{v(80, 0), 5.25f, kLane}}, v(81.8f, 50))}},
        {4,
         {route(v(60, 101.8f), {{v(0, 100)}}, v(-1.8f, 50)),
          route(v(-1.8f, 50), {{v(0, -100)}, {v(120, -100), kLane, 0}}, v(120, -80))}},
        {5,
         {{},
          route(v(-148, 50), {{v(-160, 50), 0, kLane}, {v(-160, 100)}}, v(-40, 98.2f)),
          route(v(-40, 98.2f), {{v(80, 100)}}, v(78.2f, 40)),
          route(v(78.2f, 40), {{v(80, -100)}, {v(120, -100), kLane, 0}}, v(120, -80))}},
        {6, {{}, {}, route(v(-40, 5.25f), {{v(-160, 0), 5.25f, kLane}}, v(-161.8f, -60))}},
        {7,
         {{}, route(v(40, -98.2f), {{v(0, -100)}}, v(1.8f, 40)), route(v(1.8f, 40), {{v(0, 100)}}, v(-120, 101.8f))}},
        {8,
         {{},
          join(depotExit(), route(v(104, -98.2f), {{v(-80, -100)}}, v(-78.2f, -50))),
          route(v(-78.2f, -50), {{v(-80, 0), kLane, 5.25f}}, v(-120, 5.25f)),
          route(v(-120, 5.25f), {{v(-160, 0), 5.25f, kLane}, {v(-160, 50), kLane, 0}}, v(-140, 50))}},
        {9,
         {route(v(-158.2f, -80), {{v(-160, 0), kLane, 5.25f}}, v(-40, -5.25f)),
          route(v(-40, -5.25f), {{v(80, 0), 5.25f, kLane}}, v(78.2f, -50)),
          route(v(78.2f, -50), {{v(80, -100)}}, v(145, -101.8f)),
          route(v(145, -101.8f), {{v(160, -100)}}, v(161.8f, 50))}},
        {10,
         {{},
          route(v(-110, 98.2f), {{v(-80, 100)}}, v(-81.8f, 40)),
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
        for (auto& [n, plan] : tankerPlans()) {
            const int number = n;
            const Plan* p = &plan;
            all.emplace_back(fmt::format("tanker/{}", number), [number, p](Autopilot& ap) {
                playLevel(ap, "OilTanker", "OilTankerLevels", number, *p, 11);
            });
        }
    }
} registerLevels;

}  // namespace
