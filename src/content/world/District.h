#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/world/RoadNetwork.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

/// A district of the world: its roads, the blocks between them and its named sites, as one description;
/// and the objects built from it.
namespace hy::world {

/// The matte, glossy and glowing materials of the town's baked meshes, in their slots' order, named after
/// `name`: the first two lit with those glossinesses, the third giving off `glow`.
std::array<MaterialPtr, 3> slotMaterials(const std::string& name, float matteGloss, float glossyGloss, Color glow);

/// What fills a block.
enum class LotKind {
    Downtown,      ///< shops and offices around the block's edge
    Park,          ///< lawns, paths, trees, benches, a fountain
    Depot,         ///< a haulage yard at road level: sheds, parked trailers, room to reverse and hook up
    DeliverySite,  ///< a warehouse with a loading dock and a marked truck bay at road level
    Houses,        ///< detached houses in gardens, with hedges and driveways
    Hospital,      ///< the hospital with its ambulance bay and a car park
    HousePlot,     ///< a fenced empty plot kept for the player's house, with houses beside it
    BuildingSite,  ///< a site at road level: foundations, site cabins, stacked materials
    Services,      ///< a fuel station and a repair garage with their forecourt
    Industry,      ///< warehouses with loading docks on a yard at road level
    Yard,          ///< an open fenced concrete yard at road level, with a shed at the back
    Containers,    ///< a container yard at road level with stacks and a gantry
};

/// A flat surface at road level outside the blocks: a country yard, the quay, the runway, a pit floor.
enum class PadKind {
    Concrete,  ///< yards, aprons and the quay
    Gravel,    ///< farmyards, the quarry and the landfill
    Asphalt,   ///< the runway and forecourts
    Grass,     ///< open land: the ground is only levelled
};

/// A pad: a rectangle (x across, z along) turned by `yaw` about its centre, at height `position.y`.
struct Pad {
    std::string name;
    Vec3 position{0};
    float yaw = 0;
    Vec2 size{0};
    PadKind kind = PadKind::Concrete;
};

/// What the scenery of a place belongs to: only one of the two shows its buildings at a time.
enum class Zone { City, Countryside };

/// A place on a road between city and countryside where the scenery switches, out of sight of both:
/// `position` on the road's centre, `along` the unit direction toward the countryside, `width` across.
struct SceneryGate {
    Vec3 position{0};
    Vec3 along{1, 0, 0};
    float width = 14;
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
// The city.
inline constexpr const char* FuelYard = "FuelYard";      ///< a pump at the city's fuel station yard
inline constexpr const char* RepairYard = "RepairYard";  ///< the repair garage's open bay
inline constexpr const char* FuelStationElmRoad = "FuelStationElmRoad";
inline constexpr const char* RepairStationOakRoad = "RepairStationOakRoad";
inline constexpr const char* TaxiStop = "TaxiStop";    ///< kerb space on Market Avenue
inline constexpr const char* BusStop = "BusStop";      ///< kerb space on Market Avenue
inline constexpr const char* Hospital = "Hospital";    ///< the ambulance bay
inline constexpr const char* HousePlot = "HousePlot";  ///< the empty plot kept for a house
inline constexpr const char* HouseSite = "HouseSite";  ///< the building site among the houses
inline constexpr const char* TowerSite = "TowerSite";  ///< the building site for a tower crane
inline constexpr const char* TowerSiteGate = "TowerSiteGate";
inline constexpr const char* GarbageDepot = "GarbageDepot";  ///< where the refuse trucks wait
inline constexpr const char* GarbageTip = "GarbageTip";      ///< the tipping bay in the refuse depot
inline constexpr const char* TowYard = "TowYard";            ///< the tow trucks' pound
inline constexpr const char* WarehouseBay = "WarehouseBay";  ///< a loading bay in the industrial quarter
inline constexpr const char* MachineYard = "MachineYard";    ///< open ground for the machines
inline constexpr const char* MachineYard2 = "MachineYard2";
inline constexpr const char* ContainerYard = "ContainerYard";
inline constexpr const char* CarTerminal = "CarTerminal";    ///< rows of new cars waiting at the docks
inline constexpr const char* DockQuay = "DockQuay";          ///< the quay edge beside the ships
inline constexpr const char* DockRamp = "DockRamp";          ///< where the dock transporter loads
inline constexpr const char* SpeedCamera1 = "SpeedCamera1";  ///< the start of a straight for a speed camera
inline constexpr const char* SpeedCamera2 = "SpeedCamera2";
// The countryside.
inline constexpr const char* CountryFuel = "CountryFuel";  ///< the fuel station on the west highway
inline constexpr const char* FarmYard = "FarmYard";
inline constexpr const char* FarmYard2 = "FarmYard2";
inline constexpr const char* Quarry = "Quarry";  ///< the loading point on the quarry floor
inline constexpr const char* QuarryGate = "QuarryGate";
inline constexpr const char* RefineryFill = "RefineryFill";    ///< the tanker filling stop
inline constexpr const char* RefineryEmpty = "RefineryEmpty";  ///< the tanker emptying stop
inline constexpr const char* RefineryGate = "RefineryGate";
inline constexpr const char* Landfill = "Landfill";  ///< the tipping face
inline constexpr const char* LandfillGate = "LandfillGate";
inline constexpr const char* AirfieldApron = "AirfieldApron";  ///< the stand beside the hangar
inline constexpr const char* Runway = "Runway";                ///< the runway's west end, facing down it
inline constexpr const char* RaceCircuit = "RaceCircuit";      ///< the closed circuit's start line
inline constexpr const char* DriftPad = "DriftPad";            ///< the open asphalt for drifting
inline constexpr const char* StuntField = "StuntField";        ///< open level land for stunt courses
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
    /// Flat surfaces at road level outside the blocks.
    std::vector<Pad> pads;
    /// The land of the map, closed by hills beyond; empty: the area alone.
    Bounds extent;
    /// The parts of the map that are countryside; the rest is city.
    std::vector<Bounds> countryside;
    /// Open water (below `waterLevel`) south of `waterEdge` (z) between these x, for the docks; none if empty.
    Vec2 waterSpan{0};
    float waterEdge = 0;
    float waterLevel = -2.5f;
    /// Where the scenery switches on each road between city and countryside.
    std::vector<SceneryGate> gates;

