#pragma once
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"

namespace hy {
class Text;
}

/// The number a coin counter shows `t` seconds into a count from `from` to `to` over `duration`:
/// the straight line between them, rounded to the nearest whole number with halves to even.
inline int countUpValue(int from, int to, float t, float duration) {
    if (duration <= 0) return to;
    float f = hy::clamp01(t / duration);
    return int(std::nearbyint(float(from) + float(to - from) * f));
}

/// Counts `label` from `from` up to `to` over `duration` seconds, keeping the seconds so far in `timer`,
/// then stops the coin sound.
hy::Routine countCoinsUp(const hy::Ref<hy::Text>& label, int from, int to, float duration, float& timer);
