// The car transporters' deck controllers and the cargo plane's ramp: what each reached limit fires.
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/levels/triggers/LoadingCar.h"
#include "game/navigation/Map.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/C130Controller.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "game/vehicles/controllers/carTransportArea.h"
#include "game/vehicles/controllers/carTransporter2Controller.h"
#include "game/vehicles/controllers/carTransporter3Controller.h"
#include "game/vehicles/controllers/carTransporterCarPos.h"
#include "game/vehicles/controllers/carTransporterFlatBedController.h"
#include "game/vehicles/controllers/carTransporterRampView.h"
#include "game/vehicles/controllers/sets/AssigncarTransporterControls.h"
#include "kits/vehicle/CarController.h"

using namespace hy;
using PartMotion::Axis;

namespace {

/// Puts a part at `angle` about `axis`, keeping its other two angles.
void setAngle(const Ref<Object>& part, Axis axis, float angle) {
    if (!part) return;
    Vec3 e = PartMotion::localAngles(part->transform());
    // The axis value is used as an index into the angle vector, so the order of the enum has to
    // match x, y, z.
    e[int(axis)] = angle;
    part->transform().setLocalRotation(euler(e));
}

void show(const Ref<EventTrigger>& button, bool on) {
    if (button) button->object().setActive(on);
}

// Hides the sets of all three transporter types, so callers need not know which one is in use.
void hideTransporterSets() {
    auto gm = GameManager::instance;
    if (!gm) return;
    setShown(gm->CT1Controls, false);
    setShown(gm->CT2Controls, false);
    setShown(gm->CT3Controls, false);
}

/// The vehicle's own close-up camera follows `target`.
void followOn(Component& controller, const Ref<Object>& target) {
    // An empty target leaves the camera on the part it already follows. The camera is reached
    // through the TruckController on the same object as the deck controller.
    if (!target) return;
    auto tc = controller.object().get<TruckController>();
    if (!tc || !tc->childCamera) return;
    if (auto f = tc->childCamera->get<SmoothFollow>()) f->target = target;
}

void damageOff(Component& controller) {
    if (auto car = controller.object().get<vehicle::CarController>()) car->useDamage = false;
}

}  // namespace

// ---- Dock and spring ------------------------------------------------------------------------------

carTransporter3Controller::carTransporter3Controller() {
    motionFlags({&moveup, &moveDown, &slopeup, &slopeDown});
    restores(dockpartMat, tempMaterialMovingpart);
    // Dock and spring share one saved normal material, so both renderers are put back to the same
    // one; the slope has its own.
    restores(springMat, tempMaterialMovingpart);
    restores(SlopeMat, tempMaterialslopepart);
}

void carTransporter3Controller::onEnable() {
    instance = this;
    damageOff(*this);
    // The job's half decides the starting pose: in the first half all three parts stand at their
    // upper limits and the camera watches the slope, otherwise they stand at the lower limits and
    // it watches the dock.
    const bool first = carTransportArea::firstHalf();
    setAngle(dockPart, Axis::X, first ? docklimitup : docklimitdown);
    setAngle(springPart, Axis::X, first ? springlimitup : springlimitdown);
    setAngle(slopePart, Axis::X, first ? slopelimitup : slopelimitdown);
    follow(first ? SlopeTargetforCamera : DockTargetforCamera);
    moveup = moveDown = slopeup = slopeDown = false;
    // Arms the one-shot flag that turnPart hands to turnStep; dock, spring and slope all use this
    // same flag.
    temp = true;
}

void carTransporter3Controller::onStart() {
    instance = this;
    Tormund::Wayline::removeFromHubMap("PlayerVehicle");
}

void carTransporter3Controller::onDisable() {
    PartController::onDisable();
    // Another transporter may have registered itself since, and its entry must survive this one
    // being disabled.
    if (instance.tryGet() == this) instance = {};
}

void carTransporter3Controller::follow(const Ref<Object>& target) { followOn(*this, target); }

