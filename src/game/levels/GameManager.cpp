// The hub's start-up, per-frame step and vehicle spawning.
#include "game/levels/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/CharacterKeys.h"
#include "game/levels/AudioManager.h"
#include "game/levels/EngineLinks.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/menu/MenuManager.h"
#include "game/multiplayer/RoomClient.h"
#include "game/navigation/Map.h"
#include "game/navigation/Navigator.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/openworld/openWorldMultiplayerManager.h"
#include "game/vehicles/DriveVehicle.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/TowTruck1Controller.h"
#include "game/vehicles/controllers/towTruck3Controller.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/VehicleSettings.h"

using namespace hy;

// Publishes the hub through `instance` and puts time back to normal speed, since the time scale is
// global and a slowed or frozen value would otherwise carry into this scene. onStart repeats both
// steps. onDisable does not clear `instance`.
void GameManager::onEnable() {
    time::setTimeScale(1);
    instance = this;
}

void GameManager::onDisable() {
    // The vehicle settings are shared, not owned by this hub, so the override is taken back here
    // and does not reach whatever runs next.
    vehicle::settings().overrideBehavior = false;
    // Ends the repeating call that onStart sets up outside drag races.
    cancelInvoke(&GameManager::StartResettingDamagedObjects);
    cancelInvoke(&GameManager::StartCountdown);
}

namespace {
// Accepts an empty reference or an object without a camera and leaves it alone, so callers can
// pass optional cameras straight in.
void setFar(const Ref<Object>& o, float far) {
    if (!o) return;
    if (auto c = o->get<Camera>()) c->farClipPlane = far;
}

/// Makes the button on `button` call `handler` of `control` alone (nothing when there is no control).
void clickCalls(const Ref<Object>& button, const Ref<GameControl>& control, void (GameControl::*handler)()) {
    if (!button) return;
    if (auto b = button->get<Button>()) {
        // Clearing first keeps one handler per button: without it, a second wiring would make one
        // press call both handlers.
        b->onClick.clear();
        if (control) b->onClick.add(control.get(), handler);
    }
}

// One truck mode: the menu flag that selects it, the scene it loads and the index of its work
// clothes in modecharacterTextures. The flag is held by pointer, so its current value is read when
// the table is walked.
struct ModeRow {
    bool* flag;
    const char* scene;
    int clothes;
};
}  // namespace

namespace {

/// The town comes the frame after the mode's scene. With a mode's scene loaded over frames, the town's pieces
/// are built over frames too once the mode's scene is built, a piece a frame, so that the loading screen keeps
/// moving, and the mode's scene waits for them: its first frame sees the world it saw when the town was loaded
/// at once after it.
void addCity(const std::shared_ptr<SceneLoad>& mode = nullptr) {
    // The hook is optional, and calling an empty std::function would throw. It runs before the
    // load is requested, so that work on the town can begin first.
    if (GameManager::cityAhead) GameManager::cityAhead();
    // Without a mode load to hold back there is nothing to spread over frames, so the town is
    // loaded directly. The multiplayer branch of onStart comes this way.
    if (!mode) {
        scenes::load(SceneNames::City, LoadMode::Additive);
        return;
    }
    mode->waitForNext = true;
    scenes::loadAsync(SceneNames::City, LoadMode::Additive);
}

}  // namespace

// Gives an empty reference when there is no hub, no player vehicle or no car controller on it, so
// callers need just one check.
Ref<vehicle::CarController> GameManager::playerCar() {
    auto gm = instance;
    return gm && gm->Player ? gm->Player->get<vehicle::CarController>() : Ref<vehicle::CarController>();
}

// Follows the order of the mode branch in onStart and must be kept in step with it. Truck modes
// and the open world win over the drag flags, and the drag flags win over multiplayer: with
// DragRaceCareer and OpenWorldMultiplayer both set the answer is false, because onStart then loads
// the drag scene without the town.
bool GameManager::playsInCity() {
    if (MenuManager::oilTanker || MenuManager::cargoDelivery || MenuManager::towTruck || MenuManager::garbageTruck ||
        MenuManager::carTransporter || MenuManager::openWorld)
        return true;
    return !MenuManager::DragRaceQuickMatch && !MenuManager::DragRaceCareer && MenuManager::OpenWorldMultiplayer;
}

