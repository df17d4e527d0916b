#pragma once
#include <map>
#include <tuple>

#include "content/models/kit/MeshBuilder.h"
#include "engine/render/Mesh.h"

// Geometry checks shared by the content tests.
namespace meshcheck {

using hy::Vec3;

inline std::tuple<long, long, long> quant(Vec3 p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

/// Directed edges that have no opposite partner once equal positions are welded: 0 for a closed,
/// consistently wound surface.
inline int openEdges(const hy::Mesh& m) {
    std::map<std::tuple<long, long, long>, int> ids;
    auto id = [&](uint32_t v) {
        auto k = quant(m.positions[v]);
        auto it = ids.find(k);
        if (it != ids.end()) return it->second;
        int n = int(ids.size());
        ids[k] = n;
        return n;
    };
    std::map<std::pair<int, int>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        int a = id(m.indices[t]), b = id(m.indices[t + 1]), c = id(m.indices[t + 2]);
        if (a == b || b == c || a == c) continue;
        edges[{a, b}]++;
        edges[{b, c}]++;
        edges[{c, a}]++;
    }
    int open = 0;
    for (auto& [e, n] : edges) {
        auto it = edges.find({e.second, e.first});
        int back = it == edges.end() ? 0 : it->second;
        if (back != n) open += std::abs(n - back);
    }
    return open;
}

/// Volume enclosed, positive when front faces (b - a) x (c - a) point out.
inline double signedVolume(const hy::Mesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        v += double(glm::dot(a, glm::cross(b, c)));
    }
    return v / 6.0;
}

/// Triangles whose vertex normals disagree with their winding (normal · face normal ≤ 0).
inline int normalsAgainstWinding(const hy::Mesh& m) {
    int bad = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
        Vec3 f = glm::cross(m.positions[i[1]] - m.positions[i[0]], m.positions[i[2]] - m.positions[i[0]]);
        if (glm::length(f) < 1e-10f) continue;
        for (uint32_t k : i)
            if (glm::dot(m.normals[k], f) <= 0) {
                ++bad;
                break;
            }
    }
    return bad;
}

/// Triangles facing toward `center` (for convex shapes around it).
inline int facesInward(const hy::Mesh& m, Vec3 center) {
    int bad = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        Vec3 f = glm::cross(b - a, c - a);
        if (glm::length(f) < 1e-10f) continue;
        if (glm::dot(f, (a + b + c) / 3.f - center) <= 0) ++bad;
    }
    return bad;
}

}  // namespace meshcheck
