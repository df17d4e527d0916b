#pragma once
#include <vector>

#include "content/models/kit/MeshBuilder.h"

namespace hy::models {

/// A cheap ambient-occlusion bake into vertex colours: darker in concave corners (where another surface
/// faces a vertex within `radius`) and near the ground. Convex shapes keep their colour.
struct OcclusionBake {
    float radius = 0.6f;    ///< metres within which facing surfaces darken a vertex
    float strength = 0.6f;  ///< darkening of a vertex in a fully closed corner, 0..1
    /// Vertices within `groundFade` metres above `groundY` darken toward it (0: no ground term).
    float groundY = 0;
    float groundFade = 0;
    float groundStrength = 0.35f;
    /// Share of the darkening multiplied into red, green and blue; all of it goes into alpha.
    float colorShare = 0.55f;
    /// Slots left as they are (glass, whose alpha is opacity, and lamps).
    std::vector<int> skipSlots;
};

/// Bakes occlusion into the builder's vertex colours (call once, after merging everything that touches).
void bakeOcclusion(MeshBuilder& b, const OcclusionBake& settings = {});

/// The occlusion factor (1 = open, lower = darker) of a point with normal `n` among the builder's
/// triangles, as the bake works it out; exposed for tests and for placing decals.
float occlusionAt(const MeshBuilder& b, Vec3 p, Vec3 n, const OcclusionBake& settings = {});

}  // namespace hy::models
