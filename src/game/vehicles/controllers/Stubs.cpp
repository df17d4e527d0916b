// Operations of vehicle parts that the level flow calls before their own work lands.
#include "engine/core/Log.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "game/vehicles/controllers/LightManager.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/carTransportArea.h"

using namespace hy;

void MobileCraneController::ChangeTarget(Transform& target) { notBuilt(); }
void LightManager::pressed() { notBuilt(); }
Routine CameraAdjust::AdjustCameraValues() {
    notBuilt();
    co_return;
}
Routine carTransportArea::Delay() {
    notBuilt();
    co_return;
}
