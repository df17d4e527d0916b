#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Rigidbody;
class Object;
class BoxCollider;
}  // namespace hy

namespace hy::traffic {

class TrafficSystem;
class CarLamps;
class CarEngineSound;

/// Drives one traffic car along the lane graph of its traffic system while it is enabled: keeps to its
/// lane, picks a way at each lane's end, slows for junctions, holds at stop lines whose signal says stop,
/// and stops behind whatever is in its path (cars, the player's vehicle, people). It goes into a junction
/// with lights only when the lane it turns into has room for it beyond, so that it never stands in the way
/// of the cross traffic. Behind a vehicle that stands in its lane and does not move (the player's, or a car
/// out of traffic), it goes round it by the lane beside once that is clear, backing off first when it stands
/// too close to swing out. It moves its body kinematically and never presses into what is ahead. Disabling
/// it stops the driving where it is.
class TrafficCar : public Component {
public:
    /// Range its cruising speed is drawn from each time it appears, km/h.
    int minSpeed = 30;
    int maxSpeed = 50;
    float acceleration = 2.5f;  ///< m/s² when speeding up
    float braking = 4.5f;       ///< m/s², planned braking for what is ahead
    float maxBraking = 9;       ///< m/s², the most it brakes
    float junctionSpeed = 9;    ///< m/s at most through junctions (turns are slower by their lanes' limits)
    /// Half size of the body box for sensing, vehicle space; the box sits on the ground at the origin.
    Vec3 halfSize{0.9f, 0.75f, 2.1f};
    /// Metres kept to what is ahead when standing.
    float gap = 2.5f;
    /// Layers the forward sensing sees.
    uint32_t sensedLayers = 0xffffffffu;
    /// Vehicles with this tag (the player's) knock the car out of traffic when they hit it at this relative
    /// speed, m/s, or with this impulse, N·s, or push against it for `knockPushSeconds`: it becomes a loose
    /// body that they can shove aside, and drives no more until it appears again.
    std::string knockTag = "Player";
    float knockSpeed = 1.5f;
    float knockImpulse = 2500;
    float knockPushSeconds = 1.0f;
    /// Once knocked loose it weighs what a car weighs, kg, and slides to rest on its tyres rather than
    /// flying off or spinning: linear and angular drag per second. Its body box, which drives clear of
    /// the road, then reaches down to the road, so that it rests at the height it drove at rather than
    /// sinking onto its body; the box is given back when it appears again.
    float knockedMass = 1100;
    float knockedDrag = 0.6f;
    float knockedAngularDrag = 3;
    /// Seconds it stands behind a vehicle that does not move before it goes round it, and m/s at most
    /// while it does. It goes round only on a road (never through a junction or over a stop line), by a
    /// lane beside it on its left, when that lane is clear alongside what blocks it and nothing comes the
    /// other way within `passClearAhead` metres beyond.
    float passAfter = 3;
    float passSpeed = 6;
    float passClearAhead = 60;
    /// Metres along the road over which it swings out to the lane beside, and back.
    float passSwing = 8;
    /// A heavy vehicle (a body physics moves, of `heavyMass` kg or more: a truck, its trailer) that turns ahead
    /// of it, in its lane or the lane beside on its left, within `yieldAhead` metres of its front while it
    /// stands or creeps: it holds back, for a trailer cuts the corner wider than the tractor's path. Standing,
    /// it backs off while the vehicle turns ahead of its front, up to `yieldBack` metres and while there is
    /// room behind, and waits until none has turned there for `yieldHold` seconds.
    float heavyMass = 2500;
    float yieldAhead = 12;
    float yieldBack = 8;
    float yieldHold = 1.5f;
    /// The package's lights and engine sound for this car; cleared, the car has none driven by the package.
    Ref<CarLamps> lights;
    Ref<CarEngineSound> engineSound;

    /// Speed now, km/h.
    float currentSpeed() const { return speed_ * 3.6f; }
    /// Speed now, m/s.
    float speed() const { return speed_; }
    int lane() const { return plan_.empty() ? -1 : plan_.front(); }
    float distance() const { return s_; }
    /// Metres to the nearest thing its sensing found in its path (beyond the range when none).
    float obstacleDistance() const { return obstacle_; }
    /// What its sensing found in its path at the last step, or, waiting at a green for room beyond the
    /// junction, the car standing there (empty when the way was clear).
    Ref<Object> blocker() const { return blocker_ ? blocker_ : exitBlocker_; }
    /// Knocked out of traffic by the player's vehicle: a loose body, no longer driven.
    bool knocked() const { return knocked_; }
    /// Seconds since it was knocked.
    float knockedSeconds() const { return knockedFor_; }
    /// Seconds it has stood blocked (not counting waits at a stop line).
    float stuckSeconds() const { return stuck_; }
    bool waitingAtStopLine() const { return waitingAtStop_; }
    /// Going round something by the lane beside (from swinging out until it is back in its lane).
    bool passing() const { return pass_.width > 0; }
    /// Backing off: before going round something, or giving up going round it when met in the lane beside.
    bool backing() const { return backing_; }
    /// Metres to the left of its lane that it drives now.
    float sideOffset() const { return pass_.offset(odo_); }
    Ref<TrafficSystem> system() const { return system_; }

