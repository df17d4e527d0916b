#pragma once
#include "engine/scene/Object.h"

namespace hy::content::levels {

/// Builds the cargo-delivery mode's level switcher and its levels under `root`.
void buildCargoDelivery(Object& root);

/// How many cargo-delivery levels there are to play.
int cargoLevelCount();

}  // namespace hy::content::levels
