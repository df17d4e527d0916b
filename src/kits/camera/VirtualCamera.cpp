/*
 * Keeps a registry of cameras and works out a damped pose for each one that is updated.
 * updateState asks desiredPosition for a goal, moves part of the way there, aims from the place it
 * reached, and stores the result in state_ and in the object's transform. While valid_ is false
 * there is no earlier pose to lag behind, so the next update takes its goal undamped.
 */
#include "kits/camera/VirtualCamera.h"

#include <algorithm>

#include "engine/scene/Time.h"

namespace hy::cam {

namespace {
std::vector<Ref<VirtualCamera>>& registry() {
    static std::vector<Ref<VirtualCamera>> r;
    return r;
}
uint64_t gSerial = 0;
}  // namespace

CameraState blend(const CameraState& a, const CameraState& b, float t) {
    t = clamp01(t);
    CameraState s;
    s.position = glm::mix(a.position, b.position, t);
    // A quaternion and its negative are the same turn; matching the signs makes the blend go the
    // short way round.
    Quat rb = glm::dot(a.rotation, b.rotation) < 0 ? -b.rotation : b.rotation;
    s.rotation = glm::normalize(glm::slerp(a.rotation, rb, t));
    s.lens.fieldOfView = lerpUnclamped(a.lens.fieldOfView, b.lens.fieldOfView, t);
    s.lens.nearClipPlane = lerpUnclamped(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    s.lens.farClipPlane = lerpUnclamped(a.lens.farClipPlane, b.lens.farClipPlane, t);
    s.lens.dutch = lerpUnclamped(a.lens.dutch, b.lens.dutch, t);
    return s;
}

float damp(float seconds, float dt) {
    // Without a lag the result is 1 even when no time passes; with one, a step of no time gives 0.
    if (seconds <= 0 || dt <= 0) return dt <= 0 && seconds > 0 ? 0.f : 1.f;
    // With seconds 0.3 and dt 0.1 this is 1 - exp(-1.53), so about 0.78 of the gap closes.
    return 1.f - std::exp(-4.6f * dt / seconds);
}

std::vector<Ref<VirtualCamera>> VirtualCamera::allLive() {
    auto& r = registry();
    std::erase_if(r, [](const Ref<VirtualCamera>& c) { return !c; });
    std::vector<Ref<VirtualCamera>> out;
    for (auto& c : r)
        if (c->live()) out.push_back(c);
    return out;
}

void VirtualCamera::onEnable() {
    serial_ = ++gSerial;
    valid_ = false;
    Ref<VirtualCamera> me(this);
    auto& r = registry();
    if (std::find(r.begin(), r.end(), me) == r.end()) r.push_back(me);
}

// The entry stays in the registry: allLive skips it through live(), and onEnable finds it again
// instead of adding a second.
void VirtualCamera::onDisable() {}

Quat VirtualCamera::offsetFrame() const {
    Object* f = follow.tryGet();
    if (!f) return identityQuat();
    switch (followSpace) {
        case FollowSpace::World:
            return identityQuat();
        case FollowSpace::Target:
            return f->transform().rotation();
        case FollowSpace::TargetYaw: {
            Vec3 fwd = f->transform().forward();
            fwd.y = 0;
            // A target that faces straight up or down has no heading to turn with, so world axes
            // stand in.
            if (glm::length(fwd) < 1e-4f) return identityQuat();
            return lookRotation(glm::normalize(fwd));
        }
    }
    return identityQuat();
}

Vec3 VirtualCamera::desiredPosition(float) {
    Object* f = follow.tryGet();
    if (!f) return transform().position();
    return f->transform().position() + offsetFrame() * followOffset;
}

Quat VirtualCamera::desiredRotation(Vec3 from) {
    Object* l = lookAt.tryGet();
    if (!l) return follow ? offsetFrame() : transform().rotation();
    Vec3 d = l->transform().position() + lookAtOffset - from;
    if (glm::length(d) < 1e-4f) return state_.rotation;
    return lookRotation(glm::normalize(d));
}

void VirtualCamera::updateState(float dt) {
    int64_t frame = time::frameCount();
    // After snap() valid_ is false, so a second call in the same frame still recomputes.
    if (frame == updatedFrame_ && valid_) return;  // once a frame, whoever asks
    updatedFrame_ = frame;
    Vec3 want = desiredPosition(dt);
    Vec3 pos = want;
    if (valid_) {
        // Damp in the offset's frame so that each axis lags on its own.
        Quat frameRot = offsetFrame();
        Quat inv = glm::inverse(frameRot);
        Vec3 cur = inv * state_.position, tgt = inv * want;
        // A damping of 0 on y gives k.y = 1: height is matched at once while the other axes lag.
        Vec3 k{damp(positionDamping.x, dt), damp(positionDamping.y, dt), damp(positionDamping.z, dt)};
        pos = frameRot * (cur + (tgt - cur) * k);
    }
    Quat rot = desiredRotation(pos);
    if (valid_) {
        Quat prev = state_.rotation;
        if (glm::dot(prev, rot) < 0) rot = -rot;
        rot = glm::normalize(glm::slerp(prev, rot, damp(aimDamping, dt)));
    }
    if (lens.dutch != 0) rot = rot * angleAxis(lens.dutch, axis::forward);
    state_.position = pos;
    state_.rotation = rot;
    state_.lens = lens;
    state_.lens.dutch = 0;  // already in the rotation
    valid_ = true;
    // The object marks where the view is, for scripts and gizmos.
    transform().setPose(pos, rot);
}

}  // namespace hy::cam
