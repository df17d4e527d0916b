/*
 * Drives the main menu from its first frame to the load of the gameplay scene. Enabling and
 * starting it restore stored state, write the unlock keys and show the icons that depend on them.
 * From there a mode choice sets one static flag, a level choice stores a number where the mode has
 * levels, and both lead to the garage. The garage routing, the route out of it and the usage
 * events all branch on those flags, so the flag has to be set before any of them runs. Much of the
 * work is scheduled with short delays, so a method often returns before its effect shows.
 */
#include "game/menu/MenuManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Quality.h"
#include "engine/scene/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/AudioManager.h"
#include "game/levels/Show.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customizations.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/PlayerName.h"
#include "game/menu/Wallet.h"
#include "game/menu/customizationPanel.h"
#include "game/menu/settings/ControlSelection.h"
#include "game/multiplayer/BackFromLobby.h"
#include "game/startup/AdsCallerManager.h"
#include "game/startup/CustomAnalytics.h"
#include "kits/vehicle/VehicleSettings.h"

using namespace hy;
namespace K = MenuKeys;

namespace {
/// The wait before a level's load starts (the engine's start), the loading bar's first stretch.
void countTheLeadIn(float seconds) {
    // The start time is captured by value at the call, so the progress is the elapsed share: 1.5 s
    // into a lead-in of 3 it returns 0.5. Its stretch ends at 0.1, where LoadScene takes over.
    if (auto k = keepWhileTransitioning::instance)
        k->track([from = time::time(), seconds] { return float((time::time() - from) / seconds); }, 0, 0.1f);
}
// chooseMode clears just the flags listed here. A new mode flag has to join this table, or it
// would stay set beside the next mode chosen.
bool* const kFlags[] = {
    &MenuManager::oilTanker,           &MenuManager::cargoDelivery,  &MenuManager::towTruck,
    &MenuManager::garbageTruck,        &MenuManager::carTransporter, &MenuManager::openWorld,
    &MenuManager::DragRaceQuickMatch,  &MenuManager::DragRaceCareer, &MenuManager::DragRaceMultiplayer,
    &MenuManager::OpenWorldMultiplayer};
}  // namespace

void MenuManager::chooseMode(bool* flag) {
    // The comparison is between addresses, not values, so a null pointer matches no entry and
    // every flag ends up false.
    for (bool* f : kFlags) *f = (f == flag);
}

void MenuManager::playSound(const char* name) {
    // Without an audio manager the sound is skipped, and the button or screen that asked for it
    // carries on.
    if (auto a = AudioManager::instance) a->Play(name);
}

void MenuManager::sendEvent(const std::string& name) {
    // The stored value has to be 0 for an event to go out. Any other value silences every event
    // sent through here.
    if (prefs::getInt(K::QuorRaDB) == 0) CustomAnalytics::eventMessage(name);
}

void MenuManager::PositiveBtnClick() { playSound(MenuSounds::Positivebtn); }
void MenuManager::NegativeBtnClick() { playSound(MenuSounds::NegativeBtn); }

