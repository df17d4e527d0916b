// Operations of vehicle parts that the level flow calls before their own work lands.
#include "engine/core/Log.h"
#include "game/vehicles/controllers/LightManager.h"
#include "game/vehicles/controllers/SirenController.h"
#include "game/vehicles/controllers/carTransportArea.h"

using namespace hy;

void LightManager::pressed() { notBuilt(); }
void SirenController::PlaySiren() { notBuilt(); }
// The lights and audio of the set are switched with the siren part; the running flag is kept here.
void SirenController::StopSiren() { play = false; }
Routine carTransportArea::Delay() {
    notBuilt();
    co_return;
}
