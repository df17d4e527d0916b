#pragma once
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/levels/Keys.h"
#include "game/levels/Sound.h"

// Every sound of the game, made by code on first use and shared. The sound player's table holds the
// interface, music and event sounds by the names the game plays; vehicles and the world take their loops
// and one-shots by name from here too.
namespace hy::sounds {

namespace names {
// Played through the sound player.
inline constexpr const char* Positivebtn = SoundNames::Positivebtn;
inline constexpr const char* NegativeBtn = SoundNames::NegativeBtn;
inline constexpr const char* unlockbtn = "unlockbtn";
inline constexpr const char* Acheivement = "Acheivement";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* CollectCoins = "CollectCoins";
inline constexpr const char* CollectCoin = "CollectCoin";
inline constexpr const char* SmallWin = SoundNames::SmallWin;
inline constexpr const char* destinationSound = SoundNames::destinationSound;
inline constexpr const char* LevelComplete = SoundNames::LevelComplete;
inline constexpr const char* LevelLose = SoundNames::LevelLose;
inline constexpr const char* LevelLoseSound = SoundNames::LevelLoseSound;
inline constexpr const char* CountDown = SoundNames::CountDown;
inline constexpr const char* RaceCountDown = "RaceCountDown";
inline constexpr const char* RaceMusic1 = "RaceMusic1";
inline constexpr const char* EngineStart = "EngineStart";
inline constexpr const char* MainMenuBg = "MainMenuBg";
inline constexpr const char* MachineryBeepSound = SoundNames::MachineryBeepSound;
inline constexpr const char* CameraClick = "CameraClick";
inline constexpr const char* ThankyouMale = "ThankyouMale";
inline constexpr const char* Taxi1 = "Taxi1";
inline constexpr const char* Notification1 = "Notification1";
inline constexpr const char* SecurityAlarm = "SecurityAlarm";
inline constexpr const char* SportsEngineRev = "SportsEngineRev";
inline constexpr const char* Upgraded = "Upgraded";
// The police job's suspect lines: the bust line and numbered hit responses.
inline constexpr const char* Police0 = "Police0";
inline constexpr const char* Police1 = "Police1";
inline constexpr const char* Police2 = "Police2";
inline constexpr const char* Police3 = "Police3";

// Vehicles and the world. Engine loops are recorded at `engineLoopRpm`; pitch = rpm / that.
inline constexpr const char* CarEngineLoop = "CarEngineLoop";
inline constexpr const char* TruckEngineLoop = "TruckEngineLoop";
inline constexpr const char* BrakeSqueal = "BrakeSqueal";
inline constexpr const char* AirBrake = "AirBrake";
inline constexpr const char* HydraulicLoop = "HydraulicLoop";
inline constexpr const char* HydraulicStop = "HydraulicStop";
inline constexpr const char* DoorOpen = "DoorOpen";
inline constexpr const char* DoorClose = "DoorClose";
inline constexpr const char* Crash1 = "Crash1";
inline constexpr const char* Crash2 = "Crash2";
inline constexpr const char* Crash3 = "Crash3";
inline constexpr const char* CarHorn = "CarHorn";
inline constexpr const char* TruckHorn = "TruckHorn";
inline constexpr const char* SirenLoop = "SirenLoop";
inline constexpr const char* Nitro = "Nitro";
inline constexpr const char* SkidLoop = "SkidLoop";
inline constexpr const char* WindLoop = "WindLoop";
inline constexpr const char* TurboBlowOff = "TurboBlowOff";
inline constexpr const char* AmbienceCity = "AmbienceCity";
inline constexpr const char* AmbienceCountry = "AmbienceCountry";
}  // namespace names

/// The rpm at which the engine loops sound at pitch 1.
inline constexpr float carEngineLoopRpm = 2000;
inline constexpr float truckEngineLoopRpm = 1200;

/// The clip of a named sound, shared; its samples are made when it is first played. Null for a name that is
/// not here.
AudioClipPtr clip(std::string_view name);
/// Makes the samples of a named sound on another thread, so that whoever plays it first waits less or not
/// at all; the future is ready once they are made. Nothing is made for a name that is not here.
std::future<void> prepare(std::string_view name);
/// Every name the library can make.
std::vector<std::string> allNames();
/// Whether a sound is made to loop without a seam.
bool loops(std::string_view name);
/// The samples of a named sound, mono at synth::kRate, before they become a clip (for tests and tools).
std::vector<float> render(std::string_view name);

/// The sound player's table: every name the game plays by name, with volume, pitch and loop.
std::vector<Sound> soundTable();
/// The police suspect's lines for a job's own sound set ("Police0", then the numbered responses).
std::vector<Sound> policeVoiceTable();

}  // namespace hy::sounds