void MenuManager::onEnable() {
    time::setTimeScale(1);
    // Published before the rest of the setup runs. onDisable takes it back.
    instance = Ref<MenuManager>(this);
    application::setActivityIndicator(false);
    log::info("{}", playerName::shown());
    DisconnectifConnected();
    ChangeCharacterAvatar();
    // The effects mark the mode until the drag race career's first level is unlocked, then stay
    // hidden.
    bool careerOpen = prefs::getInt(K::DragRaceCareerLevel1Unlocked) == 1;
    for (auto& e : SelectedModeEffect) setShown(e, !careerOpen);
    if (auto lobby = BackFromLobby::instance) {
        log::info("Destroying Singleton");
        lobby->LeaveRoom();
    }
    // Every mission mode and level is open.
    for (const char* k : {K::garbageTruckMode, K::towTruckMode, K::cartransporterMode, K::oilTankerMode})
        prefs::setInt(k, 1);
    // A level's key is the prefix, its number and the unlocked suffix joined together. The prefix
    // alone is also a key: levelChosen stores the chosen level under it.
    struct Family {
        const char* prefix;
        int levels;
    };
    // Levels count from 0, so a family of 23 writes the keys for 0 to 22. A level added to a mode
    // needs its count raised here to be opened.
    for (Family f :
         {Family{K::CargoDeliveryModeLevel, 23}, Family{K::GarbageTruckModeLevel, 18},
          Family{K::CarTransporterModeLevel, 20}, Family{K::TowTruckModeLevel, 15}, Family{K::OilTankerModeLevel, 10}})
        for (int i = 0; i < f.levels; ++i) prefs::setInt(std::string(f.prefix) + std::to_string(i) + K::Unlocked, 1);
    // Comes after the mode keys are written, because it reads them back to choose between open and
    // locked icons.
    CheckModes();
    // The garage is opened from inside the loop, so an empty panel list leaves the menu where it
    // is.
    if (engineUpgradeTut)
        for (auto& p : engineUpgradeTutPanels) {
            setShown(p, true);
            garagePanelDragRacingCareer();
        }
    invoke(&MenuManager::DelayAds, 1);
}

void MenuManager::onStart() {
    // SetResolution scales from these two sizes and not from the current screen, so repeated
    // changes don't compound: from 1920, a factor of 0.5 gives 960 and a later factor of 1 gives
    // 1920 again.
    CurrentResW = screen::width();
    CurrentResH = screen::height();
    // The stored steering control and gearbox hold from the start, whether or not the settings are opened.
    ControlSelection::applyStored();
    sendEvent("MainMenu_Start");
    // CheckModesPlayDirect further down passes over a mode whose key is not 1, so the keys are
    // written before it runs.
    for (const char* k : {K::garbageTruckMode, K::cartransporterMode, K::towTruckMode, K::oilTankerMode})
        prefs::setInt(k, 1);
    // Has to precede CheckModesPlayDirect. FirstTime either highlights cargo delivery or hides the
    // highlight, and would otherwise undo the highlight of a mode the player was sent here to try.
    FirstTime();
    CheckModes();
    setShown(SelectedCharacter, true);
    if (auto k = keepWhileTransitioning::instance) start(k->DestroyAfter5sec(0));
    CheckModesPlayDirect();
    playSound(MenuSounds::MainMenuBg);
    int v = storedVehicleIndex();
    // The index falls back to 0 even when there are no templates, so the result can still be empty
    // and is tested.
    if (auto o = ensureVehicle(v)) o->setActive(true);
    if (userName) userName->text = playerName::shown();
    invoke(&MenuManager::DelayCheckedRewardUnlockedPanels, 1);
}

void MenuManager::onDisable() {
    // switchingMusicNow does not cancel itself when a fade is done; its repeat ends here.
    cancelInvoke(&MenuManager::switchingMusicNow);
    cancelInvoke(&MenuManager::startRewardAvailableCountDown);
    // Another menu may have registered itself in its own onEnable before this one is disabled.
    // Clearing without the comparison would wipe out that newer instance.
    if (instance == this) instance = {};
}

void MenuManager::DisconnectifConnected() {
    // No networking service is connected in this version.
    log::info("NotConnected");
}

void MenuManager::ChangeCharacterAvatar() {
    int a = prefs::getInt(K::AvatarSelected);
    // A stored number outside the list falls back to the first picture. With 8 avatars, 8 is
    // already outside. An empty list also gives 0, which is why the loop tests for emptiness
    // before indexing.
    if (a < 0 || a >= int(Avatars.size())) a = 0;
    for (auto& img : userAvatar)
        if (img && !Avatars.empty()) img->texture = Avatars[size_t(a)];
}

void MenuManager::FirstTime() {
    if (prefs::getInt(K::FirstTime) == 0) {
        // This marker keeps later starts from setting the wallet back to 1000, since setCoins is
        // given a balance here and not an amount to add.
        prefs::setInt(K::FirstTime, 1);
        wallet::setCoins(1000);
        HighlightedMode(0);
    } else {
        setShown(HighlightedModeEffect, false);
    }
}

