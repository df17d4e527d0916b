// The open world's operations that the level flow reaches. The job system, the minimap icons and the
// stunt checkpoints come with the open world itself; the stunt torque is here.
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/openworld/CustomMinimapUpdateCalculations.h"
#include "game/openworld/OpenWorldKeys.h"
#include "game/openworld/StuntResetSystem.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/openworld/openWorldUI.h"
#include "game/startup/AdsCallerManager.h"
#include "kits/vehicle/CarController.h"

using namespace hy;

void openWorldMissionsManager::LevelWon() { notBuilt(); }
void openWorldMissionsManager::Lose() { notBuilt(); }
void openWorldMissionsManager::RespawnPlayer() { notBuilt(); }
void openWorldUI::DisableAllPanels() { notBuilt(); }
Routine openWorldMissionsManager::HighJumpDecision() {
    notBuilt();
    co_return;
}

void openWorldUI::ShowPanel(int kind, int level) {
    MissionTypeNo = kind;
    // Kinds up to 1 ignore the level argument and read the saved openWorldHC number instead:
    // ShowPanel(1, 7) uses the stored value, ShowPanel(2, 7) keeps 7.
    levelNumber = kind <= 1 ? prefs::getInt(OpenWorldPrefKeys::openWorldHC) : level;
    setShown(Panel_Missions[size_t(kind)], true);
}

void openWorldUI::RejectMission() {
    // Hides the panel that ShowPanel last recorded in MissionTypeNo. The range check keeps a
    // number with no matching panel from indexing the list.
    if (MissionTypeNo >= 0 && MissionTypeNo < Panel_Missions.count())
        setShown(Panel_Missions[size_t(MissionTypeNo)], false);
}

void StuntResetSystem::StartStunt(vehicle::CarController& car, bool truck) {
    // The normal torque is stored before it is replaced, and the flag tells EndStunt that there is
    // a value to give back. Each start needs its own EndStunt before the next one, because a
    // second start would store the stunt torque as the normal one.
    orgEngTorque = car.maxEngineTorque;
    orgEngTorqueSaved = true;
    car.maxEngineTorque = truck ? 500.f : 450.f;
}

void StuntResetSystem::EndStunt(vehicle::CarController& car) {
    // A course left without having been entered has no stored torque to give back.
    if (!orgEngTorqueSaved) return;
    car.maxEngineTorque = orgEngTorque;
    orgEngTorqueSaved = false;
}

Routine StuntResetSystem::ResetPlayerCar() {
    auto gm = GameManager::instance;
    if (!ResetPoint || !gm || !gm->Player) co_return;
    Ref<Object> vehicle = gm->Player;
    setShown(gm->speedFlash, true);
    auto rb = vehicle->get<Rigidbody>();
    if (rb) {
        // The body is kinematic while the car is placed at the reset point and for the half second
        // after, so forces and leftover motion cannot push it off the spot. Physics takes over
        // again after the wait.
        rb->isKinematic = true;
        rb->drag = 1;
    }
    vehicle->transform().setPose(ResetPoint->transform().position(), ResetPoint->transform().rotation());
    co_await seconds(0.5f);
    if (rb) {
        rb->drag = 0.01f;
        rb->isKinematic = false;
    }
}

void StuntResetSystem::ActivateCheckpoints(int checkpoint) {
    setShown(ResetCollider, true);
    // Shows the checkpoint with the given index and hides all others; an index outside the list
    // hides every one. Checkpoint 0 opens the course, so it plays no win sound.
    for (int i = 0; i < Checkpoints.count(); ++i) setShown(Checkpoints[size_t(i)], i == checkpoint);
    if (checkpoint != 0)
        if (auto gm = GameManager::instance) gm->smallWinSound();
}

void StuntResetSystem::EndCheckpoints() {
    setShown(ResetCollider, false);
    Counter = 0;
    setShown(EnterCollider, true);
    for (auto& c : Checkpoints) setShown(c, false);
}

namespace {
void askForVehicleVideo(const char* key, int n, int reward) {
    try {
        // The chosen number is stored before the ad is requested, so it is already in the
        // preferences when the reward is handled. The reward numbers 8, 9 and 10 passed below tell
        // the three requests apart. An exception is logged and goes no further.
        prefs::setInt(key, n);
        if (auto* a = AdsCallerManager::Instance()) a->ShowRewardedAd(reward);
    } catch (const std::exception& e) {
        log::warn("Exception: {}", e.what());
    }
}
}  // namespace

void openWorldUI::SpawnCarRewarded(int n) { askForVehicleVideo(OpenWorldPrefKeys::SpawnOWCar, n, 8); }
void openWorldUI::SpawnTruckRewarded(int n) { askForVehicleVideo(OpenWorldPrefKeys::SpawnOWTruck, n, 9); }
void openWorldUI::SpawnJobVehicleRewarded(int n) { askForVehicleVideo(OpenWorldPrefKeys::SpawnJobVehicle, n, 10); }
void openWorldUI::SpawnVehicle(int) { notBuilt(); }
