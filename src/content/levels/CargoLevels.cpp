// The cargo-delivery mode: its levels as rows of data, built by the route-level builder (or by a kind's
// own builder).
#include "content/levels/CargoLevels.h"

#include "content/levels/EquipmentLevels.h"
#include "content/levels/RouteLevels.h"
#include "content/world/District.h"
#include "engine/scene/Object.h"
#include "game/levels/LevelManager.h"

namespace hy::content::levels {

namespace {

using S = RouteLevel::Start;
using V = RouteLevel::Vehicle;

/// Lanes: traffic keeps right, 1.8 m from the middle of a street, the inner lanes of the avenue likewise.
constexpr float kLane = 1.8f;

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

std::vector<RouteLevel> cargoLevels() {
    const world::District d = world::downtown();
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
        r.bay = {dock, 90};
        r.baySize = {4.6f, deliveryBay->size.z};
        r.shot = {yardTrailer + Vec3(0, 26, -46), yardTrailer + Vec3(9, 5, -30), yardTrailer + Vec3(0, 1, -5)};
        r.teaches = true;
        out.push_back(r);
    }
    // 2: already coupled on North Street: round the east of town to the depot and park in its trailer bay,
    // against the clock.
    {
        RouteLevel r = row(S::Coupled, V::Tractor,
                           "Your trailer is loaded. Bring it back to the depot and park it in the middle bay.");
        r.truck = {{20, 0, 98.25f}, 90};
        r.bay = {yardTrailer + Vec3(0, 0, -1.5f), 0};
        r.baySize = {4.2f, 20};
        r.shot = {yardTrailer + Vec3(0, 32, -60), yardTrailer + Vec3(-8, 9, -26), yardTrailer};
        r.clock = 150;
        out.push_back(r);
    }
    // 3: coupled on South Street, the long way round: up Station Street to the loading zone on North Street.
    {
        RouteLevel r = row(S::Coupled, V::Tractor,
                           "A full load for the shops on North Street: go up Station Street and unload in the "
                           "loading zone outside the bakery.");
        r.truck = {{-120, 0, -100 - kLane}, 90};
        r.bay = {{-40, 0, 100 + kLane}, -90};
        r.shot = {{-10, 30, 60}, {-20, 8, 90}, {-40, 0, 100}};
        out.push_back(r);
    }
    // 4: back onto the trailer waiting at the warehouse dock and take it down West Road to South Street.
    {
        RouteLevel r = row(S::HookUp, V::Tractor,
                           "The warehouse has a trailer ready at its dock. Back onto it and take it to the loading "
                           "zone on South Street.");
        r.trailer = {dock, -90};
        r.truck = {dock + Vec3(-20.5f, 0, 0), -90};
        r.character = {dock + Vec3(-14, 0, -9), 40};
        r.bay = {{40, 0, -100 - kLane}, 90};
        r.shot = {dock + Vec3(-40, 24, -20), dock + Vec3(-30, 6, -8), dock};
        out.push_back(r);
    }
    // 5: the pickup: walk to it on Mill Street, take its crates round the corner to High Street.
    {
        RouteLevel r = row(S::OnFoot, V::Pickup,
                           "Walk to the pickup, then take its crates round to the hardware store on South Street.");
        r.truck = {{-80 - kLane, 0, 60}, 180};
        r.character = {{-79.6f, 0, 51}, 0};
        r.bay = {{-50, 0, -100 + kLane}, -90};
        r.baySize = {3.4f, 10};
        r.shot = {{-20, 22, -80}, {-35, 6, -90}, {-50, 0, -98}};
        r.teaches = true;
        out.push_back(r);
    }
    // 6: the mobile crane.
    out.push_back(
        equipment(6, {{150, 0, 100 + kLane}, -90}, {{-kLane, 0, 40}, 180}, {{20, 24, 60}, {8, 7, 50}, {0, 0, 40}}));
    // 7: the double trailer: two left turns from South Street to the avenue's loading zone.
    {
        RouteLevel r = row(S::Coupled, V::DoubleTrailer,
                           "Two trailers today. Take them up Station Street and unload on Market Avenue, "
                           "minding the tail on the corners.");
        r.truck = {{-40, 0, -100 - kLane}, 90};
        r.bay = {{-50, 0, 5.25f}, -90};
        r.baySize = {4.2f, 30};
        r.shot = {{-10, 26, 40}, {-30, 8, 20}, {-50, 0, 5}};
        r.teaches = true;
        out.push_back(r);
    }
    // 8: the forklift.
    out.push_back(equipment(8, {{-160 + kLane, 0, -60}, 0}, {{-80 + kLane, 0, 50}, 0},
                            {{-60, 24, 20}, {-70, 7, 35}, {-80, 0, 50}}));
    // 9: the dumper: sand from the east to the building site on Station Street.
    {
        RouteLevel r = row(S::OnFoot, V::Dumper,
                           "The dumper is loaded with sand. Drive it along Market Avenue to the building site on "
                           "Mill Street and tip the load in the marked bay.");
        r.truck = {{160 + kLane, 0, -60}, 0};
        r.character = {{159.2f, 0, -71}, 0};
        r.bay = {{-80 + kLane, 0, 55}, 0};
        r.baySize = {3.6f, 12};
        r.shot = {{-50, 24, 30}, {-65, 7, 45}, {-78, 0, 55}};
        r.teaches = true;
        out.push_back(r);
    }
    // 10: the excavator and stones.
    out.push_back(equipment(10, {{80 - kLane, 0, 90}, 180}, {{-120, 0, -100 + kLane}, -90},
                            {{-100, 24, -70}, {-110, 7, -85}, {-120, 0, -100}}));
    // 11: coupled with a clock: down East Road and along South Street to Mill Street.
    {
        RouteLevel r =
            row(S::Coupled, V::Tractor, "The mill is waiting for this load. Get it there before the clock runs out.");
        r.truck = {{160 - kLane, 0, 80}, 180};
        r.bay = {{-80 + kLane, 0, -40}, 0};
        r.clock = 140;
        r.shot = {{-50, 26, -70}, {-65, 8, -55}, {-78, 0, -40}};
        out.push_back(r);
    }
    // 12: the tower crane; 13: the fire truck.
    out.push_back(equipment(12, {{-150, 0, -kLane}, 90}, {{80 + kLane, 0, -50}, 0},
                            {{100, 24, -70}, {90, 7, -60}, {82, 0, -50}}));
    out.push_back(equipment(13, {{100, 0, 100 - kLane}, 90}, {{160 - kLane, 0, -50}, 180},
                            {{140, 24, -70}, {150, 7, -60}, {158, 0, -50}}));
    // 14: back onto the depot's trailer and deliver it into a tight bay on High Street.
    {
        RouteLevel r = row(S::HookUp, V::Tractor,
                           "Back onto the trailer in the depot and deliver it to High Street. The bay is tight: "
                           "line up early.");
        r.truck = {yardTrailer + Vec3(0, 0, -20.5f), 180};
        r.character = {yardTrailer + Vec3(9, 0, -30), -20};
        r.trailer = {yardTrailer, depotTrailer->yaw};
        r.bay = {{kLane, 0, 60}, 0};
        r.baySize = {3.1f, 19};
        r.shot = {{30, 24, 30}, {12, 7, 45}, {2, 0, 60}};
        out.push_back(r);
    }
    // 15: the mobile crane, two loads.
    out.push_back(equipment(15, {{0 + kLane, 0, -80}, 0}, {{120, 0, 100 + kLane}, -90},
                            {{120, 24, 70}, {115, 7, 90}, {120, 0, 100}}));
    // 16: the double trailer round a right turn into Station Street.
    {
        RouteLevel r = row(S::Coupled, V::DoubleTrailer,
                           "Two trailers down Market Avenue and into Station Street. Swing wide on the right turn.");
        r.truck = {{-140, 0, -kLane}, 90};
        r.bay = {{80 - kLane, 0, -55}, 180};
        r.baySize = {4.0f, 30};
        r.shot = {{60, 24, -20}, {70, 8, -40}, {78, 0, -55}};
        out.push_back(r);
    }
    // 17: the forklift, harder; 18: the excavator and sand.
    out.push_back(equipment(17, {{-80 - kLane, 0, 80}, 180}, {{100, 0, -100 - kLane}, 90},
                            {{80, 24, -70}, {90, 7, -85}, {100, 0, -100}}));
    out.push_back(equipment(18, {{-160 - kLane, 0, 80}, 180}, {{40, 0, kLane + 3.5f}, 90},
                            {{20, 24, 30}, {30, 7, 15}, {40, 0, 5}}));
    // 19: the dumper against the clock: from West Road to the site on North Street.
    {
        RouteLevel r =
            row(S::OnFoot, V::Dumper, "The building site on North Street needs sand before the clock runs out.");
        r.truck = {{-160 + kLane, 0, -60}, 0};
        r.character = {{-166, 0, -66}, 40};
        r.bay = {{50, 0, 100 - kLane}, 90};
        r.baySize = {3.4f, 12};
        r.clock = 115;
        r.shot = {{30, 24, 70}, {40, 7, 85}, {50, 0, 98}};
        out.push_back(r);
    }
    // 20: the tower crane, two loads; 21: the fire truck, harder.
    out.push_back(equipment(20, {{40, 0, -100 + kLane}, -90}, {{-160 + kLane, 0, 40}, 0},
                            {{-140, 24, 10}, {-150, 7, 25}, {-158, 0, 40}}));
    out.push_back(equipment(21, {{160 + kLane, 0, 20}, 0}, {{-40, 0, -kLane - 3.5f}, 90},
                            {{-60, 24, -30}, {-50, 7, -15}, {-40, 0, -5}}));
    // 22: the pickup through the barriers, with gold on the way.
    {
        RouteLevel r = row(S::OnFoot, V::Pickup,
                           "Crates for the market. The barriers lift as you come; pick up the gold on your way.");
        r.truck = {{140, 0, 100 + kLane}, -90};
        r.character = {{140.5f, 0, 92}, 0};
        r.bay = {{-120, 0, -100 + kLane}, -90};
        r.baySize = {3.0f, 9};
        r.gates = {{{100, 0, 100}, -90}, {{0, 0, 40}, 180}};
        r.gold = {{60, 0, 100 + kLane}, {-kLane, 0, -30}, {-60, 0, -100 + kLane}};
        r.shot = {{110, 22, 80}, {120, 6, 95}, {100, 0, 100}};
        out.push_back(r);
    }
    // 23: the final level: the double trailer all the way round town against the clock.
    {
        RouteLevel r = row(S::Coupled, V::DoubleTrailer,
                           "The last run of the day: two trailers all the way round town to Mill Street before "
                           "the clock runs out.");
        r.truck = {{-140, 0, -100 - kLane}, 90};
        r.bay = {{-80 - kLane, 0, 55}, 180};
        r.baySize = {3.8f, 30};
        r.clock = 192;
        r.shot = {{-50, 30, 40}, {-65, 9, 60}, {-82, 0, 55}};
        out.push_back(r);
    }
    return out;
}

}  // namespace

int cargoLevelCount() { return int(cargoLevels().size()); }

void buildCargoDelivery(Object& root) {
    Object& mo = Object::create("LevelManager", &root);
    auto& manager = mo.add<LevelManager>();
    const auto rows = cargoLevels();
    for (size_t i = 0; i < rows.size(); ++i) buildRouteLevel(root, manager, int(i) + 1, rows[i]);
}

}  // namespace hy::content::levels
