// The hand-over of control between the on-foot character and the vehicle, the camera blends after it,
// the vehicle's own scripts and the instant get-out.
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/menu/Customizations.h"
#include "game/menu/MenuManager.h"
#include "game/multiplayer/ChatMultiplayerScript.h"
#include "game/multiplayer/SendDataCharacter.h"
#include "game/multiplayer/VantorView.h"
#include "game/navigation/Map.h"
#include "game/navigation/NavigatorPlayer.h"
#include "game/openworld/AmbulanceScript.h"
#include "game/openworld/BusScript.h"
#include "game/openworld/CustomMinimapUpdateCalculations.h"
#include "game/openworld/EnvironmentEnableTrigger.h"
#include "game/openworld/PlayerTrafficSwitch.h"
#include "game/openworld/PoliceCarScript.h"
#include "game/openworld/PoliceChaseScript.h"
#include "game/openworld/PreLevelStart.h"
#include "game/openworld/TaxiScript.h"
#include "game/openworld/TrafficVisibility.h"
#include "game/openworld/minimapOpen.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/AIContoller.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"

#include <cmath>
#include "game/vehicles/GameControl.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/VehicleKeys.h"
#include "game/vehicles/controllers/AssignLightControls.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "game/vehicles/controllers/LifterController.h"
#include "game/vehicles/controllers/SirenController.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/VehicleManager.h"
#include "kits/walker/FollowCamera.h"

using namespace hy;

namespace {
// Vehicles carry different sets of scripts, so a missing component is simply skipped and one list
// of calls can serve a car, a bus or a taxi.
template <class T>
void enableIfPresent(Object& o, bool on) {
    if (auto c = o.get<T>()) c->setEnabled(on);
}

// The child ends exactly on the parent's origin and orientation, whatever pose it had before. With
// either reference empty nothing changes, so the child keeps its old parent.
void anchorAtZero(const Ref<Object>& child, const Ref<Object>& parent) {
    if (!child || !parent) return;
    child->setParent(parent, false);
    child->transform().setLocalPose(Vec3(0), identityQuat());
}

/// The get-in and get-out buttons, on the control component and on the hub (both may name them).
void showInOut(GameManager& gm, bool in, bool out) {
    if (auto gc = GameControl::manager) {
        setShown(gc->getInVehicle, in);
        setShown(gc->getOutVehicle, out);
    }
    setShown(gm.GetinButton, in);
    setShown(gm.GetoutButton, out);
}

// Prefers the object that carries the driving camera script and falls back to `truckCamera`. The
// result can still be empty, so the blends test it before reading a pose.
Ref<Object> drivingCameraObject(GameManager& gm) {
    if (gm.vktCamera) return gm.vktCamera->object().ref();
    return gm.truckCamera;
}

// A count of 0 counts as already reset and skips the call. Otherwise -1 is stored before
// `changeCamera` runs, so keep the two lines in this order.
void resetCameraSwitch(GameManager& gm) {
    if (gm.vktCamera && gm.vktCamera->cameraSwitchCount != 0) {
        gm.vktCamera->cameraSwitchCount = -1;
        vehicle::manager::changeCamera();
    }
}
}  // namespace

// `temp` has to be tested as well as the vehicle: handing back leaves `gm->Player` pointing at the
// vehicle just left, so the comparison alone would still call it driven.
bool DriveVehicle::drivenNow(const Ref<Object>& vehicle) const {
    auto gm = GameManager::instance;
    return !temp && gm && vehicle && gm->Player == vehicle;
}

// ---- Getting in ----------------------------------------------------------------------------------------

void DriveVehicle::startEngineForPlayer() {
    // A vehicle without a controller has no engine to start here; `RegisterVehicle` still goes on
    // and hands over the vehicle it found by other means.
    if (!carVkt) return;
    vehicle::manager::registerPlayerVehicle(*carVkt, true, true);
    carVkt->canControl = true;
    carVkt->engineRunning = true;
}