void MenuManager::CheckModes() {
    // An empty list of open icons ends the check for both lists, so the locked icons keep their
    // state too.
    if (unLockedModeIcons.empty()) return;
    // The order is a contract with both icon lists: index 0 is the garbage truck, 1 the car
    // transporter, 2 the tow truck, 3 the oil tanker. HighlightedMode uses the same order shifted
    // by one.
    const char* keys[] = {K::garbageTruckMode, K::cartransporterMode, K::towTruckMode, K::oilTankerMode};
    for (int k = 0; k < 4; ++k) {
        bool open = prefs::getInt(keys[k]) == 1;
        // Each list is checked against its own length, so one may be shorter than the other or
        // than the four keys.
        if (k < unLockedModeIcons.count()) setShown(unLockedModeIcons[size_t(k)], open);
        if (k < LockedModeIcons.count()) setShown(LockedModeIcons[size_t(k)], !open);
    }
}

void MenuManager::CheckModesPlayDirect() {
    // Pairs a request to try a mode with the key that says the mode is open. The number k is the
    // value HighlightedMode expects, so it starts at 1; 0 there means cargo delivery.
    struct Try {
        const char* tryKey;
        const char* modeKey;
        int k;
    };
    for (Try t : {Try{K::TryGTModeNow, K::garbageTruckMode, 1}, Try{K::TryCTModeNow, K::cartransporterMode, 2},
                  Try{K::TryTTModeNow, K::towTruckMode, 3}, Try{K::TryOTModeNow, K::oilTankerMode, 4}}) {
        if (prefs::getInt(t.tryKey) == 1 && prefs::getInt(t.modeKey) == 1) {
            // The request is cleared before it is served, so it opens the mode panel once. The
            // return leaves requests further down the table stored for a later start.
            prefs::setInt(t.tryKey, 0);
            HighlightedMode(t.k);
            ModePanel();
            return;
        }
    }
}

void MenuManager::HighlightedMode(int value) {
    // Value 0 has its own object, and 1 to 4 map to icons 0 to 3, so 3 picks the tow truck's icon.
    // Any other value, or a list too short, gives an empty target: the effect then keeps its
    // parent but is still shown.
    Ref<Object> target = value == 0 ? cargoDeliveryMode
                         : value >= 1 && value <= 4 && value - 1 < unLockedModeIcons.count()
                             ? unLockedModeIcons[size_t(value - 1)]
                             : Ref<Object>();
    if (!HighlightedModeEffect) return;
    if (target) HighlightedModeEffect->setParent(target, false);
    if (auto r = HighlightedModeEffect->get<RectTransform>()) {
        // The offset and size difference left from the previous parent are cleared, so the
        // effect's anchors alone place it on the new one. The scale below then enlarges it by 5
        // percent.
        r->anchoredPosition = {0, 0};
        r->sizeDelta = {0, 0};
    }
    HighlightedModeEffect->transform().setLocalScale(Vec3(1.05f));
    HighlightedModeEffect->setActive(true);
}

void MenuManager::EnablePanel(CanvasGroup* group, int value) {
    if (!group) return;
    // The panel's object stays active and is merely made transparent. Input has to be switched off
    // with it, or the invisible panel would go on catching touches meant for what lies behind.
    group->alpha = value ? 1.f : 0.f;
    group->interactable = value != 0;
    group->blocksRaycasts = value != 0;
}

void MenuManager::activateMainMenu(int value) {
    EnablePanel(MainMenuPanelCanvasGroup.tryGet(), value ? 1 : 0);
    if (value && MainMenuPanel) {
        // Switching off and on activates the panel afresh even when it was already showing. It
        // also brings the panel back after ModePanel, which hides the object, while the canvas
        // group above undoes DriveNow, which only fades it.
        MainMenuPanel->setActive(false);
        MainMenuPanel->setActive(true);
    }
}

void MenuManager::DriveNow() {
    PositiveBtnClick();
    EnablePanel(MainMenuPanelCanvasGroup.tryGet(), 0);
    setShown(ModeSelection, true);
    sendEvent("PlayBtn_Pressed_in_MainMenu");
}

