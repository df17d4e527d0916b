#pragma once
#include "content/world/District.h"

namespace hy {
class Object;
}

/// The scenery that reacts to the player: the switch between city and countryside with its volumes on the
/// connecting roads and the two ambience loops, the roadside props in their static and knock-down forms,
/// and detail added by the graphics level.
namespace hy::world {

/// Layer of the small roadside props, culled sooner than the rest.
inline constexpr const char* kSmallPropsLayer = "SmallProps";

/// Builds it under `parent` for a district built by buildDistrict under the same parent (whose "City
/// Buildings" and "Countryside Buildings" groups it switches).
Object& buildScenery(const District& d, Object& parent, Object& districtRoot);

/// Where the knock-down props stand: (position, yaw, kind) with kind 0 a hydrant, 1 a bollard, 2 a sign.
struct PropPlace {
    Vec3 position{0};
    float yaw = 0;
    int kind = 0;
};
std::vector<PropPlace> roadsideProps(const District& d);

}  // namespace hy::world
