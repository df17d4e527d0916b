#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "GraphChecks.h"
#include "content/world/District.h"
#include "content/world/RoadMesher.h"

using namespace hy;
using namespace hy::world;
using graphcheck::reachedFromFirst;

namespace {

// A crossroads at the origin with four arms of 100 m, the east-west road wider.
RoadNetwork crossroads() {
    RoadNetwork n;
    int c = n.addNode({0, 0, 0}, 8);
    int e = n.addNode({100, 0, 0}), w = n.addNode({-100, 0, 0});
    int no = n.addNode({0, 0, 100}), s = n.addNode({0, 0, -100});
    RoadLink wide;
    wide.lanesForward = wide.lanesBackward = 2;
    wide.pavementWidth = 5;
    RoadLink narrow;
    narrow.parkingWidth = 2.3f;
    for (int to : {e, w}) {
        wide.from = c;
        wide.to = to;
        n.addLink(wide);
    }
    for (int to : {no, s}) {
        narrow.from = c;
        narrow.to = to;
        n.addLink(narrow);
    }
    return n;
}

float area2(const std::vector<Vec3>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec3 &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.z - v.x * u.z;
    }
    return a;
}

}  // namespace

TEST(RoadNetwork, OffsetLinesStayFiniteOverRepeatedPointsAndTurnsBack) {
    const std::vector<Vec3> lines[] = {{{0, 0, 0}, {0, 0, 0}, {10, 0, 0}},
                                       {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}},
                                       {{0, 0, 0}, {5, 0, 0}, {0, 0, 0}}};
    for (const auto& line : lines) {
        auto out = offsetLine(line, 3);
        ASSERT_EQ(out.size(), line.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_TRUE(std::isfinite(out[i].x) && std::isfinite(out[i].z)) << i;
            EXPECT_NEAR(glm::length(out[i] - line[i]), 3, 1e-3) << i;
        }
    }
}

TEST(RoadNetwork, JunctionCornersAndLinkEndsMeet) {
    auto n = crossroads();
    auto arms = n.linksAt(0);
    ASSERT_EQ(arms.size(), 4u);
    // Sorted counter-clockwise on the map: each arm a quarter turn after the one before.
    for (size_t i = 0; i < 4; ++i) {
        Vec2 a = n.leaving(arms[i], 0), b = n.leaving(arms[(i + 1) % 4], 0);
        EXPECT_NEAR(a.x * b.y - a.y * b.x, 1.f, 1e-4f);
    }
    auto armTo = [&](Vec2 dir) {
        for (int l : arms)
            if (glm::dot(n.leaving(l, 0), dir) > 0.9f) return l;
        return -1;
    };
    auto outline = n.junctionOutline(0, 6);
    EXPECT_EQ(outline.size(), 4u * 7u);
    EXPECT_GT(area2(outline), 0.f);  // counter-clockwise on the map
    for (int l : arms) {
        LinkEnd e = n.linkEnd(l, 0);
        float w = n.links[size_t(l)].halfWidth();
        EXPECT_NEAR(glm::length(e.left - e.right), 2 * w, 1e-3f);
        // The carriageway starts where the kerb's curve ends: the crossing road's half width plus the radius.
        float other =
            n.links[size_t(arms[(size_t(std::find(arms.begin(), arms.end(), l) - arms.begin()) + 1) % 4])].halfWidth();
        EXPECT_NEAR(e.setback, other + 8, 1e-3f);
        // Both edge points are on the outline.
        bool l0 = false, r0 = false;
        for (auto& p : outline) {
            l0 |= glm::length(p - e.left) < 1e-3f;
            r0 |= glm::length(p - e.right) < 1e-3f;
        }
        EXPECT_TRUE(l0 && r0);
    }
    // Lot corners sit behind both pavements.
    Vec3 lot = n.lotCorner(0, armTo({1, 0}), armTo({0, 1}));
    EXPECT_NEAR(lot.x, 5.8f + 3.5f, 1e-3f);  // behind the north road's kerb and pavement
    EXPECT_NEAR(lot.z, 7.0f + 5.0f, 1e-3f);  // behind the east road's
}

TEST(RoadNetwork, LanesKeepRightAndTheGraphIsConnectedBothWays) {
    auto n = crossroads();
    auto lanes = n.lanes();
    EXPECT_EQ(lanes.size(), 2u * 4u + 2u * 2u);
    for (auto& l : lanes) {
        ASSERT_GE(l.points.size(), 2u);
        Vec3 dir = glm::normalize(l.points.back() - l.points.front());
        Vec3 centre = l.points.front();
        // Right of travel is -left: the lane's offset from the road's centre line points to the right.
        const RoadLink& link = n.links[size_t(l.link)];
        Vec3 a = n.nodes[size_t(link.from)].position, b = n.nodes[size_t(link.to)].position;
        Vec3 roadDir = glm::normalize(b - a);
        Vec3 off = centre - (a + roadDir * glm::dot(centre - a, roadDir));
        Vec3 rightOfTravel(dir.z, 0, -dir.x);
        EXPECT_GT(glm::dot(off, rightOfTravel), 0.f);
        EXPECT_NEAR(glm::length(off), (float(l.index) + 0.5f) * link.laneWidth, 1e-3f);
    }
    auto g = n.crossroadGraph(20);
    EXPECT_EQ(g.size(), 5u + 4u * 4u);  // nodes, then four points inside each 100 m link
    for (size_t i = 0; i < g.size(); ++i)
        for (int nb : g[i].neighbours) {
            auto& back = g[size_t(nb)].neighbours;
            EXPECT_NE(std::find(back.begin(), back.end(), int(i)), back.end());
            EXPECT_NEAR(glm::length(g[size_t(nb)].position - g[i].position), 20.f, 1e-3f);
        }
    EXPECT_EQ(reachedFromFirst(g), g.size());
}

