// Scene spawners and activation helpers.
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/helpers/ActivateAfterDelay.h"
#include "game/levels/helpers/ActivationScript.h"
#include "game/levels/helpers/EndFunction.h"
#include "game/levels/helpers/HintNearby.h"
#include "game/levels/helpers/RandomObjectSelector.h"
#include "game/levels/helpers/SpawnObjects.h"
#include "game/levels/helpers/SpawnOnEnable.h"
#include "game/levels/helpers/activateDeactivateStuff.h"
#include "game/levels/helpers/addForce.h"
#include "game/vehicles/TruckController.h"

using namespace hy;

void SpawnObjects::onEnable() {
    // With SpawnOnEnable set, spawning repeats at each enable; otherwise it happens once, from
    // onStart. The two opposite tests keep the first activation from spawning twice.
    if (SpawnOnEnable) spawnAll();
}

void SpawnObjects::onStart() {
    if (!SpawnOnEnable) spawnAll();
}

void SpawnObjects::spawnAll() {
    // One slot per marker, all empty at first. Pairs skipped below leave their slot empty, so slot
    // i still belongs to objects[i].
    spawnedObjects.assign(spawnPositions.size(), Ref<Object>());
    // The shorter list sets the limit: 5 objects with 3 markers spawn 3.
    for (int i = 0; i < objects.count() && i < spawnPositions.count(); ++i) {
        Ref<Object> marker = spawnPositions[size_t(i)];
        if (!objects[size_t(i)] || !marker) continue;
        Object& o =
            instantiate(objects[size_t(i)], marker->transform().position(), marker->transform().rotation(), &object());
        spawnedObjects[size_t(i)] = o.ref();
        if (localScale) o.transform().setLocalScale(marker->transform().localScale());
        if (SetasChild) {
            o.setParent(marker);
            // Copies are switched on explicitly only on this path; without SetasChild they keep
            // the active state they were created with.
            o.setActive(true);
        }
    }
    if (spawn && vehicle && spawnPos) {
        Object& v = instantiate(vehicle, spawnPos->transform().position(), spawnPos->transform().rotation(), &object());
        // Publishes the spawned vehicle to the level. It isn't stored in spawnedObjects, so
        // onDisable leaves it alone.
        if (LevelData::instance) LevelData::instance->Vehicle = v.ref();
    }
}

void SpawnObjects::onDisable() {
    if (!DestroyOnDisable) return;
    for (int i = 0; i < objects.count() && i < spawnedObjects.count(); ++i)
        if (spawnedObjects[size_t(i)]) Object::destroy(spawnedObjects[size_t(i)]);
}

void SpawnOnEnable::onEnable() {
    // The parent must be empty, so enabling again doesn't stack a second copy while the first is
    // still there.
    if (parentObject && parentObject->childCount() == 0 && PrefabToSpawn) {
        Object& o = instantiate(PrefabToSpawn, parentObject.get());
        o.transform().setLocalPose(Vec3(0), identityQuat());
        spawnedObject = o.ref();
    }
    if (ArrowObject && PrefabArrowToSpawn) {
        Object& a = instantiate(PrefabArrowToSpawn, ArrowObject.get());
        a.transform().setLocalPose(Vec3(0), identityQuat());
        // Replaces the reference stored above: when both prefabs are spawned, spawnedObject ends
        // up as the arrow.
        spawnedObject = a.ref();
    }
}

void activateDeactivateStuff::onEnable() {
    for (auto& p : Panels) setShown(p, true);
}

void activateDeactivateStuff::onDisable() {
    for (auto& p : Panels) setShown(p, false);
}

void ActivateAfterDelay::Delay() { setShown(ObjectToActivate, true); }

void HintNearby::onEnable() { since_ = 0; }

void HintNearby::onUpdate() {
    since_ += time::deltaTime();
    auto gm = GameManager::instance;
    auto tc = TruckController::instance;
    // A trailer counts as hooked only while it is switched on; a reference to a hidden one still
    // lets the hint show.
    const bool hooked = tc && tc->Trailer && tc->Trailer->activeSelf();
    bool near = false;
    if (gm && gm->Player && since_ >= showAfter && !hooked) {
        const Vec3 d = gm->Player->transform().position() - transform().position();
        // Compares squares to avoid a root and ignores height. With radius 30 the limit is 900: an
        // offset of 18 by 24 metres gives exactly 900, which is already outside.
        near = d.x * d.x + d.z * d.z < radius * radius;
    }
    if (hint && hint->activeSelf() != near) setShown(hint, near);
}

// onUpdate no longer runs once this is disabled, so a hint left showing would stay on screen.
void HintNearby::onDisable() { setShown(hint, false); }

void ActivationScript::onEnable() { transform().setLocalPosition(startPos); }

void RandomObjectSelector::onStart() {
    // An empty list has no valid index to draw.
    if (objects.empty()) return;
    // The other objects aren't hidden here, so they must start hidden for just one to be seen.
    setShown(objects[size_t(random::range(0, objects.count()))], true);
}

void EndFunction::toNormal() {
    time::setTimeScale(1);
    object().setActive(false);
}

void addForce::onTriggerEnter(Collider& other) {
    // Only the player's vehicle counts; scene data decides what the zone does with it.
    if (!other.object().hasTag(Tags::Player)) return;
}
