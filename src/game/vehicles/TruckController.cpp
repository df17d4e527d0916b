#include "game/vehicles/TruckController.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

using namespace hy;

void TruckController::onEnable() { instance = this; }

void TruckController::EnableChildCamera() {
    if ((Crane || movingCrane) && childCamera) childCamera->setActive(true);
}

Routine TruckController::delay3(Ref<Object> other) {
    notBuilt();
    co_return;
}
