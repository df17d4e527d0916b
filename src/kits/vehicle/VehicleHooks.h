#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace hy {
struct Collision;
}

namespace hy::vehicle {

class CarController;

/// How the package reports to the game. The game sets the functions it needs; an empty one is skipped.
/// Every hook runs on the main thread inside the step or frame that caused it.
struct VehicleHooks {
    /// A collision of a car with damage on, above the car's damage threshold. `speed` is the speed of
    /// impact in m/s.
    std::function<void(CarController& car, const Collision& collision, float speed)> collision;
    /// The car's nitro reserve changed; `fill` is the reserve ÷ 100, 0..1.
    std::function<void(CarController& car, float fill)> nitroLevel;
    /// The car started or stopped burning nitro.
    std::function<void(CarController& car, bool burning)> nitroBurning;
    /// The car ran out of nitro.
    std::function<void(CarController& car)> nitroEmpty;
    /// A car was created, before its behaviour preset is applied: the game may take a snapshot of its
    /// handling values here.
    std::function<void(CarController& car)> created;
    /// A gear change of the car begins (before the shift delay).
    std::function<void(CarController& car)> gearChangeStarted;
    /// A wheel laid a new skid-mark section at `position` continuing the strip from `previous`, before
    /// the minimum-distance test.
    std::function<void(CarController& car, Vec3 position, Vec3 previous)> skidSection;
    /// Each physics step: whether at least one wheel touches the ground.
    std::function<void(CarController& car, bool grounded)> groundCheck;
};

/// The hooks of the run.
VehicleHooks& hooks();

}  // namespace hy::vehicle
