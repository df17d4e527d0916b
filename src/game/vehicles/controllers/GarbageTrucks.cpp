// The garbage trucks' part controllers: the sweeper's arm and brushes, the bin lifters, the close-up camera
// chooser, the lifter's hand hints and the dirty road tiles.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/EngineLinks.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/levels/garbage/TrashArea.h"
#include "game/navigation/Map.h"
#include "game/navigation/ObjectToDrawOnMap.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/CleaningStreetScript.h"
#include "game/vehicles/controllers/ControllerGesture.h"
#include "game/vehicles/controllers/GarbageTruck1Controller.h"
#include "game/vehicles/controllers/GarbageTruck2Controller.h"
#include "game/vehicles/controllers/GarbageTruck4Controller.h"
#include "game/vehicles/controllers/HookInView.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/childCameraDecider.h"
#include "game/vehicles/controllers/sets/AssignGarbageTruck2Controls.h"
#include "kits/tween/Tween.h"

using namespace hy;
using PartMotion::Axis;
using PartMotion::OtherAxes;

namespace {

/// Sets a part's local rotation to `angle` about x and 0 about y and z.
void poseAboutX(const Ref<Object>& part, float angle) {
    // A null part is skipped, so a truck with an unset part still starts.
    if (part) part->transform().setLocalRotation(euler(angle, 0, 0));
}

/// The garbage trucks' motion step: `part` turns about x toward `limit` at `rate` degrees per second of
/// frame time (0 on the other axes). The start angle is the caller's and plays no part. The turn itself logs
/// the landing, once; a part held at its limit logs nothing more.
void RotateObject(float /*startAngle*/, float limit, const Ref<Object>& part, float rate) {
    // A part that is not set is passed over here, so the callers test only their motion flags.
    if (!part) return;
    PartMotion::turnToward(part->transform(), Axis::X, limit, PartMotion::frameStep(rate), OtherAxes::Zero);
}

// A button that is not set gives an empty reference, which ends up as an empty field of `Buttons`.
Ref<Object> buttonObject(const Ref<EventTrigger>& b) { return b ? b->object().ref() : Ref<Object>(); }

/// The level's current bin spot, if the level keeps its state.
Ref<Object> currentSpot() {
    auto state = TrashDestinationAssigner::instance;
    // `trashCount` is an index that runs one past the end once the last bin is emptied: with 3
    // spots, counts 0 to 2 name a spot and 3 gives an empty reference, which `showChild` ignores.
    if (!state || state->trashCount < 0 || state->trashCount >= state->trashBin.count()) return {};
    return state->trashBin[size_t(state->trashCount)];
}

// Children are addressed by position, so their order under the bin or spot matters. Index 3 needs
// at least four children; with fewer the call does nothing.
void showChild(const Ref<Object>& o, int i, bool on) {
    if (o && o->childCount() > i) setShown(o->child(i), on);
}

// Opens the lid whose animator sits on the given child. It has the same guard as `showChild`: a
// missing object or too few children means no lid opens and the caller carries on.
void openAnimator(const Ref<Object>& o, int child) {
    if (!o || o->childCount() <= child) return;
    Ref<Object> c = o->child(child);
    links::animBool(*c, "open", true);
}

}  // namespace

// ---- Sweeper --------------------------------------------------------------------------------------------

GarbageTruck1Controller::GarbageTruck1Controller() { motionFlags({&moveup, &moveDown}); }

void GarbageTruck1Controller::partMoveup() {
    log::debug("MovingUp");
    moveOneWay(moveup, moveDown);
}

void GarbageTruck1Controller::partMoveDown() {
    log::debug("GoingDown");
    moveOneWay(moveDown, moveup);
}

void GarbageTruck1Controller::Spin() {
    // `spinValue` picks what a press does: 0 runs the brushes up to `spinRate`, 1 lets them run
    // down. It is not changed here but in `Stopoperatingspin`, so the two calls must alternate for
    // the button to work as a toggle.
    if (spinValue == 0) {
        spin = true;
        targetSpinRate = spinRate;
    } else if (spinValue == 1) {
        // `spin` stays true while stopping, because `onUpdate` has to go on easing the rate down
        // to 0; clearing it would freeze the brushes at once.
        spin = true;
        targetSpinRate = 0;
    }
}

