#pragma once
// Preference keys of the open world, each written once here.

namespace OpenWorldPrefKeys {
/// The house-construction job's level.
inline constexpr const char* openWorldHC = "openWorldHC";
/// The vehicle numbers chosen for the rewarded spawns.
inline constexpr const char* SpawnOWCar = "SpawnOWCar";
inline constexpr const char* SpawnOWTruck = "SpawnOWTruck";
inline constexpr const char* SpawnJobVehicle = "SpawnJobVehicle";
}  // namespace OpenWorldPrefKeys
