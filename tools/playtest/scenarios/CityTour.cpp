// Tours of the whole map in the first cargo level's tractor, with the traffic on: each leg is picked by a
// tap on a place's pin on the full map and driven by following the route drawn on the road. "city" drives
// through downtown, the suburbs, the ring road, the industrial quarter and the docks and knocks down a
// roadside prop on the way, which must stand again later; "city/country" drives out into the countryside
// (the refinery, the landfill, the quarry, a farm and the airfield) and back downtown.
// The graphics level is chosen on the settings screen first: ULTRA, where the knock-down props stand, or
// the level named by CITY_TOUR_GRAPHICS (LOW, MEDIUM, HIGH or ULTRA), to look at the others.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "content/screens/MapViews.h"
#include "engine/input/Keys.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/openworld/DamageSystem.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"
#include "playtest/scenarios/RouteFollow.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::BackOff;
using playtest::flat;
using playtest::ScenarioFailure;
using playtest::shownValue;

using playtest::driveKeys;
using playtest::holdSpeed;
using playtest::hub;
using playtest::isShownNow;
using playtest::keepBehindTraffic;
using playtest::levelPlaying;
using playtest::speedOf;
using playtest::steerFor;
using playtest::TrafficAhead;
using playtest::turnTo;
using playtest::Unwedge;
/// The graphics level the tour is played at.
std::string tourGraphics() {
    const char* v = std::getenv("CITY_TOUR_GRAPHICS");
    return v && *v ? v : "ULTRA";
}

/// On the settings screen, steps the graphics level until it shows `level`, and goes back to the menu.
void chooseGraphics(Autopilot& ap, const std::string& level) {
    ap.tapName("SettingsButton");
    ap.waitForText("SETTINGS", 5);
    for (int i = 0; i < 4 && shownValue(ap, "Quality") != level; ++i) {
        const std::string before = shownValue(ap, "Quality");
        ap.tapName("QualityNext");
        ap.waitFor([&] { return shownValue(ap, "Quality") != before; }, 3, "the graphics level to change");
    }
    if (shownValue(ap, "Quality") != level) throw ScenarioFailure("the settings offer no graphics level " + level);
    ap.shot("graphics-" + level);
    ap.pressKey(input::Key::Escape);
    ap.waitForText("PLAY", 5);
}

/// From the first scene to the first cargo level, driving the tractor.
void intoTheFirstLevel(Autopilot& ap) {
    playtest::createDriver(ap);
    chooseGraphics(ap, tourGraphics());
    playtest::openCargoGarage(ap, 1);
    ap.tapName("DriveNow");
    ap.waitFor(
        [] {
            auto lt = keepWhileTransitioning::instance;
            return levelPlaying() == 1 && lt && !isShownNow(lt->selectedLoadingScreen);
        },
        90, "the level behind the loading screen");
    ap.levelStarted();
    playtest::walkToVehicleAndGetIn(ap);
    ap.waitFor([] { return hub() && isShownNow(hub()->truckControls) && hub()->Player; }, 40, "the driving controls");
    ap.shot("driving");
}

/// The pin of a place on the full map.
Ref<Object> pin(const std::string& place) {
    auto map = hub() && hub()->Minimap ? hub()->Minimap->findDeep("Picture") : Ref<Object>();
    return map ? map->findChild(place) : Ref<Object>();
}

/// Opens the full map, brings a place's pin into view, taps it and closes the map again.
void routeByTap(Autopilot& ap, const std::string& place) {
    ap.tapName("MinimapSmallMask");
    ap.waitForTappable("CloseMap", 5);
    ap.wait(0.3);
    const Vec2 screen{float(screen::width()), float(screen::height())};
    const Vec2 centre = screen * 0.5f;
    for (int tries = 0; tries < 4; ++tries) {
        Ref<Object> p = pin(place);
        if (!p) throw ScenarioFailure(fmt::format("no pin of {} on the map", place));
        Vec2 at = ui::rectOf(*p).screenRect().center();
        const bool inView =
            at.x > screen.x * 0.2f && at.x < screen.x * 0.8f && at.y > screen.y * 0.2f && at.y < screen.y * 0.75f;
        if (inView && ui::isTappable(*p)) break;
        // Drag the map by the way from the pin to the middle of the screen (a drag moves the map with it).
        Vec2 by = centre - at;
        const float most = std::min(screen.x, screen.y) * 0.4f;
        if (glm::length(by) > most) by *= most / glm::length(by);
        ap.drag(centre - by * 0.5f, centre + by * 0.5f, 0.25);
        ap.wait(0.1);
    }
    ap.shot("full-map-" + place);
    ap.tap(pin(place));
    ap.wait(0.2);
    ap.tapName("CloseMap");
    ap.wait(0.3);
}

