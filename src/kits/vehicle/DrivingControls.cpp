/*
 * Pads, keys and widgets change the held counts, wheel angle and tilt as they come, and poll()
 * turns that state into one VehicleInput per fixed step for the active player vehicle. A press of
 * a gear or light pad stays latched as an edge until a poll takes it, so a tap that ends between
 * two steps still counts. The per-frame update only shows the chosen style's widgets and samples
 * the tilt.
 */
#include "kits/vehicle/DrivingControls.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleManager.h"

namespace hy::vehicle {

void DrivingControls::press(Pad p) {
    // Counts holders, since a finger and a key may hold the same pad; only the step from 0 to 1
    // latches the edge and raises the event.
    if (held_[p]++ == 0) {
        edge_[p] = true;
        onPadPressed(p);
    }
}

void DrivingControls::release(Pad p) {
    // A release that comes after clear() finds 0 and is ignored, so the count never goes negative.
    if (held_[p] > 0 && --held_[p] == 0) onPadReleased(p);
}

void DrivingControls::clear() {
    for (int i = 0; i < PadCount; ++i) {
        held_[i] = 0;
        edge_[i] = false;
    }
    wheelAngle_ = tilt_ = buttonSteer_ = 0;
    last_ = {};
}

VehicleInput DrivingControls::poll(float dt) {
    VehicleInput in;
    in.throttle = held(Gas) ? 1.f : 0.f;
    in.brake = held(Brake) ? 1.f : 0.f;
    in.handbrake = held(Handbrake) ? 1.f : 0.f;
    in.nitro = held(Nitro);
    in.horn = held(Horn);
    in.gearUp = edge_[GearUp];
    in.gearDown = edge_[GearDown];
    in.lights = edge_[Lights];
    for (bool& e : edge_) e = false;

    float want = (held(Right) ? 1.f : 0.f) - (held(Left) ? 1.f : 0.f);
    // At steerRate 4 and a dt of 0.02 each step moves 0.08, so centre to full lock takes 13 steps.
    // Left and Right together want 0.
    buttonSteer_ = moveTowards(buttonSteer_, want, steerRate * dt);
    switch (settings().mobileController) {
        case MobileControllerType::SteeringWheel:
            in.steer = steeringWheelMaxAngle > 0 ? wheelAngle_ / steeringWheelMaxAngle : 0.f;
            // A held steering pad overrides the wheel, so the keys work in this style too.
            if (want != 0) in.steer = buttonSteer_;
            break;
        case MobileControllerType::Tilt:
            in.steer = tiltSensitivity > 0 ? tilt_ / tiltSensitivity : 0.f;
            if (want != 0) in.steer = buttonSteer_;
            break;
        default:
            in.steer = buttonSteer_;
            break;
    }
    last_ = in.clamped();
    return last_;
}

void DrivingControls::onUpdate() {
    MobileControllerType style = settings().mobileController;
    if (buttonsGroup) buttonsGroup->setActive(style == MobileControllerType::TouchButtons);
    if (wheelGroup) wheelGroup->setActive(style == MobileControllerType::SteeringWheel);
    // Gear pads with the manual gearbox: everywhere, or on the player's own car.
    auto car = manager::activePlayerVehicle();
    if (gearGroup) gearGroup->setActive(!settings().automaticGear || (car && car->semiAutomaticGear));
    if (style == MobileControllerType::Tilt) {
        Vec3 g = input::acceleration();
        // Landscape: the long side is the device's x; tilting it turns like a wheel.
        setTilt(std::clamp(g.x, -1.f, 1.f));
    }
}

void DrivingControls::onFixedUpdate() {
    VehicleInput in = poll(time::fixedDeltaTime);
    if (!driveActiveVehicle) return;
    if (auto car = manager::activePlayerVehicle()) car->input = in;
}

void DrivingControls::onDisable() { clear(); }

}  // namespace hy::vehicle