// `vehicle` must not be empty; both callers check it first. `gm.Player` has to be set here before
// `showDrivingHud` runs, because the scripts, the camera adjustment and the blend all look the
// vehicle up there.
void DriveVehicle::takeOver(GameManager& gm, const Ref<Object>& vehicle) {
    vehicle_ = vehicle;
    gm.Player = vehicle;
    // Undoes the kinematic state that `deRegisterCommon` leaves on a parked vehicle; without this
    // a vehicle entered a second time would not respond to forces.
    if (auto rb = vehicle->get<Rigidbody>()) {
        rb->drag = 0.01f;
        rb->isKinematic = false;
    }
    // A vehicle that can switch between traffic and player is handed to its own switch component.
    // One without it gets its controller enabled and its tag set directly.
    if (auto traffic = vehicle->get<PlayerTrafficSwitch>()) {
        traffic->settoPlayer();
    } else {
        if (carVkt) carVkt->setEnabled(true);
        vehicle->tag = Tags::Player;
    }
}

void DriveVehicle::showDrivingHud(GameManager& gm) {
    OtherScripts(true);
    // Three cases: no level shows the buttons, a level in a cutscene hides them, and a level
    // outside a cutscene leaves them as they are.
    if (!LevelData::instance)
        setShown(gm.ControllerButtons, true);
    else if (LevelData::instance->MidCutscene)
        setShown(gm.ControllerButtons, false);
    cameraAndHud(true);
    if (gm.Signal) gm.Signal->object().setActive(true);
}

void DriveVehicle::RegisterVehicle() {
    auto gm = GameManager::instance;
    // Cleared before the early returns, so the character counts as handed over even without a game
    // manager. It also makes a pending delayed switch-off skip this vehicle when it is the one
    // re-entered.
    temp = false;
    if (!gm) {
        startEngineForPlayer();
        return;
    }
    // The controller's object comes first, then the object of `carComponents`, then the current
    // player vehicle. This must be resolved before `takeOver` overwrites `gm->Player`.
    Ref<Object> vehicle =
        carVkt ? carVkt->object().ref() : (carComponents ? carComponents->object().ref() : gm->Player);
    startEngineForPlayer();
    if (!vehicle) return;
    takeOver(*gm, vehicle);
    auto ow = openWorldMissionsManager::instance;
    // The mark on the previous vehicle goes off only when a different vehicle is entered with no
    // mission running. Re-entering the same one, or changing vehicles during a mission, sets it to
    // true.
    if (gm->canEnterTraffic && ow && ow->PreviousVehicle)
        if (auto vis = ow->PreviousVehicle->get<TrafficVisibility>())
            vis->playerMark = !(ow->PreviousVehicle != vehicle && !ow->CurrentMission);
    showDrivingHud(*gm);
    if (gm->openworld && ow) {
        auto cc = vehicle->get<CarComponents>();
        setShown(ow->RacingTriggerParent, cc && cc->SportsCar);
    }
    // `deRegisterCommon` destroys this component when the vehicle is left; the check keeps a
    // vehicle that still has one from getting a second.
    if (!vehicle->has<PoliceChaseScript>()) vehicle->add<PoliceChaseScript>();
    gm->MakeDamageMaterial();
    if (gm->vktCamera) {
        auto cc = vehicle->get<CarComponents>();
        // A vehicle without `CarComponents`, or one not flagged `car`, gets the narrower 70.
        gm->vktCamera->tpsMaximumFOV = cc && cc->car ? 80.f : 70.f;
    }
}

void DriveVehicle::cameraAndHud(bool isControlled) {
    auto gm = GameManager::instance;
    if (!gm) return;
    setShown(gm->ControlSelection, true);
    // The camera object is switched on while `cameraComponent` is held off: its pose is needed as
    // the moving target of the blend, and `startRotationtoCar` enables the component once the
    // blend is over.
    setShown(gm->truckCamera, true);
    if (gm->cameraComponent) gm->cameraComponent->setEnabled(false);
    if (gm->vktCamera) gm->vktCamera->setEnabled(true);
    if (gm->truckCamera)
        if (auto follow = gm->truckCamera->get<SmoothFollow>()) follow->setEnabled(false);
    setShown(gm->charControls, false);
    // The character's camera is already inactive when the blend starts, but its transform still
    // supplies the starting pose.
    setShown(gm->charCamera, false);
    if (gm->Player)
        if (auto adjust = gm->Player->get<CameraAdjust>()) {
            adjust->setEnabled(true);
            adjust->start(adjust->AdjustCameraValues());
        }
    start(startRotationtoCar(isControlled));
}

