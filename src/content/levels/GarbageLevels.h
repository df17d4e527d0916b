#pragma once
#include "engine/scene/Object.h"

namespace hy::content::levels {

/// Builds the garbage-truck mode's level switcher and levels under `root`.
void buildGarbageTruckMode(Object& root);

/// How many garbage-truck levels there are to play.
int garbageLevelCount();

/// The kind of garbage truck that level `number` uses (1 sweeper, 2 rear loader, 3 crane lifter, 4 side
/// loader).
int garbageLevelTruck(int number);

}  // namespace hy::content::levels