// Settles the mode flags first, since everything after depends on them: which scenes load, the
// vehicle settings, the device tiers, the loading screen and the button wiring. `instance` is set
// early because AssignCharCrouchControls reads the hub through it.
void GameManager::onStart() {
    // 1-2
    time::setTimeScale(1);
    instance = this;
    if (DPI) DPI->text = fmt::format("{}", quality::renderScale());
    if (navigator) navigator->StopNavigation();
    // 3-4
    AssignCharCrouchControls();
    // Silences the game while a loading screen covers it; a scene started without one keeps its
    // volume.
    if (keepWhileTransitioning::instance && isShown(keepWhileTransitioning::instance->selectedLoadingScreen))
        links::setMasterVolume(0);

    // 5: authoring switches
    if (dragRaceCareer) {
        // Later switches override earlier ones: with dragRaceCareer and openWorldBool both on, the
        // career flag set here is cleared again further down and the open world is played.
        MenuManager::DragRaceCareer = true;
        MenuManager::openWorld = false;
        MenuManager::DragRaceQuickMatch = false;
    }
    if (dragRaceQuickMatch) {
        MenuManager::DragRaceQuickMatch = true;
        MenuManager::openWorld = false;
        MenuManager::DragRaceCareer = false;
    }
    if (dragQuickMatch) {
        MenuManager::DragRaceQuickMatch = true;
        MenuManager::openWorld = false;
    }
    if (CustomSpawn) {
        // These go into the stored preferences, so the chosen vehicle, difficulty and track
        // replace the player's saved selection.
        prefs::setInt(PrefKeys::DragRaceVehicleSelected, PlayerVehicleID);
        prefs::setInt(PrefKeys::DragRaceQuickMatchDifficulty, difficulty);
        prefs::setInt(PrefKeys::DragRaceTrack, DragTrack);
    }
    if (openWorldBool) {
        openworld = true;
        MenuManager::openWorld = true;
        MenuManager::DragRaceQuickMatch = false;
        MenuManager::DragRaceCareer = false;
    }
    if (cargoDeliveryMode) {
        openworld = false;
        // The openWorld flag can stay set here, because the truck modes are tested before it in
        // the mode branch.
        MenuManager::cargoDelivery = true;
    }

    // 6-7
    canshowJumpUI = false;
    allowJump = true;
    // A reference to the shared settings, so the gear and speed unit changes below take effect for
    // the vehicle code directly.
    auto& vs = vehicle::settings();
    vs.overrideBehavior = false;
    DriftBool = false;
    if (Fps) Fps->object().setActive(prefs::getInt(PrefKeys::ShowFPS) != 0);
    setShown(MainCanvas, true);
    setShown(UICanvas, false);
    vs.automaticGear = true;

    // 8: the mode branch, first set flag wins
    const bool dragRace = MenuManager::DragRaceQuickMatch || MenuManager::DragRaceCareer;
    // The row order is the precedence: if two flags are set, the upper row is played and the loop
    // stops there.
    ModeRow truckModes[] = {
        {&MenuManager::oilTanker, SceneNames::OilTankerMode, 4},
        {&MenuManager::cargoDelivery, SceneNames::CargoDelivery, 0},
        {&MenuManager::towTruck, SceneNames::TowTruck, 2},
        {&MenuManager::garbageTruck, SceneNames::GarbageTruck, 1},
        {&MenuManager::carTransporter, SceneNames::CarTransporter, 3},
    };
    bool matched = false;
    for (auto& m : truckModes) {
        if (!*m.flag) continue;
        matched = true;
        // The load is kept in the member because the loading bar and tapToContinueWhenReady both
        // follow it.
        modeSceneLoad = scenes::loadAsync(m.scene, LoadMode::Additive);
        addCity(modeSceneLoad);
        // The material keeps its present texture when the list has no entry for this mode.
        if (CharcterMat && m.clothes < int(modecharacterTextures.size()))
            CharcterMat->setMainTexture(modecharacterTextures[size_t(m.clothes)]);
        openworld = false;
        SinglePlayer = true;
        canEnterTraffic = false;
        setShown(MobileShowBtn, false);
        setShown(CarBehaviours, false);
        break;
    }
    // With no flag set at all no scene is loaded, and the play-state flags keep the values they
    // had.
    if (!matched) {
        if (MenuManager::openWorld) {
            modeSceneLoad = scenes::loadAsync(SceneNames::OpenWorld, LoadMode::Additive);
            addCity(modeSceneLoad);
            openworld = true;
            SinglePlayer = true;
            canEnterTraffic = true;
            setShown(MobileShowBtn, true);
            setShown(MobileShowBtnTut, true);
            setShown(CarBehaviours, true);
        } else if (dragRace) {
            // The only branch that does not call addCity.
            modeSceneLoad = scenes::loadAsync(SceneNames::DragRaceGamePlay, LoadMode::Additive);
            openworld = false;
            canEnterTraffic = false;
            // Must come after the general setting to automatic above, which would otherwise undo
            // it.
            vs.automaticGear = false;
            setShown(freeLookCamera, false);
            setShown(MobileShowBtn, false);
            setShown(CarBehaviours, false);
        } else if (MenuManager::OpenWorldMultiplayer) {
            // Loaded without a SceneLoad, so modeSceneLoad stays empty in this mode.
            scenes::load(SceneNames::OpenWorld, LoadMode::Additive);
            addCity();
            openworld = false;
            openworldMP = true;
            SinglePlayer = false;
            canEnterTraffic = false;
            setShown(CarBehaviours, true);
            RoomClient::setMessageQueueRunning(true);
            // The check keeps a hub that already carries the manager from getting a second one.
            if (!object().has<openWorldMultiplayerManager>()) object().add<openWorldMultiplayerManager>();
            setShown(Chat, true);
        }
    }

    // 9-10
    if (GetinButton)
        if (auto b = GetinButton->get<Button>()) b->interactable = false;
    // A drag race skips the device tiers, so view distance, traffic and the route line keep their
    // authored settings, and damaged objects are not reset periodically.
    if (dragRace) {
        vs.speedUnit = vehicle::SpeedUnit::Mph;
    } else {
        PerformanceChanges();
        GraphicsRelatedChanges();
        invokeRepeating(&GameManager::StartResettingDamagedObjects, 1, 5);
        vs.speedUnit = vehicle::SpeedUnit::Kmh;
    }

    // 11: the loading screen goes once the mode scene is there and 3 s have passed; its bar fills with the
    // mode scene's load and those 3 s (over which the town loads too)
    if (auto k = keepWhileTransitioning::instance; k && isShown(k->selectedLoadingScreen)) {
        k->track(modeSceneLoad, 0.3f, 0.7f);
        // The start time is captured when the lambda is made. The value is the share of the 3 s
        // gone by: 0.5 after 1.5 s, and above 1 once they are over.
        k->track([from = time::time()] { return float((time::time() - from) / 3); }, 0.3f, 0.95f);
    }
    // Single player waits for the load and then asks for a tap; otherwise the loading screen is
    // given its own 3 s routine and needs no tap.
    if (SinglePlayer && !MenuManager::DragRaceMultiplayer)
        start(tapToContinueWhenReady());
    else if (keepWhileTransitioning::instance)
        start(keepWhileTransitioning::instance->DestroyAfter5sec(3));

    // 12
    if (AudioManager::instance)
        for (auto& s : AudioManager::instance->sounds) links::stopSource(s.source);

    // 13
    if (SinglePlayer) {
        if (charCamera && character) charCamera->setParent(character);
        Ref<GameControl> control = MainCanvas ? MainCanvas->get<GameControl>() : Ref<GameControl>();
        // The same two buttons serve both kinds of play. The multiplayer branch below wires them
        // to the MP handlers instead, so the choice is fixed at start-up.
        clickCalls(GetinButton, control, &GameControl::GetInVehicle);
        clickCalls(GetoutButton, control, &GameControl::GetOutVehicle);
        if (OnlinePlayers) OnlinePlayers->object().setActive(false);
        if (Ping) Ping->object().setActive(false);
        // Worked out by exclusion, so it is also true when no mode flag is set at all.
        const bool truckMode = !MenuManager::openWorld && !MenuManager::OpenWorldMultiplayer && !dragRace;
        if (truckMode && character) {
            // Values other than 1 and 2 leave the authored characterBody as the template.
            int gender = savedGender();
            if (gender == 1) characterBody = resources::loadTemplate("Male_Combined_HP Variant");
            if (gender == 2) characterBody = resources::loadTemplate("Female_Combined_HP Variant");
            if (characterBody) {
                Object& body = instantiate(characterBody, character.get());
                // The body is already a child of the character, so a zero local pose and unit
                // scale line it up exactly with its parent.
                body.transform().setLocalPose(Vec3(0), identityQuat());
                body.transform().setLocalScale(Vec3(1));
                links::animTakeAvatar(*character, body);
            }
            character->setActive(false);
            // The delayed call fits the clothes and fills characterRenderes; until it has run,
            // CharacterRender has no renderers from this body to switch.
            invoke(&GameManager::DelayCharacterClothes, 0.5f);
        }
    } else {
        Ref<GameControl> control = MainCanvas ? MainCanvas->get<GameControl>() : Ref<GameControl>();
        clickCalls(GetinButton, control, &GameControl::GetInVehicleMP);
        clickCalls(GetoutButton, control, &GameControl::GetOutVehicleMP);
        if (OnlinePlayers) OnlinePlayers->object().setActive(true);
        if (Ping) Ping->object().setActive(true);
    }
}

