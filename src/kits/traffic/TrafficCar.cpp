#include "kits/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "kits/traffic/CarLamps.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"

namespace hy::traffic {

namespace {
constexpr float kPlanAhead = 70;   // metres of lanes chosen ahead of the car
constexpr float kBoxHalf = 1.25f;  // half length of each sensing box along the path
constexpr float kFineReach = 12;   // metres ahead sensed with short boxes, further on with boxes twice as long
constexpr float kLift = 0.35f;     // the sensing boxes start this far above the road (kerbs stay below)
constexpr float kFar = 1e9f;

uint32_t nextChoice(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
}  // namespace

void TrafficCar::onEnable() { body_ = object().get<Rigidbody>(); }

void TrafficCar::place(TrafficSystem& system, int lane, float distance, float speed, float draw) {
    system_ = Ref<TrafficSystem>(&system);
    body_ = object().get<Rigidbody>();
    plan_.clear();
    plan_.push_back(lane);
    s_ = distance;
    speed_ = speed;
    int lo = std::min(minSpeed, maxSpeed), hi = std::max(minSpeed, maxSpeed);
    cruise_ = std::max(1.f, (float(lo) + float(hi - lo) * clamp01(draw)) / 3.6f);
    stuck_ = 0;
    obstacle_ = kFar;
    blocker_ = {};
    knocked_ = false;
    knockedFor_ = pushedFor_ = 0;
    pushedThisStep_ = false;
    raiseBox();
    committedLane_ = -1;
    waitingAtStop_ = false;
    choice_ = uint32_t(draw * 4294967000.f) | 1u;
    plan();
    pose(true);
}

void TrafficCar::plan() {
    const LaneGraph& g = *system_->graph;
    float ahead = g.lanes[size_t(plan_.front())].length - s_;
    for (size_t i = 1; i < plan_.size(); ++i) ahead += g.lanes[size_t(plan_[i])].length;
    while (ahead < kPlanAhead) {
        const Lane& last = g.lanes[size_t(plan_.back())];
        if (last.next.empty()) break;
        int n = last.next[nextChoice(choice_) % last.next.size()];
        plan_.push_back(n);
        ahead += g.lanes[size_t(n)].length;
    }
}

Vec3 TrafficCar::planPosition(float ahead, Vec3* direction) const {
    const LaneGraph& g = *system_->graph;
    float d = s_ + ahead;
    for (size_t i = 0; i < plan_.size(); ++i) {
        const Lane& l = g.lanes[size_t(plan_[i])];
        if (d <= l.length || i + 1 == plan_.size()) {
            d = std::clamp(d, 0.f, l.length);
            if (direction) *direction = g.directionAt(plan_[i], d);
            return g.positionAt(plan_[i], d);
        }
        d -= l.length;
    }
    return object().transform().position();
}

float TrafficCar::senseAhead(float range, const Object** what) const {
    const Object& self = object();
    float start = halfSize.z + 0.05f;
    // Fine boxes close ahead, where the stop must be exact; longer ones further on.
    for (float a = start; a < start + range;) {
        const float boxHalf = a - start < kFineReach ? kBoxHalf : 2 * kBoxHalf;
        Vec3 dir{0, 0, 1};
        Vec3 mid = planPosition(a + boxHalf, &dir);
        Quat rot = lookRotation(dir);
        Vec3 centre = mid + Vec3(0, kLift + halfSize.y * 0.75f, 0);
        Vec3 half{halfSize.x + 0.05f, halfSize.y * 0.75f, boxHalf};
        float nearest = kFar;
        const Object* found = nullptr;
        for (auto& c : physics::overlapBox(centre, half, rot, sensedLayers, QueryTriggerInteraction::Ignore)) {
            if (!c) continue;
            const Object& o = c->object();
            if (&o == &self || o.isChildOf(self)) continue;
            // The ground itself (a static mesh) is no obstacle, where the road rises or dips ahead.
            if (dynamic_cast<const MeshCollider*>(c.get()) && !c->attachedRigidbody()) continue;
            // Nor is an oncoming car in its own lane, where a tight bend brings the two lanes close: waiting
            // for it would only make it wait too.
            if (auto other = o.getInParent<TrafficCar>())
                if (!other->knocked_ && glm::dot(other->transform().forward(), dir) < -0.5f) continue;
            Vec3 back = mid - dir * boxHalf;
            float along = glm::dot(c->closestPoint(back + Vec3(0, kLift + halfSize.y * 0.75f, 0)) - back, dir);
            float at = a + std::max(0.f, along);
            if (at < nearest) nearest = at, found = &o;
        }
        if (nearest < kFar) {
            *what = found;
            return nearest - start;
        }
        a += 2 * boxHalf;
    }
    return kFar;
}

float TrafficCar::limitAhead() const {
    // Slow down in time for the limit of every lane ahead (junctions no faster than `junctionSpeed`).
    const LaneGraph& g = *system_->graph;
    float v = kFar;
    float before = -s_;  // distance from the car to the start of plan_[i]
    for (size_t i = 0; i < plan_.size(); ++i) {
        const Lane& l = g.lanes[size_t(plan_[i])];
        float lim = l.junction ? std::min(l.speed, junctionSpeed) : l.speed;
        v = std::min(v, std::sqrt(lim * lim + 2 * braking * std::max(0.f, before)));
        before += l.length;
    }
    return v;
}

float TrafficCar::stopRoom(int* lane) const {
    const LaneGraph& g = *system_->graph;
    float before = -s_;
    for (size_t i = 0; i < plan_.size(); ++i) {
        const Lane& l = g.lanes[size_t(plan_[i])];
        float line = before + l.length - l.stopBack - halfSize.z;
        before += l.length;
        if (l.signal < 0 || plan_[i] == committedLane_ || !system_->signalHolds(l.signal)) continue;
        if (line < -0.5f) continue;  // already over it
        if (lane) *lane = plan_[i];
        return line;
    }
    return kFar;
}

bool TrafficCar::byKnocker(const Collision& c) const {
    // A vehicle: a moving body heavier than a person.
    if (!c.object || knockTag.empty() || !c.rigidbody || c.rigidbody->isKinematic || c.rigidbody->mass < 400)
        return false;
    // The player's vehicle with whatever hangs on it (a trailer is a body of its own, under the tractor).
    auto tagged = [this](const Object* o) {
        for (; o; o = o->parent().tryGet())
            if (o->hasTag(knockTag)) return true;
        return false;
    };
    if (tagged(c.object.tryGet()) || tagged(&c.rigidbody->object())) return true;
    // A trailer hitched to the player's vehicle (a body of its own, wherever it hangs in the scene).
    if (auto trailer = c.rigidbody->object().get<vehicle::Trailer>(); trailer && trailer->attached())
        if (auto tractor = trailer->car(); tractor && tagged(&tractor->object())) return true;
    // A car knocked loose and shoved on into this one shoves it loose in turn, rather than meeting a wall.
    auto other = c.rigidbody->object().get<TrafficCar>();
    return other && other->knocked();
}

void TrafficCar::onCollisionEnter(const Collision& c) {
    if (knocked_ || !byKnocker(c)) return;
    // The car moves as if of infinite mass: the blow shows in the impulse the hitter took.
    if (glm::length(c.relativeVelocity) >= knockSpeed || glm::length(c.impulse) >= knockImpulse) knock();
}

void TrafficCar::onCollisionStay(const Collision& c) {
    if (knocked_ || !byKnocker(c)) return;
    if (glm::length(c.impulse) >= knockImpulse) {
        knock();
        return;
    }
    // Pressed against for a while (a slow push, or a standoff at a junction): give way.
    if (!pushedThisStep_) pushedFor_ += time::fixedDeltaTime;
    pushedThisStep_ = true;
    if (pushedFor_ >= knockPushSeconds) knock();
}

void TrafficCar::knock() {
    knocked_ = true;
    knockedFor_ = 0;
    if (body_) {
        // It keeps the motion it had; the hit does the rest.
        Vec3 dir{0, 0, 1};
        planPosition(0, &dir);
        body_->isKinematic = false;
        body_->mass = knockedMass;
        body_->drag = knockedDrag;
        body_->angularDrag = knockedAngularDrag;
        body_->setVelocity(dir * speed_);
    }
    // Its body box stands clear of the road while it drives; loose, it would sink onto it by the wheels'
    // height. Down to the road, the box holds the car where its tyres held it.
    if (auto box = object().get<BoxCollider>(); box && !box->isTrigger) {
        const float bottom = box->center.y - box->size.y / 2;
        if (bottom > 0.02f) {
            loweredBox_ = box;
            boxCenter_ = box->center;
            boxSize_ = box->size;
            box->size.y += bottom;
            box->center.y -= bottom / 2;
            box->changed();
        }
    }
    speed_ = 0;
    braking_ = true;
    if (lights && lights->enabled()) lights->show(true, 0);
}

void TrafficCar::raiseBox() {
    if (!loweredBox_) return;
    loweredBox_->center = boxCenter_;
    loweredBox_->size = boxSize_;
    loweredBox_->changed();
    loweredBox_ = {};
}

void TrafficCar::onFixedUpdate() {
    if (!system_ || !system_->graph || plan_.empty()) return;
    const LaneGraph& g = *system_->graph;
    const float dt = time::fixedDeltaTime;
    if (knocked_) {
        knockedFor_ += dt;
        return;
    }
    // A push must be kept up to count (contact reports come after each step).
    if (!pushedThisStep_) pushedFor_ = 0;
    pushedThisStep_ = false;
    plan();

    float range = gap + speed_ * 1.2f + speed_ * speed_ / (2 * braking) + 3;
    const Object* blocker = nullptr;
    // Sensing every other step: in between, what was ahead is taken to stand where it stood.
    if ((senseTick_++ & 1) == 0 || obstacle_ >= kFar) {
        obstacle_ = senseAhead(range, &blocker);
        blocker_ = blocker ? const_cast<Object*>(blocker)->ref() : Ref<Object>();
    } else {
        obstacle_ = std::max(0.f, obstacle_ - lastStep_);
        blocker = blocker_ ? blocker_.get() : nullptr;
        if (!blocker) obstacle_ = senseAhead(range, &blocker);
    }

    int stopLane = -1;
    float stop = stopRoom(&stopLane);
    if (stop < kFar && stop < speed_ * speed_ / (2 * maxBraking) - 0.3f) {
        // Too close to stop in time when the signal changed: go on through.
        committedLane_ = stopLane;
        stop = stopRoom(nullptr);
    }

    float want = std::min(cruise_, limitAhead());
    if (obstacle_ < kFar) want = std::min(want, std::sqrt(2 * braking * std::max(0.f, obstacle_ - gap)));
    if (stop < kFar) want = std::min(want, std::sqrt(2 * braking * std::max(0.f, stop - 0.3f)));

    if (want > speed_)
        speed_ = std::min(want, speed_ + acceleration * dt);
    else
        speed_ = std::max(want, speed_ - maxBraking * dt);
    // Never move into what is ahead, nor over a stop line that holds.
    float room = std::min(obstacle_ - 0.5f, stop);
    float step = std::clamp(speed_ * dt, 0.f, std::max(0.f, room));
    if (step < speed_ * dt) speed_ = step / dt;

    braking_ = want < speed_ + 0.05f && (want < cruise_ - 0.5f || speed_ < 0.3f);
    waitingAtStop_ = stop < 1.5f && speed_ < 0.3f;

    s_ += step;
    lastStep_ = step;
    while (s_ > g.lanes[size_t(plan_.front())].length) {
        if (plan_.size() < 2) {
            s_ = g.lanes[size_t(plan_.front())].length;  // a dead end: stand and wait to be recycled
            speed_ = 0;
            break;
        }
        s_ -= g.lanes[size_t(plan_.front())].length;
        if (plan_.front() == committedLane_) committedLane_ = -1;
        plan_.pop_front();
    }

    // Standing behind a car that waits at a stop line (or is queued behind one) is waiting too. The
    // depth is capped so that a closed loop of cars blocking each other still counts as stuck.
    queue_ = 0;
    if (blocker && speed_ < 0.3f)
        if (auto ahead = blocker->getInParent<TrafficCar>())
            if (ahead->waitingAtStop_ || (ahead->queue_ > 0 && ahead->queue_ < 12))
                queue_ = ahead->waitingAtStop_ ? 1 : ahead->queue_ + 1;

    if (speed_ < 0.3f && !waitingAtStop_ && queue_ == 0)
        stuck_ += dt;
    else if (speed_ > 1.f || waitingAtStop_ || queue_ > 0)
        stuck_ = 0;

    pose(false);

    if (lights && lights->enabled()) {
        int turn = 0;
        float before = -s_;
        for (size_t i = 0; i < plan_.size() && before < 30; ++i) {
            const Lane& l = g.lanes[size_t(plan_[i])];
            if (l.junction && l.points.size() >= 2) {
                float a =
                    signedAngle(l.points[1] - l.points[0], l.points.back() - l.points[l.points.size() - 2], axis::up);
                turn = a > 30 ? 1 : (a < -30 ? -1 : 0);
                break;
            }
            before += l.length;
        }
        lights->show(braking_, turn);
    }
    if (engineSound && engineSound->enabled()) engineSound->setSpeed(speed_);
}

void TrafficCar::pose(bool teleport) {
    Vec3 front = planPosition(1.3f), back = planPosition(-1.3f);
    Vec3 dir = front - back;
    if (glm::length(dir) < 1e-4f) planPosition(0, &dir);
    Vec3 pos = planPosition(0);
    Quat rot = lookRotation(glm::normalize(dir));
    if (body_) {
        body_->isKinematic = true;
        if (teleport) {
            object().transform().setPose(pos, rot);
            body_->setVelocity(Vec3(0));
            body_->setAngularVelocity(Vec3(0));
        } else {
            body_->movePosition(pos);
            body_->moveRotation(rot);
        }
    } else {
        object().transform().setPose(pos, rot);
    }
}

}  // namespace hy::traffic