void MenuManager::ModePanel() {
    PositiveBtnClick();
    setShown(MainMenuPanel, false);
    setShown(ModeSelection, true);
}

void MenuManager::settingsPanel() {
    setShown(SettingsPanel, true);
    setShown(MainMenuPanel, false);
}

void MenuManager::freeRewardadPanel() {
    setShown(rewardAdPanel, true);
    setShown(MainMenuPanel, false);
}

// ---- Mode choice ----------------------------------------------------------------------------------

void MenuManager::showOnlyLevelList(const Ref<Object>& own) {
    for (auto& l : {oilTankerLevels, CargoDeliveryLevels, TowTruckLevels, garbageTruckLevels, carTransporterLevels})
        setShown(l, own && l == own);
}

void MenuManager::leaveModeSelection(bool levels, const Ref<Object>& own, bool dragRace) {
    setShown(LevelSelection, levels);
    setShown(ModeSelection, false);
    showOnlyLevelList(own);
    setShown(DragRaceSubModes, dragRace);
}

void MenuManager::showLevelList(bool* flag, const Ref<Object>& own) {
    // The flag is set at the mode choice and is still in force when a level is tapped, which is
    // how levelChosen reaches the right garage without being told the mode.
    chooseMode(flag);
    leaveModeSelection(true, own, false);
    PositiveBtnClick();
}

void MenuManager::OilTankerMode() { showLevelList(&oilTanker, oilTankerLevels); }
void MenuManager::CargoDeliveryMode() { showLevelList(&cargoDelivery, CargoDeliveryLevels); }
void MenuManager::towTruckMode() { showLevelList(&towTruck, TowTruckLevels); }
void MenuManager::garbagetruckMode() { showLevelList(&garbageTruck, garbageTruckLevels); }
void MenuManager::cartransporterMode() { showLevelList(&carTransporter, carTransporterLevels); }

void MenuManager::OpenWorldMode() {
    chooseMode(&openWorld);
    leaveModeSelection(false, {}, false);
    // There are no levels to choose, so the garage follows at once. It picks its route by the flag
    // set above, which therefore has to come first.
    LoadModeSpecificGarage();
    PositiveBtnClick();
}

void MenuManager::DragRaceMode() {
    // The drag race has no flag of its own until a sub-mode is chosen. Clearing them all keeps a
    // mode chosen earlier from lingering meanwhile.
    chooseMode(nullptr);
    leaveModeSelection(true, {}, true);
    PositiveBtnClick();
}

void MenuManager::levelChosen(const char* key, int n) {
    PositiveBtnClick();
    prefs::setInt(key, n);
    // Counted from 0; CustomQuorraEvent2 adds 1 when it reports the level.
    SelectedLevel = n;
    LoadModeSpecificGarage();
}

void MenuManager::OilTankerLevelselection(int n) { levelChosen(K::OilTankerModeLevel, n); }
void MenuManager::CargoDeliveryLevelselection(int n) { levelChosen(K::CargoDeliveryModeLevel, n); }
void MenuManager::towTruckLevelselection(int n) { levelChosen(K::TowTruckModeLevel, n); }
void MenuManager::garbageTruckLevelselection(int n) { levelChosen(K::GarbageTruckModeLevel, n); }
void MenuManager::carTransporterLevelselection(int n) { levelChosen(K::CarTransporterModeLevel, n); }

// ---- Garage routing -------------------------------------------------------------------------------

void MenuManager::openGarageForMode(bool* flag, bool refreshList) {
    chooseMode(flag);
    PositiveBtnClick();
    setShown(Camera, true);
    setShown(GaragePanel, true);
    setShown(MainMenuPanel, false);
    setShown(ModeSelection, false);
    if (Camera)
        if (auto rot = Camera->get<CameraRot>()) {
            rot->setEnabled(true);
            rot->counter = 0;
        }
    auto panel = customizationPanel::instance;
    if (panel) setShown(panel->carSelectionpanel, true);
    setShown(LevelSelection, false);
    showOnlyLevelList({});
    // One of these three flags is true and the other two false wherever they are written, here, in
    // garagePanel and in garagePanelAfterMode. Change them together.
    if (panel) {
        panel->MainMenuGarage = false;
        panel->OpenWorldGarage = true;
        panel->OtherWorldGarage = false;
        // Quick match and career skip the refresh here because showOpenWorldGaragePanel, to which
        // their flags lead, lists the vehicles itself a moment later.
        if (refreshList) panel->DisplayVehicles();
    }
    LoadModeSpecificGarage();
    setShown(Camera, true);
}

