#pragma once
#include <cmath>

#include "engine/core/Math.h"

/// The number a coin counter shows `t` seconds into a count from `from` to `to` over `duration`:
/// the straight line between them, rounded to the nearest whole number with halves to even.
inline int countUpValue(int from, int to, float t, float duration) {
    if (duration <= 0) return to;
    float f = hy::clamp01(t / duration);
    return int(std::nearbyint(float(from) + float(to - from) * f));
}
