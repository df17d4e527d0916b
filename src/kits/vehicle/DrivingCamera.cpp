#include "kits/vehicle/DrivingCamera.h"

#include "engine/scene/Object.h"
#include "kits/vehicle/VehicleManager.h"

// Placeholder bodies until the views are written.
namespace hy::vehicle {

void DrivingCamera::changeCamera() {
    ++cameraSwitchCount;
    if (cameraSwitchCount < 0) cameraSwitchCount = 0;
    cameraMode = CameraMode(cameraSwitchCount % cameraModeCount);
}
void DrivingCamera::resetPosition() { placed_ = false; }
void DrivingCamera::onCreate() {}
void DrivingCamera::onEnable() { manager::setActivePlayerCamera(this); }
void DrivingCamera::onDisable() {}
void DrivingCamera::onLateUpdate() {}

}  // namespace hy::vehicle
