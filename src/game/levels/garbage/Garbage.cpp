// The garbage levels' areas: positioning the truck at a bin, at a dirty street or at the depot and handing
// over to its special controls; the sweeper's return to driving; the tipping hints; dumpsters on the crane
// truck's slots.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/firstPickable.h"
#include "game/levels/garbage/TrashArea.h"
#include "game/levels/helpers/WorkAreaSteps.h"
#include "game/navigation/Navigator.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/GarbageTruck1Controller.h"
#include "game/vehicles/controllers/GarbageTruck2Controller.h"
#include "game/vehicles/controllers/GarbageTruck4Controller.h"
#include "game/vehicles/controllers/GarbageTruckHydraulicController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/PartMotion.h"
#include "game/vehicles/controllers/childCameraDecider.h"
#include "kits/vehicle/CarController.h"

using namespace hy;

namespace {

using workarea::onPlayer;
using workarea::placePlayer;
using workarea::setPlayerDrag;
using workarea::setPlayerKinematic;

// Gives an empty reference when there is no truck, no child camera or no chooser on it, so callers
// test the result before use.
Ref<childCameraDecider> cameraChooser() {
    auto tc = TruckController::instance;
    return tc && tc->childCamera ? tc->childCamera->get<childCameraDecider>() : Ref<childCameraDecider>();
}

/// The bin of a lifter's area is made ready for the fork: its collider on, its "taken" look off.
void readyBin(const Ref<Object>& bin) {
    if (!bin) return;
    if (auto box = bin->get<BoxCollider>()) box->setEnabled(true);
    // The "taken" look is found by position, as the fourth child, so reordering a bin's children
    // would hide something else. Bins with fewer children are left as they are.
    if (bin->childCount() > 3) setShown(bin->child(3), false);
}

}  // namespace

// ---- Work area ------------------------------------------------------------------------------------------

void TrashArea::onTriggerStay(Collider& other) {
    if (!other.object().hasTag("Player")) return;
    auto box = get<BoxCollider>();
    // The enabled box is the area's one-shot lock. This callback repeats while the truck stays
    // inside, so the box is switched off below before Delay starts; otherwise each repeat would
    // start another take-over.
    if (!box || !box->enabled()) return;
    log::debug("Finish");
    setPlayerDrag(0.5f);
    box->setEnabled(false);
    start(Delay());
}

// Runs in three steps: take over and wait 1 second, move the truck and switch cameras and
// controls, then wait 1.5 seconds and hand back. Nothing returns early between beginTakeOver and
// endTakeOver, and any new exit must still reach the latter.
Routine TrashArea::Delay() {
    workarea::beginTakeOver(*this);
    co_await seconds(1);

    workarea::moveHeldPlayer(garbageTruckPos);
    auto gm = GameManager::instance;
    if (gm && finalPoint && gm->navigator) gm->navigator->SetTargetPoint(finalPoint->transform().position());
    auto tc = TruckController::instance;
    // The lifter's close-up camera and its buttons in place of the driving camera and controls.
    auto operatorView = [&] {
        // This lambda uses gm without testing it, so it may be called only from the branches below
        // that have already checked gm.
        if (tc) setShown(tc->childCamera, true);
        setShown(gm->truckControls, false);
        setShown(gm->ControllerButtons, true);
        setShown(gm->truckCamera, false);
    };
    // The first flag that is set wins, and garbageTruck1 defaults to true. An area for another
    // variant must therefore clear it, or it is treated as the sweeper's. With no flag set, the
    // truck is still moved but its controls stay as they were.
    if (gm && garbageTruck1) {
        if (tc) setShown(tc->childCamera, true);
        setShown(gm->truckControls, false);
        setShown(gm->truckCamera, false);
        // Replaces the drag of 0.5 set on entering the area, because the sweeper drives on from
        // here while the other variants stay put to work.
        setPlayerDrag(0.01f);
        if (gm->Player)
            if (auto car = gm->Player->get<vehicle::CarController>()) car->maxSpeed = 10;
        // Kept in the field because onUpdate reads the moving arm through it on later frames.
        gt1C = onPlayer<GarbageTruck1Controller>();
        if (gt1C) gt1C->setEnabled(true);
        setShown(gm->GarbageTruck1Controls, true);
        setShown(objectstoShowatEnter, true);
        // Starts the arm watch in onUpdate. It is set last, once gt1C and the sweeper's controls
        // are in place.
        cleanerpartmoving = true;
    } else if (gm && garbageTruck2) {
        readyBin(TrashBin);
        operatorView();
        if (auto lifter = onPlayer<GarbageTruck2Controller>()) lifter->setEnabled(true);
        if (auto chooser = cameraChooser()) {
            const auto state = TrashDestinationAssigner::instance;
            // Bins alternate between the two views: trashCount 0 shows the front camera, 1 the
            // back, 2 the front again. Without an assigner the front camera is used.
            const bool odd = state && state->trashCount % 2 != 0;
            setShown(chooser->BackCamera, odd);
            setShown(chooser->FrontCamera, !odd);
        }
        setShown(gm->GarbageTruck2Controls, true);
    } else if (gm && garbageTruck2_drop) {
        // Unlike the bin branch, dropping off readies no bin and always uses the back camera.
        operatorView();
        if (auto lifter = onPlayer<GarbageTruck2Controller>()) lifter->setEnabled(true);
        if (auto chooser = cameraChooser()) {
            setShown(chooser->BackCamera, true);
            setShown(chooser->FrontCamera, false);
        }
        setShown(gm->GarbageTruck2_dropControls, true);
    } else if (gm && garbageTruck3) {
        operatorView();
        setShown(gm->GarbageTruck3Controls, true);
        if (auto first = firstPickable::instance; first && first->firstpickable) {
            setShown(first->firstpickable, true);
            // The load is shown first and then handed to the crane as its target, so the crane is
            // aimed at something visible.
            if (auto crane = MobileCraneController::instance) crane->ChangeTarget(first->firstpickable->transform());
        }
    } else if (gm && garbageTruck4) {
        readyBin(TrashBin);
        operatorView();
        if (auto lifter = onPlayer<GarbageTruck4Controller>()) lifter->setEnabled(true);
        setShown(gm->GarbageTruck4Controls, true);
    }
    co_await seconds(1.5f);

    workarea::endTakeOver();
}

