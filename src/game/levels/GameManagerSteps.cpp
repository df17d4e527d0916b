// Mission-step hooks: the route to the next destination, the tow and garbage steps, the tutorial parking
// helpers, small job helpers, the vehicle reset buttons, prop resets, the wreck material and the
// arrival glide.
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "game/levels/EngineLinks.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/firstPickable.h"
#include "game/levels/towArea.h"
#include "game/menu/truckStats.h"
#include "game/navigation/Navigator.h"
#include "game/openworld/DamageSystem.h"
#include "game/openworld/NavDestinations.h"
#include "game/openworld/StuntResetSystem.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/RigRecovery.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/GarbageTruck1Controller.h"
#include "game/vehicles/controllers/GarbageTruck2Controller.h"
#include "game/vehicles/controllers/GarbageTruck4Controller.h"
#include "game/vehicles/controllers/GarbageTruckHydraulicController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/TowTruck1Controller.h"
#include "game/vehicles/controllers/towTruck1Trailer.h"
#include "game/vehicles/controllers/towTruck3Controller.h"
#include "kits/spline/SplineFollower.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/Trailer.h"
#include "kits/vehicle/VehicleManager.h"

using namespace hy;

namespace {
// A missing object gives an empty body, so setKinematic and setDrag quietly do nothing when the
// object or its rigidbody is absent; callers can pass Player or a towed car without checking
// first.
Ref<Rigidbody> bodyOf(const Ref<Object>& o) { return o ? o->get<Rigidbody>() : Ref<Rigidbody>(); }

void setKinematic(const Ref<Object>& o, bool on) {
    if (auto rb = bodyOf(o)) rb->isKinematic = on;
}
void setDrag(const Ref<Object>& o, float drag) {
    if (auto rb = bodyOf(o)) rb->drag = drag;
}

Ref<TruckController> truckOf(const Ref<Object>& player) {
    return player ? player->get<TruckController>() : Ref<TruckController>();
}

/// The car hooked to the player's vehicle as its trailer, if any.
Ref<Object> attachedVehicle(const Ref<vehicle::CarController>& car) {
    // The link sits on the car controller, but callers get the scene object, because they look up
    // its body, its animator and its tow component.
    if (!car || !car->attachedTrailer) return {};
    return car->attachedTrailer->objectRef();
}
}  // namespace

// The counter is the index of the next point to show. With three points, the first three calls
// target points 0, 1 and 2, each hiding the one before it; the fourth finds counter at 3 and falls
// back to the level's own destination.
void GameManager::NextDestination() {
    auto list = NavDestinations::instance;
    // A new list of route points, or a list switched on again, starts from its first point.
    const int run = list ? list->enableCount : 0;
    // The reference alone would miss the same list being enabled a second time, so its enable
    // count is compared as well.
    if (list != counterList || run != counterListRun) {
        counterList = list;
        counterListRun = run;
        counter = 0;
    }
    if (list && counter < list->DestinationPos.count()) {
        Ref<Object> point = list->DestinationPos[size_t(counter)];
        if (navigator && point) navigator->SetTargetPoint(point->transform().position());
        // Remembered because Minimapcancel aims the navigator back at it when the big map closes.
        // An empty entry is stored too, and the counter still moves past it.
        tempDestination = point;
        setShown(point, true);
        if (counter > 0) setShown(list->DestinationPos[size_t(counter - 1)], false);
        ++counter;
    } else if (auto level = LevelData::instance) {
        // Without a list, and past the end of one, the level's own destination is the target.
        if (navigator && level->Destination) navigator->SetTargetPoint(level->Destination->transform().position());
        tempDestination = level->Destination;
    }
    if (navigator) navigator->timerToNextCheck = 0;
}

// Outside the open world, Win is a routine and has to be started; a plain call would not hand it
// to the scheduler. In the open world the mission manager does the winning, and without one
// nothing happens.
void GameManager::winOrWinJob() {
    if (openworld) {
        if (openWorldMissionsManager::instance) openWorldMissionsManager::instance->LevelWon();
    } else {
        start(Win());
    }
}

// Swaps the driving view for the tow controls. The short wait comes first, and the towed car is
// then released to physics if one is hooked by that time.
Routine GameManager::prepareToTow() {
    co_await seconds(0.1f);
    if (auto towed = attachedVehicle(PlayerVKT)) setKinematic(towed, false);
    emptyCanvas();
    // emptyCanvas has just hidden these buttons along with the truck camera, so anything the tow
    // step needs on screen must be shown after that call.
    setShown(ControllerButtons, true);
    setShown(truckControls, false);
    setShown(TowTruck2Controls, true);
    if (auto tc = TruckController::instance) setShown(tc->childCamera, true);
    setShown(truckCamera, false);
    if (MobileCraneController::instance && firstPickable::instance && firstPickable::instance->firstpickable)
        MobileCraneController::instance->ChangeTarget(firstPickable::instance->firstpickable->transform());
}