/// The vehicle's speed, m/s.
/// Where on the map a point lies, to name the pictures taken there.
std::string districtAt(Vec3 p) {
    if (p.x < -395 || (p.z < -395 && p.x < 90)) return "countryside";
    if (p.x > 300 && p.z < -250) return "docks";
    if (p.x > 300) return "industrial";
    auto near = [](float a, float b) { return std::fabs(a - b) < 14; };
    if ((near(p.x, -270) || near(p.x, 270)) && p.z > -220 && p.z < 390) return "ring-road";
    if ((near(p.z, -210) || near(p.z, 380)) && std::fabs(p.x) < 280) return "ring-road";
    if (std::fabs(p.x) > 280 || p.z < -220 || p.z > 390) return "woods";
    if (p.z > 110) return "suburbs";
    return "downtown";
}

/// How far along the line, and how far beside it, a point lies (seen from above).
struct OnLine {
    float along = 0, beside = 1e9f;
};
OnLine placeOnLine(const std::vector<Vec3>& line, Vec3 p) {
    OnLine best;
    float run = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        Vec2 a{line[i - 1].x, line[i - 1].z}, b{line[i].x, line[i].z}, q{p.x, p.z};
        const Vec2 ab = b - a;
        const float len = glm::length(ab);
        if (len < 1e-3f) continue;
        const float t = std::clamp(glm::dot(q - a, ab) / (len * len), 0.f, 1.f);
        const float d = glm::length(q - (a + ab * t));
        if (d < best.beside) best = {run + t * len, d};
        run += len;
    }
    return best;
}

/// A roadside prop the tour means to knock down, and what became of it.
struct Knock {
    Ref<DamageSystem> prop;
    bool hit = false;
    double hitAt = -1;
};

/// The first knock-down prop standing beside the drawn route, some way ahead: the one to drive into.
Ref<DamageSystem> propBesideTheRoute(const std::vector<Vec3>& line) {
    Ref<DamageSystem> best;
    float bestAlong = 1e9f;
    for (auto& ds : Object::findAllOfType<DamageSystem>()) {
        if (!ds->object().activeInHierarchy() || ds->isDamaged) continue;
        const OnLine on = placeOnLine(line, ds->transform().position());
        if (on.beside < 7 && on.along > 40 && on.along < 380 && on.along < bestAlong) best = ds, bestAlong = on.along;
    }
    return best;
}

/// A HUD bar's fill, as it shows.
float barShown(const Ref<Object>& bar) {
    auto fill = bar ? bar->findChild("Fill") : Ref<Object>();
    auto img = fill ? fill->get<Image>() : Ref<Image>();
    return img ? img->fillAmount : 1.f;
}
float healthShown() { return barShown(hub() ? hub()->RepairBarUI : Ref<Object>()); }
float fuelShown() { return barShown(hub() ? hub()->FuelBarUI : Ref<Object>()); }

