#pragma once

namespace hy::tween {

/// Easing curves: how a tween's progress in [0, 1] maps to how far its value has gone.
/// Back and elastic curves overshoot; every curve starts at 0 and lands exactly on 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased value of progress `t` (clamped to [0, 1]).
float evaluate(Ease ease, float t);

}  // namespace hy::tween
