#pragma once
#include "engine/scene/Component.h"
#include "kits/walker/WalkerInput.h"

namespace hy::walker {

class CharacterMotor;
class FollowCamera;

/// The on-foot player's controls: an on-screen stick (`stick`, written by the UI), or W/A/S/D and the
/// arrows, relative to the follow camera's heading; Shift runs, C crouches, Space jumps. The crouch and
/// jump flags can also be set by on-screen buttons. Fills the motor's input each step.
class PlayerWalkInput : public Component {
public:
    Ref<CharacterMotor> motor;
    Ref<FollowCamera> camera;
    Vec2 stick{0};        ///< -1..1 each axis, y forward
    bool crouch = false;  ///< held (an on-screen crouch toggle writes it)
    bool jump = false;    ///< set by a jump button; consumed by the next step
    bool run = false;     ///< held
    /// Stick deflection above which the character runs.
    float runThreshold = 0.85f;

    /// The input for a stick, heading and flags (pure, for tests and scripts).
    static WalkerInput make(Vec2 stick, float viewYaw, bool run, bool crouch, bool jump);
    /// The direction the held walking keys ask for, -1..1 on each axis, y forward (zero when none are held).
    static Vec2 keyDirection();

protected:
    void onCreate() override;
    void onUpdate() override;
    void onFixedUpdate() override;

private:
    bool keyJump_ = false;
};

}  // namespace hy::walker
