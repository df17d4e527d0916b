// Fuel and repair stations on the road: the first cargo level, with a coin video's coins in the wallet and the
// traffic quiet, driven round a block until the tank runs low, routed to the fuel stop and filled up, crashed
// and repaired, the same once more, and then delivered.
#include <fmt/format.h>

#include <string>

#include "engine/input/Keys.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/vehicles/TruckController.h"
#include "kits/vehicle/CarController.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using namespace playtest;

int wallet() { return prefs::getInt("Coins"); }

/// The settings' traffic row shows its quietest value.
bool quietTraffic(Autopilot& ap) {
    auto row = ap.findObject("Traffic");
    if (!row) return false;
    for (auto& t : row->getAllInChildren<Text>())
        if (t->object().name.rfind("Entry", 0) == 0 && t->object().activeInHierarchy()) return t->text == "QUIET";
    return false;
}

Ref<vehicle::CarController> car() {
    return hub() && hub()->Player ? hub()->Player->get<vehicle::CarController>() : Ref<vehicle::CarController>();
}

/// Backs straight up for a few seconds and lets the traffic clear, as a driver does who is caught on a kerb, a
/// post or a car that waits for the rig to move.
void backOff(Autopilot& ap, float seconds) {
    for (auto k : {input::Key::W, input::Key::A, input::Key::D}) ap.keyUp(k);
    ap.holdKey(input::Key::S, seconds);
    ap.wait(3);
}

/// Drives through the points as the level steps do, in short steps; when the way is blocked (a car stuck
/// against the rig, a car waiting for it), backs off and tries the step again, the last time with patience.
void drive(Autopilot& ap, std::initializer_list<Vec3> points, float speed, float reach = 5) {
    Vec3 from = hub()->Player->transform().position();
    for (Vec3 p : points) {
        const Vec3 leg = p - from;
        const int steps = std::max(1, int(glm::length(leg) / 15));
        for (int i = 1; i <= steps; ++i) {
            const Vec3 to = from + leg * (float(i) / float(steps));
            for (int attempt = 0;; ++attempt) {
                try {
                    ap.driveTo(hub()->Player, to, reach, attempt < 4 ? 25 : 90, speed);
                    break;
                } catch (ScenarioFailure&) {
                    if (attempt >= 4) throw;
                    backOff(ap, attempt % 2 ? 4.f : 2.5f);
                }
            }
        }
        from = p;
    }
}

float fuelShare() { return car() ? car()->fuelLevel() : 0.f; }

/// The health bar's fill, as it shows.
float healthShown() {
    auto bar = hub() ? hub()->RepairBarUI : Ref<Object>();
    auto fill = bar ? bar->findChild("Fill") : Ref<Object>();
    auto img = fill ? fill->get<Image>() : Ref<Image>();
    return img ? img->fillAmount : 1.f;
}

// The block north of Market Avenue between High Street and Station Street, clockwise from North Street.
void northStreetToFuelStop(Autopilot& ap) { drive(ap, {{30, 0, 98.25f}, {44, 0, 98.25f}}, 11); }
void fuelStopToStationStreet(Autopilot& ap) {
    drive(ap, {{76, 0, 98.4f}, {80.6f, 0, 95}, {80.2f, 0, 88}, {78.25f, 0, 76}, {78.25f, 0, 68}}, 11);
}
void repairStopToMarketAvenue(Autopilot& ap) {
    drive(ap, {{78.25f, 0, 30}, {78.6f, 0, 14}, {78, 0, 8.5f}, {72, 0, 5.5f}, {60, 0, 5.25f}}, 11);
}
void marketAvenueToNorthStreet(Autopilot& ap) {
    drive(ap,
          {{14, 0, 5.25f},
           {4, 0, 5.6f},
           {-1.5f, 0, 9},
           {-0.5f, 0, 16},
           {1.75f, 0, 28},
           {1.75f, 0, 84},
           {2.1f, 0, 92},
           {4, 0, 98.6f},
           {12, 0, 98.25f},
           {30, 0, 98.25f}},
          11);
}
void aroundTheBlock(Autopilot& ap) {
    northStreetToFuelStop(ap);
    drive(ap, {{60, 0, 98.25f}}, 11);
    fuelStopToStationStreet(ap);
    drive(ap, {{78.25f, 0, 50}}, 11);
    repairStopToMarketAvenue(ap);
    marketAvenueToNorthStreet(ap);
}

