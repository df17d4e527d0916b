// The equipment levels of cargo delivery: their rows and the builders of their kinds.
#include "content/levels/EquipmentLevels.h"

#include <algorithm>
#include <functional>

#include "content/levels/EquipmentVehicles.h"
#include "content/levels/GarbageVehicles.h"
#include "content/levels/LevelExtras.h"
#include "content/levels/LevelKit.h"
#include "content/models/Palette.h"
#include "content/vehicles/PlayerVehicles.h"
#include "content/world/District.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Show.h"
#include "game/levels/cargo/DestinationPickupAssigner.h"
#include "game/levels/excavator/ExcavatorDestinationAssigner.h"
#include "game/levels/excavator/StoneHolderTrigger.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/ExcavatorController.h"
#include "game/vehicles/controllers/LifterController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/crane/CranePickable.h"
#include "kits/tween/Tween.h"

namespace hy::content::levels {

namespace {

/// Where a machine waits before its level starts: `back` metres behind its work place, turned by `turn`
/// degrees, so that it can roll on once the fly-through is over.
Pose waitingPose(Pose work, float back, float turn) {
    return {work.position - euler(0, work.yaw, 0) * Vec3(0, 0, back), work.yaw + turn};
}

/// Rolls a machine from where it waits onto its work place over `seconds`.
void rollOnto(const Ref<Object>& machine, Pose work, float seconds) {
    if (!machine) return;
    tween::move(machine, work.position, seconds);
    tween::rotate(machine, euler(0, work.yaw, 0), seconds);
}

/// The crane's job on a level: starts the crane's operation once its controls show, points the guide line
/// and the markers at the load to lift and then at its slot, lets only that load take the hook, and wins
/// the level when every load has been set down.
class CraneJob : public Component {
public:
    Ref<MobileCraneController> crane;
    List<Ref<Object>> loads;
    List<Ref<Object>> slots;

protected:
    void onStart() override {
        Ref<CraneJob> self(this);
        for (size_t i = 0; i < loads.size(); ++i) {
            auto pick = loads[i] ? loads[i]->get<CranePickable>() : Ref<CranePickable>();
            if (!pick) continue;
            claw_ = pick->tagOfClaw;
            if (i > 0) pick->tagOfClaw.clear();
            pick->onPickup.add([self, i] {
                if (!self) return;
                if (auto level = LevelData::instance) level->NextDestination();
                if (self->crane && i < self->slots.size() && self->slots[i])
                    self->crane->ChangeTarget(self->slots[i]->transform());
            });
            pick->onDrop.add([self, i] {
                if (self) self->dropped(i);
            });
        }
    }
    // After the frame's routines, so that controls the fly-through shows as it ends are taken back in the same frame.
    void onLateUpdate() override {
        auto gm = GameManager::instance;
        if (!gm) return;
        auto level = LevelData::instance;
        const Ref<Object>& panel = level && level->TowerCrane ? gm->TCraneControls : gm->TMovingCraneControls;
        if (!crane || crane->isInitiated || !gm || !isShown(panel) || loads.empty() || !loads[0]) return;
        if (!inPlace_) {
            // First the crane rolls onto its place (or slews round to the yard); then its controls come up.
            if (!rolling_) {
                rolling_ = true;
                setShown(panel, false);
                start(getReady(panel));
            }
            return;
        }
        crane->Inititate(loads[0]->transform());
        setShown(gm->GetoutButton, false);
    }

private:
    void dropped(size_t i) {
        if (!crane) return;
        const size_t next = i + 1;
        if (next < loads.size() && loads[next]) {
            if (auto pick = loads[next]->get<CranePickable>()) pick->tagOfClaw = claw_;
            if (auto level = LevelData::instance) level->NextDestination();
            crane->ChangeTarget(loads[next]->transform());
            return;
        }
        crane->CompleteTask();
        crane->Complete();
    }
    Routine getReady(Ref<Object> panel) {
        if (crane && slewFrom != slewTo && crane->body) {
            tween::rotateLocal(crane->body, equipment::towerJibAngles(slewTo), kRollSeconds);
            co_await seconds(kRollSeconds + 0.15f);
        } else if (crane) {
            rollOnto(crane->objectRef(), work, kRollSeconds);
            co_await seconds(kRollSeconds + 0.15f);
        }
        inPlace_ = true;
        setShown(panel, true);
    }

public:
    Pose work;                       ///< the mobile crane's place; it starts behind it
    float slewFrom = 0, slewTo = 0;  ///< the tower crane's jib, degrees from its rest: where it waits, where it goes

private:
    static constexpr float kRollSeconds = 2.5f;
    bool rolling_ = false, inPlace_ = false;
    std::string claw_;
};

/// The excavator's stone job on a level: swaps in the excavator's controls and counter once the level's
/// cut-scene is over, and makes the bucket carry what it scoops: a scoop at the pile takes the stones the
/// bucket holds, and they fall out when the bucket is opened after being curled.
class StoneJob : public Component {
public:
    Ref<Object> bucket;
    Ref<Object> scoop;
    int capacity = 3;
    float reach = 2.4f;  ///< m from the scoop within which stones are taken

protected:
    void onUpdate() override {
        auto gm = GameManager::instance;
        if (!gm) return;
        if (!started_ && isShown(gm->TMovingCraneControls)) {
            started_ = true;
            setShown(gm->TMovingCraneControls, false);
            setShown(gm->GetoutButton, false);
            if (auto ex = ExcavatorController::Static)
                if (auto tc = ex->object().get<TruckController>()) tc->EnableChildCamera();
            start(getReady());
        }
        auto pile = StoneHolderTrigger::instance;
        if (!pile || !bucket || !scoop) return;
        if (armed_ && !pile->canTrigger) take();
        armed_ = pile->canTrigger;
        const float angle = signedAngle(bucket->transform().localEulerAngles().x);
        if (!carried_.empty() && angle > 12) curled_ = true;
        if (!carried_.empty() && curled_ && angle < -12) release();
    }

private:
    void take() {
        const Vec3 at = scoop->transform().position();
        std::vector<std::pair<float, Ref<Object>>> near;
        for (auto& s : Object::findAllWithTag("Stones")) {
            const float d = glm::distance(s->transform().position(), at);
            if (d < reach && s->parent().tryGet() != scoop.tryGet()) near.push_back({d, s});
        }
        std::sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < near.size() && int(carried_.size()) < capacity; ++i) {
            Ref<Object> stone = near[i].second;
            if (auto rb = stone->get<Rigidbody>()) rb->isKinematic = true;
            stone->setParent(scoop, true);
            const float k = float(carried_.size());
            stone->transform().setLocalPosition({(k - 1) * 0.32f, 0.05f * k, 0});
            carried_.push_back(stone);
        }
        curled_ = false;
        if (!carried_.empty()) return;
        // An empty scoop: the pile waits for the next one, and its marker shows again.
        if (auto pile = StoneHolderTrigger::instance) pile->canTrigger = true;
        if (auto job = ExcavatorDestinationAssigner::instance; job && job->ExcavatorPoints.size() > 1) {
            setShown(job->ExcavatorPoints[0], true);
            setShown(job->ExcavatorPoints[1], false);
        }
    }
    void release() {
        for (auto& stone : carried_) {
            if (!stone) continue;
            stone->setParent(nullptr, true);
            if (auto rb = stone->get<Rigidbody>()) {
                rb->isKinematic = false;
                rb->setVelocity(Vec3(0, -0.5f, 0));
            }
        }
        carried_.clear();
        curled_ = false;
    }
    /// The excavator tracks onto its work place; then its controls and counter come up.
    Routine getReady() {
        if (auto ex = ExcavatorController::Static) rollOnto(ex->objectRef(), work, kRollSeconds);
        co_await seconds(kRollSeconds + 0.15f);
        auto gm = GameManager::instance;
        if (!gm) co_return;
        setShown(gm->ExcavatorControls, true);
        setShown(gm->ExcavatorstonesUI, true);
    }

public:
    Pose work;  ///< the excavator's place; it starts behind it

private:
    static constexpr float kRollSeconds = 2.5f;
    bool started_ = false;
    bool armed_ = true;
    bool curled_ = false;
    std::vector<Ref<Object>> carried_;
};

struct StoneLevel {
    const char* description;
    Pose excavator;
    Pose pile;
    Pose skip;
    int stones;  ///< on the pile
    int total;   ///< to drop in the skip
    Vec3 shotFrom, shotTo;
};

void buildStoneLevel(Object& root, LevelManager& manager, int number, const StoneLevel& row) {
    LevelData& level = levelObject(root, "Level" + std::to_string(number), row.description);
    Object& lo = level.object();
    level.overrideTruckChoice = true;
    // The excavator is parked at its work place: the level opens on it as on a crane.
    level.movingCraneLifting = true;
    level.characterOutsideCar = false;
    level.StonePickupMission = true;
    level.stonesDropped = 0;
    level.totalStones = row.total;

    ExcavatorController& ex = equipment::excavator(lo, waitingPose(row.excavator, 7, -25));
    equipment::stonePile(lo, row.pile, row.stones);
    equipment::stoneSkip(lo, row.skip);
    Object& pickMark = destination(lo, "Dig", row.pile, 2.4f);
    Object& dropMark = destination(lo, "Unload", row.skip, 2.4f);
    dropMark.setActive(false);
    level.DestinationLocations = {pickMark.ref()};
    objectiveCutScene(pickMark, row.shotFrom, row.shotTo, row.excavator.position + Vec3(0, 2, 0), 3.5f);
    Object& job = Object::create("StoneJob", &lo);
    job.addWith<ExcavatorDestinationAssigner>([&](ExcavatorDestinationAssigner& a) {
        a.totalStones = row.total;
        a.SandMission = false;
        a.ExcavatorPoints = {pickMark.ref(), dropMark.ref()};
    });
    Ref<Object> bucket = ex.object().findDeep("Bucket");
    job.addWith<StoneJob>([&](StoneJob& j) {
        j.bucket = bucket;
        j.scoop = ex.object().findDeep("Scoop");
        j.work = row.excavator;
    });
    manager.levels.push_back(lo.ref());
}

void buildSandLevel(Object& root, LevelManager& manager, int number, const StoneLevel& row) {
    LevelData& level = levelObject(root, "Level" + std::to_string(number), row.description);
    Object& lo = level.object();
    level.overrideTruckChoice = true;
    // The excavator is parked at its work place: the level opens on it as on a crane.
    level.movingCraneLifting = true;
    level.characterOutsideCar = false;
    level.StonePickupMission = false;
    level.sandDropped = 0;

    ExcavatorController& ex = equipment::excavator(lo, waitingPose(row.excavator, 7, -25));
    equipment::sandJob(lo, ex, row.pile, row.skip);
    Object& pickMark = destination(lo, "Dig", row.pile, 2.6f);
    Object& dropMark = destination(lo, "Unload", row.skip, 2.4f);
    dropMark.setActive(false);
    level.DestinationLocations = {pickMark.ref()};
    objectiveCutScene(pickMark, row.shotFrom, row.shotTo, row.excavator.position + Vec3(0, 2, 0), 3.5f);
    Object& job = Object::create("SandJob", &lo);
    job.addWith<ExcavatorDestinationAssigner>([&](ExcavatorDestinationAssigner& a) {
        a.totalSand = row.total;
        a.SandMission = true;
        a.ExcavatorPoints = {pickMark.ref(), dropMark.ref()};
    });
    // Swaps in the excavator's controls; there are no stones to carry.
    job.addWith<StoneJob>([&](StoneJob& j) { j.work = row.excavator; });
    manager.levels.push_back(lo.ref());
}

struct CraneLevel {
    struct Lift {
        Pose load;  ///< where the load stands
        Pose slot;  ///< where it is set down
    };
    const char* description;
    bool tower = false;
    Pose crane;
    std::vector<Lift> lifts;
    Vec3 shotFrom, shotTo;
    bool teaches = false;
    /// What else stands about the yard, out of the boom's reach.
    std::function<void(Object& level)> dressing;
};

void buildCraneLevel(Object& root, LevelManager& manager, int number, const CraneLevel& row) {
    LevelData& level = levelObject(root, "Level" + std::to_string(number), row.description);
    Object& lo = level.object();
    level.overrideTruckChoice = true;
    level.TowerCrane = row.tower;
    level.movingCraneLifting = !row.tower;
    level.characterOutsideCar = false;

    // The mobile crane waits behind its place and rolls on; the tower crane's jib waits swung away.
    constexpr float jibAway = -60;
    MobileCraneController& crane = row.tower ? equipment::towerCrane(lo, row.crane, jibAway)
                                             : equipment::mobileCrane(lo, waitingPose(row.crane, 10, 0));
    List<Ref<Object>> loads, slots;
    for (size_t i = 0; i < row.lifts.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const auto& lift = row.lifts[i];
        Object& load =
            equipment::craneLoad(lo, "Load" + n, lift.load, i % 2 ? palette::paintOrange : palette::paintBlue);
        Object& slot = equipment::craneSlot(lo, "Slot" + n, lift.slot);
        loads.push_back(load.ref());
        slots.push_back(slot.ref());
        // The marker over the load, then over its slot.
        level.DestinationLocations.push_back(destination(lo, "PickUp" + n, lift.load, 2.6f).ref());
        level.DestinationLocations.push_back(destination(lo, "SetDown" + n, lift.slot, 2.6f).ref());
    }
    crane.target1 = loads[0];
    if (row.dressing) row.dressing(lo);
    level.EndingPoint = level.DestinationLocations.back();
    objectiveCutScene(*level.DestinationLocations[0], row.shotFrom, row.shotTo,
                      row.crane.position + Vec3(0, row.tower ? 12.f : 4.f, 0), 3.5f);
    lo.addWith<CraneJob>([&](CraneJob& j) {
        j.crane = Ref<MobileCraneController>(&crane);
        j.loads = loads;
        j.slots = slots;
        j.work = row.crane;
        if (row.tower) j.slewFrom = jibAway, j.slewTo = 0;
    });
    // The first level of each crane teaches it; its help swings the crane over its targets.
    if (row.teaches)
        lo.addWith<FirstLevelTutorial>([&](FirstLevelTutorial& t) {
            t.FirstTimeCharControlGesture = false;
            // The crane's targets in turn: each load, then its slot.
            t.TowerCraneTut = row.tower;
            t.MovingCraneTut = !row.tower;
            for (const auto& lift : row.lifts)
                for (const Pose& p : {lift.load, lift.slot}) {
                    if (row.tower)
                        t.ContainerArea.push_back(equipment::towerCraneReach(row.crane, p.position));
                    else
                        t.ContainerArea2.push_back(equipment::mobileCraneReach(row.crane, p.position));
                }
        });
    manager.levels.push_back(lo.ref());
}

/// The forklift's job on a level: the chain of pallets and drops starts once the driver is at the wheel.
class ForkliftJob : public Component {
public:
    Ref<Object> points;  ///< the point chain's object, off until then

protected:
    void onUpdate() override {
        if (!points || points->activeSelf()) return;
        auto lift = LifterController::liftcon;
        if (lift && lift->isActiveAndEnabled()) points->setActive(true);
    }
};

struct ForkliftLevel {
    struct Lift {
        Pose pallet;
        int kind = 0;
        Pose drop;     ///< on the ground, unless the lift goes into a rack bay
        int bay = -1;  ///< the rack's bay it goes into
    };
    const char* description;
    Pose forklift, driver;
    std::vector<Lift> lifts;
    Pose rack;
    int rackBays = 0;
    float rackBeam = 1.3f;
    Vec3 shotFrom, shotTo;
    bool teaches = false;
    /// Dresses the start: look-only pieces made under the level's object.
    std::function<void(Object& level)> dressing;
};

void buildForkliftLevel(Object& root, LevelManager& manager, int number, const ForkliftLevel& row) {
    LevelData& level = levelObject(root, "Level" + std::to_string(number), row.description);
    Object& lo = level.object();
    if (row.dressing) row.dressing(lo);
    ownVehicle(level, playerForkliftTemplate(), row.forklift, {1.5f, 0, 3.1f});
    startOnFoot(level, row.driver);
    level.totalBoxes = int(row.lifts.size());
    level.boxesPlaced = 0;

    std::vector<Pose> bays;
    if (row.rackBays > 0) bays = equipment::palletRack(lo, row.rack, row.rackBays, row.rackBeam);
    Object& chain = Object::create("PalletPoints", &lo);
    chain.setActive(false);
    List<Ref<Object>> points;
    for (size_t i = 0; i < row.lifts.size(); ++i) {
        const auto& lift = row.lifts[i];
        const std::string n = std::to_string(i + 1);
        equipment::pallet(lo, "Pallet" + n, lift.pallet, lift.kind);
        Object& pick = destination(lo, "PickUp" + n, lift.pallet, 1.5f);
        equipment::forkWorkZone(pick, equipment::forkliftStand(lift.pallet, 0.35f), true);
        const Pose drop = lift.bay >= 0 && size_t(lift.bay) < bays.size() ? bays[size_t(lift.bay)] : lift.drop;
        Pose ground = drop;
        ground.position.y = 0;
        Object& set = destination(lo, "SetDown" + n, ground, 1.5f);
        equipment::palletDrop(set, "Drop" + n, drop);
        // A little short of the drop: the driver creeps the last bit with the load framed.
        equipment::forkWorkZone(set, equipment::forkliftStand(drop, -0.3f), false);
        points.push_back(pick.ref());
        points.push_back(set.ref());
    }
    chain.addWith<DestinationPickupAssigner>([&](DestinationPickupAssigner& a) { a.points = points; });
    lo.addWith<ForkliftJob>([&](ForkliftJob& j) { j.points = chain.ref(); });
    level.DestinationLocations = {points[0]};
    objectiveCutScene(*points[0], row.shotFrom, row.shotTo, row.lifts[0].pallet.position + Vec3(0, 1, 0), 3.5f);
    if (row.teaches)
        lo.addWith<FirstLevelTutorial>([&](FirstLevelTutorial& t) {
            t.FirstTimeCharControlGesture = true;
            t.FirstTimeUserGetinVehicleTut = true;
        });
    manager.levels.push_back(lo.ref());
}

struct FireLevel {
    const char* description;
    Pose truck, driver;
    std::vector<std::pair<Pose, int>> fires;  ///< where, and what burns
    Vec3 shotFrom, shotTo;
    int clock = 0;
    bool teaches = false;
    /// What else stands about the start, made under the level's object.
    std::function<void(Object&)> dressing;
};

void buildFireLevel(Object& root, LevelManager& manager, int number, const FireLevel& row) {
    LevelData& level = levelObject(root, "Level" + std::to_string(number), row.description);
    Object& lo = level.object();
    ownVehicle(level, playerFireTruckTemplate(), row.truck, {2.5f, 0, 6.8f});
    startOnFoot(level, row.driver);
    level.FireTruck = true;
    level.toExtinguish = int(row.fires.size());
    level.extinguishedCounter = 0;
    levelClock(level, row.clock);
    Vec3 middle(0);
    for (size_t i = 0; i < row.fires.size(); ++i) {
        equipment::burningProp(lo, "Fire" + std::to_string(i + 1), row.fires[i].first, row.fires[i].second);
        middle += row.fires[i].first.position / float(row.fires.size());
    }
    Object& scene = destination(lo, "FireScene", {middle, 0}, 6);
    level.DestinationLocations = {scene.ref()};
    objectiveCutScene(scene, row.shotFrom, row.shotTo, middle + Vec3(0, 1.5f, 0), 3.5f);
    if (row.dressing) row.dressing(lo);
    if (row.teaches)
        lo.addWith<FirstLevelTutorial>([&](FirstLevelTutorial& t) {
            t.FirstTimeCharControlGesture = true;
            t.FirstTimeUserGetinVehicleTut = true;
        });
    manager.levels.push_back(lo.ref());
}

/// A named site of the whole map.
const world::Site& siteOf(const char* name) {
    static const world::District map = world::city();
    static const world::Site none;
    const world::Site* s = map.site(name);
    return s ? *s : none;
}

/// The depot yard downtown, where the crane levels set up until the building sites are built.
constexpr Vec3 kYard{112, 0, -62};
/// Where the tower crane stands in the yard.
constexpr Vec3 kTower{118, 0, -66};

}  // namespace

