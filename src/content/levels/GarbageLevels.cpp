// The garbage-truck mode: street bins across town emptied by the rear and side loaders, dirty streets swept,
// and loads tipped at the refuse depot. The levels are rows of data; one builder turns a row into a level.
#include "content/levels/GarbageLevels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/levels/EquipmentVehicles.h"
#include "content/levels/GarbageVehicles.h"
#include "content/levels/LevelExtras.h"
#include "content/levels/LevelKit.h"
#include "content/levels/RouteLevels.h"
#include "content/levels/TruckCrane.h"
#include "content/models/Palette.h"
#include "content/world/District.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Show.h"
#include "game/levels/firstPickable.h"
#include "game/levels/garbage/TrashArea.h"
#include "game/levels/helpers/SpawnOnEnable.h"
#include "game/vehicles/controllers/CleaningStreetScript.h"
#include "game/vehicles/controllers/GarbageTruckHydraulicController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/crane/CranePickable.h"

namespace hy::content::levels {

namespace {

using garbage::TruckKind;

/// The crane lifter's work at its stops: once the crane's controls show at a bank, the crane comes off its
/// rest and its guide line points at the bank; set down over the body, the bank opens its floor and empties
/// into it; set back on its place, it is done, the crane goes back to its rest and the truck drives on (or
/// the level is won).
class GarbageCraneJob : public TruckCraneJob {
public:
    /// Where each bank goes back to; shown once it has been emptied.
    List<Ref<Object>> spots;

protected:
    void onUpdate() override {
        auto gm = GameManager::instance;
        if (!gm || !crane || bank_ >= loads.size()) return;
        if (working_) {
            if (!emptied_ && overTheBody(loads[bank_])) {
                emptied_ = true;
                start(empty(loads[bank_]));
            }
            return;
        }
        if (!isShown(gm->GarbageTruck3Controls)) return;
        emptied_ = false;
        beginWork(loads[bank_]);
    }

private:
    Ref<Object> hopper() const {
        auto holder = GarbageTruckHydraulicController::Instance;
        return holder && holder->CarPos.count() > 0 ? holder->CarPos[0] : Ref<Object>();
    }

    /// Whether the bank hangs on the hook low over the body's opening, its floor between the walls.
    bool overTheBody(const Ref<Object>& bank) const {
        Ref<Object> h = hopper();
        if (!bank || !hook || !h || bank->parent() != hook) return false;
        Ref<Object> body = bank->findChild("Bank");
        if (!body) return false;
        const Vec3 p = h->transform().inverseTransformPoint(body->transform().position());
        return std::abs(p.x) < 0.75f && std::abs(p.z) < 1.5f && p.y > -0.3f && p.y < 0.9f;
    }

    void picked(size_t i) override {
        if (!working_ || i != bank_ || !crane) return;
        Ref<Object> to = emptied_ ? spots[i] : hopper();
        if (to) crane->ChangeTarget(to->transform());
        start(hangUnderHook(i));
    }

    /// Runs a frame after the drop, once the bank has been put on the slot that took it.
    Routine dropped(size_t i) override {
        co_await nextFrame();
        if (!working_ || i != bank_ || !crane || !loads[i]) co_return;
        Ref<Object> bank = loads[i];
        const bool home = bank->parent() && bank->parent()->parent() == spots[i];
        if (!emptied_ || !home) {
            // Not where it is wanted: it may be lifted again.
            if (auto pick = bank->get<CranePickable>()) pick->oneTimePickup = false;
            crane->ChangeTarget(bank->transform());
            co_return;
        }
        crane->CompleteTask();
        working_ = false;
        ++bank_;
        if (Ref<Object> mark = spots[i]->findChild("Mark")) setShown(mark, false);
        auto gm = GameManager::instance;
        if (gm) setShown(gm->truckCamera, true);
        putCraneAway();
        if (gm) start(gm->NextTrashBin());
    }

    /// The bank's floor opens over the body and the bottles drop into it; then its place shows.
    Routine empty(Ref<Object> bank) {
        for (const char* part : {"Flaps", "Contents"})
            if (Ref<Object> o = bank->findChild(part)) {
                for (auto& a : o->getAllInChildren<Animator>()) a->setBool("open", true);
            }
        if (auto state = TrashDestinationAssigner::instance) ++state->trashCount;
        co_await seconds(0.6f);
        if (!bank) co_return;
        if (Ref<Object> contents = bank->findChild("Contents")) setShown(contents, false);
        if (auto gm = GameManager::instance) {
            if (gm->Player)
                if (Ref<Object> load = gm->Player->findDeep("BodyLoad")) setShown(load, true);
            gm->smallWinSound();
        }
        co_await seconds(0.4f);
        if (!working_ || bank_ >= spots.size()) co_return;
        setShown(spots[bank_], true);
        if (crane && spots[bank_]) crane->ChangeTarget(spots[bank_]->transform());
    }