// Two conditions must hold: 3 s have passed and the mode scene is built. A load of 1 s gives the
// prompt after 3 s, one of 8 s after about 8 s. An empty load counts as ready. The lambda holds
// its own shared pointer, so the load stays alive while it is polled.
Routine GameManager::tapToContinueWhenReady() {
    co_await seconds(3);
    auto load = modeSceneLoad;
    auto ready = [load] { return !load || load->isDone(); };
    co_await waitUntil(ready);
    ShowTapToContinue();
}

// Does nothing without a loading screen. Otherwise it swaps the screen's loading parts for the
// prompt before handing over to the screen's own tap handling.
void GameManager::ShowTapToContinue() {
    auto lt = keepWhileTransitioning::instance;
    if (!lt) return;
    setShown(lt->TapToContinue, true);
    setShown(lt->OtherObjects, false);
    lt->TapToContinueFunction();
}

// Initialize comes first, so the renderers are collected from the body as it stands after the
// customization has run.
void GameManager::DelayCharacterClothes() {
    if (!character) return;
    if (auto cc = character->getInChildren<Garbel::CharacterCustomization>(true)) cc->Initialize();
    GetCharacterMeshRenderers(character->transform());
}

// Adds to characterRenderes without emptying it, so a second call for the same object lists its
// renderers twice.
void GameManager::GetCharacterMeshRenderers(Transform& objTransform) {
    for (auto& r : objTransform.object().getAllInChildren<SkinnedMeshRenderer>(true)) characterRenderes.push_back(r);
}

