// How a level ends: win, loss, the end-screen buttons, pause, the level analytics and the feedback sounds.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/levels/AudioManager.h"
#include "game/levels/EngineLinks.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Show.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/levels/objectiveScript.h"
#include "game/menu/MenuManager.h"
#include "game/multiplayer/RoomClient.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/startup/CustomAnalytics.h"
#include "game/startup/ShowReviewManager.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/ExcavatorController.h"
#include "game/vehicles/controllers/LifterController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/carTransporter3Controller.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"

using namespace hy;

namespace {
// The flag is a pointer into MenuManager, so the table sees the mode as it is at the time of the
// call, not as it was when the table was built.
struct TruckMode {
    bool* flag;
    const char* name;  ///< the mode word of events and first keys
    const char* code;  ///< the short word of the clear events
    const char* levelKey;
};
const TruckMode kTruckModes[] = {
    {&MenuManager::oilTanker, "OilTanker", "OT", PrefKeys::OilTankerModeLevel},
    {&MenuManager::cargoDelivery, "CargoDelivery", "CD", PrefKeys::CargoDeliveryModeLevel},
    {&MenuManager::towTruck, "TowTruck", "TT", PrefKeys::TowTruckModeLevel},
    {&MenuManager::garbageTruck, "GarbageTruck", "GT", PrefKeys::GarbageTruckModeLevel},
    {&MenuManager::carTransporter, "CarTransporter", "CT", PrefKeys::CarTransporterModeLevel},
};

// The first set flag in table order wins. A null result means no truck mode is on, and callers
// then look at the drag-race or open-world flags.
const TruckMode* currentTruckMode() {
    for (auto& m : kTruckModes)
        if (*m.flag) return &m;
    return nullptr;
}

// Falls back to 0 without a level manager, and that 0 then goes into the keys and event names
// built from it.
int levelNumber() { return LevelManager::instance ? LevelManager::instance->levelNumber : 0; }

void playSound(const char* name) {
    if (AudioManager::instance) AudioManager::instance->Play(name);
}

// Hiding first matters when the object is already on screen: showing it again alone would change
// nothing, while off and on starts it anew.
void restartUI(const Ref<Object>& o) {
    setShown(o, false);
    setShown(o, true);
}

/// Shows a vehicle's orbit camera in place of its close-up camera.
void toOrbit(const Ref<TruckController>& tc) {
    if (!tc) return;
    setShown(tc->childCameraOrbit, true);
    setShown(tc->childCamera, false);
}
}  // namespace

Routine GameManager::Win() {
    // The flag is set before the first wait, so a second start of this routine returns at once,
    // even while the first is still waiting. Rewards and counters are therefore handled once.
    if (win) co_return;
    win = true;
    auto level = LevelData::instance;
    if (level) level->endClock();
    setShown(VKTDrag, false);
    setShown(MainCanvas, false);
    setShown(UICanvas, true);
    setShown(LevelWon, true);
    for (auto& a : StopArrows) setShown(a, false);

    // Without an end cut scene the win sound and camera change play for 3 seconds before the end
    // screen. With one, a wait of 0.1 seconds is enough.
    if (!level || !level->endCutScene) {
        emptyCanvas();
        LevelCompleteSound();
        co_await seconds(3);
    } else {
        co_await seconds(0.1f);
    }

    if (const TruckMode* m = currentTruckMode()) {
        // Lose tests only WinScreen, which is not up during the wait above, so a loss can arrive
        // in between. Its screen is then left in place.
        if (!isShown(LoseScreen)) {
            setShown(WinScreen, true);
            setShown(LoseScreen, false);
            setShown(PauseScreen, false);
        }
        // With levelNumber 3, key number 3 is marked unlocked and number 2 completed: the keys
        // count from zero where levelNumber counts from one, so 3 is the level after the one just
        // won.
        prefs::setInt(numberedKey(m->levelKey, levelNumber(), PrefKeys::UnlockedSuffix), 1);
        prefs::setInt(numberedKey(m->levelKey, levelNumber() - 1, PrefKeys::CompletedSuffix), 1);
    }

    // A kinematic body no longer answers to forces, so the vehicle stays put behind the end
    // screen.
    if (Player)
        if (auto rb = Player->get<Rigidbody>()) rb->isKinematic = true;
    if (trafficComponent) trafficComponent->object().setActive(false);
    DeactiveOthers();
    if (cameraComponent) cameraComponent->setEnabled(false);
    if (vktCamera) vktCamera->setEnabled(false);
    setShown(truckCamera, true);
    // The city is unloaded only if it is present, as not each level need have it loaded.
    if (scenes::byName(SceneNames::City)) scenes::unload(SceneNames::City);
    setShown(LevelWon, false);

    // Counted up to the win that asks for a rating and one past it; a count stored out of that range reads
    // as its nearest end.
    const int rated = std::clamp(prefs::getInt(PrefKeys::RateUsPanelCounter), 0, showRateusPanelafterLevels) + 1;
    // With a threshold of 3 the stored count runs 1, 2, 3, 4 and then stays at 4, because 4 is
    // clamped to 3 before one is added. The equality below is therefore met at 3 and not on later
    // wins.
    prefs::setInt(PrefKeys::RateUsPanelCounter, rated);
    if (rated == showRateusPanelafterLevels && prefs::getInt(PrefKeys::GameRated) == 0) {
        if (prefs::getInt(PrefKeys::LowerDvc) == 0 && ShowReviewManager::_instance)
            ShowReviewManager::_instance->ShowReviewCard();
        // Set even when no card was shown, because LowerDvc was set or there was no review
        // manager, so the request is not tried again.
        prefs::setInt(PrefKeys::GameRated, 1);
    }

    DisableNoise();
    quorraAnalytics(0);
}

