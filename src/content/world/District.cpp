#include "content/world/District.h"

#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>

#include "content/models/Palette.h"
#include "content/models/kit/Occlusion.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Dumper.h"
#include "content/models/vehicles/Forklift.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/Trailers.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/models/vehicles/VehicleParts.h"
#include "content/world/Buildings.h"
#include "content/world/Props.h"
#include "content/world/RoadMesher.h"
#include "content/world/Terrain.h"
#include "engine/core/Parallel.h"
#include "engine/physics/Collider.h"
#include "engine/platform/App.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"
#include "kits/camera/ViewBlockers.h"

namespace hy::world {

using models::MeshBuilder;
using props::hash;
using props::hash01;

namespace {
constexpr float kKerb = 0.15f;
Vec2 xz(Vec3 p) { return {p.x, p.z}; }
Vec3 left3(Vec2 d) { return {-d.y, 0, d.x}; }
float yawOf(Vec3 dir) { return std::atan2(dir.x, dir.z) * kRad2Deg; }

int findLink(const RoadNetwork& net, int a, int b) {
    for (size_t i = 0; i < net.links.size(); ++i)
        if ((net.links[i].from == a && net.links[i].to == b) || (net.links[i].from == b && net.links[i].to == a))
            return int(i);
    return -1;
}

bool roadLevel(LotKind k) {
    switch (k) {
        case LotKind::Depot:
        case LotKind::DeliverySite:
        case LotKind::BuildingSite:
        case LotKind::Services:
        case LotKind::Industry:
        case LotKind::Yard:
        case LotKind::Containers:
            return true;
        default:
            return false;
    }
}
}  // namespace

const Site* District::site(const std::string& n) const {
    for (auto& s : sites)
        if (s.name == n) return &s;
    return nullptr;
}

District downtown() {
    District d;
    d.name = "Downtown";
    RoadNetwork& net = d.roads;
    const float X[5] = {-160, -80, 0, 80, 160};
    const float Z[3] = {-100, 0, 100};
    int grid[5][3];
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) grid[i][j] = net.addNode({X[i], 0, Z[j]}, j == 1 ? 9.f : 7.f);
    int depotGate = net.addNode({120, 0, -100}, 6.f, false);
    int depotEnd = net.addNode({120, 0, -84}, 6.f, false);
    int siteGate = net.addNode({-160, 0, 50}, 6.f, false);
    int siteEnd = net.addNode({-146, 0, 50}, 6.f, false);

    auto avenue = [&](int a, int b, int j) {
        RoadLink l;
        l.from = a;
        l.to = b;
        if (j == 1) {
            l.lanesForward = l.lanesBackward = 2;
            l.pavementWidth = 5;
            l.name = "Market Avenue";
        } else {
            l.parkingWidth = 2.3f;
            l.pavementWidth = 4;
            l.name = j == 0 ? "South Street" : "North Street";
        }
        net.addLink(l);
    };
    const char* streetNames[5] = {"West Road", "Mill Street", "High Street", "Station Street", "East Road"};
    auto street = [&](int a, int b, int i, int j) {
        RoadLink l;
        l.from = a;
        l.to = b;
        bool outer = i == 0 || i == 4;
        l.parkingWidth = outer ? 0.f : 2.3f;
        l.pavementWidth = 4;
        l.name = streetNames[i];
        // Minor roads give way at the main avenue.
        l.stopAtTo = j == 0;
        l.stopAtFrom = j == 1;
        net.addLink(l);
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
            if (j == 0 && i == 3) {
                avenue(grid[3][0], depotGate, 0);
                avenue(depotGate, grid[4][0], 0);
            } else {
                avenue(grid[i][j], grid[i + 1][j], j);
            }
        }
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 2; ++j) {
            if (i == 0 && j == 1) {
                street(grid[0][1], siteGate, 0, 1);
                street(siteGate, grid[0][2], 0, 2);
            } else {
                street(grid[i][j], grid[i][j + 1], i, j);
            }
        }
    auto driveway = [&](int a, int b, const char* name) {
        RoadLink l;
        l.from = a;
        l.to = b;
        l.laneWidth = 4;
        l.pavementWidth = 0;
        l.kerbs = false;
        l.name = name;
        net.addLink(l);
    };
    driveway(depotGate, depotEnd, "Depot Gate");
    driveway(siteGate, siteEnd, "Warehouse Gate");

    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            Block b;
            b.seed = uint32_t(11 + i * 7 + j * 31);
            b.nodes = {grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]};
            if (i == 3 && j == 0) {
                b.kind = LotKind::Depot;
                b.nodes = {grid[3][0], depotGate, grid[4][0], grid[4][1], grid[3][1]};
            } else if (i == 0 && j == 1) {
                b.kind = LotKind::DeliverySite;
                b.nodes = {grid[0][1], grid[1][1], grid[1][2], grid[0][2], siteGate};
            } else if (i == 1 && j == 1) {
                b.kind = LotKind::Park;
            }
            d.blocks.push_back(b);
        }

    d.sites = {
        {siteName::DepotGate, {120, 0, -86}, 0, {8, 0, 4}},
        {siteName::DepotTractor, {104, 0, -74}, 0, {3, 0, 7}},
        {siteName::DepotTrailer, {130, 0, -39.8f}, 180, {2.6f, 0, 13.6f}},
        {siteName::DeliveryGate, {-148, 0, 50}, 90, {8, 0, 4}},
        {siteName::DeliveryBay, {-127.4f, 0, 50}, -90, {4.5f, 0, 21}},
        {siteName::CarStart, {-40 + 0, 0, -100 + 4.65f}, 90, {2.3f, 0, 5}},
        {siteName::FuelStationNorthStreet, {60, 0, 100 - 4.65f}, 90, {2.3f, 0, 24}},
        {siteName::RepairStationStationStreet, {80 - 4.65f, 0, 50}, 180, {2.3f, 0, 24}},
    };
    d.area = Bounds::fromMinMax({-167.5f, -1, -109.8f}, {167.5f, 40, 109.8f});
    return d;
}

std::vector<Vec3> lotOutline(const District& d, const Block& b) {
    const RoadNetwork& net = d.roads;
    std::vector<Vec3> out;
    size_t n = b.nodes.size();
    float lift = roadLevel(b.kind) ? 0.005f : kKerb;
    for (size_t k = 0; k < n; ++k) {
        int node = b.nodes[k];
        int prev = b.nodes[(k + n - 1) % n], next = b.nodes[(k + 1) % n];
        int la = findLink(net, node, prev), lb = findLink(net, node, next);
        if (la < 0 || lb < 0) continue;
        auto arms = net.linksAt(node);
        size_t ib = size_t(std::find(arms.begin(), arms.end(), lb) - arms.begin());
        // Counter-clockwise from the leaving arm to the arriving one, across the block's inside.
        std::vector<Vec3> ccw;
        int p = lb;
        for (size_t s = 1; s <= arms.size(); ++s) {
            int q = arms[(ib + s) % arms.size()];
            ccw.push_back(net.lotCorner(node, p, q));
            if (q == la) break;
            // An arm into the block (a driveway): round its far end.
            const RoadLink& l = net.links[size_t(q)];
            int far = l.from == node ? l.to : l.from;
            Vec2 dir = net.leaving(q, node);
            Vec3 fp = net.nodes[size_t(far)].position;
            float w = l.halfWidth() + l.pavementWidth;
            ccw.push_back(fp - left3(dir) * w);
            ccw.push_back(fp + left3(dir) * w);
            p = q;
        }
        std::reverse(ccw.begin(), ccw.end());
        for (auto& c : ccw) out.push_back(c + Vec3(0, lift, 0));
    }
    return out;
}

std::array<MaterialPtr, 3> slotMaterials(const std::string& name, float matteGloss, float glossyGloss, Color glow) {
    auto matte = Material::create(name + " Matte", ShaderKind::Lit);
    matte->setFloat("_Glossiness", matteGloss);
    auto glossy = Material::create(name + " Glossy", ShaderKind::Lit);
    glossy->setFloat("_Glossiness", glossyGloss);
    auto glowing = Material::create(name + " Glow", ShaderKind::Emissive);
    glowing->setColor("_EmissionColor", glow);
    return {matte, glossy, glowing};
}

namespace {

/// Edge of the squares that buildings and small things are drawn by, with their levels of detail.
constexpr float kCellSize = 50;

struct ParkedModel;

/// A parked vehicle standing at `position`, turned `yaw` degrees about the vertical.
struct ParkedAt {
    const ParkedModel* model = nullptr;
    Vec3 position{0};
    float yaw = 0;
};

/// Shapes of street tree, each drawn at many places turned, scaled to its height and shaded apart: enough that
/// no two trees along a street look the same.
constexpr int kStreetTreeShapes = 10;
/// The height the street trees' shapes are made at, about the middle of those planted.
constexpr float kStreetTreeHeight = 8.f;

/// A street tree: a copy of one of the shared shapes (see streetTreeShapes), posed in the world.
MeshRenderer::Copy streetTree(Vec3 p, float h, uint32_t seed) {
    MeshRenderer::Copy c;
    c.subMesh = int(hash(seed + 5) % uint32_t(kStreetTreeShapes));
    c.pose = models::translation(p) * models::rotation(Vec3(0, hash01(seed + 6) * 360.f, 0)) *
             models::scaling(Vec3(h / kStreetTreeHeight));
    // A little lighter or darker, yellower or bluer.
    const float k = 0.95f + 0.1f * hash01(seed + 7), warm = hash01(seed + 8);
    c.tint = Color(k, k * (0.96f + 0.04f * warm), k * (0.9f + 0.1f * (1 - warm)), 1);
    return c;
}

/// Things of one cell drawn by distance: buildings in full near and plainly beyond; small things in full
/// near, thinned (trees, lamps, plain vehicles) farther, and not at all beyond that. The parked vehicles near
/// are drawn from one mesh of each model, at each of their places, with the small things' level; the street
/// trees are drawn from the shared shapes, at their places, with both levels of the small things.
struct Cell {
    MeshBuilder near, nearGlossy, nearGlow;
    MeshBuilder far, farGlossy, farGlow;
    MeshBuilder detail, detailGlossy;
    MeshBuilder farDetail, farDetailGlossy;
    std::vector<ParkedAt> parked;
    std::vector<MeshRenderer::Copy> trees;  ///< posed in the world
};

/// A mesh of an area made ahead, with the triangles it was made from (none: nothing to draw).
struct AreaMesh {
    MeshPtr mesh;
    int triangles = 0;
};

/// A cell's meshes by distance, made ahead: buildings near and far, small things near and far.
struct CellMeshes {
    std::string name;
    Vec3 mid{0};  ///< where the levels' objects sit, so that their level of detail goes by distance
    AreaMesh near, far, detail, farDetail;
    std::vector<ParkedAt> parked;           ///< drawn with `detail`
    std::vector<MeshRenderer::Copy> trees;  ///< posed about `mid`, drawn with `detail` and `farDetail`
};

struct Area {
    MeshBuilder matte, glossy, glow, solid;
    std::map<std::pair<int, int>, Cell> cells;
    /// The drawn meshes, made from the builders above once they are baked, which then go.
    AreaMesh ground;
    std::vector<CellMeshes> cellMeshes;
    std::vector<Bounds> boxes;
    /// Boxes turned about the vertical: parked vehicles along roads that run at any heading.
    struct TurnedBox {
        Vec3 center, size;
        float yaw = 0;
    };
    std::vector<TurnedBox> turnedBoxes;
    /// Boxes inside buildings' walls, which hide what lies behind them.
    std::vector<OccluderBox> occluders;
    /// The lumps of the trees' crowns, which the cameras keep out of (centre and radius).
    std::vector<Vec4> crowns;
    /// And the boxes round the shops' awnings.
    std::vector<cam::ViewBlockers::Box> awnings;
};

class Areas {
public:
    explicit Areas(float size) : size_(size) {}
    Area& at(Vec3 p) {
        auto key = std::make_pair(int(std::floor(p.x / size_)), int(std::floor(p.z / size_)));
        return areas_[key];
    }
    Cell& cell(Vec3 p) {
        return at(p).cells[std::make_pair(int(std::floor(p.x / kCellSize)), int(std::floor(p.z / kCellSize)))];
    }
    /// Static geometry drawn at every distance (ground, roads, sheds).
    props::AreaBuilders builders(Vec3 p) {
        Area& a = at(p);
        return {a.matte, a.glossy, a.glow};
    }
    props::AreaBuilders nearBuildings(Vec3 p) {
        Cell& c = cell(p);
        return {c.near, c.nearGlossy, c.nearGlow};
    }
    props::AreaBuilders farBuildings(Vec3 p) {
        Cell& c = cell(p);
        return {c.far, c.farGlossy, c.farGlow};
    }
    props::AreaBuilders details(Vec3 p) {
        Cell& c = cell(p);
        return {c.detail, c.detailGlossy, at(p).glow};
    }
    props::AreaBuilders farDetails(Vec3 p) {
        Cell& c = cell(p);
        scratch_.clear();
        return {c.farDetail, c.farDetailGlossy, scratch_};
    }
    MeshBuilder& detail(Vec3 p) { return cell(p).detail; }
    MeshBuilder& farDetail(Vec3 p) { return cell(p).farDetail; }
    std::vector<MeshRenderer::Copy>& trees(Vec3 p) { return cell(p).trees; }
    std::map<std::pair<int, int>, Area>& all() { return areas_; }

private:
    float size_;
    std::map<std::pair<int, int>, Area> areas_;
    MeshBuilder scratch_;  // lamp glow of the far level: the near level's glow is drawn at every distance
};

// Things seen from afar go into both levels of the small things.
void lampAt(Areas& areas, Vec3 p, float yaw) {
    auto near = areas.details(p);
    props::streetLamp(near, p, yaw);
    auto far = areas.farDetails(p);
    props::streetLamp(far, p, yaw);
}
/// Keeps the cameras out of the crown of the tree at `p`.
void crownAt(Areas& areas, Vec3 p, float h, uint32_t seed) {
    for (const Vec4& l : props::treeCrown(h, seed)) areas.at(p).crowns.push_back(Vec4(p + Vec3(l), l.w));
}
/// Keeps the cameras out of a building's awnings.
void awningsOf(Area& area, const buildings::Building& b) {
    for (const auto& a : buildings::awnings(b)) area.awnings.push_back(a);
}
void treeAt(Areas& areas, Vec3 p, float h, uint32_t seed) {
    areas.trees(p).push_back(streetTree(p, h, seed));
    crownAt(areas, p, h, seed);
}

/// A parked vehicle: its baked model near, a plain stand-in farther.
struct ParkedModel {
    /// The baked model's matte and glossy triangles, each with only the corners it uses, and its plain copy's.
    MeshBuilder looks[2], plainLooks[2];
    /// Another paint of the same model, whose corners and triangles these are: the looks then keep only their
    /// colours, and look() puts them together.
    const ParkedModel* shapeOf = nullptr;
    Vec3 lo{0}, hi{0};
    std::vector<Vec4> wheels;
    Color paint;
    bool cabin = true;

