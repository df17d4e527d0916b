// A drive round the city in the first cargo level's tractor, with the traffic on: each leg is picked by a
// tap on a place's pin on the full map and driven by following the route drawn on the road.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/screens/MapViews.h"
#include "engine/input/Keys.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/keepWhileTransitioning.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::ScenarioFailure;

Ref<GameManager> hub() { return GameManager::instance; }
bool isShownNow(const Ref<Object>& o) { return o && o->activeInHierarchy(); }
float flat(Vec3 a, Vec3 b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

int levelPlaying() {
    auto m = LevelManager::instance;
    auto l = LevelData::instance;
    if (!m || !l || !l->object().activeInHierarchy()) return 0;
    return m->levelNumber;
}

/// From the first scene to the first cargo level, driving the tractor.
void intoTheFirstLevel(Autopilot& ap) {
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    ap.waitForText("CHOOSE YOUR DRIVER", 30);
    ap.tapName("Woman");
    ap.tapName("Continue");
    ap.waitForText("DRESS FOR WORK", 10);
    ap.tapName("NextToName");
    ap.waitForText("WHAT SHALL WE CALL YOU?", 10);
    ap.tapName("Done");
    ap.waitForText("PLAY", 30);
    ap.tapName("Play");
    ap.waitForText("CHOOSE YOUR WORK", 10);
    ap.tapName("CargoDelivery");
    ap.waitForText("CHOOSE A LEVEL", 10);
    Ref<Object> slot;
    ap.waitFor(
        [&] {
            auto list = Object::find("CargoDeliveryLevels");
            auto level = list ? list->findDeep("Level1") : Ref<Object>();
            auto open = level ? level->findChild("Open") : Ref<Object>();
            if (open && ui::isTappable(*open)) slot = open;
            return bool(slot);
        },
        10, "the first level's button");
    ap.tap(slot);
    ap.waitForText("GARAGE", 15);
    ap.tapName("DriveNow");
    ap.waitFor(
        [] {
            auto lt = keepWhileTransitioning::instance;
            return levelPlaying() == 1 && lt && !isShownNow(lt->selectedLoadingScreen);
        },
        90, "the level behind the loading screen");
    ap.levelStarted();
    ap.waitFor([] { return hub() && isShownNow(hub()->character) && hub()->Player; }, 30, "the character");
    Ref<Object> handle = hub()->Player->findDeep("HandleTrigger");
    if (!handle) throw ScenarioFailure("the tractor has no door handle");
    ap.walkTo(hub()->character, handle->transform().position(), 0.6f, 40);
    ap.tapName("GetinButton");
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
float speedOf(const Ref<Object>& v) {
    auto rb = v ? v->get<Rigidbody>() : Ref<Rigidbody>();
    return rb ? glm::length(rb->velocity()) : 0.f;
}

/// The nearest traffic car on the drawn route ahead (within `reach` metres along it) and how far along it
/// stands; cars in the other lane or beside the route are no obstacle.
struct Ahead {
    float along = 1e9f;
    Ref<traffic::TrafficCar> car;
};
Ahead trafficAhead(const std::vector<Vec3>& line, const Object& vehicle, float reach) {
    Ahead best;
    if (line.size() < 2) return best;
    const Vec3 at = vehicle.transform().position();
    Vec3 fwd = vehicle.transform().forward();
    fwd.y = 0;
    for (auto& car : Object::findAllOfType<traffic::TrafficCar>()) {
        if (!car->object().activeInHierarchy() || car->knocked()) continue;
        const Vec3 p = car->transform().position();
        if (glm::dot(p - at, fwd) < 1) continue;  // beside or behind
        // Oncoming cars keep to their lane, and one standing across the way waits for us: only a car
        // going our way, or crossing in front of us, is waited for.
        Vec3 heading = car->transform().forward();
        heading.y = 0;
        const float along = glm::dot(glm::normalize(heading), glm::normalize(fwd));
        if (along < -0.5f || (along < 0.5f && car->speed() < 0.5f)) continue;
        float run = 0;
        for (size_t i = 1; i < line.size() && run < reach; ++i) {
            Vec2 a{line[i - 1].x, line[i - 1].z}, b{line[i].x, line[i].z}, q{p.x, p.z};
            const Vec2 ab = b - a;
            const float len = glm::length(ab);
            if (len < 1e-3f) continue;
            const float t = std::clamp(glm::dot(q - a, ab) / (len * len), 0.f, 1.f);
            if (glm::length(q - (a + ab * t)) < 2.4f) {
                if (run + t * len < best.along) best = {run + t * len, car};
                break;
            }
            run += len;
        }
    }
    return best;
}

/// Drives along the route drawn on the road until within `radius` of the route's end.
void followRoute(Autopilot& ap, const std::string& place, float radius = 18, double timeout = 400) {
    Ref<Object> truck = hub()->Player;
    auto ribbon = Object::findOfType<content::RouteRibbon>();
    auto beacon = Object::find("DestinationBeacon");
    if (!ribbon || !beacon) throw ScenarioFailure("no route drawn on the road");
    const double until = ap.gameSeconds() + timeout;
    double stuckSince = -1, reverseUntil = -1, waitingSince = -1;
    int reverseSteer = 0;
    auto key = [&](input::Key k, bool down) {
        if (down)
            ap.keyDown(k);
        else
            ap.keyUp(k);
    };
    auto keys = [&](bool w, bool s, int steer) {
        key(input::Key::W, w);
        key(input::Key::S, s);
        key(input::Key::A, steer < 0);
        key(input::Key::D, steer > 0);
    };
    for (;;) {
        if (!truck) throw ScenarioFailure("the vehicle is gone");
        const Vec3 at = truck->transform().position();
        const Vec3 goal = beacon->transform().position();
        if (flat(at, goal) < radius) break;
        if (ap.gameSeconds() > until)
            throw ScenarioFailure(
                fmt::format("did not reach {} in {:.0f} s; {:.0f} m away", place, timeout, flat(at, goal)));
        const float v = speedOf(truck);
        // Aim at a point some way along the drawn route.
        const auto& line = ribbon->line();
        Vec3 aim = goal;
        const float lookAhead = std::clamp(6 + v * 0.9f, 8.f, 18.f);
        if (line.size() >= 2) {
            float run = flat(line.front(), at);
            aim = line.back();
            for (size_t i = 1; i < line.size(); ++i) {
                const float l = flat(line[i], line[i - 1]);
                if (run + l >= lookAhead) {
                    aim = line[i - 1] + (line[i] - line[i - 1]) * ((lookAhead - run) / std::max(l, 1e-3f));
                    break;
                }
                run += l;
            }
        }
        Vec3 fwd = truck->transform().forward();
        fwd.y = 0;
        auto angleTo = [&](Vec3 p) {
            Vec3 to = p - at;
            to.y = 0;
            return glm::length(to) > 0.1f ? signedAngle(fwd, to, axis::up) : 0.f;
        };
        float angle = angleTo(aim);
        float want = std::fabs(angle) > 30 ? 4.f : (std::fabs(angle) > 12 ? 7.f : 11.f);
        want = std::min(want, std::max(3.f, flat(at, goal) * 0.3f));
        const Ahead in = trafficAhead(line, *truck, 8 + v * 2.f);
        const float ahead = in.along;
        if (ahead < 1e8f) want = std::min(want, std::max(0.f, (ahead - 6) * 0.5f));
        // A car in the way that stands waiting for us (a standoff in a junction): push it aside.
        if (in.car && v < 0.3f && in.car->speed() < 0.1f && in.car->blocker() &&
            (in.car->blocker() == truck || in.car->blocker()->isChildOf(*truck))) {
            if (waitingSince < 0) waitingSince = ap.gameSeconds();
            if (ap.gameSeconds() - waitingSince > 4) {
                aim = in.car->transform().position();
                want = 2;
            }
        } else if (v > 1) {
            waitingSince = -1;
        }
        angle = angleTo(aim);
        const int steer = angle > 2.5f ? 1 : (angle < -2.5f ? -1 : 0);

        const double now = ap.gameSeconds();
        if (now < reverseUntil) {
            keys(false, true, reverseSteer);
        } else {
            // Pressed against something that is not traffic: back off a little and try again.
            if (want >= 0.5f && v < 0.3f) {
                if (stuckSince < 0) stuckSince = now;
                if (now - stuckSince > 5) {
                    reverseUntil = now + 2.5;
                    reverseSteer = -steer;
                    stuckSince = -1;
                }
            } else {
                stuckSince = -1;
            }
            keys(v<want, v> want * 1.25f + 0.3f || (want < 0.5f && v > 0.2f), steer);
        }
        ap.frame();
    }
    keys(false, true, 0);
    ap.wait(1.5);
    keys(false, false, 0);
    ap.shot("at-" + place);
}

/// The places of the tour, in order: each must be a named site of the world with a pin on the map.
const std::vector<std::string> tour = {"DeliveryGate", "CarStart", "DepotGate"};

playtest::Scenario cityTour(
    "city",
    [](Autopilot& ap) {
        intoTheFirstLevel(ap);
        auto traffic = traffic::TrafficSystem::first();
        if (!traffic || traffic->density() <= 0) throw ScenarioFailure("the city has no traffic");
        for (const auto& place : tour) {
            ap.waitFor([&] { return bool(pin(place)); }, 5, "the place's pin: " + place);
            routeByTap(ap, place);
            followRoute(ap, place);
        }
        if (traffic->driving() <= 0) throw ScenarioFailure("no traffic drove during the tour");
    },
    1800);

}  // namespace
