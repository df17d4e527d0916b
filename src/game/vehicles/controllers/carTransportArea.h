#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
class Collider;
}  // namespace hy

/// The marked area of a car-transport level: parks the transporter, owns the cars of the level, hands the
/// player from the transporter to each car in turn and back, and wins the level when the cars are done.
///
/// It works one of two ways: loading (cars wait on the ground and are driven onto the transporter's deck
/// slots) or unloading (cars stand on the deck and are driven off to marked spots). The transporter's part
/// controllers call `LoadCars` or `UnLoadCars` when a deck step is done; each car's `LoadingCar` calls
/// `EnableNextCartoLoad` or `EnableNextCartoUnLoad` when it has reached its slot or spot.
class carTransportArea : public hy::Component {
public:
    static inline hy::Ref<carTransportArea> instance;

    /// Where the transporter is parked.
    hy::Ref<hy::Object> TruckPos;
    /// The transporter kind: flat bed, two doors with a ramp, dock with spring and ramp.
    bool CT1 = true;
    bool CT2 = false;
    bool CT3 = false;
    /// The route target set when the transporter is parked (optional).
    hy::Ref<hy::Object> finalPointNavigation;
    /// Which half of the deck work runs: the first (opening, lowering) or the second (closing, raising).
    bool upAtFirst = true;
    /// Whether the deck work runs its first half now: with no area, or the area's `upAtFirst`.
    static bool firstHalf() { return !instance || instance->upAtFirst; }
    /// Loading (on) or unloading (off).
    bool loading = true;
    /// Set when the parking routine ends.
    bool temp = false;
    /// The static deck models of the cars and the drivable cars, one per slot.
    hy::List<hy::Ref<hy::Object>> Carmodels;
    hy::List<hy::Ref<hy::Object>> carsPrefab;
    /// The drivable cars made for loading (one per car to load), and where each waits.
    hy::List<hy::Ref<hy::Object>> CarstoLoad;
    hy::List<hy::Ref<hy::Object>> CarsStartPos;
    /// One route arrow per car, shown while its car is driven.
    hy::List<hy::Ref<hy::Object>> arrowsPos;
    /// The deck models made for unloading (one per car to unload).
    hy::List<hy::Ref<hy::Object>> CarstoUnLoadmodels;
    /// Where each unloaded car is to stand; each shows a marker until its car arrives.
    hy::List<hy::Ref<hy::Object>> UnloadPositions;
    /// The drivable cars made while unloading.
    hy::List<hy::Ref<hy::Object>> CarstoUnLoadZOR;
    /// Cars put on the deck so far, and cars still to take off it.
    int loadedcars = 0;
    int unloadedcars = 0;
    /// The cargo plane's ramp is still to be worked.
    bool tempbuttonToPress = true;
    /// The cargo plane's camera holder (optional); its camera chooser's camera shows during the ramp step.
    hy::Ref<hy::Object> CameraParent;

    /// Parks the transporter and hands over to its part controller.
    hy::Routine Delay();
    /// Hands the player over to the next car to load (or, first, to the cargo plane's ramp).
    hy::Routine LoadCars();
    /// Turns the next deck model into a drivable car and hands the player over to it.
    hy::Routine UnLoadCars();
    /// A car reached its deck slot: the next car, the deck work again, or the last steps.
    void EnableNextCartoLoad();
    /// A car reached its unload spot: the next car, the dock again, or the win.
    void EnableNextCartoUnLoad();
    /// Gives control back to the transporter's parts in the middle of a sequence.
    void ActivateTruckControls();
    /// Whether every car of the level is where the level wants it.
    bool carsDone() const;
    /// Wins the level once (in the open world through the job manager).
    void winLevel(hy::Component& host);

    void onCreate() override { instance = this; }
    void onEnable() override;
    void onStart() override;
    void onTriggerEnter(hy::Collider& other) override;

private:
    void refreshArrows(int index);
    void registerCar(const hy::Ref<hy::Object>& car);
    void releasePlayerVehicle();
    void makeUnloadCar(int index, bool enableScripts);
    hy::Ref<hy::Object> transporterCamera() const;
    bool won_ = false;
};