void DriveVehicle::RegisterVehicleMP() {
    auto gm = GameManager::instance;
    temp = false;
    Ref<Object> vehicle = carVkt ? carVkt->object().ref() : (gm ? gm->Player : Ref<Object>());
    // Added for a driver and a passenger alike, and destroyed again in `DeRegisterVehicleMP`.
    if (vehicle && !vehicle->has<EnvironmentEnableTrigger>()) vehicle->add<EnvironmentEnableTrigger>();
    auto data = object().get<SendDataCharacter>();
    // `isControllingVehicle` must be settled before this call, as it splits the driver from the
    // passenger. The driver gets engine, ownership and full HUD; the passenger gets only the
    // camera side.
    if (data && data->isControllingVehicle) {
        startEngineForPlayer();
        if (!gm || !vehicle) return;
        takeOver(*gm, vehicle);
        showDrivingHud(*gm);
        if (gm->openworld)
            if (auto ow = openWorldMissionsManager::instance) {
                auto cc = vehicle->get<CarComponents>();
                setShown(ow->RacingTriggerParent, cc && cc->SportsCar);
            }
        if (!vehicle->has<PoliceChaseScript>()) vehicle->add<PoliceChaseScript>();
        gm->MakeDamageMaterial();
        log::info("can Control Vehicle");
    } else {
        if (!gm) return;
        // A passenger does not go through `takeOver`, so the vehicle is remembered here while
        // `gm->Player`, its tag and its physics stay untouched.
        vehicle_ = vehicle;
        cameraAndHud(false);
        setShown(gm->truckControls, false);
        log::info("truckControls off");
        log::info("cannot Control Vehicle");
    }
    if (gm && gm->vktCamera) gm->vktCamera->playerCar = carVkt;
}

namespace {
/// A point on the way from `from` to `to` (fraction f) that goes round `centre` rather than through what
/// stands there: the direction from the centre turns, the distance to it changes evenly, and the way rises
/// a little in the middle. Eased at both ends.
Vec3 roundTheVehicle(Vec3 centre, Vec3 from, Vec3 to, float f) {
    // Smoothstep easing: f = 0.25 gives 0.0625 * 2.5 = 0.156, f = 0.5 gives 0.5, and the speed is
    // zero at both ends.
    const float e = f * f * (3 - 2 * f);
    const Vec3 a = from - centre, b = to - centre;
    const float ra = glm::length(a), rb = glm::length(b);
    // Within 0.1 of the centre a direction is meaningless and the division below would blow up, so
    // the path becomes a straight line.
    if (ra < 0.1f || rb < 0.1f) return lerp(from, to, e);
    const Vec3 da = a / ra, db = b / rb;
    const Vec3 turnAxis = glm::cross(da, db);
    // For unit vectors the cross product's length is the sine and the dot product the cosine, so
    // `atan2` yields 0 to 180 degrees and stays accurate near both limits, where an arc cosine
    // would not.
    const float angle = std::atan2(glm::length(turnAxis), glm::dot(da, db)) * kRad2Deg;
    const Vec3 dir =
        glm::length(turnAxis) > 1e-4f ? angleAxis(angle * e, turnAxis) * da : glm::normalize(lerp(da, db, e));
    // Example: distances 4 and 8 with 90 degrees between them. Halfway, at e = 0.5, the point has
    // turned 45 degrees, is 6 from the centre and is lifted by the full 1.2. The sine is zero at
    // both ends, so the path starts on `from` and finishes on `to`.
    return centre + dir * lerpUnclamped(ra, rb, e) + Vec3(0, std::sin(e * kPi) * 1.2f, 0);
}
}  // namespace

