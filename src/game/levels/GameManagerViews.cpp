// The three views (driving, on foot, no HUD), camera rides, the big map, the phone, traffic switches,
// the camera shake, the horn, the emergency lights at the start of driving and the screen scaling.
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/levels/AudioManager.h"
#include "game/levels/EngineLinks.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/menu/Customizations.h"
#include "game/menu/settings/ControlSelection.h"
#include "game/navigation/Map.h"
#include "game/navigation/Navigator.h"
#include "game/navigation/NavigatorPlayer.h"
#include "game/openworld/CustomMinimapUpdateCalculations.h"
#include "game/openworld/PlayerTrafficSwitch.h"
#include "game/openworld/StartRaceOW.h"
#include "game/openworld/StartRealRaceOW.h"
#include "game/openworld/minimapOpen.h"
#include "game/openworld/openWorldUI.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/LifterController.h"
#include "game/vehicles/controllers/LightManager.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/VehicleManager.h"

using namespace hy;

namespace {
constexpr const char* kPlayerVehicleIcon = "PlayerVehicle";

// Zeroing the local pose puts the anchor exactly on its parent, whatever offset it had before.
// With either one missing the anchor stays where it was.
void anchorUnder(const Ref<Object>& anchor, const Ref<Object>& parent) {
    if (!anchor || !parent) return;
    anchor->setParent(parent, false);
    anchor->transform().setLocalPose(Vec3(0), identityQuat());
}
}  // namespace

// Enters the driving view and is also the way back to it after towing, garbage stops and
// TimeTravel, so it must cope with being called many times in a level.
void GameManager::truckActive() {
    // 1-2
    setShown(VKTDrag, true);
    setShown(LevelCanvas, false);
    setShown(ControllerButtons, true);
    setShown(truckControls, true);
    setShown(charControls, false);
    setShown(truckCamera, true);
    if (cameraComponent) {
        links::ensureListener(cameraComponent->object());
        cameraComponent->setEnabled(true);
    }
    setShown(charCamera, false);
    setShown(Minimap, true);
    setShown(MinimapSmallMask, true);
    setShown(endScreenfadeinOut, false);
    setShown(updownBar, false);
    // 3-5
    if (Player) {
        if (auto car = Player->get<vehicle::CarController>()) vehicle::manager::registerPlayerVehicle(*car, true, true);
        if (auto rb = Player->get<Rigidbody>()) {
            // Undoes what the mission steps may have left behind, such as a vehicle frozen by
            // PoliceCarSet or the high drag used by Delay.
            rb->isKinematic = false;
            rb->drag = 0.01f;
        }
        // Traffic gathers its reference point from the vehicle here in single player only;
        // CharacterActive moves the same anchor to the character.
        if (SinglePlayer) anchorUnder(TrafficTarget, Player);
    }
    setShown(SceneObjects, true);
    // 6: the clock starts at the first drive and resumes at every later one
    if (auto level = LevelData::instance) {
        if (level->timeAttack) {
            setShown(TimePanel, true);
            if (level->firstTime) {
                level->ShowTimer();
                if (AudioManager::instance) AudioManager::instance->Play(SoundNames::CountDown);
            }
            // Counterpart of the pauseClock call in emptyCanvas; without it the clock would stay
            // stopped after a tow or garbage step.
            level->resumeClock();
        }
        if (level->FireTruck) setShown(WaterCannonButton, true);
    }
    // 7
    auto map = Tormund::Wayline::mapOn(Minimap);
    if (map) map->RemoveObjectFromMap(kPlayerVehicleIcon);
    if (Player) {
        auto np = Player->get<Tormund::Wayline::NavigatorPlayer>();
        // A vehicle driven for the first time may lack this component, so it is added once and
        // found again on later drives.
        if (!np) np = &Player->add<Tormund::Wayline::NavigatorPlayer>();
        if (map) map->SetNavigatorPlayer(np);
    }
    // 8-10
    setShown(Gear, prefs::getInt(PrefKeys::TransmissionSelection) != 0);
    // The stored steering control and gearbox reach the vehicle just driven.
    ControlSelection::applyStored();
    auto car = Player ? Player->get<vehicle::CarController>() : Ref<vehicle::CarController>();
    // Vehicles without damage, and the case of no vehicle at all, hide both the repair and the
    // fuel bar.
    const bool damage = car && car->useDamage;
    setShown(RepairBarUI, damage);
    setShown(FuelBarUI, damage);
    setShown(VKTDrag, true);
    start(LightsDelay());
}

