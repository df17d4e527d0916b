/*
 * Switches the handling preset in the vehicle manager and brings the rest of the game in line with
 * it: the drift flag, the road surfaces, the camera damping and the final drive ratio. The shared
 * instance lets changeCarBehavior apply a preset and undo it, while ChangePhysicsMaterial fills
 * the GameManager's collider list that roadsSlippery walks.
 */
#include "game/vehicles/handling/SetCarBehavior.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/openworld/PlayerTrafficSwitch.h"
#include "game/vehicles/CarComponents.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/VehicleManager.h"
#include "kits/vehicle/VehicleSettings.h"

using namespace hy;

namespace {
constexpr int kDrift = 2;
}

void SetCarBehavior::onStart() {
    if (DeafultBehavior)
        if (auto b = DeafultBehavior->get<Button>()) b->onClick.invoke();
}

void SetCarBehavior::roadsSlippery(bool drift) {
    auto gm = GameManager::instance;
    if (!gm) return;
    for (auto& c : gm->ObjectsToChangePhysicsMaterial)
        if (c) {
            // Leaving the drift clears the material rather than restoring an earlier one.
            c->material = drift ? gm->DriftPhysics : nullptr;
            c->changed();
        }
    if (gm->vktCamera) gm->vktCamera->tpsRotationDamping = drift ? 0.25f : 0.75f;
}

void SetCarBehavior::driveRatioBack() {
    auto gm = GameManager::instance;
    if (!gm || !gm->Player) return;
    // Goes through SetDriveRatio, so its check for traffic cars covers the way back too.
    if (auto parts = gm->Player->get<CarComponents>()) SetDriveRatio(parts->finalRatio);
}

void SetCarBehavior::SetBehavior(int selectedBehaviorIndex) {
    vehicle::manager::setBehavior(selectedBehaviorIndex);
    // Any index other than 2 undoes the drift extras, so moving straight from drift to another
    // preset leaves none behind.
    const bool drift = selectedBehaviorIndex == kDrift;
    if (auto gm = GameManager::instance) gm->DriftBool = drift;
    roadsSlippery(drift);
    if (drift)
        SetDriveRatio(10);
    else
        driveRatioBack();
}

void SetCarBehavior::SetDriveRatio(float value) {
    auto gm = GameManager::instance;
    if (!gm || !gm->Player || gm->Player->has<PlayerTrafficSwitch>()) return;
    if (auto car = gm->Player->get<vehicle::CarController>()) car->finalRatio = value;
}

void SetCarBehavior::SettoDefault() {
    vehicle::manager::setBehavior(-1);
    if (auto gm = GameManager::instance) gm->DriftBool = false;
    // Resets the button faces as well, which SetBehavior does not touch.
    SelectBtn(0);
    roadsSlippery(false);
    driveRatioBack();
}

void SetCarBehavior::SelectBtn(int value) {
    // Exactly one face of each pair shows: with three pairs and value 1, button 1 shows its
    // selected face and 0 and 2 their normal ones. A value outside the row, such as -1, shows all
    // normal faces.
    for (int i = 0; i < normalBtn.count(); ++i) {
        const bool on = i == value;
        if (i < SelectedBtn.count()) setShown(SelectedBtn[size_t(i)], on);
        setShown(normalBtn[size_t(i)], !on);
    }
}

void changeCarBehavior::onEnable() {
    if (auto s = SetCarBehavior::instance) s->SetBehavior(desiredBehavior);
}

void changeCarBehavior::onDisable() {
    if (auto s = SetCarBehavior::instance) s->SettoDefault();
}

void ChangePhysicsMaterial::onStart() {
    auto gm = GameManager::instance;
    auto collider = object().get<MeshCollider>();
    if (!gm || !collider) return;
    // A collider already in the list is not added again.
    for (auto& c : gm->ObjectsToChangePhysicsMaterial)
        if (c == collider) return;
    gm->ObjectsToChangePhysicsMaterial.push_back(collider);
}
