#pragma once
// Steps that several play-throughs share: the first run's driver, starting a cargo level from the menu, the
// loading screen, the hand-over to driving, and driving a route and into a bay.
#include <initializer_list>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameManager;
namespace hy {
class Object;
}

namespace playtest {

class Autopilot;

hy::Ref<GameManager> hub();
bool isShownNow(const hy::Ref<hy::Object>& o);
/// The level that is playing, once the mode scene has switched one on; 0 before.
int levelPlaying();
/// From the first scene of an empty data folder to the main menu, with a driver made.
void createDriver(Autopilot& ap);
/// Waits until the loading cover has gone from over the level.
void waitForLoaded(Autopilot& ap);
/// From the menu into a cargo level: mode, level, garage, drive, and the loading screen's tap.
void startCargoLevel(Autopilot& ap, int number);
/// Waits until the objective cut-scene has handed over to driving.
void waitForDriving(Autopilot& ap);
float speedOf(const hy::Ref<hy::Object>& v);
/// Backs the tractor straight until the level's trailer is hooked up.
void backUnderTrailer(Autopilot& ap);
/// Drives the player's vehicle through the points, in short steps that keep it in its lane.
void driveRoute(Autopilot& ap, std::initializer_list<hy::Vec3> points, float speed);
/// Rolls slowly straight on until the level is won.
void creepUntilWon(Autopilot& ap, hy::Vec3 head);
/// The first cargo level's start: walk to the tractor, get in and back it under the trailer.
void hookUpInTheDepot(Autopilot& ap);
/// The first cargo level from its start to the win screen: walk to the tractor, get in, back under the
/// trailer and take it across town into the warehouse bay.
void playFirstLevel(Autopilot& ap);

}  // namespace playtest
