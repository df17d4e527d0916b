#pragma once
#include <string>
#include <vector>

#include "content/world/RoadNetwork.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

/// A district of the world: its roads, the blocks between them and its named sites, as one description;
/// and the objects built from it.
namespace hy::world {

/// What fills a block.
enum class LotKind {
    Downtown,      ///< shops and offices around the block's edge
    Park,          ///< lawns, paths, trees, benches, a fountain
    Depot,         ///< a haulage yard at road level: sheds, parked trailers, room to reverse and hook up
    DeliverySite,  ///< a warehouse with a loading dock and a marked truck bay at road level
};

/// A block: the nodes around it, counter-clockwise on the map (its inside on the left of travel).
struct Block {
    std::vector<int> nodes;
    LotKind kind = LotKind::Downtown;
    uint32_t seed = 1;
};

/// A named place that levels refer to: a pose and the size of its footprint (x across, z along).
struct Site {
    std::string name;
    Vec3 position{0};
    float yaw = 0;  ///< degrees; the site's forward (+z turned by yaw) is the way a vehicle should face
    Vec3 size{0};
};

/// Names of sites.
namespace siteName {
inline constexpr const char* DepotTractor = "DepotTractor";  ///< where a tractor waits in the yard
inline constexpr const char* DepotTrailer = "DepotTrailer";  ///< a parked trailer to reverse onto
inline constexpr const char* DepotGate = "DepotGate";        ///< the yard's way in from the street
inline constexpr const char* DeliveryBay = "DeliveryBay";    ///< the marked bay at the loading dock
inline constexpr const char* DeliveryGate = "DeliveryGate";
inline constexpr const char* CarStart = "CarStart";  ///< a kerbside spot for the player's car
/// Kerbside stops in the parking lane, facing the traffic: pumps, or a repair bay, on the pavement on the
/// right. Every site whose name starts with one of these prefixes is such a stop.
inline constexpr const char* FuelStationPrefix = "FuelStation";
inline constexpr const char* RepairStationPrefix = "RepairStation";
inline constexpr const char* FuelStationNorthStreet = "FuelStationNorthStreet";
inline constexpr const char* RepairStationStationStreet = "RepairStationStationStreet";
}  // namespace siteName

struct District {
    std::string name;
    RoadNetwork roads;
    std::vector<Block> blocks;
    std::vector<Site> sites;
    /// The ground the district covers, to the back of its outer pavements.
    Bounds area;
    /// Edge length of the squares that static geometry is merged by.
    float areaSize = 100;

    const Site* site(const std::string& name) const;
};

/// The first district of the city: downtown, with a main avenue, a park, a depot and a delivery site.
District downtown();

/// The lot of a block: the polygon behind its pavements (with notches for driveways that enter it).
std::vector<Vec3> lotOutline(const District& d, const Block& b);

/// Builds the district under `parent`: per area one object drawing its merged static geometry (matte,
/// glossy and glowing sub-meshes) with a mesh collider of its ground and box colliders of its buildings;
/// the hills and trees that close the view; and an empty object for each site.
Object& buildDistrict(const District& d, Object* parent = nullptr);

/// Counts of what was built, for tests and tuning.
struct DistrictStats {
    int areas = 0;
    int triangles = 0;
    int buildings = 0;
    int parkedCars = 0;
};
const DistrictStats& lastDistrictStats();

}  // namespace hy::world
