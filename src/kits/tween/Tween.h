#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/tween/Ease.h"

namespace hy {
class Object;
}

// Tweens: values, poses and UI properties moved smoothly over time.
//
//     tween::rotateLocal(arm, {0, 0, 80}, 1).setEase(tween::Ease::OutBack).onComplete([this] { ... });
//     tween::value(camera, 70, 60, 0.5f, [cam](float v) { cam->fieldOfView = v; }).setPingPong(1);
//
// A tween starts at the next frame after its delay, takes its start value from the target at that moment,
// runs on scaled game time unless told otherwise, and lands exactly on its end value. A tween whose target
// (or owner) has been destroyed ends quietly, without its completion callback. Tweens are driven in the
// frame's animation phase.
namespace hy::tween {

enum class LoopType {
    Restart,   ///< each loop starts again from the start value
    PingPong,  ///< loops alternate forwards and backwards
};

struct State;

/// A handle to a running tween. Copies refer to the same tween; setters return the handle
/// so that they chain. A handle to a finished tween is harmless: its setters do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<State> s) : s_(std::move(s)) {}

    Tween& setEase(Ease e);
    Tween& setDelay(float seconds);
    /// Plays `count` times in all (-1 for ever), as `type`. A ping-pong's way back counts as one play.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    /// Goes there and back `times` times (-1 for ever), ending where it began.
    Tween& setPingPong(int times = 1);
    /// Runs on real time, also while the game is paused at time scale 0.
    Tween& setUnscaled(bool on = true);
    /// Called once when the last play ends (not when cancelled, unless cancelled with completion).
    Tween& onComplete(std::function<void()> fn);

    /// Stops the tween where it is; with `complete`, jumps to its end and calls its completion first.
    void cancel(bool complete = false);
    /// Still waiting or running.
    bool active() const;
    explicit operator bool() const { return active(); }

    const std::shared_ptr<State>& state() const { return s_; }

private:
    std::shared_ptr<State> s_;
};

/// Tweens a number; `update` gets each value. Bound to `owner` when given: cancelling by that object or
/// destroying it ends the tween.
Tween value(float from, float to, float duration, std::function<void(float)> update, Ref<Object> owner = {});

/// World position.
Tween move(const Ref<Object>& target, Vec3 to, float duration);
/// Local position (under the parent).
Tween moveLocal(const Ref<Object>& target, Vec3 to, float duration);
/// One axis of the local position (0 x, 1 y, 2 z); the others stay free for other tweens.
Tween moveLocalAxis(const Ref<Object>& target, int axis, float to, float duration);
inline Tween moveLocalX(const Ref<Object>& t, float to, float d) { return moveLocalAxis(t, 0, to, d); }
inline Tween moveLocalY(const Ref<Object>& t, float to, float d) { return moveLocalAxis(t, 1, to, d); }
/// World rotation to Euler angles in degrees, the short way round.
Tween rotate(const Ref<Object>& target, Vec3 eulerDegrees, float duration);
Tween rotate(const Ref<Object>& target, Quat to, float duration);
/// Local rotation to Euler angles in degrees, the short way round.
Tween rotateLocal(const Ref<Object>& target, Vec3 eulerDegrees, float duration);
Tween rotateLocal(const Ref<Object>& target, Quat to, float duration);
/// Local scale.
Tween scale(const Ref<Object>& target, Vec3 to, float duration);
/// Opacity of a UI element or sprite: its canvas group when it has one, else its graphic's or sprite's
/// colour alpha.
Tween alpha(const Ref<Object>& target, float to, float duration);
/// Colour of a UI graphic or a sprite.
Tween color(const Ref<Object>& target, Color to, float duration);
/// A UI element's anchored position.
Tween anchoredPosition(const Ref<Object>& target, Vec2 to, float duration);
/// Shakes the local position about where it stands and returns it there: `strength` metres at most,
/// `vibrato` shakes a second, `randomness` in degrees (0 to 180) of how far each shake's direction may
/// turn from the last one's opposite, fading out over the tween when `fadeOut`.
Tween shakePosition(const Ref<Object>& target, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

/// Ends every tween whose target or owner is `target`; with `complete`, each jumps to its end first.
void cancel(const Ref<Object>& target, bool complete = false);
bool isTweening(const Ref<Object>& target);
/// Ends every tween.
void cancelAll();
/// Tweens waiting or running.
int count();

}  // namespace hy::tween