void TrashArea::onUpdate() {
    // cleanerpartmoving is set only in Delay's sweeper branch, so areas for the other variants
    // stop here each frame.
    if (!cleanerpartmoving || !gt1C || !gt1C->movingPart) return;
    // Back at rest: within 0.01 degree of 0 about x, however the angle reads back.
    if (!PartMotion::atAngleLimit(PartMotion::localAngle(gt1C->movingPart->transform(), PartMotion::Axis::X),
                                  GarbageTruck1Controller::kArmDown))
        return;
    // Cleared before the routine starts, so the arm resting at its limit on the next frames
    // doesn't start backtoNormal again.
    cleanerpartmoving = false;
    if (auto sweeper = GarbageTruck1Controller::instance) sweeper->Stopoperating();
    start(backtoNormal());
}

// Gives driving back to the player about one second after the arm is down. The truck stays
// kinematic until the controls have been swapped.
Routine TrashArea::backtoNormal() {
    log::debug("BacktoNormal");
    co_await seconds(0.5f);
    setPlayerDrag(0.01f);
    co_await seconds(0.5f);
    auto gm = GameManager::instance;
    if (!gm) co_return;
    setShown(gm->truckControls, true);
    setShown(gm->GarbageTruck1Controls, false);
    setPlayerKinematic(false);
    auto tc = TruckController::instance;
    auto level = LevelData::instance;
    // The level chooses the view for sweeping: the truck's child camera or the usual driving
    // camera. Both are set either way, so one is shown and the other hidden.
    if (level && level->GT1childCamera) {
        setShown(gm->truckCamera, false);
        if (tc) setShown(tc->childCamera, true);
    } else {
        setShown(gm->truckCamera, true);
        if (tc) setShown(tc->childCamera, false);
    }
}

// ---- Tipping hints --------------------------------------------------------------------------------------

namespace {

/// How far a part is from a hint's angle, in degrees, modulo 360; 0 within 0.01 degree.
float awayFrom(const Ref<Object>& part, int endAt) {
    // An unset part counts as already at its angle, so a missing body doesn't hold back the door
    // hint.
    if (!part) return 0;
    const float b = PartMotion::localAngle(part->transform(), PartMotion::Axis::X);
    if (PartMotion::atAngleLimit(b, float(endAt))) return 0;
    // This is not the shortest way round: an end angle of 30 and a reading of 350 give 320, not
    // 40. That is enough for the callers, which only compare it with 0 and log it.
    return std::fmod(std::fabs(float(endAt) - b), 360.f);
}

}  // namespace

void Gestures::onUpdate() {
    auto lifter = GarbageTruck2Controller::instance;
    // Entry 0 must be the body and entry 1 the door; with fewer than two entries the hints do
    // nothing.
    if (!lifter || buttons.count() < 2) return;
    const buttonVlaues& body = buttons[0];
    const buttonVlaues& door = buttons[1];
    const float d0 = awayFrom(lifter->backbody, body.GestureEndAt);
    // While the body is away from its end angle the door's button stays hidden, which enforces the
    // order. If the body moves away again later, the button disappears again.
    if (d0 != 0) {
        setShown(body.gesture, true);
        log::debug("BackBody {}", d0);
        setShown(door.buttonName, false);
        return;
    }
    setShown(body.gesture, false);
    setShown(door.buttonName, true);
    const float d1 = awayFrom(lifter->backdoor, door.GestureEndAt);
    if (d1 != 0) log::debug("grabbingPart {}", d1);
    // The door's hint goes as soon as the door reaches its angle, but its button stays.
    setShown(door.gesture, d1 != 0);
}

// Looked up on enabling, so a change of the player's truck is picked up at the next enable.
void GT2Gestures::onEnable() { GT2C = onPlayer<GarbageTruck2Controller>(); }

// ---- Dumpsters on the crane truck -----------------------------------------------------------------------

Routine dumpsterSpawnGarbageTruck::Delay() {
    co_await seconds(0.2f);
    // The truck is looked up after the wait, so one that registers itself during those 0.2 seconds
    // is still found.
    if (auto holder = GarbageTruckHydraulicController::Instance) workarea::placeOnSlots(cartobePlaced, holder->CarPos);
}
