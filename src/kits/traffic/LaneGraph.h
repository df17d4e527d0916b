#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// The roads that traffic drives, as plain data: lanes as polylines in driving order, which lanes a car
/// may continue onto at a lane's end, and stop lines tied to signals that the scene switches.
namespace hy::traffic {

struct Lane {
    /// The lane's centre in driving order, world metres (at least two points).
    std::vector<Vec3> points;
    /// Speed limit, m/s.
    float speed = 11;
    /// Lanes a car may take at this lane's end (indices into the graph); empty at a dead end.
    std::vector<int> next;
    /// Signal whose stop holds cars at this lane's stop line; -1 for none.
    int signal = -1;
    /// How far before the lane's end its stop line lies, metres.
    float stopBack = 0;
    /// The lane crosses a junction: cars do not appear on it and take it slowly.
    bool junction = false;

    // Filled by LaneGraph::finish.
    std::vector<float> distances;  ///< arc length at each point
    float length = 0;
};

/// A point on a lane: where along it and its pose there.
struct LanePoint {
    int lane = -1;
    float distance = 0;
    Vec3 position{0};
    Vec3 direction{0, 0, 1};
};

class LaneGraph {
public:
    std::vector<Lane> lanes;
    /// Number of signals the stop lines refer to (0 .. signalCount-1).
    int signalCount = 0;

    /// Measures every lane. Call once after filling `lanes`.
    void finish();
    /// What is wrong with the data, or empty: lanes with fewer than two points, links or signals out of
    /// range. A graph with problems is refused by the traffic system.
    std::string problems() const;

    /// Position on a lane at arc length `d` (clamped to the lane).
    Vec3 positionAt(int lane, float d) const;
    /// Unit driving direction at arc length `d`.
    Vec3 directionAt(int lane, float d) const;
    /// The nearest point on any lane (or on lanes that are not junctions only), by distance in x and z.
    LanePoint nearest(Vec3 p, bool roadsOnly = false) const;
    /// The nearest point, `minGap` to `maxGap` metres from `p` in x and z, of a lane that is not a junction,
    /// runs alongside `direction` (either way) and lies to its left: the lane a car at `p` heading
    /// `direction` would go round something by. Lane -1 when there is none.
    LanePoint besideLeft(Vec3 p, Vec3 direction, float minGap, float maxGap) const;
};

}  // namespace hy::traffic
