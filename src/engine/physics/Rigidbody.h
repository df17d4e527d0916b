#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace hy {

namespace physics::detail {
struct BodyState;
}

/// How a force given to a body is read.
enum class ForceMode {
    Force,           ///< newtons, over the step (mass counts)
    Impulse,         ///< newton-seconds, at once (mass counts)
    VelocityChange,  ///< m/s, at once (mass ignored)
    Acceleration,    ///< m/s², over the step (mass ignored)
};

/// Axes a body may not move or turn along, in world space.
enum RigidbodyConstraints : uint32_t {
    FreezeNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

/// Whether a body's drawn pose is smoothed between physics steps.
enum class RigidbodyInterpolation { None, Interpolate };

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// A simulated body. Its colliders are those on its object and below it, up to the next body.
/// Fields are read before each step, so they may be changed at any time. Writing the object's transform
/// teleports the body.
class Rigidbody : public Component {
public:
    float mass = 1;  ///< kg
    /// Linear drag as a rate per second: each step v ← v·max(0, 1 − drag·dt).
    float drag = 0;
    /// Angular drag as a rate per second, applied as drag is.
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// A kinematic body is moved by the game (movePosition or its transform) and pushes dynamic ones.
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    uint32_t constraints = FreezeNone;  ///< RigidbodyConstraints bits
    float maxAngularVelocity = 7;       ///< rad/s
    /// Speed in m/s below which the body may fall asleep.
    float sleepThreshold = 0.005f;

    Rigidbody();
    ~Rigidbody() override;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// World angular velocity in rad/s (left-handed: positive about y turns forward toward right).
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    /// Centre of mass in the body's local space. Automatic (from the colliders) unless set.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);

    /// The body's pose as the simulation holds it (not the interpolated one drawn).
    Vec3 position() const;
    /// Teleports the body at once.
    void setPosition(Vec3 p);
    void setRotation(Quat q);

    void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 t, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    /// Moves a kinematic body to the pose over the next step, carrying what stands on it;
    /// a dynamic body is teleported.
    void movePosition(Vec3 p);
    void moveRotation(Quat q);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    physics::detail::BodyState* state() const { return state_.get(); }

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onTransformParentChanged() override;
    std::unique_ptr<physics::detail::BodyState> state_;
};

}  // namespace hy
