/*
 * Keeps a pool of traffic cars moving with a centre point, taking cars away and bringing them in
 * where the main camera does not see them. Fixed steps feed a clock that runs look() every
 * `lookSeconds`; it first takes away cars that are far, stuck, knocked or surplus, then lets
 * appear() fill up to `maxVehicles`. Slots in `cars_` and `ignored` share an index and must grow
 * together. onCreate() has to accept the lane graph and build the lane weights first, or no car
 * appears.
 */
#include "kits/traffic/TrafficSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/Visibility.h"

namespace hy::traffic {

namespace {
// Height is left out, so a car on a bridge counts as close to a point below it.
float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
constexpr int kAppearTries = 6;
constexpr int kAppearsPerLook = 2;
}  // namespace

Ref<TrafficSystem> TrafficSystem::first() { return Object::findOfType<TrafficSystem>(); }

void TrafficSystem::onCreate() {
    if (seed != 0) {
        state_ = seed;
    } else {
        // Two 31-bit draws fill the halves of the state; a nonzero seed instead repeats the same
        // sequence of draws.
        state_ = uint64_t(uint32_t(random::range(0, 0x7fffffff))) << 32 | uint32_t(random::range(0, 0x7fffffff));
    }
    if (!graph) {
        log::error("Traffic on {}: no lane graph", object().name);
        refused_ = true;
        return;
    }
    std::string bad = graph->problems();
    if (!bad.empty()) {
        log::error("Traffic on {}: lane graph refused: {}", object().name, bad);
        refused_ = true;
        return;
    }
    float sum = 0;
    laneWeights_.clear();
    for (auto& l : graph->lanes) {
        // Cars appear only on roads long enough to hold one clear of both ends.
        if (!l.junction && l.length > 14) sum += l.length;
        // Running sums, one entry per lane so that the index stays the lane number. Lanes of 20 m,
        // a junction and 30 m give 20, 20, 50: the junction adds nothing and cannot be drawn.
        laneWeights_.push_back(sum);
    }
}

float TrafficSystem::draw() {
    // splitmix64
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return float(z >> 40) / float(1ull << 24);
}

// Existing cars above a lowered density go at later looks, once they are out of sight.
void TrafficSystem::setDensity(int cars) { maxVehicles = std::max(0, cars); }

void TrafficSystem::setDistances(float add, float remove) {
    addDistance = add;
    // Removal never lies nearer than appearing, or new cars would be taken away at the next look:
    // add 200 with remove 150 gives 200 for both.
    removeDistance = std::max(add, remove);
}

Vec3 TrafficSystem::centre() const {
    if (target) return target->transform().position();
    if (auto cam = Camera::main()) return cam->transform().position();
    return object().transform().position();
}

bool TrafficSystem::inSight(Vec3 point) const {
    auto cam = Camera::main();
    if (!cam || !cam->isActiveAndEnabled()) return false;
    Vec3 eye = cam->transform().position();
    Vec3 p = point + Vec3(0, 1, 0);
    float dist = glm::length(p - eye);
    if (dist > sightDistance) return false;
    Vec3 v = cam->worldToViewportPoint(p);
    // Behind the camera, or more than a fifth of the view outside its edges; the margin keeps cars
    // from popping in as the camera turns a little.
    if (v.z <= 0 || v.x < -0.2f || v.x > 1.2f || v.y < -0.2f || v.y > 1.2f) return false;
    // Hidden behind buildings or hills (static geometry); cars and people do not hide it.
    RaycastHit hit;
    // The ray ends 3 m short of the point, so what stands right at the car does not hide it; the 4
    // m minimum leaves it at least a metre to run.
    if (dist > 4 &&
        physics::raycast(eye, p - eye, hit, dist - 3, physics::AllLayers, QueryTriggerInteraction::Ignore) &&
        !hit.rigidbody)
        return false;
    return true;
}

// An empty slot counts as held too, so loops that skip held cars need no null check of their own.
bool TrafficSystem::held(size_t index) const {
    const auto& car = cars_[index];
    if (!car) return true;
    auto vis = car->object().get<Visibility>();
    return vis && vis->playerMark;
}

int TrafficSystem::indexOf(const Object& car) const {
    for (size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i] && &cars_[i]->object() == &car) return int(i);
    return -1;
}

int TrafficSystem::driving() const {
    int n = 0;
    for (size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i] && cars_[i]->object().activeSelf() && cars_[i]->enabled() && !ignored[i] && !held(i)) ++n;
    return n;
}

void TrafficSystem::holdSignal(int signal, bool hold) {
    if (signal < 0) return;
    if (size_t(signal) >= holds_.size()) holds_.resize(size_t(signal) + 1, 0);
    // Holds are counted: after two holds and one release the signal still holds. A release too
    // many stops at zero.
    holds_[size_t(signal)] = std::max(0, holds_[size_t(signal)] + (hold ? 1 : -1));
}

bool TrafficSystem::signalHolds(int signal) const {
    return signal >= 0 && size_t(signal) < holds_.size() && holds_[size_t(signal)] > 0;
}

// The car is only deactivated and keeps its slot, ready for appear() to use again.
void TrafficSystem::takeAway(size_t index) {
    auto& car = cars_[index];
    if (!car) return;
    car->object().setActive(false);
    ignored[index] = false;
    car->stuck_ = 0;
}

// Unlike look(), this takes cars in plain sight as well, though not held ones.
void TrafficSystem::clearArea(Vec3 point, float radius) {
    for (size_t i = 0; i < cars_.size(); ++i) {
        if (!cars_[i] || !cars_[i]->object().activeSelf() || held(i)) continue;
        if (flatDistance(cars_[i]->object().transform().position(), point) <= radius) {
            takeAway(i);
            ++counts_.cleared;
        }
    }
}