    /// The matte (0) or glossy (1) triangles, or their plain copy's; `scratch` holds them when they are put
    /// together from another paint's shape.
    const MeshBuilder& look(int s, bool plain, MeshBuilder& scratch) const {
        const MeshBuilder& own = (plain ? plainLooks : looks)[s];
        if (!shapeOf) return own;
        scratch = (plain ? shapeOf->plainLooks : shapeOf->looks)[s];
        scratch.colors = own.colors;
        return scratch;
    }
    int triangles() const {
        const ParkedModel& shape = shapeOf ? *shapeOf : *this;
        return shape.looks[0].triangleCount() + shape.looks[1].triangleCount();
    }
};

/// Whether two builders hold the same corners, normals and triangles, whatever their colours.
bool sameShape(const MeshBuilder& a, const MeshBuilder& b) {
    if (a.positions != b.positions || a.normals != b.normals || a.slotCount() != b.slotCount()) return false;
    for (int s = 0; s < a.slotCount(); ++s)
        if (a.slotIndices(s) != b.slotIndices(s)) return false;
    return true;
}

/// Makes `p` keep only its colours where its shape is `base`'s, as another paint of the same model's is.
void shareShape(ParkedModel& p, const ParkedModel& base) {
    for (int s = 0; s < 2; ++s)
        if (!sameShape(p.looks[s], base.looks[s]) || !sameShape(p.plainLooks[s], base.plainLooks[s])) return;
    for (MeshBuilder* b : {&p.looks[0], &p.looks[1], &p.plainLooks[0], &p.plainLooks[1]}) {
        std::vector<Vec3>().swap(b->positions);
        std::vector<Vec3>().swap(b->normals);
        for (int s = 0; s < b->slotCount(); ++s) std::vector<uint32_t>().swap(b->slotIndices(s));
    }
    p.shapeOf = &base;
}

ParkedModel parked(const models::VehicleModel& m, Color paint, bool cabin) {
    ParkedModel p;
    for (bool plain : {false, true}) {
        const MeshBuilder full = models::bakeStatic(m, paint, plain);
        for (int s = 0; s < std::min(2, full.slotCount()); ++s) {
            // Kept for every later build: without the room its arrays grew into.
            MeshBuilder& part = plain ? p.plainLooks[s] : p.looks[s];
            std::vector<uint32_t> remap(full.positions.size(), UINT32_MAX);
            for (uint32_t i : full.slotIndices(s)) {
                if (remap[i] == UINT32_MAX) remap[i] = part.vertex(full.positions[i], full.normals[i], full.colors[i]);
                part.slotIndices(0).push_back(remap[i]);
            }
            part.shrinkToFit();
        }
    }
    p.paint = paint;
    p.cabin = cabin;
    float wheelTop = 0;
    for (auto& w : m.wheels) {
        p.wheels.push_back(Vec4(w.part.position, w.radius));
        wheelTop = std::max(wheelTop, w.radius * 0.9f);
    }
    p.lo = m.bodyBounds.min();
    p.hi = m.bodyBounds.max();
    p.lo.y = std::max(p.lo.y, wheelTop * 0.7f);
    return p;
}

/// The vehicle models that stand about a district, made for the builds that lay them out and gone with the
/// last of them: nothing reads them once the cells' meshes and the parked vehicles' are made, and a town built
/// again takes their occlusion from the bakes already done. Making a model shares its wheels' meshes with every
/// other vehicle's, so they are made on the thread that starts a build, before its meshes are worked out on
/// another.
struct StandingModels {
    models::VehicleModel car = models::makeCar();
    ParkedModel boxTrailer = parked(models::makeBoxTrailer(), palette::paintWhite, false);
    ParkedModel flatTrailer = parked(models::makeFlatTrailer(), palette::paintBlue, false);
    ParkedModel machines[4] = {parked(models::makeDumper({palette::paintOrange}), palette::paintOrange, true),
                               parked(models::makeForklift(palette::paintYellow), palette::paintYellow, true),
                               parked(models::makeTractor({palette::paintGreen}), palette::paintGreen, true),
                               parked(models::makeDumper({palette::hazardYellow}), palette::hazardYellow, true)};
    /// The parked cars by paint, each baked once however many stand about (only one district's meshes are
    /// worked out at a time, by a few threads).
    std::mutex making;
    std::vector<std::pair<Color, std::unique_ptr<ParkedModel>>> cars;
};

std::mutex gStandingHeld;
std::weak_ptr<StandingModels> gStanding;

/// The standing models, made if no build holds them; the build keeps them while it lays out and makes objects.
std::shared_ptr<StandingModels> holdStandingModels() {
    std::lock_guard lock(gStandingHeld);
    std::shared_ptr<StandingModels> m = gStanding.lock();
    if (!m) {
        m = std::make_shared<StandingModels>();
        gStanding = m;
    }
    return m;
}

/// The standing models of the builds under way.
StandingModels& standingModels() {
    std::lock_guard lock(gStandingHeld);
    std::shared_ptr<StandingModels> m = gStanding.lock();
    if (!m) throw std::logic_error("the standing models are asked for outside a district build");
    return *m;
}

/// A parked car of one paint.
const ParkedModel& parkedCar(Color paint) {
    StandingModels& s = standingModels();
    std::lock_guard lock(s.making);
    for (auto& [c, m] : s.cars)
        if (c == paint) return *m;
    auto m = std::make_unique<ParkedModel>(parked(s.car, paint, true));
    // Every paint has the first one's corners and triangles: only the colours are kept apart.
    if (!s.cars.empty()) shareShape(*m, *s.cars.front().second);
    s.cars.emplace_back(paint, std::move(m));
    return *s.cars.back().second;
}

DistrictStats gStats;
/// Where the counts of the meshes being worked out on this thread go.
thread_local DistrictStats* tCounts = &gStats;

/// A building drawn from the cell of `at`, near and far, with its box, the box inside its walls that hides
/// what lies behind it, and its awnings' boxes, counted among the district's buildings.
void placeBuilding(Areas& areas, Vec3 at, const buildings::Building& b) {
    auto nb = areas.nearBuildings(at);
    areas.at(at).boxes.push_back(buildings::building(nb, b));
    areas.at(at).occluders.push_back(buildings::solidBox(b));
    awningsOf(areas.at(at), b);
    auto fb = areas.farBuildings(at);
    buildings::buildingFar(fb, b);
    ++tCounts->buildings;
}

const Color kWalls[] = {palette::brickRed,    palette::plasterCream, palette::brickBrown,   palette::plasterPeach,
                        palette::plasterMint, palette::plasterSky,   palette::plasterWhite, palette::stoneGrey};
const Color kAwnings[] = {palette::awningRed, palette::awningGreen, palette::awningBlue, palette::awningYellow};

/// The box round a lot and its middle.
struct LotBox {
    Vec3 lo, hi, c;
};
LotBox boxOf(const std::vector<Vec3>& lot) {
    LotBox b{lot[0], lot[0], Vec3(0)};
    for (auto& p : lot) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    b.c = (b.lo + b.hi) * 0.5f;
    return b;
}
bool inside(const LotBox& b, Vec3 p) { return p.x > b.lo.x && p.x < b.hi.x && p.z > b.lo.z && p.z < b.hi.z; }

/// Lays the lot's ground in colour `c`, solid underfoot, in the area at its middle, and returns that area.
Area& groundOf(Areas& areas, const std::vector<Vec3>& lot, Color c) {
    Area& ar = areas.at(boxOf(lot).c);
    ar.matte.color = c;
    ar.matte.polygon(lot, {0, 1, 0});
    ar.solid.polygon(lot, {0, 1, 0});
    return ar;
}

void downtownBlock(Areas& areas, const std::vector<Vec3>& lot, uint32_t seed, bool mainStreetSouth,
                   bool mainStreetNorth) {
    size_t n = lot.size();
    for (size_t k = 0; k < n; ++k) {
        Vec3 a = lot[k], c = lot[(k + 1) % n];
        Vec3 u = c - a;
        float len = glm::length(u);
        u /= len;
        Vec3 out = -left3(xz(u));  // toward the street
        bool alongX = std::fabs(u.x) > 0.7f;
        float depth = 15;
        float s = alongX ? 0.f : depth, end = alongX ? len : len - depth;
        bool onMain = (mainStreetSouth && out.z < -0.7f) || (mainStreetNorth && out.z > 0.7f);
        int idx = 0;
        std::vector<buildings::Building> row;
        while (end - s > 6.f) {
            uint32_t h = hash(seed * 977 + uint32_t(k) * 131 + uint32_t(idx) * 17);
            float w = 12.f + hash01(h) * 10.f;
            if (end - s - w < 10.f) w = end - s;
            buildings::Building b;
            b.width = w;
            b.depth = depth;
            b.origin = a + u * (s + w * 0.5f);
            b.yaw = yawOf(out);
            b.floors = onMain ? 5 + int(hash01(h + 1) * 4) : 3 + int(hash01(h + 1) * 4);
            b.wall = kWalls[h % 8];
            b.trim = hash01(h + 2) > 0.3f ? palette::trimWhite : palette::shade(b.wall, 0.75f);
            b.awning = kAwnings[(h >> 3) % 4];
            b.roof = (!onMain && hash01(h + 3) > 0.65f) ? buildings::Roof::Pitched : buildings::Roof::Flat;
            b.shops = onMain || hash01(h + 4) > 0.35f;
            b.seed = h;
            // Local +x runs against the side's direction: the first building's +x end is at the corner.
            if (alongX && idx == 0) b.sideWindowsRight = true;
            if (alongX && s + w >= end - 0.01f) b.sideWindowsLeft = true;
            placeBuilding(areas, b.origin, b);
            row.push_back(b);
            s += w;
            ++idx;
        }
        // The side's buildings stand wall to wall: one box along them all, as high as the lowest and above
        // the highest foot, hides what a row of separate boxes would leave showing between them.
        if (row.size() > 1) {
            buildings::Building whole = row.front();
            float lo = -1e9f, hi = 1e9f;
            for (const auto& b : row) {
                OccluderBox one = buildings::solidBox(b);
                lo = std::max(lo, one.center.y - one.size.y * 0.5f);
                hi = std::min(hi, one.center.y + one.size.y * 0.5f);
            }
            const float first = alongX ? 0.f : depth;
            whole.width = s - first;
            whole.origin = a + u * ((first + s) * 0.5f);
            OccluderBox along = buildings::solidBox(whole);
            along.center.y = (lo + hi) * 0.5f;
            along.size.y = hi - lo;
            if (along.size.y > 0) areas.at(whole.origin).occluders.push_back(along);
        }
    }
    // The courtyard.
    Vec3 c(0);
    for (auto& p : lot) c += p;
    c /= float(n);
    Area& ar = areas.at(c);
    ar.matte.color = palette::concrete;
    ar.matte.polygon(lot, {0, 1, 0});
    ar.solid.polygon(lot, {0, 1, 0});
}

void parkBlock(Areas& areas, const std::vector<Vec3>& lot, uint32_t seed) {
    const auto [lo, hi, c] = boxOf(lot);
    Area& ar = groundOf(areas, lot, palette::grass);
    MeshBuilder& m = ar.matte;
    float y = lo.y;
    // Paths: a cross and a ring around the fountain.
    m.color = palette::pavement;
    models::box(m, {c.x, y + 0.02f, c.z}, {hi.x - lo.x, 0.04f, 3.5f});
    models::box(m, {c.x, y + 0.02f, c.z}, {3.5f, 0.04f, hi.z - lo.z});
    {
        models::TransformScope t(m, models::translation({c.x, y, c.z}));
        models::lathe(m, {{9, 0.0f}, {9, 0.05f}, {6.5f, 0.05f}, {6.5f, 0.0f}}, 28, false, true);
        // Fountain: basin, water, column and bowl.
        m.color = palette::stoneGrey;
        models::lathe(m, {{4.2f, 0}, {4.2f, 0.6f}, {3.9f, 0.6f}, {3.9f, 0.3f}, {0, 0.3f}}, 24, false);
        models::cylinder(m, 0.35f, 0.3f, 2.0f, 10, 0.05f);
        models::lathe(m, {{0.3f, 1.8f}, {1.3f, 2.1f}, {1.3f, 2.25f}, {0, 2.2f}}, 16, false);
        ar.glossy.color = palette::mix(palette::windowGlass, palette::plasterSky, 0.5f);
        models::TransformScope g(ar.glossy, models::translation({c.x, y, c.z}));
        models::cylinder(ar.glossy, 3.9f, 0.3f, 0.5f, 24);
    }
    // Trees, benches and lamps along the paths; hedges along the edge.
    for (int i = 0; i < 26; ++i) {
        uint32_t h = hash(seed * 7919 + uint32_t(i));
        Vec3 p(lo.x + 4 + hash01(h) * (hi.x - lo.x - 8), y, lo.z + 4 + hash01(h + 1) * (hi.z - lo.z - 8));
        if (std::fabs(p.x - c.x) < 4.5f || std::fabs(p.z - c.z) < 4.5f || glm::length(xz(p - c)) < 11) continue;
        treeAt(areas, p, 7 + hash01(h + 2) * 5, h);
    }
    for (float sx : {-1.f, 1.f}) {
        for (auto [p, yaw] :
             {std::pair{Vec3(c.x + sx * 14, y, c.z + 2.6f), 180.f}, std::pair{Vec3(c.x + sx * 14, y, c.z - 2.6f), 0.f},
              std::pair{Vec3(c.x + 2.6f, y, c.z + sx * 14), sx > 0 ? -90.f : 90.f}})
            props::bench(areas.detail(p), p, yaw);
        Vec3 binAt(c.x + sx * 18, y, c.z + 2.4f);
        props::bin(areas.detail(binAt), binAt);
        lampAt(areas, {c.x + sx * 24, y, c.z + 2.2f}, 180);
        lampAt(areas, {c.x - 2.2f, y, c.z + sx * 24}, 90);
    }
    float gap = 3.5f;
    for (size_t k = 0; k < lot.size(); ++k) {
        Vec3 a = lot[k], b2 = lot[(k + 1) % lot.size()];
        Vec3 u = glm::normalize(b2 - a);
        Vec3 in = left3(xz(u)) * 1.0f;
        float len = glm::length(b2 - a);
        Vec3 mid = a + u * (len * 0.5f);
        props::hedge(m, a + u * 4.f + in, mid - u * gap + in, 1.1f, 1.2f);
        props::hedge(m, mid + u * gap + in, b2 - u * 4.f + in, 1.1f, 1.2f);
    }
}

void fenceAround(MeshBuilder& m, const std::vector<Vec3>& lot, Vec3 gate, float gateHalf) {
    for (size_t k = 0; k < lot.size(); ++k) {
        Vec3 a = lot[k] + Vec3(0, 0, 0), b = lot[(k + 1) % lot.size()];
        Vec3 u = b - a;
        float len = glm::length(u);
        if (len < 0.5f) continue;
        u /= len;
        Vec3 in = left3(xz(u)) * 0.3f;
        // Leave the gate open.
        float t = glm::dot(gate - a, u);
        float off = glm::length(xz(gate - (a + u * t)));
        if (off < 8.f && t > -gateHalf && t < len + gateHalf) {
            if (t - gateHalf > 0.5f) props::fence(m, a + in, a + u * (t - gateHalf) + in, 2.2f);
            if (len - (t + gateHalf) > 0.5f) props::fence(m, a + u * (t + gateHalf) + in, b + in, 2.2f);
            continue;
        }
        props::fence(m, a + in, b + in, 2.2f);
    }
}

// Yellow bay lines: a rectangle of `size` at a pose, open at the far (+z) end when asked.
void bayLines(MeshBuilder& m, Vec3 c, float yaw, Vec2 size, bool open) {
    models::TransformScope t(m, models::translation(c + Vec3(0, 0.012f, 0)) * models::rotation(Vec3(0, yaw, 0)));
    m.color = palette::laneYellow;
    float hx = size.x * 0.5f, hz = size.y * 0.5f, w = 0.15f;
    for (float s : {-1.f, 1.f})
        models::groundQuad(m, {s * hx - w, 0, -hz}, {s * hx - w, 0, hz}, {s * hx + w, 0, hz}, {s * hx + w, 0, -hz});
    models::groundQuad(m, {-hx, 0, -hz - w}, {-hx, 0, -hz + w}, {hx, 0, -hz + w}, {hx, 0, -hz - w});
    if (!open) models::groundQuad(m, {-hx, 0, hz - w}, {-hx, 0, hz + w}, {hx, 0, hz + w}, {hx, 0, hz - w});
}

/// Slab joints across a stretch of concrete: thin dark lines `step` metres apart both ways, inside the box
/// from `lo` to `hi` (seen from above) at height `y`.
void slabJoints(MeshBuilder& m, Vec3 lo, Vec3 hi, float y, float step) {
    m.color = palette::shade(palette::yardConcrete, 0.84f);
    const float w = 0.05f;
    for (float x = lo.x + step; x < hi.x - 0.5f; x += step)
        models::groundQuad(m, {x - w, y, lo.z}, {x - w, y, hi.z}, {x + w, y, hi.z}, {x + w, y, lo.z});
    for (float z = lo.z + step; z < hi.z - 0.5f; z += step)
        models::groundQuad(m, {lo.x, y, z - w}, {lo.x, y, z + w}, {hi.x, y, z + w}, {hi.x, y, z - w});
}

/// Yellow and black hatching in a rectangle from `lo` to `hi` at height `y`: stripes at 45° every `pitch`.
void hatching(MeshBuilder& m, Vec3 lo, Vec3 hi, float y, float pitch) {
    const float w = pitch * 0.25f;
    m.color = palette::hazardYellow;
    for (float k = lo.x - (hi.z - lo.z); k < hi.x; k += pitch) {
        // A stripe x - (z - lo.z) = k, clipped to the rectangle row by row (1 m rows keep it simple).
        for (float z = lo.z; z < hi.z - 0.01f; z += 1.f) {
            const float z1 = std::min(z + 1.f, hi.z);
            const float xa = k + (z - lo.z), xb = k + (z1 - lo.z);
            if (std::max(xa, xb) + w < lo.x || std::min(xa, xb) - w > hi.x) continue;
            auto cx = [&](float x) { return std::clamp(x, lo.x, hi.x); };
            models::groundQuad(m, {cx(xa - w), y, z}, {cx(xb - w), y, z1}, {cx(xb + w), y, z1}, {cx(xa + w), y, z});
        }
    }
}

/// Where a parked vehicle's model is drawn, from the point `origin`.
Mat4 parkedPose(const ParkedAt& p, Vec3 origin) {
    return models::translation(p.position - origin) * models::rotation(Vec3(0, p.yaw, 0));
}

/// Bakes a cell's parked vehicles into its small things, for a cell with no other small things to draw them with.
void bakeParked(Cell& c) {
    MeshBuilder scratch;
    for (const ParkedAt& p : c.parked)
        for (int s = 0; s < 2; ++s) {
            MeshBuilder placed;
            placed.setTransform(parkedPose(p, Vec3(0)));
            placed.append(p.model->look(s, false, scratch));
            (s == 0 ? c.detail : c.detailGlossy).appendToSlot(placed, 0);
        }
    c.parked.clear();
}

void staticInto(Areas& areas, const ParkedModel& v, Vec3 pos, float yaw) {
    Cell& c = areas.cell(pos);
    c.parked.push_back({&v, pos, yaw});
    props::plainVehicle(c.farDetail, c.farDetailGlossy, pos, yaw, v.lo, v.hi, v.wheels, v.paint, v.cabin);
    // Solid to anything that runs into it, wheels included; the mirrors stick out past it.
    Vec3 lo = v.lo + Vec3(0.15f, 0, 0.05f), hi = v.hi - Vec3(0.15f, 0, 0.05f);
    lo.y = 0.25f;
    areas.at(pos).turnedBoxes.push_back({pos + euler(0, yaw, 0) * ((lo + hi) * 0.5f), hi - lo, yaw});
}

void depotBlock(Areas& areas, const District& d, const std::vector<Vec3>& lot) {
    const auto [lo, hi, c] = boxOf(lot);
    Area& ar = groundOf(areas, lot, palette::yardConcrete);
    float y = lo.y;
    // Concrete slab joints every 6 m, for scale.
    ar.matte.color = palette::shade(palette::yardConcrete, 0.9f);
    for (float x = lo.x + 6; x < hi.x - 1; x += 6)
        models::groundQuad(ar.matte, {x - 0.05f, y + 0.004f, lo.z}, {x - 0.05f, y + 0.004f, hi.z},
                           {x + 0.05f, y + 0.004f, hi.z}, {x + 0.05f, y + 0.004f, lo.z});
    // The shed along the back with its doors facing the yard; an office cabin by the gate.
    auto ab = areas.builders({c.x, y, hi.z});
    Bounds shed = buildings::warehouse(ab, {c.x, y, hi.z - 20}, 180, 52, 20, 9, palette::metalShed, 4, false);
    areas.at({c.x, y, hi.z}).boxes.push_back(shed);
    areas.at({c.x, y, hi.z}).occluders.push_back(buildings::warehouseBox({c.x, y, hi.z - 20}, 180, 52, 20, 9));
    const Site* gate = d.site(siteName::DepotGate);
    auto ob = areas.builders(gate->position);
    Bounds office =
        buildings::warehouse(ob, {hi.x - 9, y, lo.z + 14}, -90, 10, 6, 3.4f, palette::plasterWhite, 1, false);
    areas.at(gate->position).boxes.push_back(office);
    areas.at(gate->position).occluders.push_back(buildings::warehouseBox({hi.x - 9, y, lo.z + 14}, -90, 10, 6, 3.4f));
    fenceAround(ar.matte, lot, gate->position, 6.f);
    // Bays: the trailer's, and a row of spare ones; the parked trailers.
    const Site* tr = d.site(siteName::DepotTrailer);
    for (int i = -1; i <= 1; ++i)
        bayLines(ar.matte, tr->position + Vec3(float(i) * 5.f, 0, 0), tr->yaw, {3.6f, 15.f}, true);
    staticInto(areas, standingModels().boxTrailer, tr->position + Vec3(-5, y, 0), tr->yaw);
    staticInto(areas, standingModels().flatTrailer, tr->position + Vec3(5, y, 0), tr->yaw);
    // Floodlights on tall poles.
    for (Vec3 p : {Vec3(lo.x + 3, y, lo.z + 20), Vec3(hi.x - 3, y, c.z), Vec3(lo.x + 3, y, c.z + 15)}) {
        auto pb = areas.builders(p);
        pb.matte.color = palette::poleGrey;
        {
            models::TransformScope t(pb.matte, models::translation(p));
            models::cylinder(pb.matte, 0.14f, 0, 10, 8);
            models::box(pb.matte, {0, 10.1f, 0}, {1.6f, 0.5f, 0.4f}, 0.05f);
        }
        pb.glow.color = palette::lampGlass;
        models::box(pb.glow, p + Vec3(0, 9.85f, 0), {1.4f, 0.05f, 0.3f});
        areas.at(p).boxes.push_back(Bounds{p + Vec3(0, 5, 0), Vec3(0.15f, 5, 0.15f)});
    }
    // Stacked pallets and a skip by the shed.
    ar.matte.color = palette::timber;
    for (int i = 0; i < 4; ++i)
        models::box(ar.matte, {lo.x + 5 + float(i) * 1.4f, y + 0.4f + float(i % 2) * 0.0f, hi.z - 24},
                    {1.2f, 0.8f, 1.2f}, 0.03f);
    ar.matte.color = palette::hazardYellow;
    models::box(ar.matte, {lo.x + 5, y + 0.8f, hi.z - 30}, {2.0f, 1.6f, 4.0f}, 0.08f);
    areas.at(c).boxes.push_back(Bounds{{lo.x + 5, y + 0.8f, hi.z - 30}, {1.0f, 0.8f, 2.0f}});
}

void deliveryBlock(Areas& areas, const District& d, const std::vector<Vec3>& lot) {
    const auto [lo, hi, c] = boxOf(lot);
    Area& ar = groundOf(areas, lot, palette::asphaltDark);
    float y = lo.y;
    auto ab = areas.builders({hi.x, y, c.z});
    Bounds shed = buildings::warehouse(ab, {hi.x - 24, y, c.z}, -90, 60, 24, 8, palette::brickBrown, 5, true);
    areas.at({hi.x, y, c.z}).boxes.push_back(shed);
    areas.at({hi.x, y, c.z}).occluders.push_back(buildings::warehouseBox({hi.x - 24, y, c.z}, -90, 60, 24, 8));
    const Site* bay = d.site(siteName::DeliveryBay);
    bayLines(ar.matte, bay->position, bay->yaw, {bay->size.x, bay->size.z}, true);
    // The bay's word on the ground: a yellow hatched box at its dock end.
    ar.matte.color = palette::laneYellow;
    for (int i = 0; i < 4; ++i) {
        float z = bay->position.z - 1.5f + float(i) * 1.0f;
        models::groundQuad(ar.matte, {bay->position.x + 9.5f, y + 0.013f, z},
                           {bay->position.x + 9.5f, y + 0.013f, z + 0.3f},
                           {bay->position.x + 8.3f, y + 0.013f, z + 0.3f}, {bay->position.x + 8.3f, y + 0.013f, z});
    }
    // Car parking along the south edge, with a few cars.
    const ParkedModel* const cars[3] = {&parkedCar(palette::paintSilver), &parkedCar(palette::paintYellow),
                                        &parkedCar(palette::paintTeal)};
    for (int i = 0; i < 8; ++i) {
        Vec3 p(lo.x + 8 + float(i) * 2.8f, y, lo.z + 4);
        bayLines(ar.matte, p, 0, {2.5f, 5.0f}, false);
        if (hash(uint32_t(i) * 3 + 1) % 3 != 0) {
            staticInto(areas, *cars[i % 3], p, 180);
            ++tCounts->parkedCars;
        }
    }
    const Site* gate = d.site(siteName::DeliveryGate);
    fenceAround(ar.matte, lot, gate->position, 6.f);
    for (Vec3 p : {Vec3(c.x - 10, y, hi.z - 3), Vec3(c.x - 10, y, lo.z + 12)}) {
        props::tree(ar.matte, p, 8, uint32_t(p.z));
        crownAt(areas, p, 8, uint32_t(p.z));
    }
}

/// Metres from a junction's centre within which nobody parks.
constexpr float kJunctionClearance = 36;

// Lamps, trees, signs and parked cars along each road.
/// Whether a point lies on a kerbside station's stretch of road and pavement (kept free of furniture).
bool onStationStretch(const std::vector<Site>& sites, Vec3 p) {
    for (const Site& s : sites) {
        if (s.name.rfind(siteName::FuelStationPrefix, 0) != 0 && s.name.rfind(siteName::RepairStationPrefix, 0) != 0)
            continue;
        const Vec3 local = glm::inverse(euler(0, s.yaw, 0)) * (p - s.position);
        if (std::fabs(local.z) < s.size.z * 0.5f + 3 && local.x > -3 && local.x < 7) return true;
    }
    return false;
}

/// The furniture of the links [from, to): lamps, trees, benches, parked cars and stop signs.
void furnishLinks(Areas& areas, const RoadNetwork& net, const std::vector<Site>& sites, size_t from, size_t to) {
    const ParkedModel* const cars[5] = {&parkedCar(palette::paintRed), &parkedCar(palette::paintBlue),
                                        &parkedCar(palette::paintWhite), &parkedCar(palette::paintGreen),
                                        &parkedCar(palette::paintOrange)};
    for (size_t li = from; li < to; ++li) {
        const RoadLink& l = net.links[li];
        if (!l.kerbs) continue;
        auto line = net.sampled(int(li), 2);
        float len = polylineLength(line);
        float s0 = net.linkEnd(int(li), l.from).setback + 4, s1 = len - net.linkEnd(int(li), l.to).setback - 4;
        Vec3 a = line.front(), b = line.back();
        float w = l.halfWidth();
        // Points and directions along the (possibly bent) centre line, by arc length.
        std::vector<float> acc{0};
        for (size_t i = 1; i < line.size(); ++i) acc.push_back(acc.back() + glm::length(line[i] - line[i - 1]));
        auto seg = [&](float s) {
            size_t i = size_t(std::upper_bound(acc.begin(), acc.end(), s) - acc.begin());
            return std::clamp(i, size_t(1), line.size() - 1);
        };
        auto at = [&](float s) {
            size_t i = seg(s);
            float t = (s - acc[i - 1]) / std::max(acc[i] - acc[i - 1], 1e-4f);
            return glm::mix(line[i - 1], line[i], std::clamp(t, 0.f, 1.f));
        };
        auto dirAt = [&](float s) {
            size_t i = seg(s);
            Vec3 dd = line[i] - line[i - 1];
            dd.y = 0;
            return glm::normalize(dd);
        };
        // Country roads have no lamps.
        if (l.pavementWidth <= 0) continue;
        // Where the kerb of one side leaves the junction's corner curve, from the link's start and end: on a
        // side that continues straight through the junction this is the junction itself, on a side that
        // rounds a corner it is past the curve that a trailer's inside wheels sweep.
        const LinkEnd atFrom = net.linkEnd(int(li), l.from), atTo = net.linkEnd(int(li), l.to);
        auto kerbStart = [&](int node, Vec3 edge) {
            return std::max(0.f, glm::dot(xz(edge - net.nodes[size_t(node)].position), net.leaving(int(li), node)));
        };
        for (float side : {-1.f, 1.f}) {
            auto outAt = [&](float s) { return left3(xz(dirAt(s))) * side; };
            const float py = kKerb;
            // The link's left side (side > 0) is the left edge where it leaves `from` and the right edge where
            // it leaves `to`.
            const float k0 = kerbStart(l.from, side > 0 ? atFrom.left : atFrom.right) + 4;
            const float k1 = len - kerbStart(l.to, side > 0 ? atTo.right : atTo.left) - 4;
            // Lamps every 28 m, trees between them where the pavement is wide enough.
            int k = 0;
            for (float s = std::max(s0, k0) + 6 + (side > 0 ? 14.f : 0.f); s < std::min(s1, k1) - 2; s += 28, ++k) {
                Vec3 out = outAt(s);
                Vec3 p = at(s) + out * (w + 0.6f) + Vec3(0, py, 0);
                if (!onStationStretch(sites, p)) {
                    lampAt(areas, p, yawOf(-out));
                    areas.at(p).boxes.push_back(Bounds{p + Vec3(0, 3, 0), Vec3(0.12f, 3, 0.12f)});
                }
                float ts = s + 14;
                if (l.pavementWidth >= 4 && ts < std::min(s1, k1) - 3 &&
                    !onStationStretch(sites, at(ts) + outAt(ts) * (w + 1.5f))) {
                    Vec3 t = at(ts) + outAt(ts) * (w + 1.5f) + Vec3(0, py, 0);
                    uint32_t h = hash(uint32_t(li * 101 + size_t(k) * 7 + (side > 0 ? 1 : 0)));
                    treeAt(areas, t, 6.5f + hash01(h) * 2.5f, h);
                    areas.at(t).boxes.push_back(Bounds{t + Vec3(0, 1.5f, 0), Vec3(0.2f, 1.5f, 0.2f)});
                }
            }
            // Benches and bins on the main avenue.
            if (l.pavementWidth >= 5)
                for (float s = s0 + 20; s < s1 - 10; s += 28) {
                    Vec3 out = outAt(s);
                    Vec3 p = at(s) + out * (w + l.pavementWidth - 0.9f) + Vec3(0, py, 0);
                    props::bench(areas.detail(p), p, yawOf(-out));
                    props::bin(areas.detail(p), p + dirAt(s) * 2.0f);
                }
            // Parked cars in the bays.
            if (l.parkingWidth > 0) {
                int bay = 0;
                for (float s = s0 + 9; s + 6 < s1 - 6; s += 6, ++bay) {
                    uint32_t h = hash(uint32_t(li) * 7177 + uint32_t(bay) * 13 + (side > 0 ? 5 : 0));
                    if (hash01(h) > 0.25f) continue;
                    Vec3 ds = dirAt(s + 3);
                    Vec3 p = at(s + 3) + outAt(s + 3) * (w - l.parkingWidth * 0.5f);
                    if (onStationStretch(sites, p)) continue;
                    // Bays near a junction stay empty: a rig turning in or out sweeps them.
                    if (s + 3 < kJunctionClearance || len - (s + 3) < kJunctionClearance) continue;
                    staticInto(areas, *cars[h % 5], p, yawOf(side > 0 ? -ds : ds));
                    ++tCounts->parkedCars;
                }
                Vec3 ds = dirAt(s0 + 4);
                Vec3 sp = at(s0 + 4) + outAt(s0 + 4) * (w + 0.5f) + Vec3(0, py, 0);
                props::parkingSign(areas.detail(sp), sp, yawOf(side > 0 ? -ds : ds));
            }
        }
        // Stop signs where the link gives way, on the right of the arriving lane.
        auto stop = [&](bool atTo) {
            Vec3 end = atTo ? b : a;
            Vec3 arriving = atTo ? dirAt(len) : -dirAt(0);
            float sb = net.linkEnd(int(li), atTo ? l.to : l.from).setback;
            Vec3 right = -left3(xz(arriving));
            Vec3 p = end - arriving * (sb + 5.5f) + right * (w + 0.5f) + Vec3(0, kKerb, 0);
            props::stopSign(areas.detail(p), p, yawOf(-arriving));
        };
        if (l.stopAtTo) stop(true);
        if (l.stopAtFrom) stop(false);
    }
}

/// Street-name signs at the junction corners.
void streetNameSigns(Areas& areas, const RoadNetwork& net) {
    for (size_t n = 0; n < net.nodes.size(); ++n) {
        auto cs = net.corners(int(n));
        if (cs.size() < 3) continue;
        for (size_t i = 0; i < cs.size(); i += 2) {
            if (cs[i].straight) continue;
            const Vec3 node = net.nodes[n].position;
            if (std::min(net.links[size_t(cs[i].armA)].pavementWidth, net.links[size_t(cs[i].armB)].pavementWidth) <=
                0) {
                // Where a corner has no pavement (a country junction's) the sign stands on the verge behind the
                // kerb's curve, not on the lot corner, which lies out in the junction.
                if (cs[i].kerb.size() < 2) continue;
                const Vec3 mid = cs[i].kerb[cs[i].kerb.size() / 2];
                Vec3 out = mid - node;
                out.y = 0;
                if (glm::length(out) < 1e-3f) continue;
                out = glm::normalize(out);
                const Vec3 p = mid + out * 1.6f + Vec3(0, -0.1f, 0);
                props::streetNameSign(areas.detail(p), p, yawOf(-out) - 135);
                continue;
            }
            Vec3 p = cs[i].lot;
            Vec3 toNode = glm::normalize(node - p);
            p += toNode * 1.2f + Vec3(0, kKerb, 0);
            props::streetNameSign(areas.detail(p), p, yawOf(toNode) - 135);
            props::bin(areas.detail(p), p + Vec3(toNode.z, 0, -toNode.x) * 1.2f);
        }
    }
}

// ---- The other quarters' blocks ---------------------------------------------------------------------

/// Walks each side of a lot, `setback` metres in from its edge, handing out frontages of `minW` to `maxW`
/// metres: the middle of each frontage, the way it faces (toward the street) and its width. The corners
/// keep `corner` metres free.
template <class F>
void frontages(const std::vector<Vec3>& lot, uint32_t seed, float setback, float corner, float minW, float maxW,
               F&& place) {
    size_t n = lot.size();
    for (size_t k = 0; k < n; ++k) {
        Vec3 a = lot[k], c = lot[(k + 1) % n];
        Vec3 u = c - a;
        float len = glm::length(u);
        if (len < 2 * corner + minW) continue;
        u /= len;
        Vec3 out = -left3(xz(u));
        float s = corner;
        int idx = 0;
        while (len - corner - s >= minW) {
            uint32_t h = hash(seed * 613 + uint32_t(k) * 101 + uint32_t(idx) * 7);
            float w = minW + hash01(h) * (maxW - minW);
            if (len - corner - s - w < minW) w = len - corner - s;
            Vec3 mid = a + u * (s + w * 0.5f) - out * setback;
            place(mid, yawOf(out), w, h);
            s += w;
            ++idx;
        }
    }
}

const Color kHouseWalls[] = {palette::plasterCream, palette::plasterWhite, palette::plasterPeach,
                             palette::plasterSky,   palette::plasterMint,  palette::brickRed};

void house(Areas& areas, Vec3 front, float yaw, float w, uint32_t h) {
    buildings::Building b;
    b.origin = front;
    b.yaw = yaw;
    b.width = std::min(w - 4.f, 11.f + hash01(h + 1) * 3.f);
    b.depth = 9 + hash01(h + 2) * 2;
    b.floors = hash01(h + 3) > 0.4f ? 2 : 1;
    b.wall = kHouseWalls[h % 6];
    b.trim = palette::trimWhite;
    b.roof = buildings::Roof::Pitched;
    b.shops = false;
    b.sideWindowsLeft = b.sideWindowsRight = true;
    b.seed = h;
    placeBuilding(areas, front, b);
}

void housesBlock(Areas& areas, const std::vector<Vec3>& lot, uint32_t seed, Vec3 keepFree, float keepRadius) {
    groundOf(areas, lot, palette::grass);
    float y = lot[0].y;
    const ParkedModel* const cars[3] = {&parkedCar(palette::paintSilver), &parkedCar(palette::paintRed),
                                        &parkedCar(palette::paintBlue)};
    frontages(lot, seed, 7.f, 9.f, 15.f, 19.f, [&](Vec3 mid, float yaw, float w, uint32_t h) {
        if (glm::length(xz(mid - keepFree)) < keepRadius) return;
        house(areas, mid, yaw, w, h);
        Vec3 out(std::sin(yaw * kDeg2Rad), 0, std::cos(yaw * kDeg2Rad));
        Vec3 side(out.z, 0, -out.x);
        // Front garden: a hedge to the pavement with a gap for the drive, a tree, the car on the drive.
        Vec3 edge = mid + out * 6.6f;
        props::hedge(areas.detail(edge), edge - side * (w * 0.5f - 0.5f), edge + side * (w * 0.5f - 4.5f), 0.9f, 0.7f);
        Vec3 drive = mid + side * (w * 0.5f - 2.5f) + out * 3.4f;
        Area& ar = areas.at(mid);
        ar.matte.color = palette::pavementJoint;
        models::TransformScope t(ar.matte,
                                 models::translation(drive + Vec3(0, 0.01f, 0)) * models::rotation(Vec3(0, yaw, 0)));
        models::groundQuad(ar.matte, {-1.4f, 0, -3.4f}, {-1.4f, 0, 3.2f}, {1.4f, 0, 3.2f}, {1.4f, 0, -3.4f});
        if (hash01(h + 7) > 0.45f) {
            staticInto(areas, *cars[h % 3], drive + Vec3(0, 0, 0), yaw + 180);
            ++tCounts->parkedCars;
        }
        if (hash01(h + 8) > 0.3f) treeAt(areas, mid + out * 4.f - side * (w * 0.25f), 6 + hash01(h + 9) * 3, h);
    });
    (void)y;
}

void fenceLot(MeshBuilder& m, const std::vector<Vec3>& lot, float inset) {
    for (size_t k = 0; k < lot.size(); ++k) {
        Vec3 a = lot[k], b = lot[(k + 1) % lot.size()];
        Vec3 u = b - a;
        float len = glm::length(u);
        if (len < 0.5f) continue;
        u /= len;
        Vec3 in = left3(xz(u)) * inset;
        // Gaps of 10 m in the middle of each side for the way in.
        Vec3 mid = a + u * (len * 0.5f);
        props::fence(m, a + in, mid - u * 6.f + in, 2.f);
        props::fence(m, mid + u * 6.f + in, b + in, 2.f);
    }
}

void hospitalBlock(Areas& areas, const std::vector<Vec3>& lot, uint32_t seed) {
    groundOf(areas, lot, palette::grass);
    LotBox bx = boxOf(lot);
    float y = bx.lo.y;
    // The forecourt and the car park in front (south, toward North Street... the block's south side).
    Area& ar = areas.at(bx.c);
    ar.matte.color = palette::concrete;
    models::box(ar.matte, {bx.c.x, y + 0.01f, bx.lo.z + 14}, {bx.hi.x - bx.lo.x - 6, 0.02f, 22});
    buildings::Building b;
    b.origin = {bx.c.x, y, bx.c.z + 2};
    b.yaw = 180;
    b.width = 52;
    b.depth = 26;
    b.floors = 6;
    b.wall = palette::plasterWhite;
    b.trim = palette::plasterSky;
    b.awning = palette::awningBlue;
    b.shops = true;
    b.sideWindowsLeft = b.sideWindowsRight = true;
    b.seed = seed;
    Vec3 front = b.origin;
    b.origin = {bx.c.x, y, bx.c.z - 6};
    placeBuilding(areas, front, b);
    // A red cross on a white sign on the roof edge.
    Vec3 sign = b.origin + Vec3(0, 6 * 3.2f + 3.5f, -1.0f);
    auto gl = areas.nearBuildings(sign);
    gl.matte.color = palette::signWhite;
    models::box(gl.matte, sign, {5, 5, 0.4f}, 0.1f);
    gl.glow.color = palette::signRed;
    models::box(gl.glow, sign + Vec3(0, 0, -0.25f), {3.6f, 1.1f, 0.1f});
    models::box(gl.glow, sign + Vec3(0, 0, -0.25f), {1.1f, 3.6f, 0.1f});
    for (int i = 0; i < 8; ++i) {
        Vec3 t(bx.lo.x + 6 + float(i) * (bx.hi.x - bx.lo.x - 12) / 7.f, y, bx.hi.z - 5);
        treeAt(areas, t, 7 + hash01(seed + uint32_t(i)) * 3, seed + uint32_t(i));
    }
}

/// Whether a point keeps `margin` metres clear of every named site's ground, where levels need room.
bool clearOfSites(const District& d, Vec3 p, float margin) {
    for (const Site& s : d.sites) {
        const float c = std::cos(s.yaw * kDeg2Rad), sn = std::sin(s.yaw * kDeg2Rad);
        const Vec2 v{p.x - s.position.x, p.z - s.position.z};
        const Vec2 local{v.x * c - v.y * sn, v.x * sn + v.y * c};
        if (std::fabs(local.x) < s.size.x * 0.5f + margin && std::fabs(local.y) < s.size.z * 0.5f + margin)
            return false;
    }
    return true;
}

/// Shipping containers, `across` side by side and `high` boxes tall, their 12 m length along x turned by
/// `yaw` (0 or 90), solid; each box ribbed on its long sides and in one of the lines' colours.
void containerStack(Areas& areas, Vec3 base, float yaw, int across, int high, uint32_t seed) {
    auto nb = areas.nearBuildings(base);
    auto fb = areas.farBuildings(base);
    const Mat4 m = models::translation(base) * models::rotation(Vec3(0, yaw, 0));
    models::TransformScope tn(nb.matte, m), tf(fb.matte, m);
    for (int s = 0; s < across; ++s)
        for (int t = 0; t < high; ++t) {
            const Color c = props::containerPaint(hash(seed * 31 + uint32_t(s * 5 + t * 97)));
            const Vec3 p(0, 1.3f + float(t) * 2.6f, (float(s) - float(across - 1) * 0.5f) * 2.5f);
            props::shippingContainer(nb.matte, p, c, true);
            props::shippingContainer(fb.matte, p, c, false);
        }
    const bool turned = std::fabs(std::sin(yaw * kDeg2Rad)) > 0.5f;
    const Vec3 half(6, 1.3f * float(high), 1.25f * float(across));
    areas.at(base).boxes.push_back(Bounds{base + Vec3(0, half.y, 0), turned ? Vec3(half.z, half.y, half.x) : half});
    ++tCounts->buildings;
}

/// A yard's floodlight: a 12 m mast with a bar of lamps facing `yaw`, near and far.
void floodlight(Areas& areas, Vec3 pos, float yaw) {
    auto draw = [&](props::AreaBuilders b, bool near) {
        const Mat4 m = models::translation(pos) * models::rotation(Vec3(0, yaw, 0));
        models::TransformScope t(b.matte, m);
        b.matte.color = palette::poleGrey;
        models::cylinder(b.matte, 0.28f, 0, 0.6f, 8, 0.04f);
        models::cylinder(b.matte, 0.14f, 0.6f, 12.f, 8);
        models::box(b.matte, {0, 12.1f, 0.3f}, {2.6f, 0.18f, 0.18f}, 0.02f);
        if (!near) return;
        for (float x : {-0.9f, 0.f, 0.9f}) models::box(b.matte, {x, 12.3f, 0.45f}, {0.7f, 0.5f, 0.3f}, 0.04f);
        models::TransformScope g(b.glow, m);
        b.glow.color = palette::lampGlass;
        for (float x : {-0.9f, 0.f, 0.9f}) models::box(b.glow, {x, 12.3f, 0.61f}, {0.56f, 0.38f, 0.03f});
    };
    draw(areas.details(pos), true);
    draw(areas.farDetails(pos), false);
    areas.at(pos).boxes.push_back(Bounds{pos + Vec3(0, 6, 0), {0.14f, 6, 0.14f}});
}

/// A pallet of oil drums, small enough to drop out of view with the other small things.
void drums(Areas& areas, Vec3 pos, uint32_t seed) {
    MeshBuilder& b = areas.detail(pos);
    b.color = palette::timber;
    models::box(b, pos + Vec3(0, 0.07f, 0), {1.2f, 0.14f, 1.2f}, 0.02f);
    const Color c = seed % 2 ? palette::paintBlue : palette::paintRed;
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.3f, 0.3f}) {
            models::TransformScope t(b, models::translation(pos + Vec3(x, 0.14f, z)));
            b.color = c;
            models::cylinder(b, 0.28f, 0, 0.88f, 10, 0.03f);
            b.color = palette::shade(c, 0.75f);
            models::cylinder(b, 0.285f, 0.3f, 0.34f, 10);
        }
}