// Both rotate methods end here and differ only in which saved material they pass. Reaching a limit
// has two outcomes that are kept apart: turnStep may call limitStep through the callback, or
// report a last turn, which goes back to onUpdate and leads to finalStep.
bool carTransporter3Controller::turnPart(float limit, const Ref<Object>& part, float rate,
                                         const Ref<Renderer>& highlightObj, MaterialPtr& normal) {
    if (!part) return false;
    return turnStep({.part = &part->transform(),
                     .limit = limit,
                     .step = PartMotion::frameStep(rate),
                     .once = &temp,
                     .highlight = {.one = &highlightObj, .material = DockmaterialToBeChangeWith, .normal = &normal}},
                    [this] { limitStep(); })
        .lastTurn;
}

// The start angle is ignored; the turn goes from wherever the part stands toward `limit`.
bool carTransporter3Controller::RotateObject(float /*startAngle*/, float limit, const Ref<Object>& part, float rate,
                                             const Ref<Renderer>& highlightObj) {
    return turnPart(limit, part, rate, highlightObj, tempMaterialMovingpart);
}

bool carTransporter3Controller::RotateObjectslope(float /*startAngle*/, float limit, const Ref<Object>& part,
                                                  float rate, const Ref<Renderer>& highlightObj) {
    return turnPart(limit, part, rate, highlightObj, tempMaterialslopepart);
}

void carTransporter3Controller::onUpdate() {
    // Dock and spring move under one button, dock first; their last turn fires the final step once.
    bool last = false;
    if (moveup) {
        last = RotateObject(0, docklimitup, dockPart, upDownRate, dockpartMat);
        // The call stands to the left of `||` so that the spring turns even when the dock has just
        // finished; the other way round, short-circuiting would skip the spring's step in that
        // frame.
        last = RotateObject(0, springlimitup, springPart, springRate, springMat) || last;
    }
    if (moveDown) {
        last = RotateObject(0, docklimitdown, dockPart, upDownRate, dockpartMat) || last;
        last = RotateObject(0, springlimitdown, springPart, springRate, springMat) || last;
    }
    if (last) finalStep();
    // Cleared so that a finished dock move does not fire the final step a second time through the
    // slope's check.
    last = false;
    if (slopeup) last = RotateObjectslope(0, slopelimitup, slopePart, slopeRate, SlopeMat);
    if (slopeDown) last = RotateObjectslope(0, slopelimitdown, slopePart, slopeRate, SlopeMat) || last;
    if (last) finalStep();
}

// Moves the player on to the next control: the button of the finished move is hidden, the one for
// the next is shown, and the camera goes to the part that button works. Without an area there is
// no job to advance, so nothing changes.
void carTransporter3Controller::limitStep() {
    auto area = carTransportArea::instance;
    if (!area) return;
    auto set = AssigncarTransporter3Controls::instance;
    if (area->loading) {
        if (area->upAtFirst) {
            if (set) show(set->Up, true), show(set->rotateDown, false);
            follow(DockTargetforCamera);
        } else {
            if (set) show(set->Down, false), show(set->rotateUp, true);
            follow(SlopeTargetforCamera);
        }
        Stopoperating();
        return;
    }
    // While unloading with three or more in `unloadedcars`, the controls go away and the next
    // unloading run starts at once; with fewer, the dock's Up button follows.
    if (area->unloadedcars >= 3) {
        Stopoperating();
        hideTransporterSets();
        start(area->UnLoadCars());
        return;
    }
    if (set) show(set->rotateDown, false), show(set->Up, true);
    follow(DockTargetforCamera);
    Stopoperating();
}

