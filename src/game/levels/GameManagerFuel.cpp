// Fuel, repair and wrecks: the low-fuel and repair panels, the route to the nearest station, paying at a
// station, the instant fills that the fuel and repair videos pay, and wrecks and respawns in the open world.
#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/Wallet.h"
#include "game/menu/language/Translations.h"
#include "game/navigation/Map.h"
#include "game/navigation/Navigator.h"
#include "game/openworld/NavDestinations.h"
#include "game/openworld/PoliceChaseScript.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/RepairBar.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/FireDamagedScript.h"
#include "game/vehicles/controllers/fuelStationScript.h"
#include "game/vehicles/stations/FuelFillScript.h"
#include "kits/vehicle/CarController.h"

using namespace hy;

namespace {
// The route's map marker is added and removed by name, so FindShortestRoutetoDestination and the
// code that ends a detour must use the same constant. A marker added under one name stays on the
// map if another is removed.
constexpr const char* kFuelIcon = "FuelStation";
constexpr const char* kRepairIcon = "RepairStation";
/// A station repair's price.
constexpr int kRepairPrice = 500;

Ref<vehicle::CarController> carOf(const Ref<Object>& v) {
    return v ? v->get<vehicle::CarController>() : Ref<vehicle::CarController>();
}
Ref<TruckController> truckOf(const Ref<Object>& v) { return v ? v->get<TruckController>() : Ref<TruckController>(); }

// Does nothing without a vehicle or a body on it. Each caller here passes 0.01, both when a route
// starts and when a fill, repair or station visit ends.
void setDrag(const Ref<Object>& v, float drag) {
    if (!v) return;
    if (auto rb = v->get<Rigidbody>()) rb->drag = drag;
}

// There is no floor at zero, so a caller that must not overdraw the wallet tests the balance
// first, as RepairCar does.
void takeCoins(int amount) { wallet::setCoins(wallet::coins() - amount); }

// Without a repair bar the health reads as 1, so ShowRepairPanel takes the branch for a vehicle
// that needs no repair.
float healthFill() { return RepairBar::instance ? RepairBar::instance->fillAmount() : 1.f; }
void setHealthFill(float v) {
    if (RepairBar::instance) RepairBar::instance->setFillAmount(v);
}
}  // namespace

// ---- Low-fuel and repair panels -------------------------------------------------------------------------

void GameManager::offerStations(bool full, const Obj& fullPanel, const Obj& panel, const List<Obj>& stations) {
    // A vehicle that is full enough gets only the notice: time keeps running and Stations keeps
    // its earlier list.
    if (full) {
        setShown(fullPanel, true);
        return;
    }
    // Time stays stopped while the offer is up. Cancelling it, choosing a route or taking the
    // instant fill or repair each set the scale back to 1.
    time::setTimeScale(0);
    setShown(panel, true);
    // hideStations walks Stations, so the list has to be replaced before the call or the previous
    // kind of station would be hidden instead.
    Stations = stations;
    hideStations();
}

void GameManager::closeStationOffer(const Obj& panel) {
    setShown(panel, false);
    time::setTimeScale(1);
}

void GameManager::ShowlowFuelPanel() {
    auto car = carOf(Player);
    // The test is strict: a level of exactly 0.8 still gets the offer, and 0.81 gets the full
    // notice. Without a car the test is false, so the offer appears.
    offerStations(car && car->fuelLevel() > 0.8f, fuelFullPanel, lowFuelPanel, FuelStations);
}

void GameManager::cancelFuelPanel() { closeStationOffer(lowFuelPanel); }

void GameManager::ShowRepairPanel() {
    offerStations(healthFill() > 0.8f, repairFullPanel, repairPanel, RepairStations);
}

void GameManager::cancelRepairPanel() { closeStationOffer(repairPanel); }

void GameManager::hideStations() {
    for (auto& s : Stations) setShown(s, false);
}

// ---- The route to the nearest station -------------------------------------------------------------------