/// Floodlights round a yard's corners and containers or drums along its sides, kept clear of the gates
/// in the middle of each side and of the sites that levels use.
void yardDressing(Areas& areas, const District& d, const std::vector<Vec3>& lot, uint32_t seed, bool containers) {
    const LotBox bx = boxOf(lot);
    const float y = bx.lo.y;
    for (float x : {bx.lo.x + 3.5f, bx.hi.x - 3.5f})
        for (float z : {bx.lo.z + 3.5f, bx.hi.z - 3.5f}) {
            const Vec3 p(x, y, z);
            if (clearOfSites(d, p, 2)) floodlight(areas, p, std::atan2(bx.c.x - x, bx.c.z - z) * kRad2Deg);
        }
    // Along the east and west sides, a quarter of the way in from each end: away from the gates.
    int k = 0;
    for (float x : {bx.lo.x + 5.5f, bx.hi.x - 5.5f})
        for (float f : {0.25f, 0.75f}) {
            const Vec3 p(x, y, bx.lo.z + (bx.hi.z - bx.lo.z) * f);
            const uint32_t h = hash(seed * 17 + uint32_t(k++));
            if (containers) {
                if (clearOfSites(d, p, 8)) containerStack(areas, p, 90, 2, 1 + int(h % 2), h);
            } else if (clearOfSites(d, p, 3)) {
                drums(areas, p, h);
                drums(areas, p + Vec3(0, 0, 1.6f), h + 1);
            }
        }
}