// Ends a full deck move by either starting the next car run or winning the level. The controls are
// hidden in both cases, and also when there is no area.
void carTransporter3Controller::finalStep() {
    Stopoperating();
    hideTransporterSets();
    auto area = carTransportArea::instance;
    if (!area) return;
    if (area->loading) {
        // With four cars to load, counts 0 to 3 start another run and a count of 4 wins.
        if (area->loadedcars < area->CarstoLoad.count())
            start(area->LoadCars());
        else
            area->winLevel(*this);
        return;
    }
    // Unloading tests the other way: a count of 1 or more starts another run, and 0 wins.
    if (area->unloadedcars >= 1)
        start(area->UnLoadCars());
    else
        area->winLevel(*this);
}

// ---- Two doors and a ramp -------------------------------------------------------------------------

carTransporter2Controller::carTransporter2Controller() {
    motionFlags({&dooropenL, &doorcloseL, &dooropenR, &doorcloseR, &slopeup, &slopeDown});
    restores(doorLMat, tempMaterialdoorLpart);
    restores(doorRMat, tempMaterialdoorRpart);
    restores(slopeMat, tempMaterialslopepart);
}

void carTransporter2Controller::onEnable() {
    instance = this;
    damageOff(*this);
    TC = object().get<TruckController>();
    // The half also sets the order of work. In the first half the doors are closed and the ramp is
    // up, and the moves go ramp, left door, right door. In the second everything stands open, and
    // they go left door, right door, ramp. The limit methods below pass control along that chain,
    // and the camera starts on the chain's first part.
    const bool first = carTransportArea::firstHalf();
    setAngle(doorLeftPart, Axis::Y, first ? doorlimitcloseL : doorlimitopenL);
    setAngle(doorRightPart, Axis::Y, first ? doorlimitcloseR : doorlimitopenR);
    setAngle(slopePart, Axis::X, first ? slopelimitup : slopelimitdown);
    follow(first ? SlopeTargetforCamera : DoorLeftTargetforCamera);
    dooropenL = doorcloseL = dooropenR = doorcloseR = slopeup = slopeDown = false;
    temp = true;
}

void carTransporter2Controller::onStart() { Tormund::Wayline::removeFromHubMap("PlayerVehicle"); }

void carTransporter2Controller::follow(const Ref<Object>& target) { followOn(*this, target); }

// Shared by both doors. `door` carries what differs between them: the one-shot flag, the saved
// material, and the two methods to run at the limit and after the last turn.
void carTransporter2Controller::turnDoor(float limit, const Ref<Object>& part, float rate,
                                         const Ref<Renderer>& highlightObj, const Door& door) {
    if (!part) return;
    // The callback holds `door` by reference, and the callers pass a temporary that lives only
    // until turnDoor returns, so the callback must not be kept beyond this call.
    const auto out =
        turnStep({.part = &part->transform(),
                  .axis = Axis::Y,
                  .limit = limit,
                  .step = PartMotion::frameStep(rate),
                  .once = door.once,
                  .highlight = {.one = &highlightObj, .material = materialToBeChangeWith, .normal = door.normal}},
                 [this, &door] { (this->*door.atLimit)(); });
    if (out.lastTurn) (this->*door.final)();
}

void carTransporter2Controller::RotateObjectL(float /*startAngle*/, float limit, const Ref<Object>& part, float rate,
                                              const Ref<Renderer>& highlightObj) {
    // Each door has its own one-shot flag, so one door reaching its limit does not use up the
    // other's step.
    turnDoor(
        limit, part, rate, highlightObj,
        {&temp1, &tempMaterialdoorLpart, &carTransporter2Controller::leftLimit, &carTransporter2Controller::leftFinal});
}

void carTransporter2Controller::RotateObjectR(float /*startAngle*/, float limit, const Ref<Object>& part, float rate,
                                              const Ref<Renderer>& highlightObj) {
    turnDoor(limit, part, rate, highlightObj,
             {&temp2, &tempMaterialdoorRpart, &carTransporter2Controller::rightLimit,
              &carTransporter2Controller::rightFinal});
}

