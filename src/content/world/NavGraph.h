#pragma once
#include <vector>

#include "content/world/MapPicture.h"
#include "engine/core/Math.h"

namespace hy {
class Object;
}
namespace Tormund::Wayline {
class Navigator;
}

namespace hy::world {

/// Spacing of the navigator's crossroad points along roads, metres.
inline constexpr float kNavPointSpacing = 20;

/// Builds the navigator's crossroad graph from a district's road network: one UI element with a
/// `NavigatorCrossRoadPoint` under `parent` (a child of the map picture) for each graph point, placed at its
/// map coordinate, linked both ways with the drawn length of each link, in the navigator's point list in
/// sibling order. Returns the points' world positions, by ID.
std::vector<Vec3> buildNavGraph(const District& d, const MapFrame& frame, Object& parent,
                                Tormund::Wayline::Navigator& navigator, float spacing = kNavPointSpacing);

}  // namespace hy::world
