// The oil-tanker mode: fill at the refinery gantries, empty at the fuel depots, and finish in a bay or in
// the depot's cut-scene.
#include "content/levels/TankerLevels.h"

#include <cmath>

#include "content/levels/CargoVehicles.h"
#include "content/levels/GarbageVehicles.h"
#include "content/levels/LevelExtras.h"
#include "content/levels/LevelKit.h"
#include "content/levels/RouteLevels.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/Trailers.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/world/District.h"
#include "engine/physics/Collider.h"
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

/// Where a run starts in the refinery: the rig (or the tractor, with its tanker waiting behind it), the driver
/// of a hook-up start, and the gantry it fills at on its way to the gate.
struct RefineryStart {
    Pose truck;
    Pose tanker;
    Pose driver;
    TankerStop fill;
};

/// A point `ahead` metres along a heading and `right` metres to its right.
Vec3 along(Pose p, float ahead, float right = 0) { return p.position + euler(0, p.yaw, 0) * Vec3(right, 0, ahead); }

/// The driver of a hook-up start: on the tractor's left, `ahead` metres along it and `out` metres off its side,
/// facing it.
Pose driverBeside(Pose truck, float ahead, float out) {
    const Vec3 at = along(truck, ahead, -out);
    const Vec3 to = truck.position - at;
    return {at, glm::degrees(std::atan2(to.x, to.z))};
}

/// A start `ahead` metres before the gantry, in line with it: the rig (or the tractor, with its tanker 20.5 m
/// behind) and its driver.
RefineryStart startBefore(Pose gantry, float ahead, float driverAhead, float driverOut) {
    RefineryStart s;
    s.fill = {gantry, true};
    s.truck = {along(gantry, -ahead), gantry.yaw};
    s.tanker = {along(s.truck, -20.5f), gantry.yaw};
    s.driver = driverBeside(s.truck, driverAhead, driverOut);
    return s;
}

