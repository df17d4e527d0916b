// The car transporters' deck controllers and the cargo plane's ramp: what each reached limit fires.
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/navigation/Map.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/C130Controller.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "game/vehicles/controllers/carTransportArea.h"
#include "game/vehicles/controllers/carTransporter2Controller.h"
#include "game/vehicles/controllers/carTransporter3Controller.h"
#include "game/vehicles/controllers/carTransporterFlatBedController.h"
#include "game/vehicles/controllers/sets/AssigncarTransporterControls.h"
#include "kits/vehicle/CarController.h"

using namespace hy;
using PartMotion::Axis;

namespace {

/// Puts a part at `angle` about `axis`, keeping its other two angles.
void setAngle(const Ref<Object>& part, Axis axis, float angle) {
    if (!part) return;
    Vec3 e = PartMotion::localAngles(part->transform());
    e[int(axis)] = angle;
    part->transform().setLocalRotation(euler(e));
}

void show(const Ref<EventTrigger>& button, bool on) {
    if (button) button->object().setActive(on);
}

void hideTransporterSets() {
    auto gm = GameManager::instance;
    if (!gm) return;
    setShown(gm->CT1Controls, false);
    setShown(gm->CT2Controls, false);
    setShown(gm->CT3Controls, false);
}

/// The vehicle's own close-up camera follows `target`.
void followOn(Component& controller, const Ref<Object>& target) {
    if (!target) return;
    auto tc = controller.object().get<TruckController>();
    if (!tc || !tc->childCamera) return;
    if (auto f = tc->childCamera->get<SmoothFollow>()) f->target = target;
}

void damageOff(Component& controller) {
    if (auto car = controller.object().get<vehicle::CarController>()) car->useDamage = false;
}

void removePlayerIcon() {
    auto gm = GameManager::instance;
    if (!gm || !gm->Minimap) return;
    if (auto map = gm->Minimap->get<Tormund::Wayline::Map>()) map->RemoveObjectFromMap("PlayerVehicle");
}

}  // namespace

// ---- Dock and spring ------------------------------------------------------------------------------

carTransporter3Controller::carTransporter3Controller() {
    motionFlags({&moveup, &moveDown, &slopeup, &slopeDown});
    restores(dockpartMat, tempMaterialMovingpart);
    restores(springMat, tempMaterialMovingpart);
    restores(SlopeMat, tempMaterialslopepart);
}

void carTransporter3Controller::onEnable() {
    instance = this;
    damageOff(*this);
    auto area = carTransportArea::instance;
    const bool first = !area || area->upAtFirst;
    setAngle(dockPart, Axis::X, first ? docklimitup : docklimitdown);
    setAngle(springPart, Axis::X, first ? springlimitup : springlimitdown);
    setAngle(slopePart, Axis::X, first ? slopelimitup : slopelimitdown);
    follow(first ? SlopeTargetforCamera : DockTargetforCamera);
    moveup = moveDown = slopeup = slopeDown = false;
    temp = true;
}

void carTransporter3Controller::onStart() {
    instance = this;
    removePlayerIcon();
}

void carTransporter3Controller::onDisable() {
    PartController::onDisable();
    if (instance.tryGet() == this) instance = {};
}

void carTransporter3Controller::follow(const Ref<Object>& target) { followOn(*this, target); }

void carTransporter3Controller::onUpdate() {
    bool last = false;
    auto turn = [&](const Ref<Object>& part, float limit, float rate, const Ref<Renderer>& mat, MaterialPtr& normal,
                    const bool& flag) {
        if (!part) return;
        auto out = PartMotion::turnToward(part->transform(), Axis::X, limit, PartMotion::frameStep(rate));
        if (PartMotion::fireOnce(temp, out.atLimit)) limitStep();
        if (flag) PartMotion::highlight(mat, DockmaterialToBeChangeWith, &normal);
        last = last || out.lastTurn;
    };
    // Dock and spring move under one button; their last turn fires the final step once.
    if (moveup) {
        const bool& f = moveup;
        turn(dockPart, docklimitup, upDownRate, dockpartMat, tempMaterialMovingpart, f);
        turn(springPart, springlimitup, springRate, springMat, tempMaterialMovingpart, f);
    }
    if (moveDown) {
        const bool& f = moveDown;
        turn(dockPart, docklimitdown, upDownRate, dockpartMat, tempMaterialMovingpart, f);
        turn(springPart, springlimitdown, springRate, springMat, tempMaterialMovingpart, f);
    }
    if (last) {
        finalStep();
        last = false;
    }
    if (slopeup) turn(slopePart, slopelimitup, slopeRate, SlopeMat, tempMaterialslopepart, slopeup);
    if (slopeDown) turn(slopePart, slopelimitdown, slopeRate, SlopeMat, tempMaterialslopepart, slopeDown);
    if (last) finalStep();
}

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

