#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Text;
class Image;
class CanvasGroup;
class Texture;
}  // namespace hy
class CoinsAnim;

/// The main menu. Its mode flags outlive scene changes: the menu sets exactly one before it loads the
/// gameplay scene, and the gameplay hub, the level switcher and the mission scripts read them. It leads
/// from the main panel through mode and level choice into the garage and starts the gameplay scene.
class MenuManager : public hy::Component {
public:
    static inline bool oilTanker = false;
    static inline bool cargoDelivery = false;
    static inline bool towTruck = false;
    static inline bool garbageTruck = false;
    static inline bool carTransporter = false;
    static inline bool openWorld = false;
    static inline bool DragRaceQuickMatch = false;
    static inline bool DragRaceCareer = false;
    static inline bool DragRaceMultiplayer = false;
    static inline bool OpenWorldMultiplayer = false;
    static inline hy::Ref<MenuManager> instance;
    static inline bool engineUpgradeTut = false;

    hy::List<hy::Ref<hy::Object>> unLockedModeIcons, LockedModeIcons;
    hy::Ref<hy::Object> HighlightedModeEffect;
    hy::Ref<hy::Object> MainMenuPanel;
    hy::Ref<hy::CanvasGroup> MainMenuPanelCanvasGroup;
    hy::Ref<hy::Object> rewardAdPanel;
    hy::Ref<hy::Object> GaragePanel, SettingsPanel, ModeSelection, LevelSelection, exitmenu;
    hy::Ref<hy::Object> oilTankerMode, cargoDeliveryMode, TowTruckMode, garbageTruckMode, carTransporterMode,
        openWorldMode;
    hy::Ref<hy::Object> DragRaceSubModes;
    hy::Ref<hy::Object> oilTankerLevels, CargoDeliveryLevels, TowTruckLevels, garbageTruckLevels, carTransporterLevels;
    hy::Ref<hy::Object> Camera;
    /// One template per drivable vehicle model, indexed by vehicle number.
    hy::List<hy::Ref<hy::Object>> vehicleTemplates;
    /// The models made from the templates; a slot stays empty until its vehicle is made.
    hy::List<hy::Ref<hy::Object>> vehicles;
    hy::Ref<hy::Object> GettingCoinsEffect, notEnoughCoinsPanel;
    hy::Ref<hy::Text> Coins;
    hy::List<hy::Ref<hy::Text>> rewardCoolDownText;
    int SelectedLevel = 0;
    hy::Ref<CoinsAnim> _CoinsAnim;
    bool GarageLoadingPanel = true;
    hy::Ref<hy::Object> garageLoadPanel;
    hy::Ref<hy::Object> Canvas, CoinsAndSettings;
    hy::Ref<hy::Object> MainMenuCanvas;
    hy::Ref<hy::Text> userName;
    hy::List<hy::Ref<hy::Image>> userAvatar;
    std::vector<std::shared_ptr<hy::Texture>> Avatars;
    hy::Ref<hy::Object> SelectedCharacter;
    /// Profile panel, name field and the queue of pop-ups shown one after another.
    hy::Ref<hy::Object> characterSelection;
    hy::Ref<hy::Object> characterNameField;
    hy::List<hy::Ref<hy::Object>> PanelsWaitingQueue;
    int waitingcounter = 0;
    // Online-mode gates: videos still to watch, and the panels that show the gate's state.
    int OWMpRewardAdCounter = 2, DragRaceMPRewardAdCounter = 2;
    hy::Ref<hy::Text> OWMpRewardAdCounterText, DragRaceMPRewardAdCounterText;
    hy::Ref<hy::Object> OWMPUnlockedPanelReward, DragRaceMPUnlockedPanelReward;
    hy::Ref<hy::Object> OWMPModeUnlockedPanel, OWMPModelockedPanel;
    hy::Ref<hy::Object> DragRaceMPModeUnlockedPanel, DragRaceMPModelockedPanel;
    hy::List<hy::Ref<hy::Object>> engineUpgradeTutPanels;
    hy::List<hy::Ref<hy::Object>> SelectedModeEffect;
    int rewardtimeLeft = 15;
    std::string previousMusic;
    float previousVolume = 1.0f;
    int CurrentResW = 0, CurrentResH = 0;

