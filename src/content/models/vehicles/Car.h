#pragma once
#include "content/models/Palette.h"
#include "content/models/vehicles/VehicleModel.h"

namespace hy::models {

/// Choices that make one car differ from another of the same build.
struct CarStyle {
    Color paint = palette::paintRed;
    Color rimColor = palette::rim;
    int spokes = 5;
    /// Width, height and length against the base hatchback: the ten cars differ in build.
    Vec3 scale{1, 1, 1};
    /// A rear wing on its stands.
    bool spoiler = false;
    /// A pickup: a two-seat cab and an open load bed with drop sides and a tailgate in place of the rear
    /// seats and hatch, with "Load" anchors on the bed floor.
    bool pickupBed = false;
};

/// A small five-seat hatchback: shaped bonnet and cabin, glass, grille, bumpers, mirrors, wheel arches,
/// switchable lamps, two doors hinged at the front, tow ball.
VehicleModel makeCar(const CarStyle& style = {});

}  // namespace hy::models
