#pragma once
#include "content/models/Palette.h"
#include "content/models/vehicles/VehicleModel.h"

namespace hy::models {

struct TractorStyle {
    Color paint = palette::paintBlue;
    /// The cab and front of a rigid truck: no fifth wheel, rear mudguards, rear light bar or rear lamps, for
    /// a body built on behind.
    bool rigid = false;
};

/// A cab-over tractor unit with two axles: flat-fronted cab with roof fairing, big grille, bumper, mirrors
/// on arms, steps, fuel tanks, exhaust stack, mudguards and a fifth wheel (the "Hitch" anchor).
VehicleModel makeTractor(const TractorStyle& style = {});

}  // namespace hy::models