    void PositiveBtnClick();
    void NegativeBtnClick();
    void DriveNow();
    void ModePanel();
    void settingsPanel();
    void freeRewardadPanel();
    void EnablePanel(hy::CanvasGroup* group, int value);
    void activateMainMenu(int value);
    void HighlightedMode(int value);
    void CheckModes();
    void CheckModesPlayDirect();
    void FirstTime();
    void ChangeCharacterAvatar();
    void DisconnectifConnected();
    void OilTankerMode();
    void CargoDeliveryMode();
    void towTruckMode();
    void garbagetruckMode();
    void cartransporterMode();
    void OpenWorldMode();
    void DragRaceMode();
    void OilTankerLevelselection(int n);
    void CargoDeliveryLevelselection(int n);
    void towTruckLevelselection(int n);
    void garbageTruckLevelselection(int n);
    void carTransporterLevelselection(int n);
    void garagePanelOpenWorld();
    void garagePanelOpenWorldMultiplayer();
    void garagePanelDragRacingQuickMatch();
    void garagePanelDragRacingCareer();
    void garagePanelDragRacingMultiplayer();
    void showGaragePanel();
    void garagePanel();
    void LoadModeSpecificGarage();
    void showGaragePanelAfterMode();
    /// The wait before the garage shows: a second behind the garage's loading panel the first time it is
    /// asked for (shown here), otherwise a moment.
    float garageLoadingDelay();
    void garagePanelAfterMode();
    void showOpenWorldGaragePanel();
    void LoadGamePlay();
    void LoadScene();
    void LoadDragRaceLevel();
    void LoadDragRaceLobby();
    void ApplyPerformanceChanges();
    void loadLoadingScreens();
    void EngineStartSound();
    void SwitchMusic(const std::string& name);
    void switchingMusicNow();
    void CustomQuorraEvent1();
    void CustomQuorraEvent2();
    void DelayCheckedRewardUnlockedPanels();
    void DelayAds();

    // ---- Rewarded videos (MenuManagerRewards.cpp) -------------------------------------------------
    /// The coin video: rewarded video 3.
    void GetRewardCoins();
    /// Counts the coin label up to the wallet, 0.5 s after the ad manager added `addedCoins`.
    hy::Routine RewardCoins(int addedCoins);
    /// The reward buttons rest for 15 s, with a countdown on each.
    void RewardCoolDown();
    void startRewardAvailableCountDown();
    void TestCoins();
    /// The online modes' videos: 17 for the open world, 18 for the drag race.
    void MultiplayerRewardAdOW();
    void MultiplayerRewardAdDragRace();
    /// One video towards an online mode; the counter stops at 0.
    void CheckifOWMPUnlocked();
    void CheckifDragRaceMPUnlocked();

    // ---- Online modes: the gate of two videos, the internet check and the lobby ----
    void DragRaceMultiplayerMode();
    void CheckInternet();
    void CheckInternetopenWorldMP();
    void DragRaceDifficulty(int difficulty);
    void DragRaceTrackSelection(int value);
    void LoadDragRaceMultiplayerScene();
    void LoadOpenWorldMultiplayerScene();
    void LoadSceneMultiplayer();
    void LoadSceneOpenWorldMultiplayer();
    void BackFromDragRaceLobby();
    void BackFromOpenWorldLobby();

    // ---- Scene hooks, exit and resolution ----
    void showCharacterCustomizationPanel();
    void CharacterPanel();
    void backfromCharacterSelectionScene();
    void LoadVKTCity();
    void CheckandLoadScene(const std::string& sceneName, const hy::Ref<hy::Object>& show);
    void exitPanel(int value);
    void SetResolution(float factor);
    static int GetLanguageIndex();
    /// The language index (as the language labels number them) of a device language; Chinese Simplified and
    /// Traditional, and every language without a label, give 0.
    static int languageIndexOf(int deviceLanguage);

    // ---- Profile and the pop-up queue ----
    /// The longest name a player can type, in characters.
    static constexpr int maxNameLength = 20;
    /// A typed name as it is stored: control characters dropped, cut to maxNameLength characters.
    static std::string cleanName(std::string_view typed);
    void ShowUserDetailPanel();
    void ChangeCharacterName();
    void CharacterSelection();
    void CheckwaitingQueue();

    /// Sets one mode flag and clears the other nine (null clears all ten).
    static void chooseMode(bool* flag);
    /// The display vehicle's index: "OpenWorldVehicleSelected", or 0 when outside the template list.
    int storedVehicleIndex() const;
    /// Makes vehicle i from its template when it does not exist yet.
    hy::Ref<hy::Object> ensureVehicle(int i);

    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    void levelChosen(const char* key, int n);
    /// Shows `own` (none when empty) of the mission modes' level lists and hides the others.
    void showOnlyLevelList(const hy::Ref<hy::Object>& own);
    /// The mode choice gives way to the level choice (when `levels`) with only `own` of the level lists, and
    /// to the drag race's sub-modes when `dragRace`.
    void leaveModeSelection(bool levels, const hy::Ref<hy::Object>& own, bool dragRace);
    /// A mission mode's choice: its flag alone, its level list shown.
    void showLevelList(bool* flag, const hy::Ref<hy::Object>& own);
    void openGarageForMode(bool* flag, bool refreshList);
    /// The loading screen, the chosen graphics level, the menu music and the engine's start, then the
    /// gameplay scene's load after the three seconds' lead-in.
    void leadIntoGamePlay();
    void sendEvent(const std::string& name);
    void playSound(const char* name);
};