    /// Puts the car on a lane at arc length `distance` of its system's graph, at rest or at `speed` m/s,
    /// and draws its cruising speed from `minSpeed`..`maxSpeed` with `draw` (a number in [0, 1]).
    void place(TrafficSystem& system, int lane, float distance, float speed, float draw);

    void onEnable() override;
    void onFixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;
    void onCollisionStay(const Collision& c) override;

private:
    /// A way round: `width` metres to the left of the lane, swinging out over `swing` metres from the
    /// odometer reading `start` and back in over as many from `end`.
    struct Pass {
        float width = 0, start = 0, end = 0, swing = 8;
        float offset(float at) const;
        float slope(float at) const;  // offset gained per metre along the lane
    };
    bool byKnocker(const Collision& c) const;
    void knock();
    void raiseBox();
    friend class TrafficSystem;
    void plan();
    Vec3 planPosition(float ahead, Vec3* direction = nullptr) const { return pathPosition(ahead, pass_, direction); }
    /// Where its centre would be `ahead` metres on (behind when negative) going by `way`, and heading how.
    Vec3 pathPosition(float ahead, const Pass& way, Vec3* direction = nullptr) const;
    /// Metres from the front to the nearest thing in the path within `range`, and what it is.
    float senseAhead(float range, const Object** what) const;
    /// What the body would meet going by `way` from `from` to `to` metres ahead of its centre (behind it
    /// when `to` is below `from`): metres on from `from` to the nearest thing and what it is, or kFar.
    /// `counts`, when set, passes over the things it returns false for; `margin` widens the body each side.
    float sweep(float from, float to, const Pass& way, const Object** what,
                bool (*counts)(const TrafficCar&, const Object&, Vec3 dir) = nullptr, float margin = 0.05f) const;
    /// Whether a vehicle in its way is one it may go round: anything but a car of traffic that drives.
    bool mayGoRound(const Object& blocker) const;
    /// Whether its lane has one beside it on its left to go round by (looked at once a lane).
    bool laneHasBeside();
    /// After standing long enough behind what blocks it: starts going round it, or backing off to, or
    /// neither when the way round is not clear.
    void tryToGoRound();
    /// Whether a heavy vehicle turns close ahead of it (see `heavyMass`): 0 none, 1 one that turns there,
    /// 2 one whose nearest part is ahead of its front.
    int heavyTurningAhead() const;
    /// One step backing off toward `backTo_`; returns the metres moved.
    float backOff(float dt);
    /// Room from the car's front to the first stop line that holds (and its lane): a red, or a green with no
    /// room beyond the junction for it.
    float stopRoom(int* lane) const;
    /// Whether the lanes beyond the junction way that follows `plan_[i]` have room for it, past the cars of
    /// traffic that stand there or cross ahead of it; when not, `what` is the car that stands there.
    bool roomBeyond(size_t i, Ref<Object>* what) const;
    float limitAhead() const;
    void pose(bool teleport);

    Ref<TrafficSystem> system_;
    Ref<Rigidbody> body_;
    std::deque<int> plan_;  // current lane first, then the lanes chosen after it
    float s_ = 0;
    float speed_ = 0;
    float cruise_ = 10;
    float obstacle_ = 1e9f;
    Ref<Object> blocker_;
    Ref<Object> exitBlocker_;  // the car beyond the junction that leaves it no room
    int exitHeld_ = -1;        // the lane whose stop line it waits at for room beyond the junction
    float lastStep_ = 0;       // metres moved in the last step
    float stuck_ = 0;
    bool braking_ = false;
    bool waitingAtStop_ = false;
    bool knocked_ = false;
    float knockedFor_ = 0;
    float pushedFor_ = 0;
    bool pushedThisStep_ = false;
    Ref<BoxCollider> loweredBox_;  // the body box, lowered to the road while knocked
    Vec3 boxCenter_{0}, boxSize_{0};
    int queue_ = 0;           // place in a queue behind a car at a stop line (0: none)
    int committedLane_ = -1;  // lane whose stop line it is too close to stop for
    int senseTick_ = 0;
    Pass pass_;
    float odo_ = 0;  // metres driven along its lanes since it was placed (less what it backed)
    bool backing_ = false;
    float backTo_ = 0;  // odometer reading it backs off to
    float waited_ = 0;  // seconds stood behind `waitedFor_`, which has not moved from `waitedAt_`
    Ref<Object> waitedFor_;
    Vec3 waitedAt_{0};
    float retry_ = 0;      // seconds before it looks for a way round again
    float yieldFor_ = 0;   // seconds more it holds back for a heavy vehicle turning ahead
    float yieldFrom_ = 0;  // odometer reading where it began to hold back
    bool yieldBacking_ = false;
    int besideOf_ = -1;  // the lane `beside_` was looked up for
    bool beside_ = false;
    uint32_t choice_ = 1;  // per-car generator for the way at lane ends
};

}  // namespace hy::traffic
