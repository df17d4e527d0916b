#pragma once
#include "engine/scene/Object.h"

class GameManager;

namespace hy::world {

struct District;

/// Builds the district's kerbside fuel and repair stops under `parent`: at every site named with a station
/// prefix, the pumps under a canopy (or the repair bay with its gantry) on the pavement, and the station
/// itself, hidden until the player is routed to it: the stopping area with its beacon, the trigger tagged
/// "FuelStation" or "RepairStation" and the camera point of the ride to it. The stations and their map
/// icons go into the hub's lists when there is a hub.
void buildStations(const District& d, Object& parent);

}  // namespace hy::world