/// A shed, cabins, stacks of materials and a fence: a building site or a works yard.
void yardBlock(Areas& areas, const std::vector<Vec3>& lot, uint32_t seed, bool buildingSite) {
    groundOf(areas, lot, buildingSite ? palette::soil : palette::yardConcrete);
    LotBox bx = boxOf(lot);
    float y = bx.lo.y;
    Area& ar = areas.at(bx.c);
    fenceLot(ar.matte, lot, 0.4f);
    auto ab = areas.builders({bx.c.x, y, bx.hi.z});
    float w = std::min(40.f, bx.hi.x - bx.lo.x - 20);
    if (buildingSite) {
        // Foundations with starter bars, two site cabins stacked, pallets of blocks.
        ar.matte.color = palette::concrete;
        models::box(ar.matte, {bx.c.x, y + 0.3f, bx.c.z}, {26, 0.6f, 22}, 0.05f);
        ar.matte.color = palette::rust;
        for (float x = -12; x <= 12; x += 3)
            for (float z : {-10.f, 10.f})
                models::box(ar.matte, {bx.c.x + x, y + 1.4f, bx.c.z + z}, {0.12f, 1.6f, 0.12f});
        for (int k = 0; k < 2; ++k) {
            Vec3 p(bx.lo.x + 10, y + 1.3f + float(k) * 2.6f, bx.hi.z - 8);
            ar.matte.color = k ? palette::paintBlue : palette::hazardYellow;
            models::box(ar.matte, p, {9, 2.5f, 3}, 0.08f);
            ar.glossy.color = palette::windowGlass;
            models::box(ar.glossy, p + Vec3(0, 0.2f, -1.52f), {6, 0.9f, 0.05f});
        }
        areas.at(bx.c).boxes.push_back(Bounds{{bx.lo.x + 10, y + 2.6f, bx.hi.z - 8}, {4.5f, 2.6f, 1.5f}});
        areas.at(bx.c).boxes.push_back(Bounds{{bx.c.x, y + 0.3f, bx.c.z}, {13, 0.3f, 11}});
    } else {
        Bounds shed = buildings::warehouse(ab, {bx.c.x, y, bx.hi.z - 24}, 180, w, 20, 8,
                                           seed % 2 ? palette::metalShed : palette::brickBrown, 3, false);
        areas.at({bx.c.x, y, bx.hi.z}).boxes.push_back(shed);
        areas.at({bx.c.x, y, bx.hi.z})
            .occluders.push_back(buildings::warehouseBox({bx.c.x, y, bx.hi.z - 24}, 180, w, 20, 8));
    }
    ar.matte.color = palette::timber;
    for (int i = 0; i < 6; ++i)
        models::box(ar.matte, {bx.hi.x - 8 - float(i % 3) * 1.6f, y + 0.4f + float(i / 3) * 0.8f, bx.lo.z + 10},
                    {1.2f, 0.8f, 1.2f}, 0.03f);
    ar.matte.color = palette::hazardYellow;
    models::box(ar.matte, {bx.lo.x + 8, y + 0.8f, bx.lo.z + 10}, {2.0f, 1.6f, 4.0f}, 0.08f);
}

/// A row of parked cars side by side, each in a marked bay and solid: `n` bays `step` apart from `first`,
/// every car facing `yaw`.
void parkedRow(Areas& areas, Vec3 first, Vec3 step, int n, float yaw, uint32_t seed, bool newCars) {
    const ParkedModel* const cars[6] = {&parkedCar(palette::paintSilver), &parkedCar(palette::paintRed),
                                        &parkedCar(palette::paintBlue),   &parkedCar(palette::paintWhite),
                                        &parkedCar(palette::paintGreen),  &parkedCar(palette::paintOrange)};
    const bool across = std::fabs(std::sin(yaw * kDeg2Rad)) > 0.5f;
    for (int i = 0; i < n; ++i) {
        Vec3 p = first + step * float(i);
        uint32_t h = hash(seed * 131 + uint32_t(i));
        bayLines(areas.at(p).matte, p + Vec3(0, 0.02f, 0), yaw, {2.6f, 5.4f}, true);
        // New cars at the docks come in few colours, in blocks; a pound holds whatever was towed, and gaps.
        if (!newCars && hash01(h + 3) < 0.2f) continue;
        const ParkedModel& car = newCars ? *cars[(uint32_t(i) / 6 + seed) % 6] : *cars[h % 6];
        staticInto(areas, car, p, yaw + (newCars ? 0.f : (hash01(h) - 0.5f) * 8.f));
        areas.at(p).boxes.push_back(
            Bounds{p + Vec3(0, 0.75f, 0), across ? Vec3(2.1f, 0.75f, 0.95f) : Vec3(0.95f, 0.75f, 2.1f)});
        ++tCounts->parkedCars;
    }
}

/// Yards that hold cars: the tow pound's towed cars along its south fence, and rows of new cars waiting
/// for the ships at the car terminal, round the open ground that the levels keep for themselves.
void yardCars(Areas& areas, const District& d, const std::vector<Vec3>& lot, uint32_t seed) {
    LotBox bx = boxOf(lot);
    auto holds = [&](const char* name) {
        const Site* s = d.site(name);
        return s && s->position.x > bx.lo.x && s->position.x < bx.hi.x && s->position.z > bx.lo.z &&
               s->position.z < bx.hi.z;
    };
    const float y = bx.lo.y;
    if (holds(siteName::TowYard)) {
        parkedRow(areas, {bx.lo.x + 22, y, bx.lo.z + 6}, {2.9f, 0, 0}, 24, 0, seed, false);
    } else if (holds(siteName::CarTerminal)) {
        for (int col = 0; col < 2; ++col)
            parkedRow(areas, {bx.hi.x - 8 - float(col) * 6.5f, y, bx.lo.z + 16}, {0, 0, 2.9f}, 36, 90,
                      seed + uint32_t(col), true);
    }
}

/// A pair of pipes along a wall at `height`, from a to b (level, along x or z), on brackets, with drops to
/// the ground at both ends.
void pipeRun(Areas& areas, Vec3 a, Vec3 b, float height) {
    auto nb = areas.nearBuildings((a + b) * 0.5f);
    MeshBuilder& m = nb.matte;
    const Vec3 u = b - a;
    const float len = glm::length(u);
    if (len < 1) return;
    const float yaw = std::atan2(u.x, u.z) * kRad2Deg;
    models::TransformScope t(m, models::translation(a) * models::rotation(Vec3(0, yaw, 0)));
    for (int k = 0; k < 2; ++k) {
        const float y = height + float(k) * 0.55f, r = k ? 0.16f : 0.22f;
        m.color = k ? palette::paintYellow : palette::tankSteel;
        {
            models::TransformScope along(m, models::translation({0, y, 0}) * models::rotation(Vec3(90, 0, 0)));
            models::cylinder(m, r, 0, len, 10);
        }
        for (float z : {0.f, len}) {
            models::TransformScope drop(m, models::translation({float(k) * 0.5f - 0.25f, 0, z}));
            models::cylinder(m, r, 0, y, 10);
        }
    }
    m.color = palette::poleGrey;
    for (float z = 2; z < len - 1; z += 6) models::box(m, {0, height + 0.3f, z}, {0.7f, 1.1f, 0.12f});
}

