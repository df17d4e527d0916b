/*
 * Each step picks a virtual camera, updates it, mixes in the previous one while a blend is
 * running, and writes the result to the object's pose and Camera lens. The last result stays in
 * output_, which seeds the next blend.
 */
#include "kits/camera/CameraBrain.h"

#include "engine/render/Camera.h"
#include "engine/scene/Time.h"

namespace hy::cam {

Ref<VirtualCamera> CameraBrain::choose() const {
    Ref<VirtualCamera> best;
    for (auto& c : VirtualCamera::allLive()) {
        // On equal priority the camera enabled last wins.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->enableSerial() > best->enableSerial()))
            best = c;
    }
    return best;
}

void CameraBrain::onLateUpdate() { step(ignoreTimeScale ? time::unscaledDeltaTime() : time::deltaTime()); }

void CameraBrain::step(float dt) {
    Ref<VirtualCamera> pick = choose();
    if (!pick) return;  // nothing to show: leave the camera where it is
    if (pick != active_) {
        // The very first camera has nothing to blend from, so it cuts in.
        bool first = !active_ && !blendFrom_;
        from_ = active_;
        active_ = pick;
        if (!first && blendTime > 0) {
            blendFrom_ = output_;
            blendElapsed_ = 0;
            blendDuration_ = blendTime;
        } else {
            blendFrom_.reset();
        }
    }
    active_->updateState(dt);
    CameraState out = active_->state();
    if (blendFrom_) {
        blendElapsed_ += dt;
        // Blend from the old camera as it moves on, when it is still live; else from where it was.
        CameraState a = *blendFrom_;
        if (from_ && from_->live()) {
            from_->updateState(dt);
            a = from_->state();
        }
        // blendDuration_ is above zero here, because a blend starts only with a positive
        // blendTime. The easing is flat at both ends: t = 0.25 gives about 0.16, and t = 0.5 gives
        // 0.5.
        float t = clamp01(blendElapsed_ / blendDuration_);
        float eased = t * t * (3 - 2 * t);
        out = blend(a, out, eased);
        if (t >= 1)
            blendFrom_.reset();
        else
            blendFrom_ = a;
    }
    output_ = out;
    transform().setPose(out.position, out.rotation);
    if (auto cam = object().get<Camera>()) {
        cam->fieldOfView = out.lens.fieldOfView;
        cam->nearClipPlane = out.lens.nearClipPlane;
        cam->farClipPlane = out.lens.farClipPlane;
    }
}

}  // namespace hy::cam
