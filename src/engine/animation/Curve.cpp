/*
 * Stores keys in time order and interpolates between the two that enclose the requested time.
 * Floats and vectors can pass through a cubic that also looks at the keys on either side, while
 * rotations use only the enclosing pair. The binary searches in both key and evaluate rely on the
 * sorted order that key maintains.
 */
#include "engine/animation/Curve.h"

#include <algorithm>

namespace hy::anim {

namespace {

float catmull(float p0, float p1, float p2, float p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f *
           ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}
Vec3 catmull(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    return {catmull(p0.x, p1.x, p2.x, p3.x, t), catmull(p0.y, p1.y, p2.y, p3.y, t), catmull(p0.z, p1.z, p2.z, p3.z, t)};
}

// Uneven key spacing makes a plain Catmull-Rom overshoot; scale the outer points so that their
// tangents match the segment's own span.
template <class V>
V segment(V p0, V p1, V p2, V p3, float t0, float t1, float t2, float t3, float u) {
    float span = t2 - t1;
    // Stretches the outer point to the distance it would have at this segment's spacing. With p0 =
    // 0 at time 0, p1 = 4 at time 2 and t2 = 3, a is 4 - 4 * 1/2 = 2, which keeps the slope of 2 a
    // second. At an end of the curve the outer key equals the inner one, so the other end is
    // mirrored instead of dividing by zero.
    V a = t1 - t0 > 1e-6f ? p1 + (p0 - p1) * (span / (t1 - t0)) : p1 + (p1 - p2);
    V b = t3 - t2 > 1e-6f ? p2 + (p3 - p2) * (span / (t3 - t2)) : p2 + (p2 - p1);
    return catmull(a, p1, p2, b, u);
}

// q and -q are the same rotation; taking the sign nearer to a makes the blend turn the short way.
Quat nlerpPath(Quat a, Quat b) { return glm::dot(a, b) < 0 ? -b : b; }

}  // namespace

template <class T>
Curve<T>& Curve<T>::key(float time, T value) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys_.end() && std::fabs(it->time - time) < 1e-6f)
        it->value = value;
    else
        keys_.insert(it, Key{time, value});
    return *this;
}

template <class T>
T Curve<T>::evaluate(float time) const {
    if (keys_.empty()) return T{};
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The clamps above guarantee a key on both sides. A time exactly on a key makes that key k1
    // with u = 0, so Step changes value right at the key.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    size_t i2 = size_t(it - keys_.begin());
    size_t i1 = i2 - 1;
    const Key& k1 = keys_[i1];
    const Key& k2 = keys_[i2];
    float span = k2.time - k1.time;
    float u = span > 0 ? (time - k1.time) / span : 0.f;
    if (interp == Interp::Step) return k1.value;
    if constexpr (std::is_same_v<T, Quat>) {
        Quat b = nlerpPath(k1.value, k2.value);
        // Averages smoothstep with the linear fraction: u = 0.25 becomes (0.15625 + 0.25) / 2 =
        // 0.203125.
        if (interp == Interp::Smooth) u = u * u * (3 - 2 * u) * 0.5f + u * 0.5f;  // ease a little into each key
        return glm::normalize(glm::slerp(k1.value, b, u));
    } else {
        if (interp == Interp::Linear) return k1.value + (k2.value - k1.value) * u;
        size_t n = keys_.size();
        float period = keys_.back().time - keys_.front().time;
        Key k0 = keys_[i1 > 0 ? i1 - 1 : i1];
        Key k3 = keys_[i2 + 1 < n ? i2 + 1 : i2];
        // The end keys are the same point, so the neighbour beyond an end is the inner key from
        // the other side, moved by one period. With keys at 0, 0.4 and 1, the key before the first
        // sits at -0.6 and the one after the last at 1.4.
        if (cyclic && n > 2) {
            if (i1 == 0) k0 = Key{keys_[n - 2].time - period, keys_[n - 2].value};
            if (i2 == n - 1) k3 = Key{keys_[1].time + period, keys_[1].value};
        }
        return segment<T>(k0.value, k1.value, k2.value, k3.value, k0.time, k1.time, k2.time, k3.time, u);
    }
}

// The template bodies live in this source file, so a curve of another type needs its own line here
// to link.
template class Curve<float>;
template class Curve<Vec3>;
template class Curve<Quat>;

}  // namespace hy::anim