void industryBlock(Areas& areas, const District& d, const std::vector<Vec3>& lot, uint32_t seed) {
    groundOf(areas, lot, palette::asphaltDark);
    LotBox bx = boxOf(lot);
    float y = bx.lo.y;
    for (int k = 0; k < 2; ++k) {
        float z = bx.lo.z + (bx.hi.z - bx.lo.z) * (0.24f + 0.52f * float(k));
        auto ab = areas.builders({bx.hi.x, y, z});
        Bounds shed = buildings::warehouse(ab, {bx.hi.x - 28, y, z}, -90, 70, 26, 9,
                                           k ? palette::metalShedDark : palette::metalShed, 5, true);
        areas.at({bx.hi.x, y, z}).boxes.push_back(shed);
        areas.at({bx.hi.x, y, z}).occluders.push_back(buildings::warehouseBox({bx.hi.x - 28, y, z}, -90, 70, 26, 9));
        for (int b = -2; b <= 2; ++b)
            bayLines(areas.at({bx.c.x, y, z}).matte, {bx.hi.x - 28 - 12, y, z + float(b) * 12}, 90, {4.4f, 18}, true);
        // Pipes along the loading side, above the doors.
        for (float face : {shed.min().x - 0.45f, shed.max().x + 0.45f})
            pipeRun(areas, {face, y, shed.min().z + 1.5f}, {face, y, shed.max().z - 1.5f}, 6.6f);
    }
    fenceLot(areas.at(bx.c).matte, lot, 0.4f);
    yardDressing(areas, d, lot, seed, true);
}

void containersBlock(Areas& areas, const std::vector<Vec3>& lot, uint32_t seed) {
    groundOf(areas, lot, palette::yardConcrete);
    LotBox bx = boxOf(lot);
    float y = bx.lo.y;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col) {
            Vec3 base(bx.lo.x + 22 + float(col) * 40, y, bx.lo.z + 18 + float(row) * 24);
            int high = 1 + int(hash(seed + uint32_t(row * 7 + col)) % 3);
            containerStack(areas, base, 0, 3, high, seed + uint32_t(row * 97 + col * 13));
        }
    fenceLot(areas.at(bx.c).matte, lot, 0.4f);
}

void servicesBlock(Areas& areas, const District& d, const std::vector<Vec3>& lot, bool ground = true) {
    if (ground) groundOf(areas, lot, palette::asphalt);
    LotBox bx = boxOf(lot);
    float y = bx.lo.y;
    // The fuel station: a canopy on posts over two islands of pumps, a kiosk behind.
    const Site* fuel = d.site(siteName::FuelYard);
    Vec3 f = fuel ? Vec3(fuel->position.x, y, fuel->position.z) : bx.c;
    auto nb = areas.nearBuildings(f);
    nb.matte.color = palette::plasterWhite;
    models::box(nb.matte, f + Vec3(4, 6.0f, 0), {24, 0.9f, 16}, 0.1f);
    nb.glow.color = palette::awningRed;
    models::box(nb.glow, f + Vec3(4, 6.0f, -8.02f), {24, 0.5f, 0.05f});
    models::box(nb.glow, f + Vec3(4, 6.0f, 8.02f), {24, 0.5f, 0.05f});
    for (float x : {-6.f, 14.f})
        for (float z : {-6.f, 6.f}) {
            nb.matte.color = palette::poleGrey;
            models::box(nb.matte, f + Vec3(x, 2.8f, z), {0.4f, 5.6f, 0.4f}, 0.05f);
            areas.at(f).boxes.push_back(Bounds{f + Vec3(x, 2.8f, z), {0.2f, 2.8f, 0.2f}});
        }
    for (float z : {-3.5f, 3.5f}) {
        nb.matte.color = palette::concrete;
        models::box(nb.matte, f + Vec3(4, 0.1f, z), {12, 0.2f, 1.4f}, 0.05f);
        for (float x : {0.f, 8.f}) {
            nb.matte.color = palette::paintRed;
            models::box(nb.matte, f + Vec3(x, 1.0f, z), {0.9f, 1.6f, 0.6f}, 0.06f);
            areas.at(f).boxes.push_back(Bounds{f + Vec3(x, 0.9f, z), {0.45f, 0.9f, 0.3f}});
        }
    }
    {
        auto ab = areas.builders(f);
        Bounds kiosk = buildings::warehouse(ab, f + Vec3(-16, 0, 0), 90, 14, 9, 4, palette::plasterWhite, 1, false);
        areas.at(f).boxes.push_back(kiosk);
        areas.at(f).occluders.push_back(buildings::warehouseBox(f + Vec3(-16, 0, 0), 90, 14, 9, 4));
    }
    auto fb = areas.farBuildings(f);
    fb.matte.color = palette::plasterWhite;
    models::box(fb.matte, f + Vec3(4, 6.0f, 0), {24, 0.9f, 16});
    // The repair garage: a workshop with open bays.
    const Site* rep = d.site(siteName::RepairYard);
    Vec3 r = rep ? Vec3(rep->position.x, y, rep->position.z) : bx.c;
    auto ab = areas.builders(r);
    Bounds shop = buildings::warehouse(ab, r + Vec3(0, 0, 14), 180, 30, 14, 6, palette::plasterSky, 3, false);
    areas.at(r).boxes.push_back(shop);
    areas.at(r).occluders.push_back(buildings::warehouseBox(r + Vec3(0, 0, 14), 180, 30, 14, 6));
    bayLines(areas.at(r).matte, r, 0, {5, 9}, true);
}

// ---- Structures on the yards outside the blocks --------------------------------------------------------

/// A shape added to both levels of a cell's buildings (near and far), so that it switches with its scenery.
template <class F>
void both(Areas& areas, Vec3 at, F&& f) {
    auto nb = areas.nearBuildings(at);
    f(nb);
    auto fb = areas.farBuildings(at);
    f(fb);
}

void solidBox(Areas& areas, Vec3 centre, Vec3 half) { areas.at(centre).boxes.push_back(Bounds{centre, half}); }

/// A vertical tank: a cylinder with a domed top and a ladder.
void tank(Areas& areas, Vec3 base, float radius, float height, Color c) {
    both(areas, base, [&](props::AreaBuilders& b) {
        models::TransformScope t(b.matte, models::translation(base));
        b.matte.color = c;
        models::cylinder(b.matte, radius, 0, height, 20, 0.1f);
        b.matte.color = palette::shade(c, 0.92f);
        models::lathe(b.matte,
                      {{radius, height}, {radius * 0.7f, height + radius * 0.2f}, {0, height + radius * 0.26f}}, 20,
                      true);
        b.matte.color = palette::shade(c, 0.7f);
        models::cylinder(b.matte, radius + 0.05f, height * 0.48f, height * 0.52f, 20);
    });
    solidBox(areas, base + Vec3(0, height * 0.5f, 0), Vec3(radius * 0.8f, height * 0.5f, radius * 0.8f));
}

void fuelCanopy(Areas& areas, Vec3 f) {
    both(areas, f, [&](props::AreaBuilders& b) {
        b.matte.color = palette::plasterWhite;
        models::box(b.matte, f + Vec3(0, 6.0f, 0), {16, 0.9f, 22}, 0.1f);
        b.glow.color = palette::awningGreen;
        models::box(b.glow, f + Vec3(-8.02f, 6.0f, 0), {0.05f, 0.5f, 22});
        models::box(b.glow, f + Vec3(8.02f, 6.0f, 0), {0.05f, 0.5f, 22});
        for (float x : {-5.f, 5.f})
            for (float z : {-7.f, 7.f}) {
                b.matte.color = palette::poleGrey;
                models::box(b.matte, f + Vec3(x, 2.8f, z), {0.4f, 5.6f, 0.4f}, 0.05f);
            }
        for (float x : {-3.5f, 3.5f}) {
            b.matte.color = palette::concrete;
            models::box(b.matte, f + Vec3(x, 0.1f, 0), {1.4f, 0.2f, 12}, 0.05f);
            for (float z : {-3.f, 3.f}) {
                b.matte.color = palette::awningGreen;
                models::box(b.matte, f + Vec3(x, 1.0f, z), {0.6f, 1.6f, 0.9f}, 0.06f);
            }
        }
    });
    for (float x : {-5.f, 5.f})
        for (float z : {-7.f, 7.f}) solidBox(areas, f + Vec3(x, 2.8f, z), {0.2f, 2.8f, 0.2f});
    for (float x : {-3.5f, 3.5f})
        for (float z : {-3.f, 3.f}) solidBox(areas, f + Vec3(x, 0.9f, z), {0.3f, 0.9f, 0.45f});
}

/// A heap of loose stuff (gravel, waste), a cone of `radius` and `height`.
void heap(Areas& areas, Vec3 base, float radius, float height, Color c, uint32_t seed) {
    both(areas, base, [&](props::AreaBuilders& b) {
        models::TransformScope t(b.matte, models::translation(base));
        b.matte.color = c;
        float w = 0.9f + hash01(seed) * 0.2f;
        models::lathe(b.matte,
                      {{radius, 0}, {radius * 0.75f * w, height * 0.55f}, {radius * 0.3f, height * 0.95f}, {0, height}},
                      10, false);
    });
    solidBox(areas, base + Vec3(0, height * 0.35f, 0), Vec3(radius * 0.6f, height * 0.35f, radius * 0.6f));
}

/// The refinery's yard about its pad's centre (x across, z along): its tanks, in the order they are built, the
/// pipe racks along its sides, the pipe bridge across it and the lanes the rigs take.
namespace refinery {
struct Tank {
    Vec2 at;
    float radius, height;
    bool white;
};
constexpr Tank kTanks[] = {
    // The tank farm behind the pipe bridge, in two groups of three.
    {{-70, -40}, 9, 11, false},
    {{30, -42}, 8, 10, false},
    {{-46, -40}, 9, 11, true},
    {{52, -42}, 8, 10, false},
    {{-22, -40}, 9, 11, false},
    {{74, -42}, 8, 10, false},
    // The column and its neighbour.
    {{70, 20}, 2.6f, 32, false},
    {{62, 32}, 2.0f, 24, false},
    // In the gate's corners and along the sides, in view of a rig that starts at the stops: two day tanks and
    // the flare stack, all clear of the yard's lanes and of the turns to and from the stops.
    {{-80, 50}, 7, 12, true},
    {{80, 50}, 7, 12, false},
    {{-70, -5}, 1.1f, 38, false},
};
constexpr Vec2 kFlare{-70, -5};
constexpr float kFlareHeight = 38;
constexpr float kRackX = 88, kRackFrom = -50, kRackTo = 30, kRackPipesZ = -10, kRackPipesLength = 82;
constexpr float kBridgeZ = -18, kBridgeLength = 150;
/// A gantry's canopy over a stop, across and along it.
constexpr Vec2 kCanopy{8.5f, 18};
/// The lanes: north from the pipe bridge to the gate, across the front of the gate between the day tanks, from
/// there down to each stop, along the back of the tank farm and up between the tank groups to the bridge.
struct Lane {
    Vec2 from, to;
};
constexpr Lane kLanes[] = {{{0, -18}, {0, 66}},  {{-66, 38}, {66, 38}},   {{-40, -2}, {-40, 38}},
                           {{40, -2}, {40, 38}}, {{-92, -57}, {92, -57}}, {{6, -57}, {6, -18}}};
constexpr float kLaneWidth = 8;
}  // namespace refinery

