#pragma once
#include <vector>

#include "content/models/kit/MeshBuilder.h"

/// The modelling kit's solids. Each adds closed, outward-facing geometry to a builder in the builder's
/// current colour, slot and transform. Edges are chamfered by `bevel` metres where a shape takes one.
namespace hy::models {

/// A box of `size` around `center` with every edge and corner chamfered by `bevel` (0: sharp).
void box(MeshBuilder& b, Vec3 center, Vec3 size, float bevel = 0);
/// A box from its lower corner to its upper corner.
inline void boxFromTo(MeshBuilder& b, Vec3 lo, Vec3 hi, float bevel = 0) { box(b, (lo + hi) * 0.5f, hi - lo, bevel); }

/// A closed outline in the x-y plane (either winding, concave allowed) extruded along z from -depth/2 to
/// +depth/2, its rims chamfered by `bevel`. Side walls are shaded smooth across corners that turn by less
/// than `smoothDegrees` (0: every side flat).
void extrude(MeshBuilder& b, const std::vector<Vec2>& outline, float depth, float bevel = 0, float smoothDegrees = 0);

/// Options of a sweep or lathe.
struct SweepOptions {
    bool closedProfile = true;  ///< the profile's last point joins its first
    bool capStart = true;       ///< flat caps on the ends (closed profiles only)
    bool capEnd = true;
    bool smooth = true;  ///< smooth shading along the path (or around the lathe); the profile's corners stay hard
};

/// Sweeps a 2D profile along a path (a loft of rings). The profile's x runs to the right of the path and
/// its y along `up`; it goes counter-clockwise around the solid as seen looking along the path, so that its
/// outside is on the right of each of its segments. Corners of the path are mitred.
void sweep(MeshBuilder& b, const std::vector<Vec2>& profile, const std::vector<Vec3>& path, Vec3 up = axis::up,
           SweepOptions options = {});

/// Joins closed rings of equal size with quads (a loft); ends are capped flat when asked. Fronts face away
/// from each ring's centre, which suits tubes, tanks and bodies that are convex in cross-section.
void loft(MeshBuilder& b, const std::vector<std::vector<Vec3>>& rings, bool capStart = true, bool capEnd = true,
          bool smooth = true);

/// Turns a profile of (radius, height) points about the y axis in `segments` steps. The profile runs with
/// the solid on its left (up the outside, across the top inward); ends off the axis get flat caps. A closed
/// profile (a ring's cross-section, such as a tyre) joins its last point to its first and has no caps.
/// Without `startCap`, the end the profile starts from is left open (a base nothing sees, set in the ground).
void lathe(MeshBuilder& b, const std::vector<Vec2>& profile, int segments, bool smooth = true, bool closed = false,
           bool startCap = true);

/// A cylinder along the y axis from y0 to y1, chamfered by `bevel` at both rims; without `base`, open at y0
/// (for one standing in the ground, whose base nothing sees).
void cylinder(MeshBuilder& b, float radius, float y0, float y1, int segments, float bevel = 0, bool base = true);

/// A flat quad strip lying on the ground (normal up) between two lines, for markings and decals.
void groundQuad(MeshBuilder& b, Vec3 a0, Vec3 a1, Vec3 b1, Vec3 b0);

/// A flat ring lying just above the ground (y = 0.03) round the origin, `width` wide inside `radius`.
void groundRing(MeshBuilder& b, float radius, float width, int segments = 40);

}  // namespace hy::models
