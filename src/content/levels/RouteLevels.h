#pragma once
#include <functional>
#include <string>
#include <vector>

#include "content/levels/LevelKit.h"

class LevelManager;

/// A mission level as a row of data: how it starts (on foot, coupled, backing onto a waiting trailer),
/// the vehicle, the stops on its way, how it finishes (a marked bay or the refinery's cut-scene), a clock,
/// gold and gates; and the builder that turns a row into a level object.
namespace hy::content::levels {

/// Where the objective cut-scene's camera flies: from one point to another, looking at a third.
struct Shot {
    Vec3 from{0}, to{0}, lookAt{0};
};

/// An oil-tanker stop on the way: filling at a refinery gantry or emptying at a depot.
struct TankerStop {
    Pose at;
    bool filling = true;
};

struct RouteLevel {
    /// On foot: the driver walks to the vehicle, a rig with its trailer coupled; coupled: at the wheel of the
    /// rig; hook-up: on foot to a tractor, which backs onto its waiting trailer.
    enum class Start { OnFoot, Coupled, HookUp };
    enum class Vehicle { Tractor, DoubleTrailer, Tanker, Pickup, Dumper };

    Start start = Start::Coupled;
    Vehicle vehicle = Vehicle::Tractor;
    std::string description;
    Pose truck;
    Pose character;  ///< on-foot and hook-up starts
    Pose trailer;    ///< the waiting trailer of a hook-up start
    std::vector<TankerStop> stops;
    /// The finish bay (or, with `refineryFinish`, the depot point where the cut-scene takes over).
    Pose bay;
    Vec2 baySize{4.2f, 22};
    bool refineryFinish = false;
    /// Seconds on the clock; 0 for none.
    int clock = 0;
    std::vector<Vec3> gold;
    /// Boom gates across the road, each spanning its lane pair.
    std::vector<Pose> gates;
    Shot shot;
    /// The first level of its kind: hints for walking, getting in and parking.
    bool teaches = false;
    /// Dresses the start: look-only pieces made under the level's object, shown while the level plays.
    std::function<void(Object& level)> dressing;
    /// Builds the level instead, for kinds that make their own objects.
    std::function<void(Object& root, LevelManager& manager, int number)> builder;
};

/// Builds level `number` of a mode from its row under `root`, and lists it in the switcher.
void buildRouteLevel(Object& root, LevelManager& manager, int number, const RouteLevel& row);

}  // namespace hy::content::levels
