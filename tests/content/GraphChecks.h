#pragma once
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

}  // namespace graphcheck