void carTransporter2Controller::RotateObjectslope(float /*startAngle*/, float limit, const Ref<Object>& part,
                                                  float rate, const List<Ref<Renderer>>& highlightObj) {
    if (!part) return;
    // Unlike the doors, the ramp highlights a whole list of renderers, which share one saved
    // normal material. It turns about the default axis, as no axis is given.
    const auto out = turnStep(
        {.part = &part->transform(),
         .limit = limit,
         .step = PartMotion::frameStep(rate),
         .once = &temp,
         .highlight = {.many = &highlightObj, .material = materialToBeChangeWith, .normal = &tempMaterialslopepart}},
        [this] { rampLimit(); });
    if (out.lastTurn) rampFinal();
}

void carTransporter2Controller::onUpdate() {
    // Each flag is tested on its own, so parts whose flags are set together move in the same
    // frame.
    if (dooropenL) RotateObjectL(0, doorlimitopenL, doorLeftPart, doorRate, doorLMat);
    if (doorcloseL) RotateObjectL(0, doorlimitcloseL, doorLeftPart, doorRate, doorLMat);
    if (dooropenR) RotateObjectR(0, doorlimitopenR, doorRightPart, doorRate, doorRMat);
    if (doorcloseR) RotateObjectR(0, doorlimitcloseR, doorRightPart, doorRate, doorRMat);
    if (slopeup) RotateObjectslope(0, slopelimitup, slopePart, slopeRate, slopeMat);
    if (slopeDown) RotateObjectslope(0, slopelimitdown, slopePart, slopeRate, slopeMat);
}

// The left door is done, so the right door takes over: its open button in the first half, its
// close button in the second. The ramp button of that half is hidden as well, so the ramp cannot
// be worked between the two doors.
void carTransporter2Controller::leftLimit() {
    auto set = AssigncarTransporter2Controls::instance;
    if (set) {
        if (carTransportArea::firstHalf())
            show(set->doorLopen, false), show(set->doorRopen, true), show(set->rotateDown, false);
        else
            show(set->doorLclose, false), show(set->doorRclose, true), show(set->rotateUp, false);
    }
    follow(DoorRightTargetforCamera);
    Stopoperating();
}

void carTransporter2Controller::leftFinal() {
    auto set = AssigncarTransporter2Controls::instance;
    if (set) {
        if (carTransportArea::firstHalf())
            show(set->doorLopen, false), show(set->doorRopen, true);
        else
            show(set->doorLclose, false), show(set->doorRclose, true);
        show(set->rotateDown, false);
    }
    follow(DoorRightTargetforCamera);
    Stopoperating();
}

// In the first half both doors are now open, which ends the preparation: the controls disappear
// and the cars are driven on or off, depending on the job. In the second half the closed door
// leads on to raising the ramp.
void carTransporter2Controller::rightLimit() {
    auto area = carTransportArea::instance;
    if (carTransportArea::firstHalf()) {
        Stopoperating();
        hideTransporterSets();
        if (area) start(area->loading ? area->LoadCars() : area->UnLoadCars());
        Stopoperating();
        return;
    }
    rightFinal();
}

// Both close buttons go and the ramp's up button appears, since the ramp is the last part to move
// in the second half.
void carTransporter2Controller::rightFinal() {
    if (auto set = AssigncarTransporter2Controls::instance)
        show(set->doorLclose, false), show(set->doorRclose, false), show(set->rotateUp, true);
    follow(SlopeTargetforCamera);
    Stopoperating();
}

// In the first half the lowered ramp hands over to the left door. In the second half the raised
// ramp is the end of the chain and goes to the winning check.
void carTransporter2Controller::rampLimit() {
    auto set = AssigncarTransporter2Controls::instance;
    if (carTransportArea::firstHalf()) {
        if (set) show(set->doorLopen, true), show(set->doorRopen, false), show(set->rotateDown, false);
        follow(DoorLeftTargetforCamera);
        Stopoperating();
        return;
    }
    rampFinal();
}

