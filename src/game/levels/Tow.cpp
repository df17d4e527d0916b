// The tow levels' areas: positioning the truck at the broken-down car and at the drop-off, and placing the
// cars a truck carries.
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/helpers/WorkAreaSteps.h"
#include "game/levels/towArea.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/TowTruckController.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"

using namespace hy;

namespace {

using workarea::beginTakeOver;
using workarea::endTakeOver;
using workarea::hideMarker;
using workarea::moveHeldPlayer;
using workarea::placePlayer;
using workarea::playerBody;
using workarea::setPlayerDrag;

/// The vehicle on the player's hitch: the towed car or a coupled trailer.
Ref<Object> towedVehicle() {
    // Gives an empty reference when there is no player car or nothing on its hitch, so callers
    // test the result before using it.
    auto car = GameManager::playerCar();
    if (!car || !car->attachedTrailer) return {};
    return car->attachedTrailer->object().ref();
}

/// A towed or coupled vehicle lined up under the truck: its local x 0 and no local rotation.
void lineUp(const Ref<Object>& towed, bool kinematic) {
    if (!towed) return;
    auto rb = towed->get<Rigidbody>();
    // Set before the pose changes, so with true the physics no longer drives the body when it is
    // moved.
    if (rb) rb->isKinematic = kinematic;
    Vec3 p = towed->transform().localPosition();
    // Only the sideways offset is dropped: a local position of (0.4, 1, -6) becomes (0, 1, -6).
    p.x = 0;
    towed->transform().setLocalPose(p, identityQuat());
}

// Switches truckControls off and logs the given text with the resulting active flag, which also
// reads false when there is no such object.
void showTruckControls(const char* line) {
    auto gm = GameManager::instance;
    if (!gm) return;
    setShown(gm->truckControls, false);
    log::debug("{}{}", line, gm->truckControls && gm->truckControls->activeSelf());
}

}  // namespace

// ---- Pick-up area ---------------------------------------------------------------------------------------

void towArea::onTriggerEnter(Collider& other) {
    if (!other.object().hasTag("Player")) return;
    if (auto gm = GameManager::instance) gm->destinationSound();
    // The trigger goes off before the routine starts, so a second player collider or a re-entry
    // can't start another take-over.
    if (auto box = get<BoxCollider>()) box->setEnabled(false);
    start(Delay());
}

// Runs about 2.4 s in all: 0.4 s before the move, 0.5 s for the truck to settle and 1.5 s after
// the controls are set up. No path returns early, so each beginTakeOver is matched by endTakeOver;
// keep that when adding a branch.
Routine towArea::Delay() {
    beginTakeOver(*this);
    co_await seconds(0.4f);

    moveHeldPlayer(towTruckPos);
    co_await seconds(0.5f);

    // Looked up after the waits, so the branches work with the objects that are current now, not
    // those at the moment of entry.
    auto gm = GameManager::instance;
    auto tc = TruckController::instance;
    auto car = GameManager::playerCar();
    // The area's flags are tried in this order and the first one set decides. With none set, or
    // without a GameManager, the truck is still moved and the take-over still ends.
    if (gm && towTruck1) {
        gm->emptyCanvas();
        setShown(gm->SceneObjects, true);
        if (tc) setShown(tc->childCamera, true);
        showTruckControls("truckControls ");
        setShown(gm->ControllerButtons, true);
        setShown(gm->TowTruck1Controls, true);
        if (car) car->maxSpeed = newCarSpeed;
    } else if (gm && towTruck2) {
        // The towed vehicle stays frozen here while the tow is being prepared; the towTruck3
        // branch lines it up with a free body instead.
        if (auto towed = towedVehicle()) lineUp(towed, true);
        auto level = LevelData::instance;
        if (level && level->cranePart)
            if (auto crane = level->cranePart->get<MobileCraneController>(); crane && crane->arm1)
                crane->arm1->transform().setLocalRotation(angleAxis(35, axis::forward));
        gm->start(gm->prepareToTow());
        setShown(pickupPoint, true);
        // Hands the hook to physics, so that it can move freely from now on.
        if (auto refs = towTruckReferences::instance; refs && refs->hook)
            if (auto rb = refs->hook->get<Rigidbody>()) rb->isKinematic = false;
    } else if (gm && towTruck3) {
        if (tc) setShown(tc->childCamera, true);
        setShown(gm->truckCamera, false);
        gm->emptyCanvas();
        showTruckControls("truckControls ");
        setShown(gm->ControllerButtons, true);
        setShown(gm->TowTruck3Controls, true);
        if (car) car->maxSpeed = newCarSpeed;
        if (auto towed = towedVehicle()) lineUp(towed, false);
    } else if (gm && DumperTruck) {
        if (tc) setShown(tc->childCamera, true);
        showTruckControls("truckControls ");
        gm->emptyCanvas();
        setShown(gm->ControllerButtons, true);
        setShown(gm->DTControls, true);
    }
    co_await seconds(1.5f);

    endTakeOver();
}

