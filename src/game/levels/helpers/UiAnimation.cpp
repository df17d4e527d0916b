/*
 * Plays short interface and camera effects over time. The fade, the typewriter and the scroll hint
 * run as routines: each pass sets a value from the elapsed time and waits a frame, and the end
 * value is written after the loop. The camera shake splits its work, with ShakeCamera preparing
 * offsets and start times and onLateUpdate laying them over the camera each frame. The button
 * reveal relies on a delayed call, the gradient recolours vertices, and the orbit reacts to
 * pointer events.
 */
#include "game/levels/helpers/UiAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "kits/camera/VirtualCamera.h"
#include "kits/tween/Tween.h"
#include "kits/tween/TweenAnimation.h"

using namespace hy;

// ---- Fade-in ---------------------------------------------------------------------------------------------

void CanvasGroupAnimator::onEnable() {
    if (!canvasGroup) canvasGroup = object().get<CanvasGroup>();
    if (!canvasGroup) return;
    // Hidden at once, or the group would show at its old alpha during the delay.
    canvasGroup->alpha = 0;
    start(FadeInCanvasGroup());
}

Routine CanvasGroupAnimator::FadeInCanvasGroup() {
    co_await seconds(delay);
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += time::deltaTime();
        const float t = std::clamp(duration > 0 ? elapsed / duration : 1.f, 0.f, 1.f);
        // Slow at both ends: t = 0.25 gives about 0.156, and t = 0.5 gives 0.5.
        if (canvasGroup) canvasGroup->alpha = t * t * (3 - 2 * t);
        co_await nextFrame();
    }
    // Needed for a duration of 0 as well, since the loop is then skipped.
    if (canvasGroup) canvasGroup->alpha = 1;
}

// ---- Gradient -------------------------------------------------------------------------------------------

Gradient1::Rgba Gradient1::lerp(Rgba b, Rgba a, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // The cast drops the fraction: halfway from 0 to 255 is 127.5 and gives 127, whereas `of`
    // turns 0.5 into 128.
    auto mix = [t](uint8_t from, uint8_t to) { return uint8_t(float(from) + (float(to) - float(from)) * t); };
    return {mix(b.r, a.r), mix(b.g, a.g), mix(b.b, a.b), mix(b.a, a.a)};
}