void GameManager::StartFindingshortRoute(int value) {
    // The value 1 means repair and anything else means fuel. Stations and icon are set together
    // because later steps depend on both: hideStations hides that list, and the marker's name is
    // chosen by comparing icon with RepairIcon.
    if (value == 1) {
        Stations = RepairStations;
        icon = RepairIcon;
        setShown(destinationRepairStation, true);
    } else {
        Stations = FuelStations;
        icon = FuelIcon;
        setShown(destinationGasStation, true);
    }
    destinationSound();
    FindShortestRoutetoDestination(icon, Stations);
}

// The marker is drawn from the icon member and not from the texture parameter, so icon must be set
// before the call, as StartFindingshortRoute does.
void GameManager::FindShortestRoutetoDestination(std::shared_ptr<Texture> iconTexture, const List<Obj>& stations) {
    (void)iconTexture;
    // Restarting time and closing both panels come ahead of the early returns, so a level with no
    // stations or no player still leaves the stopped offer screen.
    time::setTimeScale(1);
    setShown(lowFuelPanel, false);
    setShown(repairPanel, false);
    if (auto list = NavDestinations::instance)
        for (auto& p : list->DestinationPos) setShown(p, false);
    if (stations.count() == 0 || !Player) return;
    // The nearest by straight-line distance; on a tie the earlier one.
    const Vec3 at = Player->transform().position();
    // An index of -1 means no usable station yet, which lets the first non-empty entry win
    // whatever its distance. With distances 40, 25 and 25 the index goes to 0, then 1, and stays
    // at 1 because an equal distance does not replace it.
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < stations.count(); ++i) {
        const Obj& s = stations[size_t(i)];
        if (!s) continue;
        const float d = glm::length(s->transform().position() - at);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    // Reached when each entry in the list is empty; the navigator and the map marker then stay as
    // they were.
    if (best < 0) return;
    // The route comes back to what the level was heading for, not to its end.
    previousDestination = LevelData::instance ? currentObjective() : Obj();
    const Vec3 target = stations[size_t(best)]->transform().position();
    if (navigator) {
        navigator->SetTargetPoint(target);
        navigator->timerToNextCheck = 0;
    }
    // All the stations of the list are switched on, not just the nearest, while the route and the
    // marker use the nearest one alone.
    for (int i = 0; i < stations.count(); ++i) {
        const Obj& s = stations[size_t(i)];
        if (!s) continue;
        s->setActive(true);
        auto station = s->get<fuelStationScript>();
        if (!station || !station->reapirStationPos || !RepairStationPrefab) continue;
        // The slot with the station's index remembers the built object, so asking for a route
        // again does not build a second one. The slot list is not grown here: a station whose
        // index lies past its end gets no object.
        if (i >= RepairStationInstanciated.count() || RepairStationInstanciated[size_t(i)]) continue;
        const Transform& p = station->reapirStationPos->transform();
        RepairStationInstanciated[size_t(i)] = instantiate(RepairStationPrefab, p.position(), p.rotation()).ref();
    }
    // The old marker is removed before the new one is added, so repeated requests leave one marker
    // under the name.
    if (auto map = Tormund::Wayline::mapOn(Minimap); map && icon) {
        const bool repair = icon == RepairIcon;
        map->RemoveObjectFromMap(repair ? kRepairIcon : kFuelIcon);
        map->AddObjectToMap(icon, target, repair ? kRepairIcon : kFuelIcon, {});
    }
    setDrag(Player, 0.01f);
}

// A temporary destination wins unless it is the level's ending point. In that case the level's
// Destination is preferred, and the temporary one is used only if Destination is empty. The result
// can be empty, so callers must test it.
GameManager::Obj GameManager::currentObjective() const {
    auto level = LevelData::instance;
    if (!level) return {};
    if (tempDestination && tempDestination != level->EndingPoint) return tempDestination;
    return level->Destination ? level->Destination : tempDestination;
}