/// Rolls on slowly into the station ahead and stops there, until its panel opens.
void pullIn(Autopilot& ap, const Ref<Object>& panel, const char* what) {
    ap.waitFor(
        [&] {
            const bool slow = speedOf(hub()->Player) < 2;
            ap.pedals(slow && !isShownNow(panel), true);
            return isShownNow(panel);
        },
        40, what);
    ap.keyUp(input::Key::W);
    ap.keyUp(input::Key::S);
    ap.shot("station-panel");
}

/// Drags the fuel panel's slider handle to a share of its track.
void chooseFuel(Autopilot& ap, float share) {
    Ref<Object> slider = hub()->FuelFillPanel->findDeep("TankSlider");
    Ref<Object> handle = slider ? slider->findChild("Handle") : Ref<Object>();
    if (!slider || !handle) throw ScenarioFailure("the fuel panel has no slider");
    const Rect track = ui::visibleRect(*slider);
    const Vec2 from = ui::visibleRect(*handle).center();
    ap.drag(from, {track.x + track.width * share, from.y}, 0.4);
}

int shownPrice() {
    auto price = hub()->FuelFillPanel->findDeep("Price");
    auto t = price ? price->get<Text>() : Ref<Text>();
    return t ? int(std::stod(t->text)) : -1;
}

/// The dialogue a bar opens, and the stations it finds the way to.
struct StationKind {
    const char* bar;
    Ref<Object> GameManager::*dialogue;
    const char* dialogueName;
    hy::List<Ref<Object>> GameManager::*stations;
    const char* stationName;
};
const StationKind kFuel{"FuelBarUI", &GameManager::lowFuelPanel, "low-fuel", &GameManager::FuelStations, "fuel"};
const StationKind kRepair{"RepairBarUI", &GameManager::repairPanel, "repair", &GameManager::RepairStations, "repair"};

/// Asks for the way to a station from its bar's dialogue: the dialogue closes and the nearest station's marker
/// shows.
void findStation(Autopilot& ap, const StationKind& k, const char* shot) {
    ap.tapName(k.bar);
    ap.waitForTappable("FindStation", 5);
    ap.shot(shot);
    ap.tapName("FindStation");
    ap.waitFor([&] { return !isShownNow((*hub()).*k.dialogue); }, 5,
               fmt::format("the {} dialogue to close", k.dialogueName));
    ap.waitFor([&] { return ((*hub()).*k.stations).count() > 0 && isShownNow(((*hub()).*k.stations)[0]); }, 5,
               fmt::format("the {} station's marker", k.stationName));
}

/// Fills up at the fuel stop ahead: low-fuel dialogue, route, pump, slider and payment.
void refuel(Autopilot& ap, float share) {
    if (fuelShare() > 0.8f) throw ScenarioFailure(fmt::format("the tank is not low yet ({})", fuelShare()));
    findStation(ap, kFuel, "low-fuel");
    pullIn(ap, hub()->FuelFillPanel, "the fuel station's panel");
    ap.waitForObject("TankSlider", 5);
    chooseFuel(ap, share);
    ap.waitForTappable("Purchase", 5);
    const int before = wallet(), price = shownPrice();
    if (price <= 0) throw ScenarioFailure("the fuel panel shows no price");
    ap.tapName("Purchase");
    ap.waitFor([] { return !isShownNow(hub()->FuelFillPanel); }, 15, "the tank to fill");
    if (wallet() != before - price)
        throw ScenarioFailure(fmt::format("fuel for {} took {} coins", price, before - wallet()));
    if (fuelShare() < share - 0.02f) throw ScenarioFailure(fmt::format("the tank holds only {}", fuelShare()));
    ap.waitForTappable("Gas", 5);
    ap.shot("refuelled");
}

/// Presses the steering key that turns the vehicle toward a point, for the next frame.
void steerToward(Autopilot& ap, Vec3 target) {
    Vec3 fwd = hub()->Player->transform().forward(), to = target - hub()->Player->transform().position();
    fwd.y = to.y = 0;
    const float angle = signedAngle(fwd, to, axis::up);
    ap.steerKeys(angle, 2.5f);
}