// The on-foot counterpart of truckActive. It swaps cameras and controls and hands the traffic
// anchor and the map over to the character, but does not touch the level clock.
void GameManager::CharacterActive() {
    setShown(LevelCanvas, false);
    setShown(ControllerButtons, false);
    setShown(charControls, true);
    setShown(truckCamera, false);
    setShown(charCamera, true);
    if (charCamera) links::ensureListener(*charCamera);
    setShown(endScreenfadeinOut, false);
    setShown(updownBar, false);
    setShown(Minimap, true);
    setShown(MinimapSmallMask, true);
    anchorUnder(TrafficTarget, character);
    setShown(SceneObjects, true);
    if (GetinButton)
        if (auto b = GetinButton->get<Button>()) b->interactable = true;
    // The character's navigator component is used as found, and not added when missing as it is
    // for vehicles; without a character the map is given an empty reference.
    if (auto map = Tormund::Wayline::mapOn(Minimap)) {
        map->RemoveObjectFromMap(kPlayerVehicleIcon);
        map->SetNavigatorPlayer(character ? character->get<Tormund::Wayline::NavigatorPlayer>()
                                          : Ref<Tormund::Wayline::NavigatorPlayer>());
    }
}

// Clears the screen for a cutscene or a special step. Callers must show what they still need
// afterwards, and should end in truckActive if driving goes on.
void GameManager::emptyCanvas() {
    for (auto* o : {&ControllerButtons, &charControls, &truckCamera, &charCamera, &endScreenfadeinOut, &updownBar,
                    &Minimap, &SceneObjects})
        setShown(*o, false);
    // A time attack clock must not run while the player has no controls, so it is paused together
    // with its panel.
    if (auto level = LevelData::instance; level && level->timeAttack) {
        setShown(TimePanel, false);
        level->pauseClock();
    }
    if (openWorldUI::instance) openWorldUI::instance->DisableAllPanels();
}

// Covers the special vehicles' panels only; the common ControllerButtons, truckControls and
// charControls keep their state. A panel added for a new vehicle has to be listed here to be
// hidden as well.
void GameManager::DeactivateAllControlsandPanels() {
    for (auto* o : {&ForkliftControls,
                    &ForkliftBoxesUI,
                    &ExcavatorControls,
                    &ExcavatorstonesUI,
                    &TCraneControls,
                    &TMovingCraneControls,
                    &TowTruck1Controls,
                    &TowTruck2Controls,
                    &TowTruck3Controls,
                    &DetachTowTuck,
                    &towVehicleUp,
                    &towVehicleDown,
                    &GarbageTruck1Controls,
                    &GarbageTruck2Controls,
                    &GarbageTruck2_dropControls,
                    &GarbageTruck3Controls,
                    &GarbageTruck4Controls,
                    &CT1Controls,
                    &CT2Controls,
                    &CT3Controls,
                    &C130Controls,
                    &CTControls,
                    &DTControls,
                    &AmbulanceControls})
        setShown(*o, false);
}