void carTransporter3Controller::finalStep() {
    Stopoperating();
    hideTransporterSets();
    auto area = carTransportArea::instance;
    if (!area) return;
    if (area->loading) {
        if (area->loadedcars < area->CarstoLoad.count())
            start(area->LoadCars());
        else
            area->winLevel(*this);
        return;
    }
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
    auto area = carTransportArea::instance;
    const bool first = !area || area->upAtFirst;
    setAngle(doorLeftPart, Axis::Y, first ? doorlimitcloseL : doorlimitopenL);
    setAngle(doorRightPart, Axis::Y, first ? doorlimitcloseR : doorlimitopenR);
    setAngle(slopePart, Axis::X, first ? slopelimitup : slopelimitdown);
    follow(first ? SlopeTargetforCamera : DoorLeftTargetforCamera);
    dooropenL = doorcloseL = dooropenR = doorcloseR = slopeup = slopeDown = false;
    temp = true;
}

void carTransporter2Controller::onStart() { removePlayerIcon(); }

void carTransporter2Controller::follow(const Ref<Object>& target) { followOn(*this, target); }

void carTransporter2Controller::onUpdate() {
    auto turn = [&](const Ref<Object>& part, Axis axis, float limit, float rate, bool& once, const bool& flag,
                    void (carTransporter2Controller::*onLimit)(), void (carTransporter2Controller::*onLast)()) {
        if (!part) return;
        auto out = PartMotion::turnToward(part->transform(), axis, limit, PartMotion::frameStep(rate));
        if (PartMotion::fireOnce(once, out.atLimit)) (this->*onLimit)();
        if (flag) {
            if (&once == &temp)
                PartMotion::highlight(slopeMat, materialToBeChangeWith, &tempMaterialslopepart);
            else if (&once == &temp1)
                PartMotion::highlight(doorLMat, materialToBeChangeWith, &tempMaterialdoorLpart);
            else
                PartMotion::highlight(doorRMat, materialToBeChangeWith, &tempMaterialdoorRpart);
        }
        if (out.lastTurn) (this->*onLast)();
    };
    using C = carTransporter2Controller;
    if (dooropenL)
        turn(doorLeftPart, Axis::Y, doorlimitopenL, doorRate, temp1, dooropenL, &C::leftLimit, &C::leftFinal);
    if (doorcloseL)
        turn(doorLeftPart, Axis::Y, doorlimitcloseL, doorRate, temp1, doorcloseL, &C::leftLimit, &C::leftFinal);
    if (dooropenR)
        turn(doorRightPart, Axis::Y, doorlimitopenR, doorRate, temp2, dooropenR, &C::rightLimit, &C::rightFinal);
    if (doorcloseR)
        turn(doorRightPart, Axis::Y, doorlimitcloseR, doorRate, temp2, doorcloseR, &C::rightLimit, &C::rightFinal);
    if (slopeup) turn(slopePart, Axis::X, slopelimitup, slopeRate, temp, slopeup, &C::rampLimit, &C::rampFinal);
    if (slopeDown) turn(slopePart, Axis::X, slopelimitdown, slopeRate, temp, slopeDown, &C::rampLimit, &C::rampFinal);
}

namespace {
bool firstHalf() {
    auto area = carTransportArea::instance;
    return !area || area->upAtFirst;
}
}  // namespace

void carTransporter2Controller::leftLimit() {
    auto set = AssigncarTransporter2Controls::instance;
    if (set) {
        if (firstHalf())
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
        if (firstHalf())
            show(set->doorLopen, false), show(set->doorRopen, true);
        else
            show(set->doorLclose, false), show(set->doorRclose, true);
        show(set->rotateDown, false);
    }
    follow(DoorRightTargetforCamera);
    Stopoperating();
}

void carTransporter2Controller::rightLimit() {
    auto area = carTransportArea::instance;
    if (firstHalf()) {
        Stopoperating();
        hideTransporterSets();
        if (area) start(area->loading ? area->LoadCars() : area->UnLoadCars());
        Stopoperating();
        return;
    }
    rightFinal();
}

