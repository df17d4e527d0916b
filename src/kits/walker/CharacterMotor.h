#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "kits/walker/WalkerInput.h"

namespace hy {
class Rigidbody;
class CapsuleCollider;
}  // namespace hy

namespace hy::walker {

/// A third-person character on a capsule body: walks, runs, crouches and jumps, climbs kerbs and steps
/// up to `stepHeight` and slopes up to `maxSlope`, turning toward where it moves. With an animator on the
/// object it hands its state to the animator's parameters ("Forward", "Turn", "Crouch", "OnGround",
/// "Jump"); without one it moves the body itself, so it moves correctly either way.
class CharacterMotor : public Component {
public:
    float height = 1.8f;        ///< m, standing
    float radius = 0.3f;        ///< m
    float crouchHeight = 1.1f;  ///< m
    float mass = 75;            ///< kg
    float walkSpeed = 1.6f;     ///< m/s
    float runSpeed = 5.0f;      ///< m/s
    float crouchSpeed = 1.0f;   ///< m/s
    float acceleration = 12;    ///< m/s² toward the asked speed on the ground
    float airControl = 2;       ///< m/s² in the air
    float jumpSpeed = 4.5f;     ///< m/s upward at take-off
    float turnSpeed = 540;      ///< degrees per second
    float stepHeight = 0.32f;   ///< m
    float maxSlope = 45;        ///< degrees
    float groundCheckDistance = 0.15f;
    /// Layers that count as ground.
    uint32_t groundMask = 0xffffffffu;

    /// Written by the controlling script every frame or step.
    WalkerInput input;

    // Live state.
    bool onGround = false;
    bool crouching = false;
    Vec3 groundNormal{0, 1, 0};
    float forwardAmount = 0;  ///< 0..1 of run speed, for animation
    float turnAmount = 0;     ///< -1..1

    Ref<Rigidbody> body() const { return body_; }
    Ref<CapsuleCollider> capsule() const { return capsule_; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onFixedUpdate() override;
    void onUpdate() override;

private:
    void checkGround();
    bool tryStepUp(Vec3 moveDir, float speedNow);
    void setCrouch(bool on);
    void feedAnimator();

    Ref<Rigidbody> body_;
    Ref<CapsuleCollider> capsule_;
    /// What the ground rays were last cast from, and what lay within their reach then: standing still on
    /// ground that does not change, the character finds the same ground without casting again.
    struct GroundLook {
        const Rigidbody* self = nullptr;
        Vec3 feet{0};
        float radius = 0, checkDistance = 0, maxSlope = 0;
        uint32_t mask = 0;
        // What they found.
        bool onGround = false;
        Vec3 normal{0, 1, 0};
    } groundLook_;
    physics::QueryMemo groundMemo_;
    bool jumpQueued_ = false;
    float jumpCooldown_ = 0;
    float stepLock_ = 0;
};

}  // namespace hy::walker