// ---- Drop-off area --------------------------------------------------------------------------------------

void DetachTrailer::onTriggerEnter(Collider& other) {
    if (!other.object().hasTag("Player")) return;
    log::debug("truckControls off");
    if (auto gm = GameManager::instance) setShown(gm->truckControls, false);
    // Switched off at once, so the drop-off sequence runs once per activation of the trigger.
    if (auto box = get<BoxCollider>()) box->setEnabled(false);
    start(Delay());
}

Routine DetachTrailer::Delay() {
    auto gm = GameManager::instance;
    if (gm) setShown(gm->blankScreen, true);
    hideMarker(*this);
    co_await seconds(0.4f);

    log::debug("to position");
    Ref<Object> towed = towedVehicle();
    // Frozen before the truck is placed, so that the sudden jump of the truck doesn't throw the
    // towed vehicle about.
    if (towed)
        if (auto rb = towed->get<Rigidbody>()) rb->isKinematic = true;
    placePlayer(Pos);
    // Uses the vehicle found before the truck moved and keeps it kinematic, so it stays in line
    // during the waits below.
    lineUp(towed, true);
    co_await seconds(0.4f);

    gm = GameManager::instance;
    if (auto tc = TruckController::instance) setShown(tc->childCamera, true);
    if (gm) setShown(gm->truckCamera, false);
    co_await seconds(1);

    log::debug("return to reset");
    // Fetched again after each wait because the manager may have changed in between. Without one
    // the routine stops before any result is shown.
    gm = GameManager::instance;
    if (!gm) co_return;
    setShown(gm->blankScreen, false);
    auto tc = TruckController::instance;
    if (tc && tc->towTruck1) {
        setShown(gm->towVehicleDown, true);
    } else if (tc && tc->towTruck3) {
        setShown(gm->DetachTowTuck, true);
        // The hitch is read again, as what hangs on it may have changed during the waits. The body
        // is released to physics in this branch only; with towTruck1 it is still kinematic when
        // the routine ends.
        towed = towedVehicle();
        if (towed)
            if (auto rb = towed->get<Rigidbody>()) rb->isKinematic = false;
    }
}

// ---- Cars on a tow truck's slots ------------------------------------------------------------------------

void CarSpawnTowTruck::onEnable() { start(Delay()); }

Routine CarSpawnTowTruck::Delay() {
    co_await seconds(0.2f);
    // The holder is read after the 0.2 s wait rather than on enable, so it may come up slightly
    // later than this component. Without a holder no car is placed.
    if (auto holder = TowTruckController::Instance) workarea::placeOnSlots(cartobePlaced, holder->CarPos);
}

void CarPullingController::onFixedUpdate() {
    // Force mode acts continuously and depends on mass, so it has to be applied again in every
    // physics step. A pullingForce of 3000 on a body of mass 1500 accelerates it by 2 units per
    // second squared along this object's forward axis.
    if (carRigidbody) carRigidbody->addForce(pullingForce * transform().forward(), ForceMode::Force);
}
