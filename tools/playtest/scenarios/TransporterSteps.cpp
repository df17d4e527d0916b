// Steps of the car-transporter play-throughs: the menu into a level, the transporter's panels worked with
// their hold buttons, and each car handed over driven up the ramp onto its slot (or off the deck to its spot).
#include "playtest/scenarios/TransporterSteps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/screens/MapViews.h"
#include "engine/input/Keys.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/triggers/LoadingCar.h"
#include "game/vehicles/controllers/carTransportArea.h"
#include "game/vehicles/controllers/carTransporterCarPos.h"
#include "playtest/Autopilot.h"
#include "playtest/scenarios/LevelSteps.h"
#include "playtest/scenarios/RouteFollow.h"

using namespace hy;

namespace {

using input::Key;
using playtest::Autopilot;
using playtest::flat;
using playtest::hub;
using playtest::isShownNow;
using playtest::ScenarioFailure;
using playtest::speedOf;
using playtest::winShown;

void startTransporterLevel(Autopilot& ap, int number) {
    playtest::startModeLevel(ap, "CarTransporter", "CarTransporterLevels", number);
}

/// The transporter panel that shows, if any.
Ref<Object> shownPanel() {
    auto gm = hub();
    if (!gm) return {};
    for (const Ref<Object>* p : {&gm->CT2Controls, &gm->CT3Controls, &gm->C130Controls})
        if (isShownNow(*p)) return *p;
    return {};
}

/// The hold button a player would press next on a panel: the one that shows (the ramp going down first
/// on the cargo plane's, which shows both).
Ref<Object> nextButton(const Ref<Object>& panel) {
    Ref<Object> pick;
    for (auto& t : panel->getAllInChildren<EventTrigger>(false)) {
        Ref<Object> o = t->objectRef();
        if (!isShownNow(o) || !ui::isTappable(*o)) continue;
        if (!pick || o->name.find("Down") != std::string::npos) pick = o;
    }
    return pick;
}

/// Holds a panel's next button until it hides (its step fired) or the panel does.
void workPanel(Autopilot& ap, const Ref<Object>& panel) {
    // A player sees the buttons once the screen is clear, and takes a moment to reach for one.
    ap.waitFor([] { return !isShownNow(hub()->blankScreen); }, 10, "the screen to clear");
    ap.wait(0.3);
    if (!isShownNow(panel)) return;
    Ref<Object> b = nextButton(panel);
    if (!b) {
        ap.frame();
        return;
    }
    ap.shot("press-" + b->name);
    ap.pressUntil(
        b, [&] { return !isShownNow(b) || !isShownNow(panel); }, 25,
        [&] { return fmt::format("holding {} fired no step", b->name); });
    ap.frame();
}

/// The car the player has been handed: the player's vehicle while it carries a loading script.
Ref<Object> carInHand() {
    auto gm = hub();
    if (!gm || !gm->Player || !isShownNow(gm->truckControls)) return {};
    auto lc = gm->Player->get<LoadingCar>();
    return lc && lc->enabled() ? gm->Player : Ref<Object>();
}

/// One frame of steering `car` toward `target` at up to `maxSpeed`, forward or in reverse.
void steerStep(Autopilot& ap, const Ref<Object>& car, Vec3 target, float maxSpeed, bool reverse) {
    Vec3 fwd = flat(car->transform().forward());
    Vec3 to = flat(target - car->transform().position());
    if (reverse) to = -to;
    const float angle = glm::length(fwd) > 1e-4f && glm::length(to) > 0.3f ? signedAngle(fwd, to, axis::up) : 0.f;
    // Backing up, the wheels steer the tail the other way.
    const bool right = reverse ? angle < 0 : angle > 0;
    ap.keyUp(right ? Key::A : Key::D);
    if (std::fabs(angle) > 1.5f)
        ap.keyDown(right ? Key::D : Key::A);
    else
        ap.keyUp(right ? Key::D : Key::A);
    const float v = speedOf(car);
    const Key go = reverse ? Key::S : Key::W, stop = reverse ? Key::W : Key::S;
    if (v < maxSpeed) {
        ap.keyUp(stop);
        ap.keyDown(go);
    } else if (v > maxSpeed * 1.4f) {
        ap.keyUp(go);
        ap.keyDown(stop);
    } else {
        ap.keyUp(go);
        ap.keyUp(stop);
    }
    ap.frame();
}

void releaseDriving(Autopilot& ap) {
    for (auto k : {Key::W, Key::A, Key::S, Key::D}) ap.keyUp(k);
}

/// Drives the car in hand along `points` (forward or backing), the last one held until the car is taken.
void driveCar(Autopilot& ap, const Ref<Object>& car, const std::vector<Vec3>& points, bool reverseFirst,
              const char* what) {
    const double started = ap.gameSeconds(), until = started + 90;
    // With shots on, a picture every two seconds of the drive: the view while the car is on the ramp.
    int drivingShots = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const bool reverse = reverseFirst && i == 0;
        const bool last = i + 1 == points.size();
        for (;;) {
            if (carInHand() != car) {
                releaseDriving(ap);
                return;
            }
            if (ap.gameSeconds() > until) {
                releaseDriving(ap);
                ap.shot("car-stuck");
                throw ScenarioFailure(fmt::format("the car never got {}", what));
            }
            if (drivingShots < 6 && ap.gameSeconds() > started + 2.0 * (drivingShots + 1)) {
                ++drivingShots;
                ap.shot("car-driving");
            }
            const float d = glm::length(flat(points[i] - car->transform().position()));
            if (!last && d < 1.5f) break;
            steerStep(ap, car, points[i], last ? 2.2f : (reverse ? 2.5f : 4.5f), reverse);
        }
    }
}

