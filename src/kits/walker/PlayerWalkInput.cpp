/*
 * Turns the stick, the held keys and the on-screen flags into the motor's input once per fixed
 * step. A Space press is caught in onUpdate and kept in keyJump_ until a step hands it over and
 * clears it, since a frame can pass without a step.
 */
#include "kits/walker/PlayerWalkInput.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "kits/walker/CharacterMotor.h"
#include "kits/walker/FollowCamera.h"

namespace hy::walker {

WalkerInput PlayerWalkInput::make(Vec2 s, float viewYaw, bool run, bool crouch, bool jump) {
    WalkerInput in;
    float len = glm::length(s);
    // Only shortens: (1, 1) becomes about (0.71, 0.71), while a half-pushed stick keeps its length
    // as a speed share.
    if (len > 1) s /= len;
    // At yaw 90, c is 0 and n is 1, so stick (0, 1) gives move (1, 0).
    float c = std::cos(viewYaw * kDeg2Rad), n = std::sin(viewYaw * kDeg2Rad);
    // Camera right is (cos, -sin) and forward (sin, cos) on the x, z plane.
    in.move = {s.x * c + s.y * n, -s.x * n + s.y * c};
    in.run = run;
    in.crouch = crouch;
    in.jump = jump;
    return in;
}

Vec2 PlayerWalkInput::keyDirection() {
    using input::Key;
    Vec2 k{0};
    if (input::key(Key::W) || input::key(Key::Up)) k.y += 1;
    if (input::key(Key::S) || input::key(Key::Down)) k.y -= 1;
    if (input::key(Key::D) || input::key(Key::Right)) k.x += 1;
    if (input::key(Key::A) || input::key(Key::Left)) k.x -= 1;
    return k;
}

void PlayerWalkInput::onCreate() {
    if (!motor) motor = object().get<CharacterMotor>();
}

void PlayerWalkInput::onUpdate() {
    using input::Key;
    if (input::keyDown(Key::Space)) keyJump_ = true;
}

void PlayerWalkInput::onFixedUpdate() {
    using input::Key;
    if (!motor) return;
    Vec2 s = stick;
    // Held keys replace the stick; opposite keys cancel to zero, and then the stick counts again.
    if (Vec2 k = keyDirection(); k != Vec2(0)) s = k;
    // Measures the stick, not s: a key direction has length 1 or more and would otherwise pass the
    // default threshold and run.
    bool running = run || input::key(Key::LeftShift) || glm::length(stick) > runThreshold;
    bool crouching = crouch || input::key(Key::C);
    float yaw = camera ? camera->viewYaw() : 0.f;
    motor->input = make(s, yaw, running, crouching, jump || keyJump_);
    jump = keyJump_ = false;
}

}  // namespace hy::walker