// Runs over many frames: first the blend, for cars and trucks with both cameras present, then the
// steps that must wait until the driving view is live. Other vehicles, or a missing camera, go
// straight to those steps.
Routine DriveVehicle::startRotationtoCar(bool isControlled) {
    auto gm = GameManager::instance;
    if (!gm) co_return;
    if (carOrTruck() && gm->transitionCamera && gm->charCamera) {
        Ref<Object> blend = gm->transitionCamera;
        Ref<Object> from = gm->charCamera;
        // The start pose is read once and stays fixed, while the target is read anew in the loop
        // because the driving camera moves with the vehicle.
        const Vec3 p0 = from->transform().position();
        const Quat r0 = from->transform().rotation();
        blend->transform().setPose(p0, r0);
        blend->setActive(true);
        float elapsed = 0;
        while (elapsed < 1.5f) {
            // Fetched again after every wait, since the manager or the blend camera may have gone
            // while the routine was suspended.
            gm = GameManager::instance;
            if (!gm || !blend) co_return;
            Ref<Object> to = drivingCameraObject(*gm);
            const float f = clamp01(elapsed / 1.5f);
            if (to) {
                // The centre sits 1.5 above the vehicle's origin. Without a player vehicle it
                // equals the start point, so the first distance is 0 and `roundTheVehicle` falls
                // back to a straight line.
                const Vec3 centre = gm->Player ? gm->Player->transform().position() + Vec3(0, 1.5f, 0) : p0;
                blend->transform().setPose(roundTheVehicle(centre, p0, to->transform().position(), f),
                                           glm::slerp(r0, to->transform().rotation(), f * f * (3 - 2 * f)));
            }
            co_await nextFrame();
            elapsed += time::deltaTime();
        }
        gm = GameManager::instance;
        if (!gm) co_return;
    }
    setShown(gm->charCamera, false);
    setShown(gm->transitionCamera, false);
    if (gm->cameraComponent) gm->cameraComponent->setEnabled(true);

    auto minimap = CustomMinimapUpdateCalculations::instance;
    // With `Test` on, the stored flag is cleared at each entry, so the first-time tutorial below
    // can show again.
    if (minimap && minimap->Test) prefs::setInt(VehiclePrefKeys::FirstTimeOpenWorldMode, 0);
    if (prefs::getInt(VehiclePrefKeys::FirstTimeOpenWorldMode) == 0 && SinglePlayer && MenuManager::openWorld) {
        // Stored before the tutorial is shown, so later entries skip it, even if no minimap was
        // there to show it this time.
        prefs::setInt(VehiclePrefKeys::FirstTimeOpenWorldMode, 1);
        if (minimap) {
            setShown(minimap->MinimapTut, true);
            if (minimap->TutMissionSelection && minimap->TutMissionSelection->childCount() > 0)
                minimap->TutMissionSelection->child(0)->setActive(true);
            setShown(minimap->BuildRoute, false);
        }
    }

    auto level = LevelData::instance;
    if (!level) {
        showInOut(*gm, false, true);
        gm->truckActive();
        log::info("truckControls on");
    } else if (destinationLevel_ == level && destinationVehicle_ && destinationVehicle_ == gm->Player) {
        // Back in the vehicle of this level after getting out: driving resumes where it stopped; the
        // destination was already opened by the first entry and must not move on.
        showInOut(*gm, false, true);
        gm->truckActive();
    } else {
        // Level and vehicle are recorded together so that a return to the same vehicle takes the
        // branch above. Entering another vehicle in the same level fails that match and calls
        // `NextDestination` again.
        destinationLevel_ = level;
        destinationVehicle_ = gm->Player;
        level->NextDestination();
    }

    if (auto pre = PreLevelStart::instance)
        if (pre->spawnedVehicle && pre->spawnedVehicle == gm->Player) setShown(pre->level, true);
    // Mission triggers come back only in the open world, with no mission under way and no route
    // being tracked; `deRegisterCommon` hides them when the vehicle is left.
    if (auto ow = openWorldMissionsManager::instance)
        if (gm->openworld && !ow->CurrentMission)
            if (auto open = minimapOpen::instance)
                if (!open->startTracking) setShown(ow->MissionTriggersParent, true);
    gm->isShakingAlready = true;
    gm->HighSpeedCameraShake(false);
    // The passenger's controls were already hidden at the hand-over, but `truckActive` may have
    // run above, so they are hidden once more as the later step.
    if (!isControlled) {
        setShown(gm->truckControls, false);
        log::info("truckControls off");
    }
    // `DeRegisterVehicleMP` makes the matching call with `true` when the character leaves.
    if (!SinglePlayer)
        if (auto data = object().get<SendDataCharacter>())
            data->DisableVantorTransform(viewIdOf(object().ref()), viewIdOf(gm->Player), false);
}

