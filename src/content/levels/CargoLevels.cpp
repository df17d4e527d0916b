// The cargo-delivery mode: its levels as rows of data, built by the route-level builder (or by a kind's
// own builder).
#include "content/levels/CargoLevels.h"

#include "content/levels/EquipmentLevels.h"
#include "content/levels/GarbageVehicles.h"
#include "content/levels/LevelExtras.h"
#include "content/levels/RouteLevels.h"
#include "content/world/District.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelManager.h"

namespace hy::content::levels {

namespace {

using S = RouteLevel::Start;
using V = RouteLevel::Vehicle;

/// Lanes: traffic keeps right, 1.8 m from the middle of a street, the inner lanes of the avenue likewise.
constexpr float kLane = 1.8f;
/// The works roads of the industrial quarter and the docks have wider lanes.
constexpr float kWorksLane = 2.0f;

RouteLevel row(S start, V vehicle, const char* description) {
    RouteLevel r;
    r.start = start;
    r.vehicle = vehicle;
    r.description = description;
    return r;
}

/// An equipment level (numbers 6, 8, 10, 12, 13, 15, 17, 18, 20 and 21) built by its kind's own builder;
/// while that kind is still to come, a coupled trailer taken across town to a bay.
RouteLevel equipment(int number, Pose truck, Pose bay, Shot shot) {
    RouteLevel r = row(S::Coupled, V::Tractor, "Take the loaded trailer across town and park it in the bay.");
    r.truck = truck;
    r.bay = bay;
    r.shot = shot;
    r.builder = equipmentLevel(number);
    return r;
}

/// An equipment level whose kind builds it at its own site.
RouteLevel equipment(int number) {
    RouteLevel r;
    r.builder = equipmentLevel(number);
    return r;
}

std::vector<RouteLevel> cargoLevels() {
    const world::District d = world::city();
    const world::Site* depotTrailer = d.site(world::siteName::DepotTrailer);
    const world::Site* deliveryBay = d.site(world::siteName::DeliveryBay);
    const Vec3 yardTrailer = depotTrailer->position;
    const Vec3 dock = deliveryBay->position;
    std::vector<RouteLevel> out;

    // 1: walk to the tractor in the depot, back it under the waiting trailer, take the load across town to
    // the warehouse and pull into its bay.
    {
        RouteLevel r = row(S::HookUp, V::Tractor,
                           "Walk to your tractor, back it under the trailer and take the load to the warehouse bay.");
        r.truck = {yardTrailer + Vec3(0, 0, -20.5f), 180};
        r.character = {yardTrailer + Vec3(8, 0, -34), -30};
        r.trailer = {yardTrailer, depotTrailer->yaw};
        // Containers stacked on the yard's west side and one on its east, where the driver's first view was a
        // bare stretch of concrete between them and the tractor; all stand clear of the tractor's way back under
        // the trailer and out to the gate. Containers only: this is the level the speed benchmark drives, and
        // a row of parked cars here held two more megabytes.
        r.dressing = [=](Object& level) {
            stackedContainers(level, {yardTrailer + Vec3(-19, 0, -18), 90}, 2, 2, 7);
            stackedContainers(level, {yardTrailer + Vec3(-13, 0, -8), 90}, 1, 2, 38);
            stackedContainers(level, {yardTrailer + Vec3(17, 0, -19), 0}, 1, 1, 22);
        };
        r.bay = {dock, 90};
        r.baySize = {4.6f, deliveryBay->size.z};
        r.shot = {yardTrailer + Vec3(0, 26, -46), yardTrailer + Vec3(9, 5, -30), yardTrailer + Vec3(0, 1, -5)};
        r.teaches = true;
        out.push_back(r);
    }
    // 2: the loaded rig waits on North Street for its driver, who comes across from the houses' pavement and
    // sees it side on before the shops of downtown, where level 7 opens at the wheel over the trailer; round the
    // east of town to the depot and park in its trailer bay, against the clock.
    {
        RouteLevel r = row(S::OnFoot, V::Tractor,
                           "Your trailer is loaded. Bring it back to the depot and park it in the middle bay.");
        r.truck = {{20, 0, 98.25f}, 90};
        r.character = {{24, 0, 107.5f}, 208};
        r.bay = {yardTrailer + Vec3(0, 0, -1.5f), 0};
        r.baySize = {4.2f, 20};
        r.shot = {yardTrailer + Vec3(0, 32, -60), yardTrailer + Vec3(-8, 9, -26), yardTrailer};
        // A third more time than the drive takes, its waits at red lights included.
        r.clock = 190;
        out.push_back(r);
    }
    // 3: the rig waits coupled in the depot's trailer bay; out of its gate and up Station Street, north through
    // the suburbs to the shops on Oak Road.
    {
        RouteLevel r = row(S::OnFoot, V::Tractor,
                           "A full load for the shops on Oak Road: go up Station Street through the suburbs and "
                           "unload in the loading zone.");
        r.truck = {yardTrailer + Vec3(0, 0, -20.5f), 180};
        // The driver comes up from behind the trailer on its left, between the spare bays, seeing the rig
        // three-quarters from behind with the yard's gate beyond, where level 1 opens ahead of the tractor in the
        // same bay and level 2 beside its rig.
        r.character = {yardTrailer + Vec3(9, 0, -3), -158};
        // The staff's cars parked in a row beyond the tractor on its left, nose to its way out, and a skip between
        // them and the driver, where the concrete between the driver and the rig ran bare to the fence; all stand
        // clear of the rig's way to the gate.
        r.dressing = [=](Object& level) {
            parkedCars(level, {yardTrailer + Vec3(9, 0, -38), -90}, 3, 2);
            garbage::kerbsideClutter(level, "YardSkip", {yardTrailer + Vec3(8, 0, -21), 90}, 1);
        };
        r.bay = {{20, 0, 280 + kLane}, -90};
        r.shot = {{52, 26, 248}, {36, 8, 266}, {20, 0, 281}};
        out.push_back(r);
    }
    // 4: back onto the trailer waiting at the warehouse dock and take it down West Road to South Street.
    {
        RouteLevel r = row(S::HookUp, V::Tractor,
                           "The warehouse has a trailer ready at its dock. Back onto it and take it to the loading "
                           "zone on South Street.");
        r.trailer = {dock, -90};
        r.truck = {dock + Vec3(-20.5f, 0, 0), -90};
        r.character = {dock + Vec3(-14, 0, -9), -36};  // facing the tractor
        // The staff's cars parked in a row across the lot beyond the tractor, and a skip at the end of the row,
        // where the start was a bare stretch of asphalt.
        r.dressing = [=](Object& level) {
            parkedCars(level, {dock + Vec3(-23, 0, 14), 0}, 5, 4);
            garbage::kerbsideClutter(level, "LotSkip", {dock + Vec3(-7, 0, 13), 0}, 1);
        };
        r.bay = {{40, 0, -100 - kLane}, 90};
        r.shot = {dock + Vec3(-40, 24, -20), dock + Vec3(-30, 6, -8), dock};
        out.push_back(r);
    }
    // 5: the pickup: walk to it on Mill Street, take its crates up into the suburbs to Elm Road.
    {
        RouteLevel r = row(S::OnFoot, V::Pickup,
                           "Walk to the pickup, then take its crates up Mill Street to the garden shop on Elm Road.");
        r.truck = {{-80 + kLane, 0, 60}, 0};
        r.character = {{-86, 0, 62}, 100};
        r.bay = {{-125, 0, 190 + kLane}, -90};
        r.baySize = {3.4f, 10};
        r.shot = {{-100, 22, 160}, {-112, 6, 176}, {-125, 0, 191}};
        r.teaches = true;
        out.push_back(r);
    }
    // 6: the mobile crane.
    out.push_back(
        equipment(6, {{150, 0, 100 + kLane}, -90}, {{-kLane, 0, 40}, 180}, {{20, 24, 60}, {8, 7, 50}, {0, 0, 40}}));
    // 7: the double trailer: east along Market Avenue, past the ring road, into the industrial quarter.
    {
        RouteLevel r = row(S::Coupled, V::DoubleTrailer,
                           "Two trailers for the warehouses. Take them east along Market Avenue past the ring road "
                           "and unload on Crane Street, minding the tail on the corner.");
        r.truck = {{60, 0, -kLane}, 90};
        r.bay = {{390 + kLane, 0, 52}, 0};
        r.baySize = {4.2f, 30};
        r.shot = {{420, 26, 20}, {402, 8, 34}, {391, 0, 52}};
        r.teaches = true;
        out.push_back(r);
    }
    // 8: the forklift on the quay.
    out.push_back(equipment(8));
    // 9: the dumper: sand from the east side up to the house-building site on Elm Road, in at its gate.
    {
        const world::Site* site = d.site(world::siteName::HouseSite);
        const Vec3 gate = site->position - Vec3(0, 0, site->size.z * 0.5f);
        RouteLevel r = row(S::OnFoot, V::Dumper,
                           "The dumper is loaded with sand. Drive it up East Road to the house-building site on "
                           "Elm Road and tip the load in the marked bay.");
        r.truck = {{160 + kLane, 0, -60}, 0};
        r.character = {{159.2f, 0, -71}, 0};
        r.bay = {gate + Vec3(0, 0, -2), 0};
        r.baySize = {3.6f, 12};
        r.shot = {gate + Vec3(30, 24, -35), gate + Vec3(15, 7, -15), gate + Vec3(0, 0, -2)};
        r.teaches = true;
        out.push_back(r);
    }
    // 10: the excavator and stones.
    out.push_back(equipment(10, {{80 - kLane, 0, 90}, 180}, {{-120, 0, -100 + kLane}, -90},
                            {{-100, 24, -70}, {-110, 7, -85}, {-120, 0, -100}}));
    // 11: with a clock, the rig waiting coupled among the warehouses of the industrial quarter: down Crane Street
    // and Dock Road to the docks' Quay Street.
    {
        RouteLevel r = row(S::OnFoot, V::Tractor,
                           "The ship is waiting for this load. Take it down to the docks and unload on Quay Street "
                           "before the clock runs out.");
        r.truck = {{390 - kWorksLane, 0, 150}, 180};
        // The driver walks back to the cab from ahead of it on its left, the rig head-on between the warehouses,
        // where levels 3 and 23 open beside their rigs and level 7 at the wheel.
        r.character = {{394, 0, 137}, -25};
        r.bay = {{455, 0, -300 - kLane}, 90};
        // A third more time than the drive takes, its waits at red lights included.
        r.clock = 210;
        r.shot = {{425, 26, -270}, {440, 8, -290}, {455, 0, -301}};
        out.push_back(r);
    }
    // 12: the tower crane; 13: the fire truck.
    out.push_back(equipment(12, {{-150, 0, -kLane}, 90}, {{80 + kLane, 0, -50}, 0},
                            {{100, 24, -70}, {90, 7, -60}, {82, 0, -50}}));
    out.push_back(equipment(13));
    // 14: back onto the trailer left in the fuel and repair yard off High Street, between the fuel station's
    // canopy and the workshop, out of the yard's gate and all the way up High Street past North Street, into a
    // tight bay among the houses of the suburbs.
    {
        RouteLevel r = row(S::HookUp, V::Tractor,
                           "Back onto the trailer in the service yard and deliver it to High Street. The bay is "
                           "tight: line up early.");
        // The tractor faces the yard's gate, in line with the trailer; the driver comes from the workshop.
        const Vec3 trailer{-56.5f, 0, -155};
        r.trailer = {trailer, 90};
        r.truck = {trailer + Vec3(20.5f, 0, 0), 90};
        r.character = {trailer + Vec3(26.5f, 0, 9), -146};
        r.bay = {{kLane, 0, 148}, 0};
        r.baySize = {3.1f, 19};
        r.shot = {trailer + Vec3(40, 24, 25), trailer + Vec3(26, 6, 10), trailer + Vec3(0, 1, 0)};
        out.push_back(r);
    }
    // 15: the mobile crane, two loads.
    out.push_back(equipment(15, {{0 + kLane, 0, -80}, 0}, {{120, 0, 100 + kLane}, -90},
                            {{120, 24, 70}, {115, 7, 90}, {120, 0, 100}}));
    // 16: the double trailer from among the shops of downtown, straight up Mill Street past the park and
    // across North Street into the suburbs, and round a right turn into Elm Road. The rig waits with the
    // driver on foot.
    {
        RouteLevel r = row(S::OnFoot, V::DoubleTrailer,
                           "Two trailers up Mill Street and into Elm Road. Swing wide on the right turn.");
        r.truck = {{-80 + kLane, 0, -50}, 0};
        // The driver walks up to the cab along the trailers from behind on their left, the rig seen
        // three-quarters from behind, where level 7 opens at the wheel.
        r.character = {{-83, 0, -66}, 11};
        r.bay = {{-25, 0, 190 - kLane}, 90};
        r.baySize = {4.0f, 30};
        r.shot = {{-50, 24, 160}, {-40, 8, 176}, {-25, 0, 188}};
        out.push_back(r);
    }
    // 17: the forklift and the rack in the machine yard, harder; 18: the excavator and sand.
    out.push_back(equipment(17));
    out.push_back(equipment(18, {{-160 - kLane, 0, 80}, 180}, {{40, 0, kLane + 3.5f}, 90},
                            {{20, 24, 30}, {30, 7, 15}, {40, 0, 5}}));
    // 19: the dumper against the clock: from West Road along the avenue and down High Street to the tower
    // building site south of town.
    {
        const world::Site* gate = d.site(world::siteName::TowerSiteGate);
        RouteLevel r = row(S::OnFoot, V::Dumper,
                           "The tower site south of town needs sand before the clock runs out. Tip it just inside "
                           "its gate off High Street.");
        // The driver walks back from ahead of the cab, past road works on the pavement, so that the start is not
        // the mirror of level 9's from behind the dumper on East Road.
        r.truck = {{-160 + kLane, 0, -60}, 0};
        r.character = {{-163.6f, 0, -47}, 160};
        r.dressing = [](Object& level) { garbage::kerbsideClutter(level, "RoadWorks", {{-156.4f, 0, -53}, 0}, 3); };
        r.bay = {gate->position + Vec3(14, 0, 0), 90};
        r.baySize = {3.4f, 12};
        r.clock = 210;
        r.shot = {gate->position + Vec3(-12, 24, 26), gate->position + Vec3(2, 7, 12), gate->position + Vec3(14, 0, 0)};
        out.push_back(r);
    }
    // 20: the tower crane, two loads; 21: the fire truck, harder.
    out.push_back(equipment(20, {{40, 0, -100 + kLane}, -90}, {{-160 + kLane, 0, 40}, 0},
                            {{-140, 24, 10}, {-150, 7, 25}, {-158, 0, 40}}));
    out.push_back(equipment(21));
    // 22: the pickup from the suburbs east over the ring road to the machine yard in the industrial quarter,
    // through the barriers, with gold on the way.
    {
        RouteLevel r = row(S::OnFoot, V::Pickup,
                           "Crates for the machine yard on Kiln Road. The barriers lift as you come; pick up the gold "
                           "on your way.");
        r.truck = {{120, 0, 190 - kLane}, 90};
        r.character = {{119.5f, 0, 198}, 180};
        r.bay = {{460, 0, 190 - kLane}, 90};
        r.baySize = {3.0f, 9};
        r.gates = {{{220, 0, 190}, 90}, {{420, 0, 190}, 90}};
        r.gold = {{200, 0, 190 - kLane}, {335, 0, 190 - kLane}, {440, 0, 190 - kLane}};
        r.shot = {{200, 22, 170}, {210, 6, 185}, {220, 0, 190}};
        out.push_back(r);
    }
    // 23: the final level: the double trailer all the way round town against the clock, from South Street
    // by the ring road, facing the towers of downtown, right up East Road past the depot into the suburbs,
    // west along Elm Road and down Mill Street.
    {
        RouteLevel r = row(S::OnFoot, V::DoubleTrailer,
                           "The last run of the day: two trailers all the way round town to Mill Street before "
                           "the clock runs out.");
        r.truck = {{225, 0, -100 + kWorksLane}, -90};
        // The rig waits for its driver, who comes across the street to the cab and sees the two trailers side on
        // by the ring road, where level 16 opens behind its double trailer on Mill Street.
        r.character = {{227, 0, -106}, -20};
        // Road works on the pavements ahead: a skip on the right, a coned-off pile across the street.
        r.dressing = [](Object& level) {
            garbage::kerbsideClutter(level, "StartClutter", {{212, 0, -100 + 2 * kWorksLane}, -90}, 1);
            garbage::kerbsideClutter(level, "StartClutter", {{203, 0, -100 - 2 * kWorksLane}, 90}, 3);
        };
        r.bay = {{-80 - kLane, 0, 140}, 180};
        r.baySize = {3.8f, 30};
        // A third more time than the drive takes, its waits at red lights included.
        r.clock = 290;
        r.shot = {{-50, 30, 125}, {-65, 9, 145}, {-82, 0, 140}};
        out.push_back(r);
    }
    return out;
}

}  // namespace

int cargoLevelCount() { return int(cargoLevels().size()); }

std::string cargoLevelVehicle(int number) {
    // The equipment levels, by their kind's builder.
    switch (number) {
        case 6:
        case 15:
            return "MobileCrane";
        case 12:
        case 20:
            return "TowerCrane";
        case 10:
        case 18:
            return "Excavator";
        case 8:
        case 17:
            return "Forklift";
        case 13:
        case 21:
            return "FireTruck";
        default:
            break;
    }
    const auto rows = cargoLevels();
    if (number < 1 || number > int(rows.size())) return "Tractor";
    switch (rows[size_t(number - 1)].vehicle) {
        case V::Pickup:
            return "Pickup";
        case V::Dumper:
            return "Dumper";
        default:
            return "Tractor";
    }
}

void buildCargoDelivery(Object& root) {
    Object& mo = Object::create("LevelManager", &root);
    auto& manager = mo.add<LevelManager>();
    const auto rows = cargoLevels();
    // Only the level about to be played is made, as the level manager switches on the one the preferences
    // name; the others keep an empty place in its list, which still counts every level. With no such level
    // every one is made, and all stay off.
    const int playing = prefs::getInt(PrefKeys::CargoDeliveryModeLevel);
    const bool one = playing >= 0 && playing < int(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!one || int(i) == playing)
            buildRouteLevel(root, manager, int(i) + 1, rows[i]);
        else
            manager.levels.push_back({});
    }
}

}  // namespace hy::content::levels
