#pragma once
#include "engine/scene/Component.h"

/// Status of a bike's traffic driver.
enum class VehicleStatus : int { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };

/// The traffic driver of a bike; the rider's status is written while the player rides it.
class AIVehicle : public hy::Component {
public:
    VehicleStatus vehicleStatus = VehicleStatus::EmptyOff;
};