    const Site* site(const std::string& name) const;
    Zone zoneAt(Vec3 p) const;
};

/// The first district of the city: downtown, with a main avenue, a park, a depot and a delivery site.
District downtown();

/// The whole map: downtown as above, with the suburbs, the industrial quarter, the docks and the ring
/// road around them, and beyond the woods the countryside with farms, a quarry, a refinery, a landfill and
/// an airfield, all on one road network.
District city();

/// Height of the natural ground of a district at (x, z), before roads and yards are let into it.
float groundHeight(const District& d, float x, float z);

/// The lot of a block: the polygon behind its pavements (with notches for driveways that enter it).
std::vector<Vec3> lotOutline(const District& d, const Block& b);

/// What the map picture shows of a pad's own yard, seen from above: a lane, a tank's disc (`from` equal to `to`,
/// `width` its diameter), or a structure (a pipe rack, a gantry's canopy) as a band `width` wide from `from` to `to`.
struct PadMark {
    enum class Kind { Lane, Tank, Structure };
    Kind kind = Kind::Structure;
    Vec3 from{0}, to{0};
    float width = 0;
};
/// The marks of the refinery's yard: its lanes, tanks, pipe racks and gantries, where the district has it.
std::vector<PadMark> padMarks(const District& d);

/// Builds the district under `parent`: per area one object drawing its merged static geometry (matte,
/// glossy and glowing sub-meshes) with a mesh collider of its ground and box colliders of its buildings;
/// the hills and trees that close the view; and an empty object for each site.
Object& buildDistrict(const District& d, Object* parent = nullptr);

/// A district's meshes being worked out on other threads, ahead of the build that makes objects of them.
struct DistrictMeshes;
/// Starts working out the meshes of `d` (its roads, blocks and pads with their occlusion, and the land around)
/// on other threads, for a DistrictBuild of the same district to take: a level can have them worked out while
/// its loading screen moves. Call it on the thread that builds.
std::shared_ptr<DistrictMeshes> prepareDistrict(District d);

/// The same build a piece at a time, so that a scene loading over frames keeps its loading screen moving.
/// The number of pieces is fixed from the start; `d` must outlive the build. The meshes are worked out on
/// other threads from the start, or taken from `prepared`, which must be of a district equal to `d`.
class DistrictBuild {
public:
    explicit DistrictBuild(const District& d, Object* parent = nullptr,
                           std::shared_ptr<DistrictMeshes> prepared = nullptr);
    ~DistrictBuild();
    int pieces() const;
    /// The first pieces, which wait for the roads, blocks and pads to be laid and baked; then come the
    /// areas' objects, in batches, and last the land and woods around.
    int layingPieces() const;
    /// Builds the next piece; the district's root object is there from the start.
    void next();
    bool done() const;
    /// True once the district's roads, blocks and pads are laid and baked (the pieces that wait for them ran).
    bool laid() const;
    Object& root() const;

    struct State;

private:
    std::unique_ptr<State> s_;
};

/// Counts of what was built, for tests and tuning.
struct DistrictStats {
    int areas = 0;
    int triangles = 0;
    int buildings = 0;
    int parkedCars = 0;
};
const DistrictStats& lastDistrictStats();

}  // namespace hy::world
