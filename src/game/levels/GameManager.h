#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
class Rigidbody;
class Text;
class Button;
class Slider;
class Camera;
class Material;
class Texture;
class ParticleSystem;
class SkinnedMeshRenderer;
class AudioSource;
class Animator;
class PhysicsMaterial;
class MeshCollider;
class SceneLoad;
namespace vehicle {
class CarController;
class DrivingCamera;
}  // namespace vehicle
}  // namespace hy
namespace Tormund::Wayline {
class Navigator;
}
class NavDestinations;

/// The hub of the gameplay scene: one per load of "GamePlay". It loads the mode's scenes, sets the
/// device tiers, builds the on-foot character, and is the shared object through which the rest of the
/// game reaches the player's vehicle, the character, the cameras, the HUD and the control sets, and
/// through which a level ends. Its operations live in several files by topic: start-up (this file's
/// .cpp), outcome, views, and mission steps.
class GameManager : public hy::Component {
public:
    using Obj = hy::Ref<hy::Object>;
    template <class T>
    using R = hy::Ref<T>;

    static inline hy::Ref<GameManager> instance;
    /// Called as the gameplay scene is built for a mode played in the town with no town loaded, and again as the
    /// hub is about to add the City scene, once the old scenes have gone: the content starts working out the town
    /// on other threads at the first call, while the hub, the HUD and the mode's scene are made.
    static inline std::function<void()> cityAhead;
    /// Whether the hub, as the menu has set it up, adds the City scene as it starts: every mode but the drag races.
    static bool playsInCity();
    /// The car controller of the hub's player vehicle, when there is a hub with a vehicle that has one.
    static R<hy::vehicle::CarController> playerCar();

    // ---- Mode and play-state flags ----------------------------------------------------------------
    bool openworld = false;
    bool openworldMP = false;
    bool SinglePlayer = true;
    bool canEnterTraffic = false;
    bool TrafficAllowed = true;
    bool ShowTrafficViolations = true;
    bool insideTruckAlready = false;
    bool win = false;
    bool canResetAgain = true;
    bool inStunt = false;
    bool canDamageProps = false;
    bool DriftBool = false;
    bool canshowJumpUI = false;
    bool allowJump = false;

    // ---- Authoring switches (override the menu's choice when the scene is started directly) -------
    bool dragRaceCareer = false;
    bool dragRaceQuickMatch = false;
    bool dragQuickMatch = false;
    bool openWorldBool = false;
    bool cargoDeliveryMode = false;
    bool CustomSpawn = false;
    int PlayerVehicleID = 0;
    int difficulty = 0;
    int DragTrack = 0;

    // ---- Vehicles ---------------------------------------------------------------------------------
    hy::List<Obj> playerTruck;
    Obj Player;
    Obj PlayerMP;
    Obj Opponent;
    R<hy::vehicle::CarController> PlayerVKT;
    hy::List<Obj> AttachedTrailers;
    Obj CarBehaviours;
    Obj PoliceTraffic;
    hy::List<Obj> DestoryedWheelsReplacement;
    hy::List<Obj> DestoryedDoorsReplacement;
    std::shared_ptr<hy::Material> _damagedmaterial;
    std::shared_ptr<hy::Material> _orgmaterial;
    std::shared_ptr<hy::Texture> _damagedtexture;
    Obj FireSound;
    Obj FireExplosionSound;
    R<hy::AudioSource> openDoor;
    R<hy::AudioSource> closeDoor;

    // ---- On-foot character ------------------------------------------------------------------------
    Obj character;
    Obj characterParent;
    Obj charControls;
    Obj charCamera;
    Obj crouch;
    Obj WalkingGesture;
    std::vector<R<hy::SkinnedMeshRenderer>> characterRenderes;
    Obj GetinButton;
    Obj GetoutButton;
    std::shared_ptr<hy::Material> CharcterMat;
    /// Work clothes per truck mode: 0 cargo delivery, 1 garbage truck, 2 tow truck, 3 car transporter,
    /// 4 oil tanker.
    std::vector<std::shared_ptr<hy::Texture>> modecharacterTextures;
    /// The character body template; replaced at the first frame by the body chosen for the gender.
    Obj characterBody;
    int punchCounter = 0;
    int KickCounter = 0;