void padStructures(Areas& areas, const District& d) {
    auto padNamed = [&](const char* n) -> const Pad* {
        for (auto& p : d.pads)
            if (p.name == n) return &p;
        return nullptr;
    };
    auto siteAt = [&](const char* n) { return d.site(n) ? d.site(n)->position : Vec3(0); };
    // Farms: a barn, a silo, a farmhouse and bales.
    for (const char* name : {"Farm", "Farm 2"}) {
        const Pad* p = padNamed(name);
        if (!p) continue;
        Vec3 c = p->position;
        float hx = p->size.x * 0.5f, hz = p->size.y * 0.5f;
        auto nb = areas.nearBuildings(c);
        Bounds barn =
            buildings::warehouse(nb, c + Vec3(-hx + 14, 0, hz - 2), 180, 24, 16, 7, palette::brickRed, 2, false);
        auto fb = areas.farBuildings(c);
        buildings::warehouse(fb, c + Vec3(-hx + 14, 0, hz - 2), 180, 24, 16, 7, palette::brickRed, 2, false);
        areas.at(c).boxes.push_back(barn);
        areas.at(c).occluders.push_back(buildings::warehouseBox(c + Vec3(-hx + 14, 0, hz - 2), 180, 24, 16, 7));
        tank(areas, c + Vec3(hx - 6, 0, hz - 7), 3.2f, 13, palette::tankSteel);
        house(areas, c + Vec3(hx - 10, 0, -hz + 12), 0, 16, hash(uint32_t(c.x * 3)));
        both(areas, c, [&](props::AreaBuilders& b) {
            b.matte.color = palette::wheat;
            for (int i = 0; i < 5; ++i) {
                models::TransformScope t(b.matte,
                                         models::translation(c + Vec3(-hx + 6 + float(i) * 2.2f, 0.7f, -hz + 6)) *
                                             models::rotation(Vec3(0, 0, 90)));
                models::cylinder(b.matte, 0.7f, -0.6f, 0.6f, 10);
            }
        });
        solidBox(areas, c + Vec3(-hx + 10.4f, 0.7f, -hz + 6), {5.4f, 0.7f, 0.7f});
        fenceLot(areas.at(c).matte,
                 {c + Vec3(-hx, 0, -hz), c + Vec3(hx, 0, -hz), c + Vec3(hx, 0, hz), c + Vec3(-hx, 0, hz)}, -0.5f);
    }
    // The quarry: heaps of gravel and a crusher with its conveyor.
    if (const Pad* p = padNamed("Quarry")) {
        Vec3 c = p->position;
        const Color stone = palette::gravel;
        heap(areas, c + Vec3(-30, 0, 30), 9, 6, stone, 1);
        heap(areas, c + Vec3(30, 0, 32), 8, 5, palette::shade(stone, 0.9f), 2);
        heap(areas, c + Vec3(35, 0, -30), 10, 7, palette::shade(stone, 1.05f), 3);
        both(areas, c, [&](props::AreaBuilders& b) {
            b.matte.color = palette::hazardYellow;
            models::box(b.matte, c + Vec3(-28, 3, -28), {8, 6, 6}, 0.1f);
            b.matte.color = palette::poleGrey;
            models::TransformScope t(b.matte,
                                     models::translation(c + Vec3(-20, 5, -20)) * models::rotation(Vec3(-25, 45, 0)));
            models::box(b.matte, {0, 0, 0}, {1.4f, 0.4f, 16});
        });
        solidBox(areas, c + Vec3(-28, 3, -28), {4, 3, 3});
    }
    // The landfill: mounds of refuse and a weighbridge cabin.
    if (const Pad* p = padNamed("Landfill")) {
        Vec3 c = p->position;
        const Color refuse[] = {palette::mix(palette::soil, palette::paintBlue, 0.2f),
                                palette::mix(palette::soil, palette::paintRed, 0.15f), palette::soil};
        for (int i = 0; i < 4; ++i) {
            Vec3 at = c + Vec3(-28 + float(i % 2) * 22, 0, -28 + float(i / 2) * 50);
            heap(areas, at, 11, 5 + float(i), refuse[i % 3], uint32_t(i));
        }
        auto nb = areas.nearBuildings(c);
        Bounds cab = buildings::warehouse(nb, c + Vec3(38, 0, -30), -90, 8, 5, 3.2f, palette::plasterWhite, 1, false);
        auto fb = areas.farBuildings(c);
        buildings::warehouse(fb, c + Vec3(38, 0, -30), -90, 8, 5, 3.2f, palette::plasterWhite, 1, false);
        areas.at(c).boxes.push_back(cab);
        areas.at(c).occluders.push_back(buildings::warehouseBox(c + Vec3(38, 0, -30), -90, 8, 5, 3.2f));
    }
    // The refinery: storage tanks, a column, pipe racks and the two tanker stops under gantries.
    if (const Pad* p = padNamed("Refinery")) {
        Vec3 c = p->position;
        for (const refinery::Tank& t : refinery::kTanks)
            tank(areas, c + Vec3(t.at.x, 0, t.at.y), t.radius, t.height,
                 t.white ? palette::plasterWhite : palette::tankSteel);
        both(areas, c, [&](props::AreaBuilders& b) {
            const Vec3 top = c + Vec3(refinery::kFlare.x, refinery::kFlareHeight, refinery::kFlare.y);
            b.matte.color = palette::paintRed;
            models::box(b.matte, top + Vec3(0, -1.5f, 0), {2.4f, 1.2f, 2.4f});
            b.matte.color = palette::plasterWhite;
            models::box(b.matte, top + Vec3(0, -3.2f, 0), {2.4f, 1.2f, 2.4f});
            b.glow.color = Color::hex(0xff8a2a);
            models::box(b.glow, top + Vec3(0, 1.2f, 0), {1.0f, 2.4f, 1.0f});
            b.glow.color = Color::hex(0xffd24a);
            models::box(b.glow, top + Vec3(0, 0.6f, 0), {0.6f, 1.2f, 0.6f});
            for (float s : {-1.f, 1.f}) {
                const float x = s * refinery::kRackX;
                b.matte.color = palette::poleGrey;
                for (float z = refinery::kRackFrom; z <= refinery::kRackTo; z += 8) {
                    models::box(b.matte, c + Vec3(x, 2.6f, z), {0.35f, 5.2f, 0.35f});
                    models::box(b.matte, c + Vec3(x, 5.1f, z), {2.6f, 0.3f, 0.3f});
                }
                b.matte.color = palette::tankSteel;
                for (float dx : {-0.8f, 0.f, 0.8f})
                    models::box(b.matte, c + Vec3(x + dx, 5.55f, refinery::kRackPipesZ),
                                {0.5f, 0.5f, refinery::kRackPipesLength});
                b.matte.color = palette::awningYellow;
                models::box(b.matte, c + Vec3(x, 6.1f, refinery::kRackPipesZ),
                            {0.35f, 0.35f, refinery::kRackPipesLength});
            }
        });
        for (float s : {-1.f, 1.f})
            for (float z = refinery::kRackFrom; z <= refinery::kRackTo; z += 8)
                solidBox(areas, c + Vec3(s * refinery::kRackX, 2.6f, z), {0.2f, 2.6f, 0.2f});
        both(areas, c, [&](props::AreaBuilders& b) {
            b.matte.color = palette::awningYellow;
            const float z = refinery::kBridgeZ;
            models::box(b.matte, c + Vec3(0, 4.5f, z), {refinery::kBridgeLength, 0.6f, 1.2f});
            models::box(b.matte, c + Vec3(0, 5.3f, z), {refinery::kBridgeLength, 0.5f, 0.8f});
            b.matte.color = palette::poleGrey;
            for (float x = -72; x <= 72; x += 12) models::box(b.matte, c + Vec3(x, 2.2f, z), {0.4f, 4.4f, 0.4f});
        });
        for (float x = -72; x <= 72; x += 12)
            solidBox(areas, c + Vec3(x, 2.2f, refinery::kBridgeZ), {0.2f, 2.2f, 0.2f});
        for (const char* stop : {siteName::RefineryFill, siteName::RefineryEmpty}) {
            Vec3 s = siteAt(stop);
            both(areas, s, [&](props::AreaBuilders& b) {
                b.matte.color = palette::paintRed;
                for (float z : {-8.f, 8.f})
                    for (float x : {-3.5f, 3.5f}) models::box(b.matte, s + Vec3(x, 3.2f, z), {0.5f, 6.4f, 0.5f});
                b.matte.color = palette::plasterWhite;
                models::box(b.matte, s + Vec3(0, 6.6f, 0), {refinery::kCanopy.x, 0.6f, refinery::kCanopy.y}, 0.08f);
                b.matte.color = palette::poleGrey;
                models::box(b.matte, s + Vec3(-2.4f, 5.2f, 0), {0.3f, 2.6f, 0.3f});
            });
            for (float z : {-8.f, 8.f})
                for (float x : {-3.5f, 3.5f}) solidBox(areas, s + Vec3(x, 3.2f, z), {0.25f, 3.2f, 0.25f});
        }
    }
    // The airfield: a hangar and a control tower beside the apron.
    if (const Pad* p = padNamed("Apron")) {
        Vec3 c = p->position;
        auto nb = areas.nearBuildings(c);
        Bounds hangar = buildings::warehouse(nb, c + Vec3(-28, 0, -2), 0, 44, 26, 13, palette::metalShed, 3, false);
        auto fb = areas.farBuildings(c);
        buildings::warehouse(fb, c + Vec3(-28, 0, -2), 0, 44, 26, 13, palette::metalShed, 3, false);
        areas.at(c).boxes.push_back(hangar);
        areas.at(c).occluders.push_back(buildings::warehouseBox(c + Vec3(-28, 0, -2), 0, 44, 26, 13));
        Vec3 t = c + Vec3(44, 0, -20);
        both(areas, t, [&](props::AreaBuilders& b) {
            models::TransformScope ts(b.matte, models::translation(t));
            b.matte.color = palette::plasterWhite;
            models::cylinder(b.matte, 2.2f, 0, 16, 12, 0.05f);
            b.matte.color = palette::trimDark;
            models::cylinder(b.matte, 3.6f, 16, 16.4f, 12);
            models::cylinder(b.matte, 3.8f, 19.4f, 19.9f, 12);
            models::TransformScope tg(b.glossy, models::translation(t));
            b.glossy.color = palette::windowGlass;
            models::cylinder(b.glossy, 3.4f, 16.4f, 19.4f, 12);
        });
        solidBox(areas, t + Vec3(0, 8, 0), {2, 8, 2});
    }
    if (const Pad* p = padNamed("Services")) {
        Vec3 c = p->position;
        float hx = p->size.x * 0.5f, hz = p->size.y * 0.5f;
        servicesBlock(areas, d,
                      {c + Vec3(-hx, 0, -hz), c + Vec3(hx, 0, -hz), c + Vec3(hx, 0, hz), c + Vec3(-hx, 0, hz)}, false);
    }
    if (const Pad* p = padNamed("Country Fuel")) {
        fuelCanopy(areas, siteAt(siteName::CountryFuel) + Vec3(0, 0, 0));
        auto nb = areas.nearBuildings(p->position);
        Bounds kiosk =
            buildings::warehouse(nb, p->position + Vec3(18, 0, 14), -90, 12, 8, 4, palette::plasterWhite, 1, false);
        auto fb = areas.farBuildings(p->position);
        buildings::warehouse(fb, p->position + Vec3(18, 0, 14), -90, 12, 8, 4, palette::plasterWhite, 1, false);
        areas.at(p->position).boxes.push_back(kiosk);
        areas.at(p->position)
            .occluders.push_back(buildings::warehouseBox(p->position + Vec3(18, 0, 14), -90, 12, 8, 4));
    }
    // The quay: gantry cranes along the water and a ship alongside.
    if (const Pad* p = padNamed("Quay")) {
        Vec3 c = p->position;
        float edge = c.z - p->size.y * 0.5f;
        for (float x : {-100.f, -20.f, 70.f}) {
            Vec3 g(c.x + x, c.y, edge + 14);
            both(areas, g, [&](props::AreaBuilders& b) {
                b.matte.color = palette::paintBlue;
                for (float sx : {-6.f, 6.f})
                    for (float sz : {-8.f, 8.f}) models::box(b.matte, g + Vec3(sx, 12, sz), {1.0f, 24, 1.0f});
                b.matte.color = palette::shade(palette::paintBlue, 0.85f);
                models::box(b.matte, g + Vec3(0, 24.5f, -12), {3, 2.4f, 52});
                models::box(b.matte, g + Vec3(0, 20, 0), {13, 1.2f, 1.2f});
                b.matte.color = palette::hazardYellow;
                models::box(b.matte, g + Vec3(0, 22.6f, -6), {3.4f, 2.2f, 4});
            });
            for (float sx : {-6.f, 6.f})
                for (float sz : {-8.f, 8.f}) solidBox(areas, g + Vec3(sx, 12, sz), {0.5f, 12, 0.5f});
        }
        // Crane rails along the quay, mooring bollards at its edge and floodlights at its ends; the quay
        // itself stays open for the loading.
        {
            Area& ar = areas.at(c);
            ar.matte.color = palette::trimDark;
            for (float z : {edge + 6.f, edge + 22.f})
                for (float dz : {-0.5f, 0.5f})
                    models::box(ar.matte, {c.x, c.y + 0.03f, z + dz}, {p->size.x - 4, 0.04f, 0.16f});
            ar.matte.color = palette::hazardYellow;
            models::box(ar.matte, {c.x, c.y + 0.03f, edge + 28}, {p->size.x - 4, 0.03f, 0.25f});
        }
        // The quay's concrete in slabs 7.5 m square, a yellow coping along the water, a dashed white line
        // down the middle of the way along the quay, drain grates along its back and dark stains where
        // machines stood; all of it flat, so that the quay stays open.
        {
            const float x0 = c.x - p->size.x * 0.5f, x1 = c.x + p->size.x * 0.5f;
            const float back = c.z + p->size.y * 0.5f, y = c.y + 0.012f;
            for (float x = x0; x < x1 - 1; x += 60) {
                const float xe = std::min(x + 60, x1);
                Area& part = areas.at({(x + xe) * 0.5f, c.y, c.z});
                slabJoints(part.matte, {x, 0, edge + 0.6f}, {xe, 0, back}, y, 7.5f);
                part.matte.color = palette::hazardYellow;
                models::groundQuad(part.matte, {x, y + 0.004f, edge + 0.05f}, {x, y + 0.004f, edge + 0.55f},
                                   {xe, y + 0.004f, edge + 0.55f}, {xe, y + 0.004f, edge + 0.05f});
                part.matte.color = palette::laneWhite;
                for (float dx = x + 2; dx < xe - 3; dx += 9)
                    models::groundQuad(part.matte, {dx, y + 0.004f, edge + 44 - 0.1f},
                                       {dx, y + 0.004f, edge + 44 + 0.1f}, {dx + 4.5f, y + 0.004f, edge + 44 + 0.1f},
                                       {dx + 4.5f, y + 0.004f, edge + 44 - 0.1f});
                part.matte.color = palette::trimDark;
                for (float dx = x + 6; dx < xe - 1; dx += 12)
                    models::groundQuad(part.matte, {dx, y + 0.004f, back - 1.9f}, {dx, y + 0.004f, back - 1.1f},
                                       {dx + 1.2f, y + 0.004f, back - 1.1f}, {dx + 1.2f, y + 0.004f, back - 1.9f});
                part.matte.color = palette::shade(palette::yardConcrete, 0.9f);
                for (int k = 0; k < 5; ++k) {
                    const uint32_t h = hash(uint32_t(x + 1000) * 7 + uint32_t(k) * 131);
                    const float sx = x + 4 + hash01(h) * (xe - x - 8), sz = edge + 30 + hash01(h + 1) * 50;
                    const float r = 0.8f + hash01(h + 2) * 1.4f, t = hash01(h + 3) * 3.f;
                    std::vector<Vec3> blot;
                    for (int e = 0; e < 7; ++e) {
                        const float a = float(e) / 7.f * 2 * kPi + t;
                        const float rr = r * (0.7f + 0.3f * hash01(h + 4 + uint32_t(e)));
                        blot.push_back({sx + std::cos(a) * rr, y + 0.002f, sz - std::sin(a) * rr});
                    }
                    part.matte.polygon(blot, {0, 1, 0});
                }
            }
        }
        for (float x = c.x - p->size.x * 0.5f + 8; x < c.x + p->size.x * 0.5f - 4; x += 16) {
            MeshBuilder& m = areas.detail({x, c.y, edge});
            models::TransformScope t(m, models::translation({x, c.y, edge + 0.9f}));
            m.color = palette::hazardBlack;
            models::cylinder(m, 0.26f, 0, 0.5f, 10, 0.04f);
            models::cylinder(m, 0.36f, 0.5f, 0.62f, 10, 0.03f);
        }
        const float back = c.z + p->size.y * 0.5f;
        for (float x : {c.x - p->size.x * 0.5f + 4, c.x + p->size.x * 0.5f - 4})
            floodlight(areas, {x, c.y, back - 4}, x < c.x ? 135.f : 225.f);
        // Between the quay and Wharf Road: a concrete apron with containers waiting, either side of the gate.
        {
            const float north = back + 33.8f;  // under the edge of Wharf Road's pavement
            Area& ar = areas.at({c.x, c.y, back + 16});
            ar.matte.color = palette::yardConcrete;
            for (auto [x0, x1] : {std::pair{c.x - p->size.x * 0.5f + 2, c.x - 4.7f},
                                  std::pair{c.x + 4.7f, c.x + p->size.x * 0.5f - 2}}) {
                models::groundQuad(ar.matte, {x0, c.y + 0.03f, back + 0.2f}, {x0, c.y + 0.03f, north},
                                   {x1, c.y + 0.03f, north}, {x1, c.y + 0.03f, back + 0.2f});
                ar.matte.color = palette::hazardYellow;
                models::box(ar.matte, {(x0 + x1) * 0.5f, c.y + 0.05f, back + 4}, {x1 - x0 - 2, 0.02f, 0.2f});
                ar.matte.color = palette::yardConcrete;
            }
            for (float x : {-110.f, -50.f, 50.f, 110.f})
                containerStack(areas, {c.x + x, c.y + 0.03f, back + 17}, 0, 3, 1 + int(hash(uint32_t(x + 300)) % 2),
                               uint32_t(x + 500));
        }
        Vec3 ship(c.x - 20, d.waterLevel, edge - 16);
        both(areas, ship, [&](props::AreaBuilders& b) {
            b.matte.color = palette::paintRed;
            models::box(b.matte, ship + Vec3(0, 1.5f, 0), {170, 5, 24}, 0.3f);
            b.matte.color = palette::hazardBlack;
            models::box(b.matte, ship + Vec3(0, 5.5f, 0), {172, 3, 24.4f}, 0.3f);
            b.matte.color = palette::plasterWhite;
            models::box(b.matte, ship + Vec3(70, 13, 0), {16, 12, 20}, 0.2f);
            const Color boxes[] = {palette::paintOrange, palette::paintTeal, palette::paintGreen, palette::paintWhite};
            for (int i = 0; i < 8; ++i) {
                b.matte.color = boxes[hash(uint32_t(i)) % 4];
                models::box(b.matte, ship + Vec3(-70 + float(i) * 16, 8.3f, 0), {12.5f, 2.6f * float(1 + i % 3), 20},
                            0.05f);
            }
        });
    }
}

/// Pads: flat surfaces at road level with a skirt down to the ground around them.
/// The machine yard: the ground that levels keep free is a compound marked in yellow on jointed concrete
/// with hatched corners; the yard's own machines stand in bays along its east side, tyres and steel wait
/// on the south side, and a site cabin stands by the gate.
void machineYard(Areas& areas, const District& d, const std::vector<Vec3>& lot, const Site& site) {
    const auto& machines = standingModels().machines;
    const LotBox bx = boxOf(lot);
    const float y = bx.lo.y;
    Area& ar = areas.at(bx.c);
    slabJoints(ar.matte, bx.lo + Vec3(1.5f, 0, 1.5f), bx.hi - Vec3(1.5f, 0, 1.5f), y + 0.012f, 6);
    // The compound's border and its hatched corners.
    const Vec3 lo = site.position - Vec3(site.size.x, 0, site.size.z) * 0.5f;
    const Vec3 hi = site.position + Vec3(site.size.x, 0, site.size.z) * 0.5f;
    const float ly = y + 0.02f, lw = 0.2f;
    ar.matte.color = palette::hazardYellow;
    models::groundQuad(ar.matte, {lo.x - lw, ly, lo.z}, {lo.x - lw, ly, hi.z}, {lo.x + lw, ly, hi.z},
                       {lo.x + lw, ly, lo.z});
    models::groundQuad(ar.matte, {hi.x - lw, ly, lo.z}, {hi.x - lw, ly, hi.z}, {hi.x + lw, ly, hi.z},
                       {hi.x + lw, ly, lo.z});
    models::groundQuad(ar.matte, {lo.x, ly, lo.z - lw}, {lo.x, ly, lo.z + lw}, {hi.x, ly, lo.z + lw},
                       {hi.x, ly, lo.z - lw});
    models::groundQuad(ar.matte, {lo.x, ly, hi.z - lw}, {lo.x, ly, hi.z + lw}, {hi.x, ly, hi.z + lw},
                       {hi.x, ly, hi.z - lw});
    for (float cx : {lo.x + 0.2f, hi.x - 4.2f})
        for (float cz : {lo.z + 0.2f, hi.z - 4.2f}) hatching(ar.matte, {cx, 0, cz}, {cx + 4, 0, cz + 4}, ly, 1.2f);
    // Machines in marked bays along the east side, facing the compound; some bays stand empty.
    const float bayX = (hi.x + bx.hi.x) * 0.5f;
    if (bx.hi.x - hi.x > 14) {
        int k = 0;
        for (float z = lo.z + 22; z < hi.z - 18; z += 6.5f, ++k) {
            const Vec3 p(bayX, y, z);
            bayLines(ar.matte, p + Vec3(0, 0.008f, 0), 90, {5.6f, 11}, true);
            const uint32_t h = hash(uint32_t(k) * 977 + 41);
            if (hash01(h) < 0.3f) continue;
            staticInto(areas, machines[h % 4], p, -90);
            ++tCounts->parkedCars;
        }
    }
    // Stacks of big tyres and of steel beams along the south side, clear of the compound.
    const float sz = (bx.lo.z + lo.z) * 0.5f;
    if (lo.z - bx.lo.z > 12) {
        for (int i = 0; i < 4; ++i) {
            const Vec3 t(lo.x + 6 + float(i) * 4.5f, y, sz);
            if (!clearOfSites(d, t, 2.5f)) continue;
            MeshBuilder& m = areas.detail(t);
            const int high = 2 + int(hash(uint32_t(i) * 13 + 7) % 3);
            for (int j = 0; j < high; ++j) {
                models::TransformScope ts(m, models::translation(t + Vec3(0, float(j) * 0.62f, 0)));
                m.color = palette::rubber;
                models::cylinder(m, 1.2f, 0, 0.6f, 14, 0.08f);
                m.color = palette::poleGrey;
                models::cylinder(m, 0.62f, 0.6f, 0.61f, 12);
            }
            solidBox(areas, t + Vec3(0, 0.31f * float(high), 0), {0.9f, 0.31f * float(high), 0.9f});
        }
        const Vec3 beams(hi.x - 14, y, sz);
        if (clearOfSites(d, beams, 2.5f)) {
            both(areas, beams, [&](props::AreaBuilders& b) {
                b.matte.color = palette::timber;
                for (float x : {-4.f, 0.f, 4.f}) models::box(b.matte, beams + Vec3(x, 0.1f, 0), {0.3f, 0.2f, 3.2f});
                b.matte.color = palette::rust;
                for (int row = 0; row < 3; ++row)
                    for (int j = 0; j < 5 - row; ++j) {
                        const Vec3 q = beams + Vec3(0, 0.2f + 0.32f + float(row) * 0.62f,
                                                    (float(j) - float(4 - row) * 0.5f) * 0.62f);
                        models::box(b.matte, q + Vec3(0, 0.27f, 0), {11, 0.06f, 0.5f});
                        models::box(b.matte, q - Vec3(0, 0.27f, 0), {11, 0.06f, 0.5f});
                        models::box(b.matte, q, {11, 0.5f, 0.08f});
                    }
            });
            solidBox(areas, beams + Vec3(0, 1.0f, 0), {5.5f, 1.0f, 1.7f});
        }
    }
    // A site office by the gate side, south of the way in.
    const Vec3 cabin((bx.lo.x + lo.x) * 0.5f, y, lo.z + 8);
    if (lo.x - bx.lo.x > 10 && clearOfSites(d, cabin, 2)) {
        both(areas, cabin, [&](props::AreaBuilders& b) {
            b.matte.color = palette::paintBlue;
            models::box(b.matte, cabin + Vec3(0, 1.35f, 0), {3, 2.5f, 7}, 0.08f);
            b.matte.color = palette::plasterWhite;
            models::box(b.matte, cabin + Vec3(0, 2.65f, 0), {3.1f, 0.1f, 7.1f});
            b.glossy.color = palette::windowGlass;
            for (float z : {-1.8f, 1.8f}) models::box(b.glossy, cabin + Vec3(1.52f, 1.6f, z), {0.05f, 0.9f, 1.6f});
            b.matte.color = palette::trimDark;
            models::box(b.matte, cabin + Vec3(1.52f, 1.1f, 0), {0.05f, 2.0f, 0.9f});
        });
        solidBox(areas, cabin + Vec3(0, 1.35f, 0), {1.5f, 1.35f, 3.5f});
    }
}

