// The car transporters' control sets: hold buttons bound to the deck controllers, in a group for each half
// of the deck work.
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "game/levels/Show.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "game/vehicles/controllers/carTransportArea.h"
#include "game/vehicles/controllers/carTransporter2Controller.h"
#include "game/vehicles/controllers/carTransporter3Controller.h"
#include "game/vehicles/controllers/carTransporterFlatBedController.h"
#include "game/vehicles/controllers/sets/AssigncarTransporterControls.h"

using namespace hy;

namespace {
/// Shows the group of the half that runs and hides the other.
void showHalf(const Ref<Object>& goingDown, const Ref<Object>& goingUp, bool firstHalf) {
    // The two calls take opposite flags, so one group is shown and the other hidden whichever half
    // runs. With firstHalf false, goingDown is hidden and goingUp shown.
    setShown(goingDown, firstHalf);
    setShown(goingUp, !firstHalf);
}
}  // namespace

// ---- Flat bed -------------------------------------------------------------------------------------

void AssigncarTransporter1Controls::onEnable() {
    instance = this;
    auto bed = carTransporterFlatBedController::instance;
    // With no bed registered the test is already true, so the going-down group shows and upAtFirst
    // is never read through an empty reference. With a bed whose upAtFirst is false, the going-up
    // group shows instead.
    showHalf(GoingDownButtons, GoingUpButtons, !bed || bed->upAtFirst);
}
void AssigncarTransporter1Controls::onStart() {
    using S = AssigncarTransporter1Controls;
    // All eight buttons share one release handler, because Stopoperating takes no argument and so
    // needs no word of which motion was running.
    AddEventTriggerListeners<S>(Up, &S::OnDownDown, &S::stopOperating);
    AddEventTriggerListeners<S>(Down, &S::OnUpDown, &S::stopOperating);
    // The handler names are crossed here but the motion is not: forward runs onBackDown, which
    // calls partMoveForward, and back runs onForwardDown, which calls partMoveBack. Swapping these
    // bindings without swapping the handler bodies too would reverse both buttons.
    AddEventTriggerListeners<S>(forward, &S::onBackDown, &S::stopOperating);
    AddEventTriggerListeners<S>(back, &S::onForwardDown, &S::stopOperating);
    AddEventTriggerListeners<S>(rotateUp, &S::onRotateUpDown, &S::stopOperating);
    AddEventTriggerListeners<S>(rotateDown, &S::onRotateDownDown, &S::stopOperating);
    AddEventTriggerListeners<S>(carslideUp, &S::onslideUpDown, &S::stopOperating);
    AddEventTriggerListeners<S>(carslideDown, &S::onslideDownDown, &S::stopOperating);
    hidePanelMapIcon();
}
// Stopping here means a button still held when the set is disabled does not need its release to
// end the motion. The reference is tested first because the bed may no longer be registered by
// then.
void AssigncarTransporter1Controls::onDisable() {
    if (auto bed = carTransporterFlatBedController::instance) bed->Stopoperating();
}
// The Up button lowers the bed's tail and Down raises it.
void AssigncarTransporter1Controls::OnDownDown(const PointerEvent*) {
    if (auto bed = carTransporterFlatBedController::instance) bed->partMoveDown();
}
void AssigncarTransporter1Controls::OnUpDown(const PointerEvent*) {
    if (auto bed = carTransporterFlatBedController::instance) bed->partMoveup();
}
void AssigncarTransporter1Controls::onBackDown(const PointerEvent*) {
    if (auto bed = carTransporterFlatBedController::instance) bed->partMoveForward();
}
void AssigncarTransporter1Controls::onForwardDown(const PointerEvent*) {
    if (auto bed = carTransporterFlatBedController::instance) bed->partMoveBack();
}
// Rotation and car sliding are separate motions on the flat bed, each with its own pair of
// buttons. In the two sets further down, the rotate buttons drive the slide calls instead.
void AssigncarTransporter1Controls::onRotateUpDown(const PointerEvent*) {
    if (auto bed = carTransporterFlatBedController::instance) bed->Rotateup();
}
void AssigncarTransporter1Controls::onRotateDownDown(const PointerEvent*) {
    if (auto bed = carTransporterFlatBedController::instance) bed->Rotatedown();
}
void AssigncarTransporter1Controls::onslideUpDown(const PointerEvent*) {
    if (auto bed = carTransporterFlatBedController::instance) bed->slideUp();
}
void AssigncarTransporter1Controls::onslideDownDown(const PointerEvent*) {
    if (auto bed = carTransporterFlatBedController::instance) bed->slidedown();
}
void AssigncarTransporter1Controls::stopOperating(const PointerEvent*) {
    if (auto bed = carTransporterFlatBedController::instance) bed->Stopoperating();
}

// ---- Two doors ------------------------------------------------------------------------------------