    // ---- Cameras ----------------------------------------------------------------------------------
    Obj truckCamera;
    R<hy::Camera> cameraComponent;
    R<hy::vehicle::DrivingCamera> vktCamera;
    R<hy::Camera> TutCamera;
    Obj transitionCamera;
    Obj freeLookCamera;
    Obj StuntCamera;
    Obj FocusCameraLensvane;
    Obj FocusCameraVirtual1;
    Obj FocusCameraVirtual2;
    R<hy::Animator> CinematicCameraObject;
    Obj connectionLostCamera;
    /// The shake tween on the camera pivot: its manager and its tween component (both switched together).
    R<hy::Component> pivotCamera;
    R<hy::Component> pivotCameraTween;
    bool isShakingAlready = true;
    Obj activeCamera;
    Obj StationCameraPos;
    R<hy::Slider> cameraFarSlider;
    R<hy::Text> cameraFarSliderText;

    // ---- HUD canvases, panels and widgets ---------------------------------------------------------
    Obj MainCanvas;
    Obj UICanvas;
    Obj ControllerButtons;
    Obj truckControls;
    Obj VKTDrag;
    Obj LevelCanvas;
    R<hy::Text> LevelNumber;
    R<hy::Text> LevelDescription;
    Obj SkipButton;
    Obj SceneObjects;
    Obj endScreenfadeinOut;
    Obj updownBar;
    Obj EndAnimation;
    Obj finishAnimationController;
    Obj ReverseTruck;
    Obj reverseTrailerAttachAnim;

    Obj WinScreen;
    Obj LoseScreen;
    Obj PauseScreen;
    Obj WinScreenDragRace;
    Obj LoseScreenDragRace;
    Obj ConnectionLost;
    Obj connectionLostpanel;
    Obj LevelWon;
    Obj ConfettiWin;
    Obj smallWinUI;
    Obj pauseBtn;
    R<hy::Button> pauseButton;
    Obj QuitMissionbtn;

    Obj TimePanel;
    R<hy::Text> timeText;
    Obj ExtraTimePanel;
    Obj speedFlash;
    Obj GoldPickedUpPanel;
    Obj RewardCoinsEffect;
    Obj Coins;
    Obj mapTut;
    Obj TaxiPointParent;
    Obj MsgGetinTruck;
    Obj vehicleOccupancyFull;
    Obj RepairVehiclePanel;
    Obj blankScreen;
    Obj blankScreenFadeIn;
    Obj blankScreenFadeOut;
    Obj ResetButton;
    Obj StuntCheckpointResetButton;
    Obj DriftPanel;
    Obj directionArrows;
    hy::List<Obj> StopArrows;
    int ArrowsCounter = 0;
    Obj easyParkingPanel;
    Obj easyParkingButton;
    Obj WaterCannonButton;
    Obj fillingGasUI;
    Obj WaterTutorial;
    Obj emergencyLights;
    int EmergencyLightsKey = 0;
    Obj Gear;
    Obj ControlSelection;

    R<hy::Animator> Signal;
    Obj RedLight;
    Obj YellowLight;
    Obj GreenLight;
    Obj greenLightFollowed;
    Obj redLightViolation;

    Obj Chat;
    R<hy::Text> OnlinePlayers;
    R<hy::Text> Ping;
    std::vector<hy::Color> PlayerIconColors;
    std::shared_ptr<hy::Material> GhostMat;

    R<hy::Text> Fps;
    R<hy::Text> DPI;

    Obj MobileShowBtn;
    Obj MobileCloseBtn;
    Obj MobileShowBtnTut;

