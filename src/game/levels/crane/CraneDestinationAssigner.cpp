/*
 * Shows one pick-up point at a time: nextDestination compares each index with counter, moves the
 * marker to the match and retargets the crane. counter is read but not advanced here, so it must
 * be raised before the call.
 */
#include "game/levels/crane/CraneDestinationAssigner.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/controllers/MobileCraneController.h"

using namespace hy;

void CraneDestinationAssigner::onEnable() {
    instance = this;
    for (auto& p : PickUppoints) setShown(p, false);
    // The field now holds the instance, so later moves leave the template alone.
    if (PS) PS = instantiate(PS, &object()).ref();
    nextDestination();
}

void CraneDestinationAssigner::nextDestination() {
    for (size_t i = 0; i < PickUppoints.size(); ++i) {
        const auto& p = PickUppoints[i];
        if (!p) continue;
        if (int(i) == counter) {
            log::debug("{} active", p->name);
            setShown(p, true);
            if (PS) PS->transform().setPosition(p->transform().position());
            if (auto crane = MobileCraneController::instance) crane->ChangeTarget(p->transform());
        } else {
            log::debug("{} inactive", p->name);
            setShown(p, false);
        }
    }
    // With 3 points, counter 0 to 2 selects a point and 3 wins; won_ keeps a repeated call from
    // winning again.
    if (counter != int(PickUppoints.size()) || won_) return;
    won_ = true;
    log::info("all Boxes Placed");
    auto gm = GameManager::instance;
    if (gm && gm->openworld) {
        if (auto ow = openWorldMissionsManager::instance) ow->LevelWon();
    } else if (gm) {
        start(gm->Win());
    }
}
