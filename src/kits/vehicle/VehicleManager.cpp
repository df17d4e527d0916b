/*
 * Keeps the player's car and the driving camera in two file-level references that the functions
 * here share, and applies handling presets to the cars of the scene. Either reference may be
 * empty, so each use tests it first.
 */
#include "kits/vehicle/VehicleManager.h"

#include "engine/scene/Object.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"

namespace hy::vehicle::manager {

namespace {
Ref<CarController> gPlayer;
Ref<DrivingCamera> gCamera;
}  // namespace

void registerPlayerVehicle(CarController& car, bool canControl, bool engineRunning) {
    // The previous car only loses its controls; its engine is left as it is.
    if (gPlayer && gPlayer.get() != &car) gPlayer->canControl = false;
    gPlayer = Ref<CarController>(&car);
    car.canControl = canControl;
    if (engineRunning) {
        car.startEngine();
    } else {
        car.killEngine();
    }
    // The scene is searched only while no camera is known, so one set through
    // setActivePlayerCamera takes precedence.
    if (!gCamera) gCamera = Object::findOfType<DrivingCamera>();
    if (gCamera) gCamera->playerCar = gPlayer;
}

void deregisterPlayerVehicle() {
    if (gPlayer) gPlayer->canControl = false;
    gPlayer = {};
}

Ref<CarController> activePlayerVehicle() { return gPlayer; }
void setActivePlayerCamera(DrivingCamera* camera) { gCamera = Ref<DrivingCamera>(camera); }

void transport(CarController& car, Vec3 position, Quat rotation, bool straightenTrailer) {
    car.transport(position, rotation, straightenTrailer);
}

void changeCamera() {
    if (gCamera) gCamera->changeCamera();
}

void setBehavior(int index) {
    VehicleSettings& s = settings();
    // An index past the end of the table turns the override off just like a negative one, and
    // behaviorSelectedIndex keeps its last value.
    if (index < 0 || index >= int(s.behaviorTypes.size())) {
        s.overrideBehavior = false;
    } else {
        s.overrideBehavior = true;
        s.behaviorSelectedIndex = index;
    }
    for (auto& car : Object::findAllOfType<CarController>(true)) {
        if (s.overrideBehavior) {
            car->applyBehavior(s.behaviorTypes[size_t(s.behaviorSelectedIndex)]);
        } else {
            car->restoreOwnBehavior();
        }
    }
}

void reset() {
    gPlayer = {};
    gCamera = {};
}

}  // namespace hy::vehicle::manager
