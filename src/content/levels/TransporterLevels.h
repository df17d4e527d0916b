#pragma once
#include <functional>
#include <vector>

#include "content/levels/LevelKit.h"
#include "engine/scene/Object.h"

/// The car-transporter mode: load cars onto a transporter's decks, or drive them off it, at yards across
/// town; the two-door and the dock transporter, and the cargo plane at the airfield.
namespace hy::content::levels {

/// A car-transporter level as a row of data.
struct TransporterLevel {
    enum class Kind { TwoDoor, Dock };
    Kind kind = Kind::Dock;
    /// Load cars onto the deck (or drive them off it).
    bool loading = true;
    int cars = 2;
    /// The cars go on into the cargo plane standing behind the transporter, whose ramp is worked first.
    bool plane = false;
    const char* description = "";
    /// Where the transporter starts; with `parked` it starts in its place and the work begins at once.
    Pose truck;
    bool parked = false;
    /// The player starts on foot here (else in the cab).
    bool onFoot = false;
    Pose character;
    /// Where the transporter is parked for the work.
    Pose area;
    /// The cargo plane's pose (plane levels).
    Pose planeAt;
    /// Unloaded cars are parked on the transporter's left (else its right).
    bool spotsLeft = false;
    /// Seconds on the clock; 0 for none.
    int clock = 0;
    std::vector<Vec3> gold;
    /// The objective cut-scene's flight: from, to, and the point looked at.
    Vec3 shotFrom, shotTo, lookAt;
    /// Dresses the start: look-only pieces made under the level's object, shown while the level plays.
    std::function<void(Object& level)> dressing;
};

/// The rows of the mode, level 1 first.
std::vector<TransporterLevel> transporterLevels();

/// Where a level's cars wait to be loaded (loading) or are parked (unloading), car 0 first; where each car
/// lines up behind the ramp; and where the car driven onto slot `i` stops. For the play-throughs and the
/// builder alike.
std::vector<Pose> transporterCarSpots(const TransporterLevel& row);

/// Builds the car-transporter mode's level switcher and its levels under `root`.
void buildCarTransporterMode(Object& root);

/// How many car-transporter levels there are to play.
int transporterLevelCount();

}  // namespace hy::content::levels
