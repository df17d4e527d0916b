// Small mission triggers: car loading, boost pads, gold, open-world level starts, scenery spawns and the
// final point's reveal.
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/levels/CraneObject.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/triggers/BoostForce.h"
#include "game/levels/triggers/GoldPickable.h"
#include "game/levels/triggers/LoadingCar.h"
#include "game/levels/triggers/StartLevelTrigger.h"
#include "game/levels/triggers/activateFinalPoint.h"
#include "game/levels/triggers/spawnEnvironment.h"
#include "game/openworld/PreLevelStart.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/controllers/carTransportArea.h"
#include "game/vehicles/controllers/carTransporterCarPos.h"

using namespace hy;

// ---- Car loading ------------------------------------------------------------------------------------

void LoadingCar::onTriggerEnter(Collider& other) {
    // The car carries this component, and the tag test is on the trigger it meets, so contacts
    // with other colliders do not count.
    if (!other.object().hasTag(Tags::DropOff)) return;
    auto area = carTransportArea::instance;
    if (!area) return;
    if (area->loading) {
        auto slots = carTransporterCarPos::instance;
        // Before the increment, the count is also the index of the slot being filled: with two
        // cars loaded, this car takes slot 2, and that slot's first child is hidden.
        if (slots && area->loadedcars < slots->Carpos.count()) {
            Ref<Object> slot = slots->Carpos[size_t(area->loadedcars)];
            if (slot && slot->childCount() > 0) slot->child(0)->setActive(false);
        }
        area->loadedcars += 1;
    } else {
        log::info("this gameobject {}", object().name);
        log::info("carTransportArea.instance.unloadedcars {}", area->unloadedcars);
        // Unloading counts down, so the last spot comes first: with three cars left, spot 2 is
        // hidden and two remain. A count of 0 gives -1, which the range test rejects.
        const int spot = area->unloadedcars - 1;
        if (spot >= 0 && spot < area->UnloadPositions.count()) setShown(area->UnloadPositions[size_t(spot)], false);
        area->unloadedcars -= 1;
    }
    // Switched off after counting, so the same car is not counted again at this trigger.
    disableBox(object());
    start(nextCarSequence());
}

// Parks the car by making its body kinematic, then waits half a second before calling up the next
// one.
Routine LoadingCar::nextCarSequence() {
    if (auto rb = object().get<Rigidbody>()) {
        rb->drag = 4;
        rb->isKinematic = true;
    }
    co_await seconds(0.5f);
    // Area and mode are read after the wait, so the hand-over follows the mode in force at that
    // moment.
    auto area = carTransportArea::instance;
    if (!area) co_return;
    if (area->loading)
        area->EnableNextCartoLoad();
    else
        area->EnableNextCartoUnLoad();
}

// ---- Boost pads -------------------------------------------------------------------------------------

void BoostForce::onTriggerEnter(Collider& other) {
    if (!other.object().hasTag(Tags::Player)) return;
    auto gm = GameManager::instance;
    // Whether it is a truck is decided from the manager's Player, not from the collider that
    // entered; without a manager or parts it counts as no truck.
    Ref<CarComponents> parts = gm && gm->Player ? gm->Player->get<CarComponents>() : Ref<CarComponents>();
    const bool truck = parts && parts->truck;
    // Computed from the stored original, so an earlier entry that reduced the impulse to 1 does
    // not weaken the next. With 30 configured, a truck gets 30 and another vehicle 1, unless
    // PermaForce is set.
    forceMagnitude = truck || PermaForce ? forceMagnitudeOrg : 1.f;
    // The direction is the pad's, whichever way the vehicle is heading.
    if (auto rb = other.attachedRigidbody()) rb->addForce(transform().forward() * forceMagnitude, ForceMode::Impulse);
}

// ---- Gold -------------------------------------------------------------------------------------------

void GoldPickable::onTriggerEnter(Collider& other) {
    // The walker is tagged "character"; some scenes tag it "Character": both count.
    Object& o = other.object();
    if (!o.hasTag(Tags::Player) && !o.hasTag(Tags::character) && !o.hasTag(Tags::Character)) return;
    // The box goes off before the gold is counted, so one pick-up pays once even if several
    // colliders touch it.
    disableBox(object());
    if (auto gm = GameManager::instance) gm->PickedUpGold();
    object().setActive(false);
}

// ---- Open-world level start -------------------------------------------------------------------------

void StartLevelTrigger::onEnable() {
    if (CraneObject::instance) CraneObject::instance->object().setActive(false);
}

void StartLevelTrigger::onTriggerEnter(Collider& other) {
    auto gm = GameManager::instance;
    auto pre = PreLevelStart::instance;
    auto jobs = openWorldMissionsManager::instance;
    Object& o = other.object();
    // Shared by both kinds of entry. Each manager is optional, and a missing one skips its own
    // step.
    auto startJob = [&] {
        if (gm) setShown(gm->blankScreen, true);
        if (pre) setShown(pre->level, true);
        object().setActive(false);
        if (jobs) jobs->tempCharcOff = true;
    };
    // The two flags are tested separately, so one trigger can serve walkers and vehicles; the
    // walker is hidden after the job has started.
    if (characterTrigger && o.hasTag(Tags::character)) {
        startJob();
        if (gm) setShown(gm->character, false);
    }
    if (vehicleTrigger) {
        log::info("Other is {}", o.name);
        if (o.hasTag(Tags::Player)) {
            startJob();
            // A kinematic body no longer responds to forces, so the vehicle does not roll on
            // behind the blank screen.
            if (gm && gm->Player)
                if (auto rb = gm->Player->get<Rigidbody>()) rb->isKinematic = true;
        }
    }
}

// ---- Scenery spawns ---------------------------------------------------------------------------------

void spawnEnvironment::onStart() {
    auto level = LevelData::instance;
    // A scene without LevelData still spawns the scenery; a level has to switch it off explicitly.
    if (level && !level->InstanciateCity) return;
    if (!objects || !spawnPositions) return;
    const Transform& at = spawnPositions->transform();
    Object& copy = instantiate(objects, at.position(), at.rotation(), &object());
    // Without the flag, the copy keeps the scale it was instantiated with.
    if (localScale) copy.transform().setLocalScale(at.localScale());
    spawnedObjects = copy.ref();
}

void spawnEnvironment::onDisable() {
    if (spawnedObjects) Object::destroy(spawnedObjects);
    // Cleared so that another disable does not try to destroy the same copy.
    spawnedObjects = {};
}

// ---- Final point ------------------------------------------------------------------------------------

void activateFinalPoint::onTriggerEnter(Collider& other) {
    // Nothing here hides the object again, so repeated passes change nothing.
    if (other.object().hasTag(Tags::Player)) setShown(toActivate, true);
}
