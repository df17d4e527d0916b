#include "content/world/District.h"

#include <algorithm>
#include <map>

#include "content/models/Palette.h"
#include "content/models/kit/Occlusion.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Trailers.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/world/Buildings.h"
#include "content/world/Props.h"
#include "content/world/RoadMesher.h"
#include "content/world/Terrain.h"
#include "engine/physics/Collider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"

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

bool roadLevel(LotKind k) { return k == LotKind::Depot || k == LotKind::DeliverySite; }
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

namespace {

/// Edge of the squares that buildings and small things are drawn by, with their levels of detail.
constexpr float kCellSize = 50;

/// Things of one cell drawn by distance: buildings in full near and plainly beyond; small things in full
/// near, thinned (trees, lamps, plain vehicles) farther, and not at all beyond that.
struct Cell {
    MeshBuilder near, nearGlossy, nearGlow;
    MeshBuilder far, farGlossy, farGlow;
    MeshBuilder detail, detailGlossy;
    MeshBuilder farDetail, farDetailGlossy;
};

struct Area {
    MeshBuilder matte, glossy, glow, solid;
    std::map<std::pair<int, int>, Cell> cells;
    std::vector<Bounds> boxes;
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
void treeAt(Areas& areas, Vec3 p, float h, uint32_t seed) {
    props::tree(areas.detail(p), p, h, seed);
    props::tree(areas.farDetail(p), p, h, seed);
}

/// A parked vehicle: its baked model near, a plain stand-in farther.
struct ParkedModel {
    MeshBuilder full;
    Vec3 lo{0}, hi{0};
    std::vector<Vec4> wheels;
    Color paint;
    bool cabin = true;
};

ParkedModel parked(const models::VehicleModel& m, Color paint, bool cabin) {
    ParkedModel p;
    p.full = models::bakeStatic(m, paint);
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

DistrictStats gStats;

const Color kWalls[] = {palette::brickRed,    palette::plasterCream, palette::brickBrown,   palette::plasterPeach,
                        palette::plasterMint, palette::plasterSky,   palette::plasterWhite, palette::stoneGrey};
const Color kAwnings[] = {palette::awningRed, palette::awningGreen, palette::awningBlue, palette::awningYellow};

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
            auto ab = areas.nearBuildings(b.origin);
            Bounds box = buildings::building(ab, b);
            auto fb = areas.farBuildings(b.origin);
            buildings::buildingFar(fb, b);
            areas.at(b.origin).boxes.push_back(box);
            ++gStats.buildings;
            s += w;
            ++idx;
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
    Vec3 lo = lot[0], hi = lot[0];
    for (auto& p : lot) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vec3 c = (lo + hi) * 0.5f;
    Area& ar = areas.at(c);
    MeshBuilder& m = ar.matte;
    m.color = palette::grass;
    m.polygon(lot, {0, 1, 0});
    ar.solid.polygon(lot, {0, 1, 0});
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

void staticInto(Areas& areas, const ParkedModel& v, Vec3 pos, float yaw) {
    Cell& c = areas.cell(pos);
    // Split the baked vehicle's slots into the cell's builders.
    MeshBuilder tmp;
    tmp.setTransform(models::translation(pos) * models::rotation(Vec3(0, yaw, 0)));
    tmp.append(v.full);
    for (int s = 0; s < std::min(2, tmp.slotCount()); ++s) {
        MeshBuilder part;
        std::vector<uint32_t> remap(tmp.positions.size(), UINT32_MAX);
        for (uint32_t i : tmp.slotIndices(s)) {
            if (remap[i] == UINT32_MAX) remap[i] = part.vertex(tmp.positions[i], tmp.normals[i], tmp.colors[i]);
            part.slotIndices(0).push_back(remap[i]);
        }
        (s == 0 ? c.detail : c.detailGlossy).appendToSlot(part, 0);
    }
    props::plainVehicle(c.farDetail, c.farDetailGlossy, pos, yaw, v.lo, v.hi, v.wheels, v.paint, v.cabin);
}

void depotBlock(Areas& areas, const District& d, const std::vector<Vec3>& lot) {
    Vec3 lo = lot[0], hi = lot[0];
    for (auto& p : lot) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vec3 c = (lo + hi) * 0.5f;
    Area& ar = areas.at(c);
    ar.matte.color = palette::yardConcrete;
    ar.matte.polygon(lot, {0, 1, 0});
    ar.solid.polygon(lot, {0, 1, 0});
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
    const Site* gate = d.site(siteName::DepotGate);
    auto ob = areas.builders(gate->position);
    Bounds office =
        buildings::warehouse(ob, {hi.x - 9, y, lo.z + 14}, -90, 10, 6, 3.4f, palette::plasterWhite, 1, false);
    areas.at(gate->position).boxes.push_back(office);
    fenceAround(ar.matte, lot, gate->position, 6.f);
    // Bays: the trailer's, and a row of spare ones; the parked trailers.
    const Site* tr = d.site(siteName::DepotTrailer);
    for (int i = -1; i <= 1; ++i)
        bayLines(ar.matte, tr->position + Vec3(float(i) * 5.f, 0, 0), tr->yaw, {3.6f, 15.f}, true);
    static const ParkedModel boxTrailer = parked(models::makeBoxTrailer(), palette::paintWhite, false);
    static const ParkedModel flatTrailer = parked(models::makeFlatTrailer(), palette::paintBlue, false);
    staticInto(areas, boxTrailer, tr->position + Vec3(-5, y, 0), tr->yaw);
    staticInto(areas, flatTrailer, tr->position + Vec3(5, y, 0), tr->yaw);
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
    Vec3 lo = lot[0], hi = lot[0];
    for (auto& p : lot) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vec3 c = (lo + hi) * 0.5f;
    Area& ar = areas.at(c);
    ar.matte.color = palette::asphaltDark;
    ar.matte.polygon(lot, {0, 1, 0});
    ar.solid.polygon(lot, {0, 1, 0});
    float y = lo.y;
    auto ab = areas.builders({hi.x, y, c.z});
    Bounds shed = buildings::warehouse(ab, {hi.x - 24, y, c.z}, -90, 60, 24, 8, palette::brickBrown, 5, true);
    areas.at({hi.x, y, c.z}).boxes.push_back(shed);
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
    static const ParkedModel cars[3] = {parked(models::makeCar(), palette::paintSilver, true),
                                        parked(models::makeCar(), palette::paintYellow, true),
                                        parked(models::makeCar(), palette::paintTeal, true)};
    for (int i = 0; i < 8; ++i) {
        Vec3 p(lo.x + 8 + float(i) * 2.8f, y, lo.z + 4);
        bayLines(ar.matte, p, 0, {2.5f, 5.0f}, false);
        if (hash(uint32_t(i) * 3 + 1) % 3 != 0) {
            staticInto(areas, cars[i % 3], p, 180);
            ++gStats.parkedCars;
        }
    }
    const Site* gate = d.site(siteName::DeliveryGate);
    fenceAround(ar.matte, lot, gate->position, 6.f);
    for (Vec3 p : {Vec3(c.x - 10, y, hi.z - 3), Vec3(c.x - 10, y, lo.z + 12)})
        props::tree(ar.matte, p, 8, uint32_t(p.z));
}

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

void furnishRoads(Areas& areas, const RoadNetwork& net, const std::vector<Site>& sites) {
    static const ParkedModel cars[5] = {
        parked(models::makeCar(), palette::paintRed, true), parked(models::makeCar(), palette::paintBlue, true),
        parked(models::makeCar(), palette::paintWhite, true), parked(models::makeCar(), palette::paintGreen, true),
        parked(models::makeCar(), palette::paintOrange, true)};
    for (size_t li = 0; li < net.links.size(); ++li) {
        const RoadLink& l = net.links[li];
        if (!l.kerbs) continue;
        auto line = net.sampled(int(li), 2);
        float len = polylineLength(line);
        float s0 = net.linkEnd(int(li), l.from).setback + 4, s1 = len - net.linkEnd(int(li), l.to).setback - 4;
        Vec3 a = line.front(), b = line.back();
        Vec3 dir = glm::normalize(b - a);
        Vec3 lft = left3(xz(dir));
        float w = l.halfWidth();
        auto at = [&](float s) { return a + dir * s; };
        for (float side : {-1.f, 1.f}) {
            Vec3 out = lft * side;
            float py = a.y + kKerb;
            // Lamps every 28 m, trees between them where the pavement is wide enough.
            int k = 0;
            for (float s = s0 + 6 + (side > 0 ? 14.f : 0.f); s < s1 - 2; s += 28, ++k) {
                Vec3 p = at(s) + out * (w + 0.6f) + Vec3(0, py, 0);
                if (!onStationStretch(sites, p)) {
                    lampAt(areas, p, yawOf(-out));
                    areas.at(p).boxes.push_back(Bounds{p + Vec3(0, 3, 0), Vec3(0.12f, 3, 0.12f)});
                }
                float ts = s + 14;
                if (l.pavementWidth >= 4 && ts < s1 - 3 && !onStationStretch(sites, at(ts) + out * (w + 1.5f))) {
                    Vec3 t = at(ts) + out * (w + 1.5f) + Vec3(0, py, 0);
                    uint32_t h = hash(uint32_t(li * 101 + size_t(k) * 7 + (side > 0 ? 1 : 0)));
                    treeAt(areas, t, 6.5f + hash01(h) * 2.5f, h);
                    areas.at(t).boxes.push_back(Bounds{t + Vec3(0, 1.5f, 0), Vec3(0.2f, 1.5f, 0.2f)});
                }
            }
            // Benches and bins on the main avenue.
            if (l.pavementWidth >= 5)
                for (float s = s0 + 20; s < s1 - 10; s += 28) {
                    Vec3 p = at(s) + out * (w + l.pavementWidth - 0.9f) + Vec3(0, py, 0);
                    props::bench(areas.detail(p), p, yawOf(-out));
                    props::bin(areas.detail(p), p + dir * 2.0f);
                }
            // Parked cars in the bays.
            if (l.parkingWidth > 0) {
                int bay = 0;
                for (float s = s0 + 9; s + 6 < s1 - 6; s += 6, ++bay) {
                    uint32_t h = hash(uint32_t(li) * 7177 + uint32_t(bay) * 13 + (side > 0 ? 5 : 0));
                    if (hash01(h) > 0.25f) continue;
                    Vec3 p = at(s + 3) + out * (w - l.parkingWidth * 0.5f) + Vec3(0, a.y, 0);
                    if (onStationStretch(sites, p)) continue;
                    staticInto(areas, cars[h % 5], p, yawOf(side > 0 ? -dir : dir));
                    ++gStats.parkedCars;
                }
                Vec3 sp = at(s0 + 4) + out * (w + 0.5f) + Vec3(0, py, 0);
                props::parkingSign(areas.detail(sp), sp, yawOf(side > 0 ? -dir : dir));
            }
        }
        // Stop signs where the link gives way, on the right of the arriving lane.
        auto stop = [&](bool atTo) {
            Vec3 end = atTo ? b : a;
            Vec3 arriving = atTo ? dir : -dir;
            float sb = net.linkEnd(int(li), atTo ? l.to : l.from).setback;
            Vec3 right = -left3(xz(arriving));
            Vec3 p = end - arriving * (sb + 5.5f) + right * (w + 0.5f) + Vec3(0, end.y + kKerb, 0);
            props::stopSign(areas.detail(p), p, yawOf(-arriving));
        };
        if (l.stopAtTo) stop(true);
        if (l.stopAtFrom) stop(false);
    }
    // Street-name signs at the junction corners.
    for (size_t n = 0; n < net.nodes.size(); ++n) {
        auto cs = net.corners(int(n));
        if (cs.size() < 3) continue;
        for (size_t i = 0; i < cs.size(); i += 2) {
            if (cs[i].straight) continue;
            Vec3 p = cs[i].lot;
            Vec3 toNode = glm::normalize(net.nodes[n].position - p);
            p += toNode * 1.2f + Vec3(0, kKerb, 0);
            props::streetNameSign(areas.detail(p), p, yawOf(toNode) - 135);
            props::bin(areas.detail(p), p + Vec3(toNode.z, 0, -toNode.x) * 1.2f);
        }
    }
}

MaterialPtr areaMaterial(int slot) {
    static MaterialPtr matte = [] {
        auto m = Material::create("World Matte", ShaderKind::Lit);
        m->setFloat("_Glossiness", 0.05f);
        return m;
    }();
    static MaterialPtr glossy = [] {
        auto m = Material::create("World Glossy", ShaderKind::Lit);
        m->setFloat("_Glossiness", 0.8f);
        return m;
    }();
    static MaterialPtr glow = [] {
        auto m = Material::create("World Glow", ShaderKind::Emissive);
        m->setColor("_EmissionColor", Color(0.45f, 0.42f, 0.34f, 1));
        return m;
    }();
    return slot == 0 ? matte : slot == 1 ? glossy : glow;
}

}  // namespace

const DistrictStats& lastDistrictStats() { return gStats; }

Object& buildDistrict(const District& d, Object* parent) {
    gStats = {};
    Areas areas(d.areaSize);
    Object& root = Object::create(d.name, parent);

    buildRoads(
        d.roads, [&](Vec3 p) -> MeshBuilder& { return areas.at(p).matte; },
        [&](Vec3 p) -> MeshBuilder& { return areas.at(p).solid; });
    for (auto& b : d.blocks) {
        auto lot = lotOutline(d, b);
        if (lot.size() < 3) continue;
        switch (b.kind) {
            case LotKind::Downtown: {
                bool south = false, north = false;
                Vec3 lo = lot[0], hi = lot[0];
                for (auto& p : lot) {
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                south = std::fabs(lo.z) < 20;
                north = std::fabs(hi.z) < 20;
                downtownBlock(areas, lot, b.seed, south, north);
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
        }
    }
    furnishRoads(areas, d.roads, d.sites);

    models::OcclusionBake ao;
    ao.radius = 0.7f;
    ao.strength = 0.5f;
    // Distances of the levels, by the cell's size on screen from a 60° view: size / (2 d tan 30°).
    auto shownWithin = [](float metres) { return kCellSize / (2.f * metres * std::tan(30.f * kDeg2Rad)); };
    for (auto& [key, a] : areas.all()) {
        // Corners darken where buildings meet the ground: bake the ground with the near buildings, then
        // hand each its colours back (appending keeps the vertex order).
        {
            MeshBuilder both;
            both.append(a.matte);
            for (auto& [ck, c] : a.cells) both.append(c.near);
            models::bakeOcclusion(both, ao);
            size_t at = 0;
            auto takeBack = [&](MeshBuilder& m) {
                std::copy(both.colors.begin() + long(at), both.colors.begin() + long(at + m.colors.size()),
                          m.colors.begin());
                at += m.colors.size();
            };
            takeBack(a.matte);
            for (auto& [ck, c] : a.cells) takeBack(c.near);
        }
        MeshBuilder all;
        all.appendToSlot(a.matte, 0);
        all.appendToSlot(a.glossy, 1);
        all.appendToSlot(a.glow, 2);
        std::string name = d.name + " " + std::to_string(key.first) + "," + std::to_string(key.second);
        Object& o = Object::create(name, &root);
        for (auto& [ck, c] : a.cells) {
            // Each level's object sits at the cell's middle so that its level of detail goes by distance.
            Vec3 mid((float(ck.first) + 0.5f) * kCellSize, 0, (float(ck.second) + 0.5f) * kCellSize);
            std::string cname = name + " " + std::to_string(ck.first) + "," + std::to_string(ck.second);
            auto level = [&](const std::string& what, std::initializer_list<MeshBuilder*> slots) -> Ref<Renderer> {
                MeshBuilder m;
                m.setTransform(models::translation(-mid));
                int slot = 0, tris = 0;
                for (MeshBuilder* b : slots) {
                    m.appendToSlot(*b, slot++);
                    tris += b->triangleCount();
                }
                if (!tris) return {};
                Object& lo = Object::create(cname + " " + what, &o);
                lo.transform().setPosition(mid);
                auto& r = lo.add<MeshRenderer>();
                r.isStatic = true;
                r.mesh = m.build(cname + " " + what);
                r.setSharedMaterials({areaMaterial(0), areaMaterial(1), areaMaterial(2)});
                gStats.triangles += tris;
                return Ref<Renderer>(&r);
            };
            auto group = [&](Ref<Renderer> nearR, float nearM, Ref<Renderer> farR, float farM) {
                if (!nearR && !farR) return;
                Object& g = (nearR ? nearR : farR)->object();
                auto& lod = g.add<LODGroup>();
                lod.size = kCellSize;
                std::vector<LOD> levels;
                if (nearR) levels.push_back(LOD{shownWithin(nearM), {nearR}});
                if (farR) levels.push_back(LOD{shownWithin(farM), {farR}});
                lod.setLODs(levels);
            };
            // Buildings: full within about 100 m, plain out to the haze.
            group(level("Buildings", {&c.near, &c.nearGlossy, &c.nearGlow}), 100.f,
                  level("Buildings Far", {&c.far, &c.farGlossy, &c.farGlow}), 1e5f);
            // Small things: full within about 70 m, thinned to about 190 m.
            group(level("Detail", {&c.detail, &c.detailGlossy}), 70.f,
                  level("Detail Far", {&c.farDetail, &c.farDetailGlossy}), 190.f);
        }
        auto& r = o.add<MeshRenderer>();
        r.isStatic = true;
        r.mesh = all.build(name);
        r.setSharedMaterials({areaMaterial(0), areaMaterial(1), areaMaterial(2)});
        gStats.triangles += all.triangleCount();
        ++gStats.areas;
        if (a.solid.triangleCount() > 0) {
            auto& mc = o.add<MeshCollider>();
            mc.positions = a.solid.positions;
            for (int s = 0; s < a.solid.slotCount(); ++s)
                mc.indices.insert(mc.indices.end(), a.solid.slotIndices(s).begin(), a.solid.slotIndices(s).end());
            mc.markChanged();
        }
        for (auto& bx : a.boxes) {
            Object& c = Object::create("Solid", &o);
            c.transform().setPosition(bx.center);
            c.addWith<BoxCollider>([&](BoxCollider& bc) { bc.size = bx.size(); });
        }
    }

    Object& scenery = buildSurroundings(d, &root);
    (void)scenery;
    for (auto& s : d.sites) {
        Object& o = Object::create(s.name, &root);
        o.transform().setPosition(s.position);
        o.transform().setRotation(euler(0, s.yaw, 0));
    }
    return root;
}

}  // namespace hy::world
