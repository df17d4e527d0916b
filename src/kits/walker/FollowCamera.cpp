#include "kits/walker/FollowCamera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "kits/camera/ViewBlockers.h"

namespace hy::walker {

void FollowCamera::look(Vec2 delta) {
    yaw += delta.x * lookSensitivity;
    pitch = std::clamp(pitch - delta.y * lookSensitivity, minPitch, maxPitch);
}

void FollowCamera::snap() { placed_ = false; }

void FollowCamera::behindTarget() {
    if (target) {
        const Vec3 f = target->transform().forward();
        if (f.x * f.x + f.z * f.z > 1e-6f) yaw = std::atan2(f.x, f.z) * kRad2Deg;
    }
    snap();
}

void FollowCamera::onEnable() { behindTarget(); }

float FollowCamera::roomAlong(Vec3 from, Vec3 dir, float reach) const {
    Ref<Rigidbody> own = target ? target->get<Rigidbody>() : Ref<Rigidbody>();
    // Nor into a tree's crown, which has no collider.
    reach = cam::ViewBlockers::clearance(from, dir, reach, collisionRadius);
    float travelled = 0;
    for (int i = 0; i < 4; ++i) {
        RaycastHit hit;
        if (!physics::sphereCast(from, collisionRadius, dir, hit, reach - travelled, collisionMask,
                                 QueryTriggerInteraction::Ignore)) {
            return reach;
        }
        if (own && hit.rigidbody == own) {
            float step = hit.distance + collisionRadius * 2 + 0.05f;
            travelled += step;
            from += dir * step;
            continue;
        }
        return travelled + hit.distance;
    }
    return travelled;
}

void FollowCamera::onLateUpdate() {
    if (!target) return;
    Vec3 want = target->transform().position() + Vec3(0, height, 0);
    float k = clamp01(followSpeed * time::deltaTime());
    pivot_ = placed_ ? pivot_ + (want - pivot_) * k : want;
    placed_ = true;
    const float need = std::min(nearest, distance);
    auto backAt = [&](float p) { return euler(p, yaw, 0) * Vec3(0, 0, -1); };
    // Room behind at a pitch, swept once a frame for each pitch asked about (the view that has room is most
    // often the player's own, asked about first and last).
    struct Swept {
        float pitch, room;
    };
    std::array<Swept, 12> swept;
    size_t sweeps = 0;
    auto roomAt = [&](float p) {
        for (size_t i = 0; i < sweeps; ++i)
            if (std::memcmp(&swept[i].pitch, &p, sizeof p) == 0) return swept[i].room;
        const float r = roomAlong(pivot_, backAt(p), distance);
        if (sweeps < swept.size()) swept[sweeps++] = {p, r};
        return r;
    };
    // Where the player's view has no room behind, the least higher view that has; the lift eases off again
    // once the way is clear, and comes at once when it is not.
    float lift = 0;
    if (roomAt(pitch) < need) {
        lift = -1;
        for (float p = pitch + 10; p <= maxPitch + 1e-3f; p += 10)
            if (roomAt(p) >= need) {
                lift = p - pitch;
                break;
            }
    }
    if (lift < 0) {
        // No pitch leaves room behind: just over the head, looking the player's way.
        lift_ = 0;
        const float up = std::max(0.f, roomAlong(pivot_, {0, 1, 0}, overHead));
        transform().setPose(pivot_ + Vec3(0, up, 0), euler(pitch, yaw, 0));
        return;
    }
    lift_ = lift >= lift_ ? lift : lift_ + (lift - lift_) * k;
    float p = std::min(pitch + lift_, maxPitch);
    float dist = roomAt(p);
    if (dist < need) {  // easing back down into something: straight to the view that has room
        lift_ = lift;
        p = std::min(pitch + lift_, maxPitch);
        dist = roomAt(p);
    }
    const Vec3 dir = backAt(p);
    const Vec3 at = pivot_ + dir * std::max(0.2f, dist);
    // Walking along a lorry's flank, a view from behind runs along it, the flank filling half the picture: the
    // camera stands off sideways from what is close beside the way from the walker's head to it, as far as the
    // other side has room, and turns to keep the walker in the middle.
    Vec3 across = glm::cross(Vec3(0, 1, 0), dir);
    if (sideRoom <= 0 || glm::length(across) < 1e-3f) {
        side_ = 0;
        transform().setPose(at, euler(p, yaw, 0));
        return;
    }
    across = glm::normalize(across);
    const float reach = 2 * sideRoom;
    const float rightHere = roomAlong(at, across, reach), leftHere = roomAlong(at, -across, reach);
    float right = rightHere, left = leftHere;
    for (const Vec3& on : {pivot_, (pivot_ + at) * 0.5f}) {
        right = std::min(right, roomAlong(on, across, reach));
        left = std::min(left, roomAlong(on, -across, reach));
    }
    const float offside = std::clamp((right - left) * 0.5f, -0.5f * dist, 0.5f * dist);
    side_ = std::clamp(side_ + (offside - side_) * k, -leftHere, rightHere);
    if (std::fabs(side_) < 1e-4f) {
        transform().setPose(at, euler(p, yaw, 0));
        return;
    }
    const Vec3 from = at + across * side_;
    const Vec3 look = glm::normalize(pivot_ - from);
    transform().setPose(
        from, euler(-std::asin(std::clamp(look.y, -1.f, 1.f)) * kRad2Deg, std::atan2(look.x, look.z) * kRad2Deg, 0));
}

}  // namespace hy::walker
