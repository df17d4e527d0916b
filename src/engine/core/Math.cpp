/*
 * Holds the longer rotation and smoothing functions, all of them free of shared state; smoothDamp
 * keeps its velocity with the caller.
 */
#include "engine/core/Math.h"

namespace hy {

Vec3 eulerAngles(const Quat& qIn) {
    Mat3 m = glm::mat3_cast(glm::normalize(qIn));
    auto R = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the value just past 1, where asin gives NaN.
    float sx = std::clamp(-R(1, 2), -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // Gimbal lock: fold all of the turn about the vertical into y.
        z = 0;
        // With x at 90 only y - z can be told: y 50, z 20 reads back as y 30, z 0.
        y = std::atan2(R(1, 2) < 0 ? R(0, 1) : -R(0, 1), R(0, 0));
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(Vec3 fwd, Vec3 upv) {
    float len = glm::length(fwd);
    if (len < 1e-9f) return identityQuat();
    Vec3 f = fwd / len;
    Vec3 r = glm::cross(upv, f);
    // When up is parallel to forward the cross product vanishes, so another axis stands in.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? axis::up : axis::right, f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    Mat3 m(r, u, f);  // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(m));
}

float smoothDamp(float cur, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = cur - target;
    float orig = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance worked on: a maxSpeed of 10 and a smoothTime of 0.5 allow 5 units.
    change = std::clamp(change, -maxChange, maxChange);
    target = cur - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the real target; it then lands there with no velocity
    // left.
    if ((orig - cur > 0.f) == (out > orig)) {
        out = orig;
        velocity = dt > 0 ? (out - orig) / dt : 0.f;
    }
    return out;
}

}  // namespace hy