void carTransporter2Controller::rampFinal() {
    Stopoperating();
    // The ramp closes the load in: the level is won only once every car is on board (or off it).
    auto area = carTransportArea::instance;
    // Stopping has already happened by now, so a ramp raised too early simply rests without a win.
    if (!area || !area->carsDone()) return;
    area->winLevel(*this);
    if (auto gm = GameManager::instance) gm->emptyCanvas();
}

// ---- Flat bed -------------------------------------------------------------------------------------

carTransporterFlatBedController::carTransporterFlatBedController() {
    motionFlags({&moveup, &moveDown, &moveforward, &moveback, &rotateup, &rotatedown});
    restores(movingpartMat, tempMaterialMovingpart);
    restores(backSlopeMat, tempMaterialslopepart);
    stopWhenDisabled = false;
}

void carTransporterFlatBedController::Stopoperating() {
    // The car slide's flags are left as they are.
    PartController::Stopoperating();
}

// Hides the Up and back buttons and leaves the other buttons and the motion flags alone.
void carTransporterFlatBedController::attachCar() {
    if (auto set = AssigncarTransporter1Controls::instance) show(set->Up, false), show(set->back, false);
}

void carTransporterFlatBedController::onEnable() {
    instance = this;
    // `upAtFirst` picks the whole starting pose: bed raised and at the forward limits with the
    // back slope up, or all of them at the opposite limits. The bed's local x is set to 0 either
    // way.
    if (upAtFirst) {
        setAngle(movingPart, Axis::X, limitup);
        if (movingPart) movingPart->transform().setLocalPosition({0, forwardYlimit, forwardZlimit});
        setAngle(slopePart, Axis::X, backlimitup);
    } else {
        setAngle(movingPart, Axis::X, limitdown);
        if (movingPart) movingPart->transform().setLocalPosition({0, backYlimit, backZlimit});
        setAngle(slopePart, Axis::X, backlimitdown);
    }
    // The normal materials are read from the renderers on each activation, so the ones put back
    // later are those the parts wear at this moment.
    if (movingpartMat) tempMaterialMovingpart = movingpartMat->sharedMaterial();
    if (backSlopeMat) tempMaterialslopepart = backSlopeMat->sharedMaterial();
    moveup = moveDown = moveforward = moveback = rotateup = rotatedown = false;
    temp = true;
}

void carTransporterFlatBedController::turnPart(float limit, const Ref<Object>& part, float rate,
                                               const Ref<Renderer>& highlightObj, MaterialPtr& normal) {
    // The bed's transform is passed to turnStep even when the slope is the part that turns, so
    // both objects have to exist.
    if (!part || !movingPart) return;
    turnStep({.part = &part->transform(),
              .limit = limit,
              .step = PartMotion::physicsStep(rate),
              .others = &movingPart->transform(),
              .highlight = {.one = &highlightObj, .material = MovingmaterialToBeChangeWith, .normal = &normal}},
             [this] { turnLimit(); });
}

void carTransporterFlatBedController::RotateObject(float /*startAngle*/, float limit, const Ref<Object>& part,
                                                   float rate, const Ref<Renderer>& highlightObj) {
    turnPart(limit, part, rate, highlightObj, tempMaterialMovingpart);
}

void carTransporterFlatBedController::TranslateObject(float yLimit, float zLimit, const Ref<Object>& part, float rate,
                                                      const Ref<Renderer>& highlightObj) {
    if (!part) return;
    // One slide covers y and z together, each with its own limit. It uses the slope's highlight
    // material but saves the normal one in the bed's slot.
    slideStep(part->transform(), yLimit, zLimit, PartMotion::physicsStep(rate),
              {.one = &highlightObj, .material = SlopematerialToBeChangeWith, .normal = &tempMaterialMovingpart},
              [this] { slideLimit(); });
}

void carTransporterFlatBedController::RotateObjectslope(float /*startAngle*/, float limit, const Ref<Object>& part,
                                                        float rate, const Ref<Renderer>& highlightObj) {
    turnPart(limit, part, rate, highlightObj, tempMaterialslopepart);
}

