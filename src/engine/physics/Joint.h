#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Component.h"

namespace hy {

class Rigidbody;

namespace physics::detail {
struct JointState;
}

/// A link from the body on this object to `connectedBody` (or to the world when empty). Anchors are in
/// each body's local space; with `autoConfigureConnectedAnchor` the connected anchor is taken where
/// the anchor lies when the joint is made. Changes to the fields rebuild the link at the next step.
/// Disabling the component releases the link; enabling it links again from the current poses.
class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0};
    Vec3 connectedAnchor{0};
    bool autoConfigureConnectedAnchor = true;
    Vec3 axis{1, 0, 0};            ///< main axis in this body's space
    float breakForce = 1e30f;      ///< N; the joint breaks (and is destroyed) above it
    float breakTorque = 1e30f;     ///< N·m
    bool enableCollision = false;  ///< whether the two bodies still collide with each other

    Joint();
    ~Joint() override;

    physics::detail::JointState* state() const { return state_.get(); }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::unique_ptr<physics::detail::JointState> state_;
};

/// Holds two bodies together rigidly.
class FixedJoint : public Joint {};

struct JointLimits {
    float min = 0;  ///< degrees
    float max = 0;
    float bounciness = 0;
};

struct JointMotor {
    float targetVelocity = 0;  ///< degrees per second
    float force = 0;           ///< N·m available
    bool freeSpin = false;
};

/// Turns about `axis` through `anchor`. Angles are in degrees, positive by the left-hand rule about the
/// axis.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;
    bool useSpring = false;
    JointSpring spring;  ///< spring toward `targetPosition` degrees (as an angle, not a fraction)

    /// Present angle and speed about the axis.
    float angle() const;
    float velocity() const;
};

/// Per-axis freedom of a ConfigurableJoint.
enum class JointMotion { Locked, Limited, Free };

/// Six axes, each locked, limited or free. The angular axes are x = `axis`, y = `secondaryAxis`, z their
/// cross product; limits in degrees, linear limit in metres. Used for hitches.
class ConfigurableJoint : public Joint {
public:
    Vec3 secondaryAxis{0, 1, 0};
    JointMotion xMotion = JointMotion::Locked, yMotion = JointMotion::Locked, zMotion = JointMotion::Locked;
    JointMotion angularXMotion = JointMotion::Locked, angularYMotion = JointMotion::Locked,
                angularZMotion = JointMotion::Locked;
    float linearLimit = 0;                              ///< m, for limited linear axes
    float lowAngularXLimit = 0, highAngularXLimit = 0;  ///< degrees
    float angularYLimit = 0;                            ///< ± degrees
    float angularZLimit = 0;                            ///< ± degrees

    /// A trailer hitch: yaw free, pitch ±15°, roll ±2°, no play, with `axis` across the tow bar.
    void setupHitch();
};

/// Keeps the connected anchor within [minDistance, maxDistance] of the anchor, pulling back with a
/// spring beyond them: a rope when minDistance is 0. spring 0 makes the rope rigid at maxDistance.
class SpringJoint : public Joint {
public:
    float spring = 10;    ///< N/m
    float damper = 0.2f;  ///< N·s/m
    float minDistance = 0;
    float maxDistance = 0;
    /// Distance between the anchors now.
    float currentDistance() const;
};

}  // namespace hy
