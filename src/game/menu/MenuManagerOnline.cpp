// The main menu's online modes: each opens for the run after two rewarded videos, passes an internet check
// and enters the lobby scene.
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/levels/AudioManager.h"
#include "game/levels/Show.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"
#include "game/startup/AdsCallerManager.h"
#include "game/startup/StartupKeys.h"

using namespace hy;

// The open-world counterpart of this check is CheckInternetopenWorldMP, which differs only in the
// panel it opens.
void MenuManager::DragRaceMultiplayerMode() {
    PositiveBtnClick();
    CheckInternet();
}

// Looks at the connection on each call, so a mode unlocked earlier still needs one to open its
// panel. Offline, the ads manager is told instead, and with no manager instance the call does
// nothing.
void MenuManager::CheckInternet() {
    if (application::internetReachable()) {
        garagePanelDragRacingMultiplayer();
    } else if (auto* a = AdsCallerManager::Instance()) {
        a->NoNetAvailable();
    }
}

void MenuManager::CheckInternetopenWorldMP() {
    if (application::internetReachable()) {
        garagePanelOpenWorldMultiplayer();
    } else if (auto* a = AdsCallerManager::Instance()) {
        a->NoNetAvailable();
    }
}

// Loads both counters from the preferences into the members that CheckifOWMPUnlocked and
// CheckifDragRaceMPUnlocked count down, so it has to run before either of them; otherwise they
// would count from whatever the members held.
void MenuManager::DelayCheckedRewardUnlockedPanels() {
    OWMpRewardAdCounter = prefs::getInt(StartupKeys::OWMPRewardCounter);
    DragRaceMPRewardAdCounter = prefs::getInt(StartupKeys::DragRaceMPRewardCounter);
    if (OWMpRewardAdCounterText) OWMpRewardAdCounterText->text = "x" + std::to_string(OWMpRewardAdCounter);
    if (DragRaceMPRewardAdCounterText)
        DragRaceMPRewardAdCounterText->text = "x" + std::to_string(DragRaceMPRewardAdCounter);
    // Only an exact 0 switches the panels. A stored 1 writes "x1" and leaves both panels as they
    // were.
    if (OWMpRewardAdCounter == 0) {
        setShown(OWMPModeUnlockedPanel, true);
        setShown(OWMPModelockedPanel, false);
    }
    if (DragRaceMPRewardAdCounter == 0) {
        setShown(DragRaceMPModeUnlockedPanel, true);
        setShown(DragRaceMPModelockedPanel, false);
    }
}

// Stored as given, with no range check, so the caller has to pass a valid value.
void MenuManager::DragRaceDifficulty(int difficulty) { prefs::setInt("DragRaceQuickMatchDifficulty", difficulty); }
void MenuManager::DragRaceTrackSelection(int value) { prefs::setInt("DragRaceTrack", value); }

void MenuManager::LoadDragRaceMultiplayerScene() {
    loadLoadingScreens();
    ApplyPerformanceChanges();
    SwitchMusic(MenuSounds::MainMenuBg);
    EngineStartSound();
    // The loading screens, music and engine sound start at once, while the scene step follows
    // three seconds later.
    invoke(&MenuManager::LoadSceneMultiplayer, 3);
}

void MenuManager::LoadOpenWorldMultiplayerScene() {
    log::info("loadLoadingScreens");
    loadLoadingScreens();
    ApplyPerformanceChanges();
    SwitchMusic(MenuSounds::MainMenuBg);
    EngineStartSound();
    invoke(&MenuManager::LoadSceneOpenWorldMultiplayer, 3);
}

// Networked scene loading comes with online play.
void MenuManager::LoadSceneMultiplayer() { notBuilt(); }
void MenuManager::LoadSceneOpenWorldMultiplayer() { notBuilt(); }

void MenuManager::BackFromDragRaceLobby() {
    setShown(MainMenuCanvas, true);
    // Opens the panel directly rather than through CheckInternet, so coming back from the lobby
    // works without a connection.
    garagePanelDragRacingMultiplayer();
    // The lookup guards the unload, so this can also be called when the lobby scene is not loaded.
    if (scenes::byName(MenuScenes::DragRaceLobby)) scenes::unload(MenuScenes::DragRaceLobby);
}

void MenuManager::BackFromOpenWorldLobby() {
    setShown(MainMenuCanvas, true);
    if (scenes::byName(MenuScenes::DragRaceLobby)) scenes::unload(MenuScenes::DragRaceLobby);
    DisconnectifConnected();
}
