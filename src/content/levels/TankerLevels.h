#pragma once
#include "engine/scene/Object.h"

namespace hy::content::levels {

/// Builds the oil-tanker mode's level switcher, its levels and the finish cut-scene under `root`.
void buildOilTankerMode(Object& root);

/// How many oil-tanker levels there are to play.
int tankerLevelCount();

}  // namespace hy::content::levels
