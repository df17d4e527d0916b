#pragma once
// The town's roads as a driver reads them from the map, and the way through them from lane to lane.
#include <algorithm>
#include <utility>
#include <vector>

#include "content/world/District.h"
#include "engine/core/Math.h"

namespace playtest {

/// The town's streets as the map shows them: junctions, and the roads between them with their lanes.
struct Streets {
    hy::world::District d = hy::world::city();
    /// For each node, its links as (other node, link).
    std::vector<std::vector<std::pair<int, int>>> arms;

    Streets() {
        arms.resize(d.roads.nodes.size());
        for (size_t i = 0; i < d.roads.links.size(); ++i) {
            const auto& l = d.roads.links[i];
            arms[size_t(l.from)].push_back({l.to, int(i)});
            arms[size_t(l.to)].push_back({l.from, int(i)});
        }
    }
    hy::Vec3 node(int n) const { return d.roads.nodes[size_t(n)].position; }

    /// The link nearest to `p`, and how far along it (0 at `from`, 1 at `to`).
    std::pair<int, float> nearestLink(hy::Vec3 p) const {
        int best = -1;
        float bestD = 1e9f, bestT = 0;
        for (size_t i = 0; i < d.roads.links.size(); ++i) {
            const auto line = d.roads.centreline(int(i));
            float total = hy::world::polylineLength(line), run = 0;
            for (size_t k = 0; k + 1 < line.size(); ++k) {
                hy::Vec3 a = line[k], b = line[k + 1];
                a.y = b.y = p.y = 0;
                const hy::Vec3 ab = b - a;
                const float len = glm::length(ab);
                const float t = len > 0 ? std::clamp(glm::dot(p - a, ab) / (len * len), 0.f, 1.f) : 0.f;
                const float dist = glm::length(a + ab * t - p);
                if (dist < bestD) {
                    bestD = dist;
                    best = int(i);
                    bestT = total > 0 ? (run + t * len) / total : 0;
                }
                run += len;
            }
        }
        return {best, bestT};
    }

    static hy::Vec3 flatten(hy::Vec3 v) { return {v.x, 0, v.z}; }
    static hy::Vec3 pointAlong(const std::vector<hy::Vec3>& line, float t) {
        float total = hy::world::polylineLength(line), want = t * total, run = 0;
        for (size_t k = 0; k + 1 < line.size(); ++k) {
            const float len = glm::length(line[k + 1] - line[k]);
            if (run + len >= want && len > 0) return line[k] + (line[k + 1] - line[k]) * ((want - run) / len);
            run += len;
        }
        return line.back();
    }

    /// How far right of the middle of link `l` its rightmost lane runs.
    float laneOffset(int l) const {
        const auto& k = d.roads.links[size_t(l)];
        return float(std::max(k.lanesForward, k.lanesBackward)) * k.laneWidth - k.laneWidth * 0.5f;
    }

    /// The gate road of the yard nearest to `p` (its `from` is the gate on the street, its `to` inside).
    int nearestGate(hy::Vec3 p) const {
        int best = -1;
        float bestD = 1e9f;
        for (size_t i = 0; i < d.roads.links.size(); ++i) {
            const auto& l = d.roads.links[i];
            if (l.name != "Yard Gate") continue;
            const float dist = glm::length(flatten(node(l.to)) - flatten(p));
            if (dist < bestD) {
                bestD = dist;
                best = int(i);
            }
        }
        return best;
    }

    bool offRoad(hy::Vec3 p) const {
        auto [l, t] = nearestLink(p);
        return glm::length(flatten(pointAlong(d.roads.centreline(l), t)) - flatten(p)) > 7;
    }

    /// The points to drive from `from` (heading `fwd`) to `to`, reached heading `toFwd`: the junctions on
    /// the shortest way, each passed in the right-hand lane and turned from lane to lane (`turnPoints`), and
    /// the roads' bends between them followed in the lane.
    std::vector<hy::Vec3> way(hy::Vec3 from, hy::Vec3 fwd, hy::Vec3 to, hy::Vec3 toFwd) const;
};

/// The town's streets, made once.
const Streets& streets();

}  // namespace playtest
