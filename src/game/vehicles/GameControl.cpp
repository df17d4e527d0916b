#include "game/vehicles/GameControl.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/multiplayer/ChatMultiplayerScript.h"
#include "game/multiplayer/VantorView.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/AIContoller.h"
#include "game/vehicles/DriveVehicle.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/VehicleManager.h"

using namespace hy;

void GameControl::onStart() {
    manager = this;
    driving = false;
    if (auto ai = AIContoller::manager) vehicleCamera = ai->vehicleCamera;
}

void GameControl::GetInVehicle() {
    log::info("GetinVehicle");
    auto gm = GameManager::instance;
    if (gm) setShown(gm->GetinButton, false);
    if (auto level = LevelData::instance)
        setShown(level->truckSpawnPoint, false);
    else if (auto ow = openWorldMissionsManager::instance)
        setShown(ow->vehicleSpawn, false);
    driving = true;
    drivingTimer = 1;
}

void GameControl::GetOutVehicle() {
    log::info("GetoutVehicle");
    auto gm = GameManager::instance;
    if (gm) {
        setShown(gm->GetoutButton, false);
        if (gm->vktCamera && gm->vktCamera->cameraSwitchCount != 0) {
            gm->vktCamera->cameraSwitchCount = -1;
            vehicle::manager::changeCamera();
        }
    }
    driving = false;
    drivingTimer = 1;
    if (auto dv = DriveVehicle::instance) dv->SittingState = false;
}

void GameControl::GetInVehicleMP() {
    log::info("GetinVehicleMP");
    GetInVehicle();
}

void GameControl::GetOutVehicleMP() {
    log::info("GetoutVehicleMP");
    GetOutVehicle();
    auto gm = GameManager::instance;
    auto chat = ChatMultiplayerScript::instance;
    if (!gm || !chat) return;
    auto view = gm->Player ? gm->Player->get<VantorView>() : Ref<VantorView>();
    int actor = -1;
    if (auto dv = DriveVehicle::instance)
        if (auto own = dv->object().get<VantorView>()) actor = own->ownerActorNr;
    chat->CurrentOccupancy(false, view ? view->viewID : 0, actor);
}
