// The first crane levels' help: the automatic attachment offered on the crane's control set, and the moves
// that put the crane over its current target when it is used.
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Selectable.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/startup/CustomAnalytics.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/crane/RopeControllerSimple.h"
#include "game/vehicles/controllers/sets/AssignCraneControls.h"
#include "game/vehicles/controllers/sets/AssignMovingCraneControls.h"
#include "kits/tween/Tween.h"

using namespace hy;

namespace {
// Shared by every tween in DoAttachNow, so the parts start together and arrive together. The rope
// is the exception: its length is set at once.
constexpr float kMoveSeconds = 3;
}

// Does nothing without a crane. When the help goes on, the crane first gets a reference to this
// component; withdrawing the help leaves that reference in place.
void FirstLevelTutorial::offerCraneHelp(bool on) {
    auto crane = MobileCraneController::instance;
    if (!crane) return;
    if (on) crane->_FirstLevelTutorial = Ref<FirstLevelTutorial>(this);
    // With both kinds set, the tower crane's help is the one offered.
    Ref<AssignCraneControls> set = TowerCraneTut
                                       ? AssignCraneControls::instance
                                       : Ref<AssignCraneControls>(AssignMovingCraneControls::instance.tryGet());
    // A missing control set ends the call here, after the crane has already received its
    // reference.
    if (!set) return;
    if (set->Help_Auto_attach) {
        set->Help_Auto_attach->interactable = on;
        // The button is only on the panel while the help is on offer.
        setShown(set->Help_Auto_attach->objectRef(), on);
    }
    // Switched outside the button check, so the tutorial object follows the offer even on a set
    // without a button.
    setShown(set->Help_Auto_attach_Tut, on);
}

void FirstLevelTutorial::DoAttachNow() {
    auto crane = MobileCraneController::instance;
    if (!crane) return;
    // TargetCounter counts from 1 while the pose lists count from 0: counter 1 picks pose 0. A
    // counter of 0 gives -1, which the range checks below turn into a warning instead of a move.
    const int i = crane->TargetCounter - 1;
    if (!SendEventOnce) {
        // Set before the preference is read, so a later use sends nothing even if the preference
        // has changed by then.
        SendEventOnce = true;
        if (prefs::getInt(PrefKeys::QuorRaDB) == 0) CustomAnalytics::eventMessage("Help_Sought_Auto_Attach");
    }
    if (TowerCraneTut) {
        if (i >= 0 && i < ContainerArea.count()) {
            const Vec3 t = ContainerArea[size_t(i)];
            // Only the x angle differs between targets; y and z are held at -90 for all of them.
            if (crane->body) tween::rotateLocal(crane->body, Vec3(t.x, -90, -90), kMoveSeconds);
            if (crane->arm1) tween::moveLocalX(crane->arm1, t.y, kMoveSeconds);
            if (crane->upDownObject) tween::moveLocalY(crane->upDownObject, t.z, kMoveSeconds);
        } else {
            log::warn("crane help: no pose for target {}", i);
        }
    } else if (MovingCraneTut) {
        if (i >= 0 && i < ContainerArea2.count()) {
            const FiveFloats& t = ContainerArea2[size_t(i)];
            if (crane->arm2) tween::moveLocalX(crane->arm2, t.a, kMoveSeconds);
            if (crane->arm3) tween::moveLocalX(crane->arm3, t.b, kMoveSeconds);
            if (crane->arm4) tween::moveLocalX(crane->arm4, t.c, kMoveSeconds);
            if (crane->arm1) tween::rotateLocal(crane->arm1, Vec3(0, 0, t.d), kMoveSeconds);
            if (crane->body) tween::rotateLocal(crane->body, Vec3(0, t.e, 0), kMoveSeconds);
            // Pulls the rope to its shortest length immediately, while the arms are still
            // travelling.
            if (crane->coilScript) crane->coilScript->ropeLength = crane->coilScript->minRopeLength;
        } else {
            log::warn("crane help: no pose for target {}", i);
        }
    }
    // Runs on each path that had a crane, so the offer is withdrawn even when no pose matched the
    // target.
    offerCraneHelp(false);
}
