#pragma once
#include <algorithm>
#include <vector>

#include "content/world/RoadNetwork.h"

// Checks on road graphs shared by the content tests.
namespace graphcheck {

/// Which of `n` nodes node 0 reaches, going from each node to the nodes `next(node)` lists.
template <class Next>
std::vector<bool> reachedFromNodeZero(size_t n, Next next) {
    std::vector<bool> seen(n, false);
    std::vector<int> todo{0};
    seen[0] = true;
    while (!todo.empty()) {
        int p = todo.back();
        todo.pop_back();
        for (int nb : next(p))
            if (!seen[size_t(nb)]) seen[size_t(nb)] = true, todo.push_back(nb);
    }
    return seen;
}

/// How many points of the graph its first one reaches.
inline size_t reachedFromFirst(const std::vector<hy::world::GraphPoint>& g) {
    auto seen = reachedFromNodeZero(
        g.size(), [&](int p) -> const auto& { return g[size_t(p)].neighbours; });
    return size_t(std::count(seen.begin(), seen.end(), true));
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