// Returns from a vehicle's special camera to the normal one. A forklift is handled first and
// alone, as its cameras belong to LifterController and not to TruckController.
void GameManager::DeactiveOthers() {
    if (auto fork = LifterController::liftcon) {
        setShown(fork->cameraOrbit, false);
        setShown(fork->ForkCamera, false);
        setShown(truckCamera, true);
        return;
    }
    auto tc = TruckController::instance;
    if (!tc) return;
    setShown(tc->childCamera, false);
    setShown(truckCamera, true);
    // The shared instance and the player's own controller may be different trucks, so the child
    // camera of each is hidden.
    if (Player)
        if (auto own = Player->get<TruckController>()) setShown(own->childCamera, false);
    if (truckCamera) {
        // Both components can steer the same camera object, so one is switched off as the other is
        // switched on.
        if (auto follow = truckCamera->get<SmoothFollow>()) follow->setEnabled(false);
        if (auto cam = truckCamera->get<vehicle::DrivingCamera>()) cam->setEnabled(true);
    }
    setShown(tc->childCameraOrbit, false);
    setShown(VKTDrag, true);
    setShown(freeLookCamera, false);
}

// Glides a separate transition camera from the truck camera's pose to the station, then opens the
// panel for that station after a one-second hold.
Routine GameManager::StartRotationtoStationCamera() {
    const float duration = 1.5f;
    if (!truckCamera || !transitionCamera || !StationCameraPos) co_return;
    const Vec3 startPos = truckCamera->transform().position();
    const Quat startRot = truckCamera->transform().rotation();
    if (cameraComponent) cameraComponent->setEnabled(false);
    transitionCamera->setActive(true);
    float elapsed = 0;
    while (elapsed < duration) {
        // The fraction of the way covered: 0.75 seconds out of 1.5 gives 0.5, halfway in both
        // position and rotation.
        const float t = clamp01(elapsed / duration);
        // Tested on each frame because either object may disappear during the glide; the timing
        // runs on regardless.
        if (transitionCamera && StationCameraPos) {
            const Transform& target = StationCameraPos->transform();
            transitionCamera->transform().setPose(lerp(startPos, target.position(), t),
                                                  glm::slerp(startRot, target.rotation(), t));
        }
        co_await nextFrame();
        elapsed += time::deltaTime();
    }
    co_await seconds(1);
    // A value of 1 opens the repair panel and 0 the fuel panel; any other value opens neither.
    if (StationValue == 1) setShown(RepairFillPanel, true);
    if (StationValue == 0) setShown(FuelFillPanel, true);
}

// Glides from the truck camera to the vehicle's own child camera, then hands the picture over to
// that camera.
Routine GameManager::StartRotationtoChildCamera() {
    co_await seconds(0.5f);
    const float duration = 1;
    auto tc = Player ? Player->get<TruckController>() : Ref<TruckController>();
    if (!tc || !tc->childCamera || !truckCamera || !transitionCamera) co_return;
    Ref<Object> target = tc->childCamera;
    const Vec3 startPos = truckCamera->transform().position();
    const Quat startRot = truckCamera->transform().rotation();
    // Placed at the truck camera before it is switched on, so its first frame matches the view
    // just left.
    transitionCamera->transform().setPose(startPos, startRot);
    if (cameraComponent) cameraComponent->setEnabled(false);
    transitionCamera->setActive(true);
    float elapsed = 0;
    while (elapsed < duration) {
        const float t = clamp01(elapsed / duration);
        if (!target || !transitionCamera) co_return;
        transitionCamera->transform().setPose(lerp(startPos, target->transform().position(), t),
                                              glm::slerp(startRot, target->transform().rotation(), t));
        co_await nextFrame();
        elapsed += time::deltaTime();
    }
    if (!target || !transitionCamera) co_return;
    // The loop stops once elapsed reaches the duration, so the last pose drawn falls short of the
    // target, for example at 0.98. Setting the exact pose makes the switch to the child camera
    // free of a jump.
    transitionCamera->transform().setPose(target->transform().position(), target->transform().rotation());
    target->setActive(true);
    setShown(truckCamera, false);
    setShown(transitionCamera, false);
    if (cameraComponent) cameraComponent->setEnabled(true);
}

