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
#include "kits/traffic/TrafficCar.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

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
                  const std::string& what, RouteSpeeds speeds, bool (*done)()) {
    auto ribbon = Object::findOfType<content::RouteRibbon>();
    if (!ribbon) throw ScenarioFailure("no route drawn on the road");
    double until = ap.gameSeconds() + timeout;
    double waitingSince = -1;
    BackOff back;
    Unwedge unwedge;
    for (;;) {
        if (!truck) throw ScenarioFailure("the vehicle is gone");
        const Vec3 at = truck->transform().position();
        if (flat(at, goal) < radius || (done && done())) break;
        if (ap.gameSeconds() > until)
            throw ScenarioFailure(
                fmt::format("did not reach {} in {:.0f} s; {:.0f} m away", what, timeout, flat(at, goal)));
        const float v = speedOf(truck);
        // Aim at a point some way along the drawn route.
        const auto& line = ribbon->line();
        Vec3 aim = goal;
        const float lookAhead = std::clamp(6 + v * 0.9f, 8.f, 18.f);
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
        keepBehindTraffic(ap, line, truck, v, want, aim, waitingSince);
        // Behind the stop line while the light is red, without the time running out.
        const float lights = speedForLights(*truck, fwd, v);
        want = std::min(want, lights);
        const double now = ap.gameSeconds();
        unwedge.goRound(now, *truck, back, aim, want);
        angle = angleTo(aim);
        const int steer = steerFor(angle);

        if (unwedge.wedged(now, *truck, want < 0.5f, steer, back)) ap.shot("backing-away");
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
    driveKeys(ap, false, false, 0);
}

}  // namespace playtest