    // ---- Special-vehicle control sets -------------------------------------------------------------
    Obj ForkliftControls;
    Obj ForkliftBoxesUI;
    Obj ExcavatorControls;
    Obj ExcavatorstonesUI;
    Obj TCraneControls;
    Obj TMovingCraneControls;
    Obj TowTruck1Controls;
    Obj TowTruck2Controls;
    Obj TowTruck3Controls;
    Obj DetachTowTuck;
    Obj towVehicleUp;
    Obj towVehicleDown;
    Obj GarbageTruck1Controls;
    Obj GarbageTruck2Controls;
    Obj GarbageTruck2_dropControls;
    Obj GarbageTruck3Controls;
    Obj GarbageTruck4Controls;
    Obj CT1Controls;
    Obj CT2Controls;
    Obj CT3Controls;
    Obj CTControls;
    Obj DTControls;
    Obj C130Controls;
    Obj AmbulanceControls;

    // ---- Minimap and route ------------------------------------------------------------------------
    Obj Minimap;
    Obj MinimapSmallMask;
    R<Tormund::Wayline::Navigator> navigator;
    Obj returnToNormal;
    Obj tempDestination;
    Obj dest;
    /// Position in the destination list of the level's route points.
    int counter = 0;
    bool StartNavigation = false;
    bool LineRenderer = false;
    bool GPS = true;
    Obj NavEnd;
    std::vector<hy::Vec3> pathPositions;
    Obj previousDestination;

    // ---- Fuel and repair --------------------------------------------------------------------------
    Obj RepairBarUI;
    Obj FuelBarUI;
    hy::List<Obj> FuelStations;
    hy::List<Obj> RepairStations;
    Obj RepairStationPrefab;
    hy::List<Obj> RepairStationInstanciated;
    hy::List<Obj> Stations;
    Obj lowFuelPanel;
    Obj FuelFillPanel;
    std::shared_ptr<hy::Texture> FuelIcon;
    std::shared_ptr<hy::Texture> RepairIcon;
    std::shared_ptr<hy::Texture> icon;
    Obj highlightedFuel;
    Obj highlightedRepair;
    Obj repairPanel;
    Obj RepairFillPanel;
    Obj fuelFullPanel;
    Obj repairFullPanel;
    int fuelpurchaseAmount = 0;
    /// 0 fuel, 1 repair.
    int StationValue = 0;
    Obj destinationGasStation;
    Obj destinationRepairStation;
    Obj destinationlevelDestination;
    /// Wallet line on the station panels ("Coins: N"), refreshed when a panel opens and after a payment.
    hy::List<hy::Ref<hy::Text>> stationCoinsLabels;

    // ---- Traffic ----------------------------------------------------------------------------------
    Obj TrafficTarget;
    Obj TrafficHolder;
    Obj TrafficManager;
    /// The traffic package's density component (its object is shown and hidden with the tiers).
    R<hy::Component> trafficComponent;
    Obj TestTrafficParent;
    Obj CSD;
    Obj WPM;

    // ---- Drag-race HUD ----------------------------------------------------------------------------
    Obj DragRaceControls;
    Obj ManualGearTut;
    Obj ManualGearTut2;
    Obj NitroTut;
    Obj NitroTut2;
    Obj DragRaceImage;
    Obj DragRaceGasButton;
    Obj DragRaceGasBtnUI;
    Obj DragRaceHandBrakeUI;
    Obj DragRaceNosUI;
    Obj DragRPMMeter;
    Obj Gears;
    Obj perfectLaunchText;
    Obj perfectShiftText;
    Obj goodShiftText;
    Obj earlyShiftText;
    Obj LateShiftText;
    Obj GreenIndicator;
    Obj YellowIndicator;
    Obj RedIndicator;
    Obj DragRpmLabel;
    Obj DragSpeedLabel;
    R<hy::Text> NosAmountLeftText;
    R<hy::Button> manualGearButton;
    R<hy::Component> manualGearvkt_uiDashBoard;

