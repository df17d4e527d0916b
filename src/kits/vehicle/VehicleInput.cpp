/*
 * Limits the axes of a driver's input to their ranges in a copy, passing the buttons through
 * unchanged.
 */
#include "kits/vehicle/VehicleInput.h"

#include <algorithm>

namespace hy::vehicle {

VehicleInput VehicleInput::clamped() const {
    VehicleInput r = *this;
    r.throttle = std::clamp(throttle, 0.f, 1.f);
    r.brake = std::clamp(brake, 0.f, 1.f);
    r.steer = std::clamp(steer, -1.f, 1.f);
    r.handbrake = std::clamp(handbrake, 0.f, 1.f);
    return r;
}

}  // namespace hy::vehicle