void carTransporterFlatBedController::onUpdate() {
    // Without a bed the back slope does not move either.
    if (!movingPart) return;
    if (moveup) RotateObject(0, limitup, movingPart, upDownRate, movingpartMat);
    if (moveDown) RotateObject(0, limitdown, movingPart, upDownRate, movingpartMat);
    // Forward slides toward the back limits and back toward the forward ones.
    if (moveforward) TranslateObject(backYlimit, backZlimit, movingPart, forwardBackRate, movingpartMat);
    if (moveback) TranslateObject(forwardYlimit, forwardZlimit, movingPart, forwardBackRate, movingpartMat);
    if (rotateup) RotateObjectslope(0, backlimitup, slopePart, RotateRate, backSlopeMat);
    if (rotatedown) RotateObjectslope(0, backlimitdown, slopePart, RotateRate, backSlopeMat);
}

void carTransporterFlatBedController::turnLimit() {
    // Only a bed that began raised changes its buttons after a turn, and only once per activation:
    // Up gives way to back. A bed that began lowered gets its next button from slideLimit.
    if (!temp || !upAtFirst) return;
    if (auto set = AssigncarTransporter1Controls::instance) show(set->Up, false), show(set->back, true);
    temp = false;
}

void carTransporterFlatBedController::slideLimit() {
    if (!temp) return;
    auto set = AssigncarTransporter1Controls::instance;
    if (upAtFirst) {
        if (set) show(set->Up, false), show(set->back, true);
        // Leaves the one-shot flag set, so turnLimit can still have its turn; once turnLimit has
        // cleared it, later slides change no buttons.
        return;
    }
    // A bed that began lowered has slid as far as it goes, so the Down button replaces forward,
    // once per activation.
    if (set) show(set->forward, false), show(set->Down, true);
    temp = false;
}

// ---- Cargo plane ramp -----------------------------------------------------------------------------

C130Controller::C130Controller() {
    motionFlags({&moveup, &moveDown});
    restores(movingpartMat, tempMaterialMoving);
}

void C130Controller::Stopoperating() {
    log::debug("Stop moving");
    PartController::Stopoperating();
}

void C130Controller::onStart() {
    instance = this;
    // The ramp begins at its upper limit and the one-shot flag is armed, so the first full
    // lowering can start the loading.
    setAngle(movingPart, Axis::X, xlimitup);
    moveup = moveDown = false;
    temp = true;
}

void C130Controller::RotateObject(float /*startAngle*/, float limit, const Ref<Object>& part, float rate,
                                  const Ref<Renderer>& highlightObj) {
    if (!part) return;
    // The ramp shows its highlight before the limit test, so that the step that stops it takes it off.
    // Only the lowered ramp lets the cars in: the step fires at the lower limit alone.
    std::function<void()> lowered;
    // While the ramp is only being raised the function stays empty, so the upper limit starts no
    // loading. The choice goes by the flag, not by comparing limits.
    if (moveDown)
        lowered = [this] {
            // The ramp is down on the ground: the cars can be driven in.
            Stopoperating();
            if (auto area = carTransportArea::instance) {
                // Cleared before the loading run is handed to start.
                area->tempbuttonToPress = false;
                start(area->LoadCars());
            }
            if (auto gm = GameManager::instance) setShown(gm->C130Controls, false);
        };
    turnStep(
        {.part = &part->transform(),
         .limit = limit,
         .step = PartMotion::frameStep(rate),
         .once = &temp,
         .highlight = {.one = &highlightObj, .material = MovingmaterialToBeChangeWith, .normal = &tempMaterialMoving},
         .highlightFirst = true},
        lowered);
}

void C130Controller::onUpdate() {
    if (moveup) RotateObject(0, xlimitup, movingPart, upDownRate, movingpartMat);
    if (moveDown) RotateObject(0, xlimitdown, movingPart, upDownRate, movingpartMat);
}

// ---- Ramp view ------------------------------------------------------------------------------------

