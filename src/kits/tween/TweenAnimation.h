#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "kits/tween/Tween.h"

namespace hy::tween {

/// A tween set up in scene data: plays when the component is enabled (after `delay`), and stops when it is
/// disabled, so that switching the object off and on plays it again.
class TweenAnimation : public Component {
public:
    enum class Kind { Move, LocalMove, Rotate, LocalRotate, Scale, Alpha, Color, AnchoredPosition, ShakePosition };

    Kind kind = Kind::LocalMove;
    /// What moves; empty for this component's own object.
    Ref<Object> target;
    /// The end value: a position, Euler angles, a scale, (alpha, -, -, -), (r, g, b, a) or (x, y, -, -).
    Vec4 to{0};
    /// With `useFrom`, the value is set to `from` first, then tweens to `to`.
    Vec4 from{0};
    bool useFrom = false;
    /// `to` is added to the value the tween starts from.
    bool relative = false;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  ///< plays in all, -1 for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool autoPlay = true;
    float shakeStrength = 1;
    int shakeVibrato = 10;
    float shakeRandomness = 90;
    bool shakeFadeOut = true;
    std::function<void()> completed;

    /// Plays from the start (stopping a tween of this component that still runs).
    void play();
    /// Stops; with `complete`, jumps to the end first.
    void stop(bool complete = false);
    bool isPlaying() const { return tween_.active(); }
    const Tween& tween() const { return tween_; }

    void onEnable() override;
    void onDisable() override;

private:
    Tween tween_;
};

}  // namespace hy::tween