// Only starts the lowering animations; the actual unhooking happens later in CustomDelay, once
// they have had time to play.
void GameManager::detachTrailer() {
    setShown(DetachTowTuck, false);
    if (towArea::instance && towArea::instance->towTruck3) {
        if (auto arm = towTruck3Controller::instance; arm && arm->movingPart) {
            links::animEnable(*arm->movingPart, true);
            links::animBool(*arm->movingPart, "Tow", false);
            links::animBool(*arm->movingPart, "unTow", true);
        }
        if (auto towed = attachedVehicle(PlayerVKT)) {
            links::animEnable(*towed, true);
            links::animBool(*towed, "Up", false);
            links::animBool(*towed, "Down", true);
        }
    }
    // CustomDelay reads this field after its first waits, so it must hold the right value before
    // the routine gets there. It is the total wait in seconds, not counting the extra five for
    // towTruck3.
    customDelayValue = 2;
    start(CustomDelay());
}

// Shared by towvehicleUp and towvehicledown. The arm's animator gets "Up" and "Down" as opposites,
// while the towed body has "Up" alone switched.
void GameManager::playTowLift(bool up) {
    if (auto towed = attachedVehicle(PlayerVKT))
        if (auto body = towed->get<towTruck1Trailer>(); body && body->Body) {
            links::animEnable(*body->Body, true);
            links::animBool(*body->Body, "Up", up);
        }
    if (auto arm = TowTruck1Controller::instance; arm && arm->movingPart) {
        links::animEnable(*arm->movingPart, true);
        links::animBool(*arm->movingPart, "Up", up);
        links::animBool(*arm->movingPart, "Down", !up);
    }
}

void GameManager::towvehicledown() {
    setShown(towVehicleDown, false);
    playTowLift(false);
    if (auto arm = TowTruck1Controller::instance) {
        // raiseTowTruck1Arm gives up as soon as it sees moveDown, so a flag left over from the
        // player's lowering would cancel the later raise.
        arm->moveup = false;
        arm->moveDown = false;
    }
    customDelayValue = 3;
    start(CustomDelay());
}

// Second half of both unhooking paths: waits for the lowering, separates the car, then either ends
// the job or sends the player on to the next destination.
Routine GameManager::CustomDelay() {
    setShown(DetachTowTuck, false);
    setShown(towVehicleDown, false);
    co_await seconds(0.2f);
    const bool truck3 = towArea::instance && towArea::instance->towTruck3;
    // This truck needs five seconds more. From detachTrailer the total is 0.2 + 5 + 1.8 = 7
    // seconds; without this branch it is 2.
    if (truck3) {
        co_await seconds(5);
        startMovingup = true;
        if (auto arm = towTruck3Controller::instance; arm && arm->movingPart)
            links::animEnable(*arm->movingPart, false);
        if (auto towed = attachedVehicle(PlayerVKT)) links::animEnable(*towed, false);
    }
    // The 0.2 seconds already spent are taken off, so the value must not be below 0.2; the callers
    // here use 2 and 3.
    co_await seconds(customDelayValue - 0.2f);

    // The towed car is found through the trailer link, so it has to leave its parent before the
    // next line breaks that link.
    if (auto towed = attachedVehicle(PlayerVKT)) towed->setParent(nullptr);
    if (PlayerVKT) PlayerVKT->detachTrailer();

    // The last drop-off ends the job at this point; the camera, controls and arm below are
    // restored only when the level goes on.
    if (LevelData::instance && LevelData::instance->reachedLastDestination()) {
        winOrWinJob();
        co_return;
    }
    smallWinSound();
    if (LevelData::instance) LevelData::instance->NextDestination();
    setKinematic(Player, false);
    if (auto tc = TruckController::instance) setShown(tc->childCamera, false);
    setShown(truckCamera, true);
    // Brings back the driving view and, in a time attack level, resumes the clock that emptyCanvas
    // paused.
    truckActive();
    setShown(DetachTowTuck, false);
    startMovingup = false;
    moveup = false;
    auto tc = truckOf(Player);
    if (tc && tc->towTruck1) start(raiseTowTruck1Arm());
}

