#pragma once
// Tags, layers and preference keys that getting in and out and the player vehicle's trigger hub use.
// The shared tags ("Player", "Traffic", "ParkingZone") are the level flow's, in game/levels/Keys.h.

namespace VehicleTags {
inline constexpr const char* HandleTrigger = "HandleTrigger";
inline constexpr const char* OtherPlayer = "OtherPlayer";
inline constexpr const char* tempDestination = "tempDestination";
inline constexpr const char* TutorialZone = "TutorialZone";
inline constexpr const char* ReverseTrailerAnim = "ReverseTrailerAnim";
inline constexpr const char* StuntCheckpoint = "StuntCheckpoint";
inline constexpr const char* Nitro = "Nitro";
inline constexpr const char* finish = "finish";
inline constexpr const char* FuelStation = "FuelStation";
inline constexpr const char* RepairStation = "RepairStation";
}  // namespace VehicleTags

namespace VehicleLayers {
/// The layer of the door-handle triggers.
inline constexpr const char* TrafficFrontTriggerHolder = "TrafficFrontTriggerHolder";
}  // namespace VehicleLayers

namespace VehiclePrefKeys {
inline constexpr const char* FireTruckTut = "FireTruckTut";
inline constexpr const char* FirstTimeOpenWorldMode = "FirstTimeOpenWorldMode";
}  // namespace VehiclePrefKeys

/// Character animator parameters and states of the get-in and get-out sequences.
namespace DriveAnim {
inline constexpr const char* CarStatus = "CarStatus";
inline constexpr const char* Forward = "Forward";
inline constexpr const char* DriveCar = "DriveCar";
inline constexpr const char* DriveBus = "DriveBus";
inline constexpr const char* BikeStatus = "BikeStatus";
inline constexpr const char* DriveBike = "DriveBike";
inline constexpr const char* DriveCarState = "Drive Car";
inline constexpr const char* DriveBikeState = "Drive Bike";
/// The seated pose at the wheel, taken at once by a driver seated without climbing in.
inline constexpr const char* DrivingState = "Driving";
/// The bus door animator's float.
inline constexpr const char* DoorStatus = "DoorStatus";
}  // namespace DriveAnim