/// A long tour empties the tank and the traffic dents the truck: when the low-fuel warning blinks, or the
/// health bar runs low, stop, tap the bar and take the dialogue's video that fills up or repairs at once.
/// Returns whether it stopped for that.
/// Between legs (`between`), where the truck stands out of the way, it tops up before the tank runs low.
bool topUp(Autopilot& ap, bool between = false) {
    auto lowFuel = hub() && hub()->MainCanvas ? hub()->MainCanvas->findDeep("LowFuelWarning") : Ref<Object>();
    const bool fuel = (isShownNow(lowFuel) && fuelShown() < 0.25f) || (between && fuelShown() < 0.7f);
    const bool repair = !fuel && healthShown() < (between ? 0.5f : 0.3f);
    if (!fuel && !repair) return false;
    for (auto k : {input::Key::W, input::Key::S, input::Key::A, input::Key::D}) ap.keyUp(k);
    // Brake against the way it rolls (S backs up once it stands, W brakes a truck rolling back).
    // (Where it will not come to rest, wedged or on a slope, the dialogue is opened all the same.)
    for (double until = ap.gameSeconds() + 8; ap.gameSeconds() < until && speedOf(hub()->Player) > 0.3f;) {
        Ref<Object> truck = hub()->Player;
        auto rb = truck ? truck->get<Rigidbody>() : Ref<Rigidbody>();
        const float along = rb ? glm::dot(rb->velocity(), truck->transform().forward()) : 0.f;
        if (along > 0.3f)
            ap.keyDown(input::Key::S);
        else
            ap.keyUp(input::Key::S);
        if (along < -0.3f)
            ap.keyDown(input::Key::W);
        else
            ap.keyUp(input::Key::W);
        ap.frame();
    }
    ap.keyUp(input::Key::S);
    ap.keyUp(input::Key::W);
    ap.tapName(fuel ? "FuelBarUI" : "RepairBarUI");
    ap.waitForTappable("WatchVideo", 5);
    ap.shot(fuel ? "low-fuel" : "damaged");
    ap.tapName("WatchVideo");
    ap.waitFor([&] { return bool(ap.findObject("RewardedVideo")); }, 5, "the video to start");
    ap.waitFor([&] { return !ap.findObject("RewardedVideo"); }, 40, "the video to end");
    // The bars catch up within a second.
    ap.waitFor([&] { return fuel ? fuelShown() > 0.9f && !isShownNow(hub()->lowFuelPanel) : healthShown() > 0.9f; }, 5,
               fuel ? "the fuel bar to show a full tank" : "the health bar to show the repair");
    ap.shot(fuel ? "filled-up" : "repaired");
    return true;
}