void MenuManager::garagePanelOpenWorld() { openGarageForMode(&openWorld, true); }
void MenuManager::garagePanelOpenWorldMultiplayer() { openGarageForMode(&OpenWorldMultiplayer, true); }
void MenuManager::garagePanelDragRacingQuickMatch() { openGarageForMode(&DragRaceQuickMatch, false); }
void MenuManager::garagePanelDragRacingCareer() { openGarageForMode(&DragRaceCareer, false); }
void MenuManager::garagePanelDragRacingMultiplayer() { openGarageForMode(&DragRaceMultiplayer, true); }

void MenuManager::LoadModeSpecificGarage() {
    setShown(LevelSelection, false);
    setShown(GaragePanel, true);
    setShown(MainMenuPanel, false);
    showGaragePanelAfterMode();
}

float MenuManager::garageLoadingDelay() {
    if (!GarageLoadingPanel) return 0.01f;
    // Spent by whichever garage route comes first, from a mode or from the main menu: that call
    // returns 1 and the later ones 0.01.
    GarageLoadingPanel = false;
    setShown(garageLoadPanel, true);
    return 1;
}

void MenuManager::showGaragePanelAfterMode() {
    const float delay = garageLoadingDelay();
    // These four modes leave the panel's garage flags as they stand. The missions and
    // DragRaceMultiplayer go through garagePanelAfterMode, which rewrites them first.
    if (openWorld || DragRaceCareer || DragRaceQuickMatch || OpenWorldMultiplayer)
        invoke(&MenuManager::showOpenWorldGaragePanel, delay);
    else
        invoke(&MenuManager::garagePanelAfterMode, delay);
}

void MenuManager::showOpenWorldGaragePanel() {
    setShown(Camera, true);
    setShown(GaragePanel, true);
    setShown(MainMenuPanel, false);
    if (Camera)
        if (auto rot = Camera->get<CameraRot>()) {
            rot->setEnabled(true);
            rot->counter = 0;
        }
    if (auto panel = customizationPanel::instance) {
        panel->DisplayVehicles();
        start(panel->ActivatePanels());
    }
}

void MenuManager::garagePanelAfterMode() {
    if (auto panel = customizationPanel::instance) {
        // Set before the shared method below, which calls DisplayVehicles, so the panel already
        // has its kind of garage by then.
        panel->MainMenuGarage = false;
        panel->OpenWorldGarage = false;
        panel->OtherWorldGarage = true;
    }
    showOpenWorldGaragePanel();
}

void MenuManager::showGaragePanel() {
    const float delay = garageLoadingDelay();
    invoke(&MenuManager::garagePanel, delay);
}

void MenuManager::garagePanel() {
    // The garage opened from the main menu itself. No mode is chosen on this way, so the mode
    // flags keep their earlier values.
    PositiveBtnClick();
    setShown(Camera, true);
    setShown(GaragePanel, true);
    setShown(MainMenuPanel, false);
    if (Camera)
        if (auto rot = Camera->get<CameraRot>()) rot->counter = 0;
    if (auto panel = customizationPanel::instance) {
        setShown(panel->carSelectionpanel, true);
        panel->MainMenuGarage = true;
        panel->OpenWorldGarage = false;
        panel->OtherWorldGarage = false;
        panel->DisplayVehicles();
    }
}

// ---- Leaving for the gameplay scene ---------------------------------------------------------------

