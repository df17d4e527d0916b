/*
 * Steers a car along way-points by writing a fresh VehicleInput in each physics step. The current
 * point is first moved on past those within reach, then its place in the car's own frame gives the
 * steering, and the gap between wanted and present speed gives throttle or brake. CarController
 * reads that input in its own step, so nothing here touches the wheels.
 */
#include "kits/vehicle/AiDriver.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "kits/vehicle/CarController.h"

namespace hy::vehicle {

std::vector<Vec3> AiWaypointContainer::waypoints() const {
    if (!points.empty()) return points;
    std::vector<Vec3> r;
    for (Object* c : object().children()) r.push_back(c->transform().position());
    return r;
}

void AiDriver::onCreate() { car_ = object().get<CarController>(); }

void AiDriver::onDisable() {
    // Clears the pedals, which would otherwise stay as last set.
    if (car_) car_->input = {};
}

void AiDriver::onFixedUpdate() {
    if (!car_ || !waypointsContainer) return;
    CarController& car = *car_;
    std::vector<Vec3> pts = waypointsContainer->waypoints();
    if (pts.empty()) {
        car.input = {};
        car.input.brake = 1;
        return;
    }
    const Transform& t = car.transform();
    Vec3 pos = t.position();
    // The list is rebuilt in each step and may have shrunk, so the index is checked before use.
    if (currentWaypoint >= int(pts.size())) currentWaypoint = loop ? 0 : int(pts.size()) - 1;
    // Advance past points that are within reach.
    for (int guard = 0; guard < int(pts.size()); ++guard) {
        Vec3 d = pts[size_t(currentWaypoint)] - pos;
        d.y = 0;
        // Height is ignored, and the loop's bound ends it even when a whole circuit lies within
        // reach.
        if (glm::length(d) > lookAhead) break;
        if (currentWaypoint + 1 < int(pts.size())) {
            ++currentWaypoint;
        } else if (loop) {
            currentWaypoint = 0;
        } else {
            break;
        }
    }
    Vec3 target = pts[size_t(currentWaypoint)];
    if (navigator) navigator->transform().setPosition(target);
    Vec3 local = t.inverseTransformPoint(target);
    // The floor of 0.1 keeps a point behind the car at nearly 90 degrees to its side, so the car
    // turns round at full lock.
    float angle = std::atan2(local.x, std::max(0.1f, local.z)) * kRad2Deg;
    float limit = std::max(1.f, car.steerAngleAtSpeed(car.speed));

    VehicleInput in;
    in.steer = std::clamp(angle / limit, -1.f, 1.f);
    float want = targetSpeed * (1.f - 0.5f * std::fabs(in.steer));
    bool lastPoint = !loop && currentWaypoint == int(pts.size()) - 1 && glm::length(local) < lookAhead;
    if (lastPoint) want = 0;

    // Obstacles straight ahead slow the car down to a stop.
    Vec3 from = obstacleDetector ? obstacleDetector->transform().position() : t.transformPoint({0, 0.6f, 2.5f});
    for (auto& h : physics::raycastAll(from, t.forward(), obstacleDistance, physics::DefaultRaycastLayers,
                                       QueryTriggerInteraction::Ignore)) {
        if (car.rigid && h.rigidbody == car.rigid) continue;
        if (h.normal.y > 0.7f) continue;  // the road rising ahead
        // With 60 km/h and 12 m, a hit at 9 m allows 30 km/h, and one at 3 m or less means stop.
        want = std::min(want, targetSpeed * clamp01((h.distance - 3.f) / obstacleDistance));
        break;
    }
    float err = want - car.speed;
    if (err > 2) {
        in.throttle = clamp01(err / 15.f + 0.2f);
    } else if (err < -4 || want < 1) {
        in.brake = clamp01(-err / 20.f + (want < 1 ? 1.f : 0.f));
        if (car.speed < 1) in.handbrake = want < 1 ? 1.f : 0.f;
    }
    car.input = in;
}

}  // namespace hy::vehicle
