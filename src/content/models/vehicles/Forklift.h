#pragma once
#include "content/models/Palette.h"
#include "content/models/vehicles/VehicleModel.h"

namespace hy::models {

/// A counterbalance forklift: a short chassis on two big drive wheels at the front and two small ones at
/// the back, the counterweight behind the open seat, the overhead guard and the mast at the front.
/// Moving parts, each its own part in vehicle space: the fork carriage ("Carriage", its origin on the
/// ground in front of the mast, moving up along y) and the two fork arms ("ForkLeft", "ForkRight", each with
/// its origin at the foot of its shank, moving along x), to be carried by the carriage.
VehicleModel makeForklift(Color paint = palette::paintYellow);

/// Where the carriage stands at rest in vehicle space, its blades on the ground.
Vec3 forkliftCarriageRest();
/// How far forward of their shank the fork blades reach.
inline constexpr float kForkBladeLength = 1.15f;

}  // namespace hy::models
