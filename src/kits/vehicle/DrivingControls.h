#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "kits/vehicle/VehicleInput.h"
#include "kits/vehicle/VehicleSettings.h"

namespace hy::vehicle {

/// The on-screen driving controls as their state: which pads are held, the steering wheel's angle and
/// the device tilt. Buttons, a steering wheel or tilt steering (settings().mobileController) feed the
/// same state. Keys press the on-screen pads (buildDrivingControls binds W/Up gas, S/Down brake, A/D or
/// Left/Right steer, Space handbrake, N nitro, X/Z gear up/down, H horn, L lights). Each step it fills
/// the input of the active player vehicle.
class DrivingControls : public Component {
public:
    enum Pad { Gas, Brake, Left, Right, Handbrake, Nitro, GearUp, GearDown, Horn, Lights, PadCount };

    /// Degrees the steering wheel turns to reach full lock.
    float steeringWheelMaxAngle = 270;
    /// Device tilt (sideways gravity, 0..1 of g) giving full steer.
    float tiltSensitivity = 0.5f;
    /// Units per second at which button steering moves toward full lock and back.
    float steerRate = 4;
    /// Whether the pads write the player vehicle's input each step (off: only poll() reads them).
    bool driveActiveVehicle = true;
    /// The widgets of each style, shown by the chosen style (set by buildDrivingControls).
    Ref<Object> buttonsGroup, wheelGroup, pedalsGroup;
    /// The gear pads, shown only with the manual gearbox (settings().automaticGear off).
    Ref<Object> gearGroup;

    /// Each press and release of a pad (the first press and the last release of it), for the game's own
    /// reactions (a drag race's launch and burnout).
    Event<Pad> onPadPressed;
    Event<Pad> onPadReleased;

    /// A pad pressed or released by a finger, a key or a bound widget.
    void press(Pad p);
    void release(Pad p);
    bool held(Pad p) const { return held_[p] > 0; }
    /// Steering-wheel angle in degrees (positive right) while a finger turns it.
    void setWheelAngle(float degrees) { wheelAngle_ = degrees; }
    /// Sideways tilt of the device, -1..1 of g.
    void setTilt(float x) { tilt_ = x; }
    /// Releases everything.
    void clear();

    /// The input these controls ask for now (edges of gear and lights are consumed).
    VehicleInput poll(float dt);
    const VehicleInput& last() const { return last_; }

protected:
    void onFixedUpdate() override;
    void onUpdate() override;
    void onDisable() override;

private:
    int held_[PadCount] = {};
    bool edge_[PadCount] = {};
    float wheelAngle_ = 0;
    float tilt_ = 0;
    float buttonSteer_ = 0;
    VehicleInput last_;
};

}  // namespace hy::vehicle