/// The vehicle's speed along its own heading, m/s (negative when it rolls backward).
float forwardSpeed() {
    auto rb = hub()->Player->get<Rigidbody>();
    return rb ? glm::dot(rb->velocity(), hub()->Player->transform().forward()) : 0.f;
}

/// Where the car-sized solid boxes stand: the cars parked in the kerbside bays, in the scene's order.
std::vector<Vec3> parkedCars() {
    std::vector<Vec3> out;
    for (auto& box : Object::findAllOfType<BoxCollider>()) {
        if (!box || box->object().name != "Solid") continue;
        const Vec3 size = box->size;
        if (size.x > 1.4f && size.x < 2.4f && size.z > 3.5f && size.z < 5.5f && size.y < 2)
            out.push_back(box->object().transform().position());
    }
    return out;
}

/// The parked car nearest to a point, within some metres.
Vec3 parkedCarNear(Vec3 at, float within) {
    Vec3 best{1e9f};
    for (Vec3 p : parkedCars())
        if (glm::length(p - at) < std::min(within, glm::length(best - at))) best = p;
    if (best.x > 1e8f) throw ScenarioFailure(fmt::format("no parked car near ({}, {})", at.x, at.z));
    return best;
}

/// The nearest parked car in the kerbside bays on the right of High Street's northbound lane, between two
/// distances up the street, as the scene has it.
Vec3 parkedCarAhead(float fromZ, float toZ) {
    Vec3 best{0, 0, 1e9f};
    for (Vec3 p : parkedCars())
        if (p.x > 3 && p.x < 6.5f && p.z > fromZ && p.z < toZ && p.z < best.z) best = p;
    if (best.z > 1e8f) throw ScenarioFailure("no parked car on High Street to run into");
    return best;
}

/// Holds the throttle toward a point until the truck has rolled and stands again against what it ran into.
void ramInto(Autopilot& ap, Vec3 target) {
    const double t0 = ap.gameSeconds();
    bool rolling = false;
    ap.keyUp(input::Key::S);
    ap.waitFor(
        [&] {
            ap.keyDown(input::Key::W);
            steerToward(ap, target);
            rolling = rolling || forwardSpeed() > 2.5f;
            return (rolling || ap.gameSeconds() - t0 > 5) && speedOf(hub()->Player) < 1;
        },
        20, "the truck to run into the parked car");
    for (auto k : {input::Key::W, input::Key::A, input::Key::D}) ap.keyUp(k);
    ap.shot("hit");
}

/// Backs off from what the truck ran into; when the rig is wedged and will not move, RESET puts it back on the
/// road, as a player would do.
void backOffOrReset(Autopilot& ap) {
    const Vec3 at = hub()->Player->transform().position();
    ap.holdKey(input::Key::S, 3);
    ap.wait(0.5);
    if (glm::length(hub()->Player->transform().position() - at) > 1.5f) return;
    ap.shot("wedged");
    ap.tapName("ResetButton");
    ap.wait(3);
    if (glm::length(hub()->Player->transform().position() - at) < 1.5f)
        throw ScenarioFailure("RESET left the wedged rig where it was");
    ap.shot("reset");
}

/// Up High Street: runs up in the lane and swerves into the back of a car parked in the bays ahead, until the
/// health bar shows the damage; then backs off, or resets when wedged, and passes the car.
void crash(Autopilot& ap) {
    const float before = healthShown();
    if (before <= 0.8f) return;  // the traffic has seen to it already
    const Vec3 parked = parkedCarAhead(hub()->Player->transform().position().z + 25, 80);
    const Vec3 rear = parked - Vec3(0, 0, 2.5f);
    for (int hit = 0; healthShown() > 0.8f; ++hit) {
        if (hit > 4) throw ScenarioFailure("the truck would not take damage");
        if (hit > 0) backOffOrReset(ap);
        ramInto(ap, rear);
    }
    if (healthShown() >= before) throw ScenarioFailure("the crash did no damage");
    ap.shot("crashed");
    backOffOrReset(ap);
    // Standing off the lane behind the car, a driver backs up until there is room to pull out round it, and
    // then pulls into the lane before passing; within a few metres of the lane point the step would count as
    // reached at once and the rig would drive on straight into the car.
    Vec3 at = hub()->Player->transform().position();
    if (at.x > 2.6f && at.z < parked.z && at.z > parked.z - 11) {
        ap.holdKey(input::Key::S, 2.5f);
        ap.wait(1);
        at = hub()->Player->transform().position();
    }
    const float z = at.z;
    if (z < parked.z - 4) drive(ap, {{1.4f, 0, std::min(z + 6, parked.z - 5)}}, 4, at.x > 2.6f ? 2.5f : 5.f);
    drive(ap, {{1.75f, 0, std::max(z, parked.z) + 12}}, 5);
}