/// The slot marker or unload spot that shows: where the car in hand must go.
Ref<Object> shownTarget() {
    auto area = carTransportArea::instance;
    if (!area) return {};
    if (!area->loading) {
        for (auto& s : area->UnloadPositions)
            if (isShownNow(s)) return s;
        return {};
    }
    auto slots = carTransporterCarPos::instance;
    if (!slots) return {};
    for (auto& s : slots->Carpos)
        if (s && s->childCount() > 0 && isShownNow(s->child(0))) return s;
    return {};
}

/// Drives the car in hand onto its deck slot, or off the deck to its unload spot.
void deliverCar(Autopilot& ap, const Ref<Object>& car) {
    Ref<Object> targetObj;
    ap.waitFor([&] { return bool(targetObj = shownTarget()); }, 5, "the car's marked place");
    ap.wait(0.5);
    ap.shot("car-handed-over");
    const Vec3 target = targetObj->transform().position();
    const Vec3 head = targetObj->transform().forward();
    auto area = carTransportArea::instance;
    auto truckPos = area ? area->TruckPos : Ref<Object>();
    if (area && area->loading) {
        // Up the ramp along the slot's line, nose first; a car that rides in the transporter first backs out
        // of it and lines up behind the cargo plane.
        Vec3 along = flat(head);
        along = glm::length(along) > 1e-3f ? glm::normalize(along) : Vec3(0, 0, 1);
        std::vector<Vec3> way;
        bool reverseFirst = false;
        const Vec3 truckAt = truckPos ? truckPos->transform().position() : target;
        const Vec3 truckFwd = truckPos ? flat(truckPos->transform().forward()) : along;
        if (area->CameraParent) {
            // Into the cargo plane, lined up behind its ramp.
            if (glm::length(flat(car->transform().position() - truckAt)) < 9) {
                reverseFirst = true;
                way.push_back(truckAt - truckFwd * 17.f);
            }
            way.push_back(target - along * 21.f);
        } else {
            const float back = glm::dot(flat(car->transform().position() - target), along);
            way.push_back(target + along * (back + 4.f));
        }
        way.push_back(target + along * 3.f);
        driveCar(ap, car, way, reverseFirst, "onto its slot");
    } else {
        // Back off down the ramp, then forward into the spot.
        // Back off well clear of the ramp and the open doors, swing out to the spots' line, then along it.
        const Vec3 along = truckPos ? flat(truckPos->transform().forward()) : Vec3(0, 0, 1);
        const Vec3 truckAt = truckPos->transform().position();
        const Vec3 right{along.z, 0, -along.x};
        const float lateral = glm::dot(flat(target - truckAt), right);
        driveCar(
            ap, car,
            {truckAt - along * 21.f, truckAt + right * lateral - along * 9.f, target - head * 2.f, target + head * 3.f},
            true, "to its unload spot");
    }
    ap.shot("car-placed");
}

