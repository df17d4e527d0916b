#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy
namespace hy::spline {
class SplineMesh;
}

/// The definition of one level (or open-world job): how it starts, its ordered destinations, its
/// cut-scene flags, its clock and the mission counters. The level switcher switches one level object
/// on; its LevelData then becomes `instance`, places the character and the vehicle, and holds the
/// level's state. `instance` is not cleared when the object is switched off.
class LevelData : public hy::Component {
public:
    using Obj = hy::Ref<hy::Object>;
    static inline hy::Ref<LevelData> instance;

    // ---- Identity and surroundings ----------------------------------------------------------------
    std::string LevelDescription;
    bool openWorld = false;
    bool InstanciateCountrySide = true;
    bool InstanciateCity = true;

    // ---- Kind of level start ----------------------------------------------------------------------
    bool characterOutsideCar = true;
    bool characterInsideCar = false;
    Obj Vehicle;
    bool TruckwithTrailer = false;
    bool FireTruck = false;
    bool openTrailerpickup = false;
    bool loadedPickup = false;
    bool loadedDumperTruck = false;
    bool TowerCrane = false;
    bool movingCraneLifting = false;
    bool singleTrailer = false;
    bool DoubleTrailers = false;

    // ---- Spawn points and vehicle choice ----------------------------------------------------------
    Obj charSpawnPoint;
    bool overrideTruckChoice = false;
    Obj truckSpawnPoint;
    Obj truckendPosition;
    Obj VehiclePrefab;

    // ---- Destination chain ------------------------------------------------------------------------
    Obj Destination;
    Obj EndingPoint;
    hy::List<Obj> DestinationLocations;
    int DestinationCounter = 0;

    // ---- End cut-scene and cut-scene flags --------------------------------------------------------
    bool endCutScene = false;
    Obj starttarget;
    Obj endTarget;
    hy::List<Obj> CameraPos;
    hy::List<float> delayCamera;
    bool LoadingGas = false;
    hy::Ref<hy::spline::SplineMesh> refinery1Spline;
    bool StartCutscene = false;
    bool MidCutscene = false;

    // ---- Time attack ------------------------------------------------------------------------------
    bool timeAttack = false;
    int timeSeconds = 180;
    /// Request for the next one-second tick of the clock.
    bool startTimer = false;
    bool firstTime = true;

    // ---- Mission counters -------------------------------------------------------------------------
    int toExtinguish = 4;
    int extinguishedCounter = 0;
    int totalBoxes = 2;
    int boxesPlaced = 0;
    int stonesDropped = 2;
    int totalStones = 15;
    int sandDropped = 0;
    int totalSand = 2;
    bool StonePickupMission = true;

    // ---- Cargo and special equipment --------------------------------------------------------------
    bool isloaded = false;
    bool customLoad = false;
    bool craneDropAnimation = false;
    hy::List<Obj> Box;
    hy::List<Obj> stones;
    bool loaded2Trailers = false;
    bool secTrailerCargo = false;
    hy::List<Obj> cargofirstTrailer;
    hy::List<Obj> cargoSecondTrailer;
    bool attachCranePart = false;
    Obj cranePart;
    bool GT1childCamera = false;
    bool CT3 = false;
    bool CT3alreadyLoaded = false;
    int CT3loadedAmount = 2;
    hy::List<Obj> loadWith;
    Obj GlowObject;

    // ---- Operations -------------------------------------------------------------------------------
    void NextDestination();
    void startNavigation(hy::Transform& target);
    void finishSequence();
    void ShowTimer();
    hy::Routine TimeCountDown();
    hy::Routine StartNavigationwithDelay();
    hy::Routine EndAnimation();
    hy::Routine playertoNormal();
    void startCT3Sequence();
    void smallWinSound();

    /// Whether the destination just reached is the level's `EndingPoint`. Past the end of the list the
    /// last destination counts as the one just reached; before the first destination nothing does.
    bool reachedLastDestination() const;

    // ---- The clock: one chain of one-second ticks -------------------------------------------------
    /// Holds the clock while the HUD is cleared: no tick is requested until it is resumed.
    void pauseClock();
    /// Lets the clock run again (switch to driving, end of the finish cut-scene).
    void resumeClock();
    /// Stops the clock for good: the level has been won or lost.
    void endClock();

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void startLevel();
    void startOpenWorldJob();
    void spawnVehicle();
    void seatCharacter(const Obj& vehicle);
    void startTick();
    bool fireWon_ = false;
    bool clockPaused_ = false;
    bool clockEnded_ = false;
    bool tickPending_ = false;
};