LevelBuilder equipmentLevel(int number) {
    switch (number) {
        case 6:
            // The first crane level: swing, lower the hook onto the container, lift, swing round, set it down.
            return [](Object& root, LevelManager& manager, int n) {
                buildCraneLevel(root, manager, n,
                                {"The mobile crane is set up in the depot. Hook the blue container and set it "
                                 "down on the marked blocks across the yard.",
                                 false,
                                 {kYard, 0},
                                 {{{kYard + Vec3(-6.5f, 0, -1.8f), 0}, {kYard + Vec3(6.0f, 0, -0.8f), 0}}},
                                 kYard + Vec3(-18, 22, -26),
                                 kYard + Vec3(-10, 9, -16),
                                 true});
            };
        case 10:
            // The first excavator level: dig from the pile, swing round and tip the stones into the skip.
            return [](Object& root, LevelManager& manager, int n) {
                buildStoneLevel(root, manager, n,
                                {"Clear the stone pile: dig with the bucket, swing round and tip the stones into the "
                                 "skip. Three stones will do.",
                                 {kYard + Vec3(-2, 0, -6), 0},
                                 {kYard + Vec3(-2, 0, -6) + Vec3(0, 0, 6.1f), 0},
                                 {kYard + Vec3(-2, 0, -6) + Vec3(6.0f, 0, 0.3f), 0},
                                 7,
                                 3,
                                 kYard + Vec3(-16, 14, -20),
                                 kYard + Vec3(-9, 6, -13)});
            };
        case 18:
            // The sand job: scoop with the bucket held level, pour with it tipped out over the skip. In the
            // house-building site among the houses, on the soil beside the foundations, where the stone job opens
            // in the depot's yard.
            return [](Object& root, LevelManager& manager, int n) {
                const Vec3 e = siteOf(world::siteName::HouseSite).position + Vec3(20, 0, 23);
                buildSandLevel(root, manager, n,
                               {"Fill the skip with sand: dig with the bucket held level, then tip it right out "
                                "over the skip. Two full buckets fill it.",
                                {e, 90},
                                {e + Vec3(6.3f, 0, 0), 0},
                                {e + Vec3(0.3f, 0, -6.0f), 90},
                                0,
                                2,
                                e + Vec3(16, 14, -14),
                                e + Vec3(10, 6, -8)});
            };
        case 12:
            // The first tower crane level: the trolley out along the jib, one container up onto the deck.
            return [](Object& root, LevelManager& manager, int n) {
                buildCraneLevel(root, manager, n,
                                {"The tower crane works from above. Run the trolley out, hook the container and lift "
                                 "it onto the new deck by the shed.",
                                 true,
                                 {kTower, 0},
                                 {{{kTower + Vec3(-13.0f, 0, 4.0f), 90}, {kTower + Vec3(9.0f, 4.0f, 12.0f), 0}}},
                                 kTower + Vec3(-26, 30, -24),
                                 kTower + Vec3(-18, 16, -14),
                                 true});
            };
        case 15:
            // The harder crane level: two containers, the second far enough out to need the telescope. In the
            // machine yard of the industrial quarter, facing down its open concrete past the row of parked machines,
            // where the first crane level opens before the shed of the depot's yard.
            return [](Object& root, LevelManager& manager, int n) {
                const Vec3 m = siteOf(world::siteName::MachineYard).position + Vec3(0, 0, 33);
                buildCraneLevel(root, manager, n,
                                {"Two containers for the yard today. Set the blue one down by the shed, then run the "
                                 "boom out for the orange one at the fence.",
                                 false,
                                 {m + Vec3(0, 0, 2), 180},
                                 {{{m + Vec3(7.0f, 0, 6.0f), 90}, {m + Vec3(-5.5f, 0, 9.0f), 0}},
                                  {{m + Vec3(-12.0f, 0, -4.0f), 0}, {m + Vec3(8.0f, 0, -6.5f), 90}}},
                                 m + Vec3(18, 24, -20),
                                 m + Vec3(12, 10, -12),
                                 false,
                                 // The staff's cars, a builder's skip and a coned-off pile on the open concrete beyond
                                 // the loads, and the yard's containers stacked two and three high behind them, where
                                 // the work view ran over bare concrete to the far machines; all out of the boom's
                                 // reach but before the work view as the crane rolls on.
                                 [m](Object& level) {
                                     stackedContainers(level, {m + Vec3(-16, 0, -30), 0}, 2, 2, 61);
                                     stackedContainers(level, {m + Vec3(20, 0, -28), 0}, 1, 3, 27);
                                     parkedCars(level, {m + Vec3(8, 0, -24), 0}, 3, 1);
                                     garbage::kerbsideClutter(level, "YardSkip", {m + Vec3(-4, 0, -20), 0}, 1);
                                     garbage::kerbsideClutter(level, "YardPile", {m + Vec3(-11, 0, -19), 0}, 3);
                                 }});
            };
        case 20:
            // The harder tower crane level: two containers out at the jib's reach, up onto a higher deck. In the
            // tower building site south of town, beside its foundations, where the first tower crane level opens in
            // the depot's yard.
            return [](Object& root, LevelManager& manager, int n) {
                const Vec3 t = siteOf(world::siteName::TowerSite).position + Vec3(35, 0, 30);
                buildCraneLevel(root, manager, n,
                                {"Two containers for the top deck. The far one needs the trolley right out at the end "
                                 "of the jib; set them down side by side.",
                                 true,
                                 {t + Vec3(-2, 0, 2), 90},
                                 {{{t + Vec3(-19.0f, 0, -6.0f), 0}, {t + Vec3(7.0f, 6.5f, 14.0f), 90}},
                                  {{t + Vec3(-10.0f, 0, 13.0f), 90}, {t + Vec3(12.0f, 6.5f, 10.5f), 90}}},
                                 t + Vec3(30, 34, -30),
                                 t + Vec3(22, 20, -24)});
            };
        case 8:
            // The first forklift level, on the quay: two pallets off the ship to the marked bays by the sheds.
            // The driver comes to the forklift from behind it on its left, looking past it at the pallets and the
            // ship, where the harder forklift level opens on its forklift side on in the machine yard.
            return [](Object& root, LevelManager& manager, int n) {
                const Vec3 q = siteOf(world::siteName::DockQuay).position;
                buildForkliftLevel(root, manager, n,
                                   {"Two pallets have come off the ship. Lift each one with the forks and set it "
                                    "down in its marked bay up the quay.",
                                    {q + Vec3(5, 0, 35), 180},
                                    {q + Vec3(9.5f, 0, 40), 222},
                                    {{{q + Vec3(-8, 0, 4), 180}, 0, {q + Vec3(-12, 0, 52), 0}},
                                     {{q + Vec3(-2, 0, 4), 180}, 1, {q + Vec3(-6, 0, 52), 0}}},
                                    {},
                                    0,
                                    0,
                                    q + Vec3(18, 14, 28),
                                    q + Vec3(6, 6, 10),
                                    true,
                                    // Containers off the ship stacked beside the forklift's way down the quay
                                    // to the pallets, where it crossed bare concrete. The near stack runs
                                    // along the way on the forklift's left, clear of the quay's edge straight
                                    // down from where it starts as well as of its way to the pallets.
                                    [q](Object& level) {
                                        stackedContainers(level, {q + Vec3(16, 0, 18), 90}, 2, 2, 41);
                                        stackedContainers(level, {q + Vec3(-21, 0, 30), 90}, 1, 3, 33);
                                    }});
            };
        case 17:
            // The harder forklift level, in the machine yard: three pallets up into the rack's top beams. The
            // driver comes across to the forklift from its left, with the yard's trucks parked beyond it, where the
            // first forklift level opens on the forklift head-on.
            return [](Object& root, LevelManager& manager, int n) {
                const Vec3 y = siteOf(world::siteName::MachineYard).position;
                ForkliftLevel row{
                    "Three pallets for the rack. Raise the forks to the beam before you drive in, "
                    "and set each one on its marked place.",
                    {y + Vec3(0, 0, -20), 0},
                    {y + Vec3(-6, 0, -23), 63},
                    {{{y + Vec3(-12, 0, -10), 90}, 2, {}, 0},
                     {{y + Vec3(-12, 0, -6), 90}, 1, {}, 1},
                     {{y + Vec3(-12, 0, -2), 90}, 0, {}, 2}},
                    {y + Vec3(4, 0, 8), 0},
                    3,
                    1.3f,
                    y + Vec3(16, 12, -30),
                    y + Vec3(8, 6, -14)};
                // The yard staff's cars parked in a row beyond the forklift on its right, a coned-off pile, and
                // containers stacked two high ahead of it on the right of the rack, clear of its way from the
                // pallets to the rack, where the view past the forklift ran bare to the far machines.
                row.dressing = [y](Object& level) {
                    stackedContainers(level, {y + Vec3(15, 0, 0), 0}, 2, 2, 45);
                    parkedCars(level, {y + Vec3(11, 0, -16), 90}, 4, 2);
                    garbage::kerbsideClutter(level, "YardPile", {y + Vec3(5, 0, -10), 0}, 3);
                };
                buildForkliftLevel(root, manager, n, row);
            };
        case 13:
            // The first fire-truck level: two skips alight by the refuse depot's tipping bay.
            return [](Object& root, LevelManager& manager, int n) {
                const Vec3 t = siteOf(world::siteName::GarbageTip).position;
                FireLevel row{
                    "Two skips are on fire at the refuse depot. Drive up to them and hold the water "
                    "cannon on each fire until it is out.",
                    {t + Vec3(58, 0, -8), -90},
                    {t + Vec3(60.5f, 0, -14), -10},
                    {{{t + Vec3(6, 0, -8), 90}, 0}, {{t + Vec3(6, 0, 6), 90}, 0}},
                    t + Vec3(40, 16, -30),
                    t + Vec3(26, 7, -14),
                    0,
                    true};
                // The depot's skips and bins waiting in a row beyond the fire truck, and the crews' cars parked at
                // its end, where the truck stood side on against the bare concrete; all clear of its way west to
                // the fires.
                row.dressing = [t](Object& level) {
                    garbage::kerbsideClutter(level, "DepotSkip", {t + Vec3(46, 0, 1), 180}, 1);
                    garbage::kerbsideClutter(level, "DepotSkip", {t + Vec3(52, 0, 1), 180}, 1);
                    garbage::kerbsideClutter(level, "DepotBins", {t + Vec3(57, 0, 1), 180}, 0);
                    parkedCars(level, {t + Vec3(68, 0, 2), 180}, 3, 4);
                };
                buildFireLevel(root, manager, n, row);
            };
        case 21:
            // The harder fire-truck level: wrecks and stacks alight across the tow pound, against the clock. The
            // driver comes from the street outside the pound's gate and sees the fire truck side on through it, the
            // smoke rising beyond its cab and the pound's rows of cars off to the right, where from behind the truck
            // the first view was of its tail against bare concrete.
            return [](Object& root, LevelManager& manager, int n) {
                const Vec3 y = siteOf(world::siteName::TowYard).position;
                buildFireLevel(root, manager, n,
                               {"Fire at the tow pound! Two wrecks, a skip and a stack of pallets are burning. Put "
                                "them all out before the clock runs down.",
                                {y + Vec3(-38, 0, -4), 0},
                                {y + Vec3(-47, 0, -3), 80},
                                {{{y + Vec3(-10, 0, -10), 0}, 1},
                                 {{y + Vec3(5, 0, 6), 90}, 2},
                                 {{y + Vec3(18, 0, -10), 90}, 0},
                                 {{y + Vec3(30, 0, 8), 30}, 1}},
                                y + Vec3(-30, 18, -36),
                                y + Vec3(-18, 9, -22),
                                180});
            };
        default:
            return {};
    }
}

}  // namespace hy::content::levels