// The objective is worked out afresh instead of being read back from previousDestination, so one
// that changed during the detour is picked up. Without level data navigation stops; with a level
// but no objective the navigator keeps its target.
void GameManager::returnToObjective() {
    if (!LevelData::instance) {
        if (navigator) navigator->StopNavigation();
        return;
    }
    Obj objective = currentObjective();
    previousDestination = objective;
    if (!objective) return;
    setShown(objective, true);
    if (navigator) {
        navigator->SetTargetPoint(objective->transform().position());
        navigator->timerToNextCheck = 0;
    }
}

// ---- Instant fill and repair ----------------------------------------------------------------------------

void GameManager::instaFill() {
    time::setTimeScale(1);
    setShown(lowFuelPanel, false);
    if (auto car = carOf(Player)) {
        // The tank is filled before the engine is started, so a vehicle that ran dry has fuel when
        // startEngine runs.
        car->fuelTank = car->fuelTankCapacity;
        if (!car->engineRunning) car->startEngine();
    }
    setDrag(Player, 0.01f);
    // Stations are hidden before the objective is shown. In the reverse order an objective that is
    // also in the station list would end up hidden.
    hideStations();
    returnToObjective();
    if (auto map = Tormund::Wayline::mapOn(Minimap)) map->RemoveObjectFromMap(kFuelIcon);
    setShown(destinationlevelDestination, true);
    destinationSound();
}

void GameManager::instaRepair() {
    time::setTimeScale(1);
    setShown(repairPanel, false);
    // The vehicle's condition is held in three places: the car itself, the truck's Damage and the
    // repair bar. All three are reset here, with 1 as the full value of the bar, so that they
    // agree afterwards.
    if (auto car = carOf(Player)) car->repair();
    setDrag(Player, 0.01f);
    if (auto tc = truckOf(Player)) tc->Damage = 1;
    setHealthFill(1);
    hideStations();
    returnToObjective();
    if (auto map = Tormund::Wayline::mapOn(Minimap)) map->RemoveObjectFromMap(kRepairIcon);
    setShown(destinationlevelDestination, true);
    destinationSound();
}

void GameManager::RewardFuelSuccess() { instaFill(); }
void GameManager::RewardRepairSuccess() { instaRepair(); }

// ---- Paying at a station --------------------------------------------------------------------------------

void GameManager::showWallet() {
    // The text is built from the stored balance, so this must run after takeCoins for the labels
    // to show what is left.
    const std::string text = i18n::trf("Coins: {}", std::to_string(wallet::coins()));
    for (auto& l : stationCoinsLabels)
        if (l) l->text = text;
}

void GameManager::PurchaseFuel() {
    time::setTimeScale(1);
    auto panel = FuelFillScript::instance;
    // The price is read from the panel, so without one nothing is charged.
    if (!panel) return;
    // Charged without a balance test: the wallet may go below zero.
    takeCoins(panel->FuelCost);
    showWallet();
    // Paying only starts the animation. The tank itself is set later, in FuelPurchaseComplete.
    if (panel->decideAnim) {
        panel->decideAnim->setEnabled(true);
        panel->decideAnim->setBool("Play", true);
    }
    setShown(panel->Purchase, false);
    setShown(panel->rewardApply, false);
}

// A wallet of exactly 500 pays and is left at 0, while 499 is left untouched. The bar reads full
// at once, but the car and the truck's Damage are reset only in RepairPurchaseComplete.
void GameManager::RepairCar() {
    time::setTimeScale(1);
    // Without the price in the wallet the repair is free.
    if (wallet::coins() >= kRepairPrice) takeCoins(kRepairPrice);
    showWallet();
    auto panel = FuelFillScript::instance;
    if (panel) {
        setShown(panel->Purchase, false);
        setShown(panel->rewardApply, false);
        panel->StartRepairing();
    }
    setHealthFill(1);
}