void carTransporter2Controller::rightFinal() {
    if (auto set = AssigncarTransporter2Controls::instance)
        show(set->doorLclose, false), show(set->doorRclose, false), show(set->rotateUp, true);
    follow(SlopeTargetforCamera);
    Stopoperating();
}

void carTransporter2Controller::rampLimit() {
    auto set = AssigncarTransporter2Controls::instance;
    if (firstHalf()) {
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

void carTransporterFlatBedController::attachCar() {
    if (auto set = AssigncarTransporter1Controls::instance) show(set->Up, false), show(set->back, false);
}

void carTransporterFlatBedController::onEnable() {
    instance = this;
    if (upAtFirst) {
        setAngle(movingPart, Axis::X, limitup);
        if (movingPart) movingPart->transform().setLocalPosition({0, forwardYlimit, forwardZlimit});
        setAngle(slopePart, Axis::X, backlimitup);
    } else {
        setAngle(movingPart, Axis::X, limitdown);
        if (movingPart) movingPart->transform().setLocalPosition({0, backYlimit, backZlimit});
        setAngle(slopePart, Axis::X, backlimitdown);
    }
    if (movingpartMat) tempMaterialMovingpart = movingpartMat->sharedMaterial();
    if (backSlopeMat) tempMaterialslopepart = backSlopeMat->sharedMaterial();
    moveup = moveDown = moveforward = moveback = rotateup = rotatedown = false;
    temp = true;
}

void carTransporterFlatBedController::onUpdate() {
    if (!movingPart) return;
    Transform& bed = movingPart->transform();
    auto turn = [&](const Ref<Object>& part, float limit, float rate, const Ref<Renderer>& mat, MaterialPtr& normal,
                    const bool& flag) {
        if (!part) return;
        auto out = PartMotion::turnToward(part->transform(), Axis::X, limit, PartMotion::physicsStep(rate), bed);
        if (out.atLimit) turnLimit();
        if (flag) PartMotion::highlight(mat, MovingmaterialToBeChangeWith, &normal);
    };
    auto slide = [&](float y, float z) {
        const bool at = PartMotion::slideToward(bed, y, z, PartMotion::physicsStep(forwardBackRate));
        if (at) slideLimit();
        PartMotion::highlight(movingpartMat, SlopematerialToBeChangeWith, &tempMaterialMovingpart);
    };
    if (moveup) turn(movingPart, limitup, upDownRate, movingpartMat, tempMaterialMovingpart, moveup);
    if (moveDown) turn(movingPart, limitdown, upDownRate, movingpartMat, tempMaterialMovingpart, moveDown);
    if (moveforward) slide(backYlimit, backZlimit);
    if (moveback) slide(forwardYlimit, forwardZlimit);
    if (rotateup) turn(slopePart, backlimitup, RotateRate, backSlopeMat, tempMaterialslopepart, rotateup);
    if (rotatedown) turn(slopePart, backlimitdown, RotateRate, backSlopeMat, tempMaterialslopepart, rotatedown);
}

void carTransporterFlatBedController::turnLimit() {
    if (!temp || !upAtFirst) return;
    if (auto set = AssigncarTransporter1Controls::instance) show(set->Up, false), show(set->back, true);
    temp = false;
}

void carTransporterFlatBedController::slideLimit() {
    if (!temp) return;
    auto set = AssigncarTransporter1Controls::instance;
    if (upAtFirst) {
        if (set) show(set->Up, false), show(set->back, true);
        return;
    }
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
    setAngle(movingPart, Axis::X, xlimitup);
    moveup = moveDown = false;
    temp = true;
}

void C130Controller::onUpdate() {
    auto turn = [&](float limit, bool fires) {
        if (!movingPart) return;
        // The ramp shows its highlight before the limit test, so that a step that stops it takes it off.
        PartMotion::highlight(movingpartMat, MovingmaterialToBeChangeWith, &tempMaterialMoving);
        auto out = PartMotion::turnToward(movingPart->transform(), Axis::X, limit, PartMotion::frameStep(upDownRate));
        if (!fires || !PartMotion::fireOnce(temp, out.atLimit)) return;
        // The ramp is down on the ground: the cars can be driven in.
        Stopoperating();
        auto area = carTransportArea::instance;
        if (area) {
            area->tempbuttonToPress = false;
            start(area->LoadCars());
        }
        if (auto gm = GameManager::instance) setShown(gm->C130Controls, false);
    };
    if (moveup) turn(xlimitup, false);
    if (moveDown) turn(xlimitdown, true);
}
