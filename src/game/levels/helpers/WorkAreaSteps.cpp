/*
 * Takes the player over while a work area moves them: beginTakeOver blanks the screen,
 * moveHeldPlayer places the player and endTakeOver shows the game again. Steps that lack a
 * GameManager, a player or a Rigidbody are skipped. The body is still kinematic after endTakeOver,
 * so letting it move again takes setPlayerKinematic(false).
 */
#include "game/levels/helpers/WorkAreaSteps.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/Show.h"
#include "game/levels/helpers/SpawnOnEnable.h"

using namespace hy;

namespace workarea {

Ref<Rigidbody> playerBody() {
    auto gm = GameManager::instance;
    return gm && gm->Player ? gm->Player->get<Rigidbody>() : Ref<Rigidbody>();
}

void setPlayerDrag(float drag) {
    if (auto rb = playerBody()) rb->drag = drag;
}

void setPlayerKinematic(bool on) {
    if (auto rb = playerBody()) rb->isKinematic = on;
}

void placePlayer(const Ref<Object>& to) {
    auto gm = GameManager::instance;
    if (!gm || !gm->Player) return;
    auto rb = playerBody();
    // Comes before the test of `to`, so an empty target still holds the player where they stand.
    if (rb) rb->isKinematic = true;
    if (!to) return;
    const Vec3 p = to->transform().position();
    const Quat r = to->transform().rotation();
    gm->Player->transform().setPose(p, r);
    // The body gets the same pose as the transform so that the two agree, and loses its old
    // motion.
    if (rb) {
        rb->setPosition(p);
        rb->setRotation(r);
        rb->setVelocity(Vec3(0));
        rb->setAngularVelocity(Vec3(0));
    }
}

void hideMarker(Component& area) {
    if (auto spawn = area.get<SpawnOnEnable>()) setShown(spawn->spawnedObject, false);
}

void beginTakeOver(Component& area) {
    if (auto gm = GameManager::instance) setShown(gm->blankScreen, true);
    hideMarker(area);
    setPlayerDrag(4);
}

void moveHeldPlayer(const Ref<Object>& to) {
    setPlayerDrag(0.01f);
    log::debug("to position");
    placePlayer(to);
    setPlayerDrag(4);
}

void endTakeOver() {
    log::debug("return to reset");
    if (auto gm = GameManager::instance) setShown(gm->blankScreen, false);
    setPlayerDrag(0.01f);
}

void placeOnSlots(const List<Ref<Object>>& items, const List<Ref<Object>>& slots) {
    for (int i = 0; i < items.count() && i < slots.count(); ++i) {
        const Ref<Object>& item = items[size_t(i)];
        const Ref<Object>& slot = slots[size_t(i)];
        // An empty entry skips its pair without shifting the others.
        if (!item || !slot) continue;
        item->setParent(slot, false);
        item->transform().setLocalPose(Vec3(0), identityQuat());
    }
}

}  // namespace workarea
