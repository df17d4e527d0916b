#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// The one description of the road network: nodes (junctions and ends) joined by links with widths. The
/// road meshes, the colliders' geometry, traffic lanes and the navigator's crossroad graph are all derived
/// from it, so that they cannot disagree. Positions are world metres; y is the road surface's height.
namespace hy::world {

/// A junction, bend or road end.
struct RoadNode {
    Vec3 position{0};
    /// Kerb radius at the junction's corners, metres.
    float cornerRadius = 7;
    /// Zebra crossings on every arm of the junction.
    bool crossings = true;
};

/// A road between two nodes, running from `from` to `to` through `bends` (interior points, may be empty).
struct RoadLink {
    int from = 0, to = 0;
    std::vector<Vec3> bends;
    int lanesForward = 1;   ///< lanes from `from` toward `to`
    int lanesBackward = 1;  ///< lanes toward `from`
    float laneWidth = 3.5f;
    /// Parking strip on each side, inside the kerb (0: none).
    float parkingWidth = 0;
    /// Pavement on each side, outside the kerb (0: none, the kerb meets the verge).
    float pavementWidth = 3.5f;
    /// The road's name (signs and the map).
    std::string name;
    /// Kerbs along both sides (a driveway into a yard at road level has none).
    bool kerbs = true;
    /// Drivers on this link stop where it enters `to` (true) or `from` (false) junctions; a minor road's
    /// stop lines and signs.
    bool stopAtTo = false;
    bool stopAtFrom = false;

    int laneCount() const { return lanesForward + lanesBackward; }
    /// Offset of the line between the two directions, positive to the left of the forward direction.
    float divider() const { return float(lanesBackward - lanesForward) * laneWidth * 0.5f; }
    /// Half the width between kerbs.
    float halfWidth() const { return (float(laneCount()) * laneWidth) * 0.5f + parkingWidth; }
};

/// A lane of traffic: a polyline in driving order.
struct Lane {
    int link = 0;
    bool forward = true;  ///< runs from the link's `from` to its `to`
    int index = 0;        ///< 0 = the lane next to the centre line
    std::vector<Vec3> points;
};

/// A point of the navigator's crossroad graph, with links to its neighbours in both directions.
struct GraphPoint {
    Vec3 position{0};
    int node = -1;  ///< the road node it stands for, or -1 on a link
    std::vector<int> neighbours;
};

/// The corner of a junction between one arm and the next counter-clockwise: the kerb's curve and the
/// corner of the lot (building land) behind the pavements.
struct CornerShape {
    int armA = -1, armB = -1;  ///< links before and after, counter-clockwise
    std::vector<Vec3> kerb;    ///< kerb line from arm A's left edge to arm B's right edge
    Vec3 lot{0};               ///< where the two pavements' back edges meet
    bool straight = false;     ///< the arms continue each other (no curve)
};

/// Geometry helpers shared by the meshes and the lanes.
/// The polyline between arc lengths d0 and d1.
std::vector<Vec3> trimmed(const std::vector<Vec3>& polyline, float d0, float d1);
/// The polyline moved sideways by `offset` metres (positive: left of travel on the map), mitred.
std::vector<Vec3> offsetLine(const std::vector<Vec3>& polyline, float offset);
float polylineLength(const std::vector<Vec3>& polyline);

/// Where a link meets one of its nodes: the carriageway's edges start here.
struct LinkEnd {
    Vec3 left{0}, right{0};  ///< edge points, left and right as seen leaving the node along the link
    float setback = 0;       ///< distance from the node along the link to the nearer edge point
    /// Distance from the node along the link to the left or right edge point: where that side's kerb runs
    /// straight (a corner's curve reaches further out on one side than on the other).
    float leftSetback = 0, rightSetback = 0;
};

class RoadNetwork {
public:
    std::vector<RoadNode> nodes;
    std::vector<RoadLink> links;

    int addNode(Vec3 position, float cornerRadius = 7, bool crossings = true);
    int addLink(RoadLink link);

    /// The link's centre line from `from` to `to` through its bends.
    std::vector<Vec3> centreline(int link) const;
    /// The centre line resampled at about `spacing` metres (end points kept).
    std::vector<Vec3> sampled(int link, float spacing) const;
    float length(int link) const;
    /// Links meeting at a node, sorted counter-clockwise by the direction they leave it (seen from above,
    /// angle measured from +x toward +z).
    std::vector<int> linksAt(int node) const;
    /// The unit direction (in x, z) in which a link leaves a node.
    Vec2 leaving(int link, int node) const;
    /// Whether drivers arriving at `node` by `link` stop there, where the road markings put a stop line:
    /// at a junction's lights (three or more roads with kerbs meet), or where the link gives way (a minor
    /// road marked to stop, or a yard's driveway, which has no kerbs, meeting the street). The street
    /// through a yard's gate has the way and no line across it.
    bool stopsAt(int link, int node) const;

    /// The junction's kerb outline at a node: edge points of each arm joined by corner arcs, in order around
    /// the node. Empty for a road end.
    std::vector<Vec3> junctionOutline(int node, int arcSegments = 6) const;
    /// The corners of a junction, one between each arm and the next counter-clockwise.
    std::vector<CornerShape> corners(int node, int arcSegments = 6) const;
    /// The lot corner at `node` between the arms `linkA` and `linkB` (B next counter-clockwise after A).
    Vec3 lotCorner(int node, int linkA, int linkB) const;
    /// Where a link's carriageway starts at one of its nodes (after the junction).
    LinkEnd linkEnd(int link, int node) const;

    /// Every lane of every link, between the junctions' edges.
    std::vector<Lane> lanes() const;
    /// The crossroad graph: one point a node and points along each link at about `spacing` metres, each
    /// joined to its neighbours both ways. A point's ID is its index.
    std::vector<GraphPoint> crossroadGraph(float spacing = 20) const;

private:
    struct Corner {
        Vec2 tangentA, tangentB;  // on the arm before and after, in x, z
        Vec2 centre;
        float radius = 0;
        bool straight = false;
    };
    Corner corner(int node, int linkA, int linkB) const;
    static std::vector<Vec2> cornerPoints(const Corner& c, int segments);
};

}  // namespace hy::world
