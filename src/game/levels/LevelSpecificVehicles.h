#pragma once
#include <vector>

#include "engine/scene/Component.h"

/// Which vehicle each level of each mode uses in the garage: element n is the vehicle index of level
/// n + 1. `OWVehicleIDs` lists the vehicles offered for the open world, drag races and online play.
class LevelSpecificVehicles : public hy::Component {
public:
    std::vector<int> CDVehicleIDs;
    std::vector<int> GTVehicleIDs;
    std::vector<int> CTVehicleIDs;
    std::vector<int> TTVehicleIDs;
    std::vector<int> OTVehicleIDs;
    std::vector<int> OWVehicleIDs;
};
