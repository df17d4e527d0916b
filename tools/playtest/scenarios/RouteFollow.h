#pragma once
// Driving by the route drawn on the road, as a player follows it: steer for a point a little way along the
// ribbon, slow for bends, wait behind traffic going our way, and back off and try again when caught on
// something that is not traffic.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hy {
class Object;
}
namespace hy::traffic {
class TrafficCar;
}

namespace playtest {

class Autopilot;

/// Top speeds, m/s: on a straight, in a gentle bend, in a sharp one.
struct RouteSpeeds {
    float straight = 11, bend = 7, sharp = 4;
};

/// The nearest traffic car on a drawn route ahead (within `reach` metres along it) and how far along it
/// stands; cars in the other lane or beside the route are no obstacle.
struct TrafficAhead {
    float along = 1e9f;
    hy::Ref<hy::traffic::TrafficCar> car;
};
TrafficAhead trafficAhead(const std::vector<hy::Vec3>& line, const hy::Object& vehicle, float reach);

/// At `v` m/s on `line`, lowers the speed wanted to stay behind the traffic ahead; when a car stands still
/// waiting for `vehicle` or the trailer it pulls (a standoff in a junction) for 4 s, aims at it at 2 m/s to push
/// it aside.
/// `waitingSince` keeps, between frames, since when it has waited (-1: not waiting). Returns the car ahead.
TrafficAhead keepBehindTraffic(Autopilot& ap, const std::vector<hy::Vec3>& line, const hy::Ref<hy::Object>& vehicle,
                               float v, float& want, hy::Vec3& aim, double& waitingSince);

/// How far, in degrees, a vehicle at `at` heading `fwd` (across the ground) turns to face `p` across the
/// ground: positive to its right, 0 for a point within 0.1 m.
float turnTo(hy::Vec3 at, hy::Vec3 fwd, hy::Vec3 p);
/// The steering for a turn of `angle` degrees: 1 (right) or -1 (left) beyond 2.5 degrees, else 0.
int steerFor(float angle);

/// Holds W and S as told, and A for `steer` < 0 or D for `steer` > 0, letting go of the others.
void driveKeys(Autopilot& ap, bool forward, bool back, int steer);

/// At `v` m/s, drives on at `want` m/s steering `steer`: the throttle below it, the brake well above it or
/// to stop.
void holdSpeed(Autopilot& ap, float v, float want, int steer);

/// Caught on something that is not traffic (wanting to move, standing still for 5 s): back off a little
/// with the wheels turned the other way, and try again.
struct BackOff {
    double stuckSince = -1, reverseUntil = -1;
    int reverseSteer = 0;

    bool reversing(double now) const { return now < reverseUntil; }
    /// Reverses from `now` for `seconds`, steering against `steer`.
    void reverse(double now, double seconds, int steer) {
        reverseUntil = now + seconds;
        reverseSteer = -steer;
    }
    /// Notes a frame at `v` m/s wanting `want` m/s; true when it has just started backing off.
    bool stuck(double now, float v, float want, int steer);
};

/// Wedged against something that is not traffic where speed alone does not tell: pushing at a post or a wall
/// and rocking or creeping on at a few tenths of a metre a second, or backing off and driving into it again.
/// Found by its headway, under `reach` metres in `window` seconds while it means to move; it then backs away
/// with the nose turned off the side it is caught on, as a driver sees it over the bonnet, and drives round
/// what it met, trying the other side when it is caught at the same place again.
struct Unwedge {
    static constexpr double window = 12;
    static constexpr float reach = 5;

    /// Going round what it was wedged against (not while backing away): turns `aim` to pass it and lowers
    /// `want`, until `vehicle` is past it.
    void goRound(double now, const hy::Object& vehicle, const BackOff& back, hy::Vec3& aim, float& want);
    /// Notes a frame of `vehicle`; `held` while it does not mean to move on (waiting behind traffic or at a
    /// light). True when it has just found the vehicle wedged and set `back` backing away; `steer` picks the
    /// side when nothing is seen ahead.
    bool wedged(double now, const hy::Object& vehicle, bool held, int steer, BackOff& back);
    /// Forgets the headway and any going round (after a reset, or a pause in driving).
    void forget() {
        since = -1;
        roundUntil = -1;
    }

private:
    hy::Vec3 from{0}, roundPoint{0}, lastWedge{1e9f};
    double since = -1, roundUntil = -1;
    int roundSide = 0;  ///< the side the obstacle is on: -1 left, 1 right
};

/// Low on fuel (the HUD's warning shows, under a quarter of a tank): as a player does, it lets go of the keys,
/// taps the fuel bar and fills up by the low-fuel dialogue's video, which the game stands still for. True when
/// it has filled up.
bool fillUpWhenLow(Autopilot& ap);

/// Standing behind a car that stands too, not at a light, with the vehicle askew to the way on or to the car
/// (its nose on a kerb across the road, say): after 4 s it backs off for 2.5 s with the wheels turned against
/// `angle` (the turn to the way on, degrees), so that the nose comes round toward it, and tries again. True
/// when it has just started backing off. `since` keeps, between frames, since when it has stood so.
bool heldBehind(double now, const hy::Object& vehicle, const TrafficAhead& in, bool atLight, float angle, float v,
                float want, BackOff& back, double& since);

/// Drives `vehicle` toward `goal` until it is within `radius` of it (flat distance), or `done` holds; fails
/// after `timeout` game seconds, naming `what`. Where the streets take it there, it keeps to their lanes,
/// corner to corner from lane to lane, to arrive heading `arriveFwd` (or as the drawn route ends, when it is
/// zero); off them, and on from the last corner, it follows the route drawn on the road.
void followRibbon(Autopilot& ap, const hy::Ref<hy::Object>& vehicle, hy::Vec3 goal, float radius, double timeout,
                  const std::string& what, RouteSpeeds speeds = {}, bool (*done)() = nullptr,
                  hy::Vec3 arriveFwd = hy::Vec3(0));

}  // namespace playtest
