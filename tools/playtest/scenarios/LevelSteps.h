#pragma once
// Steps that several play-throughs share: the first run's driver, starting a cargo level from the menu, the
// loading screen, the hand-over to driving, and driving a route and into a bay.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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
/// The object named `name` is there and shown.
bool isShownNow(Autopilot& ap, std::string_view name);
/// A bar's fill on the driving screen, as it shows ("FuelBarUI" or "RepairBarUI"); -1 without one.
float barShown(Autopilot& ap, const char* bar);
/// The value a settings row shows: the one visible entry of its value box.
std::string shownValue(Autopilot& ap, std::string_view row);
/// The win screen's "LEVEL COMPLETE" is on the screen.
bool winShown(Autopilot& ap);
/// `v` on the ground plane; the distance of `a` from `b` across it.
hy::Vec3 flat(hy::Vec3 v);
float flat(hy::Vec3 a, hy::Vec3 b);
/// The level that is playing, once the mode scene has switched one on; 0 before.
int levelPlaying();
/// From the first scene of an empty data folder to the main menu, with a driver made.
void createDriver(Autopilot& ap);
/// On the driver screens of a first start: `who` ("Woman" or "Man"), the work clothes, the name as it stands.
void chooseTheDriver(Autopilot& ap, const char* who = "Woman");
/// From the first scene to the main menu, through the driver screens (choosing `who`) on a first run; a
/// --hands-off run sends nothing from the menu on.
void toTheMenu(Autopilot& ap, bool firstRun, const char* who = "Woman");
/// Waits until the loading cover has gone from over the level.
void waitForLoaded(Autopilot& ap);
/// From the menu to the garage of a cargo level: mode, and level (swiping the list along to it).
void openCargoGarage(Autopilot& ap, int number);
/// From the menu into a cargo level: mode, level, garage, drive, and the loading screen's tap.
void startCargoLevel(Autopilot& ap, int number);
/// From the menu into level `number` of the mode whose card is `card` and whose level list is `list`:
/// mode, level (swiping the list along to it), garage, drive, and the loading screen.
void startModeLevel(Autopilot& ap, const char* card, const char* list, int number);
/// On foot beside the level's vehicle: walks to its door handle and gets in.
void walkToVehicleAndGetIn(Autopilot& ap);
/// Rolls along the axis through `through` heading `dir` at walking pace (up to `speed` m/s), steering for a
/// point ahead on it, until `done`; fails after `timeout` game seconds, saying `what`.
void creepAlongUntil(Autopilot& ap, hy::Vec3 through, hy::Vec3 dir, const std::function<bool()>& done, double timeout,
                     const char* what, float speed = 3);
/// Waits until the objective cut-scene has handed over to driving.
void waitForDriving(Autopilot& ap);
/// At the start of a level: a driver who starts on foot walks to the level's vehicle and gets in; then waits
/// for driving, as for one who starts at the wheel.
void toTheWheel(Autopilot& ap);
/// Taps a rewarded video's button (once it can be tapped, within `tapWithin` seconds) and waits for the video's
/// countdown.
void startVideo(Autopilot& ap, const char* button, double tapWithin = 10);
/// Starts a rewarded video and closes it by its close button a moment into its countdown.
void closeVideoEarly(Autopilot& ap, const char* button);
/// Starts a rewarded video and watches it to its end within `seconds`, with a picture `shot` (if any) as it
/// plays.
void watchVideo(Autopilot& ap, const char* button, const char* shot, double seconds = 8, double tapWithin = 10);
float speedOf(const hy::Ref<hy::Object>& v);
/// Appends the lane points that take a truck round a corner at `at`, turning `turn` degrees from `dIn` to
/// `dOut` (ground directions of length 1) out of its lane `offIn` to the right of the road's middle into
/// `offOut`, as the traffic keeps right: an arc from lane to lane that keeps the lane's distance from the
/// kerb, whose corners are rounded `kerbRadius` metres: a right turn round the near kerb, never over the
/// middle of either road, and a left turn round the far one, past the oncoming lanes and clear of the stop
/// line of the road turned into; then on straight in the new lane.
void turnPoints(std::vector<hy::Vec3>& out, hy::Vec3 at, hy::Vec3 dIn, hy::Vec3 dOut, float turn, float offIn,
                float offOut, float kerbRadius = 7);
/// The radius of the arc that `turnPoints` takes.
float turnRadius(float turn, float kerbRadius, float offIn, float offOut);
/// Appends the arc of `radius` that takes a truck from the line into `corner` along `dIn` onto the line out of
/// it along `dOut`, turning `turn` degrees (positive to the right), from where it leaves the one line to
/// where it meets the other.
void cornerArc(std::vector<hy::Vec3>& out, hy::Vec3 corner, hy::Vec3 dIn, hy::Vec3 dOut, float turn, float radius);
/// Backs the tractor straight until the level's trailer is hooked up.
void backUnderTrailer(Autopilot& ap);
/// Drives the player's vehicle through the points, in short steps that keep it in its lane.
void driveRoute(Autopilot& ap, std::initializer_list<hy::Vec3> points, float speed);
void driveRoute(Autopilot& ap, const std::vector<hy::Vec3>& points, float speed);
/// Drives to a point (within `radius`, giving each try `timeout` game seconds); when the way stays blocked
/// (a post on the corner, a car knocked into the lane), backs off and tries again, and then, as a stuck
/// driver does, resets the vehicle onto the road behind, up to `resets` times before backing off again.
/// Ends early once `over` holds (a finish that takes the vehicle away).
void driveStep(Autopilot& ap, hy::Vec3 target, float speed, float radius, double timeout,
               const std::function<bool()>& over = {}, int resets = 2);
/// With PLAYTEST_DEBUG_TOP set, a picture straight down on the player's vehicle, where it is caught.
void shotFromAboveWhenAsked(Autopilot& ap);
/// Rolls slowly straight on until the level is won.
void creepUntilWon(Autopilot& ap, hy::Vec3 head);
/// The first cargo level's start: walk to the tractor and get in.
void getInAtTheDepot(Autopilot& ap);
/// The first cargo level's start: walk to the tractor, get in and back it under the trailer.
void hookUpInTheDepot(Autopilot& ap);
/// The rest of the first cargo level from a point of its way across town (0 is the depot's gate) into the
/// warehouse bay and the win screen.
void finishFirstLevel(Autopilot& ap, int fromPoint);
/// The first cargo level from its start to the win screen: walk to the tractor, get in, back under the
/// trailer and take it across town into the warehouse bay.
void playFirstLevel(Autopilot& ap);
/// In the first cargo level, from the depot along South Street: runs the rig into the back of a car parked in
/// the bays until the health bar shows the damage, then RESET takes it back to where it last drove clear.
/// Returns where the parked car stands.
hy::Vec3 wedgeOnSouthStreet(Autopilot& ap);
/// From behind the car parked on South Street, round it and on across town to the win screen.
void pastTheParkedCarToTheWin(Autopilot& ap, hy::Vec3 parked);
/// Waits for the win screen of level `number`, begun at game second `started`, prints how long the level
/// itself took (to set its clock by) and, on a timed level, what its clock still shows, and takes a picture
/// of the win.
void levelComplete(Autopilot& ap, int number, double started);
/// Seconds that a timed level's clock shows (-1 when none shows).
int clockShown();

}  // namespace playtest