// Opens the big map. While driving in a level with exactly one destination location, the route is
// aimed at the ending point instead of the current target; Minimapcancel aims it back.
void GameManager::clickedonMinimap() {
    auto level = LevelData::instance;
    if (level && !isShown(charControls) && level->Destination && level->DestinationLocations.count() == 1 &&
        level->EndingPoint && navigator)
        navigator->SetTargetPoint(level->EndingPoint->transform().position());
    if (auto map = Tormund::Wayline::mapOn(Minimap)) map->ShowAsMap();
    // Time is slowed only outside multiplayer open world, half a second after opening; DelayTime
    // is a method of its own so that Minimapcancel can cancel it by name.
    if (!openworldMP) {
        invoke(&GameManager::DelayTime, 0.5f);
        if (navigator) navigator->timerToNextCheck = 0;
    }
    setShown(MinimapSmallMask, false);
}

// At this scale, ten real seconds pass as two in the game.
void GameManager::DelayTime() { time::setTimeScale(0.2f); }

void GameManager::Minimapcancel() {
    // A map closed before the slow motion set in must not leave it pending.
    cancelInvoke(&GameManager::DelayTime);
    // During a race the route is dropped. Otherwise, when driving, it returns to tempDestination,
    // the target last chosen by NextDestination, which undoes the change made on opening the map.
    if (StartRaceOW::instance || StartRealRaceOW::instance) {
        if (navigator) navigator->StopNavigation();
    } else if (LevelData::instance && !isShown(charControls) && tempDestination && navigator &&
               !(minimapOpen::instance && minimapOpen::instance->startTracking)) {
        // (A route the player picked by a tap on the map stays until it is cancelled.)
        navigator->SetTargetPoint(tempDestination->transform().position());
    }
    if (auto map = Tormund::Wayline::mapOn(Minimap)) map->ShowAsNavigator();
    setShown(returnToNormal, true);
    if (CustomMinimapUpdateCalculations::instance) CustomMinimapUpdateCalculations::instance->CalculateIconPosandRot();
    setShown(MinimapSmallMask, true);
}

// The old route is stopped first, so with no dest set the navigator ends up without any route.
void GameManager::assign() {
    if (!navigator) return;
    navigator->StopNavigation();
    if (dest) navigator->SetTargetPoint(dest->transform().position());
}

void GameManager::NavigationLine() {
    // Without a navigation mesh there is no ground path to sample; the path stays as it is.
}

// The two phone buttons swap even when there is no open world UI; CloseMobile is the exact
// reverse.
void GameManager::OpenMobile() {
    if (openWorldUI::instance) setShown(openWorldUI::instance->MobileUI, true);
    setShown(MobileShowBtn, false);
    setShown(MobileCloseBtn, true);
}

void GameManager::CloseMobile() {
    if (openWorldUI::instance) setShown(openWorldUI::instance->MobileUI, false);
    setShown(MobileShowBtn, true);
    setShown(MobileCloseBtn, false);
}

void GameManager::QuitOWMission() {
    if (openWorldUI::instance) setShown(openWorldUI::instance->QuitPanel, true);
}

// A lasting switch-off: with TrafficAllowed cleared, EnableTraffic refuses from then on.
// DisableTraffic leaves the flag alone, so EnableTraffic can undo it.
void GameManager::DeactivateTraffic() {
    TrafficAllowed = false;
    TrafficActivate(false);
}

// Does not touch TrafficManager, which DisableTraffic and EnableTraffic switch together with the
// holder.
void GameManager::TrafficActivate(bool value) {
    setShown(TestTrafficParent, value);
    setShown(TrafficHolder, value);
}

void GameManager::DisableTraffic() {
    setShown(TrafficManager, false);
    setShown(TrafficHolder, false);
}

void GameManager::EnableTraffic() {
    if (!TrafficAllowed) {
        log::info("Traffic not allowed");
        return;
    }
    setShown(TrafficManager, true);
    setShown(TrafficHolder, true);
    // Traffic removed for a level (`removetraffic`) switched the traffic component off too.
    if (trafficComponent && !trafficComponent->enabled()) trafficComponent->setEnabled(true);
    // Only a vehicle with a PlayerTrafficSwitch is moved under the holder, and the parent check
    // avoids setting it again on repeated calls.
    if (Player && TrafficHolder && Player->has<PlayerTrafficSwitch>() && Player->parentPtr() != TrafficHolder.get())
        Player->setParent(TrafficHolder);
}

