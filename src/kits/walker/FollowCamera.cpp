#include "kits/walker/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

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

void FollowCamera::onLateUpdate() {
    if (!target) return;
    Vec3 want = target->transform().position() + Vec3(0, height, 0);
    float k = clamp01(followSpeed * time::deltaTime());
    pivot_ = placed_ ? pivot_ + (want - pivot_) * k : want;
    placed_ = true;
    Quat rot = euler(pitch, yaw, 0);
    Vec3 dir = rot * Vec3(0, 0, -1);
    float dist = distance;
    Ref<Rigidbody> own = target->get<Rigidbody>();
    Vec3 from = pivot_;
    float travelled = 0;
    for (int i = 0; i < 4; ++i) {
        RaycastHit hit;
        if (!physics::sphereCast(from, collisionRadius, dir, hit, distance - travelled, collisionMask,
                                 QueryTriggerInteraction::Ignore)) {
            break;
        }
        if (own && hit.rigidbody == own) {
            float step = hit.distance + collisionRadius * 2 + 0.05f;
            travelled += step;
            from += dir * step;
            continue;
        }
        dist = travelled + hit.distance;
        break;
    }
    transform().setPose(pivot_ + dir * std::max(0.2f, dist), rot);
}

}  // namespace hy::walker