/// Asks for the way to a repair station: the repair dialogue, its route and the station's marker.
void repair(Autopilot& ap) { findStation(ap, kRepair, "damaged"); }

void payRepair(Autopilot& ap) {
    ap.waitForTappable("Purchase", 5);
    const int before = wallet();
    const int price = before >= 500 ? 500 : 0;
    ap.tapName("Purchase");
    ap.waitFor([] { return !isShownNow(hub()->RepairFillPanel); }, 15, "the repair");
    if (wallet() != before - price)
        throw ScenarioFailure(fmt::format("a repair with {} coins took {}", before, before - wallet()));
    if (healthShown() < 0.99f) throw ScenarioFailure("the health bar is not full after the repair");
    ap.shot("repaired");
}

playtest::Scenario stations(
    "stations",
    [](Autopilot& ap) {
        createDriver(ap);
        // Coins for the stations from a coin video, and the quiet traffic of the settings.
        watchVideo(ap, "CoinVideo", nullptr, 10);
        ap.waitFor([] { return wallet() >= 2000; }, 5, "the video's coins");
        ap.tapName("SettingsButton");
        ap.tapName("TabTRAFFIC");
        for (int i = 0; i < 4 && !quietTraffic(ap); ++i) {
            ap.tapName("TrafficNext");
            ap.wait(0.2);
        }
        if (!quietTraffic(ap)) throw ScenarioFailure("the traffic setting never showed QUIET");
        ap.pressKey(input::Key::Escape);
        ap.waitForText("PLAY", 5);
        startCargoLevel(ap, 1);
        ap.levelStarted();
        hookUpInTheDepot(ap);
        // Out of the depot, up Station Street and left onto Market Avenue, then up High Street.
        drive(ap,
              {{128, 0, -70},
               {122, 0, -86},
               {118, 0, -96},
               {104, 0, -98.2f},
               {90, 0, -98.6f},
               {81, 0, -98},
               {78.5f, 0, -92},
               {79.5f, 0, -84},
               {81.75f, 0, -70},
               {81.75f, 0, -14},
               {81.5f, 0, -2},
               {78, 0, 3.5f},
               {72, 0, 5.25f},
               {60, 0, 5.25f}},
              10);
        marketAvenueToNorthStreet(ap);

        for (int round = 0; round < 2; ++round) {
            // Round the block until the tank runs low, then to the fuel stop on North Street.
            for (int loop = 0; fuelShare() > 0.8f; ++loop) {
                if (loop > 3) throw ScenarioFailure("the tank never ran low");
                aroundTheBlock(ap);
            }
            northStreetToFuelStop(ap);
            refuel(ap, round == 0 ? 0.95f : 0.9f);
            fuelStopToStationStreet(ap);
            drive(ap, {{78.25f, 0, 50}}, 11);
            repairStopToMarketAvenue(ap);
            drive(ap, {{14, 0, 5.25f}, {4, 0, 5.6f}, {-1.5f, 0, 9}, {-0.5f, 0, 16}, {1.75f, 0, 22}, {1.75f, 0, 30}},
                  11);
            crash(ap);
            repair(ap);
            drive(ap,
                  {{1.75f, 0, std::max(hub()->Player->transform().position().z + 10, 84.f)},
                   {2.1f, 0, 92},
                   {4, 0, 98.6f},
                   {12, 0, 98.25f},
                   {30, 0, 98.25f}},
                  10);
            northStreetToFuelStop(ap);
            drive(ap, {{60, 0, 98.25f}}, 11);
            fuelStopToStationStreet(ap);
            drive(ap, {{78.25f, 0, 70}}, 8);
            pullIn(ap, hub()->RepairFillPanel, "the repair station's panel");
            payRepair(ap);
            ap.waitForTappable("Gas", 5);
            if (round == 0) {
                repairStopToMarketAvenue(ap);
                marketAvenueToNorthStreet(ap);
            }
        }

        // Along Market Avenue to West Road and up to the warehouse.
        repairStopToMarketAvenue(ap);
        drive(ap,
              {{-40, 0, 5.25f},
               {-148, 0, 4.5f},
               {-158, 0, 4.5f},
               {-162, 0, 9},
               {-161.5f, 0, 16},
               {-160.5f, 0, 22},
               {-158.3f, 0, 30},
               {-161.5f, 0, 40},
               {-161, 0, 47},
               {-155, 0, 50},
               {-146, 0, 50},
               {-136, 0, 50}},
              10);
        creepUntilWon(ap, {-116.5f, 0, 50});
        ap.waitForText("LEVEL COMPLETE", 10);
        ap.shot("won");
    },
    1500);

