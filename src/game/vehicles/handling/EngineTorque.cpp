/*
 * Enabling overwrites settings on the player's car and the chase camera after saving the old ones,
 * and disabling writes them back. Each optional change has its own saved flag, so onDisable
 * restores just what onEnable replaced.
 */
#include "game/vehicles/handling/EngineTorque.h"

#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "kits/vehicle/DrivingCamera.h"

using namespace hy;

namespace {
Ref<vehicle::DrivingCamera> chaseCamera() {
    auto gm = GameManager::instance;
    return gm && gm->truckCamera ? gm->truckCamera->get<vehicle::DrivingCamera>() : Ref<vehicle::DrivingCamera>();
}
}  // namespace

void EngineTorque::onEnable() {
    auto gm = GameManager::instance;
    auto car = gm && gm->Player ? gm->Player->get<vehicle::CarController>() : Ref<vehicle::CarController>();
    // On foot there is nothing to boost, and so nothing to give back later.
    boosted_ = car;
    // Cleared before the early return, so an enable without a car leaves nothing marked for
    // restoring.
    savedSpeed_ = savedDrive_ = savedLock_ = false;
    if (!car) return;
    orgTorque = car->maxEngineTorque;
    car->maxEngineTorque = NewEngineTorque;
    if (TopSpeed) {
        orgSpeed = car->maxSpeed;
        car->maxSpeed = newTopSpeed;
        savedSpeed_ = true;
    }
    if (AWD) {
        orgWheelType = car->wheelDrive;
        car->wheelDrive = vehicle::WheelDrive::All;
        savedDrive_ = true;
    }
    // The camera is optional: without one the car is still boosted and savedLock_ stays false.
    if (auto cam = chaseCamera()) {
        TPSLockZ = cam->tpsLockZ;
        cam->tpsLockZ = false;
        savedLock_ = true;
    }
}

void EngineTorque::onDisable() {
    // Uses the remembered car, not the current player, who may have changed vehicle since.
    if (auto car = boosted_) {
        car->maxEngineTorque = orgTorque;
        if (savedSpeed_) car->maxSpeed = orgSpeed;
        if (savedDrive_) car->wheelDrive = orgWheelType;
    }
    if (savedLock_)
        if (auto cam = chaseCamera()) cam->tpsLockZ = TPSLockZ;
    boosted_ = {};
    savedSpeed_ = savedDrive_ = savedLock_ = false;
}
