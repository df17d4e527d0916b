// The whole map: downtown in the middle, the suburbs to the north, the industrial quarter to the east, the
// docks to the south-east on the water, the ring road around them, and beyond a belt of woods to the west
// and south-west the countryside. One road network joins everything.
#include <algorithm>

#include "content/world/District.h"

namespace hy::world {

namespace {

/// How far (x, z) lies inside a box, in metres (negative outside).
float inside(const Bounds& b, float x, float z) {
    Vec3 lo = b.min(), hi = b.max();
    float in = std::min({x - lo.x, hi.x - x, z - lo.z, hi.z - z});
    if (in >= 0) return in;
    float dx = std::max({lo.x - x, 0.f, x - hi.x}), dz = std::max({lo.z - z, 0.f, z - hi.z});
    return -std::sqrt(dx * dx + dz * dz);
}

float hills(float x, float z) {
    return 5.f + 4.f * std::sin(x * 0.011f + 1.3f) * std::cos(z * 0.013f) + 3.f * std::sin(x * 0.023f + z * 0.017f) +
           1.5f * std::sin(z * 0.041f - x * 0.008f);
}

/// A road style: lanes each way, the widths of a lane, of the parking strips and of the pavements, and kerbs.
struct RoadStyle {
    int lanes = 1;
    float laneWidth = 3.5f, parkingWidth = 0, pavementWidth = 3.5f;
    bool kerbs = true;
};

RoadLink road(const char* name, const RoadStyle& s) {
    RoadLink l;
    l.lanesForward = l.lanesBackward = s.lanes;
    l.laneWidth = s.laneWidth;
    l.parkingWidth = s.parkingWidth;
    l.pavementWidth = s.pavementWidth;
    l.kerbs = s.kerbs;
    l.name = name;
    return l;
}

RoadLink avenue(const char* name) { return road(name, {.lanes = 2, .pavementWidth = 5}); }
RoadLink ringRoad(const char* name) { return road(name, {.lanes = 2, .pavementWidth = 2}); }
RoadLink residential(const char* name) { return road(name, {.parkingWidth = 2.3f, .pavementWidth = 3}); }
RoadLink works(const char* name) { return road(name, {.laneWidth = 4, .pavementWidth = 2.5f}); }
RoadLink country(const char* name) { return road(name, {.laneWidth = 3.75f, .pavementWidth = 0}); }
RoadLink driveway(const char* name) { return road(name, {.laneWidth = 4.5f, .pavementWidth = 0, .kerbs = false}); }
RoadLink circuit(const char* name) { return road(name, {.laneWidth = 6, .pavementWidth = 0, .kerbs = false}); }

/// Lays roads on the ground: nodes take the ground's height, and a link on uneven ground gets a bend every
/// 20 m or so that follows it.
struct Layout {
    District& d;
    RoadNetwork& net;

