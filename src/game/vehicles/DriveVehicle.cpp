#include "game/vehicles/DriveVehicle.h"

#include "engine/core/Log.h"

void DriveVehicle::Crouch(bool value) { notBuilt(); }
void DriveVehicle::ComponentsStatus(bool value) { notBuilt(); }
