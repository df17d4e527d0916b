#pragma once
#include "engine/core/Math.h"

namespace hy {

/// A half-line from `origin` along the unit vector `direction`, in world space.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Ray() = default;
    Ray(Vec3 o, Vec3 d) : origin(o), direction(glm::length(d) > 0 ? glm::normalize(d) : Vec3{0, 0, 1}) {}
};

}  // namespace hy