/// The objective camera's flight onto a gantry, from behind and to the left of the rig.
Shot flightOnto(const TankerStop& stop) {
    const Pose& g = stop.at;
    return {along(g, -30, -34) + Vec3(0, 24, 0), along(g, -10, -12) + Vec3(0, 7, 0), along(g, 0) + Vec3(0, 1, 0)};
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

/// A rig standing in the refinery's yard, as others wait their turn at the gantries: the look-only model with
/// a solid box round it.
void parkedRig(Object& level, Pose at) {
    Object& rig = instantiate(rigModelTemplate(), &level);
    rig.name = "ParkedRig";
    rig.transform().setPose(at.position, euler(0, at.yaw, 0));
    rig.addWith<BoxCollider>([](BoxCollider& b) {
        b.center = {0, 1.9f, -7.2f};
        b.size = {2.6f, 3.8f, 21.5f};
    });
}

std::vector<RouteLevel> tankerLevels() {
    const world::District d = world::city();
    const world::Site* gate = d.site(world::siteName::RefineryGate);
    const Vec3 lane = gate->position;
    // The refinery's yard: the lane that runs north from the pipe rack to the gate; the yard road across the
    // front of the gate, between the day tanks; and the road along the back of the tank farm, beyond the
    // pipe rack, from which the rigs turn north between the tank groups and under the rack to the gantry.
    const Vec3 yardRoad = lane + Vec3(0, 0, -24);
    const Vec3 farmRoad = lane + Vec3(6, 0, -119);
    // In the lane, facing the gate: the rig well back, or the tractor just short of the gantry.
    const RefineryStart centre = startBefore({yardRoad, 0}, 28, 0, 7);
    const RefineryStart centreHookUp = startBefore({yardRoad, 0}, 11.5f, -4.5f, 7);
    // On the yard road, west from beside the east day tank or east from beside the west one.
    const RefineryStart fromEast = startBefore({yardRoad + Vec3(35, 0, 0), -90}, 25, 4, 6);
    // From the west the driver comes back to the cab from ahead of it on the yard side, seeing the rig
    // three-quarters from the front with the west day tank beyond its tanker, where from the tanker's tail the
    // tank stood in front of the view like a wall.
    const RefineryStart fromWest = startBefore({yardRoad + Vec3(-38, 0, 0), 90}, 27, 8, 10);
    // Along the back of the tank farm, to the gantry past the turn between the tank groups.
    const TankerStop farmGantry{{farmRoad + Vec3(0, 0, 71), 0}, true};
    auto farmStart = [&](float x, float yaw, float driverAhead, float driverOut) {
        RefineryStart s;
        s.fill = farmGantry;
        s.truck = {farmRoad + Vec3(x, 0, 0), yaw};
        s.tanker = {along(s.truck, -20.5f), yaw};
        s.driver = driverBeside(s.truck, driverAhead, driverOut);
        return s;
    };
    // From the east the driver comes back to the cab from well ahead of it.
    const RefineryStart farmWest = farmStart(-46, 90, 4, 6), farmEast = farmStart(54, -90, 12, 4.5f);
    // Between the tank groups, facing north up the lane to the same gantry under the pipe rack.
    RefineryStart betweenTanks;
    betweenTanks.fill = farmGantry;
    betweenTanks.truck = {farmRoad + Vec3(0, 0, 22.5f), 0};
    betweenTanks.tanker = {along(betweenTanks.truck, -20.5f), 0};
    // The driver comes back down the lane to the cab from well ahead of it, seeing the tractor head-on between the
    // tank groups with the empty tanker waiting behind it and the fields beyond, where level 8 opens on its rig
    // three-quarters from the front before the gantry and level 9 on its tractor's coupling from behind.
    betweenTanks.driver = driverBeside(betweenTanks.truck, 11, 3);
    // Just inside the gate west of the lane, facing the tank farm: the rig swings round in the front yard to
    // the middle gantry.
    RefineryStart westOfLane;
    westOfLane.fill = centre.fill;
    westOfLane.truck = {lane + Vec3(-25, 0, -30), 180};
    // On Refinery Road, coming down through the fields from the city to the gate; in at the gate, the rig
    // passes west of the middle gantry and swings round to it as from just inside.
    auto onTheRoad = [&](Vec3 at, float yaw) {
        RefineryStart s;
        s.fill = centre.fill;
        s.truck = {{at.x, world::groundHeight(d, at.x, at.z) + 0.1f, at.z}, yaw};
        return s;
    };
    const RefineryStart fromTheRoad = onTheRoad({-163.75f, 0, -495}, 177.6f);
    // Rigs waiting at the yard's own gantries, under the west and the east one.
    auto underGantry = [&](const char* name) {
        const world::Site* g = d.site(name);
        return Pose{along({g->position, g->yaw}, 12), g->yaw};
    };
    const Pose atWestGantry = underGantry(world::siteName::RefineryFill);
    const Pose atEastGantry = underGantry(world::siteName::RefineryEmpty);
    // Where the depot's cut-scene takes over: just inside the gates of the depot and of the warehouse lot.
    const Pose depotFinish{{120, 0, -80}, 0};
    const Pose lotFinish{{-140, 0, 50}, 90};
    auto coupledAt = [&](const RefineryStart& s, const char* description) {
        RouteLevel r = tanker(S::Coupled, description);
        r.truck = s.truck;
        r.stops = {s.fill};
        r.shot = flightOnto(s.fill);
        return r;
    };
    auto hookUpAt = [&](const RefineryStart& s, const char* description) {
        RouteLevel r = tanker(S::HookUp, description);
        r.truck = s.truck;
        r.character = s.driver;
        r.trailer = s.tanker;
        r.stops = {s.fill};
        r.shot = flightOnto(s.fill);
        return r;
    };
    std::vector<RouteLevel> out;

    {
        // The first run stays at the refinery: fill up, then out through the gate into the bay beyond it.
        RouteLevel r = coupledAt(
            centre,
            "Fill your tanker at the refinery's gantry, then drive out through the gate and park in the bay beyond "
            "it.");
        r.bay = {lane + Vec3(kLane, 0, 22), 0};
        r.teaches = true;
        out.push_back(r);
    }
    {
        RouteLevel r =
            hookUpAt(fromEast,
                     "Back onto the empty tanker at the refinery, fill it at the gantry and park it at the top of High "
                     "Street.");
        // The staff's cars parked in a row across the yard road beyond the tractor, between it and the gate's
        // lane, where level 6 opens on the same spot side on with another rig waiting there.
        r.dressing = [=](Object& level) { parkedCars(level, {along(r.truck, -1, 11), 180}, 4, 3); };
        r.bay = {{kLane, 0, 72}, 0};
        out.push_back(r);
    }
    {
        RouteLevel r = coupledAt(
            farmWest,
            "Fill up at the refinery, deliver the fuel to the depot on Market Avenue and park on Station Street.");
        // The driver walks back to the cab from ahead of it on the woods' side, seeing the rig three-quarters from
        // the front along the back of the tank farm with another rig waiting its turn for the gantry close behind
        // its tanker, where levels 1 and 4 open at the wheel behind the tank and level 8 on its rig head-on.
        r.start = S::OnFoot;
        r.character = driverBeside(r.truck, 8, 9);
        r.dressing = [=](Object& level) { parkedRig(level, {along(r.truck, -29), r.truck.yaw}); };
        r.stops.push_back({{{40, 0, -kOuter}, 90}, false});
        r.bay = {{80 + kLane, 0, 50}, 0};
        out.push_back(r);
    }
    {
        RouteLevel r = coupledAt(fromTheRoad, "Fill up at the refinery and bring the fuel to the depot in town.");
        r.bay = depotFinish;
        r.refineryFinish = true;
        out.push_back(r);
    }
    {
        RouteLevel r = hookUpAt(
            centreHookUp,
            "Take the refinery's tanker, fill it, drop fuel on Station Street and bring the rest to the depot.");
        // The driver walks up the lane from behind the empty tanker, seeing it from its tail with the tractor
        // beyond and the gate and the fields past it, where level 2 opens beside its tractor on the yard road;
        // other rigs wait their turn in the lanes either side, one of them on the driver's left, in the view's
        // middle, where the concrete between the tanker and the fence ran bare.
        r.character = driverBeside(r.truck, -28, 10);
        r.dressing = [=](Object& level) {
            parkedRig(level, {lane + Vec3(13, 0, -44), 0});
            parkedRig(level, {lane + Vec3(-12, 0, -40), 0});
        };
        r.stops.push_back({{{80 - kLane, 0, 40}, 180}, false});
        r.bay = depotFinish;
        r.refineryFinish = true;
        out.push_back(r);
    }
    {
        RouteLevel r = coupledAt(fromEast, "Fill up, empty at the depot on Market Avenue, then park on West Road.");
        // The driver comes across the yard to the cab from the rig's left, seeing the tank and the tractor side
        // on, where level 1 opens at the wheel at the gantry and level 9 ahead of its tractor among the tanks.
        r.start = S::OnFoot;
        r.character = driverBeside(r.truck, 9, 11);
        // Another rig waits its turn beside the yard road, ahead on the right.
        r.dressing = [=](Object& level) { parkedRig(level, {yardRoad + Vec3(50, 0, 9), -90}); };
        r.stops.push_back({{{-40, 0, kOuter}, -90}, false});
        r.bay = {{-160 - kLane, 0, -60}, 180};
        out.push_back(r);
    }
    {
        RouteLevel r = coupledAt(
            westOfLane, "Fill up and deliver on High Street before the clock runs out; then park on North Street.");
        // The driver comes up to the cab from beside the tanker's front, on the rig's left, seeing the tank close
        // by and the tractor three-quarters from behind with the tank farm and the west gantry beyond, where level
        // 1 opens at the wheel behind the tank, level 6 beside its rig and level 8 ahead of its rig.
        r.start = S::OnFoot;
        r.character = driverBeside(r.truck, -8, 6);
        // The staff's cars parked in a row on the rig's right, nose to the driver's way, clear of the rig's swing
        // round to the gantry on its left.
        const Pose staffCars{along(r.truck, 15, 5.5f), -90};
        r.dressing = [=](Object& level) {
            parkedRig(level, atWestGantry);
            parkedRig(level, {lane + Vec3(-45, 0, -22), 180});
            parkedCars(level, staffCars, 3, 2);
        };
        r.stops.push_back({{{kLane, 0, 40}, 0}, false});
        r.bay = {{-120, 0, 100 + kLane}, -90};
        // A third more time than the drive takes, its waits at red lights included.
        r.clock = 420;
        out.push_back(r);
    }
    {
        RouteLevel r = hookUpAt(
            fromWest,
            "Against the clock: take the refinery's tanker, fill it, drop fuel on the avenue and finish at the "
            "warehouse.");
        r.stops.push_back({{{-120, 0, kOuter}, -90}, false});
        r.bay = lotFinish;
        r.refineryFinish = true;
        r.clock = 355;
        out.push_back(r);
    }
    {
        RouteLevel r = hookUpAt(farmEast, "Fill up, make two drops across town, then find the tight bay on East Road.");
        // The driver comes up to the tractor from beside the empty tanker's front, seeing it from behind along the
        // back of the tank farm with its coupling ready, where it walked back to it from ahead as in level 3.
        r.character = driverBeside(r.truck, -14, 7);
        // Works on the far side of the road beyond the tractor: a skip and a coned-off pile.
        r.dressing = [=](Object& level) {
            garbage::kerbsideClutter(level, "RoadWorks", {farmRoad + Vec3(48, 0, 5.5f), -90}, 3);
            garbage::kerbsideClutter(level, "RoadWorks", {farmRoad + Vec3(60, 0, 5.5f), -90}, 1);
        };
        r.stops.push_back({{{80 - kLane, 0, -50}, 180}, false});
        r.stops.push_back({{{135, 0, -100 - kLane}, 90}, false});
        r.bay = {{160 + kLane, 0, 50}, 0};
        r.baySize = {3.3f, 21};
        out.push_back(r);
    }
    {
        RouteLevel r =
            hookUpAt(betweenTanks, "The last run: fill up, two drops and the depot before the clock runs out.");
        r.dressing = [=](Object& level) { parkedRig(level, atEastGantry); };
        r.stops.push_back({{{-80 - kLane, 0, 40}, 180}, false});
        r.stops.push_back({{{40, 0, -100 - kLane}, 90}, false});
        r.bay = depotFinish;
        r.refineryFinish = true;
        // A third more time than the drive takes, its waits at red lights included.
        r.clock = 590;
        out.push_back(r);
    }
    return out;
}

/// The hub's finish cut-scene object: its camera, the truck models and the camera moves.
void finishCutScene(Object& root) {
    Object& o = Object::create("finishAnimationController", &root);
    Object& cam = viewCamera(o, "Camera", 7, 0.3f, 400);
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
