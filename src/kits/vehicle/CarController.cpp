#include "kits/vehicle/CarController.h"

#include "engine/scene/Object.h"

// Placeholder bodies until the wheels are wired to the physics step.
namespace hy::vehicle {

void CarController::startEngine() { engineRunning = true; }
void CarController::killEngine() { engineRunning = false; }
void CarController::repair() {
    damage = 0;
    fuelTank = fuelTankCapacity;
}
void CarController::changeGear(int gear) {
    if (gear < 0) {
        direction = -1;
        currentGear = 0;
    } else {
        direction = 1;
        currentGear = std::min(gear, gearCount() - 1);
    }
}
void CarController::gearShiftUp() { changeGear(currentGear + 1); }
void CarController::gearShiftDown() { changeGear(currentGear - 1); }
void CarController::initGears() {
    currentGear = 0;
    direction = 1;
    changingGear = false;
}
void CarController::detachTrailer() { attachedTrailer = {}; }
void CarController::applyBehavior(const BehaviorPreset&) {}
void CarController::restoreOwnBehavior() {}
void CarController::transport(Vec3 position, Quat rotation) { transform().setPose(position, rotation); }
void CarController::setSuspensionDistance(bool, float) {}
float CarController::speedInUnit() const { return speed * settings().unitFactor(); }
float CarController::engineTorqueAt(float) const { return maxEngineTorque; }
float CarController::steerAngleAtSpeed(float) const { return maxSteerAngle; }
bool CarController::aiControlled() const { return false; }
Ref<WheelCollider> CarController::frontLeftCollider() const { return {}; }
Ref<WheelCollider> CarController::rearLeftCollider() const { return {}; }
Ref<WheelCollider> CarController::rearRightCollider() const { return {}; }
const CarWheel* CarController::rearLeftWheel() const { return nullptr; }
const CarWheel* CarController::rearRightWheel() const { return nullptr; }
void CarController::onCreate() {}
void CarController::onEnable() {}
void CarController::onDisable() {}
void CarController::onDestroy() {}
void CarController::onFixedUpdate() {}
void CarController::onUpdate() {}
void CarController::onCollisionEnter(const Collision&) {}

}  // namespace hy::vehicle