void MenuManager::LoadGamePlay() {
    auto current = Customizations::instance;
    // Works in two steps: first the vehicle is stored under the mode's key, then the mode decides
    // where to go. The order matters because the lobby and the drag race return early. In the
    // career, for instance, the vehicle is stored, the panel hidden and the level selection loaded
    // on top, and LoadDragRaceLevel goes on from there.
    if (openWorld || OpenWorldMultiplayer) {
        // storedVehicleIndex reads this same key, so the vehicle taken into the open world is the
        // one the menu displays next time.
        if (current) prefs::setInt(K::OpenWorldVehicleSelected, current->ID);
    } else if (DragRaceQuickMatch || DragRaceCareer) {
        PositiveBtnClick();
        if (current) prefs::setInt(K::DragRaceVehicleSelected, current->ID);
        if (auto panel = customizationPanel::instance) panel->object().setActive(false);
    }
    if (DragRaceMultiplayer || OpenWorldMultiplayer) {
        LoadDragRaceLobby();
        return;
    }
    if (DragRaceQuickMatch || DragRaceCareer) {
        hy::scenes::loadAsync(MenuScenes::DragRaceLevelSelection, LoadMode::Additive);
        return;
    }
    leadIntoGamePlay();
    setShown(Camera, false);
}

void MenuManager::leadIntoGamePlay() {
    loadLoadingScreens();
    // Has to equal the delay given to LoadScene below, so that the bar's first stretch ends just
    // as the load begins.
    countTheLeadIn(3);
    ApplyPerformanceChanges();
    SwitchMusic(MenuSounds::MainMenuBg);
    EngineStartSound();
    invoke(&MenuManager::LoadScene, 3);
    // Both events are timed at 0.1 s and 2 s to go out before the load at 3 s, which replaces this
    // scene. A shorter lead-in has to stay longer than the later of them.
    invoke(&MenuManager::CustomQuorraEvent1, 0.1f);
    invoke(&MenuManager::CustomQuorraEvent2, 2);
}

void MenuManager::LoadScene() {
    sendEvent("MainMenu_End");
    // Single mode replaces the menu's scene, so the closing event is sent before it.
    auto load = hy::scenes::loadAsync(MenuScenes::GamePlay, LoadMode::Single);
    // The hub's own load comes after the lead-in on the loading bar; the level's scenes fill the rest.
    if (auto k = keepWhileTransitioning::instance) k->track(load, 0.1f, 0.3f);
}

void MenuManager::LoadDragRaceLevel() {
    // The drag race's way into gameplay, once its level selection is done. It shares the lead-in
    // with the other modes.
    setShown(Camera, false);
    leadIntoGamePlay();
}

void MenuManager::LoadDragRaceLobby() {
    // Asked first, so that a build without the lobby scene ends in notBuilt and not in a failed
    // load.
    if (hy::scenes::exists(MenuScenes::DragRaceLobby))
        hy::scenes::loadAsync(MenuScenes::DragRaceLobby, LoadMode::Additive);
    else
        notBuilt();
}

void MenuManager::ApplyPerformanceChanges() {
    // One stored number sets both the quality level and the particles: 0 and 1 run without dust
    // and smoke, 2 and above with them.
    const int gl = prefs::getInt(K::GL);
    quality::setLevel(gl);
    // The vehicles' dust and smoke only above the lowest settings; their skid marks whatever the settings.
    vehicle::settings().useParticles = gl > 1;
    vehicle::settings().useSkidmarks = true;
}

void MenuManager::loadLoadingScreens() {
    log::info("LoadingScreen");
    if (auto k = keepWhileTransitioning::instance) k->selectLoadingScreen();
}

void MenuManager::EngineStartSound() { playSound(MenuSounds::EngineStart); }

void MenuManager::SwitchMusic(const std::string& name) {
    // The name is the track to fade out, not one to start. It is stored because the repeated call
    // takes no arguments.
    previousMusic = name;
    invokeRepeating(&MenuManager::switchingMusicNow, 0.1f, 0.1f);
}