void AssigncarTransporter2Controls::onEnable() {
    log::debug("CT2 controls enabled");
    // The answer is read once and kept, so the log, the group shown and the camera choice below
    // all agree on the same half.
    const bool first = carTransportArea::firstHalf();
    log::debug("upatfirst == {}", first);
    showHalf(GoingDownButtons, GoingUpButtons, first);
    // The first half needs only its buttons, and the camera keeps the target it has. Everything
    // below is for the second half.
    if (first) return;
    auto ct = carTransporter2Controller::instance;
    // Both the controller and its door target must exist. Without this test a missing target would
    // be handed to the camera in place of the one it follows.
    if (!ct || !ct->DoorLeftTargetforCamera) return;
    auto tc = ct->object().get<TruckController>();
    // The camera is reached through the TruckController on the same object as the deck controller.
    // If that component or its childCamera is missing, the result is an empty reference and the
    // next line leaves the camera alone.
    auto cam = tc && tc->childCamera ? tc->childCamera->get<SmoothFollow>() : Ref<SmoothFollow>();
    if (cam) cam->target = ct->DoorLeftTargetforCamera;
}
void AssigncarTransporter2Controls::onStart() {
    // This set registers itself in onStart, while the flat bed and dock sets do so in onEnable.
    // Code that needs the instance must allow for that difference.
    instance = this;
    using S = AssigncarTransporter2Controls;
    // In the door handlers' names, Down stands for opening and Up for closing: doorLopen runs
    // OnDownLDown, which calls doorLPartOpen. The letter after it picks the left or right door.
    AddEventTriggerListeners<S>(doorLopen, &S::OnDownLDown, &S::stopOperating);
    AddEventTriggerListeners<S>(doorLclose, &S::OnUpLDown, &S::stopOperating);
    AddEventTriggerListeners<S>(doorRopen, &S::OnDownRDown, &S::stopOperating);
    AddEventTriggerListeners<S>(doorRclose, &S::OnUpRDown, &S::stopOperating);
    // These two buttons slide rather than rotate: their handlers call slideUp and slidedown on the
    // controller.
    AddEventTriggerListeners<S>(rotateUp, &S::onRotateUpDown, &S::stopOperating);
    AddEventTriggerListeners<S>(rotateDown, &S::onRotateDownDown, &S::stopOperating);
    hidePanelMapIcon();
}
// Both groups are hidden whichever half was running, and the next onEnable picks one again from
// firstHalf. The controller is stopped as well, so a door or slide under way does not wait for a
// button release.
void AssigncarTransporter2Controls::onDisable() {
    setShown(GoingDownButtons, false);
    setShown(GoingUpButtons, false);
    if (auto ct = carTransporter2Controller::instance) ct->Stopoperating();
}
void AssigncarTransporter2Controls::OnDownLDown(const PointerEvent*) {
    if (auto ct = carTransporter2Controller::instance) ct->doorLPartOpen();
}
void AssigncarTransporter2Controls::OnUpLDown(const PointerEvent*) {
    if (auto ct = carTransporter2Controller::instance) ct->doorLPartClose();
}
void AssigncarTransporter2Controls::OnDownRDown(const PointerEvent*) {
    if (auto ct = carTransporter2Controller::instance) ct->doorRPartOpen();
}
void AssigncarTransporter2Controls::OnUpRDown(const PointerEvent*) {
    if (auto ct = carTransporter2Controller::instance) ct->doorRPartClose();
}
void AssigncarTransporter2Controls::onRotateUpDown(const PointerEvent*) {
    if (auto ct = carTransporter2Controller::instance) ct->slideUp();
}
void AssigncarTransporter2Controls::onRotateDownDown(const PointerEvent*) {
    if (auto ct = carTransporter2Controller::instance) ct->slidedown();
}
// One stop serves both doors and the slide. If the two door buttons are held together, letting go
// of either sends the same call as letting go of both.
void AssigncarTransporter2Controls::stopOperating(const PointerEvent*) {
    if (auto ct = carTransporter2Controller::instance) ct->Stopoperating();
}

// ---- Dock and spring ------------------------------------------------------------------------------

void AssigncarTransporter3Controls::onEnable() {
    instance = this;
    // The half comes from carTransportArea, as in the two-door set, and not from a flag on the
    // controller as in the flat bed's. It is read at each enable, so a set enabled again in the
    // second half shows the going-up group.
    showHalf(GoingDownButtons, GoingUpButtons, carTransportArea::firstHalf());
}
void AssigncarTransporter3Controls::onStart() {
    using S = AssigncarTransporter3Controls;
    AddEventTriggerListeners<S>(Up, &S::OnDownDown, &S::stopOperating);
    AddEventTriggerListeners<S>(Down, &S::OnUpDown, &S::stopOperating);
    // As in the two-door set, the rotate buttons end in slideUp and slidedown. Unlike Up and Down
    // above, their directions are not crossed.
    AddEventTriggerListeners<S>(rotateUp, &S::onRotateUpDown, &S::stopOperating);
    AddEventTriggerListeners<S>(rotateDown, &S::onRotateDownDown, &S::stopOperating);
    hidePanelMapIcon();
}
// Hiding both groups leaves neither half's buttons showing until onEnable chooses again.
// Stopoperating then ends whatever the dock was doing, and is skipped if the controller has gone.
void AssigncarTransporter3Controls::onDisable() {
    setShown(GoingDownButtons, false);
    setShown(GoingUpButtons, false);
    if (auto ct = carTransporter3Controller::instance) ct->Stopoperating();
}
// The Up button lowers the dock onto the lower deck and Down lifts it.
void AssigncarTransporter3Controls::OnDownDown(const PointerEvent*) {
    if (auto ct = carTransporter3Controller::instance) ct->partMoveDown();
}
void AssigncarTransporter3Controls::OnUpDown(const PointerEvent*) {
    if (auto ct = carTransporter3Controller::instance) ct->partMoveup();
}
void AssigncarTransporter3Controls::onRotateUpDown(const PointerEvent*) {
    if (auto ct = carTransporter3Controller::instance) ct->slideUp();
}
void AssigncarTransporter3Controls::onRotateDownDown(const PointerEvent*) {
    if (auto ct = carTransporter3Controller::instance) ct->slidedown();
}
// This is the release for all four buttons, so it stops the dock and the slide alike without
// knowing which was held.
void AssigncarTransporter3Controls::stopOperating(const PointerEvent*) {
    if (auto ct = carTransporter3Controller::instance) ct->Stopoperating();
}
