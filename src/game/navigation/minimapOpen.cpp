// The full-map screen: the minimap button, tap-to-route and the arrival watch.
#include "game/openworld/minimapOpen.h"

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/levels/AudioManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/menu/MenuManager.h"
#include "game/navigation/Map.h"
#include "game/navigation/Navigator.h"
#include "game/openworld/CustomMinimapUpdateCalculations.h"
#include "game/openworld/OpenWorldMissionsSelector.h"
#include "game/openworld/openWorldMissionsManager.h"

using namespace hy;
using Tormund::Wayline::Map;

namespace {
// While a mission is current, the route builders below refuse to start and cancelRoute leaves the
// drawn route alone.
bool jobRunning() {
    auto m = openWorldMissionsManager::instance;
    return m && m->CurrentMission;
}
void iconPass() {
    if (auto u = CustomMinimapUpdateCalculations::instance) u->CalculateIconPosandRot();
}
void playDestinationSound() {
    if (auto a = AudioManager::instance) a->Play(SoundNames::destinationSound);
}
}  // namespace

void minimapOpen::onEnable() {
    instance = this;
    invoke(&minimapOpen::Delay, 0.1f);
}

// Only the repeating tracking call is cancelled; startTracking keeps its value.
void minimapOpen::onDisable() { cancelInvoke(&minimapOpen::StartInvokeTrack); }

void minimapOpen::Delay() {
    if (!image || !SafeArea) return;
    RectTransform& r = ui::rectOf(*image);
    Vec2 safe = SafeArea->rect().size();
    Vec2 size = r.rect().size();
    // Worked out from the centre of the safe area: with a 1920 x 1080 area and a 300 x 300 image
    // pivoted at its middle, the result is (800, 380), which leaves a margin of 10 at the right
    // and top edges.
    r.anchoredPosition = {safe.x * 0.5f - size.x * r.pivot.x - 10, safe.y * 0.5f - size.y * r.pivot.y - 10};
}

void minimapOpen::OpenMinimap() {
    auto gm = GameManager::instance;
    if (gm) gm->clickedonMinimap();
    if (gm && (gm->openworld || gm->openworldMP)) {
        // The icons appear only in the single-player open world, with the character's controls
        // hidden, no mission current and no route being tracked. Opening the map in any other
        // state hides them.
        setShown(openWorldIcons, !isShown(gm->charControls) && !jobRunning() && !startTracking && gm->openworld);
        setShown(minimpMark, true);
        // During a mission these buttons keep whatever state they had.
        if (!jobRunning()) setShown(OtherBtns, true);
    } else {
        setShown(OtherBtns, false);
    }
    if (MenuManager::openWorld && gm && gm->SinglePlayer)
        if (auto u = CustomMinimapUpdateCalculations::instance) setShown(u->TutMissionSelection, true);
    iconPass();
}

// Starts a tracked route to a tapped icon. Unlike BuildRoute it turns down a null icon, since the
// icon's position is read further down, and it also passes that position to the mission selector.
void minimapOpen::NewRouteBuild(Ref<Object> icon) {
    if (jobRunning() || !icon) return;
    if (auto map = Map::SceneInstance) map->BuildRouteNew(icon);
    setShown(Cancelroutebtn, true);
    setShown(openWorldIcons, false);
    playDestinationSound();
    // StartInvokeTrack does nothing while this flag is false, so it is set along with the timer.
    // The first tick comes after 1 second and the next ones every 0.5 seconds.
    startTracking = true;
    invokeRepeating(&minimapOpen::StartInvokeTrack, 1, 0.5f);
    if (auto s = OpenWorldMissionsSelector::instance) s->ActivateSelectedCheckpoint(icon->transform().position());
    if (auto u = CustomMinimapUpdateCalculations::instance) setShown(u->TutMissionSelection2, false);
}

void minimapOpen::BuildRoute(Ref<Object> icon) {
    if (jobRunning()) return;
    if (auto map = Map::SceneInstance) map->BuildRoute(icon);
    // The mission triggers are hidden for as long as the route stands; cancelRoute shows them
    // again if the truck controls are up.
    if (auto m = openWorldMissionsManager::instance) setShown(m->MissionTriggersParent, false);
    setShown(Cancelroutebtn, true);
    setShown(openWorldIcons, false);
    playDestinationSound();
    startTracking = true;
    invokeRepeating(&minimapOpen::StartInvokeTrack, 1, 0.5f);
    iconPass();
}

// Only sets the navigator's target: no tracking timer, buttons or sound, and it works during a
// mission too.
void minimapOpen::newBuildRoute(Ref<Object> icon) {
    auto gm = GameManager::instance;
    if (icon && gm && gm->navigator) gm->navigator->SetTargetPoint(icon->transform().position());
}

void minimapOpen::StartInvokeTrack() {
    if (!startTracking) return;
    if (auto m = openWorldMissionsManager::instance) m->StartTrackingDestination();
}

void minimapOpen::cancelRoute() {
    if (auto m = openWorldMissionsManager::instance) m->EndTrackingDestination();
    startTracking = false;
    // Tracking ends before the mission check below, so a cancel during a mission stops the timer
    // and flag but leaves the route and the buttons as they are.
    EndTrackingRepeating();
    if (jobRunning()) return;
    auto gm = GameManager::instance;
    // In a level the level's own route comes back; elsewhere routing ends.
    if (gm && gm->navigator) {
        // The level's route returns only when a level is loaded, it has a stored destination and
        // the character's controls are hidden; if one of these fails, navigation stops.
        if (LevelData::instance && gm->tempDestination && !isShown(gm->charControls)) {
            gm->navigator->SetTargetPoint(gm->tempDestination->transform().position());
            gm->navigator->timerToNextCheck = 0;
        } else {
            gm->navigator->StopNavigation();
        }
    }
    // Triggers and icons come back only while the truck controls are shown, and the icons also
    // need the single-player open world.
    if (gm && isShown(gm->truckControls)) {
        if (auto m = openWorldMissionsManager::instance) setShown(m->MissionTriggersParent, true);
        if (gm->openworld && gm->SinglePlayer) setShown(openWorldIcons, true);
    }
    setShown(Cancelroutebtn, false);
    if (gm) gm->NegativeBtnClick();
    iconPass();
}

void minimapOpen::EndTrackingRepeating() { cancelInvoke(&minimapOpen::StartInvokeTrack); }

void minimapOpen::ShowOtherIcons() {
    if (auto m = openWorldMissionsManager::instance) {
        // Hiding the parent first makes the second call a real change even when the triggers were
        // already visible.
        setShown(m->MissionTriggersParent, false);
        setShown(m->MissionTriggersParent, true);
    }
    // At 0.2 the game runs at a fifth of normal speed, so one game second takes five real ones.
    time::setTimeScale(0.2f);
}
