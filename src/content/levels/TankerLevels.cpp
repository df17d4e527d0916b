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
    const world::District d = world::city();
    // Every run starts at the refinery, in the lane that runs north from the tank farm to its gate, and
    // fills up at the loading gantry on that lane before heading for town.
    const world::Site* gate = d.site(world::siteName::RefineryGate);
    const Vec3 lane = gate->position;
    const TankerStop fill{{lane + Vec3(0, 0, -24), 0}, true};
    const Pose coupled{lane + Vec3(0, 0, -52), 0};
    const Pose waitingTanker{lane + Vec3(0, 0, -56), 0};
    const Pose waitingTractor{lane + Vec3(0, 0, -35.5f), 0};
    const Pose driver{lane + Vec3(-7, 0, -40), 40};
    const Shot atTheGantry{fill.at.position + Vec3(-34, 24, -30), fill.at.position + Vec3(-12, 7, -10),
                           fill.at.position + Vec3(0, 1, 0)};
    // Where the depot's cut-scene takes over: just inside the gates of the depot and of the warehouse lot.
    const Pose depotFinish{{120, 0, -80}, 0};
    const Pose lotFinish{{-140, 0, 50}, 90};
    auto coupledAtRefinery = [&](const char* description) {
        RouteLevel r = tanker(S::Coupled, description);
        r.truck = coupled;
        r.stops = {fill};
        r.shot = atTheGantry;
        return r;
    };
    auto hookUpAtRefinery = [&](const char* description) {
        RouteLevel r = tanker(S::HookUp, description);
        r.truck = waitingTractor;
        r.character = driver;
        r.trailer = waitingTanker;
        r.stops = {fill};
        r.shot = atTheGantry;
        return r;
    };
    std::vector<RouteLevel> out;

    {
        // The first run stays at the refinery: fill up, then out through the gate into the bay beyond it.
        RouteLevel r = coupledAtRefinery(
            "Fill your tanker at the refinery's gantry, then drive out through the gate and park in the bay beyond "
            "it.");
        r.bay = {lane + Vec3(kLane, 0, 22), 0};
        r.teaches = true;
        out.push_back(r);
    }
    {
        RouteLevel r = hookUpAtRefinery(
            "Back onto the empty tanker at the refinery, fill it at the gantry and park it at the top of High "
            "Street.");
        r.bay = {{kLane, 0, 72}, 0};
        out.push_back(r);
    }
    {
        RouteLevel r = coupledAtRefinery(
            "Fill up at the refinery, deliver the fuel to the depot on Market Avenue and park on Station Street.");
        r.stops.push_back({{{40, 0, -kOuter}, 90}, false});
        r.bay = {{80 + kLane, 0, 50}, 0};
        out.push_back(r);
    }
    {
        RouteLevel r = coupledAtRefinery("Fill up at the refinery and bring the fuel to the depot in town.");
        r.bay = depotFinish;
        r.refineryFinish = true;
        out.push_back(r);
    }
    {
        RouteLevel r = hookUpAtRefinery(
            "Take the refinery's tanker, fill it, drop fuel on Station Street and bring the rest to the depot.");
        r.stops.push_back({{{80 - kLane, 0, 40}, 180}, false});
        r.bay = depotFinish;
        r.refineryFinish = true;
        out.push_back(r);
    }
    {
        RouteLevel r = coupledAtRefinery("Fill up, empty at the depot on Market Avenue, then park on West Road.");
        r.stops.push_back({{{-40, 0, kOuter}, -90}, false});
        r.bay = {{-160 - kLane, 0, -60}, 180};
        out.push_back(r);
    }
    {
        RouteLevel r = coupledAtRefinery(
            "Fill up and deliver on High Street before the clock runs out; then park on North Street.");
        r.stops.push_back({{{kLane, 0, 40}, 0}, false});
        r.bay = {{-120, 0, 100 + kLane}, -90};
        r.clock = 290;
        out.push_back(r);
    }
    {
        RouteLevel r = hookUpAtRefinery(
            "Against the clock: take the refinery's tanker, fill it, drop fuel on the avenue and finish at the "
            "warehouse.");
        r.stops.push_back({{{-120, 0, kOuter}, -90}, false});
        r.bay = lotFinish;
        r.refineryFinish = true;
        r.clock = 355;
        out.push_back(r);
    }
    {
        RouteLevel r = coupledAtRefinery("Fill up, make two drops across town, then find the tight bay on East Road.");
        r.stops.push_back({{{80 - kLane, 0, -50}, 180}, false});
        r.stops.push_back({{{145, 0, -100 - kLane}, 90}, false});
        r.bay = {{160 + kLane, 0, 50}, 0};
        r.baySize = {3.3f, 21};
        out.push_back(r);
    }
    {
        RouteLevel r = coupledAtRefinery("The last run: fill up, two drops and the depot before the clock runs out.");
        r.stops.push_back({{{-80 - kLane, 0, 40}, 180}, false});
        r.stops.push_back({{{40, 0, -100 - kLane}, 90}, false});
        r.bay = depotFinish;
        r.refineryFinish = true;
        r.clock = 415;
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
