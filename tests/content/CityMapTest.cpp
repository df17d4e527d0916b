#include <gtest/gtest.h>

#include <set>

#include "GraphChecks.h"
#include "content/world/District.h"

using namespace hy;
using namespace hy::world;

namespace {

bool insidePolygon(const std::vector<Vec3>& poly, Vec3 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec3 &a = poly[i], &b = poly[j];
        if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x) in = !in;
    }
    return in;
}

/// Distance in x, z from p outside a pad's rectangle (0 inside).
float outsidePad(const Pad& pad, Vec3 p, float grow = 0) {
    float c = std::cos(pad.yaw * kDeg2Rad), s = std::sin(pad.yaw * kDeg2Rad);
    Vec2 v{p.x - pad.position.x, p.z - pad.position.z};
    Vec2 local{v.x * c - v.y * s, v.x * s + v.y * c};
    Vec2 out = glm::max(glm::abs(local) - pad.size * 0.5f - Vec2(grow), Vec2(0));
    return glm::length(out);
}

using graphcheck::toPolyline;

class CityMap : public ::testing::Test {
protected:
    static void SetUpTestSuite() { d = new District(city()); }
    static void TearDownTestSuite() { delete d; }
    static District* d;
};
District* CityMap::d = nullptr;

}  // namespace

TEST_F(CityMap, EverySiteCanBeDrivenTo) {
    const RoadNetwork& net = d->roads;
    // The crossroad graph is all one piece.
    auto g = net.crossroadGraph(20);
    EXPECT_EQ(graphcheck::reachedFromFirst(g), g.size());

    // Pads are reached when a road ends on their edge, or when they touch a reached pad at the same height.
    std::vector<bool> reached(d->pads.size(), false);
    for (size_t i = 0; i < d->pads.size(); ++i)
        for (size_t n = 0; n < net.nodes.size(); ++n)
            if (outsidePad(d->pads[i], net.nodes[n].position, 2) == 0 &&
                std::fabs(net.nodes[n].position.y - d->pads[i].position.y) < 0.05f && net.linksAt(int(n)).size() == 1)
                reached[i] = true;
    for (int pass = 0; pass < 4; ++pass)
        for (size_t i = 0; i < d->pads.size(); ++i)
            for (size_t j = 0; j < d->pads.size(); ++j)
                if (reached[j] && !reached[i] && std::fabs(d->pads[i].position.y - d->pads[j].position.y) < 0.05f &&
                    outsidePad(d->pads[i], d->pads[j].position) <
                        glm::length(d->pads[j].size) * 0.5f)  // overlapping or touching
                    reached[i] = true;
    for (size_t i = 0; i < d->pads.size(); ++i)
        EXPECT_TRUE(reached[i]) << "pad " << d->pads[i].name << " has no way in";

    std::vector<std::vector<Vec3>> lots;
    for (auto& b : d->blocks) lots.push_back(lotOutline(*d, b));
    std::set<std::string> names;
    for (const Site& s : d->sites) {
        EXPECT_TRUE(names.insert(s.name).second) << "two sites called " << s.name;
        bool onRoad = graphcheck::toRoad(net, s.position) < 9;
        bool onLot = false, onPad = false;
        float surface = 0;
        for (auto& lot : lots)
            if (insidePolygon(lot, s.position)) {
                onLot = true;
                surface = lot[0].y;
            }
        for (size_t i = 0; i < d->pads.size(); ++i)
            if (outsidePad(d->pads[i], s.position) == 0) {
                onPad = reached[i];
                surface = d->pads[i].position.y;
            }
        if (onRoad && !onLot && !onPad) {
            // A kerbside site stands on the road, which follows the ground.
            surface = groundHeight(*d, s.position.x, s.position.z);
        }
        EXPECT_TRUE(onRoad || onLot || onPad) << s.name << " is off every road, lot and yard";
        EXPECT_NEAR(s.position.y, surface, 0.02f) << s.name << " floats or sinks";
        EXPECT_EQ(d->zoneAt(s.position) == Zone::Countryside,
                  s.position.x < -395 || (s.position.z < -395 && s.position.x < 90))
            << s.name;
    }
    // The levels' downtown sites keep their places.
    const District town = downtown();
    for (const Site& s : town.sites) {
        const Site* c = d->site(s.name);
        ASSERT_TRUE(c) << s.name;
        EXPECT_EQ(c->position, s.position) << s.name;
        EXPECT_EQ(c->yaw, s.yaw) << s.name;
    }
}

