#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace hy::anim {

/// How a curve passes between two keys.
enum class Interp {
    Step,    ///< holds the earlier key's value
    Linear,  ///< straight line (slerp for rotations)
    Smooth,  ///< cubic through the neighbouring keys (Catmull-Rom; squad-like for rotations)
};

/// A keyed value over time, in seconds from the start of its clip. Keys are kept sorted by time;
/// before the first key the first value holds, after the last the last value holds.
template <class T>
class Curve {
public:
    struct Key {
        float time = 0;
        T value{};
    };
    Interp interp = Interp::Smooth;
    /// The first and last keys are one point of a cycle (looping clips): smooth curves then pass
    /// through the ends without a kink.
    bool cyclic = false;

    Curve() = default;
    explicit Curve(Interp i) : interp(i) {}

    /// Adds a key, replacing one at the same time.
    Curve& key(float time, T value);
    float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

    /// The value at `time` (clamped to the keyed range).
    T evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

using FloatCurve = Curve<float>;
using Vec3Curve = Curve<Vec3>;
using QuatCurve = Curve<Quat>;

}  // namespace hy::anim
