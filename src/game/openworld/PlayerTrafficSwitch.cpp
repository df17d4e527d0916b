/*
 * Switches one car between traffic mode and player mode by swapping its driving component, wheels,
 * body settings, layer, tag, sound and model detail. A car starts as traffic in onStart, and
 * settoPlayer turns it into the player's car. getoutofVehicle stops the player's controller but
 * leaves playerAlready as it is, so a car that was in player mode returns to traffic the next time
 * it is enabled. FindReferences runs before either switch in onStart and onEnable, because both
 * modes work on the components it looks up and skip those that are missing.
 */
#include "game/openworld/PlayerTrafficSwitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/openworld/PoliceCarScript.h"
#include "game/openworld/PoliceChaseScript.h"
#include "game/openworld/TrafficVisibility.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/controllers/SirenController.h"
#include "kits/traffic/CarLamps.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/vehicle/AiDriver.h"
#include "kits/vehicle/CarController.h"

using namespace hy;

namespace {
constexpr const char* FrontTriggerLayer = "TrafficFrontTriggerHolder";

// Returns the car's visibility component, adding one if it has none, so callers can set playerMark
// without a check.
TrafficVisibility& visibilityOf(Object& car) {
    if (auto v = car.get<TrafficVisibility>()) return *v;
    return car.add<TrafficVisibility>();
}

// Prefers the system the car itself belongs to and falls back to the first one; the result can
// still be null, so callers test it.
Ref<traffic::TrafficSystem> systemOf(const Ref<traffic::TrafficCar>& car) {
    if (car && car->system()) return car->system();
    return traffic::TrafficSystem::first();
}
}  // namespace

void PlayerTrafficSwitch::FindReferences() {
    if (!vktScript) {
        vktScript = object().get<vehicle::CarController>();
        // Read only at the moment the controller is found, so a top speed changed later never
        // replaces the original that settoTraffic restores.
        if (vktScript) orgMaxSpeed = vktScript->maxSpeed;
    }
    if (!vehiclecomponent) vehiclecomponent = object().get<traffic::TrafficCar>();
    if (!_carComponents) _carComponents = object().get<CarComponents>();
    if (!_rb) _rb = object().get<Rigidbody>();
    if (!engineSoundComponent) engineSoundComponent = object().get<traffic::CarEngineSound>();
    if (!TrafficSound) TrafficSound = object().get<AudioSource>();
    // Sound setup is put off by a delay of 2; once it has run, setAudio stops later calls from
    // scheduling it again.
    if (!setAudio) invoke(&PlayerTrafficSwitch::SetAudio, 2);
}

void PlayerTrafficSwitch::showJobIndicators() {
    if (!isJobVehicle) return;
    if (auto ow = openWorldMissionsManager::instance) {
        // While a mission runs, both indicators end up hidden.
        setShown(toindicateJobs, !ow->CurrentMission);
        setShown(toindicateJobs2, false);
    } else {
        setShown(toindicateJobs, false);
        setShown(toindicateJobs2, true);
    }
}

void PlayerTrafficSwitch::onStart() {
    FindReferences();
    if (vktScript)
        for (auto& w : vktScript->wheels)
            if (!w.collider && w.model) w.collider = w.model->get<WheelCollider>();
    if (frontTrigger) {
        // The trigger and its first child are given the same layer.
        frontTrigger->layer = layers::named(FrontTriggerLayer);
        if (frontTrigger->childCount() > 0) frontTrigger->child(0)->layer = layers::named(FrontTriggerLayer);
    }
    if (_carComponents && _carComponents->handleTrigger) {
        _carComponents->handleTrigger->layer = layers::named(handleTriggerLayer);
        if (_carComponents->handleTriggerR) _carComponents->handleTriggerR->layer = layers::named(handleTriggerLayer);
    }
    const int gl = prefs::getInt(PrefKeys::GL);
    if (gl <= 2) {
        // The kit plays no engine sound and drives no lamps for this car; its own traffic sound still plays.
        if (engineSoundComponent) engineSoundComponent->setEnabled(false);
        if (vehiclecomponent) {
            vehiclecomponent->engineSound = {};
            vehiclecomponent->lights = {};
        }
    } else if (engineSoundComponent) {
        engineSoundComponent->setEnabled(true);
    }
    // Runs whatever playerAlready says: the flag begins true, yet the car still starts as traffic.
    // The graphics-level choices above come first.
    settoTraffic();
    showJobIndicators();
}