void TrafficSystem::stopDriving(Object& car) {
    int i = indexOf(car);
    if (i < 0) return;
    cars_[size_t(i)]->speed_ = 0;
    // From here the car is outside the driving count and the stuck and surplus checks, but
    // distance can still remove it.
    ignored[size_t(i)] = true;
}

void TrafficSystem::onFixedUpdate() {
    lookClock_ += time::fixedDeltaTime;
    // The small tolerance stops rounding in the summed steps from delaying a look by a whole step.
    if (lookClock_ + 1e-6f < lookSeconds) return;
    lookClock_ = 0;
    look();
}

void TrafficSystem::look() {
    if (refused_) return;
    const Vec3 c = centre();
    int drivingNow = driving();
    for (size_t i = 0; i < cars_.size(); ++i) {
        auto& car = cars_[i];
        if (!car || !car->object().activeSelf()) continue;
        Object& o = car->object();
        const bool seen = inSight(o.transform().position());
        // Updated before the skip below, so held cars get it too.
        if (auto vis = o.get<Visibility>()) vis->inSight = seen;
        if (held(i) || seen) continue;
        const bool drives = car->enabled() && !ignored[i];
        if (flatDistance(o.transform().position(), c) > removeDistance) {
            takeAway(i);
            ++counts_.removedFar;
        } else if (drives && car->stuckSeconds() > stuckSeconds) {
            takeAway(i);
            ++counts_.recycledStuck;
        } else if (car->knocked() && car->knockedSeconds() > knockedSeconds) {
            takeAway(i);
            ++counts_.recycledKnocked;
        } else if (drives && drivingNow > maxVehicles) {
            takeAway(i);
            ++counts_.surplus;
        } else {
            continue;
        }
        // Keeps the count current within the loop: with 12 driving and a maximum of 10, the
        // surplus branch stops after two.
        if (drives) --drivingNow;
    }
    for (int n = 0; n < kAppearsPerLook && drivingNow < maxVehicles; ++n) {
        if (!appear()) break;
        ++drivingNow;
    }
}

bool TrafficSystem::isClear(Vec3 position, Vec3 direction, float halfLength) const {
    // The box spans 0.4 to 1.6 m above the lane point, which keeps it off a level road surface.
    auto hits = physics::overlapBox(position + Vec3(0, 1.0f, 0), Vec3(1.3f, 0.6f, halfLength), lookRotation(direction),
                                    physics::AllLayers, QueryTriggerInteraction::Ignore);
    return hits.empty();
}

bool TrafficSystem::appear() {
    if (laneWeights_.empty() || laneWeights_.back() <= 0) return false;
    const Vec3 c = centre();
    const LaneGraph& g = *graph;
    for (int t = 0; t < kAppearTries; ++t) {
        float r = draw() * laneWeights_.back();
        // Picks the first sum above r, making a lane's chance proportional to its length. With
        // sums 20, 20, 50, r = 20 gives lane 2. Rounding can bring r up to the total, hence the
        // clamp on the next line.
        int lane = int(std::upper_bound(laneWeights_.begin(), laneWeights_.end(), r) - laneWeights_.begin());
        lane = std::min(lane, int(g.lanes.size()) - 1);
        const Lane& l = g.lanes[size_t(lane)];
        if (l.junction || l.length <= 14) continue;
        // A car never appears on or past its lane's stop line, where it could only run the light: its
        // front stays a few metres short of it.
        const float last = l.signal >= 0 ? std::min(l.length - 7, l.length - l.stopBack - 6) : l.length - 7;
        if (last < 5) continue;
        // A 40 m lane with a signal and stopBack 3 has last = min(33, 31) = 31, so d runs from 5
        // to 31.
        float d = 5 + draw() * (last - 5);
        Vec3 p = g.positionAt(lane, d);
        float fromCentre = flatDistance(p, c);
        if (fromCentre < minAppearDistance || fromCentre > addDistance) continue;
        if (inSight(p)) continue;
        Vec3 dir = g.directionAt(lane, d);
        if (!isClear(p, dir, 7)) continue;

        // A car from the pool, or a new one while the pool is smaller than the density asks.
        int pick = -1;
        for (size_t i = 0; i < cars_.size(); ++i)
            if (cars_[i] && !cars_[i]->object().activeSelf() && !held(i)) {
                pick = int(i);
                break;
            }
        Quat rot = lookRotation(dir);
        float speedDraw = draw();
        if (pick < 0) {
            if (templates.empty()) return false;
            const Ref<Object>& tpl = templates[size_t(draw() * float(templates.size())) % templates.size()];
            if (!tpl) return false;
            Object& made = instantiate(tpl, p, rot, holder ? holder.get() : &object());
            auto car = made.get<TrafficCar>();
            if (!car) {
                log::error("Traffic: template {} has no traffic car", tpl->name);
                Object::destroy(made.ref());
                // Dropped so that later tries do not draw it again. `tpl` refers into this vector
                // and must not be used after the erase.
                templates.erase(std::find(templates.begin(), templates.end(), tpl));
                return false;
            }
            cars_.push_back(car);
            ignored.push_back(false);
            ++counts_.made;
            car->place(*this, lane, d, 0, speedDraw);
        } else {
            auto& car = cars_[size_t(pick)];
            // Posed while still inactive, so it does not show up for a moment where it was taken
            // away.
            car->object().transform().setPose(p, rot);
            car->object().setActive(true);
            car->setEnabled(true);
            ignored[size_t(pick)] = false;
            car->place(*this, lane, d, 0, speedDraw);
        }
        ++counts_.appeared;
        return true;
    }
    return false;
}

}  // namespace hy::traffic
