#pragma once
#include "content/models/Palette.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/VehicleModel.h"

namespace hy::models {

/// A two-axle tipper: the cab-over cab and chassis with a steel dump body that pivots at its rear
/// ("Tipper", turning about its own x axis, front up for negative angles), a cab guard, a tailgate and a
/// heap of sand in the body ("Load", to be carried by the body).
VehicleModel makeDumper(const TractorStyle& style = {palette::paintOrange});

}  // namespace hy::models