Routine GameManager::Winafter(int value) {
    co_await seconds(float(value));
    // Open-world wins belong to the missions manager and skip Win altogether, including its
    // screens, unlock keys and rating count.
    if (openworld) {
        if (openWorldMissionsManager::instance) openWorldMissionsManager::instance->LevelWon();
    } else {
        start(Win());
    }
}

void GameManager::Lose() {
    // A win already on screen is final: a late loss changes nothing and sends no event.
    if (isShown(WinScreen)) return;
    if (LevelData::instance) LevelData::instance->endClock();
    emptyCanvas();
    setShown(WinScreen, false);
    setShown(MainCanvas, false);
    setShown(UICanvas, true);
    setShown(LoseScreen, true);
    setShown(PauseScreen, false);
    playSound(SoundNames::LevelLoseSound);
    DisableNoise();
    quorraAnalytics(1);
}

void GameManager::Next() {
    PositiveBtnClick();
    // On a mode's last level there is no next one: the index stays and the player goes to the menu.
    int action = 1;
    if (const TruckMode* m = currentTruckMode()) {
        const int next = prefs::getInt(m->levelKey) + 1;
        // With 10 levels, a stored index of 8 becomes 9, while a stored 9 would give 10 and leads
        // to the menu instead. Without a level manager there is no count to compare with, so the
        // index advances.
        if (LevelManager::instance && next >= LevelManager::instance->levels.count())
            action = 3;
        else
            prefs::setInt(m->levelKey, next);
    } else if (MenuManager::DragRaceCareer) {
        const int next = prefs::getInt(PrefKeys::DragRaceCareerLevel) + 1;
        if (next >= dragRaceCareerLevels) {
            action = 3;
        } else {
            prefs::setInt(PrefKeys::DragRaceCareerLevel, next);
            // The career runs through the same seven tracks again and again: level 6 uses track 6,
            // level 7 track 0, level 13 track 6 and level 14 track 0. Two foldings are covered, so
            // the track stays within 0 to 6 for indexes below 21.
            int track = next;
            if (track >= 14)
                track -= 14;
            else if (track >= 7)
                track -= 7;
            prefs::setInt(PrefKeys::DragRaceCareerTrack, track);
        }
    }
    start(NextAction(action));
    // The event takes its number from LevelManager and not from the index stored above, so it
    // names the level being left.
    quorraAnalytics(2);
}

// Goes the same way as the button after a win, but marks no truck level as unlocked or completed,
// since Win does that.
void GameManager::SkipMission() { Next(); }

void GameManager::Restart() {
    // Undoes what PausePanel set, the stopped time and the paused sound, since this button can be
    // pressed from the pause screen.
    time::setTimeScale(1);
    links::pauseListener(false);
    PositiveBtnClick();
    start(NextAction(2));
    quorraAnalytics(3);
}

void GameManager::MainMenu() {
    time::setTimeScale(1);
    links::pauseListener(false);
    PositiveBtnClick();
    if (DragRaceManager::instance && DragRaceManager::instance->SinglePlayerMode && RoomClient::connectedAndReady())
        RoomClient::disconnect();
    start(NextAction(3));
    quorraAnalytics(4);
}