// Swaps 0 and 1, so the next `Spin` does the opposite of the last one.
void GarbageTruck1Controller::Stopoperatingspin() { spinValue = spinValue == 1 ? 0 : spinValue + 1; }

void GarbageTruck1Controller::onStart() {
    instance = this;
    poseAboutX(movingPart, xlimitup);
    moveup = moveDown = spin = false;
    Tormund::Wayline::removeFromHubMap("PlayerVehicle");
}

void GarbageTruck1Controller::onUpdate() {
    if (moveup || moveDown) {
        // With both flags set the arm goes up, since `moveup` is tested first.
        RotateObject(0, moveup ? kArmUp : kArmDown, movingPart, upDownRate);
        PartMotion::highlight(movingpartMat, MovingmaterialToBeChangeWith);
    }
    // Nothing below runs until the first `Spin`, so the brushes rest at the start.
    if (!spin) return;
    const float dt = time::deltaTime();
    // Eases the rate toward its target over about `transitionTime`. `spinRateVelocity` carries the
    // state of the easing from frame to frame and must not be reset in between, or the change of
    // speed would jerk.
    currentSpinRate = smoothDamp(currentSpinRate, targetSpinRate, spinRateVelocity, transitionTime, dt);
    // Scaling by the frame time keeps the speed independent of the frame rate: a rate of 90 turns
    // a brush by 1.8 in a frame of 0.02 s. Empty entries in the list are skipped.
    for (auto& brush : spinningPart)
        if (brush) brush->transform().rotate({0, currentSpinRate * dt, 0});
}

// ---- Bin lifters ----------------------------------------------------------------------------------------

BinLifter::BinLifter() {
    motionFlags({&moveup, &moveDown, &grabmoveup, &grabmoveDown});
    // Arm and fork are tied to the same slot, `tempMaterialMoving`, which `moveArmAndFork` also
    // passes to the highlight.
    restores(movingpartMat1, tempMaterialMoving);
    restores(movingpartMat2, tempMaterialMoving);
}

void BinLifter::partMoveup() {
    log::debug("MovingUp");
    moveOneWay(moveup, moveDown);
}
void BinLifter::partMoveDown() {
    log::debug("GoingDown");
    moveOneWay(moveDown, moveup);
}
void BinLifter::grabbingpartMoveup() {
    log::debug("GrabUp");
    moveOneWay(grabmoveup, grabmoveDown);
}
void BinLifter::grabbingpartMoveDown() {
    log::debug("Grab GoingDown");
    moveOneWay(grabmoveDown, grabmoveup);
}

void BinLifter::startPose() {
    poseAboutX(movingPart, xlimitup);
    poseAboutX(grabbingPart, grabxlimitup);
    moveup = moveDown = false;
}

// The argument is not used: the turn is worked out from `upDownRate` and the frame time in
// `RotateObject`. Reaching a limit does not clear a flag here, so a part is held at its limit
// until something else stops it.
void BinLifter::moveArmAndFork(float) {
    if (moveup) RotateObject(0, xlimitup, movingPart, upDownRate);
    if (moveDown) RotateObject(0, xlimitdown, movingPart, upDownRate);
    if (moveup || moveDown) PartMotion::highlight(movingpartMat1, MovingmaterialToBeChangeWith, &tempMaterialMoving);
    if (grabmoveup) RotateObject(0, grabxlimitup, grabbingPart, upDownRate);
    if (grabmoveDown) RotateObject(0, grabxlimitdown, grabbingPart, upDownRate);
    if (grabmoveup || grabmoveDown)
        PartMotion::highlight(movingpartMat2, MovingmaterialToBeChangeWith, &tempMaterialMoving);
}