void carTransporterRampView::holdView(const Object& from) {
    if (!camera) return;
    // From here on onLateUpdate returns at once, so the pose copied below stays put and is not
    // pulled back to a driven car.
    held_ = true;
    camera->transform().setPose(from.transform().position(), from.transform().rotation());
    auto lens = camera->get<Camera>();
    // The field of view is copied only when both objects have a camera; otherwise the current one
    // stays.
    if (auto source = from.get<Camera>(); lens && source) lens->fieldOfView = source->fieldOfView;
    setShown(camera, true);
    // Marks the camera as shown by this component, so onDisable hides it again.
    shown_ = true;
}

void carTransporterRampView::onLateUpdate() {
    if (held_) return;
    auto gm = GameManager::instance;
    Ref<Object> car = gm ? gm->Player : Ref<Object>();
    // The view is the driver's while a car of the job is driven, not while the parts are worked.
    // The view is the driver's while a car of the job is driven, not while the parts are worked, and it is
    // that of the vehicle whose deck the cars are put on or taken off.
    auto slots = carTransporterCarPos::instance;
    // The order matters: `car` is set only when there is a game manager, so testing it first makes
    // the later use of `gm` valid. The transporter itself does not count as a car, and the car
    // slots must sit on this same object, so another transporter's view stays off.
    bool on = camera && car && car.get() != &object() && carTransportArea::instance && isShown(car) &&
              isShown(gm->truckControls) && slots && &slots->object() == &object();
    Vec3 local(0);
    if (on) {
        auto job = car->get<LoadingCar>();
        // Testing in the transporter's own space keeps the zone fixed to its deck, whichever way
        // it is parked. A car exactly on the zone's border counts as inside.
        local = transform().inverseTransformPoint(car->transform().position());
        on = job && job->enabled() && glm::all(glm::greaterThanEqual(local, zoneMin)) &&
             glm::all(glm::lessThanEqual(local, zoneMax));
    }
    if (!on) {
        // Hides the camera only if this component had shown it, so a camera that something else
        // turned on is left alone.
        if (shown_) setShown(camera, false);
        shown_ = false;
        return;
    }
    Vec3 wanted = local + offset;
    // Clamped before the height, because the ceiling below depends on it: the difference from
    // `mouthZ` can then not be negative.
    wanted.z = std::min(wanted.z, mouthZ);
    // The allowed height grows with the distance behind the mouth. With a ceiling of 3, a rise of
    // 0.5 and a mouth at -4, a camera at z -6 may be up to 4 high, and one at the mouth only 3.
    wanted.y = std::min(wanted.y, ceiling + ceilingRise * (mouthZ - wanted.z));
    const Vec3 look = local + Vec3(0, lookHeight, 0);
    if (!shown_) {
        // The first frame jumps straight to the wanted view; easing would sweep in from where the
        // last view ended.
        at_ = wanted;
        look_ = look;
        setShown(camera, true);
        shown_ = true;
    } else {
        // Limited to 1 so that a long frame lands on the target and does not overshoot it. At a
        // rate of 5, a 0.02 s frame covers a tenth of the gap, and a 0.5 s frame all of it.
        const float k = clamp01(followRate * time::deltaTime());
        at_ += (wanted - at_) * k;
        look_ += (look - look_) * k;
    }
    // The eased points are kept in the transporter's space and converted only here, so the view
    // moves along with the vehicle without lagging behind it.
    const Vec3 p = transform().transformPoint(at_), l = transform().transformPoint(look_);
    // Two points that nearly coincide give no direction to normalize, so the camera keeps its
    // previous pose for that frame.
    if (glm::length(l - p) > 1e-3f) camera->transform().setPose(p, lookRotation(glm::normalize(l - p)));
}

void carTransporterRampView::onDisable() {
    if (shown_) setShown(camera, false);
    // With this cleared, the next view after enabling jumps into place and does not ease from the
    // old one.
    shown_ = false;
}