// The value 1 is the next level, 2 a restart and 3 the main menu. The first two load the same
// scene; what differs is the level index, which Next has already advanced in preferences.
Routine GameManager::NextAction(int value) {
    // Restart and MainMenu have already set the scale, but Next has not, so this line covers that
    // path.
    time::setTimeScale(1);
    if (auto k = keepWhileTransitioning::instance) {
        k->selectLoadingScreen();
        // The wait before the load is the loading bar's first stretch.
        k->track([from = time::time()] { return float((time::time() - from) / 3); }, 0, 0.1f);
    }
    co_await seconds(3);
    std::shared_ptr<SceneLoad> load;
    if (value == 1 || value == 2)
        load = scenes::loadAsync(SceneNames::GamePlay, LoadMode::Single);
    else if (value == 3)
        load = scenes::loadAsync(SceneNames::MainMenu, LoadMode::Single);
    // After the wait the hub's load (the level's scenes fill the rest), or the menu's, which fills it all.
    if (auto k = keepWhileTransitioning::instance) k->track(load, 0.1f, value == 3 ? 1.f : 0.3f);
}

void GameManager::PausePanel() {
    setShown(MainCanvas, false);
    setShown(UICanvas, true);
    auto tc = TruckController::instance;
    // The first camera found on is remembered so that Resume can show it again. The order settles
    // it when several are on, and if none is, the earlier choice is kept.
    if (isShown(truckCamera))
        activeCamera = truckCamera;
    else if (isShown(charCamera))
        activeCamera = charCamera;
    else if (!tc && isShown(transitionCamera))
        activeCamera = transitionCamera;
    else if (!tc && isShown(StuntCamera))
        activeCamera = StuntCamera;
    else if (tc && isShown(tc->childCamera))
        activeCamera = tc->childCamera;
    // The camera that was drawing stays on: the frozen level shows behind the pause screen, where with no
    // camera on the screen kept the loading picture last drawn there.
    quorraAnalytics(5);
    links::pauseListener(true);
    setShown(PauseScreen, true);
    setShown(Minimap, false);
    // Only a single-player level is stopped. In the other case the game goes on behind the pause
    // screen.
    if (SinglePlayer) time::setTimeScale(0);
}

void GameManager::Resume() {
    time::setTimeScale(1);
    PositiveBtnClick();
    quorraAnalytics(6);
    links::pauseListener(false);
    setShown(PauseScreen, false);
    setShown(MainCanvas, true);
    setShown(UICanvas, false);
    // In the drag-race modes neither the minimap nor the remembered camera is touched on return.
    if (!MenuManager::DragRaceQuickMatch && !MenuManager::DragRaceCareer) {
        setShown(Minimap, true);
        setShown(activeCamera, true);
    }
}

void GameManager::SetCameraFarinPause() {
    // The slider is required, but the camera and the label are each optional, so one still updates
    // without the other.
    if (!cameraFarSlider) return;
    const float v = cameraFarSlider->value();
    if (cameraComponent) cameraComponent->farClipPlane = v;
    if (cameraFarSliderText) cameraFarSliderText->text = fmt::format("{}", v);
}

namespace {
/// The prefixes of one mode's level events and its first-time key; the level number follows each.
struct LevelEvents {
    // The tables below and truckEvents fill these by position, so a new or moved field must be
    // changed in all of them in the same order. All are strings, so the compiler would not notice
    // a swap.
    std::string firstKey, clearFirst, clearOverall, firstFail, fail, next, restart, mainMenu, pause, resume;
};

// Clear events use the short code and the others the full mode word: for the tow truck at level 4
// a win sends ClearOverall_TTModeLevel_4 and a loss Fail_TowTruckModeLevel_4.
LevelEvents truckEvents(const TruckMode& m) {
    const std::string mode = std::string(m.name) + "ModeLevel_";
    const std::string code = std::string(m.code) + "ModeLevel_";
    return {PrefKeys::FirstTimeLevelPlaying + mode,
            "ClearFirst_" + code,
            "ClearOverall_" + code,
            "1stTimeFail_" + mode,
            "Fail_" + mode,
            "Next_" + mode,
            "Restart_" + mode,
            "MainMenu_" + mode,
            "Pause_" + mode,
            "Resume_" + mode};
}

const LevelEvents kQuickMatchEvents{"FirstTimeLevelPlayingDragRaceQuickMatchLevel_",
                                    "ClearFirst_DRQuickLevel_",
                                    "ClearOverall_DRQuickLevel_",
                                    "1stTimeFail_DRQuickLevel_",
                                    "Fail_DRQuickLevel_",
                                    "Next_DRQuickLevel_",
                                    "Restart_DRQuickLevel_",
                                    "MainMenu_DRQuickLevel_",
                                    "Pause_DRQuickLevel_",
                                    "Resume_DRQuickLevel_"};
const LevelEvents kCareerEvents{"FirstTimeLevelPlayingDragRaceCareerLevel_",
                                "ClearFirst_DRCareerLevel_",
                                "ClearOverall_DRCareerLevel_",
                                "1stTimeFail_DRCareerLevel_",
                                "Fail_DRCareerLevel_",
                                "Next_DRCareerLevel_",
                                "Restart_DRCareerLevel_",
                                "MainMenu_DRCareerLevel_",
                                "Pause_DRCareerLevel_",
                                "Resume_DRCareerLevel_"};
}  // namespace