void PlayerTrafficSwitch::onEnable() {
    FindReferences();
    // Only a car still flagged as the player's is converted back. A plain traffic car that is
    // switched off and on again leaves here with its state untouched.
    if (!playerAlready) return;
    settoTraffic();
    if (vktScript && vktScript->useDamage) vktScript->repair();
    showJobIndicators();
    auto cc = _carComponents;
    // Seats a randomly picked driver only if the car is meant to have one and the seat is empty,
    // so repeated enabling does not stack drivers.
    if (cc && !cc->AiDriver && cc->isAiDriverInside && cc->AiDriverPrefab.count() > 0 && cc->sitPoint) {
        const auto& tpl = cc->AiDriverPrefab[size_t(random::range(0, cc->AiDriverPrefab.count()))];
        if (tpl) {
            auto& seat = cc->sitPoint->transform();
            cc->AiDriver = instantiate(tpl, seat.position(), seat.rotation(), cc->sitPoint.get()).ref();
        }
    }
}

void PlayerTrafficSwitch::settoTraffic() {
    if (vktScript) {
        vktScript->setEnabled(false);
        // Drops any speed change made while the controller was in use.
        vktScript->maxSpeed = orgMaxSpeed;
    }
    setShown(wheelColliders, false);
    if (vehiclecomponent) vehiclecomponent->setEnabled(true);
    setShown(frontTrigger, true);
    object().layer = layers::named(TrafficLayer);
    object().tag = trafficTag;
    setShown(vktwheelModels, false);
    setShown(TrafficwheelModels, true);
    if (_rb) {
        // The traffic body is light, 200 kg by default against 1500 in player mode, and its
        // angular drag is 5 instead of 0.5, which damps spinning more strongly.
        _rb->isKinematic = false;
        _rb->drag = 0.01f;
        _rb->angularDrag = 5;
        _rb->mass = float(TrafficMass);
    }
    if (auto lamps = object().get<traffic::CarLamps>()) lamps->setEnabled(true);
    if (firstTime > 0)
        if (auto sys = systemOf(vehiclecomponent)) {
            // The index is checked at both ends because the car may not be in the system's list,
            // or the ignored list may be shorter.
            int idx = sys->indexOf(object());
            if (idx >= 0 && size_t(idx) < sys->ignored.size()) sys->ignored[size_t(idx)] = false;
        }
    if (TrafficSound) {
        TrafficSound->setEnabled(true);
        TrafficSound->play();
    }
    // The chase belongs to the player's car only; settoPlayer adds a new one when the car is taken
    // again.
    if (auto chase = object().get<PoliceChaseScript>()) Object::destroy(chase.get());
    if (auto siren = object().getInChildren<SirenController>(true))
        if (siren->play) siren->StopSiren();
    if (!_vktAiController) _vktAiController = object().get<vehicle::AiDriver>();
    if (_vktAiController) {
        _vktAiController->setEnabled(false);
        setShown(_vktAiController->obstacleDetector, false);
        setShown(_vktAiController->navigator, false);
        if (auto police = object().get<PoliceCarScript>()) setShown(police->PoliceIcon, false);
    }
    if (LowPolyModel) {
        setShown(LowPolyModel, true);
        setShown(HighPolyModel, false);
    }
    // Cleared last; from here on onEnable leaves the car alone and settoPlayer does its full
    // handover.
    playerAlready = false;
}