void MenuManager::switchingMusicNow() {
    auto a = AudioManager::instance;
    if (previousVolume > 0) {
        // Ten steps of 0.1, one every 0.1 s, bring the volume from 1 to about 0 in roughly a
        // second, well within the lead-in of 3. The count goes on even without an audio manager.
        previousVolume -= 0.1f;
        if (a) a->Volume(previousVolume, previousMusic);
    } else {
        previousVolume = 1;
        if (a) {
            // Stopped before its volume goes back to 1, so the track is not heard at full
            // strength, and is ready to play normally next time.
            a->Stop(previousMusic);
            a->Volume(1, previousMusic);
        }
    }
}

void MenuManager::CustomQuorraEvent1() {
    // A running number of choices: with 2 stored, the event ends in No_2 and 3 is stored for the
    // next. It rises even when the mode has no event here, as with the two multiplayer flags.
    int n = prefs::getInt(K::FirstModeSelected);
    std::string s = std::to_string(n);
    if (cargoDelivery) sendEvent("CD_Mode_as_Choice_No_" + s);
    if (garbageTruck)
        sendEvent("GT_Mode_as_Choice_No_" + s);
    else if (towTruck)
        sendEvent("TT_Mode_as_Choice_No_" + s);
    if (carTransporter) sendEvent("CT_Mode_as_Choice_No_" + s);
    if (oilTanker) sendEvent("OT_Mode_as_Choice_No_" + s);
    if (openWorld) sendEvent("OW_Mode_as_Choice_No_" + s);
    if (DragRaceQuickMatch) sendEvent("DragRaceQuick_as_Choice_No_" + s);
    if (DragRaceCareer) sendEvent("DragRaceCareer_as_Choice_No_" + s);
    prefs::setInt(K::FirstModeSelected, n + 1);
}

void MenuManager::CustomQuorraEvent2() {
    // SelectedLevel counts from 0, so level 4 is reported as 5.
    std::string level = std::to_string(SelectedLevel + 1);
    // Only the five mission modes have a code and a level number in their event. A null code
    // passes on to the modes without levels.
    const char* code = cargoDelivery    ? "CD"
                       : garbageTruck   ? "GT"
                       : towTruck       ? "TT"
                       : carTransporter ? "CT"
                       : oilTanker      ? "OT"
                                        : nullptr;
    if (code)
        sendEvent(std::string(code) + "_Level_" + level + "_Selected_in_MainMenu");
    else if (openWorld)
        sendEvent("OW_Mode__Selected_in_MainMenu");
    else if (DragRaceQuickMatch)
        sendEvent("DragRaceQuick_Selected_in_MainMenu");
    else if (DragRaceCareer)
        sendEvent("DragRaceCareer_Selected_in_MainMenu");
}

void MenuManager::DelayAds() {
    // Has to read FromSplash before the next line sets it to 1; the other way round, the first
    // opening would never be recorded.
    if (prefs::getInt(K::FromSplash) == 0) prefs::setInt(K::FirstAppOpen, 1);
    prefs::setInt(K::FromSplash, 1);
    try {
        if (auto a = AdsCallerManager::Instance()) {
            a->ShowSmallBanner();
            a->ShowInterstitial();
        }
    } catch (const std::exception& e) {
        log::warn("Exception:{}", e.what());
    }
}

// ---- Vehicles -------------------------------------------------------------------------------------

int MenuManager::storedVehicleIndex() const {
    int v = prefs::getInt(K::OpenWorldVehicleSelected);
    // With 12 templates, 11 is the last valid number and a stored 12 gives 0.
    return v >= 0 && v < vehicleTemplates.count() ? v : 0;
}

Ref<Object> MenuManager::ensureVehicle(int i) {
    if (i < 0 || i >= vehicleTemplates.count()) return {};
    // The list grows to the templates' length on first need, so a vehicle has the same index in
    // both.
    if (vehicles.count() < vehicleTemplates.count()) vehicles.resize(vehicleTemplates.size());
    if (!vehicles[size_t(i)] && vehicleTemplates[size_t(i)]) {
        Object& o = instantiate(vehicleTemplates[size_t(i)], object().parentPtr());
        // Kept in its slot, so a second call returns the same object and makes no copy. A missing
        // template leaves the slot empty, and the caller gets an empty reference.
        vehicles[size_t(i)] = o.ref();
    }
    return vehicles[size_t(i)];
}
