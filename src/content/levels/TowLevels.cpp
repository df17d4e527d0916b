// The tow-truck mode: broken-down cars at the kerb across town, each hooked up where it stands and towed to
// the repair garage or the pound. The levels are rows of data; one builder turns a row into a level.
#include "content/levels/TowLevels.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/levels/EquipmentVehicles.h"
#include "content/levels/GarbageVehicles.h"
#include "content/levels/LevelExtras.h"
#include "content/levels/LevelKit.h"
#include "content/levels/RouteLevels.h"
#include "content/levels/TowVehicles.h"
#include "content/levels/TruckCrane.h"
#include "content/models/Palette.h"
#include "content/world/District.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Show.h"
#include "game/levels/crane/LineRendererArrow.h"
#include "game/levels/helpers/SpawnOnEnable.h"
#include "game/levels/towArea.h"
#include "game/levels/towTruckReferences.h"
#include "game/navigation/Navigator.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/TowTruckController.h"
#include "game/vehicles/controllers/crane/CranePickable.h"
#include "game/vehicles/controllers/crane/RopeControllerSimple.h"

namespace hy::content::levels {

namespace {

using tow::TruckKind;

/// The crane truck's work on a level: once the crane's controls show at a car, the crane comes off its rest
/// and its guide line points at the car; a car let down onto the bed rides there to the yard, where the
/// crane lifts it off again onto its place; then the crane goes back to its rest and the truck drives on,
/// or the level is won.
class TowCraneJob : public TruckCraneJob {
public:
    /// Where each car is set down in its yard; shown by the drop-off area.
    List<Ref<Object>> slots;

protected:
    void onUpdate() override {
        auto gm = GameManager::instance;
        if (!gm || working_ || car_ >= loads.size() || !crane || !isShown(gm->TowTruck2Controls)) return;
        // The bed takes a car only at the roadside; in the yard the car lifted off it goes to its place there.
        if (Ref<Object> bed = bedSlot())
            if (auto box = bed->get<BoxCollider>()) box->setEnabled(!onBed_);
        beginWork(loads[car_]);
        // The truck is where the route led: its beacon, standing on the truck, would hang in the work view
        // over the hook and the car. The crane's guide line shows the way now; the next stop sets a route again.
        if (gm->navigator) gm->navigator->StopNavigation();
    }

private:
    Ref<Object> bedSlot() const {
        auto holder = TowTruckController::Instance;
        return holder && holder->CarPos.count() > 0 ? holder->CarPos[0] : Ref<Object>();
    }

    void picked(size_t i) override {
        if (!working_ || i != car_ || !crane) return;
        Ref<Object> to = onBed_ ? slots[i] : bedSlot();
        if (to) crane->ChangeTarget(to->transform());
        start(hangUnderHook(i));
    }

    /// Runs a frame after the drop, once the car has been put on the slot that took it.
    Routine dropped(size_t i) override {
        co_await nextFrame();
        if (!working_ || i != car_ || !crane || !loads[i]) co_return;
        Ref<Object> car = loads[i];
        Ref<Object> bed = bedSlot();
        const bool onTheBed = bed && car->parent() && car->parent()->parent() == bed;
        if (onTheBed == onBed_) {
            // Back where it came from: it may be lifted again.
            if (auto pick = car->get<CranePickable>()) pick->oneTimePickup = false;
            crane->ChangeTarget(car->transform());
            co_return;
        }
        crane->CompleteTask();
        working_ = false;
        auto gm = GameManager::instance;
        auto level = LevelData::instance;
        if (!onBed_) {
            // On the bed: the truck takes it to the yard.
            onBed_ = true;
            putAway(gm);
            if (level) level->NextDestination();
            co_return;
        }
        onBed_ = false;
        ++car_;
        if (level && level->reachedLastDestination()) {
            crane->Complete();
            co_return;
        }
        putAway(gm);
        if (gm) gm->smallWinSound();
        if (level) level->NextDestination();
        if (gm) gm->truckActive();
    }