// Works on the list gathered by GetCharacterMeshRenderers and passes over renderers that no longer
// exist. The character object itself stays as it is.
void GameManager::CharacterRender(bool value) {
    for (auto& r : characterRenderes)
        if (r) r->setEnabled(value);
}

// Needs `instance` to be set, which onStart does just before the call. Old handlers are cleared,
// so calling again does not stack them. The character is captured now: if the hub is given another
// one later, this must be called again. Its DriveVehicle is looked up at each press, so it may be
// added afterwards.
void GameManager::AssignCharCrouchControls() {
    if (!instance || !instance->crouch) return;
    auto trigger = instance->crouch->get<EventTrigger>();
    if (!trigger) return;
    trigger->onPointerDownEvent.clear();
    trigger->onPointerUpEvent.clear();
    Ref<Object> ch = instance->character;
    trigger->onPointerDownEvent.add([ch] {
        if (ch)
            if (auto d = ch->get<DriveVehicle>()) d->Crouch(true);
    });
    trigger->onPointerUpEvent.add([ch] {
        if (ch)
            if (auto d = ch->get<DriveVehicle>()) d->Crouch(false);
    });
}

// For example, a stored 7 reads as 4, which PerformanceChanges turns into a count of 6.
int GameManager::trafficSetting() { return std::clamp(prefs::getInt(PrefKeys::TD), 0, 4); }

// Applies two independent settings in one loop: the traffic setting gives the car count, the
// distance setting the view and traffic distances. Traffic 2 with distance 3 gives a count of 4, a
// far plane of 250, and traffic distances of 120 and 170.
void GameManager::PerformanceChanges() {
    const int td = trafficSetting();
    const int dd = prefs::getInt(PrefKeys::DD);
    struct Tier {
        float farPlane, add, remove;
    };
    // Row 0 is never applied, because the loop asks for i >= 1; a distance setting of 0 or outside
    // the table keeps the authored distances. In the used rows `remove` is larger than `add`,
    // which leaves a margin between the two distances.
    static const Tier tiers[] = {{0, 0, 0}, {120, 95, 130}, {150, 120, 170}, {250, 120, 170}, {330, 120, 170}};
    for (int i = 0; i <= 4; ++i) {
        if (td == i && SinglePlayer) links::trafficCount(trafficComponent, i + 2);
        if (dd == i && i >= 1) {
            const Tier& t = tiers[i];
            if (cameraComponent) cameraComponent->farClipPlane = t.farPlane;
            setFar(charCamera, t.farPlane);
            setFar(transitionCamera, t.farPlane);
            links::trafficDistances(trafficComponent, t.add, t.remove);
        }
        // This camera's view distance is the same for every tier.
        if (TutCamera) TutCamera->farClipPlane = 500;
    }
    if (trafficComponent) trafficComponent->object().setActive(true);
    if (pivotCameraTween) pivotCameraTween->setEnabled(false);
    HighSpeedCameraShake(false);
    invoke(&GameManager::DeactivateTriggers, 1);
}

