#pragma once
// The crane's controls worked as a player works them, with the keys on their buttons: swing, boom, reach and
// hook. Shared by the play-throughs of every level with a crane.
#include <functional>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Keys.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/crane/RopeControllerSimple.h"

namespace playtest {

class Autopilot;
using hy::Vec2;
using hy::Vec3;

/// Reads the crane as the player sees it: where the boom points and how far out its head is.
struct CraneView {
    hy::Ref<MobileCraneController> crane;

    Vec3 pivot() const { return crane->body->transform().position(); }
    Vec3 tip() const {
        return crane->hook ? crane->coilScript->whatTheRopeIsConnectedTo->transform().position() : Vec3(0);
    }
    Vec3 hook() const { return crane->hook->transform().position(); }
    static Vec2 flat(Vec3 v) { return {v.x, v.z}; }
    /// Degrees the boom must turn (positive: the way the right swing button turns it) to point at `p`.
    float turnTo(Vec3 p) const {
        Vec2 boom = glm::normalize(flat(tip() - pivot()));
        Vec2 want = glm::normalize(flat(p - pivot()));
        // Seen from above with z forward and x right, a positive turn goes from +z toward +x.
        float a = std::atan2(boom.x * want.y - boom.y * want.x, glm::dot(boom, want));
        return -glm::degrees(a);
    }
    float radius() const { return glm::length(flat(tip() - pivot())); }
    float hookSpeed() const {
        auto rb = crane->hook->get<hy::Rigidbody>();
        return rb ? glm::length(rb->velocity()) : 0.f;
    }
};

/// Holds one key until `done`, failing after `timeout` game seconds.
void holdKeyUntil(Autopilot& ap, hy::input::Key k, const std::function<bool()>& done, double timeout, const char* what);
/// Swings the crane until its boom points at `p`.
void swingTo(Autopilot& ap, const CraneView& c, Vec3 p);
bool telescopeIn(const MobileCraneController& m);
float boomAngle(const MobileCraneController& m);
/// Brings the boom's head `r` out: lowers the boom to a working angle (no lower than `lowest`) and runs the
/// telescope out when the boom alone does not reach, runs it in and raises the boom to come closer; it lets
/// go early once `stop` holds.
void reachTo(Autopilot& ap, const CraneView& c, float r, float lowest = 25, const std::function<bool()>& stop = {});
/// Waits for the hook to hang still under the boom's head.
void settle(Autopilot& ap, const CraneView& c);
/// Lifts `load` with the hook and lets it down onto `slot`, as a player does it with the crane's keys: the
/// hook up and the boom raised to `swingAngle` to swing, over the load, the hook down until it takes the
/// load, up again, the boom raised to `carryAngle`, over the slot, and down until the load is set down.
/// It gives up early once `done` holds (the work finished by a sweep of the hook); `name` labels the shots.
/// The load is in place once `placed` holds (by default: once it is off the hook).
void liftOnto(Autopilot& ap, const CraneView& c, const hy::Ref<hy::Object>& load, const hy::Ref<hy::Object>& slot,
              const std::function<bool()>& done, const char* name, const std::function<bool()>& placed = {},
              float swingAngle = 35, float carryAngle = 45);

}  // namespace playtest