    /// The controls off, the driving view back, the truck free to drive, and the crane to its rest.
    void putAway(const Ref<GameManager>& gm) {
        if (gm) {
            setShown(gm->TowTruck2Controls, false);
            setShown(gm->truckCamera, true);
            if (gm->Player)
                if (auto rb = gm->Player->get<Rigidbody>()) rb->isKinematic = false;
        }
        if (auto tc = TruckController::instance) setShown(tc->childCamera, false);
        // The guide line keeps its last two points when the work ends: it would hang in the street behind.
        if (crane && crane->rendererArrow) crane->rendererArrow->disableLineRenderer();
        putCraneAway();
    }

    size_t car_ = 0;
    bool onBed_ = false;
};

/// How the level-start flight comes to the first car. The car stands at the kerb on the right of its street:
/// the street's middle is open sky whatever stands along it, and so is the junction ahead of the car.
enum class Flight {
    /// Down the street from high behind the car, settling behind it.
    Behind,
    /// Back over the junction ahead, settling ahead of the car over the far lane.
    Ahead,
    /// From high over the far side of the street, settling beside the car: only where the far side is low.
    Across,
};

/// A car to fetch: where it broke down and where it goes.
struct TowJob {
    Pose car;
    Color paint = palette::paintBlue;
    /// The truck's pose at the drop-off; the car stands behind it.
    Pose dropOff;
};

struct TowLevel {
    TruckKind kind = TruckKind::SlidingArm;
    std::string description;
    Pose truck;
    /// Where the driver starts on foot: metres from the cab door along the truck (behind it when negative).
    float walkFrom = -5.5f;
    /// Metres out to the left of the truck's side that the driver starts, facing across at the cab (0: along
    /// the side, facing the door). With `walkFrom` near 0 the truck is seen side on.
    float walkAcross = 0;
    std::vector<TowJob> jobs;
    int clock = 0;
    std::vector<Vec3> gold;
    /// The level-start flight to the first car.
    Flight flight = Flight::Behind;
    bool teaches = false;
    /// Street clutter on the pavement beside the truck at the start, by `kerbsideClutter`'s variant; none if
    /// negative. For starts on streets with a parking strip.
    int clutter = -1;
    /// Dresses the start: look-only pieces made under the level's object, shown while the level plays.
    std::function<void(Object& level)> dressing;
};

constexpr Vec3 kTruckFootprint{2.5f, 0, 6.4f};
/// Lanes: the middle of a street's parking lane lies this far from the middle of the street.
constexpr float kKerb = 4.65f;
/// Market Avenue's outer lanes, beside its kerb.
constexpr float kAvenueKerbLane = 5.25f;
/// The kerb of a street with a parking strip: its lane and the strip from the middle.
constexpr float kParkingKerb = 5.8f;
/// The middle of a street's driving lane, from the middle of the street.
constexpr float kLaneMiddle = 1.75f;

Quat yawRotation(float yaw) { return euler(0, yaw, 0); }

/// A car parked at the kerb on the right of the traffic heading `yaw` along a street through (x, z).
Pose kerbside(float x, float z, float yaw) {
    const Quat r = yawRotation(yaw);
    const Vec3 right = r * Vec3(1, 0, 0);
    return {Vec3(x, 0, z) + right * kKerb, yaw};
}

/// The driving lane on the right of the traffic heading `yaw` along a street through (x, z).
Pose inLane(float x, float z, float yaw) {
    const Vec3 right = yawRotation(yaw) * Vec3(1, 0, 0);
    return {Vec3(x, 0, z) + right * kLaneMiddle, yaw};
}

/// A car broken down at the kerb `before` metres short of the junction at (x, z), for the traffic heading
/// `yaw`: the bays there are kept free of parked cars, so that a truck can pull in ahead of it.
Pose kerbBefore(float x, float z, float yaw, float before = 24) {
    const Vec3 fwd = yawRotation(yaw) * Vec3(0, 0, 1);
    const Pose p = kerbside(x, z, yaw);
    return {p.position - fwd * before, yaw};
}

/// Where the truck stands to hook the car up: ahead of it, its hook over the car's tow point.
Pose hookUpPose(TruckKind kind, Pose car) {
    const Quat r = yawRotation(car.yaw);
    Vec3 towPoint = car.position + r * tow::carTowPoint();
    Vec3 p = towPoint - r * tow::towPointBehind(kind);
    p.y = car.position.y;
    return {p, car.yaw};
}

/// A trigger box over the place where the truck stops, reaching back over the lane it arrives in.
void areaTrigger(Object& o, float toLane) {
    o.addWith<BoxCollider>([&](BoxCollider& b) {
        b.isTrigger = true;
        b.center = {toLane * 0.5f, 1.5f, 0.5f};
        b.size = {3.0f + std::abs(toLane), 3, 6.5f};
    });
}

Object& pickUpArea(Object& lo, int i, TruckKind kind, const TowJob& job) {
    const Pose at = hookUpPose(kind, job.car);
    Object& area = destination(lo, "TowArea" + std::to_string(i + 1), at, 3);
    area.addWith<towArea>([&](towArea& a) {
        a.towTruckPos = area.ref();
        a.towTruck1 = kind == TruckKind::SlidingArm;
        a.towTruck2 = kind == TruckKind::Crane;
        a.towTruck3 = kind == TruckKind::SwingingArm;
    });
    area.addWith<SpawnOnEnable>([&](SpawnOnEnable& s) { s.spawnedObject = area.findChild("Beacon"); });
    // The truck arrives in the lane on the left of the kerb.
    areaTrigger(area, -2.9f);
    return area;
}

/// The crane truck's drop-off: the truck is put in place as at a car, and the crane's controls show with
/// the car's place in the yard beside it.
Object& craneDropOffArea(Object& lo, int i, const TowJob& job, Object& slot) {
    Object& area = destination(lo, "DropOff" + std::to_string(i + 1), job.dropOff, 3.5f);
    area.addWith<towArea>([&](towArea& a) {
        a.towTruckPos = area.ref();
        a.towTruck1 = false;
        a.towTruck2 = true;
        a.pickupPoint = slot.ref();
    });
    area.addWith<SpawnOnEnable>([&](SpawnOnEnable& s) { s.spawnedObject = area.findChild("Beacon"); });
    areaTrigger(area, 0);
    if (auto b = area.get<BoxCollider>()) b->size = {7, 3, 9};
    return area;
}

/// Where a car stands behind a truck of `kind` that has been put in place for it.
Pose carBehind(TruckKind kind, Pose truck) {
    Vec3 p = truck.position + yawRotation(truck.yaw) * (tow::towPointBehind(kind) - tow::carTowPoint());
    p.y = truck.position.y;
    return {p, truck.yaw};
}

/// The crane the crane truck carries on the level, its work camera and hook, and the job that drives it.
void craneWork(LevelData& level, const List<Ref<Object>>& cars, const List<Ref<Object>>& slots) {
    Object& lo = level.object();
    Ref<Object> camera;
    MobileCraneController& crane = equipment::truckCrane(lo, "TowCrane", &camera, 0.5f);
    level.attachCranePart = true;
    level.cranePart = crane.object().ref();
    lo.addWith<towTruckReferences>([&](towTruckReferences& r) {
        r.childCamera = camera;
        r.hook = crane.hook;
    });
    lo.addWith<TowCraneJob>([&](TowCraneJob& j) {
        j.crane = Ref<MobileCraneController>(&crane);
        j.loads = cars;
        j.slots = slots;
        j.hook = crane.hook;
        j.tip = crane.object().findDeep("BoomTip");
    });
    // The crane works only at the cars: until then it rests on the truck with its controls away.
    crane.setEnabled(false);
}

Object& dropOffArea(Object& lo, int i, const TowJob& job) {
    Object& area = destination(lo, "DropOff" + std::to_string(i + 1), job.dropOff, 3.5f);
    area.addWith<DetachTrailer>([&](DetachTrailer& d) { d.Pos = area.ref(); });
    area.addWith<SpawnOnEnable>([&](SpawnOnEnable& s) { s.spawnedObject = area.findChild("Beacon"); });
    areaTrigger(area, 0);
    if (auto b = area.get<BoxCollider>()) b->size = {7, 3, 9};
    return area;
}

/// A flight to `at` that starts high and settles near it, looking at it.
Shot shotOf(Pose at, Flight flight = Flight::Across) {
    const Quat r = yawRotation(at.yaw);
    const Vec3 p = at.position;
    const Vec3 look = p + Vec3(0, 0.8f, 0);
    switch (flight) {
        case Flight::Behind:
            return {p + r * Vec3(-kKerb, 26, -46), p + r * Vec3(-kKerb + 1, 5, -13), look};
        case Flight::Ahead:
            return {p + r * Vec3(-kKerb + 1, 24, 34), p + r * Vec3(-kKerb - 3.5f, 5, 9), look};
        case Flight::Across:
            break;
    }
    return {p + r * Vec3(-18, 22, -30), p + r * Vec3(-7, 4, -11), look};
}

void buildTowLevel(Object& root, LevelManager& manager, int number, const TowLevel& row) {
    LevelData& level = levelObject(root, "Level" + std::to_string(number), row.description);
    Object& lo = level.object();
    if (row.clutter >= 0) {
        // On the pavement just ahead of the truck, which stands in its lane.
        const Vec3 at = row.truck.position + yawRotation(row.truck.yaw) * Vec3(kParkingKerb + 0.3f - kLaneMiddle, 0, 2);
        garbage::kerbsideClutter(lo, "StartClutter", {at, row.truck.yaw}, row.clutter);
    }
    if (row.dressing) row.dressing(lo);
    ownVehicle(level, tow::towTruckTemplate(row.kind), row.truck, kTruckFootprint);
    levelClock(level, row.clock);
    // The driver starts on foot a few steps behind or ahead of the cab door, along the truck's side, facing
    // the door, or out to its left looking across at the cab, and walks to it.
    const Quat truckTurn = yawRotation(row.truck.yaw);
    const Vec3 door = row.truck.position + truckTurn * Vec3(-1.7f, 0, 1.3f);
    const Vec3 walker = door + truckTurn * Vec3(-row.walkAcross, 0, row.walkFrom);
    const float facing = row.walkAcross > 0 ? glm::degrees(std::atan2(door.x - walker.x, door.z - walker.z))
                                            : row.truck.yaw + (row.walkFrom < 0 ? 0.f : 180.f);
    startOnFoot(level, {walker, facing});
    static const Color paints[] = {palette::paintBlue, palette::paintGreen, palette::paintSilver,
                                   palette::paintTeal, palette::paintWhite, palette::paintOrange};
    Ref<Object> last;
    const bool crane = row.kind == TruckKind::Crane;
    List<Ref<Object>> cars, slots;
    for (size_t i = 0; i < row.jobs.size(); ++i) {
        const TowJob& job = row.jobs[i];
        const std::string n = std::to_string(i + 1);
        const Color paint = job.paint == palette::paintBlue ? paints[(size_t(number) + i) % 6] : job.paint;
        Object* dropArea = nullptr;
        if (crane) {
            cars.push_back(tow::liftableCar(lo, "BrokenCar" + n, job.car, paint).ref());
            Object& slot = tow::carSlot(lo, "YardSlot" + n, carBehind(row.kind, job.dropOff));
            slot.setActive(false);
            slots.push_back(slot.ref());
            dropArea = &craneDropOffArea(lo, int(i), job, slot);
        } else {
            tow::brokenDownCar(lo, "BrokenCar" + n, job.car, paint);
            dropArea = &dropOffArea(lo, int(i), job);
        }
        Object& pick = pickUpArea(lo, int(i), row.kind, job);
        Object& drop = *dropArea;
        level.DestinationLocations.push_back(pick.ref());
        level.DestinationLocations.push_back(drop.ref());
        if (i == 0) {
            const Shot s = shotOf(job.car, row.flight);
            objectiveCutScene(pick, s.from, s.to, s.lookAt);
        }
        // After each hook-up the flight over the way to the drop-off opens driving again.
        const Shot d = shotOf(job.dropOff);
        objectiveCutScene(drop, d.from, d.to, d.lookAt, 2.5f);
        last = drop.ref();
    }
    level.EndingPoint = last;
    if (crane) craneWork(level, cars, slots);
    for (Vec3 g : row.gold) goldPickup(lo, g);
    if (row.teaches)
        lo.addWith<FirstLevelTutorial>([&](FirstLevelTutorial& t) {
            t.FirstTimeCharControlGesture = true;
            t.FirstTimeUserGetinVehicleTut = true;
        });
    manager.levels.push_back(lo.ref());
}

TowLevel towRow(TruckKind kind, const char* description) {
    TowLevel r;
    r.kind = kind;
    r.description = description;
    return r;
}

std::vector<TowLevel> towLevels() {
    using K = TruckKind;
    static const world::District d = world::city();
    const world::Site* yard = d.site(world::siteName::TowYard);
    const Vec3 pound = yard ? yard->position : Vec3(450, 0, -50);
    // Both yards are entered by their gates. A car brought last is set down straight in from the gate; one
    // brought before another is set down after a turn round the yard, so that the truck faces the gate again.
    // The repair garage's yard, behind High Street: in front of the workshop, heading west straight in from
    // the gate, or heading east back towards it.
    const Pose garageDrop{{-55, 0, -152}, -90};
    const Pose garageDropFirst{{-40, 0, -138}, 90};
    // In the pound: heading east along a row straight in from the gate.
    auto poundDrop = [&](int row) { return Pose{pound + Vec3(6, 0, -12.f + float(row) * 12.f), 90}; };
    std::vector<TowLevel> out;

    // 1: walk to the wrecker on Mill Street, fetch the car on North Street and bring it to the garage.
    {
        TowLevel r = towRow(K::SlidingArm,
                            "A car has broken down on North Street. Hook it up with the sliding arm and tow it to "
                            "the repair garage.");
        r.truck = inLane(-80, -30, 0);
        r.clutter = 0;
        r.jobs = {{kerbBefore(0, 100, 90), palette::paintBlue, garageDrop}};
        r.teaches = true;
        r.flight = Flight::Ahead;
        out.push_back(r);
    }
    // 2: the wheel lift up Station Street, and the car to the pound.
    {
        TowLevel r = towRow(K::SwingingArm,
                            "Take the wheel lift up Station Street, swing the arm under the stranded car and bring "
                            "it to the pound.");
        // The truck waits at the kerb of Station Street above Market Avenue, across from the repair stop, with
        // bags put out on the pavement ahead of it, and the driver comes up from behind it on its left, seeing
        // the wheel lift three-quarters from behind with the street running on up to the houses, where it
        // waited side on out in the driving lane below the avenue.
        r.truck = kerbside(80, 30, 0);
        r.walkFrom = -5;
        r.walkAcross = 2.5f;
        const Pose truck = r.truck;
        r.dressing = [=](Object& level) {
            const Vec3 at = truck.position + yawRotation(truck.yaw) * Vec3(kParkingKerb + 0.3f - kKerb, 0, 2);
            garbage::kerbsideClutter(level, "StartClutter", {at, truck.yaw}, 3);
        };
        r.jobs = {{kerbBefore(80, 100, 0), palette::paintBlue, poundDrop(0)}};
        out.push_back(r);
    }
    // 3: the wheel lift from the pumps of the fuel station on North Street, the driver ahead of the cab on its
    // left looking back at it under the canopy, where level 7 opens side on to its truck at a repair stop; up
    // Station Street to Elm Road among the houses, the car down Mill Street to the garage.
    {
        TowLevel r = towRow(K::SwingingArm,
                            "A car has stopped on Elm Road among the houses. Bring it down Mill Street to the "
                            "garage.");
        const world::Site* pumps = d.site(world::siteName::FuelStationNorthStreet);
        r.truck = {pumps ? pumps->position + Vec3(-2, 0, 0) : Vec3(58, 0, 100 - kKerb), 90};
        r.walkFrom = 5;
        r.walkAcross = 3;
        r.jobs = {{kerbBefore(-80, 190, -90), palette::paintBlue, garageDrop}};
        r.flight = Flight::Across;
        out.push_back(r);
    }
    // 4: the wrecker from the repair stop on Oak Road, among the houses, along it to the car at its east end,
    // to the pound.
    {
        TowLevel r = towRow(K::SlidingArm,
                            "Up to Oak Road at the top of town for a car that will not start, then all the way to "
                            "the pound.");
        // The wrecker waits at the repair stop on Oak Road, and the driver comes back to it from ahead on its
        // left, seeing it three-quarters from the front under the stop's canopy, where it waited side on out in
        // the driving lane at the road's west end and level 6 opens behind its wrecker among the houses.
        const world::Site* repair = d.site(world::siteName::RepairStationOakRoad);
        r.truck = {repair ? repair->position + Vec3(-2, 0, 0) : Vec3(38, 0, 280 - kKerb), 90};
        r.walkFrom = 5;
        r.walkAcross = 3.5f;
        r.jobs = {{kerbBefore(160, 280, 90), palette::paintBlue, poundDrop(2)}};
        r.flight = Flight::Ahead;
        out.push_back(r);
    }
    // 5: the wheel lift to the east end of Elm Road, to the pound.
    {
        TowLevel r =
            towRow(K::SwingingArm, "A car has broken down at the east end of Elm Road. Take it round to the pound.");
        // The truck waits at the kerb of High Street among the houses, with bins and bags put out on the pavement
        // ahead of it, where it waited out in the driving lane.
        r.truck = kerbside(0, 130, 0);
        // The driver walks back to the cab from ahead of it, seeing it three-quarters from the front with High
        // Street running on behind it, where level 9 opens on its wheel lift from behind.
        r.walkFrom = 6;
        r.walkAcross = 1.5f;
        const Pose truck = r.truck;
        r.dressing = [=](Object& level) {
            const Vec3 at = truck.position + yawRotation(truck.yaw) * Vec3(kParkingKerb + 0.3f - kKerb, 0, 2);
            garbage::kerbsideClutter(level, "StartClutter", {at, truck.yaw}, 0);
        };
        r.jobs = {{kerbBefore(160, 190, 90), palette::paintBlue, poundDrop(2)}};
        r.flight = Flight::Across;
        out.push_back(r);
    }
    // 6: against the clock: the wrecker from the west end of Elm Road, the driver behind it on its left, to the
    // west end of Oak Road, back to the garage.
    {
        TowLevel r = towRow(K::SlidingArm,
                            "The garage closes soon. Fetch the car stuck at the west end of Oak Road and have it in "
                            "the garage's yard before the clock runs out.");
        r.truck = inLane(-120, 190, 90);
        // The driver comes up from behind the wrecker on its left, the arm three-quarters from behind, among the
        // houses, where level 8 does so on the avenue downtown.
        r.walkFrom = -5;
        r.walkAcross = 2.5f;
        r.clutter = 2;
        r.jobs = {{kerbBefore(-160, 280, -90), palette::paintBlue, garageDrop}};
        r.clock = 360;
        r.flight = Flight::Across;
        out.push_back(r);
    }
    // 7: the wheel lift from the repair stop on Station Street, down to Market Avenue, up High Street among the
    // houses, and across town to the pound. The driver stands out in the street on the truck's left and sees it
    // side on under the stop's canopy with the shops behind, where it was met head-on from well ahead, level 3
    // opens three-quarters from the front at its pumps, level 4 so at its own repair stop and level 2 behind its
    // truck further up the street.
    {
        TowLevel r = towRow(K::SwingingArm,
                            "A car has given up on High Street, just below Elm Road among the houses. Take the wheel "
                            "lift up there and bring it all the way to the pound.");
        const world::Site* repair = d.site(world::siteName::RepairStationStationStreet);
        r.truck = {repair ? repair->position + Vec3(0, 0, 2) : Vec3(80 - kKerb, 0, 52), 180};
        r.walkFrom = 1;
        r.walkAcross = 4.5f;
        r.jobs = {{kerbBefore(0, 190, 0), palette::paintBlue, poundDrop(1)}};
        r.flight = Flight::Ahead;
        out.push_back(r);
    }
    // 8: two cars in turn for the garage: from the kerb lane of Market Avenue, heading west, down High Street
    // just up from the garage, then Mill Street. The driver comes up from behind the wrecker on its left, the
    // sliding arm three-quarters from behind and the avenue's shops running on ahead, where level 7 opens beside
    // the repair stop on Station Street.
    {
        TowLevel r = towRow(K::SlidingArm,
                            "Two cars for the garage today. Tow the one on High Street first, then go back for the "
                            "one on Mill Street.");
        r.truck = {{50, 0, kAvenueKerbLane}, -90};
        r.walkFrom = -5.5f;
        r.walkAcross = 3;
        r.jobs = {{kerbBefore(0, -100, 180), palette::paintBlue, garageDropFirst},
                  {kerbBefore(-80, -100, 180), palette::paintBlue, garageDrop}};
        out.push_back(r);
    }
    // 9: the wheel lift east along South Street to its end, and on out to the pound.
    {
        TowLevel r = towRow(K::SwingingArm,
                            "A car has broken down at the east end of South Street. Take it out past the ring road "
                            "to the pound.");
        // The truck waits in the repair garage's yard behind High Street, facing the yard's way out, and the driver
        // comes up from behind it on its left, seeing the wheel lift three-quarters from behind with a row of cars
        // waiting for the workshop and the way out to High Street ahead, where it waited out on South Street and
        // level 3 opens on its truck under a fuel station's canopy.
        r.truck = {{-28, 0, -149}, 90};
        r.walkFrom = -5;
        r.walkAcross = 3;
        r.dressing = [](Object& level) { parkedCars(level, {{-14, 0, -141}, 180}, 3, 5); };
        r.jobs = {{kerbBefore(160, -100, 90), palette::paintBlue, poundDrop(1)}};
        r.flight = Flight::Across;
        out.push_back(r);
    }
    // 10: two cars in turn against the clock: South Street, then Station Street, both to the garage.
    {
        TowLevel r = towRow(K::SwingingArm,
                            "The garage wants two cars before it closes: the one on South Street, then the one on "
                            "Station Street. Bring them in one at a time before the clock runs out.");
        r.truck = inLane(80, -40, 180);
        // The driver comes back to the cab from ahead on its left, looking back at it.
        r.walkFrom = 5;
        r.walkAcross = 3;
        r.jobs = {{kerbBefore(0, -100, -90), palette::paintBlue, garageDropFirst},
                  {kerbBefore(80, -100, 180), palette::paintBlue, garageDrop}};
        r.clock = 430;
        r.flight = Flight::Ahead;
        out.push_back(r);
    }
    // 11: the crane truck from the kerb lane of Market Avenue, heading east, the driver across the avenue
    // looking at the truck side on before the shops; up Station Street to the east end of North Street: lift
    // the car onto the bed, and off again in the garage's yard.
    {
        TowLevel r = towRow(K::Crane,
                            "This car cannot be towed: lift it onto the crane truck's bed with the crane, and set it "
                            "down in the garage's yard.");
        r.truck = {{20, 0, -kAvenueKerbLane}, 90};
        r.walkFrom = 0.5f;
        r.walkAcross = 5;
        r.jobs = {{kerbBefore(160, 100, 90), palette::paintBlue, garageDrop}};
        out.push_back(r);
    }
    // 12: the crane truck from the warehouse yard off West Road, facing out of its gate with the driver ahead of
    // the cab looking back at the warehouse; up West Road, along North Street and left up Mill Street among
    // the houses, back down to the garage.
    {
        TowLevel r = towRow(K::Crane,
                            "A car with a broken axle on Mill Street, up among the houses. Crane it onto the bed and "
                            "bring it down to the garage.");
        r.truck = {{-141, 0, 50}, -90};
        r.walkFrom = 5.5f;
        r.jobs = {{kerbBefore(-80, 190, 0), palette::paintBlue, garageDrop}};
        r.flight = Flight::Ahead;
        out.push_back(r);
    }
    // 13: against the clock: out of the tower building site south of town, facing its gate onto High Street
    // with the driver ahead of the cab on its left, looking back past the truck into the site; up High Street,
    // along South Street and up Station Street downtown, out to the pound.
    {
        TowLevel r = towRow(K::Crane,
                            "The pound closes its gate soon. Crane the car on Station Street onto the bed and have it "
                            "in the pound before the clock runs out.");
        r.truck = {{34, 0, -155}, -90};
        r.walkFrom = 5;
        r.walkAcross = 3;
        // The builders' skip and a coned-off pile behind the truck, their cars parked beyond it and their store of
        // two site containers, one on the other.
        r.dressing = [](Object& level) {
            garbage::kerbsideClutter(level, "SiteSkip", {{42, 0, -161}, 0}, 1);
            garbage::kerbsideClutter(level, "SitePile", {{48, 0, -153}, 0}, 3);
            parkedCars(level, {{44, 0, -146}, 180}, 3, 3);
            stackedContainers(level, {{58, 0, -156}, 90}, 1, 2, 4);
        };
        r.jobs = {{kerbBefore(80, 0, 0), palette::paintBlue, poundDrop(1)}};
        r.clock = 315;
        out.push_back(r);
    }
    // 14: two cars in turn for the garage: South Street, then Mill Street.
    {
        TowLevel r = towRow(K::Crane,
                            "Two wrecks for the garage: the one on South Street first, then the one on Mill Street. "
                            "Crane each onto the bed and set it down in the yard.");
        r.truck = inLane(160, -60, 180);
        // The driver comes up East Road from behind the bed, seeing the crane over it with the road running
        // down to South Street, where level 11 opens side on to its truck and levels 12 and 13 from ahead.
        r.walkFrom = -7;
        r.walkAcross = 1;
        r.jobs = {{kerbBefore(80, -100, -90), palette::paintBlue, garageDropFirst},
                  {kerbBefore(-80, -100, 180), palette::paintBlue, garageDrop}};
        r.flight = Flight::Ahead;
        out.push_back(r);
    }
    // 15: the last one, against the clock: from the pumps of the fuel station on Elm Road among the houses, east
    // to High Street, down to North Street and up Station Street, all the way to the pound. The driver comes
    // across the road to it, the crane truck side on before the pumps and their canopy, where level 14 opens
    // behind its truck and level 13 ahead of it in a building site's yard.
    {
        TowLevel r = towRow(K::Crane,
                            "The last job of the day: the car on Station Street by the houses goes to the pound, and "
                            "the pound closes soon. Crane it on and beat the clock.");
        const world::Site* pumps = d.site(world::siteName::FuelStationElmRoad);
        r.truck = {pumps ? pumps->position + Vec3(-2, 0, 0) : Vec3(-42, 0, 190 - kKerb), 90};
        r.walkFrom = 0.5f;
        r.walkAcross = 5;
        r.jobs = {{kerbBefore(80, 190, 0), palette::paintBlue, poundDrop(2)}};
        // A third more time than the drive takes, its waits at red lights included.
        r.clock = 455;
        r.flight = Flight::Across;
        out.push_back(r);
    }
    return out;
}

}  // namespace

int towLevelCount() { return int(towLevels().size()); }

int towLevelTruck(int number) {
    const auto rows = towLevels();
    return number >= 1 && number <= int(rows.size()) ? int(rows[size_t(number - 1)].kind) : 0;
}

void buildTowTruckMode(Object& root) {
    Object& mo = Object::create("LevelManager", &root);
    auto& manager = mo.add<LevelManager>();
    const auto rows = towLevels();
    for (size_t i = 0; i < rows.size(); ++i) buildTowLevel(root, manager, int(i) + 1, rows[i]);
}

}  // namespace hy::content::levels