/// Drives along the route drawn on the road until within `radius` of the route's end, taking a picture
/// every `shotEvery` metres. With a `knock` that has not been hit yet, drives into the first knock-down
/// prop beside the route on the way.
void followRoute(Autopilot& ap, const std::string& place, Knock* knock = nullptr, float radius = 10,
                 double timeout = 400) {
    Ref<Object> truck = hub()->Player;
    auto ribbon = Object::findOfType<content::RouteRibbon>();
    auto beacon = Object::find("DestinationBeacon");
    if (!ribbon || !beacon) throw ScenarioFailure("no route drawn on the road");
    const double until = ap.gameSeconds() + timeout;
    double waitingSince = -1, lastTurn = -100, overturnedSince = -1;
    double queuedSince = -1, passUntil = -1;
    int tries = 0;  // backing off in a row without getting anywhere
    Vec3 triedFrom = truck ? truck->transform().position() : Vec3(0);
    BackOff back;
    Unwedge unwedge;
    const float shotEvery = 160;
    double nextShotAt = ap.metresDriven() + shotEvery * 0.5;
    double progressAt = ap.metresDriven(), progressSince = ap.gameSeconds();
    if (knock && !knock->hit) knock->prop = propBesideTheRoute(ribbon->line());
    for (;;) {
        if (!truck) throw ScenarioFailure("the vehicle is gone");
        if (topUp(ap)) {
            // Filling up or repairing on the spot puts the level's own goal back on the map: route again.
            routeByTap(ap, place);
            unwedge.forget();
            continue;
        }
        const Vec3 at = truck->transform().position();
        // On its side, or wedged where backing off does not help: the reset button puts it upright on the road.
        const bool overturned = truck->transform().up().y < 0.6f && speedOf(truck) < 1;
        if (overturned && overturnedSince < 0) overturnedSince = ap.gameSeconds();
        if (!overturned) overturnedSince = -1;
        if ((overturned && ap.gameSeconds() - overturnedSince > 2) || tries >= 4) {
            ap.shot(fmt::format("{}-{}-on-the-way-to-{}", districtAt(at), overturned ? "overturned" : "wedged", place));
            driveKeys(ap, false, false, 0);
            ap.tapName("ResetButton");
            ap.wait(1.5);
            overturnedSince = -1;
            tries = 0;
            back.reverseUntil = -1;
            unwedge.forget();
            triedFrom = truck->transform().position();
            continue;
        }
        const Vec3 goal = beacon->transform().position();
        if (flat(at, goal) < radius) break;
        if (ap.gameSeconds() > until)
            throw ScenarioFailure(
                fmt::format("did not reach {} in {:.0f} s; {:.0f} m away", place, timeout, flat(at, goal)));
        if (ap.metresDriven() > progressAt + 10) {
            progressAt = ap.metresDriven();
            progressSince = ap.gameSeconds();
        } else if (ap.gameSeconds() - progressSince > 30) {
            ap.shot(fmt::format("{}-no-headway-on-the-way-to-{}", districtAt(at), place));
            progressSince = ap.gameSeconds();
        }
        if (ap.metresDriven() > nextShotAt) {
            ap.shot(fmt::format("{}-to-{}", districtAt(at), place));
            nextShotAt = ap.metresDriven() + shotEvery;
        }
        const float v = speedOf(truck);
        // Aim at a point some way along the drawn route, from the point of the line nearest the truck (the
        // line may start some way behind it); and slow down for a bend further on.
        const auto& line = ribbon->line();
        const OnLine here = line.size() >= 2 ? placeOnLine(line, at) : OnLine{};
        const float onLine = line.size() >= 2 ? here.along : 0.f;
        float lookAhead = std::clamp(6 + v * 0.9f, 8.f, 18.f);
        auto alongLine = [&](float target) {
            if (line.size() < 2) return goal;
            float run = 0;
            for (size_t i = 1; i < line.size(); ++i) {
                const float l = flat(line[i], line[i - 1]);
                if (run + l >= target)
                    return line[i - 1] + (line[i] - line[i - 1]) * ((target - run) / std::max(l, 1e-3f));
                run += l;
            }
            return line.back();
        };
        const Vec3 further = alongLine(onLine + 34);
        Vec3 fwd = truck->transform().forward();
        fwd.y = 0;
        auto angleTo = [&](Vec3 p) { return turnTo(at, fwd, p); };
        // Round a corner, or drifted off the lane, a nearer point keeps the truck off the kerbs and verges
        // that a far one would cut across.
        if (here.beside > 1.f || std::fabs(angleTo(alongLine(onLine + 20))) > 30) lookAhead = std::min(lookAhead, 7.f);
        // A bend of the road just ahead is followed closely, or the truck cuts across its inside kerb.
        if (std::fabs(angleTo(alongLine(onLine + 12))) > 12) lookAhead = std::min(lookAhead, 5.f);
        Vec3 aim = alongLine(onLine + lookAhead);
        float angle = angleTo(aim);
        float want = std::fabs(angle) > 30 ? 4.f : (std::fabs(angle) > 12 ? 7.f : 11.f);
        const float bend = std::fabs(angleTo(further));
        want = std::min(want, bend > 55 ? 3.5f : (bend > 35 ? 5.f : (bend > 18 ? 7.5f : 11.f)));
        want = std::min(want, std::max(3.f, flat(at, goal) * 0.3f));
        const TrafficAhead in = keepBehindTraffic(ap, line, truck, v, want, aim, waitingSince);
        // Held up behind a car that does not move on for a long while: pull out and pass it slowly.
        if (in.car && v < 0.3f) {
            if (queuedSince < 0) queuedSince = ap.gameSeconds();
        } else if (v > 1 && ap.gameSeconds() > passUntil) {
            queuedSince = -1;
        }
        if (queuedSince >= 0 && ap.gameSeconds() - queuedSince > 20 && passUntil < ap.gameSeconds()) {
            ap.shot(fmt::format("{}-held-up-on-the-way-to-{}", districtAt(at), place));
            passUntil = ap.gameSeconds() + 8;
            queuedSince = -1;
        }
        if (ap.gameSeconds() < passUntil) {
            Vec3 left = glm::cross(fwd, axis::up);  // right is +x when forward is +z
            if (glm::length(left) > 0.1f) aim += glm::normalize(left) * 3.2f;
            want = 3;
        }
        // The prop to knock down: slow down as it comes near and drive into it.
        if (knock && knock->prop && !knock->hit) {
            const Vec3 p = knock->prop->transform().position();
            if (knock->prop->isDamaged) {
                knock->hit = true;
                knock->hitAt = ap.gameSeconds();
                ap.shot("knocked-down-" + knock->prop->object().name);
            } else if (glm::dot(p - at, fwd) < -2) {
                knock->prop = propBesideTheRoute(line);  // missed: the next one
            } else if (flat(p, at) < 22) {
                aim = p;
                want = std::min(want, 5.f);
            }
        }
        const double now = ap.gameSeconds();
        unwedge.goRound(now, *truck, back, aim, want);
        angle = angleTo(aim);
        const int steer = steerFor(angle);

        if (unwedge.wedged(now, *truck, want < 0.5f, steer, back)) {
            ap.shot(fmt::format("{}-backing-away-on-the-way-to-{}", districtAt(at), place));
            tries = flat(at, triedFrom) < 6 ? tries + 1 : 1;
            triedFrom = at;
        }

        if (back.reversing(now)) {
            driveKeys(ap, false, true, back.reverseSteer);
        } else if (std::fabs(angle) > 110 && v < 4 && now - lastTurn > 6) {
            // The way on lies behind: turn in three moves, backing with the wheels turned the other way first.
            lastTurn = now;
            back.reverse(now, 3, steer);
            driveKeys(ap, false, true, back.reverseSteer);
        } else {
            if (back.stuck(now, v, want, steer)) {
                ap.shot(fmt::format("{}-stuck-on-the-way-to-{}", districtAt(at), place));
                tries = flat(at, triedFrom) < 6 ? tries + 1 : 1;
                triedFrom = at;
            }
            holdSpeed(ap, v, want, steer);
        }
        ap.frame();
    }
    driveKeys(ap, false, true, 0);
    ap.wait(1.5);
    driveKeys(ap, false, false, 0);
    ap.shot(fmt::format("{}-at-{}", districtAt(truck->transform().position()), place));
}

