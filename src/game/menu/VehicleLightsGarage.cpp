/*
 * Switches a vehicle's lamps on to suit the active scene and, in the main menu, keeps the vehicle
 * from moving. onEnable notes the scene and holds the vehicle, onStart gathers its lamps and lets
 * it go, and Delay sets the lamps shortly after, holding it again in the menu. From then on
 * onUpdate blinks the hazard lights there, and onDisable releases the hold.
 */
#include "game/menu/VehicleLightsGarage.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/dragrace/DragRaceLevelData.h"
#include "game/dragrace/DragRaceManager.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleLight.h"

using namespace hy;

// Holding makes the body kinematic and disables the controller; releasing undoes both, whatever
// their state was before.
void VehicleLightsGarage::hold(bool still) {
    if (rb) rb->isKinematic = still;
    if (vehicleVKT) vehicleVKT->setEnabled(!still);
}

void VehicleLightsGarage::onEnable() {
    auto* s = scenes::active();
    isMainMenu = s && s->name == "MainMenu";
    // Fetched here as well as in onStart, because the hold below needs them and onStart may not
    // have run yet.
    if (!rb) rb = object().get<Rigidbody>();
    if (!vehicleVKT) vehicleVKT = object().get<vehicle::CarController>();
    if (isMainMenu) hold(true);
}

void VehicleLightsGarage::onStart() {
    vehicleVKT = object().get<vehicle::CarController>();
    rb = object().get<Rigidbody>();
    // Emptied first, so that gathering again does not list a lamp twice.
    vktLights.clear();
    Headlights.clear();
    Brakes.clear();
    IndicatorLights.clear();
    for (auto& l : object().getAllInChildren<vehicle::VehicleLight>(true)) {
        vktLights.push_back(l);
        switch (l->lightType) {
            // Head lights and high beams share one list, so two of each make headlightsCounter 4.
            case vehicle::LightType::HeadLight:
            case vehicle::LightType::HighBeam:
                Headlights.push_back(l->objectRef());
                break;
            case vehicle::LightType::BrakeLight:
                Brakes.push_back(l->objectRef());
                break;
            case vehicle::LightType::IndicatorLeft:
            case vehicle::LightType::IndicatorRight:
                IndicatorLights.push_back(l->objectRef());
                break;
            default:
                break;
        }
    }
    headlightsCounter = Headlights.count();
    brakeLightsCounter = Brakes.count();
    IndicatorLightsCounter = IndicatorLights.count();
    hold(false);
    invoke(&VehicleLightsGarage::Delay, 0.1f);
}

void VehicleLightsGarage::Delay() {
    if (isMainMenu) {
        if (EnableHeadlights && headlightsCounter > 0 && vehicleVKT) vehicleVKT->highBeamHeadLightsOn = true;
        if (EnableIndicatorLights && IndicatorLightsCounter > 0 && vehicleVKT)
            vehicleVKT->indicatorsOn = vehicle::IndicatorMode::All;
        // Comes after the flags are set. Until the controller is disabled here, onUpdate returns
        // early and leaves the blinking alone.
        hold(true);
        return;
    }
    auto race = DragRaceLevelData::instance;
    if (DragRaceManager::instance && race && race->NightTime && EnableHeadlights && headlightsCounter > 0 && vehicleVKT)
        vehicleVKT->lowBeamHeadLightsOn = true;
}

void VehicleLightsGarage::onUpdate() {
    // Held still in the menu, the car's own blinker does not run: the hazard lights blink from here.
    if (!isMainMenu || !vehicleVKT || vehicleVKT->enabled() || vehicleVKT->indicatorsOn == vehicle::IndicatorMode::Off)
        return;
    // Unscaled time keeps the lamps blinking while the game's time is stopped.
    blink_ += time::unscaledDeltaTime();
    // Half a period on, half off: a period of 0.8 s toggles every 0.4 s. The floor keeps a period
    // of 0 from toggling on every frame.
    const float half = std::max(0.05f, vehicleVKT->indicatorPeriod * 0.5f);
    if (blink_ >= half) {
        // Subtracting rather than zeroing carries the overshoot into the next half, so the rhythm
        // does not drift.
        blink_ -= half;
        vehicleVKT->indicatorLampOn = !vehicleVKT->indicatorLampOn;
    }
}

void VehicleLightsGarage::onDisable() {
    if (isMainMenu) hold(false);
}
