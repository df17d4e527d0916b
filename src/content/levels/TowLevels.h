#pragma once
#include "engine/scene/Object.h"

namespace hy::content::levels {

/// Builds the tow-truck mode's level switcher and levels under `root`.
void buildTowTruckMode(Object& root);

/// How many tow-truck levels there are to play.
int towLevelCount();

/// The tow truck of level `number` (its `tow::TruckKind`); 0 outside the levels.
int towLevelTruck(int number);

}  // namespace hy::content::levels
