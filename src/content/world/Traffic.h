#pragma once
#include <memory>
#include <vector>

#include "content/world/District.h"
#include "engine/render/Mesh.h"
#include "kits/traffic/JunctionBox.h"
#include "kits/traffic/LaneGraph.h"

namespace hy {
class Object;
}

/// The ambient traffic of a district: the traffic lanes and junctions taken from its road network, the
/// traffic lights at its junctions and the pool of traffic cars.
namespace hy::content {

/// One approach to a junction with lights: the arm it comes in on and where its stop line is.
struct SignalApproach {
    int node = -1;
    int link = -1;
    int signal = -1;   ///< the lane graph's signal that holds this approach's lanes
    Vec3 stopLine{0};  ///< the stop line's middle across the incoming lanes
    Vec3 facing{0};    ///< the way the approaching traffic comes from (unit, in x and z)
    Vec3 kerb{0};      ///< the kerb point on the incoming traffic's right at the stop line
    Vec3 outward{0};   ///< from the kerb away from the road (unit)
};

struct TrafficLayout {
    std::shared_ptr<traffic::LaneGraph> graph;
    std::vector<SignalApproach> approaches;
    /// For each junction with lights, its approaches (indices into `approaches`), counter-clockwise.
    std::vector<std::vector<int>> junctions;
    /// For each junction with lights, its ways across and the ground they cross...
    std::vector<traffic::JunctionBox> boxes;
    /// ...and the seconds that a car which came over its stop line at the end of a green takes to leave by the
    /// longest way, at the speed traffic takes a junction: the lights' all-red between turns (2 to 4 s).
    std::vector<float> clearances;
};

/// Lanes of every road with kerbs (the yards' driveways carry no traffic), lanes through each junction
/// joining them (no U-turns; the inner lane turns left, the outer right), and lights at every junction
/// of three or more roads, each approach on its own signal.
TrafficLayout trafficLayout(const world::District& d);

/// A signal head's pole meshes: the full one, and a plainer one for where it looks small.
struct SignalPole {
    MeshPtr full, plain;
};

/// What the traffic's set-up works out from the district alone, on any thread: the layout, and the poles of
/// the signal heads in the order of the layout's junctions and their approaches (heads whose arms reach as far
/// share one pair), packed as the GPU holds them when `packed` (only while drawing).
struct TrafficPlan {
    TrafficLayout layout;
    std::vector<SignalPole> poles;
};
TrafficPlan planTraffic(const world::District& d, bool packed);

/// Builds the district's traffic under `parent`: a "Traffic Lights" object with a working set of lights
/// on poles at each junction, and a "Traffic" object holding the traffic system and its cars. The
/// traffic system links itself to the gameplay hub when there is one.
Object& buildTraffic(Object& parent, const world::District& d);
/// The same from a plan of this district worked out ahead.
Object& buildTraffic(Object& parent, const world::District& d, TrafficPlan plan);

}  // namespace hy::content