// Can be called repeatedly with the same value; isShakingAlready lets only a change through, so
// the shake is not restarted each time.
void GameManager::HighSpeedCameraShake(bool Shake) {
    // Writes both states in turn, so the second one is what remains. Starting goes off then on,
    // which gives the components a fresh enable; stopping goes on then off.
    auto toggle = [&](bool first, bool second) {
        for (auto* c : {&pivotCamera, &pivotCameraTween})
            if (*c) (*c)->setEnabled(first);
        for (auto* c : {&pivotCamera, &pivotCameraTween})
            if (*c) (*c)->setEnabled(second);
    };
    if (Shake && !isShakingAlready) {
        toggle(false, true);
        isShakingAlready = true;
    } else if (!Shake && isShakingAlready) {
        toggle(true, false);
        isShakingAlready = false;
    }
}

// The horn belongs to the vehicle being driven, so it is looked up on Player at each press, and
// HornStop does the same on release.
void GameManager::HornPlay() {
    if (!Player) return;
    if (auto cc = Player->get<CarComponents>()) links::playSource(cc->Horn);
}

void GameManager::HornStop() {
    if (!Player) return;
    if (auto cc = Player->get<CarComponents>()) links::stopSource(cc->Horn);
}

// Started by every truckActive. A vehicle without a Customizations component, or with
// SelectedLights at 0, has the emergency lights button hidden.
Routine GameManager::LightsDelay() {
    co_await seconds(0.5f);
    auto look = Player ? Player->get<Customizations>() : Ref<Customizations>();
    if (!look || look->SelectedLights == 0) {
        setShown(emergencyLights, false);
        co_return;
    }
    setShown(emergencyLights, true);
    EmergencyLightsKey = 0;
    if (!LightManager::instance) co_return;
    // Plays two key presses, each with half a second before it and half a second held. With the
    // first wait, the whole routine takes 2.5 seconds.
    for (int press = 0; press < 2; ++press) {
        co_await seconds(0.5f);
        // The light manager may vanish during any wait, for instance with its vehicle, so it is
        // tested again after each one.
        if (!LightManager::instance) co_return;
        LightManager::instance->pressed();
        co_await seconds(0.5f);
        if (!LightManager::instance) co_return;
        // No real key is released here, so the flags that a release would leave are set by hand.
        LightManager::instance->keyDown = false;
        LightManager::instance->keyup = true;
    }
}

// Shows the map tutorial once per player: the stored flag is written as soon as the panel is
// shown, not when it is closed.
void GameManager::firstTimeinCar() {
    if (prefs::getInt(PrefKeys::firstTimeinCar) != 0) return;
    setShown(mapTut, true);
    prefs::setInt(PrefKeys::firstTimeinCar, 1);
}

void GameManager::SetDPIUP() {
    quality::setRenderScale(quality::renderScale() + 0.1f);
    // The label reads the scale back from the quality settings, so it shows the value in force and
    // not the one requested.
    if (DPI) DPI->text = fmt::format("{}", quality::renderScale());
}

void GameManager::SetDPIdown() {
    // A scale of nothing would switch the override off and bring back the full-size default.
    quality::setRenderScale(std::max(quality::renderScale() - 0.1f, 0.1f));
    if (DPI) DPI->text = fmt::format("{}", quality::renderScale());
}

void GameManager::SetResolution(float value) {
    // Scales from the stored base size, so repeated calls do not add up: 1920 by 1080 at 0.5 gives
    // 960 by 540 each time. Fractions are cut off, so 1366 at 0.75 gives 1024.
    screen::setResolution(int(float(CurrentResW) * value), int(float(CurrentResH) * value), true);
}
