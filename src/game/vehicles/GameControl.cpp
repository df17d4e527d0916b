#include "game/vehicles/GameControl.h"

#include "engine/core/Log.h"

void GameControl::GetInVehicle() { notBuilt(); }
void GameControl::GetOutVehicle() { notBuilt(); }
void GameControl::GetInVehicleMP() { notBuilt(); }
void GameControl::GetOutVehicleMP() { notBuilt(); }