TEST_F(CityMap, EveryRoadIntoTheCountrysideSwitchesTheSceneryInTheWoods) {
    const RoadNetwork& net = d->roads;
    int crossings = 0;
    for (size_t i = 0; i < net.links.size(); ++i) {
        const RoadLink& l = net.links[i];
        Zone a = d->zoneAt(net.nodes[size_t(l.from)].position), b = d->zoneAt(net.nodes[size_t(l.to)].position);
        if (a == b) continue;
        ++crossings;
        auto line = net.centreline(int(i));
        bool gated = false;
        for (auto& g : d->gates)
            if (toPolyline(line, g.position) < 1) {
                gated = true;
                // It points into the countryside and spans the road.
                EXPECT_EQ(d->zoneAt(g.position + g.along * 60.f), Zone::Countryside) << l.name;
                EXPECT_GE(g.width, l.halfWidth() * 2) << l.name;
            }
        EXPECT_TRUE(gated) << l.name << " crosses into the countryside with no switch";
    }
    EXPECT_GE(crossings, 3);
    // Out of sight: no yard or block within 70 m of a switch.
    for (auto& g : d->gates) {
        for (auto& p : d->pads) EXPECT_GT(outsidePad(p, g.position), 70.f) << p.name;
        for (auto& b : d->blocks)
            for (Vec3 q : lotOutline(*d, b)) EXPECT_GT(glm::length(Vec2{q.x - g.position.x, q.z - g.position.z}), 70.f);
    }
}

TEST_F(CityMap, ThroughRoadsKeepOffTheYards) {
    // Only a yard's own driveway runs onto its pad: a road through a yard, or through a pit, would lead
    // the navigator and the traffic over its floor and its banks.
    const RoadNetwork& net = d->roads;
    for (size_t i = 0; i < net.links.size(); ++i) {
        const RoadLink& l = net.links[i];
        if (!l.kerbs) continue;  // driveways and circuits
        for (Vec3 p : net.sampled(int(i), 2))
            for (const Pad& pad : d->pads)
                EXPECT_GT(outsidePad(pad, p), l.halfWidth())
                    << l.name << " runs over " << pad.name << " at " << p.x << ", " << p.z;
    }
}

TEST_F(CityMap, RoadsClimbGently) {
    const RoadNetwork& net = d->roads;
    // Roads climb no more than 8 % anywhere.
    for (size_t i = 0; i < net.links.size(); ++i) {
        auto line = net.centreline(int(i));
        for (size_t k = 0; k + 1 < line.size(); ++k) {
            Vec3 u = line[k + 1] - line[k];
            float run = glm::length(Vec2{u.x, u.z});
            if (run > 1) {
                EXPECT_LT(std::fabs(u.y) / run, 0.08f) << net.links[i].name;
            }
        }
    }
    // The map is about a kilometre and a half across, and every named kind of place is on it.
    EXPECT_GE(d->extent.size().x, 1400.f);
    EXPECT_GE(d->sites.size(), 40u);
}

TEST_F(CityMap, RoadsMeetJunctionsAtTheirHeight) {
    // A junction is flat at its node's height; a road on a slope that met it lower or higher would leave a
    // step that a truck cannot climb.
    const RoadNetwork& net = d->roads;
    int checked = 0;
    for (size_t i = 0; i < net.links.size(); ++i) {
        const RoadLink& l = net.links[i];
        auto line = net.centreline(int(i));
        std::vector<float> at{0};
        for (size_t k = 1; k < line.size(); ++k)
            at.push_back(at.back() + glm::length(Vec2{line[k].x - line[k - 1].x, line[k].z - line[k - 1].z}));
        auto heightAt = [&](float s) {
            for (size_t k = 1; k < line.size(); ++k)
                if (at[k] >= s)
                    return glm::mix(line[k - 1].y, line[k].y, (s - at[k - 1]) / std::max(at[k] - at[k - 1], 1e-3f));
            return line.back().y;
        };
        for (int node : {l.from, l.to}) {
            if (net.linksAt(node).size() < 2) continue;
            const float edge = net.linkEnd(int(i), node).setback + 1;
            if (edge > at.back() * 0.45f) continue;
            const float s = node == l.from ? edge : at.back() - edge;
            EXPECT_NEAR(heightAt(s), net.nodes[size_t(node)].position.y, 0.05f)
                << l.name << " at node " << node << ", " << edge << " m from it";
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}
