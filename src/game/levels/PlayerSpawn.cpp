// Player spawn, level reset and the single-player filter.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/PlayerSpawnPos.h"
#include "game/levels/Show.h"
#include "game/levels/isSinglePlayer.h"
#include "game/levels/resetLevelData.h"
#include "game/menu/MenuManager.h"

using namespace hy;

Routine PlayerSpawnPos::SetPlayerPos() {
    co_await seconds(0.1f);
    auto gm = GameManager::instance;
    if (!gm || !gm->Player || !SpawnPoint) co_return;
    // The same vehicle and body are used to the end, even if the manager's Player changes during
    // the waits.
    Ref<Object> vehicle = gm->Player;
    auto rb = vehicle->get<Rigidbody>();
    const Vec3 p = SpawnPoint->transform().position();
    const Quat q = SpawnPoint->transform().rotation();
    if (rb) {
        rb->isKinematic = true;
        rb->drag = 4;
    }
    // The pose is written to the transform and to the body, so both agree before physics takes the
    // vehicle back.
    vehicle->transform().setPose(p, q);
    if (rb) {
        rb->setPosition(p);
        rb->setRotation(q);
    }
    co_await seconds(0.5f);
    if (rb) rb->isKinematic = false;
    co_await seconds(2);
    // The drag ends at the authored orgDrag, not at the value the body had before the spawn.
    if (rb) rb->drag = orgDrag;
}

namespace {
void enableBoxCollider(const Ref<Object>& o) {
    if (!o) return;
    if (auto box = o->get<BoxCollider>()) box->setEnabled(true);
}
}  // namespace

void resetLevelData::onEnable() {
    if (!levelData) return;
    levelData->DestinationCounter = 0;
    if (cameraCutScene) invoke(&resetLevelData::showCutScene, DelayCutScene);
    auto& list = levelData->DestinationLocations;
    // With three locations only index 0 shows, but all three get their box colliders back, because
    // areas such as towArea switch their own off once entered.
    for (int i = 0; i < list.count(); ++i) {
        setShown(list[size_t(i)], i == 0);
        enableBoxCollider(list[size_t(i)]);
    }
}

void resetLevelData::showCutScene() { setShown(cameraCutScene, true); }

void resetLevelData::onDisable() {
    if (!levelData) return;
    for (auto& d : levelData->DestinationLocations) {
        setShown(d, false);
        enableBoxCollider(d);
    }
    // The level object goes off together with this component, after its destinations are hidden
    // and their colliders restored.
    levelData->object().setActive(false);
}

void isSinglePlayer::onEnable() {
    const bool dragRace = MenuManager::DragRaceCareer || MenuManager::DragRaceQuickMatch;
    const bool singlePlayer = GameManager::instance && GameManager::instance->SinglePlayer;
    // The objects stay only in single-player outside drag races. A missing GameManager counts as
    // not single-player and hides them too.
    if (!dragRace && singlePlayer) return;
    for (auto& o : allowedObjects) setShown(o, false);
}
