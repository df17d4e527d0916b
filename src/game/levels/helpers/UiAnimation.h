#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace hy {
class Camera;
class CanvasGroup;
class ScrollRect;
class Text;
namespace tween {
class TweenAnimation;
}
namespace cam {
class VirtualCamera;
}
}  // namespace hy

/// Fades a panel group in, with a smooth step, a moment after it is shown.
class CanvasGroupAnimator : public hy::Component {
public:
    hy::Ref<hy::CanvasGroup> canvasGroup;
    float delay = 1;
    float duration = 1;

    void onEnable() override;

private:
    hy::Routine FadeInCanvasGroup();
};

/// A colour gradient laid over a UI graphic each time it is drawn: its bottom (or, `Horizontal`, its left)
/// edge takes one colour and its top (right) edge the other, in place of the graphic's own colour.
class Gradient1 : public hy::MeshEffect {
public:
    /// An 8-bit colour.
    struct Rgba {
        uint8_t r = 255, g = 255, b = 255, a = 255;
        bool operator==(const Rgba&) const = default;
    };
    /// Top (right) and bottom (left) colours while `colourBool` is set.
    Rgba Color1{255, 255, 255, 255}, Color2{0, 0, 0, 255};
    /// Top (right) and bottom (left) colours otherwise.
    Rgba Color3{255, 255, 255, 255}, Color4{0, 0, 0, 255};
    bool Horizontal = false;
    bool colourBool = true;

    /// From `b` at t = 0 to `a` at t = 1 (t clamped), each channel cut to an integer.
    static Rgba lerp(Rgba b, Rgba a, float t);
    /// The 8-bit form of a colour, each channel rounded.
    static Rgba of(hy::Color c);
    /// A graphic with no height (no width) takes the middle of the gradient.
    void modifyMesh(std::vector<hy::ui::UiVertex>& vertices, size_t first, float groupAlpha) override;
};

/// Types a text out over `revealDuration` seconds.
class GradualTextDisplay : public hy::Component {
public:
    hy::Ref<hy::Text> displayText;
    std::string targetText;
    float revealDuration = 1;

    void onStart() override;

private:
    hy::Routine RevealTextOverTime();
};

/// Shows the player that a list scrolls: it starts at the top and glides to the bottom once.
class ScrollBarAnimator : public hy::Component {
public:
    /// The list whose vertical position plays the scroll bar's value (1 at the top).
    hy::Ref<hy::ScrollRect> scrollbar;
    float xTime = 1;
    float yTime = 1;

    void onStart() override;

private:
    hy::Routine AnimateScrollbar();
};

/// Reveals buttons one after another: each button's tween waits a little longer than the one before.
class VelvinScript : public hy::Component {
public:
    float initialDelay = 0, delayFactor = 0.1f, duration = 0.3f;
    std::vector<hy::Ref<hy::tween::TweenAnimation>> Buttons;
    /// Buttons come in pairs that share a delay; only the first of each pair is shown.
    bool duplicateButtons = false;

    void Activate();
    void onStart() override;
};

/// Shakes its camera and punches the field of view, at most once per cooldown. The shake is laid over the
/// pose and field of view that the camera holds after each frame, so that it shows as well on a camera that
/// a rig places anew every frame (add the effect after the rig) as on one that stands still.
class CameraShakeEffect : public hy::Component {
public:
    float shakeDuration = 0.5f;   ///< seconds
    float shakeIntensity = 0.1f;  ///< metres
    int shakeVibrato = 10;        ///< shakes a second
    float shakeRandomness = 90;   ///< degrees that each shake may turn from straight back across
    bool useFalloff = true;
    float fovShakeAmount = 2;  ///< degrees wider at the punch's height
    float fovShakeDuration = 0.5f;
    float shakeCooldown = 0.5f;
    hy::Ref<hy::Camera> mainCamera;
    float nextShakeTime = 0;

    void ShakeCamera();
    void onStart() override;
    void onLateUpdate() override;

private:
    std::vector<hy::Vec3> points_;  ///< the shake's offsets, one per shake, the last one zero
    double shakeStart_ = -1, punchStart_ = -1;
    hy::Vec3 offset_{0};  ///< what was laid over the pose at the last frame
    float fovOffset_ = 0;
    hy::Vec3 written_{0};  ///< the pose and view as left at the last frame
    float writtenFov_ = 0;
    bool wrote_ = false;
};

/// A field-of-view pulse on the active virtual camera of its list when enabled.
class PembricTest : public hy::Component {
public:
    std::vector<hy::Ref<hy::cam::VirtualCamera>> virtualCameras;
    int index = 0;

    void onEnable() override;
};

/// Orbits its object (a camera) around `target` as the player drags on it.
class FreeCameraDrag : public hy::Component, public hy::PointerHandler {
public:
    hy::Ref<hy::Object> target;
    float sensitivity = 1.5f;
    hy::Vec2 startMousePos{0};

    void onStart() override;
    bool wantsDrag() const override { return enabled(); }
    void onBeginDrag(const hy::PointerEvent& e) override;
    void onDrag(const hy::PointerEvent& e) override;
};
