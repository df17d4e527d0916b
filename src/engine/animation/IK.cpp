#include "engine/animation/IK.h"

#include "engine/scene/Object.h"

namespace hy::ik {

namespace {

float safeAcos(float v) { return std::acos(std::clamp(v, -1.f, 1.f)); }

Vec3 safeNormalize(Vec3 v, Vec3 fallback) {
    float l = glm::length(v);
    return l > 1e-7f ? v / l : fallback;
}

/// The shortest rotation that turns direction a onto direction b.
Quat fromTo(Vec3 a, Vec3 b) {
    a = safeNormalize(a, axis::forward);
    b = safeNormalize(b, axis::forward);
    float d = glm::dot(a, b);
    if (d > 1 - 1e-7f) return identityQuat();
    Vec3 ax = glm::cross(a, b);
    if (glm::length(ax) < 1e-6f) {
        ax = glm::cross(a, std::fabs(a.x) < 0.9f ? axis::right : axis::up);
    }
    return glm::angleAxis(safeAcos(d), glm::normalize(ax));
}

}  // namespace

void solveTwoBone(Transform& upper, Transform& mid, Transform& end, Vec3 target, Vec3 pole) {
    Vec3 a = upper.position(), b = mid.position(), c = end.position();
    float lab = glm::length(b - a), lcb = glm::length(c - b);
    if (lab < 1e-5f || lcb < 1e-5f) return;
    float reach = glm::length(target - a);
    float lat = std::clamp(reach, 1e-4f, (lab + lcb) * 0.9999f);
    lat = std::max(lat, std::fabs(lab - lcb) * 1.0001f + 1e-4f);

    // The plane of the bend: the current one, or the pole's when the limb is straight.
    Vec3 bendAxis = glm::cross(c - a, b - a);
    if (glm::length(bendAxis) < 1e-6f * lab * lcb) bendAxis = glm::cross(c - a, pole - a);
    if (glm::length(bendAxis) < 1e-9f) bendAxis = glm::cross(c - a, axis::forward);
    bendAxis = safeNormalize(bendAxis, axis::right);

    // 1. Open or close the middle joint so that the chain spans the target distance.
    float acAb0 = safeAcos(glm::dot(safeNormalize(c - a, axis::up), safeNormalize(b - a, axis::up)));
    float baBc0 = safeAcos(glm::dot(safeNormalize(a - b, axis::up), safeNormalize(c - b, axis::up)));
    float acAb1 = safeAcos((lcb * lcb - lab * lab - lat * lat) / (-2 * lab * lat));
    float baBc1 = safeAcos((lat * lat - lab * lab - lcb * lcb) / (-2 * lab * lcb));
    Quat r0 = glm::angleAxis(acAb1 - acAb0, bendAxis);
    Quat r1 = glm::angleAxis(baBc1 - baBc0, bendAxis);
    Quat midWorld = mid.rotation();
    upper.setRotation(glm::normalize(r0 * upper.rotation()));
    mid.setRotation(glm::normalize(r1 * r0 * midWorld));

    // 2. Swing the whole chain so that the end lies on the line to the target.
    Vec3 c2 = end.position();
    Quat swing = fromTo(c2 - a, target - a);
    Quat midWorld2 = mid.rotation();
    upper.setRotation(glm::normalize(swing * upper.rotation()));
    mid.setRotation(glm::normalize(swing * midWorld2));
}

void lookAt(Transform& bone, Vec3 forwardAxis, Vec3 target, float weight, float maxDegrees) {
    weight = clamp01(weight);
    if (weight <= 0) return;
    Quat rot = bone.rotation();
    Vec3 fwd = rot * forwardAxis;
    Vec3 want = target - bone.position();
    if (glm::length(want) < 1e-5f) return;
    Quat full = fromTo(fwd, want);
    float ang = glm::angle(full) * kRad2Deg;
    float allowed = std::min(ang, maxDegrees) * weight;
    if (ang < 1e-4f) return;
    Quat part = glm::slerp(identityQuat(), full, allowed / ang);
    bone.setRotation(glm::normalize(part * rot));
}

}  // namespace hy::ik
