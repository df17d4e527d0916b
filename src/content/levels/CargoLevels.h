#pragma once
#include <string>

#include "engine/scene/Object.h"

namespace hy::content::levels {

/// Builds the cargo-delivery mode's level switcher and its levels under `root`.
void buildCargoDelivery(Object& root);

/// How many cargo-delivery levels there are to play.
int cargoLevelCount();

/// The vehicle that cargo level `number` is played with, as the garage names its picture: "Tractor",
/// "Pickup", "Dumper", "Forklift", "FireTruck", "MobileCrane", "TowerCrane" or "Excavator".
std::string cargoLevelVehicle(int number);

}  // namespace hy::content::levels
