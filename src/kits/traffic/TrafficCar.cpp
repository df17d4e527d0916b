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
#include "kits/traffic/Visibility.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"

namespace hy::traffic {

namespace {
constexpr float kPlanAhead = 70;   // metres of lanes chosen ahead of the car
constexpr float kBoxHalf = 1.25f;  // half length of each sensing box along the path
constexpr float kFineReach = 12;   // metres ahead sensed with short boxes, further on with boxes twice as long
constexpr float kLift = 0.35f;     // the sensing boxes start this far above the road (kerbs stay below)
constexpr float kFar = 1e9f;

constexpr float kBackSpeed = 1.5f;                     // m/s when backing off
constexpr float kBesideMin = 2.5f, kBesideMax = 5.5f;  // metres to the lane it goes round by
// Room kept each side of the body on the way round, over the sensing's own: the corners of a car that
// swings out reach wider than its path.
constexpr float kRoundMargin = 0.5f;
// Metres more than its gap that it stands behind something it may go round, room to swing out without
// backing off first.
constexpr float kSwingRoom = 2;
// Metres of the lane beside behind it that must be clear of what comes up from behind.
constexpr float kClearBehind = 30;

float smooth(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

/// Of what lies in the lane beside beyond where it goes round: what comes its way (a car of traffic not
/// going its way, a vehicle driving toward it).
bool comesThisWay(const TrafficCar&, const Object& o, Vec3 toward) {
    if (auto car = o.getInParent<TrafficCar>())
        return !car->knocked() && glm::dot(car->transform().forward(), toward) < 0.5f;
    auto body = o.getInParent<Rigidbody>();
    return body && !body->isKinematic && glm::dot(body->velocity(), toward) < -0.5f;
}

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
    blocker_ = exitBlocker_ = {};
    exitHeld_ = -1;
    knocked_ = false;
    knockedFor_ = pushedFor_ = 0;
    pushedThisStep_ = false;
    raiseBox();
    committedLane_ = -1;
    waitingAtStop_ = false;
    pass_ = {};
    odo_ = 0;
    backing_ = false;
    waited_ = retry_ = 0;
    waitedFor_ = {};
    yieldFor_ = 0;
    yieldBacking_ = false;
    besideOf_ = -1;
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

float TrafficCar::Pass::offset(float at) const {
    if (width <= 0 || at <= start || at >= end + swing) return 0;
    if (at < start + swing) return width * smooth((at - start) / swing);
    if (at <= end) return width;
    return width * (1 - smooth((at - end) / swing));
}

float TrafficCar::Pass::slope(float at) const {
    if (width <= 0 || at <= start || at >= end + swing || (at >= start + swing && at <= end)) return 0;
    const bool out = at < start + swing;
    const float t = clamp01((at - (out ? start : end)) / swing);
    return (out ? 1.f : -1.f) * width * 6 * t * (1 - t) / swing;
}

Vec3 TrafficCar::pathPosition(float ahead, const Pass& way, Vec3* direction) const {
    const LaneGraph& g = *system_->graph;
    float d = s_ + ahead;
    for (size_t i = 0; i < plan_.size(); ++i) {
        const Lane& l = g.lanes[size_t(plan_[i])];
        if (d <= l.length || i + 1 == plan_.size()) {
            d = std::clamp(d, 0.f, l.length);
            Vec3 heading = g.directionAt(plan_[i], d);
            Vec3 at = g.positionAt(plan_[i], d);
            if (way.width > 0) {
                const Vec3 left{-heading.z, 0, heading.x};
                at += left * way.offset(odo_ + ahead);
                heading = glm::normalize(heading + left * way.slope(odo_ + ahead));
            }
            if (direction) *direction = heading;
            return at;
        }
        d -= l.length;
    }
    return object().transform().position();
}

float TrafficCar::senseAhead(float range, const Object** what) const {
    const float start = halfSize.z + 0.05f;
    return sweep(start, start + range, pass_, what);
}

float TrafficCar::sweep(float from, float to, const Pass& way, const Object** what,
                        bool (*counts)(const TrafficCar&, const Object&, Vec3), float margin) const {
    const Object& self = object();
    const float sign = to >= from ? 1.f : -1.f, reach = std::fabs(to - from);
    // Fine boxes close by, where the stop must be exact; longer ones further on.
    for (float a = 0; a < reach;) {
        const float boxHalf = a < kFineReach ? kBoxHalf : 2 * kBoxHalf;
        Vec3 dir{0, 0, 1};
        Vec3 mid = pathPosition(from + sign * (a + boxHalf), way, &dir);
        const Vec3 toward = dir * sign;
        Quat rot = lookRotation(dir);
        const Vec3 lift(0, kLift + halfSize.y * 0.75f, 0);
        Vec3 half{halfSize.x + margin, halfSize.y * 0.75f, boxHalf};
        float nearest = kFar;
        const Object* found = nullptr;
        for (auto& c : physics::overlapBox(mid + lift, half, rot, sensedLayers, QueryTriggerInteraction::Ignore)) {
            if (!c) continue;
            const Object& o = c->object();
            if (&o == &self || o.isChildOf(self)) continue;
            // The ground itself (a static mesh) is no obstacle, where the road rises or dips ahead.
            if (dynamic_cast<const MeshCollider*>(c.get()) && !c->attachedRigidbody()) continue;
            // Nor is an oncoming car in its own lane, where a tight bend brings the two lanes close: waiting
            // for it would only make it wait too. One going round something in this lane, or met while this
            // one goes round, is in the way.
            if (auto other = o.getInParent<TrafficCar>())
                if (!other->knocked_ && !other->passing() && way.width <= 0 &&
                    glm::dot(other->transform().forward(), dir) < -0.5f)
                    continue;
            if (counts && !counts(*this, o, toward)) continue;
            const Vec3 near = mid - toward * boxHalf;  // the box's face toward the car
            float along = glm::dot(c->closestPoint(near + lift) - near, toward);
            float at = a + std::max(0.f, along);
            if (at < nearest) nearest = at, found = &o;
        }
        if (nearest < kFar) {
            if (what) *what = found;
            return nearest;
        }
        a += 2 * boxHalf;
    }
    return kFar;
}

bool TrafficCar::mayGoRound(const Object& blocker) const {
    auto other = blocker.getInParent<TrafficCar>();
    if (!other) return true;
    // A car of traffic that drives goes on in its own time (or goes round in its turn).
    if (other->knocked_ || !other->isActiveAndEnabled()) return true;
    if (auto vis = other->object().get<Visibility>(); vis && vis->playerMark) return true;
    if (auto sys = other->system_) {
        const int i = sys->indexOf(other->object());
        if (i >= 0 && size_t(i) < sys->ignored.size() && sys->ignored[size_t(i)]) return true;
    }
    return false;
}

bool TrafficCar::laneHasBeside() {
    const int lane = plan_.front();
    if (lane != besideOf_) {
        const LaneGraph& g = *system_->graph;
        const Lane& l = g.lanes[size_t(lane)];
        besideOf_ = lane;
        beside_ = !l.junction && g.besideLeft(g.positionAt(lane, l.length / 2), g.directionAt(lane, l.length / 2),
                                              kBesideMin, kBesideMax)
                                         .lane >= 0;
    }
    return beside_;
}

void TrafficCar::tryToGoRound() {
    const LaneGraph& g = *system_->graph;
    const Lane& lane = g.lanes[size_t(plan_.front())];
    if (lane.junction || !blocker_) return;
    const Object* blocker = blocker_.get();
    const float hz = halfSize.z, swing = std::max(2.f, passSwing);
    // It is back in its lane, its front short of the lane's end and stop line: it never goes through a
    // junction in the lane beside. Metres from its centre.
    const float roadLeft = lane.length - s_ - (lane.signal >= 0 ? lane.stopBack : 0.f) - hz - 1;
    // Where its own lane is clear again beyond what blocks it: from there it swings back in, its back a
    // metre past it, and is in its lane again with its gap before whatever comes next.
    const Pass inLane;
    const float step = 2 * kBoxHalf, need = 2 * hz + 1 + swing + gap;
    float clearAt = -1, run = 0;
    for (float a = hz + 0.05f + obstacle_; a + step <= roadLeft + hz && run < need; a += step) {
        if (sweep(a, a + step, inLane, nullptr) < kFar) {
            clearAt = -1, run = 0;
            continue;
        }
        if (clearAt < 0) clearAt = a;
        run += step;
    }
    if (clearAt < 0 || run < need) return;
    const float end = clearAt + hz + 1;

    // The lane beside, alongside all the way.
    Vec3 heading;
    const Vec3 here = pathPosition(0, inLane, &heading);
    const LanePoint beside = g.besideLeft(here, heading, kBesideMin, kBesideMax);
    if (beside.lane < 0) return;
    const float width = glm::length(Vec2(beside.position.x - here.x, beside.position.z - here.z));
    for (float at : {0.5f * end, end + swing}) {
        const Vec3 p = pathPosition(at, inLane, &heading);
        const LanePoint b = g.besideLeft(p, heading, kBesideMin, kBesideMax);
        if (b.lane < 0 || std::fabs(glm::length(Vec2(b.position.x - p.x, b.position.z - p.z)) - width) > 0.6f) return;
    }

    // Nothing comes the other way in the lane beside for a way beyond, nor up it from behind.
    const Pass besideAll{width, odo_ - 1e6f, odo_ + 1e6f, swing};
    if (sweep(end, end + swing + passClearAhead, besideAll, nullptr, comesThisWay) < kFar) return;
    if (sweep(-(hz + 0.05f), -(hz + 0.05f + kClearBehind), besideAll, nullptr, comesThisWay) < kFar) return;

    // The way round is clear from where it stands, or from a little way back (too close to what blocks it
    // to swing out), while there is room behind.
    for (float back : {0.f, 1.5f, 3.f, 4.5f}) {
        if (back > s_) return;
        if (back > 0 && sweep(-(hz + 0.05f), -(hz + 0.05f + back + 1), inLane, nullptr) < kFar) return;
        const Pass way{width, odo_ - back, odo_ + end, swing};
        const Object* hit = nullptr;
        if (sweep(-back + hz + 0.05f, end + swing + hz + gap, way, &hit, nullptr, kRoundMargin) >= kFar) {
            if (back == 0) {
                pass_ = way;
            } else {
                backing_ = true;
                backTo_ = odo_ - back;
            }
            return;
        }
        // Only swinging out into what blocks it is mended by starting further back.
        if (hit != blocker) return;
    }
}

int TrafficCar::heavyTurningAhead() const {
    const Transform& t = object().transform();
    // Its own lane and the one beside on its left, from its back to `yieldAhead` beyond its front.
    const float left = halfSize.x + kBesideMax, right = halfSize.x + 1, back = halfSize.z,
                front = halfSize.z + yieldAhead;
    const Vec3 centre = t.transformPoint({(right - left) / 2, kLift + 1.25f, (front - back) / 2});
    const Vec3 half{(left + right) / 2, 1.25f, (front + back) / 2};
    const Vec3 nose = t.transformPoint({0, kLift + 0.5f, halfSize.z});
    int found = 0;
    for (auto& c : physics::overlapBox(centre, half, t.rotation(), sensedLayers, QueryTriggerInteraction::Ignore)) {
        if (!c) continue;
        auto body = c->attachedRigidbody();
        if (!body || body->isKinematic || body->mass < heavyMass || body->object().get<TrafficCar>()) continue;
        // Turning, or its trailer still swinging straight behind it after the turn.
        if (glm::length(body->velocity()) <= 0.5f || std::fabs(body->angularVelocity().y) <= 0.1f) continue;
        // Its nearest part ahead of the car's front, where backing off gives it room; alongside, it would not.
        found = 1;
        if (t.inverseTransformPoint(c->closestPoint(nose)).z > halfSize.z - 1) return 2;
    }
    return found;
}

float TrafficCar::backOff(float dt) {
    const float start = halfSize.z + 0.05f;
    const float room = sweep(-start, -(start + 3), pass_, nullptr);
    const float left = std::min(odo_ - backTo_, s_);
    const float want = std::min(kBackSpeed, std::sqrt(2 * braking * std::max(0.f, std::min(left, room - 0.5f))));
    speed_ = want > speed_ ? std::min(want, speed_ + acceleration * dt) : std::max(want, speed_ - maxBraking * dt);
    const float step = std::clamp(speed_ * dt, 0.f, std::max(0.f, std::min(left, room - 0.5f)));
    if (step < speed_ * dt) speed_ = step / dt;
    s_ -= step;
    odo_ -= step;
    // Blocked behind for a while: it stays where it got to.
    waited_ = step > 0 ? 0 : waited_ + dt;
    if (odo_ - backTo_ < 0.01f || s_ <= 0 || waited_ > 2) {
        backing_ = false;
        speed_ = 0;
        waited_ = 0;
        if (yieldBacking_) {
            yieldBacking_ = false;  // it holds back where it got to
        } else if (passing() && odo_ <= pass_.start + 0.01f) {
            // Back in its lane behind what it went round: it waits and looks again.
            pass_ = {};
            waitedFor_ = {};
            retry_ = 2;
        } else if (!passing()) {
            waited_ = passAfter;  // ready to go round as soon as the way is clear
        }
    }
    return step;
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

bool TrafficCar::roomBeyond(size_t i, Ref<Object>* what) const {
    const LaneGraph& g = *system_->graph;
    if (i + 2 >= plan_.size() || !g.lanes[size_t(plan_[i + 1])].junction) return true;
    const int way = plan_[i + 1];
    // Its length and gap past the way's end, and as much for each car of traffic on the way ahead of it.
    float need = 2 * halfSize.z + gap + 0.5f;
    for (auto& other : system_->vehicles())
        if (other && other.get() != this && !other->knocked_ && !other->plan_.empty() && other->plan_.front() == way &&
            other->isActiveAndEnabled())
            need += 2 * other->halfSize.z + other->gap;
    // The nearest car that stands (or creeps) on the lanes beyond, by the metres from the way's end to its back.
    float nearest = kFar, offset = 0;
    const TrafficCar* standing = nullptr;
    for (size_t k = i + 2; k < plan_.size() && offset < need; ++k) {
        const int lane = plan_[k];
        for (auto& other : system_->vehicles()) {
            if (!other || other.get() == this || other->knocked_ || other->plan_.empty() ||
                other->plan_.front() != lane || other->speed_ >= 1 || !other->isActiveAndEnabled())
                continue;
            const float back = offset + other->s_ - other->halfSize.z;
            if (back < nearest) nearest = back, standing = other.get();
        }
        offset += g.lanes[size_t(lane)].length;
    }
    if (nearest >= need) return true;
    if (what) *what = const_cast<Object&>(standing->object()).ref();
    return false;
}

float TrafficCar::stopRoom(int* lane) const {
    const LaneGraph& g = *system_->graph;
    float before = -s_;
    for (size_t i = 0; i < plan_.size(); ++i) {
        const Lane& l = g.lanes[size_t(plan_[i])];
        float line = before + l.length - l.stopBack - halfSize.z;
        before += l.length;
        if (l.signal < 0 || plan_[i] == committedLane_) continue;
        if (!system_->signalHolds(l.signal) && plan_[i] != exitHeld_) continue;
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

    // A heavy vehicle turning close ahead: it holds back and, standing, backs off out of the trailer's way.
    if (!passing() && (!backing_ || yieldBacking_) && speed_ < 3 && (senseTick_ & 1) == 0) {
        const int heavy = heavyTurningAhead();
        if (heavy > 0) {
            if (yieldFor_ <= 0) yieldFrom_ = odo_;
            yieldFor_ = yieldHold;
        }
        if (heavy == 2 && !backing_ && speed_ < 0.3f && odo_ > yieldFrom_ - yieldBack + 0.2f) {
            backing_ = yieldBacking_ = true;
            backTo_ = yieldFrom_ - yieldBack;
        }
        // It backs off only while the vehicle turns ahead of its front.
        if (yieldBacking_ && heavy < 2) backTo_ = odo_;
    }
    if (yieldFor_ > 0) yieldFor_ = std::max(0.f, yieldFor_ - dt);

    if (backing_) {
        lastStep_ = -backOff(dt);
        stuck_ = 0;
        queue_ = 0;
        waitingAtStop_ = false;
        braking_ = false;
        pose(false);
        if (lights && lights->enabled()) lights->show(false, 0);
        if (engineSound && engineSound->enabled()) engineSound->setSpeed(speed_);
        return;
    }

    // Behind a vehicle in its lane that does not move: after a while it goes round it; once it has waited
    // that long it stands until it can.
    retry_ = std::max(0.f, retry_ - dt);
    const bool standing = blocker && speed_ < 0.3f && obstacle_ < gap + kSwingRoom + 6;
    if (passing()) {
        // Met in the lane beside and kept waiting: it backs into its lane again.
        waited_ = standing && obstacle_ < gap + 1.5f ? waited_ + dt : 0;
        if (waited_ > 2 && sideOffset() > 0.5f * pass_.width) {
            backing_ = true;
            backTo_ = pass_.start;
            waited_ = 0;
        }
    } else if (standing && mayGoRound(*blocker)) {
        const Vec3 at = blocker->transform().position();
        if (waitedFor_.tryGet() != blocker || glm::length(at - waitedAt_) > 0.5f) {
            waitedFor_ = const_cast<Object*>(blocker)->ref();
            waitedAt_ = at;
            waited_ = 0;
        }
        waited_ += dt;
        if (waited_ >= passAfter && retry_ <= 0) {
            retry_ = 1;
            tryToGoRound();
        }
    } else {
        waited_ = 0;
        waitedFor_ = {};
    }

    // At a green, or coming up to one, it looks whether the lane beyond the junction has room for it.
    exitHeld_ = -1;
    exitBlocker_ = {};
    {
        float before = -s_;
        const float reach = speed_ * speed_ / (2 * braking) + 10;
        for (size_t i = 0; i < plan_.size(); ++i) {
            const Lane& l = g.lanes[size_t(plan_[i])];
            const float line = before + l.length - l.stopBack - halfSize.z;
            before += l.length;
            if (l.signal < 0 || plan_[i] == committedLane_ || line < -0.5f) continue;
            if (line > reach || system_->signalHolds(l.signal)) break;
            if (!roomBeyond(i, &exitBlocker_)) exitHeld_ = plan_[i];
            break;
        }
    }

    int stopLane = -1;
    float stop = stopRoom(&stopLane);
    if (stop < kFar && stop < speed_ * speed_ / (2 * maxBraking) - 0.3f) {
        // Too close to stop in time when the signal changed: go on through.
        committedLane_ = stopLane;
        stop = stopRoom(nullptr);
    }

    float want = std::min(cruise_, limitAhead());
    if (passing()) want = std::min(want, passSpeed);
    // Behind something it may have to go round, it stands back far enough to swing out.
    const float keep = blocker && !passing() && mayGoRound(*blocker) && laneHasBeside() ? gap + kSwingRoom : gap;
    if (obstacle_ < kFar) want = std::min(want, std::sqrt(2 * braking * std::max(0.f, obstacle_ - keep)));
    if (stop < kFar) want = std::min(want, std::sqrt(2 * braking * std::max(0.f, stop - 0.3f)));
    if (!passing() && !backing_ && waitedFor_ && waited_ >= passAfter) want = 0;
    if (yieldFor_ > 0) want = 0;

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
    odo_ += step;
    lastStep_ = step;
    if (passing() && odo_ >= pass_.end + pass_.swing) {
        pass_ = {};
        waited_ = 0;
        waitedFor_ = {};
    }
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
        // Going round something: left as it swings out, right as it swings back in.
        int turn = passing() ? (odo_ < pass_.start + pass_.swing ? -1 : (odo_ > pass_.end ? 1 : 0)) : 0;
        float before = -s_;
        for (size_t i = 0; i < plan_.size() && before < 30 && !passing(); ++i) {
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
