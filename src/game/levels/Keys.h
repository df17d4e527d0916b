#pragma once
// Preference keys, sound names, tags and scene names of the level flow, each written once here.
#include <string>

#include "game/menu/MenuKeys.h"
#include "game/startup/StartupKeys.h"

// Keys the menu and the start-up scene own are taken from their headers.
namespace PrefKeys {
inline constexpr const char* OilTankerModeLevel = MenuKeys::OilTankerModeLevel;
inline constexpr const char* CargoDeliveryModeLevel = MenuKeys::CargoDeliveryModeLevel;
inline constexpr const char* TowTruckModeLevel = MenuKeys::TowTruckModeLevel;
inline constexpr const char* GarbageTruckModeLevel = MenuKeys::GarbageTruckModeLevel;
inline constexpr const char* CarTransporterModeLevel = MenuKeys::CarTransporterModeLevel;
inline constexpr const char* UnlockedSuffix = MenuKeys::Unlocked;
inline constexpr const char* CompletedSuffix = MenuKeys::Completed;

inline constexpr const char* DragRaceCareerLevel = MenuKeys::DragRaceCareerLevel;
inline constexpr const char* DragRaceCareerTrack = "DragRaceCareerTrack";
inline constexpr const char* DragRaceQuickMatchLevel = MenuKeys::DragRaceQuickMatchLevel;
inline constexpr const char* DragRaceLvlPassed = "DragRaceLvlPassed";
inline constexpr const char* DragRaceLvlFailed = "DragRaceLvlFailed";
inline constexpr const char* DragRaceCareerLvlFailed = "DragRaceCareerLvlFailed";
inline constexpr const char* DragRaceVehicleSelected = MenuKeys::DragRaceVehicleSelected;
inline constexpr const char* DragRaceQuickMatchDifficulty = "DragRaceQuickMatchDifficulty";
inline constexpr const char* DragRaceTrack = "DragRaceTrack";

inline constexpr const char* RateUsPanelCounter = "RateUsPanelCounter";
inline constexpr const char* GameRated = "GameRated";
inline constexpr const char* QuorRaDB = StartupKeys::QuorRaDB;
inline constexpr const char* LowerDvc = StartupKeys::LowerDvc;
inline constexpr const char* FirstTimeLevelPlaying = "FirstTimeLevelPlaying";

inline constexpr const char* currentVehicle = "currentVehicle";
inline constexpr const char* currentTrailer = "currentTrailer";
inline constexpr const char* TransmissionSelection = "TransmissionSelection";
inline constexpr const char* ShowFPS = "ShowFPS";
inline constexpr const char* GenderSelected = "GenderSelected";
inline constexpr const char* firstTimeinCar = "firstTimeinCar";
inline constexpr const char* TD = StartupKeys::TD;
inline constexpr const char* DD = StartupKeys::DD;
inline constexpr const char* GL = StartupKeys::GL;
inline constexpr const char* Coins = MenuKeys::Coins;
}  // namespace PrefKeys

namespace SoundNames {
inline constexpr const char* Positivebtn = MenuSounds::Positivebtn;
inline constexpr const char* NegativeBtn = MenuSounds::NegativeBtn;
inline constexpr const char* SmallWin = "SmallWin";
inline constexpr const char* destinationSound = "destinationSound";
inline constexpr const char* LevelComplete = "LevelComplete";
inline constexpr const char* LevelLose = "LevelLose";
inline constexpr const char* LevelLoseSound = "LevelLoseSound";
inline constexpr const char* CountDown = "CountDown";
inline constexpr const char* MachineryBeepSound = "MachineryBeepSound";
// Played by the menu, the garage, the open world, the drag races and the online races.
inline constexpr const char* unlockbtn = "unlockbtn";
inline constexpr const char* Acheivement = "Acheivement";
inline constexpr const char* Coins = MenuSounds::Coins;
inline constexpr const char* CollectCoins = MenuSounds::CollectCoins;
inline constexpr const char* CollectCoin = "CollectCoin";
inline constexpr const char* RaceCountDown = "RaceCountDown";
inline constexpr const char* RaceMusic1 = "RaceMusic1";
inline constexpr const char* EngineStart = MenuSounds::EngineStart;
inline constexpr const char* MainMenuBg = MenuSounds::MainMenuBg;
inline constexpr const char* CameraClick = "CameraClick";
inline constexpr const char* ThankyouMale = "ThankyouMale";
inline constexpr const char* Taxi1 = "Taxi1";
inline constexpr const char* Notification1 = "Notification1";
inline constexpr const char* SecurityAlarm = "SecurityAlarm";
inline constexpr const char* SportsEngineRev = "SportsEngineRev";
inline constexpr const char* Upgraded = "Upgraded";
// The police suspect's voice lines on its own sound set: "Police0", then "Police" and a number.
inline constexpr const char* Police0 = "Police0";
inline constexpr const char* Police = "Police";
}  // namespace SoundNames

namespace Tags {
inline constexpr const char* Player = "Player";
inline constexpr const char* Traffic = "Traffic";
inline constexpr const char* StuntCamera = "StuntCamera";
inline constexpr const char* character = "character";
/// The on-foot character's tag in some scenes' data; gold accepts it beside "character".
inline constexpr const char* Character = "Character";
/// A car's deck slot or unload spot on a car-transporter level.
inline constexpr const char* DropOff = "DropOff";
inline constexpr const char* AttachTrailerPoint = "AttachTrailerPoint";
/// The excavator's parking zone; entering it starts the hub's parking glide.
inline constexpr const char* ParkingZone = "ParkingZone";
/// A street bin for a garbage truck's fork; its ground marker; the sweeper's cleaning collider.
inline constexpr const char* Pallet = "Pallet";
inline constexpr const char* next = "next";
inline constexpr const char* Cleaner = "Cleaner";
}  // namespace Tags

namespace SceneNames {
inline constexpr const char* GamePlay = MenuScenes::GamePlay;
inline constexpr const char* MainMenu = StartupScenes::MainMenu;
inline constexpr const char* City = "City";
inline constexpr const char* OilTankerMode = "OilTankerMode";
inline constexpr const char* CargoDelivery = "CargoDelivery";
inline constexpr const char* TowTruck = "TowTruck";
inline constexpr const char* GarbageTruck = "GarbageTruck";
inline constexpr const char* CarTransporter = "CarTransporter";
inline constexpr const char* OpenWorld = "OpenWorld";
inline constexpr const char* DragRaceGamePlay = "DragRaceGamePlay";
inline constexpr const char* DragRaceLevelSelection = MenuScenes::DragRaceLevelSelection;
}  // namespace SceneNames

/// A numbered preference key: prefix, the number in decimal, suffix.
inline std::string numberedKey(const std::string& prefix, int n, const std::string& suffix = "") {
    return prefix + std::to_string(n) + suffix;
}