void BinLifter::onTriggerEnter(Collider& other) {
    // A switched-off lifter (driving between bins) takes no steps.
    if (!isActiveAndEnabled()) return;
    const Object& o = other.object();
    const Buttons b = buttons();
    // Lifter 2 counts its set as present when the first up button or the attach button exists.
    // Lifter 4 does not test, so this is true for it even when `buttons()` came back empty.
    const bool haveSet = !testsFirst() || b.up1 || b.attachBin;
    if (o.hasTag(Tags::Pallet)) {
        // A bin already on the fork can touch the trigger again as the arm swings. Without this
        // test the attach button would come up a second time and the motion would stop in the
        // middle of the lift.
        if (trashBin && grabbingPart && trashBin->isChildOf(*grabbingPart)) return;
        trashBin = other.object().ref();
        Stopoperating();
        if (haveSet) {
            // Arm and fork stay without buttons until the bin is attached, so the fork cannot be
            // moved off the bin while the attach button is offered.
            for (auto& btn : {b.up2, b.down2, b.up1, b.down1}) setShown(btn, false);
            setShown(b.attachBin, true);
        }
        Stopoperating();
    } else if (o.hasTag(Tags::DropOff)) {
        Stopoperating();
        if (haveSet) {
            // The motion buttons give way to the release button; `ActivateButtons` brings them
            // back two seconds after the release.
            for (auto& btn : {b.up2, b.down2, b.up1, b.down1}) setShown(btn, false);
            setShown(b.releaseTrash, true);
        }
        // The count has not moved on yet, so this is still the spot of the bin being carried. Both
        // its markers go dark until `releaseTrash` lights child 1.
        auto spot = currentSpot();
        showChild(spot, 0, false);
        showChild(spot, 1, false);
    } else if (o.hasTag(Tags::next)) {
        // Only a bin that was taken onto the fork can be set down.
        if (!trashBin || !grabbingPart || !trashBin->isChildOf(*grabbingPart)) return;
        Stopoperating();
        if (auto box = trashBin->get<BoxCollider>()) box->setEnabled(false);
        // Taking the bin off the fork also makes the test above fail from now on, so touching the
        // marker again cannot end the same bin twice. `trashBin` keeps naming the bin, which
        // `binLeft` relies on.
        trashBin->setParent(nullptr, true);
        if (auto gm = GameManager::instance) start(gm->NextTrashBin());
        binLeft();
        // Both flags come after the `Stopoperating` above, so this rise is a fresh motion.
        // `onUpdate` carries it out until `Reset` clears the flags.
        moveup = true;
        grabmoveup = true;
        start(Reset());
    }
}

void BinLifter::AttachTrashBin() {
    Stopoperating();
    // The motion has already been stopped at this point, even when there is no bin to take.
    if (!trashBin || !grabbingPart) return;
    // From here the bin moves with the fork. Being its child is also the only record that it was
    // taken: `onTriggerEnter` tests exactly this for a repeated touch and at the ground marker.
    trashBin->setParent(grabbingPart, true);
    showChild(trashBin, 2, false);
    showChild(trashBin, 3, true);
    const Buttons b = buttons();
    // Just the arm's buttons return now; the fork's stay hidden until the bin has been emptied, so
    // it cannot be tilted on the way up.
    setShown(b.up1, true);
    setShown(b.down1, true);
    setShown(b.attachBin, false);
    auto spot = currentSpot();
    showChild(spot, 0, true);
    showChild(spot, 1, false);
}

// Empties the bin but does not let go of it: it stays on the fork until the ground marker is
// touched.
void BinLifter::releaseTrash() {
    Stopoperating();
    openAnimator(trashBin, 4);
    openLids();
    setShown(buttons().releaseTrash, false);
    start(ActivateButtons());
    // The spot must be fetched before the count goes up, or the markers of the next bin would be
    // switched instead.
    auto spot = currentSpot();
    showChild(spot, 0, false);
    showChild(spot, 1, true);
    // From here `currentSpot` names the next bin: after the first release the count goes from 0 to
    // 1.
    if (auto state = TrashDestinationAssigner::instance) state->trashCount += 1;
}

Routine BinLifter::ActivateButtons() {
    // The buttons are looked up after the wait, so they belong to the control set that is current
    // then.
    co_await seconds(2);
    const Buttons b = buttons();
    for (auto& btn : {b.up2, b.down2, b.up1, b.down1}) setShown(btn, true);
}

Routine BinLifter::Reset() {
    // Remembers which switching-on this reset belongs to. If it was the first, `cycle` is 1; when
    // the next area switches the lifter off and on during the wait, `cycle_` becomes 2, the two
    // differ and the lifter stays on. The rise ends in either case.
    const int cycle = cycle_;
    // The wait also bounds the rise: at 20 degrees per second arm and fork cover at most 90
    // degrees, and less if they meet their limits first.
    co_await seconds(4.5f);
    moveup = false;
    grabmoveup = false;
    // Not when the next bin's area has switched the lifter on again meanwhile.
    if (cycle == cycle_) setEnabled(false);
    Stopoperating();
}

void BinLifter::onEnable() { ++cycle_; }

// ---- Rear lifter ----------------------------------------------------------------------------------------

