// Optional scenery by the graphics level, and spline track pieces that show part of their curve.
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/openworld/HighDvcObjects.h"
#include "game/openworld/SplineMeshClipRangeController.h"
#include "kits/spline/SplineMesh.h"

using namespace hy;

void HighDvcObjects::onEnable() { invoke(&HighDvcObjects::Delay, DelayInstanciate); }

void HighDvcObjects::Delay() {
    const int gl = prefs::getInt(PrefKeys::GL);
    for (int i = 0; i < objects.count(); ++i) {
        // An entry without a threshold or a place is skipped.
        if (size_t(i) >= GL_Android.size() || i >= SpawnPositions.count()) break;
        // With graphics level 2 and thresholds 1, 3, 2, the first and third entries are copied and
        // the second is passed over.
        if (gl < GL_Android[size_t(i)] || !objects[size_t(i)] || !SpawnPositions[size_t(i)]) continue;
        instantiate(objects[size_t(i)], SpawnPositions[size_t(i)].get());
    }
}

void OptionalCarsOpenWorld::onStart() {
    if (openWorldParkingLot.empty()) return;
    if (prefs::getInt(PrefKeys::GL) >= 3) {
        auto gm = GameManager::instance;
        // At level 3 or above outside single player, the group keeps the visibility it already
        // has.
        if (gm && gm->SinglePlayer) setShown(openWorldParkingLot[0], true);
    } else {
        setShown(openWorldParkingLot[0], false);
    }
}

void InstantiateEnv::onEnable() {
    // The stored reference is what makes this happen once; enabling again finds the copy and
    // returns.
    if (spawned || !Prefab) return;
    spawned = instantiate(Prefab, transform().position(), transform().rotation(), &object()).ref();
}

void SplineMeshClipRangeController::SaveClipRanges() {
    bool any = false;
    // One mesh with both ends off zero is enough: (2, 5) counts, (0, 5) does not. This keeps a
    // save made while the ranges are collapsed from overwriting good values with zeros.
    for (auto& m : splineMeshes)
        if (m && m->clipFrom() != 0 && m->clipTo() != 0) any = true;
    if (!any) return;
    savedClipRanges.clear();
    // A missing mesh still gets a zero entry, so that entry i always belongs to mesh i when the
    // ranges are loaded.
    for (auto& m : splineMeshes)
        savedClipRanges.push_back(m ? Vec2(float(m->clipFrom()), float(m->clipTo())) : Vec2(0));
}

void SplineMeshClipRangeController::SetClipRangesToZero() { SetClipRange(0, 0); }

void SplineMeshClipRangeController::LoadSavedClipRanges() {
    // A mesh with no saved entry keeps the range it has.
    for (int i = 0; i < splineMeshes.count() && size_t(i) < savedClipRanges.size(); ++i) {
        auto& m = splineMeshes[size_t(i)];
        if (!m) continue;
        m->setClipRange(savedClipRanges[size_t(i)].x, savedClipRanges[size_t(i)].y);
        // The mesh is rebuilt after its range changes, here and in SetClipRange.
        m->rebuild();
    }
}

Routine SplineMeshClipRangeController::LoadSavedClipRangesCoroutine() {
    co_await seconds(loadDelay);
    LoadSavedClipRanges();
}

void SplineMeshClipRangeController::LoadSavedClipRangesOnSTart() { start(LoadSavedClipRangesCoroutine()); }

void SplineMeshClipRangeController::SetClipRange(float clipFrom, float clipTo) {
    for (auto& m : splineMeshes)
        if (m) {
            m->setClipRange(clipFrom, clipTo);
            m->rebuild();
        }
}

void SplineMeshClipRangeController::onEnable() { start(LoadSavedClipRangesCoroutine()); }

// Changes only the meshes; savedClipRanges stays intact for the next enabling.
void SplineMeshClipRangeController::onDisable() { SetClipRangesToZero(); }