// ---- Getting out ---------------------------------------------------------------------------------------

void DriveVehicle::deRegisterCommon(bool online) {
    auto gm = GameManager::instance;
    temp = true;
    if (!gm) return;
    anchorAtZero(gm->TrafficTarget, gm->character ? gm->character : object().ref());
    // `gm->Player` can be empty, for instance for an online passenger, and then the vehicle
    // remembered at the hand-over is used.
    Ref<Object> vehicle = gm->Player ? gm->Player : vehicle_;
    if (vehicle)
        if (auto rb = vehicle->get<Rigidbody>()) rb->isKinematic = true;
    if (carVkt) carVkt->killEngine();
    resetCameraSwitch(*gm);
    if (carVkt) {
        carVkt->canControl = false;
        carVkt->engineRunning = false;
    }
    if (vehicle) {
        // Every push is paired with one delayed call of the same length, so the front of a queue
        // is the vehicle whose time is up. Leave A at 0 s and B at 0.3 s: the call at 0.5 s takes
        // A, the one at 0.8 s takes B.
        if (vehicle->has<PlayerTrafficSwitch>()) {
            leftForTraffic_.push_back(vehicle);
            invoke(&DriveVehicle::delayDisableVKT, 0.5f);
        } else if (!online) {
            vehicle->tag = Tags::Traffic;
        }
        leftForScripts_.push_back(vehicle);
        invoke(&DriveVehicle::delayDisableVKTTruck, 0.5f);
    }
    if (gm->charCamera) {
        gm->charCamera->setActive(true);
        // The object and its follow script run while its `Camera` stays off, so it can move into
        // place behind the character during the blend; `startRotationtoCharacter` turns the
        // `Camera` on at the end.
        if (auto cam = gm->charCamera->get<Camera>()) cam->setEnabled(false);
        if (auto follow = gm->charCamera->get<PlayerCamera>()) follow->setEnabled(true);
    }
    setShown(gm->ControllerButtons, false);
    setShown(gm->transitionCamera, true);
    setShown(gm->truckCamera, false);
    start(startRotationtoCharacter());
    if (gm->openworld)
        if (auto ow = openWorldMissionsManager::instance) setShown(ow->MissionTriggersParent, false);
    if (gm->character) gm->character->setParent(gm->characterParent);
    if (gm->Signal) gm->Signal->object().setActive(false);
    if (vehicle)
        if (auto chase = vehicle->get<PoliceChaseScript>()) Object::destroy(chase.get());
}

void DriveVehicle::DeRegisterVehicle() { deRegisterCommon(false); }

// The online part comes first and `deRegisterCommon` last: occupancy, driver and tag are settled
// before the shared steps park the vehicle and queue its switch-offs.
void DriveVehicle::DeRegisterVehicleMP() {
    auto gm = GameManager::instance;
    temp = true;
    incrementcurrentOccupantsOnce = true;
    Ref<Object> vehicle = gm ? gm->Player : vehicle_;
    auto data = object().get<SendDataCharacter>();
    if (data) data->DisableVantorTransform(viewIdOf(object().ref()), viewIdOf(vehicle), true);
    if (vehicle)
        if (auto env = vehicle->get<EnvironmentEnableTrigger>()) Object::destroy(env.get());
    // Only the client that owns the vehicle's view reports the driver, with -1 in place of an
    // actor number, so one departure is not announced by several clients.
    if (vehicle)
        if (auto view = vehicle->get<VantorView>())
            if (view->ownerActorNr == localActor())
                if (auto chat = ChatMultiplayerScript::instance) chat->DriverActorNo(view->viewID, -1);
    if (data && data->isControllingVehicle) {
        data->isControllingVehicle = false;
        if (carVkt) {
            carVkt->canControl = false;
            carVkt->engineRunning = false;
        }
    }
    if (vehicle) vehicle->tag = VehicleTags::OtherPlayer;
    deRegisterCommon(true);
}

