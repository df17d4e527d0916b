// The oil-tanker mode: fill at the refinery gantries, empty at the fuel depots, and finish in a bay or in
// the depot's cut-scene.
#include "content/levels/TankerLevels.h"

#include "content/levels/CargoVehicles.h"
#include "content/levels/RouteLevels.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/Trailers.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/world/District.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/finishAnimationController.h"

namespace hy::content::levels {

namespace {

using S = RouteLevel::Start;
using V = RouteLevel::Vehicle;
constexpr float kLane = 1.8f;
/// The avenue's outer lanes, where its stops are.
constexpr float kOuter = 5.25f;

RouteLevel tanker(S start, const char* description) {
    RouteLevel r;
    r.start = start;
    r.vehicle = V::Tanker;
    r.description = description;
    return r;
}

std::vector<RouteLevel> tankerLevels() {
    const world::District d = world::downtown();
    const world::Site* depotTrailer = d.site(world::siteName::DepotTrailer);
    const world::Site* deliveryBay = d.site(world::siteName::DeliveryBay);
    const Vec3 yard = depotTrailer->position;
    const Vec3 dock = deliveryBay->position;
    // Where the depot's cut-scene takes over: just inside the gates of the depot and of the warehouse lot.
    const Pose depotFinish{{120, 0, -80}, 0};
    const Pose lotFinish{{-140, 0, 50}, 90};
    std::vector<RouteLevel> out;

    {
        RouteLevel r = tanker(S::Coupled, "Fill your tanker at the gantry on East Road, then park it on South Street.");
        r.truck = {{160 - kLane, 0, 60}, 180};
        r.stops = {{{{160 - kLane, 0, 20}, 180}, true}};
        r.bay = {{60, 0, -100 + kLane}, -90};
        r.shot = {{140, 24, 40}, {150, 7, 28}, {158, 1, 20}};
        r.teaches = true;
        out.push_back(r);
    }
    {
        RouteLevel r = tanker(S::HookUp,
                              "Back onto the empty tanker in the depot, fill it on High Street and "
                              "park it at the top of the street.");
        r.truck = {yard + Vec3(0, 0, -20.5f), 180};
        r.character = {yard + Vec3(8, 0, -34), -30};
        r.trailer = {yard, depotTrailer->yaw};
        r.stops = {{{{kLane, 0, -50}, 0}, true}};
        r.bay = {{kLane, 0, 72}, 0};
        r.shot = {yard + Vec3(0, 26, -46), yard + Vec3(9, 5, -30), yard + Vec3(0, 1, -5)};
        out.push_back(r);
    }
    {
        RouteLevel r = tanker(S::Coupled,
                              "Fill up on Mill Street, deliver the fuel on Market Avenue and park on "
                              "Station Street.");
        r.truck = {{-80 + kLane, 0, -85}, 0};
        r.stops = {{{{-80 + kLane, 0, -45}, 0}, true}, {{{40, 0, -kOuter}, 90}, false}};
        r.bay = {{80 + kLane, 0, 50}, 0};
        r.shot = {{-60, 22, -70}, {-70, 7, -58}, {-78, 1, -45}};
        out.push_back(r);
    }
    {
        RouteLevel r = tanker(S::Coupled, "Fill up on High Street and bring the fuel to the depot.");
        r.truck = {{60, 0, 100 + kLane}, -90};
        r.stops = {{{{-kLane, 0, 50}, 180}, true}};
        r.bay = depotFinish;
        r.refineryFinish = true;
        r.shot = {{20, 22, 70}, {8, 7, 60}, {-2, 1, 50}};
        out.push_back(r);
    }
    {
        RouteLevel r = tanker(S::HookUp,
                              "Take the tanker from the warehouse dock, fill it on North Street, drop "
                              "fuel on Station Street and bring the rest to the depot.");
        r.trailer = {dock, -90};
        r.truck = {dock + Vec3(-20.5f, 0, 0), -90};
        r.character = {dock + Vec3(-14, 0, -9), 40};
        r.stops = {{{{-40, 0, 100 - kLane}, 90}, true}, {{{80 - kLane, 0, 40}, 180}, false}};
        r.bay = depotFinish;
        r.refineryFinish = true;
        r.shot = {dock + Vec3(-40, 24, -20), dock + Vec3(-30, 6, -8), dock};
        out.push_back(r);
    }
    {
        RouteLevel r = tanker(S::Coupled, "Two stops on Market Avenue, then park on West Road.");
        r.truck = {{150, 0, kOuter}, -90};
        r.stops = {{{{100, 0, kOuter}, -90}, true}, {{{-40, 0, kOuter}, -90}, false}};
        r.bay = {{-160 - kLane, 0, -60}, 180};
        r.shot = {{120, 22, 25}, {110, 7, 14}, {100, 1, 5}};
        out.push_back(r);
    }
    {
        RouteLevel r = tanker(S::Coupled,
                              "Fill up on South Street and deliver on High Street before the clock "
                              "runs out; then park on North Street.");
        r.truck = {{150, 0, -100 + kLane}, -90};
        r.stops = {{{{40, 0, -100 + kLane}, -90}, true}, {{{kLane, 0, 40}, 0}, false}};
        r.bay = {{-120, 0, 100 + kLane}, -90};
        r.clock = 161;
        r.shot = {{60, 22, -80}, {50, 7, -92}, {40, 1, -98}};
        out.push_back(r);
    }
    {
        RouteLevel r = tanker(S::HookUp,
                              "Against the clock: take the depot's tanker, fill it on Mill Street, "
                              "drop fuel on the avenue and finish at the warehouse.");
        r.truck = {yard + Vec3(0, 0, -20.5f), 180};
        r.character = {yard + Vec3(9, 0, -30), -20};
        r.trailer = {yard, depotTrailer->yaw};
        r.stops = {{{{-80 + kLane, 0, -50}, 0}, true}, {{{-120, 0, kOuter}, -90}, false}};
        r.bay = lotFinish;
        r.refineryFinish = true;
        r.clock = 293;
        r.shot = {yard + Vec3(0, 26, -46), yard + Vec3(-9, 5, -30), yard + Vec3(0, 1, -5)};
        out.push_back(r);
    }
    {
        RouteLevel r = tanker(S::Coupled, "Three stops across town, then a tight bay on East Road.");
        r.truck = {{-160 + kLane, 0, -80}, 0};
        r.stops = {{{{-40, 0, -kOuter}, 90}, true},
                   {{{80 - kLane, 0, -50}, 180}, false},
                   {{{145, 0, -100 - kLane}, 90}, true}};
        r.bay = {{160 + kLane, 0, 50}, 0};
        r.baySize = {3.3f, 21};
        r.shot = {{-20, 22, -30}, {-30, 7, -15}, {-40, 1, -5}};
        out.push_back(r);
    }
    {
        RouteLevel r = tanker(S::Coupled, "The last run: three stops and the depot before the clock runs out.");
        r.truck = {{-140, 0, 100 - kLane}, 90};
        r.stops = {{{{-110, 0, 100 - kLane}, 90}, true},
                   {{{-80 - kLane, 0, 40}, 180}, false},
                   {{{40, 0, -100 - kLane}, 90}, true}};
        r.bay = depotFinish;
        r.refineryFinish = true;
        r.clock = 195;
        r.shot = {{-120, 22, 80}, {-115, 7, 90}, {-110, 1, 98}};
        out.push_back(r);
    }
    return out;
}

/// A look-only model of the tractor pulling the tanker, for the finish cut-scene.
Ref<Object> rigModelTemplate() {
    static Ref<Object> t;
    if (!t)
        t = makeTemplate("TankerRigModel", [](Object& root) {
            const models::VehicleModel tractor = models::makeTractor({palette::paintWhite});
            const models::VehicleModel tank = models::makeTankTrailer({palette::paintSilver, palette::paintBlue});
            models::assembleVehicle(tractor, &root);
            Object& trailer = Object::create("Trailer", &root);
            trailer.transform().setLocalPosition(tractor.anchorPosition(models::anchorName::Hitch) -
                                                 tank.anchorPosition(models::anchorName::KingPin));
            models::assembleVehicle(tank, &trailer);
        });
    return t;
}

/// The hub's finish cut-scene object: its camera, the truck models and the camera moves.
void finishCutScene(Object& root) {
    Object& o = Object::create("finishAnimationController", &root);
    Object& cam = Object::create("Camera", &o);
    cam.tag = "MainCamera";
    cam.addWith<Camera>([](Camera& c) {
        c.fieldOfView = 55;
        c.farClipPlane = 400;
        c.priority = 7;
    });
    cam.setActive(false);
    auto& f = o.addWith<finishAnimationController>([&](finishAnimationController& c) {
        c.Camera = cam.ref();
        // Whichever vehicle index the garage kept, the model is the tanker rig.
        for (int i = 0; i < 13; ++i) c.TruckPrefab.push_back(rigModelTemplate());
        c.CameraPos = {{}, {}, {}, {}, {}};
        c.targetPositions = {{}, {}, {}, {}, {}};
        c.delayTimes = {0, 0, 0, 0, 0};
        c.timeToReachTargets = {0, 5, 3, 2.5f, 2};
        c.tempDelay = 0.5f;
    });
    (void)f;
    o.setActive(false);
    if (auto hub = GameManager::instance) hub->finishAnimationController = o.ref();
}

}  // namespace

int tankerLevelCount() { return int(tankerLevels().size()); }

void buildOilTankerMode(Object& root) {
    Object& mo = Object::create("LevelManager", &root);
    auto& manager = mo.add<LevelManager>();
    const auto rows = tankerLevels();
    for (size_t i = 0; i < rows.size(); ++i) buildRouteLevel(root, manager, int(i) + 1, rows[i]);
    finishCutScene(root);
}

}  // namespace hy::content::levels
