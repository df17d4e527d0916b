#pragma once
#include <vector>

#include "content/models/Palette.h"
#include "content/models/vehicles/VehicleModel.h"

/// Semi-trailers. Each has a "KingPin" anchor that meets a tractor's "Hitch", landing legs, unbraked
/// wheels, tail, brake and indicator lamps, side markers and a "CameraTarget".
namespace hy::models {

struct TrailerStyle {
    Color paint = palette::paintWhite;  ///< body panels
    Color livery = palette::paintBlue;  ///< stripe and chassis accents
};

/// A 13.6 m box van with ribbed sides, rear doors with locking bars, three axles.
VehicleModel makeBoxTrailer(const TrailerStyle& style = {});
/// A flatbed with stake pockets, side rails and lashing rings.
VehicleModel makeFlatTrailer(const TrailerStyle& style = {});
/// A fuel tanker: polished tank with walkway, ladder, hose cabinets and valves.
VehicleModel makeTankTrailer(const TrailerStyle& style = {});
/// A double: a lead semi-trailer with its own fifth wheel (its "Hitch") and a second box trailer behind it;
/// the lead first.
std::vector<VehicleModel> makeDoubleTrailer(const TrailerStyle& style = {});

}  // namespace hy::models