Routine DriveVehicle::startRotationtoCharacter() {
    auto gm = GameManager::instance;
    if (!gm) co_return;
    if (gm->charCamera)
        if (auto follow = gm->charCamera->get<PlayerCamera>()) follow->setEnabled(true);
    auto ow = openWorldMissionsManager::instance;
    // After a won level, or when traffic cannot be entered, the blend is skipped and the view cuts
    // straight to the character.
    if (carOrTruck() && ow && !ow->levelwon && gm->canEnterTraffic && gm->transitionCamera && gm->charCamera) {
        Ref<Object> blend = gm->transitionCamera;
        Ref<Object> to = gm->charCamera;
        // `deRegisterCommon` has switched the driving camera's object off, yet its transform still
        // gives the start pose. With no such camera the blend starts from where the transition
        // camera stands.
        Ref<Object> from = drivingCameraObject(*gm);
        const Vec3 p0 = from ? from->transform().position() : blend->transform().position();
        const Quat r0 = from ? from->transform().rotation() : blend->transform().rotation();
        float elapsed = 0;
        while (elapsed < 1.0f) {
            if (!blend || !to) co_return;
            // Linear over one second in a straight line, unlike the eased arc used for getting in:
            // at 0.25 s a quarter of the way is done.
            const float f = clamp01(elapsed / 1.0f);
            blend->transform().setPose(lerp(p0, to->transform().position(), f),
                                       glm::slerp(r0, to->transform().rotation(), f));
            co_await nextFrame();
            elapsed += time::deltaTime();
        }
        gm = GameManager::instance;
        if (!gm) co_return;
    }
    if (gm->charCamera)
        if (auto cam = gm->charCamera->get<Camera>()) cam->setEnabled(true);
    setShown(gm->transitionCamera, false);
    setShown(gm->truckCamera, false);
    setShown(gm->charControls, true);
    // The vehicle's own `NavigatorPlayer` is disabled with its other scripts, so on foot the map
    // has to follow the character's.
    if (gm->Minimap)
        if (auto map = gm->Minimap->get<Tormund::Wayline::Map>()) {
            Ref<Object> ch = gm->character ? gm->character : object().ref();
            map->SetNavigatorPlayer(ch->get<Tormund::Wayline::NavigatorPlayer>());
        }
    temp = true;
}

// ---- The vehicle's own scripts -------------------------------------------------------------------------

void DriveVehicle::OtherScripts(bool value) {
    auto gm = GameManager::instance;
    if (!gm || !gm->Player) return;
    otherScriptsOf(*gm->Player, value);
}

// Takes the vehicle as an argument because the delayed switch-off must reach the one that was
// left, while `gm->Player` may by then be another.
void DriveVehicle::otherScriptsOf(Object& v, bool value) {
    // Online the controller component keeps its enabled state; there the hand-over works through
    // `canControl` and `engineRunning` instead.
    if (SinglePlayer) enableIfPresent<vehicle::CarController>(v, value);
    enableIfPresent<TruckController>(v, value);
    enableIfPresent<LifterController>(v, value);
    enableIfPresent<Tormund::Wayline::NavigatorPlayer>(v, value);
    enableIfPresent<CameraAdjust>(v, value);
    enableIfPresent<TaxiScript>(v, value);
    enableIfPresent<PoliceCarScript>(v, value);
    enableIfPresent<BusScript>(v, value);
    enableIfPresent<AmbulanceScript>(v, value);
    if (auto looks = v.get<Customizations>(); looks && looks->LightCustomization) {
        const int sel = looks->SelectedLights;
        // An index outside the list yields no lights object: with 3 entries, both -1 and 3 leave
        // `siren` empty and the siren steps are skipped.
        Ref<Object> lights = sel >= 0 && sel < looks->Lights.count() ? looks->Lights[size_t(sel)] : Ref<Object>();
        auto siren = lights ? lights->get<SirenController>() : Ref<SirenController>();
        if (siren) siren->setEnabled(value);
        // Selection 0 does not go through the siren stop. For the others, switching off also
        // resets the buttons to their off state, so the next entry does not show a siren as
        // running.
        if (!value && sel != 0 && siren) {
            siren->StopSiren();
            if (auto set = AssignLightControls::instance) {
                setShown(set->onButton, false);
                setShown(set->offButton, true);
            }
        }
    }
    // Hidden whether the scripts go on or off, so do not expect `value` to bring these lights
    // back.
    if (auto gm = GameManager::instance) setShown(gm->emergencyLights, false);
}