    int node(float x, float z, float radius = 12, bool crossings = false) {
        return net.addNode({x, groundHeight(d, x, z), z}, radius, crossings);
    }
    int link(int a, int b, RoadLink l, std::vector<Vec2> via = {}, bool followGround = true) {
        l.from = a;
        l.to = b;
        std::vector<Vec3> pts{net.nodes[size_t(a)].position};
        for (Vec2 v : via) pts.push_back({v.x, groundHeight(d, v.x, v.y), v.y});
        pts.push_back(net.nodes[size_t(b)].position);
        bool level = true;
        for (size_t i = 0; i + 1 < pts.size() && level; ++i)
            for (float t = 0; t <= 1.f; t += 0.1f) {
                Vec3 p = glm::mix(pts[i], pts[i + 1], t);
                if (std::fabs(groundHeight(d, p.x, p.z)) > 0.01f || std::fabs(p.y) > 0.01f) level = false;
            }
        l.bends.clear();
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            if (i > 0) l.bends.push_back(pts[i]);
            if (level || !followGround) continue;
            float len = glm::length(Vec2{pts[i + 1].x - pts[i].x, pts[i + 1].z - pts[i].z});
            int n = int(len / 20.f);
            for (int k = 1; k < n; ++k) {
                Vec3 p = glm::mix(pts[i], pts[i + 1], float(k) / float(n));
                p.y = groundHeight(d, p.x, p.z);
                l.bends.push_back(p);
            }
        }
        return net.addLink(l);
    }
    /// Roads alike from each node to the next.
    void chain(std::initializer_list<int> nodes, const RoadLink& l) {
        for (const int* a = nodes.begin(); a + 1 != nodes.end(); ++a) link(a[0], a[1], l);
    }
    void site(const char* name, Vec3 p, float yaw, Vec3 size) { d.sites.push_back({name, p, yaw, size}); }
    /// A site standing on the pad called `pad`, at its height.
    void siteOnPad(const char* name, Vec2 p, float yaw, Vec3 size) {
        float y = 0;
        for (auto& pd : d.pads) {
            float c = std::cos(pd.yaw * kDeg2Rad), s = std::sin(pd.yaw * kDeg2Rad);
            Vec2 v{p.x - pd.position.x, p.y - pd.position.z};
            Vec2 local{v.x * c - v.y * s, v.x * s + v.y * c};
            if (std::fabs(local.x) <= pd.size.x * 0.5f && std::fabs(local.y) <= pd.size.y * 0.5f) y = pd.position.y;
        }
        site(name, {p.x, y, p.y}, yaw, size);
    }
    int findNode(float x, float z) const {
        for (size_t i = 0; i < net.nodes.size(); ++i)
            if (std::fabs(net.nodes[i].position.x - x) < 0.5f && std::fabs(net.nodes[i].position.z - z) < 0.5f)
                return int(i);
        return -1;
    }
    /// A way into the yards on either side of a street: a node on the street and driveways of `depth`
    /// metres into the blocks to its left and right (`across` is the unit direction to one of them).
    int yardGates(float x, float z, Vec2 across, float depth, bool both = true) {
        int g = node(x, z, 8, false);
        RoadLink l = driveway("Yard Gate");
        for (float sgn : {1.f, -1.f}) {
            if (sgn < 0 && !both) break;
            int e = net.addNode({x + across.x * depth * sgn, 0, z + across.y * depth * sgn}, 6, false);
            l.from = g;
            l.to = e;
            net.addLink(l);
        }
        return g;
    }
    void block(std::vector<int> nodes, LotKind kind, uint32_t seed) {
        d.blocks.push_back({std::move(nodes), kind, seed});
    }
};

/// Junctions are flat at their node's height: a road on a slope keeps that height a little past the
/// junction's edge before it follows the ground, so that no step is left where it meets the junction.
void levelAtJunctions(RoadNetwork& net, int li) {
    RoadLink& l = net.links[size_t(li)];
    std::vector<Vec3> pts{net.nodes[size_t(l.from)].position};
    pts.insert(pts.end(), l.bends.begin(), l.bends.end());
    pts.push_back(net.nodes[size_t(l.to)].position);
    std::vector<float> at{0};
    for (size_t i = 1; i < pts.size(); ++i)
        at.push_back(at.back() + glm::length(Vec2{pts[i].x - pts[i - 1].x, pts[i].z - pts[i - 1].z}));
    const float len = at.back();
    auto keep = [&](int node) {
        if (net.linksAt(node).size() < 2) return 0.f;
        return std::min(net.linkEnd(li, node).setback + 5.f, len * 0.45f);
    };
    const float k0 = keep(l.from), k1 = keep(l.to);
    const float y0 = pts.front().y, y1 = pts.back().y;
    if ((k0 <= 0 || std::fabs(y0 - pts[1].y) < 0.01f) && (k1 <= 0 || std::fabs(y1 - pts[pts.size() - 2].y) < 0.01f))
        return;
    // The points in between, with one added where each end's level stretch stops; past it the road eases
    // back onto the ground over at least `ease` metres, its points in that stretch heightened in a line.
    const float ease = 20;
    struct P {
        float s;
        Vec3 p;
        bool fixed;
    };
    auto pointAt = [&](float s) {
        for (size_t i = 1; i < pts.size(); ++i)
            if (at[i] >= s) return glm::mix(pts[i - 1], pts[i], (s - at[i - 1]) / std::max(at[i] - at[i - 1], 1e-3f));
        return pts.back();
    };
    std::vector<P> v{{0, pts.front(), true}, {len, pts.back(), true}};
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        v.push_back({at[i], pts[i], (k0 <= 0 || at[i] >= k0 + ease) && (k1 <= 0 || at[i] <= len - k1 - ease)});
    if (k0 > 0) v.push_back({k0, Vec3(pointAt(k0).x, y0, pointAt(k0).z), true});
    if (k1 > 0) v.push_back({len - k1, Vec3(pointAt(len - k1).x, y1, pointAt(len - k1).z), true});
    std::sort(v.begin(), v.end(), [](const P& a, const P& b) { return a.s < b.s; });
    // Where the ground climbs away from a junction, the easing stretch grows until it climbs gently too.
    for (size_t i = 1; k0 > 0 && i + 1 < v.size() && v[i].s < len - k1; ++i) {
        if (!v[i].fixed || v[i].s <= k0) continue;
        if (std::fabs(v[i].p.y - y0) / (v[i].s - k0) <= 0.06f) break;
        v[i].fixed = false;
    }
    for (size_t i = v.size() - 2; k1 > 0 && i > 0 && v[i].s > k0; --i) {
        if (!v[i].fixed || v[i].s >= len - k1) continue;
        if (std::fabs(v[i].p.y - y1) / (len - k1 - v[i].s) <= 0.06f) break;
        v[i].fixed = false;
    }
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        if (v[i].fixed) continue;
        size_t lo = i, hi = i;
        while (!v[lo].fixed) --lo;
        while (!v[hi].fixed) ++hi;
        v[i].p.y = glm::mix(v[lo].p.y, v[hi].p.y, (v[i].s - v[lo].s) / std::max(v[hi].s - v[lo].s, 1e-3f));
    }
    l.bends.clear();
    float last = 0;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        if (v[i].s - last < 0.5f || v[i].s > len - 0.5f) continue;  // no point twice, nor on a node
        last = v[i].s;
        l.bends.push_back(v[i].p);
    }
}

}  // namespace

