// Tow trucks' arms and the crane-part holders of tow and garbage trucks.
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/towTruckReferences.h"
#include "game/navigation/Map.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/GarbageTruckHydraulicController.h"
#include "game/vehicles/controllers/TowTruck1Controller.h"
#include "game/vehicles/controllers/TowTruckController.h"
#include "game/vehicles/controllers/towTruck1Trailer.h"
#include "game/vehicles/controllers/towTruck3Controller.h"

using namespace hy;

// ---- Tow arm 1: slides along its local up axis -----------------------------------------------------------

TowTruck1Controller::TowTruck1Controller() {
    // The base class gets pointers to the motion flags and pairs each renderer with the saved
    // material that belongs back on it, so a new flag or highlighted part has to be listed here
    // too.
    motionFlags({&moveup, &moveDown});
    restores(Mathook, tempMaterialsparthook);
    restores(MatRod, tempMaterialspartrod);
}

void TowTruck1Controller::partMoveup() { moveOneWay(moveup, moveDown); }

void TowTruck1Controller::partMoveDown() { moveOneWay(moveDown, moveup); }

void TowTruck1Controller::onStart() {
    instance = this;
    moveup = moveDown = false;
    Tormund::Wayline::removeFromHubMap("PlayerVehicle");
}

void TowTruck1Controller::highlightParts() {
    PartMotion::highlight(Mathook, materialToBeChangeWithhook, &tempMaterialsparthook);
    PartMotion::highlight(MatRod, materialToBeChangeWithrod, &tempMaterialspartrod);
}

void TowTruck1Controller::onUpdate() {
    // The highlight call at the end is reached only while a direction is set; it goes on after the
    // arm has stopped at a limit, for as long as the flag stays set.
    if (!movingPart || (!moveup && !moveDown)) return;
    Transform& arm = movingPart->transform();
    const float dt = time::deltaTime();
    const float height = arm.localPosition().y;
    // The arm may pass a limit by up to one step: it stops at the first frame that starts beyond it.
    const bool free = moveup ? height < ylimitup : height > ylimitdown;
    // With a limit of 150, a rate of 1 and a frame of 0.02 s, an arm at 149.99 still moves to
    // 150.01 and is held from the next frame on.
    if (free) {
        const float sign = moveup ? 1.f : -1.f;
        arm.setLocalPosition(arm.localPosition() + Vec3(0, sign * upDownRate * dt, 0));
        // The rope changes inside the same limit test, so it stops with the arm: its y scale
        // shrinks while the arm rises and grows while it sinks.
        if (rope) {
            Vec3 s = rope->transform().localScale();
            s.y -= sign * ropeupDownRate * dt;
            rope->transform().setLocalScale(s);
        }
    }
    highlightParts();
}

// ---- Tow arm 3: swings about its hinge ------------------------------------------------------------------

towTruck3Controller::towTruck3Controller() {
    motionFlags({&moveup, &moveDown});
    restores(Mat, tempMaterialspart);
    stopWhenDisabled = false;
}

void towTruck3Controller::partMoveup() { moveOneWay(moveup, moveDown); }

void towTruck3Controller::partMoveDown() { moveOneWay(moveDown, moveup); }

void towTruck3Controller::onEnable() {
    instance = this;
    // Each activation begins at rest, whatever was held when the arm was last in use.
    moveup = moveDown = false;
    Stopoperating();
    if (auto gm = GameManager::instance) {
        // The hub's automatic raise stops.
        gm->startMovingup = false;
        gm->moveup = false;
    }
}

void towTruck3Controller::onStart() {
    if (movingPart) {
        Transform& t = movingPart->transform();
        Vec3 e = PartMotion::localAngles(t);
        // The arm starts at its upper limit; the other two angles are read first and written back
        // unchanged.
        e.x = xlimitup;
        t.setLocalRotation(euler(e));
    }
    moveup = moveDown = false;
    Tormund::Wayline::removeFromHubMap("PlayerVehicle");
}

void towTruck3Controller::onUpdate() {
    if (!movingPart || (!moveup && !moveDown)) return;
    Transform& t = movingPart->transform();
    const float a = PartMotion::localAngle(t, PartMotion::Axis::X);
    const float step = upDownRate * time::deltaTime();
    // Up runs from the lower limit through 0 to the upper one, down back; the 3-degree margins let the arm
    // leave a limit it overshot by less than that.
    bool may = false;
    // Angles below zero read as 360 minus their size, hence the + 360 on the lower limit. With
    // limits of, say, -10 and 20, up is allowed above 347 or up to 20, and down above 350 or
    // between 0 and 23. An arm that overshot to 348 can therefore still rise, and one at 22 can
    // still sink.
    if (moveup)
        may = (a > xlimitdown + 360 - 3 && a < 360) || a <= xlimitup;
    else
        may = a > xlimitdown + 360 || (a > 0 && a < xlimitup + 3);
    // Multiplying on the right turns the arm about its own x axis, not its parent's.
    if (may) t.setLocalRotation(t.localRotation() * angleAxis(moveup ? step : -step, axis::right));
    if (materialToBeChangeWith) PartMotion::highlight(Mat, materialToBeChangeWith, &tempMaterialspart);
}

// ---- Crane-part holders ---------------------------------------------------------------------------------

void startCranePartHolder(Component& holder, const Ref<Object>& cranePos) {
    (void)holder;
    auto level = LevelData::instance;
    if (level && level->attachCranePart && level->cranePart && cranePos) {
        level->cranePart->setParent(cranePos, false);
        // The pose is relative to the parent, so it is zeroed after parenting; that puts the part
        // exactly on `cranePos`.
        level->cranePart->transform().setLocalPose(Vec3(0), identityQuat());
        // The truck's close-up camera is replaced only when a crane part was really mounted;
        // otherwise the truck keeps its own.
        if (auto tc = TruckController::instance; tc && towTruckReferences::instance)
            tc->childCamera = towTruckReferences::instance->childCamera;
    }
    // Runs for every holder, with or without a crane part.
    Tormund::Wayline::removeFromHubMap("PlayerVehicle");
}

void TowTruckController::onStart() {
    Instance = this;
    startCranePartHolder(*this, CranePos);
}

void GarbageTruckHydraulicController::onStart() {
    Instance = this;
    startCranePartHolder(*this, CranePos);
}