// The actions are 0 win, 1 loss, 2 next, 3 restart, 4 main menu, 5 pause and 6 resume. Besides
// reporting, it stores drag-race progress, so a call cannot be dropped as mere analytics.
void GameManager::quorraAnalytics(int action) {
    if (action < 0 || action > 6) return;
    // A stored 0 means analytics are on; any other value turns them off.
    const bool analytics = prefs::getInt(PrefKeys::QuorRaDB) == 0;
    const std::string n = std::to_string(levelNumber());

    const TruckMode* truck = currentTruckMode();
    // A truck mode takes precedence over the open world, which reports only actions 3 to 6. The
    // first three entries of the table are blanks so that action can index it directly.
    if (!truck && MenuManager::openWorld && action >= 3) {
        if (!analytics || !openWorldMissionsManager::instance) return;
        static const char* bases[] = {"",
                                      "",
                                      "",
                                      "RestartBtn_Pressed_in_openWorld",
                                      "MainMenuBtn_Pressed_in_openWorld",
                                      "PauseBtn_Pressed_in_openWorld",
                                      "Resume_Btn_Pressed_in_openWorld"};
        std::string name = bases[action];
        auto ow = openWorldMissionsManager::instance;
        // For a mission object named A at level 2, a restart becomes
        // RestartBtn_Pressed_in_openWorld_missionA_level2. Without a current mission the plain
        // name is sent.
        if (ow->CurrentMission) name += "_mission" + ow->CurrentMission->name + "_level" + std::to_string(ow->levelNo);
        CustomAnalytics::eventMessage(name);
        return;
    }

    // At most one of truck, quick and career is in force, in that order of precedence, so the
    // choices below never mix two modes.
    const bool quick = !truck && MenuManager::DragRaceQuickMatch;
    const bool career = !truck && !quick && MenuManager::DragRaceCareer;
    if (!truck && !quick && !career) return;
    const LevelEvents ev = truck ? truckEvents(*truck) : quick ? kQuickMatchEvents : kCareerEvents;
    const std::string firstKey = ev.firstKey + n;

    // Events and the first-time keys are analytics bookkeeping; drag-race progress is stored either way.
    auto send = [&](const std::string& prefix) {
        if (analytics) CustomAnalytics::eventMessage(prefix + n);
    };
    // Answers true once for a mode and level, and marks the key as it does so. With analytics off
    // it answers false and leaves the key alone, so the first time is still to come if they are
    // turned on later.
    auto firstTime = [&] {
        if (!analytics || prefs::getInt(firstKey) != 0) return false;
        prefs::setInt(firstKey, 1);
        return true;
    };

    switch (action) {
        case 0:
            if (firstTime()) send(ev.clearFirst);
            send(ev.clearOverall);
            // DragRaceLvlPassed counts wins since the last loss: win, win, loss leaves 1, 2, 0.
            if (quick) {
                prefs::setInt(PrefKeys::DragRaceLvlFailed, 0);
                prefs::setInt(PrefKeys::DragRaceLvlPassed, prefs::getInt(PrefKeys::DragRaceLvlPassed) + 1);
            } else if (career) {
                // Win stores unlock keys for the truck modes only; the career's are stored here,
                // with the same numbering. After levelNumber 5, number 5 is unlocked and number 4
                // completed.
                prefs::setInt(numberedKey(PrefKeys::DragRaceCareerLevel, levelNumber(), PrefKeys::UnlockedSuffix), 1);
                prefs::setInt(numberedKey(PrefKeys::DragRaceCareerLevel, levelNumber() - 1, PrefKeys::CompletedSuffix),
                              1);
                prefs::setInt(PrefKeys::DragRaceCareerLvlFailed, 0);
            }
            break;
        case 1:
            if (firstTime()) send(ev.firstFail);
            send(ev.fail);
            if (quick) {
                prefs::setInt(PrefKeys::DragRaceLvlFailed, 1);
                prefs::setInt(PrefKeys::DragRaceLvlPassed, 0);
            } else if (career) {
                prefs::setInt(PrefKeys::DragRaceCareerLvlFailed, 1);
            }
            break;
        case 2:
            // The answer is ignored, but the call still marks the level as played, so a win or
            // loss after this is not reported as a first one. Restart, main menu and resume do the
            // same; pause does not.
            firstTime();
            send(ev.next);
            break;
        case 3:
            firstTime();
            send(ev.restart);
            break;
        case 4:
            firstTime();
            send(ev.mainMenu);
            break;
        case 5:
            send(ev.pause);
            break;
        case 6:
            firstTime();
            send(ev.resume);
            break;
    }
}

