/*
 * Holds the texts for preferences, sounds and scenes as compile-time constants, grouped by
 * namespace. Code that writes a value and code that reads it can share one spelling, and a
 * mistyped constant fails to compile where a mistyped literal would simply miss. Changing the text
 * of a preference key leaves values stored under the old text unread.
 */
#pragma once
// Preference keys, sounds and scenes of the main menu and the garage, each written once here.

namespace MenuKeys {
inline constexpr const char* FirstTime = "FirstTime";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* garbageTruckMode = "garbageTruckMode";
inline constexpr const char* cartransporterMode = "cartransporterMode";
inline constexpr const char* towTruckMode = "towTruckMode";
inline constexpr const char* oilTankerMode = "oilTankerMode";
inline constexpr const char* TryGTModeNow = "TryGTModeNow";
inline constexpr const char* TryCTModeNow = "TryCTModeNow";
inline constexpr const char* TryTTModeNow = "TryTTModeNow";
inline constexpr const char* TryOTModeNow = "TryOTModeNow";
inline constexpr const char* OilTankerModeLevel = "OilTankerModeLevel";
inline constexpr const char* CargoDeliveryModeLevel = "CargoDeliveryModeLevel";
inline constexpr const char* TowTruckModeLevel = "TowTruckModeLevel";
inline constexpr const char* GarbageTruckModeLevel = "GarbageTruckModeLevel";
inline constexpr const char* CarTransporterModeLevel = "CarTransporterModeLevel";
inline constexpr const char* DragRaceQuickMatchLevel = "DragRaceQuickMatchLevel";
inline constexpr const char* DragRaceCareerLevel = "DragRaceCareerLevel";
inline constexpr const char* Unlocked = "Unlocked";
/// Suffix of a level's key once the player has won it (every level is open from the start).
inline constexpr const char* Completed = "Completed";
// DefaultCustomizations stores a vehicle's ID here while the open-world garage panel is in use.
inline constexpr const char* OpenWorldVehicleSelected = "OpenWorldVehicleSelected";
inline constexpr const char* DragRaceVehicleSelected = "DragRaceVehicleSelected";
inline constexpr const char* AvatarSelected = "AvatarSelected";
inline constexpr const char* DragRaceCareerLevel1Unlocked = "DragRaceCareerLevel1Unlocked";
inline constexpr const char* UserName = "UserName";
inline constexpr const char* GL = "GL";
inline constexpr const char* QuorRaDB = "QuorRaDB";
inline constexpr const char* FirstModeSelected = "FirstModeSelected";
inline constexpr const char* FromSplash = "FromSplash";
// The text differs from the constant's name, since a C++ identifier cannot begin with a digit.
// Lookups use the text.
inline constexpr const char* FirstAppOpen = "1stTimeAppOpen";
inline constexpr const char* FirstTruckUpgrade = "1stTruckUpgrade";
inline constexpr const char* EngineLevel = "EngineLevel";
}  // namespace MenuKeys

namespace MenuSounds {
inline constexpr const char* Positivebtn = "Positivebtn";
inline constexpr const char* NegativeBtn = "NegativeBtn";
inline constexpr const char* MainMenuBg = "MainMenuBg";
inline constexpr const char* EngineStart = "EngineStart";
// Same text as MenuKeys::Coins, but this one names a sound. CoinsAnim and CoinsSettings start it
// and countCoinsUp stops it, so they must all use this constant.
inline constexpr const char* Coins = "Coins";
// CoinToTarget plays this when the coin arrives. As a separate name it is not the one countCoinsUp
// stops.
inline constexpr const char* CollectCoins = "CollectCoins";
inline constexpr const char* Upgraded = "Upgraded";
}  // namespace MenuSounds

namespace MenuScenes {
inline constexpr const char* GamePlay = "GamePlay";
inline constexpr const char* DragRaceLevelSelection = "DragRaceLevelSelection";
// The text has an ending that the constant's name lacks, so take the scene's name from here and
// not from the identifier.
inline constexpr const char* DragRaceLobby = "DragRaceLobby-Random";
}  // namespace MenuScenes