    // ---- Mission-step state -----------------------------------------------------------------------
    bool releasewater = false;
    R<hy::ParticleSystem> particleSystem;
    Obj targetforWaterCannon;
    bool parkinglerp = false;
    Obj parkingTransform;
    float customDelayValue = 2;
    bool tempTravel = true;
    bool startMovingup = false;
    bool moveup = false;
    bool stopoperating = false;
    hy::List<Obj> DamagedProps;
    std::vector<R<hy::MeshCollider>> ObjectsToChangePhysicsMaterial;
    std::shared_ptr<hy::PhysicsMaterial> DriftPhysics;

    // ---- Scenery and screen -----------------------------------------------------------------------
    Obj directionalLight;
    /// The ambient sound loops of the city and of the countryside; the scenery switch shows one.
    Obj CityAudio;
    Obj CountrySideAudio;
    std::shared_ptr<hy::Material> DaySkyBoxCloudy;
    std::shared_ptr<hy::Material> NightSkyBox;
    int CurrentResW = 0;
    int CurrentResH = 0;

    // ---- Level outcome tuning ---------------------------------------------------------------------
    int showRateusPanelafterLevels = 8;
    /// Levels of the drag-race career; Next on the last one returns to the main menu.
    int dragRaceCareerLevels = 21;

    // ---- Start-up (GameManager.cpp) ---------------------------------------------------------------
    void PerformanceChanges();
    void GraphicsRelatedChanges();
    /// The traffic setting, 0 to 4: a stored value out of that range (a damaged or hand-edited preference)
    /// reads as the nearest one, so that the car counts worked out from it stay in range.
    static int trafficSetting();
    void DeactivateTriggers();
    void ShowTapToContinue();
    void InstanciateTrucks();
    void InstanciateTrucks(Obj vehicle, bool OpenWorldvehiclespawnAtstart, bool isPlayer);
    void AssignCharCrouchControls();
    void DelayCharacterClothes();
    void GetCharacterMeshRenderers(hy::Transform& objTransform);
    void CharacterRender(bool value);
    void CharacterPunch();
    void CharacterKick();
    void ResetCharacterMotion();

    // ---- Level outcome (GameManagerOutcome.cpp) ---------------------------------------------------
    hy::Routine Win();
    hy::Routine Winafter(int value);
    void Lose();
    void Next();
    void Restart();
    void MainMenu();
    /// The double level reward (its video was watched): the win screen's coin panel pays the level
    /// reward once more and counts it up (GameManagerReward.cpp).
    void Rewardx2Success();
    // Rewarded videos and their grants (GameManagerReward.cpp): fuel 4, repair 5, extra time 13, wreck
    // repair 14, double reward 16.
    void rewardAdFuelPurchase();
    void rewardadRepairCar();
    void ExtraTime(bool watchAd);
    void repairdestroyedCar(bool watchAd);
    void Rewardx2();
    void RewardFuelSuccess();
    void RewardRepairSuccess();
    void GiveExtraTime();
    void SuccesfulRepair();
    void SkipMission();
    hy::Routine NextAction(int value);
    void PausePanel();
    void Resume();
    void SetCameraFarinPause();
    void quorraAnalytics(int action);
    void LevelCompleteSound();
    void smallWinSound();
    void destinationSound();
    void LevelLoseSound();
    void MachineryBeepSound(bool play);
    void PositiveBtnClick();
    void NegativeBtnClick();
    void DisableNoise();
    void EndSequence();
    void skipCutScene();