TEST(RoadNetwork, MeshesFaceUpAndCoverRoadsKerbsAndPavements) {
    auto n = crossroads();
    models::MeshBuilder vis, solid;
    buildRoads(
        n, [&](Vec3) -> models::MeshBuilder& { return vis; }, [&](Vec3) -> models::MeshBuilder& { return solid; });
    auto m = solid.build("solid");
    // Sample heights along a line across the east arm: road at 0, kerb and pavement at 0.15, nothing beyond.
    auto heightAt = [&](float x, float z) {
        float best = -1;
        for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
            Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                 c = m->positions[m->indices[t + 2]];
            Vec3 nrm = glm::cross(b - a, c - a);
            if (nrm.y <= 1e-6f) continue;  // only surfaces facing up
            // Barycentric test in x, z.
            auto s = [](Vec3 p, Vec3 q, float x, float z) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
            float d0 = s(a, b, x, z), d1 = s(b, c, x, z), d2 = s(c, a, x, z);
            bool in = (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
            if (!in) continue;
            float y = a.y - (nrm.x * (x - a.x) + nrm.z * (z - a.z)) / nrm.y;
            best = std::max(best, y);
        }
        return best;
    };
    EXPECT_NEAR(heightAt(50, 0), 0.f, 1e-3f);
    EXPECT_NEAR(heightAt(50, 6.9f), 0.f, 1e-3f);
    EXPECT_NEAR(heightAt(50, 9.f), 0.15f, 1e-3f);
    EXPECT_NEAR(heightAt(50, -9.f), 0.15f, 1e-3f);
    EXPECT_NEAR(heightAt(50, 13.f), -1.f, 1e-3f);
    EXPECT_NEAR(heightAt(0, 0), 0.f, 1e-3f);           // the junction
    EXPECT_NEAR(heightAt(8.5f, 10.5f), 0.15f, 1e-3f);  // the corner's paving
    EXPECT_NEAR(heightAt(-50, 7.5f), 0.15f, 1e-3f);
    EXPECT_NEAR(heightAt(0, 50), 0.f, 1e-3f);
    EXPECT_NEAR(heightAt(7.5f, 50), 0.15f, 1e-3f);
    EXPECT_GT(vis.triangleCount(), solid.triangleCount());  // markings are drawn, not solid
}

TEST(District, LotsSitesAndGraphAgreeWithTheRoads) {
    auto d = downtown();
    ASSERT_FALSE(d.blocks.empty());
    auto inside = [](const std::vector<Vec3>& poly, Vec3 p) {
        bool in = false;
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const Vec3 &a = poly[i], &b = poly[j];
            if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x) in = !in;
        }
        return in;
    };
    for (auto& b : d.blocks) {
        auto lot = lotOutline(d, b);
        ASSERT_GE(lot.size(), 4u);
        EXPECT_GT(area2(lot), 0.f);
        // The lot lies inside the ring of its nodes, behind the pavements.
        std::vector<Vec3> ring;
        for (int n : b.nodes) ring.push_back(d.roads.nodes[size_t(n)].position);
        for (auto& p : lot) EXPECT_TRUE(inside(ring, p));
    }
    // Named sites stand on the lots of their blocks, at road level for yard and bay.
    auto lotOf = [&](LotKind k) {
        for (auto& b : d.blocks)
            if (b.kind == k) return lotOutline(d, b);
        return std::vector<Vec3>{};
    };
    for (auto n : {siteName::DepotTractor, siteName::DepotTrailer}) {
        ASSERT_TRUE(d.site(n)) << n;
        EXPECT_TRUE(inside(lotOf(LotKind::Depot), d.site(n)->position)) << n;
    }
    EXPECT_TRUE(inside(lotOf(LotKind::DeliverySite), d.site(siteName::DeliveryBay)->position));
    for (auto& p : lotOf(LotKind::Depot)) EXPECT_LT(p.y, 0.01f);
    // The yard leaves room to swing a tractor and trailer round: 25 m clear ahead of the trailer's pin.
    const Site* tr = d.site(siteName::DepotTrailer);
    Vec3 pinSide = tr->position + euler(0, tr->yaw, 0) * Vec3(0, 0, tr->size.z * 0.5f + 25);
    EXPECT_TRUE(inside(lotOf(LotKind::Depot), pinSide));
    // Every lane has a road; the graph reaches every node.
    EXPECT_FALSE(d.roads.lanes().empty());
    auto g = d.roads.crossroadGraph(20);
    EXPECT_EQ(reachedFromFirst(g), g.size());
}