/// Works the level from the parked transporter to the win: its panels and each car in turn.
void workTheLevel(Autopilot& ap) {
    const double until = ap.gameSeconds() + 420;
    while (!winShown(ap)) {
        if (ap.gameSeconds() > until) throw ScenarioFailure("the work never ended in a win");
        if (Ref<Object> panel = shownPanel()) {
            workPanel(ap, panel);
            continue;
        }
        if (Ref<Object> car = carInHand()) {
            deliverCar(ap, car);
            continue;
        }
        ap.frame();
    }
}

}  // namespace

namespace playtest {

void startTransporterLevel(Autopilot& ap, int number) { ::startTransporterLevel(ap, number); }
Ref<Object> shownTransporterPanel() { return shownPanel(); }
Ref<Object> transportCarInHand() { return carInHand(); }
void deliverTransportCar(Autopilot& ap, const Ref<Object>& car) { deliverCar(ap, car); }
void workTransporterLevel(Autopilot& ap) { workTheLevel(ap); }
void steerTransportVehicle(Autopilot& ap, const Ref<Object>& vehicle, Vec3 target, float maxSpeed) {
    steerStep(ap, vehicle, target, maxSpeed, false);
}
void releaseDrivingKeys(Autopilot& ap) { releaseDriving(ap); }

void parkInArea(Autopilot& ap, Vec3 head) {
    const double until = ap.gameSeconds() + 40;
    Ref<Object> truck = hub()->Player;
    while (!shownTransporterPanel() && isShownNow(hub()->truckControls)) {
        if (ap.gameSeconds() > until) throw ScenarioFailure("the transporter never reached its work area");
        steerTransportVehicle(ap, truck, head, 3.f);
    }
    releaseDrivingKeys(ap);
    ap.waitFor([] { return bool(shownTransporterPanel()); }, 10, "the transporter's panel");
    ap.shot("parked");
}

namespace {
bool areaTookTruck() { return isShownNow(hub()->blankScreen) || bool(shownTransporterPanel()); }
}  // namespace

void driveOntoMark(Autopilot& ap) {
    auto level = LevelData::instance;
    Ref<Object> mark = level ? level->object().findDeep("TruckPos") : Ref<Object>();
    if (!mark) throw ScenarioFailure("the level has no mark for the transporter");
    const Vec3 head = mark->transform().position() + mark->transform().forward() * 6.f;
    const Vec3 beacon = mark->transform().position() + mark->transform().forward() * 3.f;
    // Round the yard by the route drawn to the mark's beacon, at yard pace, until the area takes the truck;
    // a route that leaves the yard to come back to a mark in plain sight is not worth following.
    ap.wait(0.5);
    auto ribbon = Object::findOfType<content::RouteRibbon>();
    float drawn = 0;
    if (ribbon)
        for (size_t i = 1; i < ribbon->line().size(); ++i)
            drawn += glm::length(flat(ribbon->line()[i] - ribbon->line()[i - 1]));
    const float straight = glm::length(flat(beacon - hub()->Player->transform().position()));
    if (drawn > 0 && drawn < straight * 1.5f + 10)
        followRibbon(ap, hub()->Player, beacon, 1.5f, 60, "the transporter's mark", {6, 4.5f, 3}, areaTookTruck,
                     mark->transform().forward());
    ap.shot("on-the-mark");
    if (!shownTransporterPanel()) parkInArea(ap, head);
}

}  // namespace playtest