// Raises the arm in two stages: the animator plays for 3.2 seconds, then it is switched off and
// the arm is moved a step per frame up to its limit.
Routine GameManager::raiseTowTruck1Arm() {
    auto arm = TowTruck1Controller::instance;
    if (!arm || !arm->movingPart) co_return;
    // Held in a local reference so that it can be tested after each wait, since the arm may be
    // gone by then.
    Ref<Object> part = arm->movingPart;
    links::animEnable(*part, true);
    links::animBool(*part, "Up", true);
    co_await seconds(0.2f);
    if (!part) co_return;
    // "Up" is held for 0.2 seconds only to trigger the move; with both flags clear the animator
    // then has three seconds to finish it.
    links::animBool(*part, "Up", false);
    links::animBool(*part, "Down", false);
    co_await seconds(3);
    if (part) links::animEnable(*part, false);
    // Then on up to its stowed height, where it rides to the next car, unless the player lowers it first.
    for (;;) {
        arm = TowTruck1Controller::instance;
        // The arm is looked up afresh every frame, so losing it or a press of the lowering control
        // ends the climb. Stopoperating is reached only when the height limit is met.
        if (!arm || !arm->movingPart || arm->moveDown) co_return;
        if (arm->movingPart->transform().localPosition().y >= arm->ylimitup) break;
        arm->partMoveup();
        co_await nextFrame();
    }
    arm->Stopoperating();
}

void GameManager::towvehicleUp() {
    setShown(towVehicleUp, false);
    playTowLift(true);
    start(resetTowScenario());
}

// Waits four seconds in all for the lift started by towvehicleUp, then frees the player's vehicle
// and moves the route on.
Routine GameManager::resetTowScenario() {
    co_await seconds(2);
    co_await seconds(2);
    if (auto tc = TruckController::instance) setShown(tc->childCamera, false);
    setKinematic(Player, false);
    if (LevelData::instance) LevelData::instance->NextDestination();
}

// Runs after a bin is emptied: the last stop wins the level or job, any other moves the route on
// and returns to driving. The truck's control panel is hidden in both cases.
Routine GameManager::NextTrashBin() {
    co_await seconds(0.2f);
    if (LevelData::instance && LevelData::instance->reachedLastDestination()) {
        winOrWinJob();
    } else {
        if (LevelData::instance) LevelData::instance->NextDestination();
        setKinematic(Player, false);
        if (auto tc = TruckController::instance) setShown(tc->childCamera, false);
        smallWinSound();
        truckActive();
    }
    // Only the first controller found in this order has its panel hidden, so the order matters if
    // more than one exists.
    if (GarbageTruck1Controller::instance)
        setShown(GarbageTruck1Controls, false);
    else if (GarbageTruck2Controller::instance)
        setShown(GarbageTruck2Controls, false);
    else if (GarbageTruckHydraulicController::Instance)
        setShown(GarbageTruck3Controls, false);
    else if (GarbageTruck4Controller::instance)
        setShown(GarbageTruck4Controls, false);
}

void GameManager::easyParking() {
    setShown(speedFlash, true);
    auto level = LevelData::instance;
    if (!level || !Player) return;
    auto tutorial = level->object().get<FirstLevelTutorial>();
    if (!tutorial || !tutorial->EasyParkingPos) return;
    const Transform& at = tutorial->EasyParkingPos->transform();
    Player->transform().setPose(at.position(), at.rotation());
    if (auto rb = bodyOf(Player)) {
        // The body gets the same pose as the transform, so that physics does not carry on from the
        // old place.
        rb->setPosition(at.position());
        rb->setRotation(at.rotation());
    }
}

// The first tick comes after one second and then one follows each second. StartCountdown looks the
// level up again on every tick because it may have gone in between.
void GameManager::AccurateParking() {
    auto level = LevelData::instance;
    if (level && level->object().has<FirstLevelTutorial>()) invokeRepeating(&GameManager::StartCountdown, 1, 1);
}

void GameManager::StartCountdown() {
    auto level = LevelData::instance;
    if (!level) return;
    if (auto tutorial = level->object().get<FirstLevelTutorial>()) tutorial->StartCountdown();
}

// The vehicle stays under physics for half a second and is then held in place until something
// clears the flag, as truckActive does.
Routine GameManager::PoliceCarSet() {
    co_await seconds(0.5f);
    setKinematic(Player, true);
}

void GameManager::AdministerCpr() {
    setShown(charControls, false);
    setShown(MinimapSmallMask, false);
    if (character) links::animBool(*character, "AdministerCpr", true);
}

void GameManager::releaseWater(bool value) { releasewater = value; }

void GameManager::onSplineEndReached() {
    if (Player)
        if (auto follower = Player->get<spline::SplineFollower>()) {
            // Following stops before the spline is cleared, so the follower is not left running on
            // an empty path. The camera's lock is released two seconds later, even if there was no
            // follower.
            follower->follow = false;
            follower->clearSpline();
        }
    invoke(&GameManager::Delaylockx, 2);
}

void GameManager::Delaylockx() {
    if (vktCamera) vktCamera->tpsLockX = false;
}

void GameManager::PickedUpGold() { setShown(GoldPickedUpPanel, true); }

