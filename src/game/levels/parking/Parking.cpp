// Parking bays, the finish bay and the gates.
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/levels/parking/FinalParking.h"
#include "game/levels/parking/GateController.h"
#include "game/levels/parking/ParkingArea.h"
#include "game/levels/parking/parkingGateController.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "kits/tween/Tween.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"

using namespace hy;

// ---- Parking bay -----------------------------------------------------------------------------------

Routine ParkingArea::setLines() {
    // Each line follows the one before by 0.1 s, so the last of five appears after 0.4 s.
    for (int i = 0; i < parkingLines.count(); ++i) {
        setShown(parkingLines[size_t(i)], true);
        co_await seconds(0.1f);
    }
}

// Completes a reveal that was cut short, so no line stays hidden.
void ParkingArea::onDisable() {
    for (auto& l : parkingLines) setShown(l, true);
}

void ParkingArea::onTriggerEnter(Collider& other) {
    if (other.object().hasTag(Tags::Player)) log::info("Player Entered");
}

// The limit itself is refused: for a bay heading of 350, a truck at 10 is 20 degrees off and
// accepted, while one at 20 is 30 degrees off and not.
bool ParkingArea::headingAccepted(float a, float r) {
    // The shorter way round, so that 355 degrees is 5 degrees off a bay heading of 0.
    return std::fabs(deltaAngle(r, a)) < headingTolerance;
}

// The temp flag remembers that the warning is up, so a truck that stays badly turned raises it
// once rather than at each stay event; turning into the window takes it down and rearms it.
void ParkingArea::onTriggerStay(Collider& other) {
    if (!DisplayTruckParkingMessgae || !other.object().hasTag(Tags::Player)) return;
    auto gm = GameManager::instance;
    setShown(greenRings, false);
    if (!gm || !gm->Player || !parkingDecider) return;
    const float a = wrap360(gm->Player->transform().eulerAngles().y);
    const float r = wrap360(parkingDecider->transform().eulerAngles().y);
    if (headingAccepted(a, r)) {
        setShown(gm->ReverseTruck, false);
        temp = false;
    } else if (!temp) {
        setShown(gm->ReverseTruck, true);
        temp = true;
    }
}

void ParkingArea::onTriggerExit(Collider& other) {
    if (!other.object().hasTag(Tags::Player)) return;
    setShown(greenRings, true);
    if (GameManager::instance) setShown(GameManager::instance->ReverseTruck, false);
    temp = false;
}

// ---- Finish bay ------------------------------------------------------------------------------------

void FinalParking::onTriggerEnter(Collider& other) {
    if (other.object().hasTag(Tags::Player)) playerCar = GameManager::playerCar();
}

void FinalParking::onTriggerStay(Collider& other) {
    if (!other.object().hasTag(Tags::Player)) return;
    // Covers an entry at which the car was not yet available.
    if (!playerCar) playerCar = GameManager::playerCar();
    // Arriving too fast is no failure: later stay events test again, so the driver can brake
    // inside the bay. Exactly 35 passes.
    if (!playerCar || playerCar->speedInUnit() > finishSpeed) return;
    // With the box off, its stay events stop and the win is not started a second time.
    if (auto box = object().get<BoxCollider>()) box->setEnabled(false);
    // A drag of 4 holds the vehicle in place.
    if (auto rb = playerCar->object().get<Rigidbody>()) rb->drag = 4;
    auto gm = GameManager::instance;
    // The rig standing in its bay, while the banner shows.
    if (gm && gm->vktCamera) gm->vktCamera->showRig(4);
    if (gm && gm->openworld) {
        if (openWorldMissionsManager::instance) openWorldMissionsManager::instance->LevelWon();
    } else if (gm) {
        start(gm->Win());
    }
}

// ---- Gates -----------------------------------------------------------------------------------------

void parkingGateController::onTriggerStay(Collider&) {
    for (auto& a : AnimObjects)
        if (a) a->setBool("Open", true);
}

// Any collider leaving closes the gate, but one still inside sets Open again at its next stay
// event.
void parkingGateController::onTriggerExit(Collider&) {
    for (auto& a : AnimObjects)
        if (a) a->setBool("Open", false);
}

namespace {
// The stunt camera counts too, so a camera flight through a gate opens it.
bool opensGate(const Object& o) {
    return o.hasTag(Tags::Player) || o.hasTag(Tags::StuntCamera) || o.hasTag(Tags::character);
}
}  // namespace

void GateController::onTriggerEnter(Collider& other) {
    if (opensGate(other.object())) move(true);
}

void GateController::onTriggerExit(Collider& other) {
    if (opensGate(other.object())) move(false);
}

void GateController::move(bool open) {
    // A newer tween of a leaf takes over from one still running, so leaving mid-way closes at once.
    delay = 0;
    switch (GateType) {
        case 0:
            if (objectToMove180) tween::moveLocalX(objectToMove180, open ? 2.7f : 0.f, 0.5f);
            if (objectToMove0) tween::moveLocalX(objectToMove0, open ? -2.7f : 0.f, 0.5f);
            break;
        case 1:
            for (int i = 0; i < barriers.count(); ++i) {
                // The integer division steps in pairs while the delay adds up: six posts start
                // after 0, 0, 0.2, 0.4, 0.8 and 1.2 s. An empty slot still adds its share.
                delay += 0.2f * float(i / 2);
                if (barriers[size_t(i)])
                    tween::moveLocalY(barriers[size_t(i)], open ? -2.38f : 0.f, 0.5f).setDelay(delay);
            }
            break;
        case 2:
            // An angle of 275 degrees is the same pose as -85, so an open boom stands 85 degrees
            // from its closed pose.
            for (auto& b : barriers)
                if (b) tween::rotateLocal(b, open ? Vec3(0, 0, 275) : Vec3(0), 0.2f);
            break;
        case 3:
            // This leaf rests closed at x = -4, not at 0 like the double gate, and takes 1 s to
            // move.
            if (objectToMove180) tween::moveLocalX(objectToMove180, open ? 0.6f : -4.f, 1);
            break;
        default:
            break;
    }
}
