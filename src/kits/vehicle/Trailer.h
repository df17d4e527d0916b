#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace hy {
class Rigidbody;
class WheelCollider;
class ConfigurableJoint;
}  // namespace hy

namespace hy::vehicle {

class CarController;

/// A trailer body that couples to a car's hitch: yaw free, pitch ±15°, roll ±2°. Its wheels brake with
/// the car's brake and hold with its handbrake; uncoupled, its parking brake holds it.
class Trailer : public Component {
public:
    /// The king pin in the trailer's local space; it meets the car's `hitchPoint`.
    Vec3 attachPoint{0, 0.9f, 4.5f};
    std::vector<Ref<WheelCollider>> wheels;
    float brakeTorque = 6000;          ///< N·m on each wheel at full brake
    float parkingBrakeTorque = 12000;  ///< N·m on each wheel while uncoupled
    /// Legs shown while uncoupled (may be empty).
    Ref<Object> legs;

    /// Couples to the car: the trailer is moved so that its pin sits on the hitch when `snap` is set.
    void attach(CarController& car, bool snap = false);
    void detach();
    /// Puts the trailer at rotation `r` with its pin on the world point `hitch`, and its body there too (when
    /// it has one), moving at `velocity` and not turning.
    void placeOnHitch(Vec3 hitch, Quat r, Vec3 velocity = Vec3(0));
    bool attached() const { return bool(car_); }
    Ref<CarController> car() const { return car_; }
    Ref<Rigidbody> body() const { return body_; }

protected:
    void onCreate() override;
    void onFixedUpdate() override;
    void onDisable() override;

private:
    Ref<CarController> car_;
    Ref<Rigidbody> body_;
    Ref<ConfigurableJoint> joint_;
};

/// Adds to `trailer` the joint that couples it: its local `pin` held on `hitch`, a point in `lead`'s local
/// space; yaw free, pitch ±15°, roll ±2°.
ConfigurableJoint& addHitchJoint(Object& trailer, const Ref<Rigidbody>& lead, Vec3 pin, Vec3 hitch);

/// A trigger on a trailer (or on anything a hitch can take) that couples it to a car whose hitch
/// touches it. `autoAttach` off leaves the decision to the game.
class TrailerAttachPoint : public Component {
public:
    Ref<Trailer> trailer;
    bool autoAttach = true;

protected:
    void onCreate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;

private:
    void tryCouple(Collider& other);
};

}  // namespace hy::vehicle
