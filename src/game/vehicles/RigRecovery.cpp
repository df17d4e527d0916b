#include "game/vehicles/RigRecovery.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/vehicles/TruckController.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"
#include "kits/vehicle/VehicleManager.h"

using namespace hy;

namespace {

/// One body of the rig: its object and where it sits relative to the vehicle when lined up straight.
struct Part {
    Object* object = nullptr;
    Vec3 offset{0};  ///< in the vehicle's space
};

Ref<Object> playerVehicle() {
    auto gm = GameManager::instance;
    return gm && gm->Player && gm->Player->activeInHierarchy() ? gm->Player : Ref<Object>();
}

/// The second trailer of a double rig, coupled by its joint to the lead trailer.
Ref<Object> secondTrailer(Object& vehicle) {
    auto tc = vehicle.get<TruckController>();
    Ref<Object> t2 = tc ? tc->Trailer2 : Ref<Object>();
    return t2 && t2->activeInHierarchy() && t2->get<Joint>() ? t2 : Ref<Object>();
}

/// The vehicle, its trailer and its second trailer as they sit lined up straight behind one another.
std::vector<Part> rigParts(Object& vehicle) {
    std::vector<Part> parts{{&vehicle, Vec3(0)}};
    auto car = vehicle.get<vehicle::CarController>();
    Ref<vehicle::Trailer> lead = car ? car->attachedTrailer : Ref<vehicle::Trailer>();
    if (!lead || !lead->object().activeInHierarchy()) return parts;
    const Vec3 leadAt = car->hitchPoint - lead->attachPoint;
    parts.push_back({&lead->object(), leadAt});
    if (Ref<Object> t2 = secondTrailer(vehicle)) {
        auto joint = t2->get<Joint>();
        parts.push_back({t2.get(), leadAt + joint->connectedAnchor - joint->anchor});
    }
    return parts;
}

bool belongsTo(const Collider& c, const std::vector<Part>& parts) {
    for (const Part& p : parts)
        if (&c.object() == p.object || c.object().isChildOf(*p.object)) return true;
    return false;
}

/// Upright, with a wheel off the ground: hung up on a bank, a kerb or a ridge, where its driven wheels may
/// spin in the air. Lifted where it stands, it would come down in the same trouble.
bool hungUp(const Object& vehicle) {
    auto car = vehicle.get<vehicle::CarController>();
    if (!car || vehicle.transform().up().y < 0.8f) return false;
    for (const auto& w : car->wheels)
        if (w.collider && w.collider->enabled() && !w.collider->isGrounded()) return true;
    return false;
}

/// The lanes the town's traffic drives, when there is traffic.
std::shared_ptr<const traffic::LaneGraph> roadLanes() {
    for (auto& t : Object::findAllOfType<traffic::TrafficSystem>())
        if (t && t->graph && !t->graph->lanes.empty()) return t->graph;
    return nullptr;
}

/// How high the vehicle's origin rides above the bottoms of its wheels, in its own space: what it stands on a
/// road at.
float rideHeight(const Object& vehicle) {
    auto car = vehicle.get<vehicle::CarController>();
    float lowest = 0;
    bool any = false;
    if (car)
        for (const auto& w : car->wheels) {
            if (!w.collider) continue;
            Vec3 pos;
            Quat rot;
            w.collider->getWorldPose(pos, rot);
            const float bottom = vehicle.transform().inverseTransformPoint(pos).y - w.collider->radius;
            lowest = any ? std::min(lowest, bottom) : bottom;
            any = true;
        }
    return any ? -lowest : 0.f;
}

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void RigRecovery::onEnable() {
    instance = this;
    spots_.clear();
    lastPut_.reset();
}

bool RigRecovery::lineUp(Spot& spot) const {
    auto lanes = roadLanes();
    if (!lanes) return false;
    const Vec3 fwd = euler(0, spot.yaw, 0) * Vec3(0, 0, 1);
    const Vec2 q{spot.position.x, spot.position.z};
    float best = laneReach;
    Vec3 at{0}, dir{0};
    for (const traffic::Lane& l : lanes->lanes) {
        if (l.junction) continue;
        for (size_t i = 0; i + 1 < l.points.size(); ++i) {
            const Vec3 a3 = l.points[i], b3 = l.points[i + 1];
            const Vec2 a{a3.x, a3.z}, ab = Vec2(b3.x, b3.z) - a;
            const float len2 = glm::dot(ab, ab);
            if (len2 < 1e-6f) continue;
            const Vec2 d = ab / std::sqrt(len2);
            // Only a lane that runs the way the rig drove: never the wrong way down the other side.
            if (d.x * fwd.x + d.y * fwd.z < 0.5f) continue;
            const float t = std::clamp(glm::dot(q - a, ab) / len2, 0.f, 1.f);
            const float dist = glm::length(q - (a + ab * t));
            if (dist < best) {
                best = dist;
                at = a3 + (b3 - a3) * t;
                dir = Vec3(d.x, 0, d.y);
            }
        }
    }
    if (best >= laneReach) return false;
    // Noted while driving along the lane: it stays as it was.
    if (dir.x * fwd.x + dir.z * fwd.z > std::cos(glm::radians(8.f))) return false;
    const Spot lined{Vec3(at.x, spot.position.y, at.z), glm::degrees(std::atan2(dir.x, dir.z))};
    if (!clearAt(lined.position + Vec3(0, 0.4f, 0), lined.yaw, -0.05f)) return false;
    spot = lined;
    return true;
}

bool RigRecovery::onRoad(Vec3 from, bool awayFrom, Spot& out) const {
    auto lanes = roadLanes();
    if (!lanes) return false;
    const traffic::LanePoint near = lanes->nearest(from, true);
    if (near.lane < 0) return false;
    const traffic::Lane& lane = lanes->lanes[size_t(near.lane)];
    Ref<Object> v = playerVehicle();
    const float ride = v ? rideHeight(*v) : 0.f;
    // Along the nearest lane, either way from the point nearest the rig, the first stretch it fits on.
    for (float step = 0; step <= 120; step += 6)
        for (float sign : {1.f, -1.f}) {
            if (step == 0 && sign < 0) continue;
            const float d = near.distance + sign * step;
            if (d < 0 || d > lane.length) continue;
            const Vec3 p = lanes->positionAt(near.lane, d);
            const Vec3 dir = lanes->directionAt(near.lane, d);
            const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
            if (awayFrom && flatDistance(p, from) < backAtLeast * 0.5f) continue;
            if (!clearAt(p + Vec3(0, ride + 0.2f, 0), yaw, 0)) continue;
            out = {p, yaw};
            return true;
        }
    return false;
}

bool RigRecovery::clearAt(Vec3 position, float yaw, float margin) const {
    Ref<Object> v = playerVehicle();
    if (!v) return false;
    const std::vector<Part> parts = rigParts(*v);
    const Quat turn = euler(0, yaw, 0);
    for (const Part& part : parts) {
        const Transform& pt = part.object->transform();
        const Quat toPart = glm::inverse(pt.rotation());
        for (auto& box : part.object->getAllInChildren<BoxCollider>()) {
            if (!box || box->isTrigger || !box->enabled() || !box->object().activeInHierarchy()) continue;
            const Transform& bt = box->object().transform();
            // The box's pose in its body's space, then at the candidate pose.
            const Vec3 local = toPart * (bt.transformPoint(box->center) - pt.position());
            const Quat localTurn = toPart * bt.rotation();
            const Vec3 at = position + turn * (part.offset + local);
            const Vec3 half = glm::max(box->size * 0.5f + Vec3(margin), Vec3(0.02f));
            for (auto& hit :
                 physics::overlapBox(at, half, turn * localTurn, physics::AllLayers, QueryTriggerInteraction::Ignore)) {
                // The ground, the roads and their kerbs are meshes; the rig's own parts do not count.
                if (!hit || hit->isTrigger || dynamic_cast<MeshCollider*>(hit.get())) continue;
                if (belongsTo(*hit, parts)) continue;
                return false;
            }
        }
    }
    return true;
}

bool RigRecovery::lost(Vec3 p) const {
    if (p.y < fallenBelow) return true;
    for (const Bounds& b : lostIn)
        if (b.contains(p)) return true;
    return false;
}

bool RigRecovery::recover() {
    Ref<Object> v = playerVehicle();
    if (!v) return false;
    const Transform& t = v->transform();
    const float yaw = t.eulerAngles().y;
    // Lifted clear of the kerbs and dropped upright, as where it stands is clear; otherwise the newest noted
    // spot that is, far enough back to drive on from there rather than into the same trouble.
    Vec3 position = t.position() + Vec3(0, 3, 0);
    float heading = yaw;
    bool lifted = true;
    const bool inside = playArea.contains(t.position()) && !lost(t.position());
    // A rig still standing where the last reset set it down did not get away from there: lifting it in place
    // again would drop it into the same trouble.
    const bool again = lastPut_ && flatDistance(t.position(), *lastPut_) < 3;
    // Where it stands must leave room to drive off: a rig wedged against a wall touches it, and one hung up
    // on the ground has nothing under a wheel.
    if (!inside || again || hungUp(*v) || !clearAt(t.position() + Vec3(0, 0.4f, 0), yaw, 0.3f)) {
        bool found = false;
        for (auto it = spots_.rbegin(); it != spots_.rend() && !found; ++it)
            if (flatDistance(it->position, t.position()) >= backAtLeast &&
                clearAt(it->position + Vec3(0, 0.4f, 0), it->yaw, -0.05f)) {
                // Noted on the way into the trouble, perhaps already turning off the road: set down in the
                // middle of the lane there, facing along it, so that driving on does not lead back in.
                Spot spot = *it;
                lineUp(spot);
                position = spot.position + Vec3(0, 0.6f, 0);
                heading = spot.yaw;
                found = true;
            }
        // No noted spot will do (none noted yet, or every one taken): the nearest clear stretch of road,
        // lined up along its lane.
        Spot road;
        if (!found && onRoad(t.position(), again, road)) {
            position = road.position + Vec3(0, rideHeight(*v) + 0.3f, 0);
            heading = road.yaw;
            found = true;
        }
        lifted = !found;
    }
    if (lifted)
        lastPut_ = position;
    else
        lastPut_.reset();
    const Quat upright = euler(0, heading, 0);
    const std::vector<Part> parts = rigParts(*v);
    if (auto car = v->get<vehicle::CarController>())
        vehicle::manager::transport(*car, position, upright, true);
    else
        v->transform().setPose(position, upright);
    // The second trailer follows its lead, lined up.
    for (size_t i = 2; i < parts.size(); ++i) {
        const Vec3 p = position + upright * parts[i].offset;
        parts[i].object->transform().setPose(p, upright);
        if (auto body = parts[i].object->get<Rigidbody>()) {
            body->setPosition(p);
            body->setRotation(upright);
            body->setVelocity(Vec3(0));
            body->setAngularVelocity(Vec3(0));
        }
    }
    return true;
}

void RigRecovery::note() {
    Ref<Object> v = playerVehicle();
    if (!v) return;
    if (v != vehicle_) {
        spots_.clear();
        lastPut_.reset();
        vehicle_ = v;
    }
    auto car = v->get<vehicle::CarController>();
    const Transform& t = v->transform();
    if (!car || t.up().y < 0.96f || std::fabs(car->forwardSpeed) < 1.5f || !playArea.contains(t.position()) ||
        lost(t.position()))
        return;
    // A trailer at an angle would not be there when the rig is put back lined up.
    if (Ref<vehicle::Trailer> lead = car->attachedTrailer)
        if (glm::dot(lead->transform().forward(), t.forward()) < std::cos(glm::radians(12.f))) return;
    if (!spots_.empty() && glm::length(spots_.back().position - t.position()) < spacing) return;
    const float yaw = t.eulerAngles().y;
    if (!clearAt(t.position() + Vec3(0, 0.4f, 0), yaw, 0.1f)) return;
    spots_.push_back({t.position(), yaw});
    if (int(spots_.size()) > kept) spots_.erase(spots_.begin());
}

void RigRecovery::onFixedUpdate() {
    Ref<Object> v = playerVehicle();
    if (!v) return;
    if (lost(v->transform().position())) {
        recover();
        return;
    }
    if (--stepsToNext_ > 0) return;
    stepsToNext_ = 25;
    note();
}
