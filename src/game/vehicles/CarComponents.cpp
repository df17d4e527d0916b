/*
 * Sets a vehicle up at its first frame: it arms the door handles, records the door poses and drive
 * ratio that later code restores, and finds the fire script. When there is a ghost trigger, it
 * also excludes the vehicle's solid boxes from contact with it.
 */
#include "game/vehicles/CarComponents.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "game/vehicles/VehicleKeys.h"
#include "game/vehicles/controllers/FireDamagedScript.h"
#include "kits/vehicle/CarController.h"

using namespace hy;

void CarComponents::onStart() {
    // The layer is set before activation, so a handle that starts inactive appears already on the
    // handle layer.
    const int handleLayer = layers::named(VehicleLayers::TrafficFrontTriggerHolder);
    if (handleTrigger) {
        handleTrigger->layer = handleLayer;
        Object* parent = handleTrigger->parentPtr();
        Object* grand = parent ? parent->parentPtr() : nullptr;
        log::info("{} of {} on", handleTrigger->name, grand ? grand->name : std::string());
        handleTrigger->setActive(true);
    }
    if (handleTriggerR) {
        handleTriggerR->layer = handleLayer;
        handleTriggerR->setActive(true);
    }
    if (door) {
        // Local poses are kept, so they stay valid wherever the vehicle has driven to.
        DoorLPos = door->transform().localPosition();
        DoorLRot = door->transform().localRotation();
    }
    if (doorR) {
        DoorRPos = doorR->transform().localPosition();
        DoorRRot = doorR->transform().localRotation();
    }
    if (BodyMesh) BodyMesh->setEnabled(false);
    if (auto fire = object().getInChildren<FireDamagedScript>(true)) _fireDamageScript = fire;
    if (auto car = object().get<vehicle::CarController>()) finalRatio = car->finalRatio;
    if (GhostTrigger) GetColliders(object());
}

void CarComponents::GetColliders(Object& vehicle) {
    // The ghost trigger never meets the vehicle's own solid boxes.
    if (!GhostTrigger) return;
    auto ghost = GhostTrigger->get<BoxCollider>();
    if (!ghost) return;
    // Trigger boxes are skipped, and the ghost's own box is left out so that it is never paired
    // with itself.
    for (auto& box : vehicle.getAllInChildren<BoxCollider>(true))
        if (box && !box->isTrigger && box.get() != ghost.get()) physics::ignoreCollision(*box, *ghost);
}

void CarComponents::OnVantorSerializeView(VantorStream& stream, const VantorMessageInfo& info) {
    (void)stream;
    (void)info;
}
