#pragma once
#ifndef GLM_FORCE_XYZW_ONLY
#define GLM_FORCE_XYZW_ONLY
#endif
// Vectors, quaternions and matrices start as zero, identity: a field left unset never holds stray memory.
#ifndef GLM_FORCE_CTOR_INIT
#define GLM_FORCE_CTOR_INIT
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

// Space: metres, kilograms, degrees. Left-handed: x right, y up, z forward.
// Euler order is z, then x, then y; angles read back in [0, 360), x folded into ±90.
namespace hy {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
}  // namespace axis

inline Quat identityQuat() { return Quat(1, 0, 0, 0); }

/// A rotation of `degrees` about `ax` (positive about y turns forward toward right).
inline Quat angleAxis(float degrees, Vec3 ax) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(ax)); }

/// Rotation from Euler angles in degrees, applied z, then x, then y.
inline Quat euler(Vec3 deg) {
    return angleAxis(deg.y, axis::up) * angleAxis(deg.x, axis::right) * angleAxis(deg.z, axis::forward);
}
inline Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }

/// Wraps an angle into [0, 360), with zero as +0.
inline float wrap360(float a) {
    float r = std::fmod(a, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 360.f || r == 0.f) r = r >= 360.f ? 0.f : 0.f + r;
    return r == 0.f ? 0.f : r;
}

/// Euler angles of a rotation in degrees, each in [0, 360), x folded into ±90 before wrapping.
Vec3 eulerAngles(const Quat& q);

/// Shortest signed difference b - a in degrees, in (-180, 180].
inline float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}
/// An angle as a signed value in (-180, 180].
inline float signedAngle(float a) { return deltaAngle(0.f, a); }

inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
inline float moveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
/// Moves toward target by at most maxDelta and lands on it exactly.
inline Vec3 moveTowards(Vec3 cur, Vec3 target, float maxDelta) {
    Vec3 d = target - cur;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.f) return target;
    return cur + d / len * maxDelta;
}
inline float moveTowardsAngle(float cur, float target, float maxDelta) {
    float d = deltaAngle(cur, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(cur, cur + d, maxDelta);
}
/// Angle in degrees between two rotations.
inline float angleBetween(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}
/// Rotates toward target by at most maxDegrees and lands on it exactly.
inline Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float ang = angleBetween(from, to);
    if (ang <= maxDegrees || ang == 0.f) return to;
    return glm::slerp(from, to, maxDegrees / ang);
}
inline float angleBetween(Vec3 a, Vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0.f;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)) * kRad2Deg;
}
/// Signed angle from a to b about `ax`, left-handed (positive turns clockwise seen from +ax).
inline float signedAngle(Vec3 a, Vec3 b, Vec3 ax) {
    float ang = angleBetween(a, b);
    return glm::dot(ax, glm::cross(a, b)) < 0 ? -ang : ang;
}
/// A rotation whose forward is `fwd` and whose up is as close to `upv` as it can be.
Quat lookRotation(Vec3 fwd, Vec3 upv = axis::up);

float smoothDamp(float cur, float target, float& velocity, float smoothTime, float dt, float maxSpeed = 1e30f);

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color hex(unsigned rgb, float a = 1) {
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
    }
    Vec4 vec() const { return {r, g, b, a}; }
    Color withAlpha(float na) const { return {r, g, b, na}; }
    bool operator==(const Color&) const = default;
};
inline Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace hy
