/*
 * Switches a vehicle's fire effects on and off, keeping each created object for reuse. Smoke is
 * only ever hidden here, never created.
 */
#include "game/vehicles/controllers/FireDamagedScript.h"

#include "engine/scene/Object.h"
#include "game/levels/Show.h"

using namespace hy;

void FireDamagedScript::onStart() {
    setShown(Fire, false);
    setShown(Fire2, false);
    setShown(FireExplosion, false);
}

// `effect` is the caller's own field: the new object is stored there, so the next call just
// reactivates it.
void FireDamagedScript::showOrCreate(Ref<Object>& effect, const Ref<Object>& anchor) {
    if (effect) {
        effect->setActive(true);
        return;
    }
    if (!FirePrefab || !anchor) return;
    const Transform& at = anchor->transform();
    // Parented to the anchor, so the effect moves with it.
    Object& made = instantiate(FirePrefab, at.position(), at.rotation(), anchor.get());
    made.setActive(true);
    effect = made.ref();
}

void FireDamagedScript::StartFire() {
    showOrCreate(Fire, FirePos);
    showOrCreate(Fire2, Fire2Pos);
}

void FireDamagedScript::Explode() {
    showOrCreate(FireExplosion, FireExplosionPos);
    showOrCreate(Fire2, Fire2Pos);
    setShown(Smoke, false);
}

void FireDamagedScript::EndFire() {
    setShown(Fire, false);
    setShown(Fire2, false);
    setShown(FireExplosion, false);
    setShown(Smoke, false);
}
