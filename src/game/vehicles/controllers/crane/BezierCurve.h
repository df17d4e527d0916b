#pragma once
#include <vector>

#include "engine/core/Math.h"

/// Points of a cubic Bézier curve, for drawing a rope.
class BezierCurve {
public:
    /// Fills `allRopeSections` with the curve through control points A to D at t = 0, 0.1, … (while t ≤ 1
    /// in single precision, which stops after 0.9), then D itself: 11 points.
    static void GetBezierCurve(hy::Vec3 A, hy::Vec3 B, hy::Vec3 C, hy::Vec3 D, std::vector<hy::Vec3>& allRopeSections);
    /// The curve's point at `t` by repeated interpolation.
    static hy::Vec3 DeCasteljausAlgorithm(hy::Vec3 A, hy::Vec3 B, hy::Vec3 C, hy::Vec3 D, float t);
};