// The common way out of a station, whether the visit was paid for or closed. The value 1 selects
// the repair highlight and marker, anything else the fuel ones.
void GameManager::endStationVisit(int value) {
    time::setTimeScale(1);
    setDrag(Player, 0.01f);
    hideStations();
    returnToObjective();
    setShown(value == 1 ? highlightedRepair : highlightedFuel, false);
    setShown(transitionCamera, false);
    if (cameraComponent) cameraComponent->setEnabled(true);
    // The station reacts again once the vehicle has driven out of it.
    if (auto tc = truckOf(Player)) tc->ArmStationWhenLeft();
    setShown(Minimap, true);
    setShown(truckControls, true);
    setShown(destinationlevelDestination, true);
    destinationSound();
    if (auto map = Tormund::Wayline::mapOn(Minimap)) map->RemoveObjectFromMap(value == 1 ? kRepairIcon : kFuelIcon);
}

Routine GameManager::FuelPurchaseComplete() {
    co_await seconds(0.5f);
    setShown(FuelFillPanel, false);
    if (auto car = carOf(Player)) {
        // The purchased amount is the level the tank ends at, not an addition to what it held.
        // With a capacity of 60, an amount of 80 gives 60 and an amount of 30 gives 30.
        car->fuelTank = std::min(float(fuelpurchaseAmount), car->fuelTankCapacity);
        if (!car->engineRunning && car->fuelTank > 0) car->startEngine();
    }
    endStationVisit(0);
}

Routine GameManager::RepairPurchaseComplete() {
    co_await seconds(0.5f);
    setShown(repairFullPanel, false);
    setShown(RepairFillPanel, false);
    if (auto car = carOf(Player)) car->repair();
    if (auto tc = truckOf(Player)) tc->Damage = 1;
    setHealthFill(1);
    endStationVisit(1);
}

void GameManager::CloseStationPanel() {
    // The kind of visit is read before the panels are hidden. Afterwards neither would be shown,
    // and a repair visit would be closed as a fuel one.
    const bool repair = isShown(RepairFillPanel);
    setShown(FuelFillPanel, false);
    setShown(RepairFillPanel, false);
    endStationVisit(repair ? 1 : 0);
}

// Differs from RepairCar by more than its first letter: this one restores the car alone and leaves
// coins, panels, the repair bar and the truck's Damage as they are.
void GameManager::repairCar() {
    if (auto car = carOf(Player)) car->repair();
}

// ---- Wrecks and respawns (open world) -------------------------------------------------------------------

void GameManager::wreck(float lift) {
    // The lift is a change of velocity, so mass plays no part: DestroyPlayer's 3 throws a light
    // car and a heavy truck upwards at the same added speed.
    setShown(FireExplosionSound, true);
    if (Player)
        if (auto fire = Player->getInChildren<FireDamagedScript>(true)) fire->Explode();
    HighSpeedCameraShake(true);
    isShakingAlready = false;
    if (Player)
        if (auto rb = Player->get<Rigidbody>()) rb->addForce({0, lift, 0}, ForceMode::VelocityChange);
}

void GameManager::DestroyPlayer() { wreck(3); }

// A gentler throw than DestroyPlayer's. The false passed to getWheelColliders is paired with the
// true in SuccesfulRepair, which has to follow before the vehicle drives again.
void GameManager::AddVehicle() {
    wreck(2);
    if (Player)
        if (auto chase = Player->get<PoliceChaseScript>()) chase->getWheelColliders(false);
}

void GameManager::SuccesfulRepair() {
    setShown(RepairVehiclePanel, false);
    setShown(blankScreenFadeOut, true);
    // The vehicle is repaired before it is respawned, and its wheel colliders are handled last,
    // once it has been placed.
    if (auto car = carOf(Player)) car->repair();
    if (auto tc = truckOf(Player)) tc->Damage = 1;
    RespawnPlayer();
    if (Player)
        if (auto chase = Player->get<PoliceChaseScript>()) chase->getWheelColliders(true);
    setShown(Minimap, true);
}

void GameManager::ResetVehicle() { SuccesfulRepair(); }

// Without an open-world missions manager the vehicle stays where it is.
void GameManager::RespawnPlayer() {
    if (auto ow = openWorldMissionsManager::instance) ow->RespawnPlayer();
}