Zone District::zoneAt(Vec3 p) const {
    for (auto& c : countryside)
        if (inside(c, p.x, p.z) >= 0) return Zone::Countryside;
    return Zone::City;
}

float groundHeight(const District& d, float x, float z) {
    if (d.extent.extents.x <= 0) return 0;
    float country = 0;
    for (auto& c : d.countryside) country = std::max(country, glm::smoothstep(-30.f, 150.f, inside(c, x, z)));
    float h = country * std::max(hills(x, z), 0.5f) * 0.6f;
    float out = -inside(d.extent, x, z);
    if (out > 0) h += glm::smoothstep(0.f, 170.f, out) * (std::max(hills(x, z), 0.5f) * 2.2f + 12.f);
    if (d.waterSpan.y > d.waterSpan.x && x > d.waterSpan.x && x < d.waterSpan.y) {
        float into = d.waterEdge - z;
        if (into > -2) h = std::min(h, d.waterLevel - 4.f * glm::smoothstep(-2.f, 30.f, into) - 0.8f);
    }
    return h;
}

District city() {
    District d = downtown();
    d.name = "City";
    d.extent = Bounds::fromMinMax({-750, -5, -750}, {750, 60, 750});
    // The countryside: the west, and the south-west beyond the ring road.
    d.countryside = {Bounds::fromMinMax({-900, -10, -900}, {-395, 80, 900}),
                     Bounds::fromMinMax({-900, -10, -900}, {90, 80, -395})};
    d.waterSpan = {180, 900};
    d.waterEdge = -560;
    RoadNetwork& net = d.roads;
    Layout L{d, net};
    auto at = [&](float x, float z) {
        int n = L.findNode(x, z);
        return n >= 0 ? n : L.node(x, z);
    };
    const float X[5] = {-160, -80, 0, 80, 160};

    // ---- Suburbs: two rows of blocks north of downtown. ------------------------------------------------
    const char* columns[5] = {"West Road", "Mill Street", "High Street", "Station Street", "East Road"};
    int sub[5][3];
    for (int i = 0; i < 5; ++i) {
        sub[i][0] = at(X[i], 100);
        sub[i][1] = L.node(X[i], 190, 8, true);
        sub[i][2] = L.node(X[i], 280, 8, true);
    }
    for (int i = 0; i < 5; ++i) {
        RoadLink l = residential(columns[i]);
        l.stopAtFrom = true;  // gives way at North Street
        L.link(sub[i][0], sub[i][1], l);
        RoadLink m = residential(columns[i]);
        L.link(sub[i][1], sub[i][2], m);
    }
    const int siteGate = L.yardGates(40, 190, {0, 1}, 17, false);
    for (int i = 0; i < 4; ++i) {
        if (i == 2) {
            L.link(sub[2][1], siteGate, residential("Elm Road"));
            L.link(siteGate, sub[3][1], residential("Elm Road"));
        } else {
            L.link(sub[i][1], sub[i + 1][1], residential("Elm Road"));
        }
        L.link(sub[i][2], sub[i + 1][2], residential("Oak Road"));
    }
    const LotKind subKinds[2][4] = {{LotKind::Houses, LotKind::Houses, LotKind::Houses, LotKind::Hospital},
                                    {LotKind::HousePlot, LotKind::Houses, LotKind::BuildingSite, LotKind::Houses}};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i)
            if (i == 2 && j == 1)
                L.block({sub[i][j], siteGate, sub[i + 1][j], sub[i + 1][j + 1], sub[i][j + 1]}, subKinds[j][i], 415);
            else
                L.block({sub[i][j], sub[i + 1][j], sub[i + 1][j + 1], sub[i][j + 1]}, subKinds[j][i],
                        uint32_t(301 + i * 13 + j * 57));

    // ---- The ring road: round downtown and the suburbs, with the spokes into them. ---------------------
    const float RW = -270, RE = 270, RS = -210, RN = 380;
    int rW0 = L.node(RW, 0), rW1 = L.node(RW, 190), rW2 = L.node(RW, 280);
    int rE_1 = L.node(RE, -100), rE0 = L.node(RE, 0), rE1 = L.node(RE, 190), rE2 = L.node(RE, 280);
    int rS0 = L.node(-80, RS), rS1 = L.node(0, RS), rS2 = L.node(160, RS);
    int rN0 = L.node(0, RN);
    auto corner = [&](float cx, float cz, float sx, float sz) {
        // A quarter circle of 45 m round the corner (cx, cz), from the side along x to the side along z.
        std::vector<Vec2> pts;
        const float r = 45;
        for (int k = 0; k <= 6; ++k) {
            float a = float(k) / 6.f * 90.f * kDeg2Rad;
            pts.push_back({cx - sx * r + sx * r * std::sin(a), cz - sz * r + sz * r * std::cos(a)});
        }
        return pts;
    };
    auto rev = [](std::vector<Vec2> v) {
        std::reverse(v.begin(), v.end());
        return v;
    };
    // Clockwise seen from above, starting at the west spoke.
    L.chain({rW0, rW1, rW2}, ringRoad("Ring Road"));
    L.link(rW2, rN0, ringRoad("Ring Road"), rev(corner(RW, RN, -1, 1)));
    L.link(rN0, rE2, ringRoad("Ring Road"), corner(RE, RN, 1, 1));
    L.chain({rE2, rE1, rE0, rE_1}, ringRoad("Ring Road"));
    L.link(rE_1, rS2, ringRoad("Ring Road"), rev(corner(RE, RS, 1, -1)));
    L.chain({rS2, rS1, rS0}, ringRoad("Ring Road"));
    L.link(rS0, rW0, ringRoad("Ring Road"), corner(RW, RS, -1, -1));
    // Spokes.
    auto spoke = [&](int a, int b, RoadLink l) {
        l.stopAtTo = true;
        L.link(a, b, l);
    };
    // Downtown's west edge keeps its junctions: the ring is reached by Elm and Oak Roads there.
    spoke(at(160, 0), rE0, avenue("Market Avenue"));
    spoke(sub[0][1], rW1, residential("Elm Road"));
    spoke(sub[0][2], rW2, residential("Oak Road"));
    spoke(sub[4][1], rE1, residential("Elm Road"));
    spoke(sub[4][2], rE2, residential("Oak Road"));
    spoke(sub[2][2], rN0, residential("High Street"));
    spoke(at(160, -100), rE_1, works("South Street"));
    const int servicesGate = L.yardGates(0, -155, {1, 0}, 18);
    {
        RoadLink l = residential("High Street");
        l.parkingWidth = 0;
        L.link(at(0, -100), servicesGate, l);
        l.stopAtTo = true;
        L.link(servicesGate, rS1, l);
    }
    L.link(at(160, -100), rS2, residential("East Road"));

    // South of downtown: the fuel and repair services and the tower building site.
    {
        int g20 = at(0, -100), g30 = at(80, -100), dg = at(120, -100), g40 = at(160, -100);
        // The fuel and repair yard, reached from High Street.
        d.pads.push_back({"Services", {-50, 0, -155}, 0, {64, 84}, PadKind::Asphalt});
        L.block({rS1, rS2, g40, dg, g30, g20, servicesGate}, LotKind::BuildingSite, 73);
    }

    // ---- The industrial quarter, east of the ring. ----------------------------------------------------
    int iA0 = L.node(390, -100), iA1 = L.node(390, 0), iA2 = L.node(390, 190);
    int iB0 = L.node(510, -100), iB1 = L.node(510, 0), iB2 = L.node(510, 190);
    L.chain({rE_1, iA0, iB0}, works("Foundry Lane"));
    // The refuse depot's own gate, off Market Avenue: its yard road runs down to the tipping bay, so that
    // the way there enters by the gate, not up to the fence from the ring road.
    const int gM = L.yardGates(300, 0, {0, -1}, 30, false);
    L.chain({rE0, gM, iA1, iB1}, works("Market Avenue"));
    L.chain({rE1, iA2, iB2}, works("Kiln Road"));
    const int gA = L.yardGates(390, -50, {1, 0}, 18), gC = L.yardGates(390, 95, {1, 0}, 18);
    L.chain({iA0, gA, iA1, gC, iA2}, works("Crane Street"));
    L.chain({iB0, iB1, iB2}, works("Forge Street"));
    L.block({rE_1, iA0, gA, iA1, gM, rE0}, LotKind::Yard, 81);     // the refuse depot
    L.block({iA0, iB0, iB1, iA1, gA}, LotKind::Yard, 82);          // the tow pound
    L.block({rE0, gM, iA1, gC, iA2, rE1}, LotKind::Industry, 83);  // warehouses
    L.block({iA1, iB1, iB2, iA2, gC}, LotKind::Yard, 84);          // the machine yard

    // ---- The docks, on the water south of the industrial quarter. -------------------------------------
    int dA0 = L.node(390, -300), dB0 = L.node(510, -300), dC0 = L.node(630, -300);
    int dA1 = L.node(390, -430), dB1 = L.node(510, -430), dC1 = L.node(630, -430);
    L.link(iA0, dA0, works("Dock Road"));
    L.link(iB0, dB0, works("Harbour Road"));
    L.chain({dA0, dB0, dC0}, works("Quay Street"));
    L.chain({dA1, dB1, dC1}, works("Wharf Road"));
    L.link(dA0, dA1, works("Dock Road"));
    const int gD = L.yardGates(510, -365, {1, 0}, 18);
    L.chain({dB0, gD, dB1}, works("Harbour Road"));
    L.link(dC0, dC1, works("Pier Lane"));
    L.link(rS2, dA0, ringRoad("Harbour Link"), {{230, -250}, {300, -290}});
    L.block({dA0, dA1, dB1, gD, dB0}, LotKind::Containers, 91);
    L.block({dB0, gD, dB1, dC1, dC0}, LotKind::Yard, 92);  // the car terminal
    // The quay: a concrete apron from Wharf Road to the water's edge.
    int quayGate = L.node(510, -470, 6, false);
    L.link(dB1, quayGate, driveway("Quay Gate"));
    d.pads.push_back({"Quay", {510, 0, -515}, 0, {300, 90}, PadKind::Concrete});

    // ---- The countryside: west beyond the woods. -----------------------------------------------------
    // A yard's driveway from a road node to the edge of its pad, at the pad's height.
    auto yard = [&](int from, Vec2 gateAt, const char* road, const char* name, Vec2 centre, Vec2 size, PadKind kind,
                    float sink = 0) {
        // Level with the road it leaves, so that the driveway stays flat (a pit sinks below it).
        float y = net.nodes[size_t(from)].position.y - sink;
        d.pads.push_back({name, {centre.x, y, centre.y}, 0, size, kind});
        int g = net.addNode({gateAt.x, y, gateAt.y}, 6, false);
        L.link(from, g, driveway(road), {}, false);
        return y;
    };
    int cFuel = L.node(-470, 0, 12);
    int cW = L.node(-540, 0, 14);
    int cS = L.node(-550, 130, 12);
    int cF = L.node(-560, 250, 14);
    int cN = L.node(-490, 430, 12);  // south of the orchard farm's gate
    int cA = L.node(-560, 520, 14);
    int cQ = L.node(-560, -150, 12);  // east of the quarry, its gate to the west
    int cL = L.node(-560, -300, 14);
    int cR = L.node(-160, -540, 14);
    // The roads from the city: each crosses the woods, where the scenery switches.
    L.link(rW0, cFuel, country("West Highway"));
    L.link(rW2, cF, country("Oak Lane"), {{-340, 300}, {-440, 270}});
    L.link(rS0, cR, country("Refinery Road"), {{-100, -300}, {-165, -420}});
    L.link(rN0, cA, country("North Road"), {{-80, 470}, {-260, 560}, {-420, 575}});
    // Roads within the countryside, in loops so that no through road ends.
    L.link(cFuel, cW, country("West Highway"));
    L.link(cW, cS, country("Farm Lane"), {{-530, 70}});
    L.link(cS, cF, country("Farm Lane"), {{-575, 190}});
    const int cC = L.node(-540, 330, 12);  // where the lane to the race circuit leaves Airfield Road
    L.link(cF, cC, country("Airfield Road"));
    L.link(cC, cN, country("Airfield Road"), {{-470, 390}});
    // Round the orchard farm's west side, clear of its yard.
    L.link(cN, cA, country("Airfield Road"), {{-540, 440}, {-550, 480}});
    // South from the west highway past the quarry's gate to the landfill, well clear of the pit.
    L.link(cW, cQ, country("Quarry Road"), {{-520, -110}});
    L.link(cQ, cL, country("Tip Road"), {{-575, -210}});
    L.link(cL, cR, country("Refinery Road"), {{-460, -380}, {-330, -470}, {-240, -520}});
    // Yards off the country roads.
    yard(cFuel, {-470, 25}, "Fuel Station", "Country Fuel", {-470, 45}, {56, 40}, PadKind::Asphalt);
    yard(cF, {-612, 250}, "Farm Gate", "Farm", {-650, 250}, {76, 60}, PadKind::Gravel);
    yard(cN, {-490, 463}, "Orchard Gate", "Farm 2", {-490, 488}, {60, 50}, PadKind::Gravel);
    yard(cS, {-586, 130}, "Field Gate", "Stunt Field", {-641, 130}, {110, 110}, PadKind::Grass);
    yard(cQ, {-640, -150}, "Quarry Gate", "Quarry", {-690, -140}, {100, 104}, PadKind::Gravel, 3.5f);
    yard(cL, {-614, -300}, "Tip Gate", "Landfill", {-660, -300}, {92, 90}, PadKind::Gravel);
    yard(cR, {-160, -584}, "Refinery Gate", "Refinery", {-160, -650}, {190, 132}, PadKind::Concrete);
    // The airfield: an apron with a hangar, a taxiway to the runway along x, and open asphalt for drifting.
    float air = yard(cA, {-560, 560}, "Airfield Gate", "Apron", {-560, 590}, {110, 60}, PadKind::Concrete);
    d.pads.push_back({"Taxiway", {-560, air, 634}, 0, {24, 30}, PadKind::Asphalt});
    d.pads.push_back({"Runway", {-560, air, 665}, 90, {34, 340}, PadKind::Asphalt});
    d.pads.push_back({"Drift Pad", {-660, air, 590}, 0, {90, 60}, PadKind::Asphalt});
    // The race circuit: a closed loop on the open land west of the farm.
    {
        int c0 = L.node(-700, 330, 10, false), c1 = L.node(-700, 430, 10, false);
        L.link(cC, c0, driveway("Circuit Lane"), {{-620, 334}});
        L.link(c0, c1, circuit("Circuit"), {{-740, 340}, {-752, 380}, {-740, 420}});
        L.link(c1, c0, circuit("Circuit"), {{-660, 440}, {-640, 380}, {-660, 320}});
    }

    for (size_t i = 0; i < net.links.size(); ++i) levelAtJunctions(net, int(i));

    // ---- Named sites. --------------------------------------------------------------------------------
    // Kerb space on Market Avenue (its kerb lane is 7 m off the centre).
    L.site(siteName::TaxiStop, {40, 0, 5.25f}, 270, {3, 0, 12});
    L.site(siteName::BusStop, {-40, 0, -5.25f}, 90, {3, 0, 14});
    // Services block (x -80..0, z -210..-100): fuel to the south, repair to the north.
    L.site(siteName::FuelYard, {-45, 0, -175}, 90, {4, 0, 8});
    L.site(siteName::RepairYard, {-40, 0, -140}, 0, {5, 0, 9});
    // Kerbside stops in the suburbs' parking lanes.
    L.site(siteName::FuelStationElmRoad, {-40, 0, 190 - 4.65f}, 90, {2.3f, 0, 24});
    L.site(siteName::RepairStationOakRoad, {40, 0, 280 - 4.65f}, 90, {2.3f, 0, 24});
    L.site(siteName::TowerSite, {80, 0, -160}, 0, {14, 0, 14});
    L.site(siteName::TowerSiteGate, {22, 0, -155}, 90, {8, 0, 4});
    L.site(siteName::Hospital, {120, 0.15f, 126}, 90, {4, 0, 9});
    L.site(siteName::HousePlot, {-120, 0.15f, 235}, 0, {36, 0, 44});
    L.site(siteName::HouseSite, {40, 0, 235}, 0, {30, 0, 40});
    L.site(siteName::GarbageDepot, {350, 0, -72}, 0, {4, 0, 10});
    L.site(siteName::GarbageTip, {300, 0, -46}, 180, {6, 0, 12});
    L.site(siteName::TowYard, {450, 0, -50}, 0, {20, 0, 30});
    L.site(siteName::WarehouseBay, {340, 0, 51}, -90, {4.4f, 0, 18});
    L.site(siteName::MachineYard, {450, 0, 95}, 0, {60, 0, 110});
    L.site(siteName::ContainerYard, {480, 0, -365}, 270, {8, 0, 16});
    L.site(siteName::CarTerminal, {570, 0, -365}, 0, {60, 0, 90});
    L.site(siteName::DockQuay, {440, 0, -540}, 90, {4, 0, 20});
    L.site(siteName::DockRamp, {590, 0, -520}, 180, {5, 0, 20});
    L.site(siteName::SpeedCamera1, {-330, 0, 0}, 270, {8, 0, 180});
    L.site(siteName::SpeedCamera2, {510, 0, -200}, 180, {8, 0, 180});
    L.siteOnPad(siteName::CountryFuel, {-470, 44}, 0, {4, 0, 8});  // in line with the gate
    L.siteOnPad(siteName::FarmYard, {-650, 250}, 270, {4, 0, 14});
    L.siteOnPad(siteName::FarmYard2, {-490, 490}, 0, {4, 0, 14});
    L.siteOnPad(siteName::Quarry, {-690, -150}, 180, {6, 0, 12});
    L.siteOnPad(siteName::MachineYard2, {-715, -115}, 0, {40, 0, 40});
    L.siteOnPad(siteName::QuarryGate, {-644, -150}, 270, {8, 0, 4});
    L.siteOnPad(siteName::RefineryFill, {-200, -640}, 180, {4, 0, 16});
    L.siteOnPad(siteName::RefineryEmpty, {-120, -640}, 180, {4, 0, 16});
    L.siteOnPad(siteName::RefineryGate, {-160, -588}, 180, {8, 0, 4});
    L.siteOnPad(siteName::Landfill, {-670, -300}, 270, {8, 0, 14});
    L.siteOnPad(siteName::LandfillGate, {-618, -300}, 270, {8, 0, 4});
    L.siteOnPad(siteName::AirfieldApron, {-560, 595}, 0, {30, 0, 30});
    L.siteOnPad(siteName::Runway, {-715, 665}, 90, {30, 0, 320});
    L.siteOnPad(siteName::DriftPad, {-660, 590}, 0, {80, 0, 50});
    L.siteOnPad(siteName::StuntField, {-641, 130}, 0, {100, 0, 100});
    {
        const RoadNetwork& n = d.roads;
        Vec3 s = n.nodes[size_t(L.findNode(-700, 330))].position;
        L.site(siteName::RaceCircuit, s, 0, {12, 0, 6});
    }

    // ---- Where the scenery switches: in the woods on each road between city and countryside. ----------
    // Each connecting road runs from the city to the countryside: its gate is where it enters the country.
    for (size_t i = 0; i < net.links.size(); ++i) {
        const RoadLink& l = net.links[i];
        if (!l.kerbs || d.zoneAt(net.nodes[size_t(l.from)].position) != Zone::City ||
            d.zoneAt(net.nodes[size_t(l.to)].position) != Zone::Countryside)
            continue;
        auto line = net.sampled(int(i), 2);
        for (size_t k = 1; k < line.size(); ++k)
            if (d.zoneAt(line[k]) == Zone::Countryside) {
                // Thirty metres short of the border (samples are 2 m apart), deep in the woods.
                size_t j = k > 15 ? k - 15 : 0;
                Vec3 dir = glm::normalize(line[std::min(j + 1, line.size() - 1)] - line[j]);
                d.gates.push_back({line[j], dir, l.halfWidth() * 2 + 6});
                break;
            }
    }

    d.area = Bounds::fromMinMax({-760, -10, -760}, {760, 80, 760});
    d.areaSize = 100;
    return d;
}

}  // namespace hy::world
