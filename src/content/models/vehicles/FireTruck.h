#pragma once
#include "content/models/vehicles/VehicleModel.h"

namespace hy::models {

/// A fire engine on the rigid truck's cab and chassis: the crew cab in red with a white band, the body
/// behind with roller-shuttered lockers, the ladder on the roof and, ahead of it, the water cannon
/// ("Cannon", its origin on its turning pivot, the barrel along +z, the nozzle `fireCannonReach` ahead of
/// the pivot) to be turned toward its aim.
VehicleModel makeFireTruck();

inline constexpr float kFireCannonReach = 1.05f;

}  // namespace hy::models