void GameManager::uprightReset(bool clearTraffic) {
    if (!Player) return;
    // Where the recovery watches the road, a wedged or stray rig goes back to a clear spot, lined up.
    if (auto recovery = RigRecovery::instance; recovery && recovery->object().activeInHierarchy()) {
        recovery->recover();
        // The position is read after the recovery has moved the rig, so traffic is cleared around
        // the new spot and not the old one.
        if (clearTraffic) links::trafficClear(Player->transform().position(), 10);
        return;
    }
    auto car = Player->get<vehicle::CarController>();
    const Transform& t = Player->transform();
    // Lifts the vehicle three units and keeps only its heading: pitch 20, yaw 90 and roll 170
    // become 0, 90 and 0.
    const Vec3 up = t.position() + Vec3(0, 3, 0);
    const Quat upright = euler(0, t.eulerAngles().y, 0);
    if (car)
        vehicle::manager::transport(*car, up, upright);
    else
        Player->transform().setPose(up, upright);
    if (clearTraffic) links::trafficClear(Player->transform().position(), 10);
}

// canResetAgain blocks further resets for two seconds, until DelayReset sets it again. Traffic
// nearby is cleared only outside the open world.
void GameManager::ResetCar() {
    if (!canResetAgain || !Player || !Player->activeInHierarchy()) return;
    uprightReset(!openworld);
    canResetAgain = false;
    invoke(&GameManager::DelayReset, 2);
}

void GameManager::ResetCarAtCheckpoint() {
    if (!canResetAgain || !Player || !Player->activeInHierarchy()) return;
    if (auto ow = openWorldMissionsManager::instance) {
        if (auto stunt = ow->_stuntResetSystem) {
            if (stunt->ResetPoint)
                start(stunt->ResetPlayerCar());
            else
                uprightReset(false);
        }
    } else {
        uprightReset(false);
    }
    canResetAgain = false;
    invoke(&GameManager::DelayReset, 0.2f);
}

void GameManager::DelayReset() { canResetAgain = true; }

void GameManager::StartResettingDamagedObjects() {
    for (int i = 0; i < DamagedProps.count() && Player; ++i) {
        Ref<Object> prop = DamagedProps[size_t(i)];
        if (!prop) continue;
        const Vec3 d = Player->transform().position() - prop->transform().position();
        // Props are restored only at a distance of 100 units or more; one at 99 stays damaged and
        // listed for a later call.
        if (glm::length(d) >= 100)
            if (auto ds = prop->get<DamageSystem>()) {
                ds->Reset();
                DamagedProps.remove(prop);
            }
    }
}

void GameManager::MakeDamageMaterial() {
    if (!Player) return;
    auto stats = Player->get<truckStats>();
    if (!stats || stats->ChangeableMainBody.empty() || !stats->ChangeableMainBody.front()) return;
    // A clone keeps the undamaged look apart from the material in use. It is stored even when
    // there is no damage material to fill in below.
    _orgmaterial = stats->ChangeableMainBody.front()->clone();
    if (!_damagedmaterial) return;
    if (auto tex = _orgmaterial->mainTexture()) _damagedmaterial->setMainTexture(tex);
    _damagedmaterial->setColor(_orgmaterial->color());
    _damagedmaterial->setTexture("_DirtTex", _damagedtexture);
    _damagedmaterial->setVector("_DirtTex_ST", Vec4(2, 3, 0, 0));  // tiling of the dirt texture
    if (_damagedmaterial->hasProperty("_Glossiness")) _damagedmaterial->setFloat("_Glossiness", 0);
}

// Steps the route once at the start for levels with a truck and trailer and no character in or out
// of the car; open world play is left alone.
void GameManager::activateLevelCutsceneifAny() {
    auto level = LevelData::instance;
    if (level && !level->characterOutsideCar && !level->characterInsideCar && level->TruckwithTrailer && !openworld)
        level->NextDestination();
}

void GameManager::TimeTravel() {
    tempTravel = false;
    start(Delay());
}

// Moves the vehicle to the level's end position behind a blank screen, in about 2.5 seconds.
// emptyCanvas pauses a time attack clock and truckActive at the end resumes it.
Routine GameManager::Delay() {
    setShown(blankScreen, true);
    emptyCanvas();
    // The higher drag slows the vehicle during the first second; 0.01 is the normal driving value,
    // which truckActive sets too.
    setDrag(Player, 4);
    co_await seconds(1);
    setDrag(Player, 0.01f);
    // Held still so that physics does not move it while it is being placed; truckActive releases
    // it at the end.
    setKinematic(Player, true);
    auto level = LevelData::instance;
    if (Player && level && level->truckendPosition) {
        const Transform& at = level->truckendPosition->transform();
        Player->transform().setPose(at.position(), at.rotation());
    }
    setDrag(Player, 4);
    co_await seconds(1.5f);
    setShown(blankScreen, false);
    setDrag(Player, 0.01f);
    truckActive();
}
