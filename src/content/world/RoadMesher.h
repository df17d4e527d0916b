#pragma once
#include <functional>

#include "content/models/kit/MeshBuilder.h"
#include "content/world/RoadNetwork.h"

namespace hy::world {

/// Picks the builder of the area that a point belongs to (static geometry is merged by area).
using BuilderAt = std::function<models::MeshBuilder&(Vec3)>;

struct RoadLook {
    float kerbHeight = 0.15f;
    float kerbWidth = 0.3f;
    float rowSpacing = 6;  ///< metres between rows of the road surfaces
    float arcSegments = 6;
};

/// Builds everything drawn of the roads: carriageways with lane lines, edge lines, parking bays, stop lines
/// and zebra crossings; junctions; rounded kerbs; pavements. `solid` receives the surfaces that vehicles and
/// people stand on (carriageways, junctions, kerbs, pavements) for the colliders.
void buildRoads(const RoadNetwork& net, const BuilderAt& visual, const BuilderAt& solid, const RoadLook& look = {});

}  // namespace hy::world
