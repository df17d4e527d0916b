#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace hy::vehicle {

class CarController;

/// An ordered list of way-points (the container's children, or `points` when given).
class AiWaypointContainer : public Component {
public:
    std::vector<Vec3> points;
    /// The way-points: `points`, else the world positions of the children in order.
    std::vector<Vec3> waypoints() const;
};

/// Drives its car along a way-point container: steers toward the next point, holds `targetSpeed`,
/// brakes for obstacles ahead. Fills the car's input.
class AiDriver : public Component {
public:
    Ref<AiWaypointContainer> waypointsContainer;
    Ref<Object> obstacleDetector;  ///< optional: the ray origin for obstacles (else the car's nose)
    Ref<Object> navigator;         ///< optional: an object moved to the current target
    float targetSpeed = 60;        ///< km/h
    float lookAhead = 8;           ///< metres
    float obstacleDistance = 12;   ///< metres
    int currentWaypoint = 0;
    bool loop = true;

protected:
    void onCreate() override;
    void onFixedUpdate() override;
    void onDisable() override;

private:
    Ref<CarController> car_;
};

}  // namespace hy::vehicle