GarbageTruck2Controller::GarbageTruck2Controller() {
    // Names all eight flags, the arm's and fork's four included.
    motionFlags(
        {&moveup, &moveDown, &grabmoveup, &grabmoveDown, &bodymoveup, &bodymoveDown, &doormoveup, &doormoveDown});
    restores(bodypartMat, tempMaterialMoving);
}

// These four only change flags; `onUpdate` does the turning, with the body and the door each at
// their own rate and limits.
void GarbageTruck2Controller::BackBodyup() { moveOneWay(bodymoveup, bodymoveDown); }
void GarbageTruck2Controller::BackBodyDown() { moveOneWay(bodymoveDown, bodymoveup); }
void GarbageTruck2Controller::BackDoorup() { moveOneWay(doormoveup, doormoveDown); }
void GarbageTruck2Controller::BackDoordown() { moveOneWay(doormoveDown, doormoveup); }

void GarbageTruck2Controller::onStart() {
    instance = this;
    startPose();
    if (auto icon = get<Tormund::Wayline::ObjectToDrawOnMap>()) icon->setEnabled(false);
}

void GarbageTruck2Controller::onUpdate() {
    moveArmAndFork(0);
    if (bodymoveup) RotateObject(0, bodyuplimit, backbody, bodyupDownRate);
    if (bodymoveDown) RotateObject(0, bodydownlimit, backbody, bodyupDownRate);
    if (bodymoveup || bodymoveDown)
        PartMotion::highlight(bodypartMat, MovingmaterialToBeChangeWith, &tempMaterialMoving);
    // `backdoor` is the part that turns; `backDoor`, with a capital D, is the separate object that
    // `releaseTrash_drop` highlights and animates.
    if (doormoveup) RotateObject(0, backdooruplimit, backdoor, backDoorUpDown);
    if (doormoveDown) RotateObject(0, backdoordownlimit, backdoor, backDoorUpDown);
}

BinLifter::Buttons GarbageTruck2Controller::buttons() const {
    auto s = AssignGarbageTruck2Controls::instance;
    if (!s) return {};
    // The values are matched to the fields of `Buttons` by position and all have the same type, so
    // a swapped pair would still compile and show the wrong button.
    return {buttonObject(s->Up1),   buttonObject(s->Down1),     buttonObject(s->Up2),
            buttonObject(s->Down2), buttonObject(s->attachBin), buttonObject(s->releaseTrash)};
}

void GarbageTruck2Controller::binLeft() { invoke(&GarbageTruck2Controller::Delay, 1); }

// Works on whatever `trashBin` names when the second is up, which is the bin just left as long as
// no other has been touched.
void GarbageTruck2Controller::Delay() { setShown(trashBin, false); }

void GarbageTruck2Controller::releaseTrash_drop() {
    if (backDoor) {
        PartMotion::highlight(backDoor->get<Renderer>(), MovingmaterialToBeChangeWith);
        links::animEnable(*backDoor, true);
        links::animBool(*backDoor, "open", true);
    }
    // Each step is guarded on its own, so a missing door or player does not keep the level from
    // being won; only a missing `GameManager` does.
    auto gm = GameManager::instance;
    if (gm && gm->Player)
        if (auto box = gm->Player->get<BoxCollider>()) box->setEnabled(false);
    setShown(TrashBack, true);
    if (gm) start(gm->Winafter(4));
}

// ---- Side lifter ----------------------------------------------------------------------------------------

void GarbageTruck4Controller::onStart() {
    instance = this;
    startPose();
    Tormund::Wayline::removeFromHubMap("PlayerVehicle");
}

void GarbageTruck4Controller::onUpdate() { moveArmAndFork(0); }

BinLifter::Buttons GarbageTruck4Controller::buttons() const {
    auto s = AssignGarbageTruck4Controls::instance;
    if (!s) return {};
    // The order must follow the fields of `Buttons`, as for the rear lifter.
    return {buttonObject(s->Up1),   buttonObject(s->Down1),     buttonObject(s->Up2),
            buttonObject(s->Down2), buttonObject(s->attachBin), buttonObject(s->releaseTrash)};
}

void GarbageTruck4Controller::openLids() {
    // Adds child 0 of the bin to child 4, which `releaseTrash` has already opened.
    openAnimator(trashBin, 0);
    auto tc = TruckController::instance;
    if (tc && tc->trashLid) links::animBool(*tc->trashLid, "open", true);
}

