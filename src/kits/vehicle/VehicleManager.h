#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hy::vehicle {

class CarController;
class DrivingCamera;

/// The scene's vehicle bookkeeping: the player's vehicle and the driving camera that follows it.
namespace manager {

/// Makes `car` the player's vehicle: its controls and engine as asked, the active camera targets it.
void registerPlayerVehicle(CarController& car, bool canControl = true, bool engineRunning = true);
/// Releases the player's vehicle (its control off; the engine as it is).
void deregisterPlayerVehicle();
Ref<CarController> activePlayerVehicle();
void setActivePlayerCamera(DrivingCamera* camera);
/// Moves a car to a pose, at rest.
void transport(CarController& car, Vec3 position, Quat rotation, bool straightenTrailer = false);
/// Switches the active camera to the mode its switch count selects (see DrivingCamera::changeCamera).
void changeCamera();
/// Switches every car to preset `index` of the settings' table (the override on), or back to its own
/// handling when `index` is negative (override off).
void setBehavior(int index);
/// Forgets the player's vehicle and camera (scene change, tests).
void reset();

}  // namespace manager
}  // namespace hy::vehicle