void GameManager::LevelCompleteSound() {
    playSound(SoundNames::LevelComplete);
    restartUI(smallWinUI);
    // Besides the sound, this picks the camera for the win. The special vehicles are tried in turn
    // and the first one present decides; with none, the player's own truck is used.
    bool workVehicle = true;
    if (auto fork = LifterController::liftcon) {
        setShown(fork->cameraOrbit, true);
        setShown(fork->ForkCamera, false);
    } else if (auto crane = MobileCraneController::instance) {
        Ref<TruckController> tc = crane->truckController;
        // A crane that has no truck controller linked borrows the one on the player's vehicle.
        if (!tc && Player) tc = Player->get<TruckController>();
        toOrbit(tc);
    } else if (auto ex = ExcavatorController::Static) {
        toOrbit(ex->object().getInParent<TruckController>());
    } else if (auto ct3 = carTransporter3Controller::instance) {
        toOrbit(ct3->object().getInParent<TruckController>());
    } else {
        workVehicle = false;
        auto tc = Player ? Player->get<TruckController>() : Ref<TruckController>();
        if (tc) {
            setShown(tc->childCamera, false);
            // The shared truck camera stands in only where the truck has no orbit camera of its
            // own, so that one of the two is on after the close-up camera goes off.
            if (tc->childCameraOrbit) {
                tc->childCameraOrbit->setActive(true);
                setShown(truckCamera, false);
            } else {
                setShown(truckCamera, true);
            }
        }
    }
    if (workVehicle) setShown(truckCamera, false);
}

void GameManager::smallWinSound() {
    playSound(SoundNames::SmallWin);
    restartUI(smallWinUI);
}

// Plays its own sound but reuses the small win banner, so a destination reached just after a small
// win restarts that banner.
void GameManager::destinationSound() {
    playSound(SoundNames::destinationSound);
    restartUI(smallWinUI);
}

void GameManager::LevelLoseSound() { playSound(SoundNames::LevelLose); }

// Takes a flag because this sound has to be ended by a call as well, which playSound does not
// offer.
void GameManager::MachineryBeepSound(bool play) {
    if (!AudioManager::instance) return;
    if (play)
        AudioManager::instance->Play(SoundNames::MachineryBeepSound);
    else
        AudioManager::instance->Stop(SoundNames::MachineryBeepSound);
}

void GameManager::PositiveBtnClick() { playSound(SoundNames::Positivebtn); }
void GameManager::NegativeBtnClick() { playSound(SoundNames::NegativeBtn); }

// Win and Lose quiet the vehicle by stopping its engine, not by muting sound, so the engine has to
// be started again before it can drive.
void GameManager::DisableNoise() {
    if (!Player) return;
    if (auto car = Player->get<vehicle::CarController>()) car->killEngine();
}

void GameManager::EndSequence() {
    setShown(endScreenfadeinOut, true);
    setShown(updownBar, true);
}

void GameManager::skipCutScene() {
    // Disable is a routine, so its result is handed to start to be run. Without an objective
    // script there is nothing to skip.
    if (objectiveScript::instance) start(objectiveScript::instance->Disable(0.2f));
}