// ---- Close-up camera chooser ----------------------------------------------------------------------------

void childCameraDecider::onEnable() {
    // The choice is made once per switching-on, so the area must exist by then. If it has both
    // trucks, the first one's camera is shown; with neither, none is.
    auto area = TrashArea::instance;
    if (!area) return;
    if (area->garbageTruck1)
        setShown(GT1Camera, true);
    else if (area->garbageTruck4)
        setShown(GT4Camera, true);
}

// ---- The crane lifter's work view -----------------------------------------------------------------------

void HookInView::onEnable() {
    // The placed position is taken at the first switching-on only. Later the camera may stand
    // backed away, and taking that as its rest would let it drift further back each time.
    if (!placed_) rest_ = transform().localPosition();
    placed_ = true;
    // A factor of 1 goes straight to the needed distance, so the view does not open with a glide.
    place(1);
}

// The exponential makes the follow speed independent of the frame rate. With `follow` 4 and a
// frame of 0.02 s the camera covers about 7.7 % of the remaining way, and two frames of 0.01 s
// cover the same.
void HookInView::onLateUpdate() { place(1 - std::exp(-follow * time::deltaTime())); }

float HookInView::needed() {
    Ref<Object> h = hook;
    if (!h)
        if (auto m = MobileCraneController::instance) h = m->hook;
    auto cam = get<Camera>();
    if (!h || !cam) return 0;
    const Vec3 v = cam->worldToViewportPoint(h->transform().position());
    // A hook behind the camera or almost at it gives no usable ratio, so the camera heads back to
    // its placed position.
    if (v.z <= 0.1f) return 0;
    // Standing further back along the line of sight shrinks a point's offset from the middle of the view in
    // the ratio of its depths.
    const float half = 0.5f - margin;
    const float off = std::max(std::abs(v.x - 0.5f), std::abs(v.y - 0.5f));
    // A hook at depth 10 and x 1.13 is 0.63 off the middle; 0.63 / 0.42 is 1.5, so the camera
    // backs away by 5. At depth 15 the offset is then 0.42, right at the margin. A hook already
    // inside gives a negative value, which becomes 0.
    return std::max(0.f, v.z * (off / half - 1));
}

void HookInView::place(float t) {
    const Vec3 back = -(transform().localRotation() * axis::forward);
    // The camera must be back at its placed position before `needed` measures. Measured from the
    // backed-away position the need would seem smaller, and the camera would swing in and out.
    transform().setLocalPosition(rest_);
    back_ += (needed() - back_) * t;
    transform().setLocalPosition(rest_ + back * back_);
}

// ---- Hand hints beside the lifter's buttons -------------------------------------------------------------

void ControllerGesture::onUpdate() {
    auto lifter = GarbageTruck2Controller::instance;
    if (!lifter) return;
    const Ref<Object> parts[2] = {lifter->movingPart, lifter->grabbingPart};
    // Entry 0 belongs to the arm and entry 1 to the fork; a shorter list leaves the rest without a
    // hint.
    for (int i = 0; i < 2 && i < Buttons.count(); ++i) {
        const controllerbuttons& b = Buttons[size_t(i)];
        if (!parts[i]) continue;
        const float a = PartMotion::localAngle(parts[i]->transform(), Axis::X);
        // The hint shows while the part is away from its `ChangeGestureAt` angle and hides once it
        // gets there.
        setShown(b.Gestures, !PartMotion::atAngleLimit(a, float(b.ChangeGestureAt)));
    }
}

// ---- Dirty road tiles -----------------------------------------------------------------------------------

void CleaningStreetScript::onStart() {
    if (!tile) tile = get<SpriteRenderer>();
}

void CleaningStreetScript::onTriggerEnter(Collider& other) {
    if (!other.object().hasTag(Tags::Cleaner)) return;
    tween::color(object().ref(), desiredColor, 1.5f);
    // Set as the fade begins, and before the player is looked up, so the tile counts as cleaned
    // even when there is no dust to show.
    cleaned = true;
    auto gm = GameManager::instance;
    if (!gm || !gm->Player) return;
    if (auto tc = gm->Player->get<TruckController>(); tc && tc->dustParticles) {
        // The dust's object is switched on before the system is started.
        tc->dustParticles->object().setActive(true);
        tc->dustParticles->play();
    }
}
