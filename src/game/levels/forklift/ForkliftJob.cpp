// The forklift's pallet job: lifting a pallet with the forks and setting it down on a drop-off area.
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/cargo/DestinationPickupAssigner.h"
#include "game/levels/forklift/ForliftMission.h"
#include "game/levels/forklift/forkliftTrigger.h"
#include "game/vehicles/controllers/LifterController.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "kits/vehicle/DrivingCamera.h"

using namespace hy;

// Runs on enabling and again after each delivery. The texts are optional, and with no level they
// keep what they showed.
void ForliftMission::showValues() {
    auto level = LevelData::instance;
    if (!level) return;
    if (boxesPlaced) boxesPlaced->text = std::to_string(level->boxesPlaced);
    if (totalBoxes) totalBoxes->text = std::to_string(level->totalBoxes);
}

void forkliftTrigger::DisableTriggers() {
    for (auto& c : triggers)
        if (c) c->setEnabled(false);
}

namespace {
// Called at pick-up and again at set-down, so one delivered pallet moves this counter by 2 while
// boxesPlaced rises by 1.
void advancePoints() {
    if (auto points = DestinationPickupAssigner::instance) {
        points->counter += 1;
        points->nextDestination();
    }
}
}  // namespace

void forkliftTrigger::onTriggerEnter(Collider& other) {
    auto fork = LifterController::liftcon;
    if (!fork) return;
    auto gm = GameManager::instance;
    // canCarry is true while the forks are empty. Lifting needs it true and setting down needs it
    // false, so loaded forks ignore the fork trigger of a second pallet.
    if (other.object().hasTag("ForkTrigger") && fork->canCarry) {
        log::debug("ForkTrigger triggered");
        object().setParent(&other.object(), true);
        fork->liftedObject = TriggerForCamera;
        advancePoints();
        fork->canCarry = false;
        setShown(fork->ForkCamera, false);
        if (gm) setShown(gm->truckCamera, true);
        fork->posActive = false;
        return;
    }
    if (!other.object().hasTag("DropOff") || fork->canCarry) return;
    // Detached from the fork first, so the pallet stays behind when the truck drives off. Only its
    // position is matched to the area; its rotation is not set here.
    object().setParent(nullptr, true);
    transform().setPosition(other.object().transform().position());
    advancePoints();
    if (auto level = LevelData::instance) level->boxesPlaced += 1;
    if (auto hud = ForliftMission::instance) hud->showValues();
    // The pallet's triggers go off before canCarry turns true below, so forks still touching it
    // don't lift it again through them.
    DisableTriggers();
    fork->posActive = false;
    fork->canCarry = true;
    if (gm && gm->truckCamera) {
        // Two scripts on the same camera object trade places: DrivingCamera takes over and
        // SmoothFollow stops, so they don't both steer it.
        if (auto drive = gm->truckCamera->get<vehicle::DrivingCamera>()) drive->setEnabled(true);
        if (auto follow = gm->truckCamera->get<SmoothFollow>()) follow->setEnabled(false);
    }
    // Walks over the addresses of the two fork references; either fork may be unset or have no
    // mesh collider.
    for (auto* f : {&fork->fork1, &fork->fork2})
        if (*f)
            if (auto mc = (*f)->get<MeshCollider>()) mc->setEnabled(false);
}
