#include "RouteFollow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/screens/MapViews.h"
#include "engine/input/Keys.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"
#include "playtest/scenarios/Streets.h"

using namespace hy;

namespace playtest {

TrafficAhead trafficAhead(const std::vector<Vec3>& line, const Object& vehicle, float reach) {
    TrafficAhead best;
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

TrafficAhead keepBehindTraffic(Autopilot& ap, const std::vector<Vec3>& line, const Ref<Object>& truck, float v,
                               float& want, Vec3& aim, double& waitingSince) {
    const TrafficAhead in = trafficAhead(line, *truck, 8 + v * 2.f);
    const float ahead = in.along;
    if (ahead < 1e8f) want = std::min(want, std::max(0.f, (ahead - 6) * 0.5f));
    // A car in the way that stands waiting for us (a standoff in a junction): push it aside. What it waits
    // for may be the trailer we pull, which hangs in the scene on its own.
    const auto ours = [&](const Ref<Object>& o) {
        if (!o) return false;
        if (o == truck || o->isChildOf(*truck)) return true;
        auto trailer = o->getInParent<vehicle::Trailer>();
        return trailer && trailer->attached() && trailer->car() && &trailer->car()->object() == truck.get();
    };
    if (in.car && v < 0.3f && in.car->speed() < 0.1f && ours(in.car->blocker())) {
        if (waitingSince < 0) waitingSince = ap.gameSeconds();
        if (ap.gameSeconds() - waitingSince > 4) {
            aim = in.car->transform().position();
            want = 2;
        }
    } else if (v > 1) {
        waitingSince = -1;
    }
    return in;
}

void driveKeys(Autopilot& ap, bool forward, bool back, int steer) {
    auto key = [&](input::Key k, bool down) {
        if (down)
            ap.keyDown(k);
        else
            ap.keyUp(k);
    };
    key(input::Key::W, forward);
    key(input::Key::S, back);
    key(input::Key::A, steer < 0);
    key(input::Key::D, steer > 0);
}

float turnTo(Vec3 at, Vec3 fwd, Vec3 p) {
    Vec3 to = p - at;
    to.y = 0;
    return glm::length(to) > 0.1f ? signedAngle(fwd, to, axis::up) : 0.f;
}

int steerFor(float angle) { return angle > 2.5f ? 1 : (angle < -2.5f ? -1 : 0); }

void holdSpeed(Autopilot& ap, float v, float want, int steer) {
    const bool slower = v > want * 1.25f + 0.3f || (want < 0.5f && v > 0.2f);
    driveKeys(ap, v < want, slower, steer);
}

bool fillUpWhenLow(Autopilot& ap) {
    if (ap.handsOff() || !hub() || !hub()->Player || !hub()->FuelBarUI) return false;
    auto warning = ap.findObject("LowFuelWarning");
    if (!warning || !warning->activeInHierarchy() || !ui::isTappable(*hub()->FuelBarUI)) return false;
    driveKeys(ap, false, false, 0);
    ap.keyUp(input::Key::Space);
    ap.tapName("FuelBarUI");
    ap.waitForTappable("WatchVideo", 5);
    watchVideo(ap, "WatchVideo", "low-fuel", 15);
    auto car = hub()->Player->get<vehicle::CarController>();
    ap.waitFor([&] { return !car || car->fuelLevel() > 0.99f; }, 5, "the tank to fill up");
    return true;
}

bool heldBehind(double now, const Object& vehicle, const TrafficAhead& in, bool atLight, float angle, float v,
                float want, BackOff& back, double& since) {
    bool askew = false;
    if (in.car && !atLight && v < 0.3f && want < 0.5f && in.car->speed() < 0.1f && !back.reversing(now)) {
        const Vec3 its = flat(in.car->transform().forward()), ours = flat(vehicle.transform().forward());
        askew =
            std::fabs(angle) > 25 || (glm::length(its) > 1e-3f && glm::length(ours) > 1e-3f &&
                                      glm::dot(glm::normalize(its), glm::normalize(ours)) < std::cos(25 * kDeg2Rad));
    }
    if (!askew) {
        since = -1;
        return false;
    }
    if (since < 0) since = now;
    if (now - since <= 4) return false;
    back.reverse(now, 2.5, steerFor(angle));
    since = -1;
    return true;
}

bool BackOff::stuck(double now, float v, float want, int steer) {
    if (!(want >= 0.5f && v < 0.3f)) {
        stuckSince = -1;
        return false;
    }
    if (stuckSince < 0) stuckSince = now;
    if (now - stuckSince <= 5) return false;
    reverse(now, 2.5, steer);
    stuckSince = -1;
    return true;
}

namespace {

/// A unit vector across the ground.
Vec3 across(Vec3 v) { return glm::normalize(flat(v) + Vec3(0, 1e-6f, 0)); }

/// What the front of a vehicle stands against: the nearest thing (not the ground, not its own body) some way
/// ahead of its nose, and on which side of its middle it stands (-1 left, 1 right, 0 nothing found).
struct InTheWay {
    int side = 0;
    Vec3 point{0};
};
InTheWay inTheWay(const Object& vehicle) {
    InTheWay best;
    auto rb = vehicle.get<Rigidbody>();
    const Transform& t = vehicle.transform();
    const Vec3 fwd = across(t.forward()), right = across(t.right());
    float nearest = 1e9f;
    std::vector<std::pair<float, float>> hits;  // distance, offset to the right
    for (float height : {0.6f, 1.4f})
        for (float offset : {-1.5f, -0.75f, 0.f, 0.75f, 1.5f}) {
            RaycastHit hit;
            const Vec3 from = t.position() + Vec3(0, height, 0) + right * offset;
            if (!physics::raycastIgnoring(from, fwd, rb.get(), hit, 7, physics::AllLayers,
                                          QueryTriggerInteraction::Ignore))
                continue;
            if (std::fabs(hit.normal.y) > 0.6f) continue;  // the ground rising ahead
            hits.push_back({hit.distance, offset});
            if (hit.distance < nearest) nearest = hit.distance, best.point = hit.point;
        }
    float sideSum = 0;
    for (auto [d, offset] : hits)
        if (d < nearest + 0.5f) sideSum += offset;
    best.side = sideSum > 0 ? 1 : (sideSum < 0 ? -1 : 0);
    return best;
}

/// The lanes from where the vehicle is to `goal`, reached heading `arriveFwd`, by the streets' way (empty when
/// the vehicle is off the roads, or when the way runs much longer than the drawn route, `drawn` metres).
std::vector<Vec3> laneWay(Vec3 at, Vec3 fwd, Vec3 goal, Vec3 arriveFwd, float drawn) {
    const Streets& st = streets();
    const auto gateNear = [&](Vec3 p) {
        const int g = st.nearestGate(p);
        return g >= 0 && flat(st.node(st.d.roads.links[size_t(g)].to), p) < 60;
    };
    // Out of a yard by the drawn route: the lanes from its gate on, once the vehicle heads along the road.
    if (st.offRoad(at)) return {};
    {
        auto [l, t] = st.nearestLink(at);
        const auto line = st.d.roads.centreline(l);
        const float step = 2.f / std::max(1.f, world::polylineLength(line));
        const Vec3 along = flat(Streets::pointAlong(line, std::min(1.f, t + step)) -
                                Streets::pointAlong(line, std::max(0.f, t - step)));
        if (glm::length(along) < 1e-3f || std::fabs(glm::dot(glm::normalize(along), glm::normalize(flat(fwd)))) < 0.94f)
            return {};
    }
    // A goal off the roads with no gate near: the way runs to the road beside it, and the drawn route on.
    if (st.offRoad(goal) && !gateNear(goal)) {
        auto [l, t] = st.nearestLink(goal);
        goal = Streets::flatten(Streets::pointAlong(st.d.roads.centreline(l), t));
    }
    std::vector<Vec3> way = st.way(flat(at), flat(fwd), flat(goal), flat(arriveFwd));
    if (way.empty()) return {};
    float length = flat(way.front(), at);
    for (size_t i = 1; i < way.size(); ++i) length += flat(way[i], way[i - 1]);
    if (drawn < 400 && length > drawn * 1.5f + 60) return {};
    // From where the vehicle is, in its lane.
    way.insert(way.begin(), flat(at));
    return way;
}

/// Where along a fixed line of lane points the vehicle has got: the segment it is on.
struct LaneLine {
    std::vector<Vec3> points;
    size_t segment = 0;

    bool empty() const { return points.size() < 2 || segment + 1 >= points.size(); }
    /// Moves on past the points the vehicle at `at` has passed; the metres from it to the segment it is on.
    float advance(Vec3 at) {
        at = flat(at);
        while (segment + 1 < points.size()) {
            const Vec3 d = flat(points[segment + 1] - points[segment]);
            if (glm::dot(at - flat(points[segment + 1]), d) <= 0) break;
            ++segment;
        }
        if (empty()) return 0;
        return distanceTo(at);
    }
    float distanceTo(Vec3 at) const {
        const Vec3 a = flat(points[segment]), ab = flat(points[segment + 1]) - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 1e-6f ? std::clamp(glm::dot(at - a, ab) / len2, 0.f, 1.f) : 0.f;
        return glm::length(a + ab * t - at);
    }
    /// The line ahead: from the vehicle's place on the segment it is on.
    std::vector<Vec3> ahead(Vec3 at) const {
        const Vec3 a = flat(points[segment]), ab = flat(points[segment + 1]) - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 1e-6f ? std::clamp(glm::dot(flat(at) - a, ab) / len2, 0.f, 1.f) : 0.f;
        std::vector<Vec3> out{a + ab * t};
        for (size_t i = segment + 1; i < points.size(); ++i) out.push_back(flat(points[i]));
        return out;
    }
};

/// The fastest to go now so as to slow to `cornerSpeed` before the line ahead turns through a corner (its
/// heading turning 30 degrees or more within 12 m), braking gently.
float speedForCorners(const std::vector<Vec3>& line, float cornerSpeed) {
    float run = 0, best = 1e9f;
    for (size_t i = 1; i + 1 < line.size() && run < 60; ++i) {
        run += flat(line[i], line[i - 1]);
        // The heading's turn from this point over the next 12 m.
        const Vec3 d0 = flat(line[i] - line[i - 1]);
        float turned = 0, on = 0;
        for (size_t k = i; k + 1 < line.size() && on < 12; ++k) {
            const Vec3 d1 = flat(line[k + 1] - line[k]);
            if (glm::length(d0) > 1e-3f && glm::length(d1) > 1e-3f)
                turned = std::max(turned, std::fabs(signedAngle(d0, d1, axis::up)));
            on += glm::length(d1);
        }
        if (turned >= 30) {
            best = std::min(best, std::sqrt(cornerSpeed * cornerSpeed + 2.f * 2.5f * std::max(0.f, run - 2)));
            break;
        }
    }
    return best;
}

}  // namespace

void Unwedge::goRound(double now, const Object& vehicle, const BackOff& back, Vec3& aim, float& want) {
    if (back.reversing(now) || now >= roundUntil) return;
    const Transform& t = vehicle.transform();
    if (glm::dot(roundPoint - t.position(), across(t.forward())) < -0.5f) {
        roundUntil = -1;  // past it
        return;
    }
    aim = roundPoint - across(t.right()) * (float(roundSide) * 3.f) + across(t.forward()) * 2.f;
    want = std::min(want, 3.f);
}

bool Unwedge::wedged(double now, const Object& vehicle, bool held, int steer, BackOff& back) {
    const Vec3 at = vehicle.transform().position();
    if (held || since < 0 || flat(at, from) > reach) {
        from = at;
        since = now;
        return false;
    }
    if (now - since <= window) return false;
    const InTheWay block = inTheWay(vehicle);
    int side = block.side != 0 ? block.side : (steer != 0 ? steer : 1);
    if (flat(at, lastWedge) < 6 && side == roundSide) side = -side;
    lastWedge = at;
    roundSide = side;
    roundPoint = block.side != 0 ? block.point : at + across(vehicle.transform().forward()) * 4.f;
    const double backFor = 3;
    roundUntil = now + backFor + 6;
    back.reverse(now, backFor, -side);  // backing with the wheels toward it turns the nose away from it
    from = at;
    since = now;
    return true;
}

/// Drives along the route drawn on the road until within `radius` of the route's end.
void followRibbon(Autopilot& ap, const Ref<Object>& truck, Vec3 goal, float radius, double timeout,
                  const std::string& what, RouteSpeeds speeds, bool (*done)(), Vec3 arriveFwd) {
    auto ribbon = Object::findOfType<content::RouteRibbon>();
    if (!ribbon) throw ScenarioFailure("no route drawn on the road");
    double until = ap.gameSeconds() + timeout;
    double waitingSince = -1, heldSince = -1;
    BackOff back;
    Unwedge unwedge;
    // The streets' lanes as far as they take the vehicle toward the goal; the drawn route on from there.
    LaneLine lanes;
    double planAt = ap.gameSeconds();
    bool planned = false;
    for (;;) {
        if (!truck) throw ScenarioFailure("the vehicle is gone");
        const Vec3 at = truck->transform().position();
        if (flat(at, goal) < radius || (done && done())) break;
        if (ap.gameSeconds() > until)
            throw ScenarioFailure(
                fmt::format("did not reach {} in {:.0f} s; {:.0f} m away", what, timeout, flat(at, goal)));
        if (const double before = ap.gameSeconds(); fillUpWhenLow(ap)) {
            until += ap.gameSeconds() - before;  // the game stood still meanwhile
            ap.shot("filled-up");
            lanes = {};
            planned = false;
            planAt = ap.gameSeconds() + 1;
            unwedge.forget();
            continue;
        }
        const float v = speedOf(truck);
        if (!planned && ap.gameSeconds() >= planAt && ribbon->line().size() >= 2) {
            // Once on the road heading along it (out of a yard, in its driveway), and again after straying from
            // the lanes; not for the last few metres.
            const auto& drawnLine = ribbon->line();
            float drawn = 0;
            for (size_t i = 1; i < drawnLine.size(); ++i) drawn += flat(drawnLine[i], drawnLine[i - 1]);
            const Vec3 toFwd = glm::length(flat(arriveFwd)) > 1e-3f
                                   ? flat(arriveFwd)
                                   : flat(drawnLine.back() - drawnLine[drawnLine.size() - 2]);
            if (drawn > 60) lanes = {laneWay(at, truck->transform().forward(), goal, toFwd, drawn), 0};
            planned = !lanes.points.empty();
            planAt = ap.gameSeconds() + 1;
        }
        if (planned && !lanes.empty() && (lanes.advance(at) > 10 || streets().offRoad(at))) {
            lanes = {};
            planned = false;
            planAt = ap.gameSeconds() + 2;
        }
        const bool byLanes = planned && !lanes.empty();
        // Aim at a point some way along the lanes or the drawn route.
        const std::vector<Vec3> laneLine = byLanes ? lanes.ahead(at) : std::vector<Vec3>{};
        const auto& line = byLanes ? laneLine : ribbon->line();
        Vec3 aim = goal;
        // In the lanes, a shorter look ahead keeps the truck on the corner's arc.
        const float lookAhead = byLanes ? std::clamp(5 + v * 0.7f, 6.f, 14.f) : std::clamp(6 + v * 0.9f, 8.f, 18.f);
        if (line.size() >= 2) {
            // A corner of the route that the vehicle has cut lies close behind it: aim from beyond it.
            Vec3 heading = truck->transform().forward();
            heading.y = 0;
            size_t first = 0;
            while (first + 2 < line.size() && flat(line[first + 1], at) < 8) {
                Vec3 to = line[first + 1] - at;
                to.y = 0;
                if (glm::dot(to, heading) >= 0) break;
                ++first;
            }
            float run = flat(line[first], at);
            aim = line.back();
            for (size_t i = first + 1; i < line.size(); ++i) {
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
        auto angleTo = [&](Vec3 p) { return turnTo(at, fwd, p); };
        float angle = angleTo(aim);
        float want = std::fabs(angle) > 30 ? speeds.sharp : (std::fabs(angle) > 12 ? speeds.bend : speeds.straight);
        want = std::min(want, std::max(3.f, flat(at, goal) * 0.3f));
        if (byLanes) want = std::min(want, speedForCorners(line, speeds.sharp));
        const TrafficAhead in = keepBehindTraffic(ap, line, truck, v, want, aim, waitingSince);
        // Behind the stop line while the light is red, without the time running out.
        const float lights = speedForLights(*truck, fwd, v);
        want = std::min(want, lights);
        const double now = ap.gameSeconds();
        unwedge.goRound(now, *truck, back, aim, want);
        angle = angleTo(aim);
        const int steer = steerFor(angle);

        if (unwedge.wedged(now, *truck, want < 0.5f, steer, back)) ap.shot("backing-away");
        if (heldBehind(now, *truck, in, lights < 1e8f, angle, v, want, back, heldSince)) ap.shot("backing-out");
        // Standing at a red light: on the handbrake, so that it does not roll on over the line meanwhile.
        const bool parked = lights < 0.5f && v < 0.5f && !back.reversing(now);
        parked ? ap.keyDown(input::Key::Space) : ap.keyUp(input::Key::Space);
        if (back.reversing(now)) {
            driveKeys(ap, false, true, back.reverseSteer);
        } else {
            back.stuck(now, v, want, steer);
            holdSpeed(ap, v, want, steer);
        }
        const double before = ap.gameSeconds();
        ap.frame();
        if (lights < 1e8f && v < 0.5f) until += ap.gameSeconds() - before;
    }
    ap.keyUp(input::Key::Space);
    driveKeys(ap, false, false, 0);
}

}  // namespace playtest
