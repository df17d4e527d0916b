#pragma once
#include "engine/physics/Collider.h"

namespace hy {

/// Grip against slip: rises to the extremum, then falls to the asymptote, both times `stiffness`.
/// Slip is a speed ratio (slip speed ÷ rolling speed); values are force per unit load.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.f;
    /// Grip per unit load at `slip` (by magnitude), stiffness included.
    float evaluate(float slip) const;
};

/// The suspension's spring: `spring` N/m, `damper` N·s/m, and the rest point as a fraction of the
/// travel from fully extended (0) to fully compressed (1).
struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;
};

/// What a grounded wheel stands on.
struct WheelHit {
    Vec3 point{0};
    Vec3 normal{0};
    Vec3 forwardDir{0};
    Vec3 sidewaysDir{0};
    Ref<Collider> collider;
    float force = 0;         ///< suspension force along the normal, N
    float forwardSlip = 0;   ///< slip ratio along the tyre's heading (positive: spinning forward)
    float sidewaysSlip = 0;  ///< slip ratio across the tyre
};

/// A wheel on a body, solved inside the physics step: suspension along the contact normal and tyre grip
/// as soft constraints, with spin and brake solved together. Put it on a child of the body; the wheel's
/// centre sits at `center` (fully compressed) down to `suspensionDistance` below it, along the object's
/// down axis. Inputs are kept until rewritten.
class WheelCollider : public Collider {
public:
    // Tuning.
    Vec3 center{0};
    float radius = 0.5f;              ///< m
    float mass = 20;                  ///< kg, for the spin's inertia (½·m·r²)
    float suspensionDistance = 0.3f;  ///< travel, m
    JointSpring suspensionSpring;
    float wheelDampingRate = 0.25f;  ///< N·m·s against the spin
    WheelFrictionCurve forwardFriction{0.4f, 1.f, 0.8f, 0.5f, 1.f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};

    // Inputs.
    float motorTorque = 0;  ///< N·m, positive drives forward
    float brakeTorque = 0;  ///< N·m, never negative
    float steerAngle = 0;   ///< degrees about the object's up axis, positive turns right

    WheelCollider();
    ~WheelCollider() override;

    /// Signed revolutions per minute (positive rolling forward).
    float rpm() const;
    bool isGrounded() const;
    /// The ground under the wheel; false (and a zero hit) in the air.
    bool getGroundHit(WheelHit& hit) const;
    /// World pose of the wheel's centre, with steering and spin.
    void getWorldPose(Vec3& pos, Quat& rot) const;

    bool buildsShape() const override { return false; }
    uint64_t shapeKey() const override { return 0; }

    struct WheelState;
    WheelState* wheelState() const { return wheel_.get(); }

private:
    std::unique_ptr<WheelState> wheel_;
};

}  // namespace hy
