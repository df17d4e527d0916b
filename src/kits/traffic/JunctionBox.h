#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hy::traffic {

class TrafficSystem;

/// The ground that a junction's ways cross, and whether something is in it: a signal that holds its next
/// green while the box is not clear lets a car that came in on the last green (or a slow truck) get out
/// before the cross traffic comes.
struct JunctionBox {
    /// The ways across the junction (lanes of the traffic's graph). A car of traffic is in the box while it
    /// drives one, is over the stop line of a lane that leads into one, or has not yet drawn its back out of one.
    std::vector<int> ways;
    /// The ground the ways cross: convex outlines in x and z (one a way, say), in either winding, world
    /// metres; and the heights they span. Another vehicle is in the box while the middle of its length is over
    /// one of them.
    std::vector<std::vector<Vec2>> ground;
    float bottom = 0, top = 4;

    /// Whether a convex outline in x and z overlaps the box's ground (touching does not count); two points
    /// make a segment.
    bool overlaps(const std::vector<Vec2>& shape) const;
    /// Whether a car of `system` that drives (not one knocked out of traffic) or a body that physics moves
    /// and that weighs what a car weighs (the player's vehicle, a trailer) is in the box. People and lighter
    /// things do not count.
    bool occupied(const TrafficSystem* system) const;
};

}  // namespace hy::traffic