void buildPads(Areas& areas, const District& d) {
    for (const Pad& p : d.pads) {
        if (p.kind == PadKind::Grass) continue;
        float c = std::cos(p.yaw * kDeg2Rad), s = std::sin(p.yaw * kDeg2Rad);
        auto corner = [&](float x, float z) { return p.position + Vec3(x * c + z * s, 0.01f, -x * s + z * c); };
        float hx = p.size.x * 0.5f, hz = p.size.y * 0.5f;
        // Split into squares so that each area holds its part.
        int nx = std::max(1, int(std::ceil(p.size.x / 25))), nz = std::max(1, int(std::ceil(p.size.y / 25)));
        Color col = p.kind == PadKind::Gravel    ? palette::gravel
                    : p.kind == PadKind::Asphalt ? palette::asphalt
                                                 : palette::yardConcrete;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < nz; ++j) {
                float x0 = -hx + p.size.x * float(i) / float(nx), x1 = -hx + p.size.x * float(i + 1) / float(nx);
                float z0 = -hz + p.size.y * float(j) / float(nz), z1 = -hz + p.size.y * float(j + 1) / float(nz);
                Vec3 a = corner(x0, z0), b = corner(x1, z0), e = corner(x1, z1), f = corner(x0, z1);
                Area& ar = areas.at((a + e) * 0.5f);
                ar.matte.color = (i + j) % 2 ? col : palette::shade(col, 0.97f);
                ar.matte.face({a, f, e, b}, {0, 1, 0});
                ar.solid.face({a, f, e, b}, {0, 1, 0});
            }
        // Skirt.
        Vec3 q[4] = {corner(-hx, -hz), corner(hx, -hz), corner(hx, hz), corner(-hx, hz)};
        for (int k = 0; k < 4; ++k) {
            Vec3 a = q[k], b = q[(k + 1) % 4];
            Vec3 out = glm::normalize(Vec3(a.z - b.z, 0, b.x - a.x));
            Area& ar = areas.at((a + b) * 0.5f);
            ar.matte.color = palette::shade(col, 0.8f);
            Vec3 down(0, -4.f, 0);
            ar.matte.face({a, b, b + down + out * 2.f, a + down + out * 2.f}, glm::normalize(out + Vec3(0, 0.5f, 0)));
        }
        // Runway markings.
        if (p.name == "Runway") {
            Area& ar = areas.at(p.position);
            ar.matte.color = palette::laneWhite;
            for (float z = -hz + 20; z < hz - 20; z += 24) {
                Vec3 a = corner(-0.4f, z), b = corner(0.4f, z + 12);
                models::groundQuad(ar.matte, corner(-0.4f, z) + Vec3(0, 0.01f, 0),
                                   corner(-0.4f, z + 12) + Vec3(0, 0.01f, 0), corner(0.4f, z + 12) + Vec3(0, 0.01f, 0),
                                   corner(0.4f, z) + Vec3(0, 0.01f, 0));
                (void)a;
                (void)b;
            }
            for (float e : {-1.f, 1.f})
                for (float x = -hx + 3; x < hx - 3; x += 3)
                    models::groundQuad(ar.matte, corner(x, e * (hz - 16)) + Vec3(0, 0.01f, 0),
                                       corner(x, e * (hz - 4)) + Vec3(0, 0.01f, 0),
                                       corner(x + 1.5f, e * (hz - 4)) + Vec3(0, 0.01f, 0),
                                       corner(x + 1.5f, e * (hz - 16)) + Vec3(0, 0.01f, 0));
        }
    }
}

MaterialPtr areaMaterial(int slot) {
    static const auto materials = slotMaterials("World", 0.05f, 0.8f, Color(0.45f, 0.42f, 0.34f, 1));
    return materials[slot == 0 ? 0 : slot == 1 ? 1 : 2];
}

}  // namespace

namespace {

/// Corners darken where buildings meet the ground: bakes the ground with the near buildings, then hands
/// each its colours back (appending keeps the vertex order).
void bakeArea(Area& a) {
    models::OcclusionBake ao;
    ao.radius = 0.7f;
    ao.strength = 0.5f;
    MeshBuilder both;
    size_t vertices = a.matte.positions.size();
    std::vector<size_t> indices(size_t(a.matte.slotCount()));
    auto count = [&](const MeshBuilder& m) {
        if (size_t(m.slotCount()) > indices.size()) indices.resize(size_t(m.slotCount()));
        for (int s = 0; s < m.slotCount(); ++s) indices[size_t(s)] += m.slotIndices(s).size();
    };
    count(a.matte);
    for (auto& [ck, c] : a.cells) vertices += c.near.positions.size(), count(c.near);
    both.reserve(vertices, indices);
    both.append(a.matte);
    for (auto& [ck, c] : a.cells) both.append(c.near);
    models::bakeOcclusion(both, ao);
    size_t at = 0;
    auto takeBack = [&](MeshBuilder& m) {
        std::copy(both.colors.begin() + long(at), both.colors.begin() + long(at + m.colors.size()), m.colors.begin());
        at += m.colors.size();
    };
    takeBack(a.matte);
    for (auto& [ck, c] : a.cells) takeBack(c.near);
}

/// Distances of the levels, by the cell's size on screen from a 60° view: size / (2 d tan 30°).
float shownWithin(float metres) { return kCellSize / (2.f * metres * std::tan(30.f * kDeg2Rad)); }

/// A mesh that nothing reads once drawn, taking the arrays of `b`; with `packed`, also worked out as the GPU holds it
/// (graphics::pack), so that the upload as its object is made only hands it over.
AreaMesh sceneryMesh(MeshBuilder&& b, std::string name, bool packed) {
    AreaMesh out;
    out.triangles = b.triangleCount();
    out.mesh = std::move(b).build(std::move(name));
    out.mesh->drawOnly = true;
    if (packed) graphics::pack(*out.mesh);
    return out;
}

/// The drawn meshes of a baked area named `name`: its ground and roads, and each cell's levels about the
/// cell's middle. The builders they are made from go, all but the solid one and the cells' places.
void areaMeshes(Area& a, const std::string& name, bool packed) {
    // Each builder goes as soon as it is copied, so that an area's copies and builders are not all held at once.
    MeshBuilder all;
    int groundSlot = 0;
    auto makeRoom = [](MeshBuilder& m, std::initializer_list<MeshBuilder*> slots) {
        size_t vertices = 0;
        std::vector<size_t> indices;
        for (MeshBuilder* b : slots) vertices += b->positions.size(), indices.push_back(size_t(b->triangleCount()) * 3);
        m.reserve(vertices, indices);
    };
    makeRoom(all, {&a.matte, &a.glossy, &a.glow});
    for (MeshBuilder* b : {&a.matte, &a.glossy, &a.glow}) {
        all.appendToSlot(*b, groundSlot++);
        *b = MeshBuilder{};
    }
    a.ground = sceneryMesh(std::move(all), name, packed);
    all = MeshBuilder{};
    for (auto& [ck, c] : a.cells) {
        // Each level's object sits at the cell's middle so that its level of detail goes by distance.
        Vec3 mid((float(ck.first) + 0.5f) * kCellSize, 0, (float(ck.second) + 0.5f) * kCellSize);
        std::string cname = name + " " + std::to_string(ck.first) + "," + std::to_string(ck.second);
        auto level = [&](const std::string& what, std::initializer_list<MeshBuilder*> slots) -> AreaMesh {
            MeshBuilder m;
            m.setTransform(models::translation(-mid));
            makeRoom(m, slots);
            int slot = 0, tris = 0;
            for (MeshBuilder* b : slots) {
                m.appendToSlot(*b, slot++);
                tris += b->triangleCount();
                *b = MeshBuilder{};
            }
            if (!tris) return {};
            return sceneryMesh(std::move(m), cname + " " + what, packed);
        };
        CellMeshes& cm = a.cellMeshes.emplace_back();
        cm.name = cname;
        cm.mid = mid;
        cm.near = level("Buildings", {&c.near, &c.nearGlossy, &c.nearGlow});
        cm.far = level("Buildings Far", {&c.far, &c.farGlossy, &c.farGlow});
        if (c.detail.triangleCount() + c.detailGlossy.triangleCount() == 0 && c.trees.empty()) bakeParked(c);
        cm.parked = std::move(c.parked);
        cm.trees = std::move(c.trees);
        for (MeshRenderer::Copy& t : cm.trees) t.pose = models::translation(-mid) * t.pose;
        cm.detail = level("Detail", {&c.detail, &c.detailGlossy});
        cm.farDetail = level("Detail Far", {&c.farDetail, &c.farDetailGlossy});
        c = Cell{};
    }
    a.cells.clear();
}

void addBlock(Areas& areas, const District& d, const Block& b) {
    auto lot = lotOutline(d, b);
    if (lot.size() < 3) return;
    switch (b.kind) {
        case LotKind::Downtown: {
            const LotBox bx = boxOf(lot);
            downtownBlock(areas, lot, b.seed, std::fabs(bx.lo.z) < 20, std::fabs(bx.hi.z) < 20);
            break;
        }
        case LotKind::Park:
            parkBlock(areas, lot, b.seed);
            break;
        case LotKind::Depot:
            depotBlock(areas, d, lot);
            break;
        case LotKind::DeliverySite:
            deliveryBlock(areas, d, lot);
            break;
        case LotKind::Houses:
            housesBlock(areas, lot, b.seed, Vec3(1e6f), 0);
            break;
        case LotKind::HousePlot: {
            const Site* plot = d.site(siteName::HousePlot);
            Vec3 at = plot ? plot->position : Vec3(1e6f);
            housesBlock(areas, lot, b.seed, at, 30);
            if (plot)
                fenceLot(areas.at(at).matte,
                         {at + Vec3(-18, 0.15f, -22), at + Vec3(18, 0.15f, -22), at + Vec3(18, 0.15f, 22),
                          at + Vec3(-18, 0.15f, 22)},
                         0);
            break;
        }
        case LotKind::Hospital:
            hospitalBlock(areas, lot, b.seed);
            break;
        case LotKind::BuildingSite:
            yardBlock(areas, lot, b.seed, true);
            break;
        case LotKind::Yard:
            yardBlock(areas, lot, b.seed, false);
            yardCars(areas, d, lot, b.seed);
            if (const Site* s = d.site(siteName::MachineYard); s && inside(boxOf(lot), s->position))
                machineYard(areas, d, lot, *s);
            yardDressing(areas, d, lot, b.seed, false);
            break;
        case LotKind::Industry:
            industryBlock(areas, d, lot, b.seed);
            break;
        case LotKind::Containers:
            containersBlock(areas, lot, b.seed);
            yardDressing(areas, d, lot, b.seed, false);
            break;
        case LotKind::Services:
            servicesBlock(areas, d, lot);
            break;
    }
}

}  // namespace

/// A district's meshes, worked out on other threads: its own copy of the district, the areas' builders, and
/// the land and woods around.
struct DistrictMeshes {
    explicit DistrictMeshes(District district) : d(std::move(district)), areas(d.areaSize) {}
    District d;
    Areas areas;
    std::vector<std::pair<std::pair<int, int>, Area*>> areaList;  // filled once the ground is all laid
    std::vector<size_t> areaPieceStart;  // where each piece of areas starts in areaList, and the end
    DistrictStats counts;                // the buildings and parked cars laid
    bool packed = false;                 // the areas' meshes worked out as the GPU holds them too
    /// Held till the parked vehicles' meshes are made, with the areas' objects.
    std::shared_ptr<StandingModels> standing;
    std::promise<void> areasWorkedOut;
    // Last, so that going they wait for the thread that fills the rest.
    std::future<void> areasDone;
    std::future<SurroundingsMeshes> surroundings;
};

/// What a district build carries from one piece to the next.
struct DistrictBuild::State {
    State(const District& district, std::shared_ptr<DistrictMeshes> meshes) : d(district), m(std::move(meshes)) {}
    const District& d;
    std::shared_ptr<DistrictMeshes> m;
    Object* root = nullptr;
    Object* cityGroup = nullptr;
    Object* countryGroup = nullptr;
    /// The mesh of each model of parked vehicle that the district's cells draw, by model.
    std::map<const void*, MeshPtr> parkedMeshes;
    /// The street trees' shapes, made for the first cell with trees, and each shape's triangles.
    MeshPtr streetTrees;
    std::vector<int> streetTreeTriangles;
    int next = 0;
};

