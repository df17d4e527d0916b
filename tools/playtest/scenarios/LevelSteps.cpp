#include "playtest/scenarios/LevelSteps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Keys.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/vehicles/TruckController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/RouteFollow.h"

using namespace hy;

namespace playtest {

Ref<GameManager> hub() { return GameManager::instance; }

bool isShownNow(const Ref<Object>& o) { return o && o->activeInHierarchy(); }
bool isShownNow(Autopilot& ap, std::string_view name) { return isShownNow(ap.findObject(name)); }
float barShown(Autopilot& ap, const char* bar) {
    auto b = ap.findObject(bar);
    auto fill = b ? b->findChild("Fill") : Ref<Object>();
    auto img = fill ? fill->get<Image>() : Ref<Image>();
    return img ? img->fillAmount : -1.f;
}
std::string shownValue(Autopilot& ap, std::string_view row) {
    auto r = ap.findObject(row);
    if (!r) throw ScenarioFailure(fmt::format("no settings row {}", row));
    for (auto& t : r->getAllInChildren<Text>())
        if (t->object().name.rfind("Entry", 0) == 0 && t->object().activeInHierarchy()) return t->text;
    return "";
}

bool winShown(Autopilot& ap) { return bool(ap.findText("LEVEL COMPLETE")); }
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float flat(Vec3 a, Vec3 b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

/// The level that is playing, once the mode scene has switched one on.
int levelPlaying() {
    auto m = LevelManager::instance;
    auto l = LevelData::instance;
    if (!m || !l || !l->object().activeInHierarchy()) return 0;
    return m->levelNumber;
}

void chooseTheDriver(Autopilot& ap, const char* who) {
    ap.tapName(who);
    ap.tapName("Continue");
    ap.waitForText("DRESS FOR WORK", 10);
    ap.tapName("NextToName");
    ap.waitForText("WHAT SHALL WE CALL YOU?", 10);
    ap.tapName("Done");
}

void createDriver(Autopilot& ap) {
    ap.waitForTappable("ClicktoContinue", 40);
    ap.shot("first-scene");
    ap.tapName("ClicktoContinue");
    ap.waitForText("CHOOSE YOUR DRIVER", 30);
    chooseTheDriver(ap);
    ap.waitForText("PLAY", 30);
    ap.shot("menu");
}

void toTheMenu(Autopilot& ap, bool firstRun, const char* who) {
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    if (firstRun) {
        ap.waitForText("CHOOSE YOUR DRIVER", 30);
        chooseTheDriver(ap, who);
    }
    ap.waitForText("PLAY", 30);
    ap.levelStarted();
    ap.wait(1);
}

/// Waits until the loading cover has gone from over the level.
void waitForLoaded(Autopilot& ap) {
    ap.waitFor(
        [] {
            auto lt = keepWhileTransitioning::instance;
            return levelPlaying() > 0 && lt && !isShownNow(lt->selectedLoadingScreen);
        },
        90, "the level behind the loading screen");
    ap.shot("loaded");
}

namespace {
/// A point given on a 1280 by 720 screen, at the same place of the screen as it is (a run that takes pictures
/// draws a smaller one).
Vec2 onScreen(Vec2 at) { return {at.x * float(screen::width()) / 1280.f, at.y * float(screen::height()) / 720.f}; }
}  // namespace

void openCargoGarage(Autopilot& ap, int number) {
    ap.tapName("Play");
    ap.waitForText("CHOOSE YOUR WORK", 10);
    ap.tapName("CargoDelivery");
    ap.waitForText("CHOOSE A LEVEL", 10);
    ap.shot("levels");
    Ref<Object> slot;
    auto find = [&] {
        auto list = Object::find("CargoDeliveryLevels");
        auto level = list ? list->findDeep("Level" + std::to_string(number)) : Ref<Object>();
        auto open = level ? level->findChild("Open") : Ref<Object>();
        if (open && ui::isTappable(*open)) slot = open;
        return bool(slot);
    };
    // Later levels lie further along the list: drag it along until the level's tile shows.
    for (int i = 0; i < 8 && !find(); ++i) {
        ap.drag(onScreen({1000, 370}), onScreen({400, 370}), 0.4);
        ap.wait(0.6);
    }
    ap.waitFor(find, 10, "the level's button");
    ap.tap(slot);
    ap.waitForText("GARAGE", 15);
}

void startCargoLevel(Autopilot& ap, int number) {
    openCargoGarage(ap, number);
    ap.wait(1.5);
    ap.shot("garage");
    ap.tapName("DriveNow");
    waitForLoaded(ap);
}

void startModeLevel(Autopilot& ap, const char* card, const char* list, int number) {
    ap.tapName("Play");
    ap.waitForText("CHOOSE YOUR WORK", 10);
    ap.tapName(card);
    ap.waitForText("CHOOSE A LEVEL", 10);
    Ref<Object> slot;
    for (int tries = 0; tries < 12 && !slot; ++tries) {
        auto l = Object::find(list);
        auto level = l ? l->findDeep("Level" + std::to_string(number)) : Ref<Object>();
        auto open = level ? level->findChild("Open") : Ref<Object>();
        if (open && ui::isTappable(*open)) {
            slot = open;
            break;
        }
        ap.drag(onScreen({900, 360}), onScreen({380, 360}), 0.4);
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

void walkToVehicleAndGetIn(Autopilot& ap) {
    ap.waitFor([] { return hub() && isShownNow(hub()->character) && hub()->Player; }, 30, "the driver on foot");
    ap.shot("on-foot");
    Ref<Object> handle = hub()->Player->findDeep("HandleTrigger");
    if (!handle) throw ScenarioFailure("the vehicle has no door handle");
    if (getenv("PLAYTEST_DEBUG")) {
        const Vec3 c = hub()->character->transform().position();
        fmt::print("DEBUG character at {} {} {}\n", c.x, c.y, c.z);
    }
    ap.walkTo(hub()->character, handle->transform().position(), 0.6f, 40);
    ap.waitForTappable("GetinButton", 10);
    ap.shot("at-the-door");
    ap.tapName("GetinButton");
}

void creepAlongUntil(Autopilot& ap, Vec3 through, Vec3 dir, const std::function<bool()>& done, double timeout,
                     const char* what, float speed) {
    Ref<Object> truck = hub()->Player;
    double until = ap.gameSeconds() + timeout;
    dir.y = 0;
    dir = glm::normalize(dir);
    through.y = 0;
    auto letGo = [&] {
        for (auto k : {input::Key::W, input::Key::S, input::Key::A, input::Key::D}) ap.keyUp(k);
    };
    BackOff back;
    // Caught on something that is not traffic going on (a car knocked across the lane): backed off, the truck
    // goes round it on its left, back on the axis some way past where it was caught.
    float aside = 0, asideUntil = 0;
    while (!done()) {
        if (ap.gameSeconds() > until) {
            letGo();
            throw ScenarioFailure(fmt::format("crept along, but {}", what));
        }
        Vec3 pos = truck->transform().position();
        pos.y = 0;
        const float along = glm::dot(pos - through, dir);
        if (along > asideUntil) aside = 0;
        const Vec3 left{-dir.z, 0, dir.x};
        const Vec3 aim = through + left * aside + dir * (along + 7.f);
        Vec3 fwd = truck->transform().forward();
        fwd.y = 0;
        const float angle = signedAngle(fwd, aim - pos, axis::up);
        const float v = speedOf(truck);
        // A car in the way, going this way or across it: stand back from it until it has gone on.
        float want = speed;
        const TrafficAhead in = trafficAhead({pos, aim, aim + dir * 10.f}, *truck, 12);
        if (in.car) want = std::min(want, std::max(0.f, (in.along - 6) * 0.5f));
        const double now = ap.gameSeconds();
        if (back.reversing(now)) {
            driveKeys(ap, false, true, back.reverseSteer);
        } else {
            if (back.stuck(now, v, want, steerFor(angle))) {
                aside = std::min(aside + 2.5f, 5.f);
                asideUntil = along + 14;
            }
            ap.steerKeys(angle, 1.5f);
            if (want < 0.5f)
                ap.pedals(false, v > 0.2f);
            else
                ap.pedals(v<want * 0.7f, v> want * 1.2f);
        }
        const double before = ap.gameSeconds();
        ap.frame();
        // Waiting for traffic, the time does not run out.
        if (in.car && want < 0.5f && v < 0.5f) until += ap.gameSeconds() - before;
    }
    letGo();
}

/// Waits until the objective cut-scene has handed over to driving.
int clockShown() {
    auto t = hub() ? hub()->timeText : Ref<Text>();
    if (!t) return -1;
    int minutes = 0, secs = 0;
    if (std::sscanf(t->text.c_str(), "%d : %d", &minutes, &secs) != 2) return -1;
    return minutes * 60 + secs;
}

void waitForDriving(Autopilot& ap) {
    ap.waitFor([] { return hub() && isShownNow(hub()->truckControls) && hub()->Player; }, 40, "the driving controls");
    ap.shot("driving");
}

void toTheWheel(Autopilot& ap) {
    ap.waitFor([] { return hub() && hub()->Player && LevelData::instance; }, 30, "the level's vehicle");
    // On foot, the walking controls show (after the first hint's flicker).
    ap.wait(1.5);
    if (isShownNow(hub()->charControls)) walkToVehicleAndGetIn(ap);
    waitForDriving(ap);
}

void startVideo(Autopilot& ap, const char* button, double tapWithin) {
    ap.tapName(button, tapWithin);
    ap.waitFor([&] { return bool(ap.findText("Reward in", true)); }, 5, "the video's countdown");
}

void closeVideoEarly(Autopilot& ap, const char* button) {
    startVideo(ap, button);
    ap.wait(1.5);
    ap.tapName("CloseVideo");
    ap.waitFor([&] { return !ap.findObject("RewardedVideo"); }, 2, "the video to close");
}

void watchVideo(Autopilot& ap, const char* button, const char* shot, double seconds, double tapWithin) {
    startVideo(ap, button, tapWithin);
    if (shot) ap.shot(shot);
    ap.waitFor([&] { return !ap.findObject("RewardedVideo"); }, seconds, "the video to end");
}

float turnRadius(float turn, float kerbRadius, float offIn, float offOut) {
    // No wider than the lane's own arc round the kerb's corner (to the right the near kerb's, to the left the
    // far one's, beyond the oncoming lanes of both roads), and no wider than a truck turns on full lock, so
    // that it follows the arc rather than cutting inside it. A truck turning right so goes on straight well
    // into the junction before it turns, and its back wheels, which run inside the front ones, pass clear of
    // the kerb; one turning left turns about the junction's middle.
    const float half = 1.75f;  // half a lane
    return turn > 0 ? std::min(kerbRadius + half, 9.f) : std::min(kerbRadius + half + offIn + offOut, 10.f);
}

void cornerArc(std::vector<Vec3>& out, Vec3 corner, Vec3 dIn, Vec3 dOut, float turn, float radius) {
    auto rightOf = [](Vec3 v) { return Vec3(v.z, 0, -v.x); };
    const float angle = std::fabs(turn) * kDeg2Rad;
    const float tangent = radius * std::tan(angle * 0.5f);
    const Vec3 from = corner - dIn * tangent;
    const Vec3 centre = from + (turn > 0 ? rightOf(dIn) : -rightOf(dIn)) * radius;
    const Vec3 spoke = from - centre;
    const int n = std::max(2, int(std::ceil(radius * angle / 3.f)));
    out.push_back(from);
    for (int k = 1; k < n; ++k) {
        const float t = angle * float(k) / float(n);
        // Steering for a point some way ahead, a truck runs inside the points it is given: they bow out a
        // little from the arc in its middle, to keep it on it.
        const float bow = 1.2f * std::sin(kPi * float(k) / float(n));
        out.push_back(centre + (spoke * std::cos(t) + dIn * (radius * std::sin(t))) * ((radius + bow) / radius));
    }
    out.push_back(corner + dOut * tangent);
}

void turnPoints(std::vector<Vec3>& out, Vec3 at, Vec3 dIn, Vec3 dOut, float turn, float offIn, float offOut,
                float kerbRadius) {
    auto rightOf = [](Vec3 v) { return Vec3(v.z, 0, -v.x); };
    // Where the middles of the two lanes meet.
    const Vec3 a = at + rightOf(dIn) * offIn, b = at + rightOf(dOut) * offOut;
    const float det = dIn.x * dOut.z - dIn.z * dOut.x;
    const float s = std::fabs(det) > 1e-4f ? ((b.x - a.x) * dOut.z - (b.z - a.z) * dOut.x) / det : 0.f;
    cornerArc(out, a + dIn * s, dIn, dOut, turn, turnRadius(turn, kerbRadius, offIn, offOut));
    out.push_back(out.back() + dOut * 10.f);
}

float speedOf(const Ref<Object>& v) {
    if (!v) return 0;
    auto rb = v->get<Rigidbody>();
    return rb ? glm::length(rb->velocity()) : 0.f;
}

/// Backs the tractor straight until the level's trailer is hooked up.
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
}

void driveRoute(Autopilot& ap, const std::vector<Vec3>& points, float speed) {
    try {
        // Legs are cut into short steps so that the autopilot keeps correcting toward the lane.
        Vec3 from = hub()->Player->transform().position();
        for (Vec3 p : points) {
            const Vec3 leg = p - from;
            const int steps = std::max(1, int(glm::length(leg) / 15));
            for (int i = 1; i <= steps; ++i) {
                fillUpWhenLow(ap);
                ap.driveTo(hub()->Player, from + leg * (float(i) / float(steps)), 5, 90, speed);
            }
            from = p;
        }
    } catch (ScenarioFailure&) {
        shotFromAboveWhenAsked(ap);
        throw;
    }
}

void shotFromAboveWhenAsked(Autopilot& ap) {
    if (!getenv("PLAYTEST_DEBUG_TOP") || !hub() || !hub()->Player || !hub()->truckCamera) return;
    if (auto cam = hub()->vktCamera) cam->setEnabled(false);
    const Vec3 at = hub()->Player->transform().position();
    hub()->truckCamera->transform().setPosition(at + Vec3(0, 40, -0.1f));
    hub()->truckCamera->transform().lookAt(at);
    ap.frame();
    ap.shot("stuck-top");
}

namespace {
/// Backs straight up for a few seconds, as a driver does who is caught on a kerb, a post or a car.
void backStraight(Autopilot& ap, float seconds) {
    for (auto k : {input::Key::W, input::Key::A, input::Key::D}) ap.keyUp(k);
    ap.keyDown(input::Key::S);
    ap.wait(seconds);
    ap.keyUp(input::Key::S);
    ap.wait(1);
}
}  // namespace

void driveStep(Autopilot& ap, Vec3 target, float speed, float radius, double timeout, const std::function<bool()>& over,
               int resets) {
    for (int attempt = 0;; ++attempt) {
        try {
            ap.driveTo(hub()->Player, target, radius, attempt < 3 ? timeout : 90, speed);
            return;
        } catch (ScenarioFailure&) {
            // A finish that takes the vehicle away ends the route.
            if (over && over()) return;
            // With no input being sent, backing off would only wait out more time-outs.
            if (ap.handsOff()) throw;
            if (attempt >= 3) {
                shotFromAboveWhenAsked(ap);
                throw;
            }
            auto reset = Object::find("ResetButton");
            if (attempt >= 1 && attempt <= resets && reset && ui::isTappable(*reset)) {
                for (auto k : {input::Key::W, input::Key::A, input::Key::S, input::Key::D}) ap.keyUp(k);
                ap.tap(reset);
                ap.wait(1.5);
            } else {
                backStraight(ap, 3);
            }
        }
    }
}

void driveRoute(Autopilot& ap, std::initializer_list<Vec3> points, float speed) {
    driveRoute(ap, std::vector<Vec3>(points), speed);
}

/// Rolls slowly straight on until the level is won.
void creepUntilWon(Autopilot& ap, Vec3 head) {
    Ref<Object> truck = hub()->Player;
    const double until = ap.gameSeconds() + 40;
    while (!ap.findText("LEVEL COMPLETE")) {
        if (ap.gameSeconds() > until) throw ScenarioFailure("parked, but the level was not won");
        const bool near = truck && glm::length(truck->transform().position() - head) < 3;
        if (!near && speedOf(truck) < 2.5f)
            ap.keyDown(input::Key::W);
        else
            ap.keyUp(input::Key::W);
        if (near) ap.keyDown(input::Key::S);
        ap.frame();
        if (auto t = ap.findText("LEVEL COMPLETE"); t && ui::isVisible(t->object())) break;
    }
    ap.keyUp(input::Key::W);
    ap.keyUp(input::Key::S);
}

void levelComplete(Autopilot& ap, int number, double started) {
    ap.waitForText("LEVEL COMPLETE", 40);
    const int left = LevelData::instance && LevelData::instance->timeAttack ? clockShown() : -1;
    if (left >= 0)
        fmt::print("level {} driven in {:.0f} s, {} s left on the clock\n", number, ap.gameSeconds() - started, left);
    else
        fmt::print("level {} driven in {:.0f} s\n", number, ap.gameSeconds() - started);
    ap.wait(3);
    ap.shot("won");
}

void getInAtTheDepot(Autopilot& ap) {
    // On foot at the depot: walk to the tractor's door and get in.
    ap.waitFor([] { return levelPlaying() == 1 && hub() && isShownNow(hub()->character) && hub()->Player; }, 30,
               "the character at the depot");
    walkToVehicleAndGetIn(ap);
    // Each step of climbing in, when pictures are taken.
    if (!ap.options().shotsDir.empty())
        for (int i = 0; i < 14 && !(hub() && isShownNow(hub()->truckControls)); ++i) {
            ap.wait(0.25);
            ap.shot(fmt::format("getting-in-{}", i));
        }
    waitForDriving(ap);
}

void hookUpInTheDepot(Autopilot& ap) {
    getInAtTheDepot(ap);
    backUnderTrailer(ap);
}

namespace {
/// The first cargo level's way from the depot across town to the warehouse.
const std::vector<Vec3> kDepotToWarehouse = {{128, 0, -70},     {122, 0, -86},     {118, 0, -96},     {104, 0, -98.2f},
                                             {40, 0, -98.2f},   {-40, 0, -98.2f},  {-120, 0, -98.2f}, {-150, 0, -98.6f},
                                             {-159, 0, -98},    {-161.5f, 0, -92}, {-160.5f, 0, -84}, {-158.3f, 0, -70},
                                             {-158.3f, 0, -20}, {-158.3f, 0, 28},  {-161.5f, 0, 40},  {-161, 0, 47},
                                             {-155, 0, 50},     {-146, 0, 50},     {-136, 0, 50}};
}  // namespace

void finishFirstLevel(Autopilot& ap, int fromPoint) {
    driveRoute(ap, std::vector<Vec3>(kDepotToWarehouse.begin() + fromPoint, kDepotToWarehouse.end()), 11);
    ap.shot("at-the-warehouse");
    creepUntilWon(ap, {-116.5f, 0, 50});
    ap.waitForText("LEVEL COMPLETE", 10);
    ap.wait(3);
    ap.shot("won");
}

void playFirstLevel(Autopilot& ap) {
    hookUpInTheDepot(ap);
    finishFirstLevel(ap, 0);
}

}  // namespace playtest
