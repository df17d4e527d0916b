#pragma once
#include "engine/core/Math.h"

namespace hy {

class Transform;

namespace ik {

/// Bends the chain upper → mid → end so that `end` reaches `target`, or points straight at it when
/// it is out of reach. The bend stays on the side it already has; a straight chain bends towards
/// `pole` (a world point). Writes the world rotations of `upper` and `mid` only.
void solveTwoBone(Transform& upper, Transform& mid, Transform& end, Vec3 target, Vec3 pole);

/// Turns `bone` so that its local `forwardAxis` points at `target`, by `weight` (0..1) of the way and
/// at most `maxDegrees` away from where the animation left it.
void lookAt(Transform& bone, Vec3 forwardAxis, Vec3 target, float weight, float maxDegrees = 80);

}  // namespace ik
}  // namespace hy