namespace {

constexpr int kBlocksAPiece = 4;
constexpr size_t kAreaPieces = 10;

/// The name of the area at `key`, which its objects and meshes carry.
std::string areaName(const District& d, std::pair<int, int> key) {
    return d.name + " " + std::to_string(key.first) + "," + std::to_string(key.second);
}

int blockPieces(const District& d) { return (int(d.blocks.size()) + kBlocksAPiece - 1) / kBlocksAPiece; }

/// Adds what was laid into `from` to `to`, after what `to` holds, as if it had been laid there.
void joinArea(Area& to, Area& from) {
    for (auto [t, f] : {std::pair{&to.matte, &from.matte},
                        {&to.glossy, &from.glossy},
                        {&to.glow, &from.glow},
                        {&to.solid, &from.solid}})
        t->join(std::move(*f));
    for (auto& [key, fc] : from.cells) {
        Cell& tc = to.cells[key];
        for (auto [t, f] : {std::pair{&tc.near, &fc.near},
                            {&tc.nearGlossy, &fc.nearGlossy},
                            {&tc.nearGlow, &fc.nearGlow},
                            {&tc.far, &fc.far},
                            {&tc.farGlossy, &fc.farGlossy},
                            {&tc.farGlow, &fc.farGlow},
                            {&tc.detail, &fc.detail},
                            {&tc.detailGlossy, &fc.detailGlossy},
                            {&tc.farDetail, &fc.farDetail},
                            {&tc.farDetailGlossy, &fc.farDetailGlossy}})
            t->join(std::move(*f));
        tc.parked.insert(tc.parked.end(), fc.parked.begin(), fc.parked.end());
        tc.trees.insert(tc.trees.end(), fc.trees.begin(), fc.trees.end());
    }
    to.boxes.insert(to.boxes.end(), from.boxes.begin(), from.boxes.end());
    to.turnedBoxes.insert(to.turnedBoxes.end(), from.turnedBoxes.begin(), from.turnedBoxes.end());
    to.occluders.insert(to.occluders.end(), from.occluders.begin(), from.occluders.end());
    to.crowns.insert(to.crowns.end(), from.crowns.begin(), from.crowns.end());
    to.awnings.insert(to.awnings.end(), from.awnings.begin(), from.awnings.end());
    from = Area{};
}

/// `n` things in `runs` runs of about equal length: where run `r` starts and ends.
std::pair<size_t, size_t> runOf(size_t n, size_t runs, size_t r) { return {n * r / runs, n * (r + 1) / runs}; }

/// Lays a district's roads, blocks and pads into `areas`. The work is split into pieces (the roads, runs of
/// blocks, runs of the roads' furniture, the street-name signs, the pads) laid on a few threads at once, each
/// into areas of its own, which are then joined in the pieces' order: every builder ends up as if the pieces
/// had been laid one after another.
void layAreas(const District& d, Areas& areas, DistrictStats& counts) {
    constexpr size_t kBlockRuns = 8, kFurnitureRuns = 4;
    const size_t blocksARun = (d.blocks.size() + kBlockRuns - 1) / kBlockRuns;
    const size_t runs = blocksARun ? (d.blocks.size() + blocksARun - 1) / blocksARun : 0;
    // In the order they are joined: the roads, the runs of blocks, the runs of furniture, the signs, the pads.
    const size_t furniture = runs + 1, signs = furniture + kFurnitureRuns, pieces = signs + 2;
    std::vector<Areas> laid(pieces, Areas(d.areaSize));
    std::vector<DistrictStats> laidCounts(pieces);
    // The runs of furniture are the longest pieces: they go first, so that the others share the threads meanwhile.
    inParallel(pieces, [&](size_t k) {
        const size_t piece = k < kFurnitureRuns ? furniture + k : k < signs ? k - kFurnitureRuns : k;
        Areas& into = laid[piece];
        tCounts = &laidCounts[piece];
        if (piece == 0) {
            buildRoads(
                d.roads, [&](Vec3 p) -> MeshBuilder& { return into.at(p).matte; },
                [&](Vec3 p) -> MeshBuilder& { return into.at(p).solid; });
        } else if (piece < furniture) {
            const size_t from = (piece - 1) * blocksARun, to = std::min(from + blocksARun, d.blocks.size());
            for (size_t b = from; b < to; ++b) addBlock(into, d, d.blocks[b]);
        } else if (piece < signs) {
            auto [from, to] = runOf(d.roads.links.size(), kFurnitureRuns, piece - furniture);
            furnishLinks(into, d.roads, d.sites, from, to);
        } else if (piece == signs) {
            streetNameSigns(into, d.roads);
        } else {
            buildPads(into, d);
            padStructures(into, d);
        }
        tCounts = &gStats;
    });
    for (size_t piece = 0; piece < pieces; ++piece) {
        for (auto& [key, a] : laid[piece].all()) joinArea(areas.all()[key], a);
        laid[piece] = Areas(d.areaSize);
        counts.buildings += laidCounts[piece].buildings;
        counts.parkedCars += laidCounts[piece].parkedCars;
    }
}

/// The areas' builders of a district: its roads, blocks and pads, split into pieces of about equal work, and
/// their occlusion. Only one district is worked out at a time: the parked cars' models are shared.
void workOutAreas(DistrictMeshes& m) {
    static std::mutex oneAtATime;
    std::lock_guard lock(oneAtATime);
    const District& d = m.d;
    Areas& areas = m.areas;
    layAreas(d, areas, m.counts);
    // Pieces of about equal work: areas differ a hundredfold, so they are split by vertices.
    size_t total = 0;
    std::vector<size_t> weight;
    for (auto& [key, a] : areas.all()) {
        m.areaList.emplace_back(key, &a);
        size_t w = 1 + a.matte.positions.size() + a.glossy.positions.size() + a.glow.positions.size();
        for (auto& [ck, c] : a.cells)
            for (auto* mb : {&c.near, &c.far, &c.detail, &c.farDetail, &c.nearGlossy, &c.detailGlossy})
                w += mb->positions.size();
        weight.push_back(w);
        total += w;
    }
    m.areaPieceStart.assign(1, 0);
    size_t sum = 0;
    for (size_t i = 0; i < weight.size(); ++i) {
        sum += weight[i];
        size_t piecesDone = m.areaPieceStart.size();
        if (piecesDone < kAreaPieces && sum * kAreaPieces >= total * piecesDone) m.areaPieceStart.push_back(i + 1);
    }
    while (m.areaPieceStart.size() <= kAreaPieces) m.areaPieceStart.push_back(m.areaList.size());
    // Every area's occlusion in one go, largest first, so that the threads finish together.
    std::vector<size_t> byWeight(weight.size());
    for (size_t i = 0; i < byWeight.size(); ++i) byWeight[i] = i;
    std::stable_sort(byWeight.begin(), byWeight.end(), [&](size_t x, size_t y) { return weight[x] > weight[y]; });
    // What laying the areas freed on the way (their builders grew piece by piece) goes back before they are
    // baked.
    platform::releaseFreedMemory();
    // Each area's meshes as soon as it is baked, so that making its objects only hands them over.
    inParallel(byWeight.size(), [&](size_t i) {
        auto& [key, a] = m.areaList[byWeight[i]];
        bakeArea(*a);
        areaMeshes(*a, areaName(d, key), m.packed);
    });
}

/// Parked vehicles show their plain copies from this many metres at the highest quality, as traffic does.
constexpr float kParkedPlainFrom = 40;

/// The mesh the parked vehicles of model `v` are drawn from, made for the first of them.
const MeshPtr& parkedMesh(DistrictBuild::State& st, const ParkedModel& v) {
    MeshPtr& m = st.parkedMeshes[&v];
    if (!m) {
        MeshBuilder both, plain, scratch;
        for (int s = 0; s < 2; ++s) {
            both.appendToSlot(v.look(s, false, scratch), s);
            plain.appendToSlot(v.look(s, true, scratch), s);
        }
        // Both worked out as the GPU holds them, each distinct corner once, as the cells' meshes are. The plain
        // copy is not uploaded until a vehicle of the model is first seen from afar, and some never are: till
        // then it keeps that copy, a fraction of its arrays.
        m = std::move(both).build("Parked Vehicle");
        m->drawOnly = true;
        MeshPtr p = std::move(plain).build("Parked Vehicle Plain");
        p->drawOnly = true;
        if (st.m->packed) {
            graphics::pack(*m);
            graphics::pack(*p);
        }
        models::vehicleParts::showPlainFrom(*m, std::move(p), kParkedPlainFrom);
    }
    return m;
}

/// The street trees' shapes in one mesh, a sub-mesh each, made for the first cell with trees.
const MeshPtr& streetTreeShapes(DistrictBuild::State& st) {
    if (!st.streetTrees) {
        MeshBuilder b;
        for (int k = 0; k < kStreetTreeShapes; ++k) {
            b.setSlot(k);
            const int before = b.triangleCount();
            props::tree(b, Vec3(0), kStreetTreeHeight, hash(uint32_t(k) * 2654435761u + 29));
            st.streetTreeTriangles.push_back(b.triangleCount() - before);
        }
        st.streetTrees = std::move(b).build("Street trees");
        st.streetTrees->drawOnly = true;
        if (st.m->packed) graphics::pack(*st.streetTrees);
        graphics::upload(st.streetTrees);
    }
    return st.streetTrees;
}

/// A renderer on `on` of the cell's street trees, copies of the shared shapes.
Ref<Renderer> treeRenderer(DistrictBuild::State& st, const CellMeshes& c, Object& on) {
    auto& r = on.add<MeshRenderer>();
    r.isStatic = true;
    r.mesh = streetTreeShapes(st);
    r.copies = c.trees;
    r.setSharedMaterial(areaMaterial(0));
    for (const MeshRenderer::Copy& t : c.trees) gStats.triangles += st.streetTreeTriangles[size_t(t.subMesh)];
    return Ref<Renderer>(&r);
}

/// Renderers on the cell's small things for its parked vehicles, one a model with each of its places.
std::vector<Ref<Renderer>> parkedRenderers(DistrictBuild::State& st, const CellMeshes& c, Object& on) {
    std::vector<Ref<Renderer>> out;
    std::vector<MeshRenderer*> byModel;
    std::vector<const ParkedModel*> models;
    for (const ParkedAt& p : c.parked) {
        size_t k = size_t(std::find(models.begin(), models.end(), p.model) - models.begin());
        if (k == models.size()) {
            models.push_back(p.model);
            auto& r = on.add<MeshRenderer>();
            r.isStatic = true;
            r.mesh = parkedMesh(st, *p.model);
            graphics::upload(r.mesh);
            r.setSharedMaterials({areaMaterial(0), areaMaterial(1)});
            byModel.push_back(&r);
            out.emplace_back(&r);
        }
        byModel[k]->instances.push_back(parkedPose(p, c.mid));
        gStats.triangles += p.model->triangles();
    }
    return out;
}

/// The objects of one area: its ground and roads, its cells' buildings and small things by distance, and
/// its colliders.
void areaObjects(DistrictBuild::State& st, std::pair<int, int> key, Area& a) {
    const District& d = st.d;
    std::string name = areaName(d, key);
    Object& o = Object::create(name, st.root);
    const Vec3 areaMid((float(key.first) + 0.5f) * d.areaSize, 0, (float(key.second) + 0.5f) * d.areaSize);
    Object* cellsOf = nullptr;
    for (CellMeshes& c : a.cellMeshes) {
        if (!cellsOf) cellsOf = &Object::create(name, d.zoneAt(areaMid) == Zone::City ? st.cityGroup : st.countryGroup);
        // With `trees`, the level also draws the cell's street trees, their renderer put in `trees`; a level of
        // trees alone is that renderer.
        auto level = [&](const std::string& what, AreaMesh& made, Ref<Renderer>* trees = nullptr) -> Ref<Renderer> {
            const bool withTrees = trees && !c.trees.empty();
            if (!made.triangles && !withTrees) return {};
            Object& lo = Object::create(c.name + " " + what, cellsOf);
            lo.transform().setPosition(c.mid);
            if (!made.triangles) return *trees = treeRenderer(st, c, lo);
            auto& r = lo.add<MeshRenderer>();
            r.isStatic = true;
            r.mesh = std::move(made.mesh);
            graphics::upload(r.mesh);
            r.setSharedMaterials({areaMaterial(0), areaMaterial(1), areaMaterial(2)});
            gStats.triangles += made.triangles;
            if (withTrees) *trees = treeRenderer(st, c, lo);
            return Ref<Renderer>(&r);
        };
        auto group = [&](Ref<Renderer> nearR, float nearM, Ref<Renderer> farR, float farM,
                         std::vector<Ref<Renderer>> alsoNear = {}, Ref<Renderer> alsoFar = {}) {
            if (!nearR && !farR) return;
            Object& g = (nearR ? nearR : farR)->object();
            auto& lod = g.add<LODGroup>();
            lod.size = kCellSize;
            std::vector<LOD> levels;
            if (nearR) {
                alsoNear.insert(alsoNear.begin(), nearR);
                levels.push_back(LOD{shownWithin(nearM), std::move(alsoNear)});
            }
            if (farR) {
                std::vector<Ref<Renderer>> far{farR};
                if (alsoFar && alsoFar != farR) far.push_back(alsoFar);
                levels.push_back(LOD{shownWithin(farM), std::move(far)});
            }
            lod.setLODs(levels);
        };
        // Buildings: full within about 100 m, plain out to the haze.
        group(level("Buildings", c.near), 100.f, level("Buildings Far", c.far), 1e5f);
        // Small things: full within about 70 m, thinned to about 190 m; the parked vehicles with them (a cell
        // with parked vehicles always has small things, see areaMeshes). The far level's object comes first.
        Ref<Renderer> farTrees, nearTrees;
        Ref<Renderer> farDetail = level("Detail Far", c.farDetail, &farTrees);
        Ref<Renderer> detail = level("Detail", c.detail, &nearTrees);
        std::vector<Ref<Renderer>> alsoNear;
        if (nearTrees && nearTrees != detail) alsoNear.push_back(nearTrees);
        if (detail)
            for (Ref<Renderer>& p : parkedRenderers(st, c, detail->object())) alsoNear.push_back(std::move(p));
        group(detail, 70.f, farDetail, 190.f, std::move(alsoNear), farTrees);
    }
    // With the buildings, so that they hide things only while the buildings show.
    if (cellsOf && !a.occluders.empty()) cellsOf->add<Occluder>().boxes = a.occluders;
    auto& r = o.add<MeshRenderer>();
    r.isStatic = true;
    r.mesh = std::move(a.ground.mesh);
    graphics::upload(r.mesh);
    r.setSharedMaterials({areaMaterial(0), areaMaterial(1), areaMaterial(2)});
    gStats.triangles += a.ground.triangles;
    ++gStats.areas;
    if (a.solid.triangleCount() > 0) {
        auto& mc = o.add<MeshCollider>();
        std::vector<uint32_t> solid;
        for (int s = 0; s < a.solid.slotCount(); ++s)
            solid.insert(solid.end(), a.solid.slotIndices(s).begin(), a.solid.slotIndices(s).end());
        mc.setTriangles(a.solid.positions, solid);
    }
    for (auto& bx : a.boxes) {
        Object& c = Object::create("Solid", &o);
        c.transform().setPosition(bx.center);
        c.addWith<BoxCollider>([&](BoxCollider& bc) { bc.size = bx.size(); });
    }
    for (auto& bx : a.turnedBoxes) {
        Object& c = Object::create("Solid", &o);
        c.transform().setPosition(bx.center);
        c.transform().setRotation(euler(0, bx.yaw, 0));
        c.addWith<BoxCollider>([&](BoxCollider& bc) { bc.size = bx.size; });
    }
    if (!a.crowns.empty() || !a.awnings.empty())
        o.addWith<cam::ViewBlockers>([&](cam::ViewBlockers& v) {
            v.spheres = std::move(a.crowns);
            v.boxes = std::move(a.awnings);
        });
}

}  // namespace

const DistrictStats& lastDistrictStats() { return gStats; }

std::shared_ptr<DistrictMeshes> prepareDistrict(District d) {
    auto m = std::make_shared<DistrictMeshes>(std::move(d));
    m->standing = holdStandingModels();
    m->areasDone = m->areasWorkedOut.get_future();
    const bool packed = graphics::drawing();
    m->packed = packed;
    // The land and woods around are worked out after the areas, on the same thread, while the areas' objects
    // are made: the builders of both and the working memory of the areas' occlusion are not held at once.
    m->surroundings = std::async(std::launch::async, [m = m.get(), packed] {
        try {
            workOutAreas(*m);
            m->areasWorkedOut.set_value();
        } catch (...) {
            m->areasWorkedOut.set_exception(std::current_exception());
            throw;
        }
        return surroundingsMeshes(m->d, packed);
    });
    return m;
}

DistrictBuild::DistrictBuild(const District& d, Object* parent, std::shared_ptr<DistrictMeshes> prepared)
    : s_(std::make_unique<State>(d, prepared ? std::move(prepared) : prepareDistrict(d))) {
    gStats = {};
    s_->root = &Object::create(d.name, parent);
    // Buildings and small things are grouped by scenery, so that city and countryside can be switched.
    s_->cityGroup = &Object::create("City Buildings", s_->root);
    s_->countryGroup = &Object::create("Countryside Buildings", s_->root);
}

DistrictBuild::~DistrictBuild() = default;

int DistrictBuild::pieces() const { return layingPieces() + int(kAreaPieces) + 1; }
int DistrictBuild::layingPieces() const { return 1 + blockPieces(s_->d) + 2; }
bool DistrictBuild::done() const { return s_->next >= pieces(); }
bool DistrictBuild::laid() const { return s_->next >= layingPieces(); }
Object& DistrictBuild::root() const { return *s_->root; }

void DistrictBuild::next() {
    if (done()) return;
    State& st = *s_;
    const District& d = st.d;
    DistrictMeshes& m = *st.m;
    int piece = st.next++;
    // The pieces that lay the roads, blocks and pads and bake them are worked on another thread: the last
    // of them waits for it.
    const int laying = layingPieces();
    if (piece < laying) {
        if (piece == laying - 1) {
            m.areasDone.get();
            platform::releaseFreedMemory();
            gStats.buildings = m.counts.buildings;
            gStats.parkedCars = m.counts.parkedCars;
        }
        return;
    }
    piece -= laying;
    if (piece < int(kAreaPieces)) {
        size_t from = m.areaPieceStart[size_t(piece)], to = m.areaPieceStart[size_t(piece) + 1];
        for (size_t i = from; i < to; ++i) {
            areaObjects(st, m.areaList[i].first, *m.areaList[i].second);
            // Done with: the builders go now rather than with the whole build.
            *m.areaList[i].second = Area{};
        }
        if (piece + 1 == int(kAreaPieces)) m.standing.reset();
        platform::releaseFreedMemory();
        return;
    }
    buildSurroundings(m.surroundings.get(), st.root);
    platform::releaseFreedMemory();
    for (auto& s : d.sites) {
        Object& o = Object::create(s.name, st.root);
        o.transform().setPosition(s.position);
        o.transform().setRotation(euler(0, s.yaw, 0));
    }
}

Object& buildDistrict(const District& d, Object* parent) {
    DistrictBuild b(d, parent);
    while (!b.done()) b.next();
    return b.root();
}

std::vector<PadMark> padMarks(const District& d) {
    std::vector<PadMark> marks;
    const Pad* p = nullptr;
    for (auto& q : d.pads)
        if (q.name == "Refinery") p = &q;
    if (!p) return marks;
    const Vec3 c = p->position;
    auto at = [&](Vec2 v) { return c + Vec3(v.x, 0, v.y); };
    using Kind = PadMark::Kind;
    for (const refinery::Lane& l : refinery::kLanes)
        marks.push_back({Kind::Lane, at(l.from), at(l.to), refinery::kLaneWidth});
    for (const refinery::Tank& t : refinery::kTanks) marks.push_back({Kind::Tank, at(t.at), at(t.at), 2 * t.radius});
    for (float s : {-1.f, 1.f}) {
        const float x = s * refinery::kRackX, half = refinery::kRackPipesLength * 0.5f;
        marks.push_back(
            {Kind::Structure, at({x, refinery::kRackPipesZ - half}), at({x, refinery::kRackPipesZ + half}), 2.6f});
    }
    const float half = refinery::kBridgeLength * 0.5f;
    marks.push_back({Kind::Structure, at({-half, refinery::kBridgeZ}), at({half, refinery::kBridgeZ}), 1.2f});
    for (const char* stop : {siteName::RefineryFill, siteName::RefineryEmpty})
        if (const Site* s = d.site(stop)) {
            const Vec3 along = euler(0, s->yaw, 0) * Vec3(0, 0, refinery::kCanopy.y * 0.5f);
            marks.push_back({Kind::Structure, s->position - along, s->position + along, refinery::kCanopy.x});
        }
    return marks;
}

}  // namespace hy::world