    size_t bank_ = 0;
    bool emptied_ = false;
};

constexpr Vec3 kTruckFootprint{2.5f, 0, 7.6f};
/// The middle of a street's parking lane lies this far from the middle of the street; of the right-hand
/// driving lane, this far.
constexpr float kParkingLane = 4.65f, kDrivingLane = 1.75f;

/// What a level's truck does at a stop.
enum class StopKind { Bin, Sweep, Bank };

struct GarbageStop {
    StopKind kind = StopKind::Bin;
    /// Bins: the truck's pose at the bin. Sweeps: where the sweeper stops to lower its brushes; the street
    /// runs on ahead of it for `length` metres.
    Pose truck;
    float length = 0;
};

struct GarbageLevel {
    TruckKind kind = TruckKind::RearLoader;
    std::string description;
    Pose start;
    std::vector<GarbageStop> stops;
    /// The rear loader's load tipped at the depot at the end.
    bool depot = false;
    int clock = 0;
    bool teaches = false;
    /// Where the driver comes to the cab from: 0 from behind it, 1 from in front of the cab, 2 from ahead on
    /// its left, 3 from across on its left (the truck side on), 4 from behind on its left (the truck three
    /// quarters from behind); by the level's number (0 to 2) when negative.
    int approach = -1;
    /// How far right of the street's middle a start on a street stands: in the driving lane, or at the kerb in
    /// the parking lane.
    float across = kDrivingLane;
    /// What else stands about the start, where the street's own clutter is not enough.
    std::function<void(Object&)> dressing;
};

Quat yawRotation(float yaw) { return euler(0, yaw, 0); }
Vec3 rightOf(float yaw) { return yawRotation(yaw) * Vec3(1, 0, 0); }
Vec3 aheadOf(float yaw) { return yawRotation(yaw) * Vec3(0, 0, 1); }

/// A pose on the street through (x, z) heading `yaw`, `across` metres right of its middle, `before` metres
/// short of (x, z).
Pose onStreet(float x, float z, float yaw, float across, float before = 0) {
    return {Vec3(x, 0, z) + rightOf(yaw) * across - aheadOf(yaw) * before, yaw};
}

/// A pose at the named site of the city, or `fallback` where the city has no such site.
Pose atSite(const char* name, Pose fallback) {
    static const world::District d = world::city();
    const world::Site* site = d.site(name);
    return site ? Pose{site->position, site->yaw} : fallback;
}

/// A rear-loader stop: the truck in the parking lane, `before` metres short of the junction at (x, z),
/// the bin behind it; the bays there are kept free of parked cars.
GarbageStop rearBin(float x, float z, float yaw, float before = 16) {
    return {StopKind::Bin, onStreet(x, z, yaw, kParkingLane, before)};
}
/// A side-loader stop: the truck in the driving lane, the bin at the kerb on its right.
GarbageStop sideBin(float x, float z, float yaw, float before = 22) {
    return {StopKind::Bin, onStreet(x, z, yaw, kDrivingLane, before)};
}
/// A crane-lifter stop: the truck in the driving lane, the recycling bank in the parking lane on its right.
GarbageStop bank(float x, float z, float yaw, float before = 22) {
    return {StopKind::Bank, onStreet(x, z, yaw, kDrivingLane, before)};
}
/// A dirty street: the sweeper lowers its brushes at the start, `length` metres before the junction at
/// (x, z), and sweeps the driving lane toward it.
GarbageStop sweep(float x, float z, float yaw, float length) {
    return {StopKind::Sweep, onStreet(x, z, yaw, kDrivingLane, length + 30), length};
}

/// A trigger box over the place where the truck stops, reaching over the lane it arrives in.
void areaTrigger(Object& o, float toLane, float length = 7) {
    o.addWith<BoxCollider>([&](BoxCollider& b) {
        b.isTrigger = true;
        b.center = {toLane * 0.5f, 1.5f, 0.5f};
        b.size = {3.0f + std::abs(toLane), 3, length};
    });
}

/// A flight that starts high behind `at` and settles beside it, looking at it.
Shot shotOf(Pose at) {
    const Quat r = yawRotation(at.yaw);
    const Vec3 p = at.position;
    return {p + r * Vec3(-20, 24, -34), p + r * Vec3(-9, 5, -14), p + Vec3(0, 1, 0)};
}

Object& workArea(Object& lo, const std::string& name, Pose at, TruckKind kind) {
    Object& area = destination(lo, name, at, 3);
    area.addWith<TrashArea>([&](TrashArea& a) {
        a.garbageTruckPos = area.ref();
        a.garbageTruck1 = kind == TruckKind::Sweeper;
        a.garbageTruck2 = kind == TruckKind::RearLoader;
        a.garbageTruck3 = kind == TruckKind::CraneLifter;
        a.garbageTruck4 = kind == TruckKind::SideLoader;
    });
    area.addWith<SpawnOnEnable>([&](SpawnOnEnable& s) { s.spawnedObject = area.findChild("Beacon"); });
    return area;
}

/// The crane the crane lifter carries on the level, its work camera and hook, and the job that drives it.
void craneWork(LevelData& level, const List<Ref<Object>>& banks, const List<Ref<Object>>& spots) {
    Object& lo = level.object();
    Ref<Object> camera;
    MobileCraneController& crane = equipment::truckCrane(lo, "GarbageCrane", &camera);
    level.attachCranePart = true;
    level.cranePart = crane.object().ref();
    // The truck's own close-up of the body and the bank is the work view, not the crane's over its column.
    (void)camera;
    lo.addWith<firstPickable>([&](firstPickable& f) { f.firstpickable = banks[0]; });
    lo.addWith<GarbageCraneJob>([&](GarbageCraneJob& j) {
        j.crane = Ref<MobileCraneController>(&crane);
        j.loads = banks;
        j.spots = spots;
        j.hook = crane.hook;
        j.tip = crane.object().findDeep("BoomTip");
    });
    // The crane works only at the banks: until then it rests on the truck with its controls away.
    crane.setEnabled(false);
}

/// How far the kerb's edge lies from the middle of the street that runs nearest to `p`.
float kerbOffsetAt(Vec3 p) {
    static const world::District d = world::city();
    const auto& net = d.roads;
    float best = 1e9f, half = 5.8f;
    for (const auto& l : net.links) {
        if (!l.kerbs) continue;
        std::vector<Vec3> line{net.nodes[size_t(l.from)].position};
        line.insert(line.end(), l.bends.begin(), l.bends.end());
        line.push_back(net.nodes[size_t(l.to)].position);
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Vec2 a(line[i].x, line[i].z), b(line[i + 1].x, line[i + 1].z), q(p.x, p.z);
            const Vec2 ab = b - a;
            const float t = std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
            const float dist = glm::length(q - (a + ab * t));
            if (dist < best) {
                best = dist;
                half = l.halfWidth();
            }
        }
    }
    return half;
}

/// A place on the pavement just beyond the kerb on the right of a start on a street that stands `across` metres
/// right of the street's middle, `ahead` metres along it.
Pose onPavement(Pose start, float across, float ahead) {
    const Vec3 middle = start.position - rightOf(start.yaw) * across;
    const float kerb = kerbOffsetAt(middle) + 0.3f;
    return {middle + rightOf(start.yaw) * kerb + aheadOf(start.yaw) * ahead, start.yaw};
}

/// Bins, bags or a skip on the pavement by the truck's start, which differ from level to level; the start stands
/// `across` metres right of the street's middle.
void startClutter(Object& lo, int number, Pose start, float across) {
    const float ahead = -3.f + float(number % 3) * 1.5f;
    garbage::kerbsideClutter(lo, "StartClutter", onPavement(start, across, ahead), number);
}

Color binColour(int i) {
    static const Color c[] = {palette::binGreen, Color::hex(0x3b5f9e), Color::hex(0x5a5f68), Color::hex(0x8a5a2e)};
    return c[size_t(i) % 4];
}

void buildGarbageLevel(Object& root, LevelManager& manager, int number, const GarbageLevel& row) {
    LevelData& level = levelObject(root, "Level" + std::to_string(number), row.description);
    Object& lo = level.object();
    ownVehicle(level, garbage::garbageTruckTemplate(row.kind), row.start, kTruckFootprint);
    levelClock(level, row.clock);
    // The driver starts on foot a few steps from the cab door and walks to it: from behind it along the
    // truck, from in front of the cab, from ahead on its left, from across on its left or from behind on its
    // left, looking at the truck.
    const Quat facing = yawRotation(row.start.yaw);
    const Vec3 door = row.start.position + facing * Vec3(-1.7f, 0, 1.3f);
    const int approach = row.teaches ? 0 : row.approach >= 0 ? row.approach : number % 3;
    Pose walker{door + facing * Vec3(0, 0, -5.5f), row.start.yaw};
    if (approach == 1) walker = {door + facing * Vec3(-0.4f, 0, 5.0f), row.start.yaw + 180};
    if (approach == 2) walker = {door + facing * Vec3(-1.4f, 0, 5.8f), row.start.yaw + 155};
    if (approach == 3) walker = {door + facing * Vec3(-4.6f, 0, -1.2f), row.start.yaw + 75};
    if (approach == 4) walker = {door + facing * Vec3(-3.4f, 0, -6.5f), row.start.yaw + 28};
    startOnFoot(level, walker);
    auto& state = lo.add<TrashDestinationAssigner>();
    startClutter(lo, number, row.start, row.across);
    if (row.dressing) row.dressing(lo);

    Ref<Object> last;
    int bins = 0;
    List<Ref<Object>> banks, spots;
    for (size_t i = 0; i < row.stops.size(); ++i) {
        const GarbageStop& stop = row.stops[i];
        const std::string n = std::to_string(i + 1);
        Object* first = nullptr;
        if (stop.kind == StopKind::Bin) {
            Object& area = workArea(lo, "BinStop" + n, stop.truck, row.kind);
            // The rear loader pulls in from the lane on the left; the side loader stays in its lane.
            areaTrigger(area, row.kind == TruckKind::RearLoader ? -2.9f : 0.f);
            const Vec3 binAt = area.transform().transformPoint(garbage::binStand(row.kind));
            const float binYaw = row.kind == TruckKind::SideLoader ? stop.truck.yaw - 90 : stop.truck.yaw;
            Object& bin = garbage::wheelieBin(lo, "Bin" + n, binAt, binYaw, binColour(number + int(i)));
            area.get<TrashArea>()->TrashBin = bin.ref();
            Object& spot = garbage::binSpot(lo, "BinSpot" + n, row.kind, stop.truck);
            state.trashBin.push_back(spot.ref());
            level.DestinationLocations.push_back(area.ref());
            first = &area;
            last = area.ref();
            ++bins;
        } else if (stop.kind == StopKind::Bank) {
            Object& area = workArea(lo, "BankStop" + n, stop.truck, row.kind);
            areaTrigger(area, 0);
            const Pose at{area.transform().transformPoint(garbage::bankStand()), stop.truck.yaw};
            static const Color banksPaint[] = {palette::binGreen, Color::hex(0x3b5f9e), Color::hex(0x8a8f96)};
            banks.push_back(garbage::recyclingBank(lo, "Bank" + n, at, banksPaint[(size_t(number) + i) % 3]).ref());
            Object& spot = garbage::bankSpot(lo, "BankSpot" + n, at);
            spot.setActive(false);
            spots.push_back(spot.ref());
            state.trashBin.push_back(spot.ref());
            level.DestinationLocations.push_back(area.ref());
            first = &area;
            last = area.ref();
        } else {
            Object& area = workArea(lo, "SweepStart" + n, stop.truck, TruckKind::Sweeper);
            areaTrigger(area, 0);
            // The dirty lane ahead, in tiles, and the bay at its end where the sweeping is done.
            Object& street = Object::create("DirtyStreet" + n, &lo);
            auto& swept = street.add<garbage::SweptStreet>();
            swept.area = area.ref();
            const Vec3 fwd = aheadOf(stop.truck.yaw);
            const int tiles = int(stop.length / 4);
            for (int k = 0; k < tiles; ++k) {
                const Vec3 at = stop.truck.position + fwd * (6.f + 4.f * float(k));
                Object& tile = garbage::dirtyTile(street, "Dirt" + std::to_string(k + 1), at, stop.truck.yaw,
                                                  {2.4f, 3.6f}, number * 7 + k);
                swept.tiles.push_back(tile.get<CleaningStreetScript>());
            }
            const Pose end{stop.truck.position + fwd * (stop.length + 10.f), stop.truck.yaw};
            Object& bay = finishBay(lo, "SweepDone" + n, end, {3.4f, 12});
            level.DestinationLocations.push_back(area.ref());
            level.DestinationLocations.push_back(bay.ref());
            first = &area;
            last = bay.ref();
        }
        if (i == 0 && first) {
            const Shot s = shotOf(stop.truck);
            objectiveCutScene(*first, s.from, s.to, s.lookAt);
        }
    }
    if (row.depot) {
        const Pose at = atSite(world::siteName::GarbageTip, {{300, 0, -46}, 180});
        Object& area = destination(lo, "DepotTip", at, 4);
        area.addWith<TrashArea>([&](TrashArea& a) {
            a.garbageTruckPos = area.ref();
            a.garbageTruck1 = false;
            a.garbageTruck2_drop = true;
        });
        area.addWith<SpawnOnEnable>([&](SpawnOnEnable& s) { s.spawnedObject = area.findChild("Beacon"); });
        areaTrigger(area, 0, 9);
        level.DestinationLocations.push_back(area.ref());
        last = area.ref();
    }
    (void)bins;
    level.EndingPoint = last;
    if (!banks.empty()) craneWork(level, banks, spots);
    if (row.teaches)
        lo.addWith<FirstLevelTutorial>([&](FirstLevelTutorial& t) {
            t.FirstTimeCharControlGesture = true;
            t.FirstTimeUserGetinVehicleTut = true;
        });
    manager.levels.push_back(lo.ref());
}

GarbageLevel row(TruckKind kind, const char* description, Pose start, std::vector<GarbageStop> stops) {
    GarbageLevel r;
    r.kind = kind;
    r.description = description;
    r.start = start;
    r.stops = std::move(stops);
    return r;
}

std::vector<GarbageLevel> garbageLevels() {
    using K = TruckKind;
    std::vector<GarbageLevel> out;
    // 1: the rear loader on Mill Street, one bin at the corner of North Street. It waits at the kerb by the park
    // on its round, the bins and bags put out on the pavement beside and behind it, and the driver comes up
    // behind it along the street, where it waited out in the driving lane.
    {
        GarbageLevel r = row(K::RearLoader,
                             "Walk to the refuse truck on Mill Street and empty the bin at the corner of North "
                             "Street with the rear lifter.",
                             onStreet(-80, 22, 0, kParkingLane), {rearBin(-80, 100, 0)});
        r.teaches = true;
        r.across = kParkingLane;
        const Pose start = r.start;
        r.dressing = [=](Object& level) {
            garbage::kerbsideClutter(level, "PutOut", onPavement(start, kParkingLane, -9), 0);
            garbage::kerbsideClutter(level, "PutOut", onPavement(start, kParkingLane, 4), 2);
        };
        out.push_back(r);
    }
    // 2: the side loader up Station Street. It waits at the kerb of Station Street below Market Avenue, along the
    // haulage depot's fence, facing up it, and the driver comes back to it from ahead on its left, seeing it
    // three-quarters from the front with the street running on behind it, where level 1 opens behind its truck at
    // the kerb by the park.
    {
        GarbageLevel r =
            row(K::SideLoader, "Take the side loader up Station Street and lift the bin at the kerb with its side arm.",
                onStreet(80, -30, 0, kParkingLane), {sideBin(80, 100, 0)});
        r.approach = 2;
        r.across = kParkingLane;
        const Pose start = r.start;
        r.dressing = [=](Object& level) {
            garbage::kerbsideClutter(level, "PutOut", onPavement(start, kParkingLane, -8), 3);
        };
        out.push_back(r);
    }
    // 3: the sweeper up High Street, out of the fuel and repair yard south of town: it waits on the yard's way
    // out to High Street, facing the gate, and the driver comes across the yard to it and sees it side on before
    // the pumps and their canopy, where level 1 opens behind its truck on a street and level 5 behind its truck
    // in the garage's bay.
    {
        const Pose pumps = atSite(world::siteName::FuelYard, {{-45, 0, -175}, 90});
        GarbageLevel r = row(K::Sweeper,
                             "High Street is covered in litter. Lower the brushes and sweep the lane clean, then pull "
                             "into the bay at its end.",
                             {pumps.position + Vec3(5, 0, 17), 90}, {sweep(0, 100, 0, 40)});
        r.approach = 3;
        out.push_back(r);
    }
    // 4: the rear loader down Mill Street and across to West Road, two bins, out of the tower building site south
    // of town: it waits inside the site facing its gate onto High Street, and the driver comes across the site to
    // it and sees it side on before the site's cabins and stacks.
    {
        const Pose gate = atSite(world::siteName::TowerSiteGate, {{22, 0, -155}, 90});
        GarbageLevel r = row(K::RearLoader,
                             "Two bins today: one on Mill Street by the market, one up West Road at the corner of "
                             "North Street.",
                             {gate.position + aheadOf(gate.yaw) * 28.f, gate.yaw + 180},
                             {rearBin(-80, 0, 0), rearBin(-160, 100, 0)});
        r.approach = 3;
        // The builders' cars are parked beyond the cab, facing across the site; a skip stands behind the truck
        // and a coned-off pile beyond its tail.
        const Vec3 at = r.start.position;
        const float yaw = r.start.yaw;
        r.dressing = [=](Object& level) {
            parkedCars(level, {at + aheadOf(yaw) * 10.f + rightOf(yaw) * 6.f, yaw - 90}, 3, 4);
            garbage::kerbsideClutter(level, "SiteSkip", {at - aheadOf(yaw) * 7.f - rightOf(yaw) * 4.f, yaw}, 1);
            garbage::kerbsideClutter(level, "SitePile", {at - aheadOf(yaw) * 10.f + rightOf(yaw) * 3.f, yaw}, 3);
        };
        out.push_back(r);
    }
    // 5: one bin on East Road, then the load tipped at the refuse depot. The truck waits, mended, in the open bay
    // of the repair garage's yard off High Street; the driver comes up behind it with the workshop's doors beyond,
    // past the cars waiting for the workshop on its left.
    {
        GarbageLevel r = row(K::RearLoader,
                             "Empty the bin on East Road, then take the load out to the refuse depot and tip it: "
                             "raise the body, open the back door and let it go.",
                             atSite(world::siteName::RepairYard, {{-40, 0, -140}, 0}), {rearBin(160, 0, 0)});
        r.depot = true;
        r.approach = 0;
        // The waiting cars stand in a row clear of the truck's way out to the gate.
        const Pose waiting{r.start.position + rightOf(r.start.yaw) * -14.f - aheadOf(r.start.yaw) * 2.f, r.start.yaw};
        r.dressing = [=](Object& level) { parkedCars(level, waiting, 3, 5); };
        out.push_back(r);
    }
    // 6: the side loader up West Road among the houses, out of the warehouse's yard off West Road downtown: it
    // waits in the marked bay at the loading dock, facing the gate, and the driver comes up from behind it on its
    // left, seeing the side arm three-quarters from behind with the dock's skip and bins beside it, where it was
    // seen side on before the dock as levels 9 and 15 see their side loaders.
    {
        GarbageLevel r = row(K::SideLoader,
                             "The houses on West Road have put their bins out: lift the one before Elm Road and the "
                             "one before Oak Road.",
                             atSite(world::siteName::DeliveryBay, {{-127.4f, 0, 50}, -90}),
                             {sideBin(-160, 190, 0), sideBin(-160, 280, 0)});
        r.approach = 4;
        // The warehouse staff's cars are parked in a row beyond the truck's cab, facing across the yard, and a
        // skip stands by the dock behind it.
        const Pose cars{r.start.position + rightOf(r.start.yaw) * 7.f + aheadOf(r.start.yaw) * 7.f, r.start.yaw - 90};
        const Pose skip{r.start.position + rightOf(r.start.yaw) * 1.f - aheadOf(r.start.yaw) * 9.f, r.start.yaw};
        r.dressing = [=](Object& level) {
            parkedCars(level, cars, 3, 3);
            garbage::kerbsideClutter(level, "DockSkip", skip, 1);
        };
        out.push_back(r);
    }
    // 7: the sweeper on Station Street between Elm Road and Oak Road. It waits on the hospital's forecourt facing
    // Station Street, and the driver comes across the forecourt to it and sees it side on before the hospital's
    // front, where level 11 opens head-on to its truck in the ambulance bay.
    {
        const Pose bay = atSite(world::siteName::Hospital, {{120, 0.15f, 126}, 90});
        GarbageLevel r = row(K::Sweeper, "Leaves and litter all along Station Street above Elm Road: sweep it clean.",
                             {bay.position + Vec3(-28, 0, -12), -90}, {sweep(80, 280, 0, 40)});
        r.approach = 3;
        out.push_back(r);
    }
    // 8: the crane lifter up Mill Street in the suburbs, two bottle banks. It waits in the warehouse's yard off
    // West Road, north of the loading dock, facing down the yard to the car park, and the driver comes across the
    // yard to it from the warehouse and sees the crane side on, where level 16 opens head-on to its crane lifter
    // on South Street.
    {
        GarbageLevel r = row(K::CraneLifter,
                             "The bottle banks on Mill Street are full. Lift each one with the crane, empty it into "
                             "the truck and set it back: one before Elm Road, one before Oak Road.",
                             {{-138, 0, 78}, 180}, {bank(-80, 190, 0), bank(-80, 280, 0)});
        r.approach = 3;
        // The warehouse staff's cars parked in a row by the yard's north fence, beyond the truck's tail.
        r.dressing = [](Object& level) { parkedCars(level, {{-144, 0, 90}, 180}, 3, 6); };
        out.push_back(r);
    }
    // 9: the side loader in the industrial quarter, against the clock.
    {
        // The truck waits in the tow pound off Crane Street, facing the pound's gate, and the driver comes across
        // the pound to it, seeing it side on before the pound's shed, where level 12's side loader is met head-on
        // in the building site.
        const Pose pound = atSite(world::siteName::TowYard, {{450, 0, -50}, 0});
        GarbageLevel r =
            row(K::SideLoader, "The works on Crane Street want their bins emptied before the shift changes. Be quick.",
                {pound.position + Vec3(-25, 0, 0), -90}, {sideBin(390, 0, 0), sideBin(390, 190, 0)});
        // A third more time than the drive takes, its waits at red lights included.
        r.clock = 135;
        r.approach = 3;
        out.push_back(r);
    }
    // 10: the sweeper up West Road downtown, against the clock. It waits at the kerb of South Street before the
    // shops, facing west to the corner of West Road, and the driver comes up from behind it on its left, seeing it
    // three-quarters from behind with the shop fronts and the corner ahead, where it waited out on West Road and
    // level 15's side loader was seen the same way on East Road.
    {
        GarbageLevel r = row(K::Sweeper, "The market opens soon: sweep West Road before the stalls go up.",
                             onStreet(-130, -100, -90, kParkingLane), {sweep(-160, 100, 0, 40)});
        r.across = kParkingLane;
        // Round the corner of West Road and up it to the sweep: a third more time than the drive takes.
        r.clock = 115;
        r.approach = 4;
        out.push_back(r);
    }
    // 11: two bins toward the ring road, then the depot.
    {
        GarbageLevel r = row(K::RearLoader,
                             "Empty the bins on East Road and at the end of Elm Road, then tip the load at the "
                             "depot.",
                             atSite(world::siteName::Hospital, {{120, 0.15f, 126}, 90}),
                             {rearBin(160, 190, 0), rearBin(270, 190, 90)});
        r.depot = true;
        // The truck waits in the hospital's ambulance bay for its bins, and the driver comes back to the cab from
        // in front of it, the truck head-on before the hospital.
        r.approach = 1;
        out.push_back(r);
    }
    // 12: three bins along Oak Road with the side loader, out of the building site among the houses: it waits
    // inside the site facing its gate onto Elm Road, and the driver comes back to it from ahead on its left,
    // looking past the truck into the site, where the other side loaders wait on streets.
    {
        const Pose site = atSite(world::siteName::HouseSite, {{40, 0, 235}, 0});
        GarbageLevel r = row(
            K::SideLoader, "Oak Road's bins are full: one at the top of High Street, then two along Oak Road.",
            {site.position + Vec3(0, 0, -14), 180}, {sideBin(0, 280, 0), sideBin(80, 280, 90), sideBin(160, 280, 90)});
        r.approach = 2;
        // The builders' cars stand in a row on the truck's right, facing the gate, a skip ahead of them.
        const Pose cars{r.start.position + rightOf(r.start.yaw) * 10.f - aheadOf(r.start.yaw) * 5.f, r.start.yaw};
        const Pose skip{r.start.position + rightOf(r.start.yaw) * 6.f + aheadOf(r.start.yaw) * 7.f, 90};
        r.dressing = [=](Object& level) {
            parkedCars(level, cars, 3, 2);
            garbage::kerbsideClutter(level, "SiteSkip", skip, 1);
        };
        out.push_back(r);
    }
    // 13: the sweeper on Forge Street in the industrial quarter, out of the machine yard: it waits inside the yard
    // facing its gate onto Crane Street, and the driver comes back to it from ahead on its left, looking past it
    // into the yard.
    {
        const Pose yard = atSite(world::siteName::MachineYard, {{450, 0, 95}, 0});
        GarbageLevel r = row(K::Sweeper, "Forge Street is thick with grit from the works. Sweep the lane.",
                             {yard.position + Vec3(-22, 0, 0), -90}, {sweep(510, 190, 0, 44)});
        r.approach = 2;
        // The yard's staff have parked on the truck's right, a skip stands behind it on its left and a coned-off
        // pile beyond its tail.
        const Vec3 at = r.start.position;
        const float yaw = r.start.yaw;
        r.dressing = [=](Object& level) {
            parkedCars(level, {at - aheadOf(yaw) * 4.f + rightOf(yaw) * 12.f, yaw + 270}, 3, 2);
            garbage::kerbsideClutter(level, "YardSkip", {at - aheadOf(yaw) * 6.f - rightOf(yaw) * 5.f, yaw}, 1);
            garbage::kerbsideClutter(level, "YardPile", {at - aheadOf(yaw) * 14.f - rightOf(yaw) * 1.f, yaw}, 3);
        };
        out.push_back(r);
    }
    // 14: two bins downtown against the clock.
    {
        // The truck waits in the haulage depot's yard off South Street, facing its gate, and the driver comes up
        // from behind it on its left, seeing the rear lifter three-quarters from behind with the gate and South
        // Street beyond, where level 18 opens ahead of its truck in the refuse depot's yard.
        const Pose gate = atSite(world::siteName::DepotGate, {{120, 0, -86}, 0});
        GarbageLevel r =
            row(K::RearLoader, "The lunchtime bins on Station Street and Market Avenue, before the traffic builds.",
                {gate.position + aheadOf(gate.yaw) * 16.f, gate.yaw + 180}, {rearBin(80, 0, 0), rearBin(160, 0, 90)});
        // Out of the yard and round by South Street: a third more time than the drive takes.
        r.clock = 155;
        r.approach = 4;
        out.push_back(r);
    }
    // 15: three bins up East Road against the clock.
    {
        // The truck waits at the kerb of South Street along the tower building site's fence, facing east to the
        // corner of East Road, and the driver comes across the street to it, seeing it side on before the site,
        // where level 9 opens in front of the same truck in the tow pound.
        GarbageLevel r = row(
            K::SideLoader, "Three bins: up East Road, then along Elm Road to the ring road. Keep moving.",
            onStreet(140, -100, 90, kParkingLane), {sideBin(160, 0, 0), sideBin(160, 190, 0), sideBin(270, 190, 90)});
        r.across = kParkingLane;
        // Up East Road and along Elm Road with three lifts: a third more time than the drive takes.
        r.clock = 190;
        r.approach = 3;
        out.push_back(r);
    }
    // 16: the crane lifter in the west of downtown, two bottle banks against the clock. It waits at the kerb of
    // South Street east of Mill Street, before the shops, facing west along it, and the driver comes back to the
    // cab from in front of it, the crane lifter head-on with the street's trees across from it, where it waited
    // out in Mill Street's driving lane and level 8 opens side on to its crane lifter in the warehouse's yard.
    {
        GarbageLevel r = row(K::CraneLifter,
                             "Empty the two bottle banks on West Road with the crane before the morning traffic. Be "
                             "quick.",
                             onStreet(-40, -100, -90, kParkingLane), {bank(-160, 0, 0), bank(-160, 100, 0)});
        r.across = kParkingLane;
        // Along South Street and round the corner of West Road: a third more time than the drive takes, its waits
        // at red lights included, and a minute in hand for the work at the two banks as on the way round by Mill
        // Street, where the clock was 210 s.
        r.clock = 190;
        r.approach = 1;
        out.push_back(r);
    }
    // 17: the sweeper on Mill Street between Elm Road and Oak Road. It waits at the kerb of Mill Street among the
    // houses above North Street, facing up it, and the driver crosses to it from the far side of the street,
    // seeing the sweeper side on before the houses, where level 16 opens head-on to its crane lifter downtown.
    {
        GarbageLevel r = row(K::Sweeper, "Mill Street above Elm Road needs a sweep after the fair.",
                             onStreet(-80, 130, 0, kParkingLane), {sweep(-80, 280, 0, 40)});
        r.across = kParkingLane;
        r.approach = 3;
        out.push_back(r);
    }
    // 18: three bins and the depot: the whole round, out from the depot's yard and back to its tipping bay.
    {
        GarbageLevel r =
            row(K::RearLoader, "The full round: bins on High Street, Market Avenue and Station Street, then the depot.",
                atSite(world::siteName::GarbageDepot, {{350, 0, -72}, 0}),
                {rearBin(0, 0, 0), rearBin(80, 0, 90), rearBin(80, 100, 0)});
        r.depot = true;
        // The truck waits in the depot's yard and the driver comes to it from ahead on its left, where level 14
        // opens ahead of the same truck on its left in the haulage depot's yard, before its sheds.
        r.approach = 2;
        // The crews' cars are parked in a row on the truck's right, behind its cab.
        const Pose crews{r.start.position + rightOf(r.start.yaw) * 5.f - aheadOf(r.start.yaw) * 2.f, r.start.yaw};
        r.dressing = [=](Object& level) { parkedCars(level, crews, 3, 1); };
        out.push_back(r);
    }
    return out;
}

}  // namespace

int garbageLevelCount() { return int(garbageLevels().size()); }

int garbageLevelTruck(int number) {
    const auto rows = garbageLevels();
    return number >= 1 && number <= int(rows.size()) ? int(rows[size_t(number - 1)].kind) : 2;
}

void buildGarbageTruckMode(Object& root) {
    Object& mo = Object::create("LevelManager", &root);
    auto& manager = mo.add<LevelManager>();
    const auto rows = garbageLevels();
    for (size_t i = 0; i < rows.size(); ++i) buildGarbageLevel(root, manager, int(i) + 1, rows[i]);
}

}  // namespace hy::content::levels
