#pragma once
/// A vehicle's ID is its index in the menu's list of vehicle templates; its stored stats, engine level and
/// looks are kept under "Vehicle" + ID. The ten cars come first (0 to 3 street, 4 to 6 sport, 7 to 9 super),
/// then the work vehicles in this order.
namespace vehicleIds {
inline constexpr int FirstCar = 0;
inline constexpr int Cars = 10;
inline constexpr int Tractor = 10;
inline constexpr int Pickup = 11;
inline constexpr int Dumper = 12;
inline constexpr int FireTruck = 13;
inline constexpr int MobileCrane = 14;
inline constexpr int TowerCrane = 15;
inline constexpr int Forklift = 16;
inline constexpr int Excavator = 17;
/// The three tow trucks by kind (sliding arm, crane, swinging arm).
inline constexpr int FirstTowTruck = 18;
/// The four garbage trucks by kind (sweeper, rear lifter, crane lifter, side lifter).
inline constexpr int FirstGarbageTruck = 21;
inline constexpr int FlatBedTransporter = 25;
inline constexpr int TwoDoorTransporter = 26;
inline constexpr int DockTransporter = 27;
inline constexpr int Count = 28;

/// Saves from before this order kept the fire truck, the cranes, the forklift, the side lifter and the
/// transporters under other IDs: moves their stored keys to the IDs above, once.
void moveStoredKeysToThisOrder();
}  // namespace vehicleIds