/// In the first cargo level, along South Street: the rig runs into the back of a car parked in the bays and
/// stands wedged against it; RESET takes it back to where it last drove clear, upright and with its trailer.
/// The repair dialogue's video mends the damage (closed early, it mends nothing), and the level is finished.
playtest::Scenario wedged(
    "road/wedged",
    [](Autopilot& ap) {
        createDriver(ap);
        startCargoLevel(ap, 1);
        ap.levelStarted();
        hookUpInTheDepot(ap);
        const Vec3 parked = wedgeOnSouthStreet(ap);

        // The damage mended by the repair dialogue's video; closed early it mends nothing.
        const float damaged = healthShown();
        ap.tapName("RepairBarUI");
        ap.waitForTappable("WatchVideo", 5);
        ap.shot("repair-offer");
        closeVideoEarly(ap, "WatchVideo");
        ap.wait(1);
        if (healthShown() > damaged + 0.01f) throw ScenarioFailure("a video closed early repaired the rig");
        ap.wait(2.5);  // the next video loads
        watchVideo(ap, "WatchVideo", nullptr, 8, 2);
        ap.waitFor([] { return healthShown() > 0.99f; }, 5, "a full health bar");
        ap.waitForTappable("Gas", 5);
        ap.shot("repaired");
        pastTheParkedCarToTheWin(ap, parked);
    },
    600);

}  // namespace

namespace playtest {

Vec3 wedgeOnSouthStreet(Autopilot& ap) {
    drive(ap, {{128, 0, -70}, {122, 0, -86}, {118, 0, -96}, {104, 0, -98.2f}, {66, 0, -98.2f}}, 10);
    const Vec3 parked = parkedCarNear({38.4f, 0.8f, -95.3f}, 8);
    for (int hit = 0; healthShown() > 0.8f; ++hit) {
        if (hit > 4) throw ScenarioFailure("the rig would not take damage");
        if (hit > 0) backOff(ap, 2.5f);
        ramInto(ap, parked + Vec3(3, 0, 0));
    }
    ap.shot("wedged");
    const Vec3 stuck = hub()->Player->transform().position();
    ap.tapName("ResetButton");
    ap.wait(3);
    const Transform& t = hub()->Player->transform();
    if (t.position().x < stuck.x + 6)
        throw ScenarioFailure(fmt::format("RESET left the wedged rig at x {} (wedged at {})", t.position().x, stuck.x));
    if (t.up().y < 0.95f) throw ScenarioFailure("RESET left the rig tilted");
    auto tc = hub()->Player->get<TruckController>();
    if (!tc || !tc->Trailer || !tc->Trailer->activeInHierarchy()) throw ScenarioFailure("RESET lost the trailer");
    ap.shot("reset");
    return parked;
}

void pastTheParkedCarToTheWin(Autopilot& ap, Vec3 parked) {
    // Set down close behind the car, the rig backs up first, for the room to pull out round it.
    ap.holdKeyUntil(
        input::Key::S, [&] { return hub()->Player->transform().position().x > parked.x + 18; }, 8,
        [] { return std::string("the rig would not back up behind the parked car"); });
    ap.wait(1);
    drive(ap, {{parked.x + 10, 0, -98.8f}, {parked.x - 10, 0, -98.8f}}, 5);
    finishFirstLevel(ap, 5);
}

}  // namespace playtest
