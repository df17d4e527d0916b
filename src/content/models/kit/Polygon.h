#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace hy::models {

/// Twice the signed area of a closed 2D outline: positive when it runs counter-clockwise (x right, y up).
float signedArea2(const std::vector<Vec2>& outline);
/// The outline running counter-clockwise.
std::vector<Vec2> counterClockwise(std::vector<Vec2> outline);
/// Splits a simple polygon (either winding, no holes) into triangles by ear clipping; returns index triples
/// into `outline`, each in the outline's own winding. Degenerate input gives fewer (or no) triangles.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& outline);
/// Moves each corner of a counter-clockwise outline inward by `distance` along its mitre (capped at three
/// times the distance on sharp corners).
std::vector<Vec2> inset(const std::vector<Vec2>& ccwOutline, float distance);

// ---- Outlines -------------------------------------------------------------------------------------
/// A circle of `segments` corners, counter-clockwise, starting on +x.
std::vector<Vec2> circle(float radius, int segments, Vec2 center = Vec2(0));
/// Points on an arc from `fromDeg` to `toDeg` (counter-clockwise from +x), both ends included.
std::vector<Vec2> arc(Vec2 center, float radius, float fromDeg, float toDeg, int segments);

}  // namespace hy::models