void DriveVehicle::delayDisableVKT() {
    if (leftForTraffic_.empty()) return;
    Ref<Object> left = leftForTraffic_.front();
    // Removed before the checks: even a destroyed or re-entered vehicle must use up its entry, or
    // later calls would act on the wrong vehicle.
    leftForTraffic_.pop_front();
    if (!left || drivenNow(left)) return;
    if (auto traffic = left->get<PlayerTrafficSwitch>()) traffic->getoutofVehicle();
}

void DriveVehicle::delayDisableVKTTruck() {
    if (leftForScripts_.empty()) return;
    Ref<Object> left = leftForScripts_.front();
    leftForScripts_.pop_front();
    // The vehicle left half a second ago, not whichever is the player's now; one driven again keeps
    // its scripts.
    if (!left || drivenNow(left)) return;
    otherScriptsOf(*left, false);
}

// ---- Instant get-out -----------------------------------------------------------------------------------

void DriveVehicle::outOfSeatAtOnce() {
    SittingState = false;
    // Detached before the pose is set, so the character no longer moves with the vehicle once it
    // stands by the handle.
    object().setParent(nullptr);
    if (orgLefthandle)
        transform().setPose(orgLefthandle->transform().position() + Vec3(0, 0.2f, 0),
                            orgLefthandle->transform().rotation());
    // Physics stays off while the character is placed; `DelaySpawn` makes the body dynamic 0.1 s
    // later.
    if (myRigidbody) myRigidbody->isKinematic = true;
    invoke(&DriveVehicle::DelaySpawn, 0.1f);
    restartAnim();
}

void DriveVehicle::charGetoutInstant() {
    auto gm = GameManager::instance;
    log::info("charGetoutInstant");
    if (gm) setShown(gm->ControllerButtons, false);
    // Tests `driving` before it is cleared below. A character already on foot is not moved to a
    // door handle.
    if (GameControl::driving) outOfSeatAtOnce();
    // Skipped when no vehicle is handed over, which keeps a second get-out from queueing the
    // switch-offs and the camera blend again.
    if (!temp) DeRegisterVehicle();
    if (m_Animator) {
        m_Animator->setBool(DriveAnim::DriveCar, false);
        m_Animator->setBool(DriveAnim::DriveBus, false);
    }
    GameControl::driving = false;
    if (gm) {
        // Repeated here for the case where `DeRegisterVehicle` was skipped, so the traffic target
        // ends on the character either way.
        anchorAtZero(gm->TrafficTarget, gm->character ? gm->character : object().ref());
        if (gm->transitionCamera && gm->charCamera)
            gm->transitionCamera->transform().setPose(gm->charCamera->transform().position(),
                                                      gm->charCamera->transform().rotation());
    }
    freeCharacter();
    if (gm) gm->CharacterRender(true);
}

void DriveVehicle::charGetoutInstantMP(int vehicleActorNo) {
    auto gm = GameManager::instance;
    incrementcurrentOccupantsOnce = true;
    if (gm) setShown(gm->ControllerButtons, false);
    if (GameControl::driving) outOfSeatAtOnce();
    auto data = object().get<SendDataCharacter>();
    if (data) data->isControllingVehicle = false;
    // Set directly because this path does not call `deRegisterCommon`: it starts no camera blend
    // and queues no switch-offs, and relies on `CharacterActive` below instead.
    temp = true;
    if (m_Animator) {
        m_Animator->setBool(DriveAnim::DriveCar, false);
        m_Animator->setBool(DriveAnim::DriveBus, false);
    }
    GameControl::driving = false;
    freeCharacter();
    if (!gm) return;
    gm->CharacterRender(true);
    if (data) data->EnableVantorInstant(viewIdOf(object().ref()), vehicleActorNo);
    gm->CharacterActive();
    // Last step: if this client owns the vehicle's view, the driver entry is cleared with -1, as
    // in the ordinary online get-out.
    if (gm->Player)
        if (auto view = gm->Player->get<VantorView>())
            if (view->ownerActorNr == localActor())
                if (auto chat = ChatMultiplayerScript::instance) chat->DriverActorNo(view->viewID, -1);
}