// A level outside 0 to 3 changes nothing, which also keeps the table index in range. Must run
// after PerformanceChanges, since on levels 0 and 1 it replaces the count set there with one of at
// most 3: traffic setting 0 still gives 2, while setting 4 drops from 6 to 3.
void GameManager::GraphicsRelatedChanges() {
    const int gl = prefs::getInt(PrefKeys::GL);
    if (gl < 0 || gl > 3) return;
    static const int lines[] = {15, 15, 20, 30};
    if (Minimap)
        if (auto map = Minimap->get<Tormund::Wayline::Map>()) map->storage.rebuildLineEverySeconds = 0.5f;
    if (navigator) navigator->navigatorLinesatOnce = lines[gl];
    // The lowest graphics levels keep the traffic, with fewer cars.
    if (gl <= 1 && SinglePlayer) links::trafficCount(trafficComponent, std::min(trafficSetting() + 2, 3));
}

void GameManager::DeactivateTriggers() {
    // Traffic door handles would be switched off only in a single-player-less open world with a traffic
    // manager, a combination no mode produces; nothing to do.
    if (openworld && !SinglePlayer && TrafficManager) notBuilt();
}

// Acts on flags that other code raises on the hub. The tow arm flags are levels, acted on each
// frame while set; stopoperating is a single request; parkinglerp runs until the vehicle has
// arrived.
void GameManager::onUpdate() {
    // 1-2: tow arms
    if (startMovingup && towTruck3Controller::instance) towTruck3Controller::instance->partMoveup();
    if (moveup && TowTruck1Controller::instance) TowTruck1Controller::instance->partMoveup();
    if (stopoperating) {
        // Cleared before the truck is looked up, so a request made with no truck present is
        // dropped and not kept for a later one.
        stopoperating = false;
        if (towTruck3Controller::instance) towTruck3Controller::instance->Stopoperating();
    }
    // 3: water cannon
    if (LevelData::instance && LevelData::instance->FireTruck && particleSystem) {
        // Compared with the actual play state, so play and stop are called on a change and not
        // restarted each frame.
        if (releasewater && !particleSystem->isPlaying()) particleSystem->play();
        if (!releasewater && particleSystem->isPlaying()) particleSystem->stop();
    }
    // 4: parking glide
    if (parkinglerp && Player && parkingTransform) {
        Transform& t = Player->transform();
        const Transform& target = parkingTransform->transform();
        // Scaled by the frame time, so the glide takes the same time at any frame rate: a vehicle
        // 10 units away needs half a second.
        t.setPosition(moveTowards(t.position(), target.position(), 20 * time::deltaTime()));
        t.setRotation(rotateTowards(t.rotation(), target.rotation(), 150 * time::deltaTime()));
        const Vec3 d = t.position() - target.position();
        // The absolute value is needed because a quaternion and its negative are the same
        // rotation. The limits mean about 0.16 degrees and, as the distance is squared, 0.00001
        // units. Both must be met, so a vehicle in place goes on turning until it is aligned.
        if (std::fabs(glm::dot(t.rotation(), target.rotation())) > 0.999999f && glm::dot(d, d) < 1e-10f) {
            // Ends the glide, so the switch from driving to excavator controls below happens once
            // per parking.
            parkinglerp = false;
            setShown(ExcavatorControls, true);
            setShown(ExcavatorstonesUI, true);
            setShown(truckControls, false);
            if (auto tc = Player->get<TruckController>()) setShown(tc->childCamera, true);
            setShown(VKTDrag, false);
            setShown(freeLookCamera, true);
            setShown(truckCamera, false);
            if (vktCamera) vktCamera->setEnabled(false);
            setShown(parkingTransform, false);
        }
    }
}