/// A place to drive to, and how near to it the leg ends.
struct Stop {
    std::string place;
    float radius = 10;
};

/// Drives to each place in turn, picked by a tap on its pin.
void drive(Autopilot& ap, const std::vector<Stop>& stops, Knock* knock = nullptr) {
    for (const auto& stop : stops) {
        ap.waitFor([&] { return bool(pin(stop.place)); }, 5, "the place's pin: " + stop.place);
        topUp(ap, true);
        routeByTap(ap, stop.place);
        followRoute(ap, stop.place, knock, stop.radius);
    }
}

Ref<traffic::TrafficSystem> trafficOn() {
    auto traffic = traffic::TrafficSystem::first();
    if (!traffic || traffic->density() <= 0) throw ScenarioFailure("the city has no traffic");
    return traffic;
}

/// Downtown, the suburbs, the ring road, the industrial quarter and the docks, and back downtown.
playtest::Scenario cityTour(
    "city",
    [](Autopilot& ap) {
        intoTheFirstLevel(ap);
        auto traffic = trafficOn();
        const bool knockDown = tourGraphics() == "ULTRA";
        Knock knock;
        drive(ap, {{"DeliveryGate"}, {"FuelStationElmRoad"}, {"TowYard"}}, knockDown ? &knock : nullptr);
        if (knockDown && !knock.hit) throw ScenarioFailure("passed no knock-down prop that could be driven into");
        drive(ap, {{"ContainerYard"}, {"DepotGate"}});
        if (knockDown) {
            // Gone ten seconds after the hit, it stands again where it stood once the player is far away.
            auto& prop = *knock.prop;
            ap.waitFor(
                [&] {
                    return !prop.isDamaged && prop.Children && prop.Children->activeInHierarchy() &&
                           flat(prop.transform().position(), prop.OrgPos) < 0.05f &&
                           std::fabs(prop.transform().position().y - prop.OrgPos.y) < 0.05f;
                },
                30, "the knocked-down prop to stand again");
        }
        if (traffic->driving() <= 0) throw ScenarioFailure("no traffic drove during the tour");
    },
    1800);

/// Out of the city to the refinery, the landfill, the quarry, a farm and the airfield, and back downtown.
playtest::Scenario countryTour(
    "city/country",
    [](Autopilot& ap) {
        intoTheFirstLevel(ap);
        auto traffic = trafficOn();
        // Each leg ends well inside its yard, where there is room to turn.
        drive(ap, {{"RefineryFill", 25},
                   {"Landfill", 40},
                   {"Quarry", 40},
                   {"FarmYard", 15},
                   {"AirfieldApron", 15},
                   {"DepotGate"}});
        if (traffic->driving() <= 0) throw ScenarioFailure("no traffic drove during the tour");
    },
    1800);

}  // namespace