void PlayerTrafficSwitch::settoPlayer() {
    if (LowPolyModel) {
        setShown(LowPolyModel, false);
        setShown(HighPolyModel, true);
    }
    if (vktScript) vktScript->setEnabled(true);
    if (!_vktAiController) _vktAiController = object().get<vehicle::AiDriver>();
    if (_vktAiController) {
        // Gives the AI driver the open world's waypoints but leaves it switched off, ready for
        // whoever enables it.
        if (auto ow = openWorldMissionsManager::instance)
            if (ow->VktAiWaypointConatiner)
                _vktAiController->waypointsContainer = ow->VktAiWaypointConatiner->get<vehicle::AiWaypointContainer>();
        _vktAiController->setEnabled(false);
        setShown(_vktAiController->obstacleDetector, false);
    }
    // These steps take the car away from traffic, so they are skipped for a car already in player
    // mode. The steps after this block run on every call.
    if (!playerAlready) {
        setShown(wheelColliders, true);
        if (vehiclecomponent) vehiclecomponent->setEnabled(false);
        setShown(TrafficwheelModels, false);
        setShown(frontTrigger, false);
        if (auto sys = systemOf(vehiclecomponent)) sys->stopDriving(object());
        visibilityOf(object()).playerMark = true;
    }
    if (auto lamps = object().get<traffic::CarLamps>()) lamps->setEnabled(false);
    if (_rb) {
        _rb->drag = 0.01f;
        _rb->angularDrag = 0.5f;
        _rb->mass = float(PlayerMass);
    }
    object().layer = layers::named(playerLayer);
    setShown(vktwheelModels, true);
    object().tag = playerTag;
    if (isJobVehicle) {
        setShown(toindicateJobs, false);
        setShown(toindicateJobs2, false);
    }
    if (TrafficSound) {
        TrafficSound->setEnabled(false);
        TrafficSound->stop();
    }
    // The check keeps a repeated call from adding a second chase.
    if (!object().has<PoliceChaseScript>()) object().add<PoliceChaseScript>();
    playerAlready = true;
}

void PlayerTrafficSwitch::getoutofVehicle() {
    auto gm = GameManager::instance;
    auto ow = openWorldMissionsManager::instance;
    // When entering traffic cars is not allowed, the car stays marked as the player's. Otherwise
    // the mark is removed only if no mission is running; during a mission it keeps its value.
    if (gm && !gm->canEnterTraffic)
        visibilityOf(object()).playerMark = true;
    else if (ow && !ow->CurrentMission)
        visibilityOf(object()).playerMark = false;
    if (vktScript) vktScript->setEnabled(false);
    // A car that never reached player mode also has its traffic driving switched off.
    if (!playerAlready && vehiclecomponent) vehiclecomponent->setEnabled(false);
    object().layer = layers::named(TrafficLayer);
    object().tag = trafficTag;
    if (gm && gm->TrafficTarget && gm->character) {
        // The traffic target returns to the character on foot, with a zero local pose so that it
        // sits exactly on it.
        gm->TrafficTarget->setParent(gm->character, false);
        gm->TrafficTarget->transform().setLocalPose(Vec3(0), identityQuat());
    }
    // The left vehicle is remembered only in the open world, where there is no LevelData.
    if (!LevelData::instance && ow) ow->PreviousVehicle = object().ref();
    if (gm) {
        setShown(gm->RedLight, false);
        setShown(gm->YellowLight, false);
        setShown(gm->GreenLight, false);
    }
    if (LowPolyModel) {
        setShown(LowPolyModel, true);
        setShown(HighPolyModel, false);
    }
}

void PlayerTrafficSwitch::SetAudio() {
    if (TrafficSound) {
        TrafficSound->playOnAwake = false;
        TrafficSound->loop = true;
        TrafficSound->spatialBlend = 1;
        TrafficSound->rolloff = AudioRolloff::Linear;
        TrafficSound->volume = 1;
        TrafficSound->dopplerLevel = 0;
        TrafficSound->minDistance = 20;
        TrafficSound->maxDistance = 40;
        // Borrows the clip of the controller's idle engine sound; if there is none, the source
        // keeps its own clip.
        if (vktScript && vktScript->sounds.engineIdle)
            if (auto idle = vktScript->sounds.engineIdle->get<AudioSource>()) TrafficSound->clip = idle->clip;
        TrafficSound->setEnabled(true);
    }
    // Set even when the car has no sound source, so the setup is not tried again.
    setAudio = true;
}