namespace {
// The TruckController decides: without one, neither the car controller nor the truck camera is
// touched.
void enablePlayerVehicle(GameManager& gm, Object& v) {
    if (!v.has<TruckController>()) return;
    if (auto car = v.get<vehicle::CarController>()) car->setEnabled(true);
    v.get<TruckController>()->setEnabled(true);
    setShown(gm.truckCamera, true);
}

// The item must already be a child of its slot, as the position is local to the parent. The
// rotation is set in world space, so the item is aligned with the world axes whichever way the
// slot is turned.
void putOnSlot(Object& item, Object& slot) {
    item.transform().setLocalPosition(Vec3(0));
    item.transform().setRotation(identityQuat());
    (void)slot;
}
}  // namespace

// Spawns the vehicle saved as the current one. A missing spawn point or an index outside
// playerTruck returns early and leaves Player as it was.
void GameManager::InstanciateTrucks() {
    auto level = LevelData::instance;
    if (!level || !level->truckSpawnPoint) return;
    const int index = prefs::getInt(PrefKeys::currentVehicle);
    if (index < 0 || index >= playerTruck.count()) return;
    const Transform& at = level->truckSpawnPoint->transform();
    Object& v = instantiate(playerTruck[size_t(index)], at.position(), at.rotation());
    Player = v.ref();
    enablePlayerVehicle(*this, v);
}

// Has three outcomes. An open-world start spawn goes to the missions manager's point, is tagged as
// traffic and never becomes Player, whatever isPlayer says. A non-player vehicle appears at the
// level's spawn point and is left there. A player vehicle becomes Player, is enabled and may be
// loaded with cargo.
void GameManager::InstanciateTrucks(Obj vehicle, bool OpenWorldvehiclespawnAtstart, bool isPlayer) {
    if (!vehicle) return;
    if (OpenWorldvehiclespawnAtstart) {
        auto ow = openWorldMissionsManager::instance;
        if (!ow || !ow->vehicleSpawn) return;
        const Transform& at = ow->vehicleSpawn->transform();
        Object& v = instantiate(vehicle, at.position(), at.rotation());
        ow->mobileSpawnedCar = v.ref();
        v.tag = Tags::Traffic;
        return;
    }
    auto level = LevelData::instance;
    if (!level || !level->truckSpawnPoint) return;
    const Transform& at = level->truckSpawnPoint->transform();
    Object& v = instantiate(vehicle, at.position(), at.rotation());
    if (!isPlayer) {
        // In a single-trailer level, the extra vehicle's truck controller is switched on although
        // it is not the player's.
        if (level->singleTrailer)
            if (auto tc = v.get<TruckController>()) tc->setEnabled(true);
        return;
    }
    Player = v.ref();
    enablePlayerVehicle(*this, v);
    auto tc = v.get<TruckController>();
    if (!tc) return;
    if (level->loadedPickup) {
        // Stops at the shorter list: 4 slots and 6 boxes place 4 boxes, 6 slots and 4 boxes leave
        // 2 slots empty.
        for (int i = 0; i < tc->pos.count() && i < level->Box.count(); ++i) {
            Object& slot = *tc->pos[size_t(i)];
            Object& box = instantiate(level->Box[size_t(i)], &slot);
            putOnSlot(box, slot);
        }
    }
    // The random pick below needs at least one stone, hence the check for an empty list.
    if (level->loadedDumperTruck && !level->stones.empty()) {
        for (int i = 0; i < tc->pos.count(); ++i) {
            Object& slot = *tc->pos[size_t(i)];
            // Drawn separately for each slot, so the same stone may appear several times in one
            // load.
            const auto& stone = level->stones[size_t(random::range(0, level->stones.count()))];
            Object& s = instantiate(stone, slot.transform().position(), slot.transform().rotation(), &slot);
            putOnSlot(s, slot);
            // A kinematic body is not moved by forces or gravity, so the stone stays on its slot
            // while the truck drives.
            if (auto rb = s.get<Rigidbody>()) rb->isKinematic = true;
        }
    }
}

// Plays the punches in turn: counter 2 plays Punch3 and then wraps to 0, so Punch1 follows. The
// counter moves on even when there is no character to animate.
void GameManager::CharacterPunch() {
    static const char* states[] = {"Punch1", "Punch2", "Punch3"};
    if (character) links::animPlay(*character, states[punchCounter % 3]);
    punchCounter = (punchCounter + 1) % 3;
}

// Alternates between the two kicks with its own counter, so punches in between do not change which
// kick comes next.
void GameManager::CharacterKick() {
    static const char* states[] = {"Kick1", "Kick2"};
    if (character) links::animPlay(*character, states[KickCounter % 2]);
    KickCounter = (KickCounter + 1) % 2;
}

void GameManager::ResetCharacterMotion() {
    if (character) links::animBool(*character, "enableGesture", false);
}
