#include "playtest/scenarios/Streets.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>

#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace playtest {

std::vector<Vec3> Streets::way(Vec3 from, Vec3 fwd, Vec3 to, Vec3 toFwd) const {
    auto [l0, t0] = nearestLink(from);
    auto [l1, t1] = nearestLink(to);
    // In a yard the way leaves and arrives by the yard's gate.
    const bool fromYard = offRoad(from), toYard = offRoad(to);
    if (fromYard) l0 = nearestGate(from);
    if (toYard) l1 = nearestGate(to);
    const auto& a = d.roads.links[size_t(l0)];
    const auto& b = d.roads.links[size_t(l1)];
    // Leave by the end ahead; arrive from the end behind the destination.
    const Vec3 dirA = node(a.to) - node(a.from);
    const int start = fromYard ? a.from : glm::dot(dirA, fwd) >= 0 ? a.to : a.from;
    const Vec3 dirB = node(b.to) - node(b.from);
    const int goal = toYard ? b.from : glm::dot(dirB, toFwd) >= 0 ? b.from : b.to;
    (void)t0;
    (void)t1;
    std::vector<int> nodes;
    if (l0 != l1 || glm::dot(to - from, fwd) < 0) {
        // Searched over (node, the node come from), so that the way never turns back on itself at a
        // junction, which a truck with a car on its hook cannot do.
        const int n = int(d.roads.nodes.size());
        auto key = [n](int node, int from) { return node * (n + 1) + (from + 1); };
        std::vector<float> dist(size_t(n) * size_t(n + 1), std::numeric_limits<float>::max());
        std::vector<int> prev(dist.size(), -1);
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        const int came = a.from == start ? a.to : a.from;
        dist[size_t(key(start, came))] = 0;
        open.push({0, key(start, came)});
        int found = -1;
        while (!open.empty()) {
            auto [dn, k] = open.top();
            open.pop();
            if (dn > dist[size_t(k)]) continue;
            const int node = k / (n + 1), from = k % (n + 1) - 1;
            // Arrive at the last junction from elsewhere than the destination's own road: the truck goes
            // on into that road without turning back.
            const int beyond = b.from == goal ? b.to : b.from;
            if (node == goal && (from != beyond || toYard)) {
                found = k;
                break;
            }
            for (auto [m, l] : arms[size_t(node)]) {
                if (m == from && arms[size_t(node)].size() > 1) continue;
                // Nor into a yard's driveway that is not the way's end: there is no turning back in it.
                if (arms[size_t(m)].size() == 1 && m != goal) continue;
                const float w = world::polylineLength(d.roads.centreline(l));
                const int mk = key(m, node);
                if (dn + w < dist[size_t(mk)]) {
                    dist[size_t(mk)] = dn + w;
                    prev[size_t(mk)] = k;
                    open.push({dn + w, mk});
                }
            }
        }
        for (int k = found; k >= 0; k = prev[size_t(k)]) nodes.push_back(k / (n + 1));
        std::reverse(nodes.begin(), nodes.end());
    }
    if (getenv("PLAYTEST_DEBUG")) {
        fmt::print("DEBUG links {} {} start {} goal {}\n", l0, l1, start, goal);
        for (int n : nodes) fmt::print("DEBUG node {:.1f} {:.1f}\n", node(n).x, node(n).z);
    }
    // Corners: the junctions in order, with the links' bends between them.
    struct Corner {
        Vec3 at;
        float offIn, offOut;
        float kerb = 7;  // the radius of the junction's kerbs
    };
    std::vector<Corner> corners;
    int lastLink = l0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        int nextLink = l1;
        if (i + 1 < nodes.size())
            for (auto [m, l] : arms[size_t(nodes[i])])
                if (m == nodes[i + 1]) nextLink = l;
        corners.push_back(
            {node(nodes[i]), laneOffset(lastLink), laneOffset(nextLink), d.roads.nodes[size_t(nodes[i])].cornerRadius});
        if (i + 1 < nodes.size()) {
            auto line = d.roads.centreline(nextLink);
            if (d.roads.links[size_t(nextLink)].from != nodes[i]) std::reverse(line.begin(), line.end());
            for (size_t k = 1; k + 1 < line.size(); ++k)
                corners.push_back({line[k], laneOffset(nextLink), laneOffset(nextLink)});
        }
        lastLink = nextLink;
    }
    std::vector<Vec3> out;
    Vec3 prev = from;
    if (fromYard) {
        out.push_back(flatten(node(a.to)));
        prev = node(a.to);
    }
    auto rightOf = [](Vec3 v) { return Vec3(v.z, 0, -v.x); };
    for (size_t i = 0; i < corners.size(); ++i) {
        const Corner& c = corners[i];
        const Vec3 next = i + 1 < corners.size() ? corners[i + 1].at : toYard ? node(b.to) : to;
        // Into the first junction along the road it starts on, wherever on it the truck stands (in a
        // parking lane, or just short of the junction).
        if (i == 0 && !fromYard && !nodes.empty()) {
            auto line = d.roads.centreline(l0);
            if (a.to != nodes[0]) std::reverse(line.begin(), line.end());
            prev = line[line.size() - 2];
        }
        Vec3 dIn = c.at - prev, dOut = next - c.at;
        dIn.y = dOut.y = 0;
        if (glm::length(dIn) < 1e-3f || glm::length(dOut) < 1e-3f) {
            prev = c.at;
            continue;
        }
        dIn = glm::normalize(dIn);
        dOut = glm::normalize(dOut);
        const float turn = signedAngle(dIn, dOut, axis::up);
        if (std::fabs(turn) < 20) {
            out.push_back(c.at + rightOf(dIn) * c.offIn);
            // Onto a road of another width: into its lane within the next few metres.
            if (std::fabs(c.offIn - c.offOut) > 0.3f) out.push_back(c.at + dOut * 12.f + rightOf(dOut) * c.offOut);
        } else {
            turnPoints(out, c.at, dIn, dOut, turn, c.offIn, c.offOut, c.kerb);
        }
        prev = c.at;
    }
    if (toYard) {
        // Through the gate and on straight into the yard before turning for the place; the turn in at the
        // gate ends at the gate.
        const Vec3 g0 = flatten(node(b.from)), g1 = flatten(node(b.to));
        const Vec3 gd = glm::normalize(g1 - g0);
        while (!out.empty() && glm::dot(flatten(out.back()) - g0, gd) > glm::dot(g1 - g0, gd) - 4) out.pop_back();
        out.push_back(flatten(node(b.to)));
        out.push_back(flatten(node(b.to) + glm::normalize(flatten(node(b.to) - node(b.from))) * 8.f));
    }
    for (auto& p : out) p.y = 0;
    return out;
}

const Streets& streets() {
    static const Streets s;
    return s;
}

}  // namespace playtest