    // ---- Fuel, repair and wrecks (GameManagerFuel.cpp; the videos' grants with the others above) ----
    /// HUD: the fuel bar was tapped. Above 80 % the tank-full note shows; otherwise the game freezes behind
    /// the low-fuel panel.
    void ShowlowFuelPanel();
    void cancelFuelPanel();
    /// HUD: the health bar was tapped, as for fuel.
    void ShowRepairPanel();
    void cancelRepairPanel();
    /// Routes to the nearest fuel (0) or repair (1) station.
    void StartFindingshortRoute(int value);
    void FindShortestRoutetoDestination(std::shared_ptr<hy::Texture> icon, const hy::List<Obj>& stations);
    /// A full tank, or a repair, at once (the rewarded video's pay-out).
    void instaFill();
    void instaRepair();
    /// Station panel: pay for the chosen fuel, or for a repair.
    void PurchaseFuel();
    void RepairCar();
    /// Station panel: leave without buying.
    void CloseStationPanel();
    /// Writes the wallet into the station panels' coin lines.
    void showWallet();
    hy::Routine FuelPurchaseComplete();
    hy::Routine RepairPurchaseComplete();
    void repairCar();
    /// Open world: the player's vehicle is wrecked, or a vehicle is added as a wreck.
    void DestroyPlayer();
    void AddVehicle();
    void ResetVehicle();
    void RespawnPlayer();

    // ---- Views, cameras and HUD (GameManagerViews.cpp) --------------------------------------------
    void truckActive();
    void CharacterActive();
    void emptyCanvas();
    void DeactivateAllControlsandPanels();
    void DeactiveOthers();
    hy::Routine StartRotationtoStationCamera();
    hy::Routine StartRotationtoChildCamera();
    void clickedonMinimap();
    void DelayTime();
    void Minimapcancel();
    void assign();
    void NavigationLine();
    void OpenMobile();
    void CloseMobile();
    void QuitOWMission();
    void DisableTraffic();
    void EnableTraffic();
    void DeactivateTraffic();
    void TrafficActivate(bool value);
    void HighSpeedCameraShake(bool Shake);
    void HornPlay();
    void HornStop();
    hy::Routine LightsDelay();
    void firstTimeinCar();
    void SetDPIUP();
    void SetDPIdown();
    void SetResolution(float value);

    // ---- Mission steps (GameManagerSteps.cpp) -----------------------------------------------------
    void NextDestination();
    hy::Routine prepareToTow();
    void detachTrailer();
    void towvehicleUp();
    void towvehicledown();
    hy::Routine CustomDelay();
    hy::Routine resetTowScenario();
    hy::Routine NextTrashBin();
    void easyParking();
    void AccurateParking();
    void StartCountdown();
    hy::Routine PoliceCarSet();
    void AdministerCpr();
    void releaseWater(bool value);
    void onSplineEndReached();
    void Delaylockx();
    void PickedUpGold();
    void ResetCar();
    void ResetCarAtCheckpoint();
    void DelayReset();
    void StartResettingDamagedObjects();
    void MakeDamageMaterial();
    void activateLevelCutsceneifAny();
    void TimeTravel();
    hy::Routine Delay();
    /// The nitro boost of a pick-up: a push forward, the flames and a wider view for 2 s.
    void ApplyManualNitro();
    void StopNitrosAfterDelay();

    /// The mode scene's load, while it is in progress (empty for loads done at once).
    std::shared_ptr<hy::SceneLoad> modeSceneLoad;

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    hy::Routine tapToContinueWhenReady();
    void uprightReset(bool clearTraffic);
    void winOrWinJob();
    /// The destination the level is heading for now: its current route point, else its destination.
    Obj currentObjective() const;
    /// After a station or an instant fill: the route and its marker return to the current objective.
    void returnToObjective();
    void hideStations();
    /// The fuel or repair offer: `fullPanel` alone when the tank or the body is nearly full (`full`); else
    /// the game pauses behind `panel` with `stations` as the ones to choose from.
    void offerStations(bool full, const Obj& fullPanel, const Obj& panel, const hy::List<Obj>& stations);
    /// Closes the fuel or repair offer and the game goes on.
    void closeStationOffer(const Obj& panel);
    void endStationVisit(int value);
    void wreck(float lift);
    hy::Routine raiseTowTruck1Arm();
    /// The wheel lift's lift (`up`) or set-down: the towed car's body and the arm play it.
    void playTowLift(bool up);
    /// The route-point list that `counter` counts through; a new list restarts it.
    hy::Ref<NavDestinations> counterList;
    int counterListRun = 0;
};
