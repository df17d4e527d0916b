#pragma once
#include <algorithm>
#include <set>
#include <vector>

#include "content/world/RoadNetwork.h"

// Checks on road graphs shared by the content tests.
namespace graphcheck {

/// How many points of the graph its first one reaches.
inline size_t reachedFromFirst(const std::vector<hy::world::GraphPoint>& g) {
    std::set<int> seen{0};
    std::vector<int> todo{0};
    while (!todo.empty()) {
        int p = todo.back();
        todo.pop_back();
        for (int nb : g[size_t(p)].neighbours)
            if (seen.insert(nb).second) todo.push_back(nb);
    }
    return seen.size();
}

/// How far, across the ground, `p` lies from the polyline `line`.
inline float toPolyline(const std::vector<hy::Vec3>& line, hy::Vec3 p) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        hy::Vec2 a{line[i].x, line[i].z}, b{line[i + 1].x, line[i + 1].z}, q{p.x, p.z};
        hy::Vec2 ab = b - a;
        float t = std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
        best = std::min(best, glm::length(q - (a + ab * t)));
    }
    return best;
}

/// How far, across the ground, `p` lies from the nearest centre line of the network's roads.
inline float toRoad(const hy::world::RoadNetwork& net, hy::Vec3 p) {
    float best = 1e9f;
    for (size_t i = 0; i < net.links.size(); ++i) best = std::min(best, toPolyline(net.centreline(int(i)), p));
    return best;
}

}  // namespace graphcheck