Gradient1::Rgba Gradient1::of(Color c) {
    auto ch = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void Gradient1::modifyMesh(std::vector<ui::UiVertex>& vertices, size_t first, float groupAlpha) {
    if (first >= vertices.size()) return;
    const int axis = Horizontal ? 0 : 1;
    // Vertices before `first` are neither measured nor recoloured.
    float lo = vertices[first].position[axis], hi = lo;
    for (size_t i = first; i < vertices.size(); ++i) {
        lo = std::min(lo, vertices[i].position[axis]);
        hi = std::max(hi, vertices[i].position[axis]);
    }
    const Rgba a = colourBool ? Color1 : Color3, b = colourBool ? Color2 : Color4;
    for (size_t i = first; i < vertices.size(); ++i) {
        // With edges at 10 and 50, a vertex at 20 gets t = 0.25, which between black and white
        // gives 63 per channel.
        const float t = hi > lo ? (vertices[i].position[axis] - lo) / (hi - lo) : 0.5f;
        const Rgba c = lerp(b, a, t);
        // The vertex colour is replaced outright, so the group's alpha has to be multiplied in
        // here for the gradient to fade with its group.
        vertices[i].color = Vec4(c.r, c.g, c.b, float(c.a) * groupAlpha) / 255.f;
    }
}

// ---- Typewriter ------------------------------------------------------------------------------------------

void GradualTextDisplay::onStart() {
    // A Text on the same object takes precedence over an assigned displayText.
    if (auto own = object().get<Text>()) displayText = own;
    start(RevealTextOverTime());
}

Routine GradualTextDisplay::RevealTextOverTime() {
    const double began = time::time();
    for (float elapsed = 0; elapsed < revealDuration;) {
        // Whole characters of the text, not bytes of a letter written in several.
        const size_t n = size_t(elapsed / revealDuration * float(targetText.size()));
        // UTF-8 continuation bytes have the form 10xxxxxx, so the cut steps back to the start of
        // the letter. In the bytes 6E C3 A9, n = 2 would split the second letter, and the cut
        // becomes 1.
        size_t cut = std::min(n, targetText.size());
        while (cut < targetText.size() && cut > 0 && (uint8_t(targetText[cut]) & 0xC0) == 0x80) --cut;
        if (displayText) displayText->text = targetText.substr(0, cut);
        co_await nextFrame();
        elapsed = float(time::time() - began);
    }
    // Shows the rest after the last partial cut, and the whole text at once when revealDuration is
    // 0.
    if (displayText) displayText->text = targetText;
}

// ---- Scroll hint -----------------------------------------------------------------------------------------

void ScrollBarAnimator::onStart() {
    if (!scrollbar) scrollbar = object().get<ScrollRect>();
    start(AnimateScrollbar());
}

Routine ScrollBarAnimator::AnimateScrollbar() {
    if (scrollbar) scrollbar->setVerticalNormalizedPosition(1);
    co_await seconds(0.2f);
    // yTime is the rest at the top and xTime the length of the glide: with the defaults the list
    // waits 1.2 seconds in all, then moves for 1.
    co_await seconds(yTime);
    for (float elapsed = 0; elapsed < xTime; elapsed += time::deltaTime()) {
        if (scrollbar) scrollbar->setVerticalNormalizedPosition(std::clamp(1 - elapsed / xTime, 0.f, 1.f));
        co_await nextFrame();
    }
    if (scrollbar) scrollbar->setVerticalNormalizedPosition(0);
}

// ---- Staggered buttons -----------------------------------------------------------------------------------

void VelvinScript::onStart() {
    for (size_t i = 0; i < Buttons.size(); ++i) {
        auto& b = Buttons[i];
        if (!b) continue;
        b->object().setActive(false);
        // Integer division rounds down to the even index, so buttons 2 and 3 both get k = 2 and,
        // at the default factor, a delay of 0.2 seconds.
        const size_t k = duplicateButtons ? i / 2 * 2 : i;
        b->delay = delayFactor * float(k);
        b->duration = duration;
    }
    invoke(&VelvinScript::Activate, initialDelay);
}

void VelvinScript::Activate() {
    // In pair mode the odd buttons stay inactive, as onStart left them.
    for (size_t i = 0; i < Buttons.size(); ++i)
        if (Buttons[i] && (!duplicateButtons || i % 2 == 0)) Buttons[i]->object().setActive(true);
}

// ---- Camera shake ----------------------------------------------------------------------------------------

void CameraShakeEffect::onStart() {
    if (!mainCamera) mainCamera = object().get<Camera>();
}

void CameraShakeEffect::ShakeCamera() {
    if (!mainCamera) return;
    const double now = time::time();
    // Each shake heads back across the middle, turned by up to the randomness.
    const int n = std::max(1, int(std::round(std::max(shakeDuration, 0.f) * float(std::max(shakeVibrato, 1)))));
    // Only the direction varies with this angle; each offset's length comes from shakeIntensity
    // and the falloff.
    const float spread = std::clamp(shakeRandomness, 0.f, 180.f);
    points_.assign(size_t(n) + 1, Vec3{0});
    Vec3 dir{1, 0, 0};
    for (int i = 0; i < n; ++i) {
        dir = glm::normalize(euler(random::range(-spread, spread), random::range(-spread, spread), 0) * -dir);
        // The defaults give 0.5 × 10 = 5 shakes, with factors 1, 0.8, 0.6, 0.4 and 0.2.
        const float fade = useFalloff ? 1.f - float(i) / float(n) : 1.f;
        points_[size_t(i)] = dir * shakeIntensity * fade;
    }
    // Set before the cooldown test, so the shake restarts at every call and the cooldown holds
    // back only the field-of-view punch.
    shakeStart_ = now;
    if (now < nextShakeTime) return;
    nextShakeTime = float(now) + shakeCooldown;
    punchStart_ = now;
}

void CameraShakeEffect::onLateUpdate() {
    if (!mainCamera) return;
    Transform& t = mainCamera->object().transform();
    // The pose and view without the shake: a rig that placed the camera this frame has already dropped the
    // last offset; a camera left alone still holds it.
    Vec3 pose = t.localPosition();
    float fov = mainCamera->fieldOfView;
    // An exact match means the old offset is still in the pose. It has to come out before a new
    // one goes in, or offsets would pile up frame after frame.
    if (wrote_ && pose == written_) pose -= offset_;
    if (wrote_ && fov == writtenFov_) fov -= fovOffset_;

    const double now = time::time();
    offset_ = Vec3(0);
    if (shakeStart_ >= 0 && shakeDuration > 0 && !points_.empty()) {
        const float e = float(now - shakeStart_) / shakeDuration;
        if (e >= 1) {
            shakeStart_ = -1;
        } else {
            // Position along the list of points: with 6 points and e = 0.5, `at` is 2.5, halfway
            // from points_[1] to points_[2].
            const float at = std::max(e, 0.f) * float(points_.size() - 1);
            const size_t i = size_t(at);
            const Vec3 from = i == 0 ? Vec3(0) : points_[i - 1];
            offset_ = glm::mix(from, points_[i], at - float(i));
        }
    }
    fovOffset_ = 0;
    if (punchStart_ >= 0 && fovShakeDuration > 0) {
        // The punch lasts twice fovShakeDuration, rising along a sine and falling in a straight
        // line. With an amount of 2, e = 1.5 gives 1 degree.
        const float e = float(now - punchStart_) / fovShakeDuration;
        if (e < 1)
            fovOffset_ = fovShakeAmount * std::sin(std::max(e, 0.f) * kPi * 0.5f);  // out to its height
        else if (e < 2)
            fovOffset_ = fovShakeAmount * (2 - e);  // and back
        else
            punchStart_ = -1;
    }
    // Written with zero offsets too, which puts the camera back after the last shaken frame.
    t.setLocalPosition(pose + offset_);
    mainCamera->fieldOfView = fov + fovOffset_;
    // Read back from the transform and not taken from the sum, so that the next frame's exact
    // comparison sees the value as stored.
    written_ = t.localPosition();
    writtenFov_ = mainCamera->fieldOfView;
    wrote_ = true;
}

// ---- Field-of-view pulse ---------------------------------------------------------------------------------

void PembricTest::onEnable() {
    for (size_t i = 0; i < virtualCameras.size(); ++i) {
        if (!virtualCameras[i] || !virtualCameras[i]->object().activeInHierarchy()) continue;
        index = int(i);
        Ref<PembricTest> self(this);
        tween::value(
            70.f, 60.f, 0.5f,
            [self](float v) {
                // The camera is looked up through `index` at each step, and the component and
                // range are tested again because either may have changed since the tween began.
                if (!self || self->index < 0 || size_t(self->index) >= self->virtualCameras.size()) return;
                if (auto& vc = self->virtualCameras[size_t(self->index)]) vc->lens.fieldOfView = v;
            },
            object().ref())
            .setEase(tween::Ease::InOutSine)
            .setPingPong(1);
    }
}

// ---- Orbit by dragging -----------------------------------------------------------------------------------

void FreeCameraDrag::onStart() {
    if (target) return;
    log::error("No target object assigned to FreeCameraDrag script!");
    // Once disabled, the component also turns drags down through wantsDrag.
    setEnabled(false);
}

void FreeCameraDrag::onBeginDrag(const PointerEvent& e) { startMousePos = e.position; }

void FreeCameraDrag::onDrag(const PointerEvent& e) {
    if (!enabled() || !target) return;
    const Vec2 d = e.position - startMousePos;
    const Vec3 pivot = target->transform().position();
    Transform& t = transform();
    auto orbit = [&](Vec3 axis, float degrees) {
        const Quat q = angleAxis(degrees, axis);
        // Turning position and rotation by the same amount keeps the distance to the pivot and the
        // target's place in the view.
        t.setPosition(pivot + q * (t.position() - pivot));
        t.setRotation(q * t.rotation());
    };
    orbit(axis::up, -d.x * sensitivity);
    // The right axis is read after the first orbit, so the tilt follows the camera's new heading.
    orbit(t.right(), d.y * sensitivity);
    // Each event then turns by its own movement only: 10 units to the right give -15 degrees about
    // the up axis at the default sensitivity.
    startMousePos = e.position;
}
