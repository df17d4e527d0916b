#pragma once

/// The game's scenes, registered with their build indices.
namespace hy::content::scenes {

namespace index {
inline constexpr int Splash = 0;
inline constexpr int MainMenu = 1;
inline constexpr int characterSelection = 2;
inline constexpr int GamePlay = 3;
inline constexpr int City = 4;
inline constexpr int CargoDelivery = 5;
inline constexpr int OilTankerMode = 6;
inline constexpr int TowTruck = 7;
inline constexpr int GarbageTruck = 10;
inline constexpr int CarTransporter = 11;
}  // namespace index

/// Registers every scene builder (once).
void registerAll();

void registerSplash();
void registerMainMenu();
void registerCharacterSelection();
void registerGamePlay();
void registerCity();
/// Starts working out the town's meshes and map picture on other threads, for the next City scene to take:
/// called as the hub is about to add the town, so that they are ready, or nearly, when the mode's scene has
/// loaded and the town is built.
void prepareCity();
/// The cargo, tanker, transporter, tow and garbage modes' scenes.
void registerMissionModes();

}  // namespace hy::content::scenes
