// The equipment levels of cargo delivery: their rows and the builders of their kinds.
#include "content/levels/EquipmentLevels.h"

#include <algorithm>

#include "content/levels/EquipmentVehicles.h"
#include "content/levels/LevelKit.h"
#include "content/models/Palette.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Show.h"
#include "game/levels/excavator/ExcavatorDestinationAssigner.h"
#include "game/levels/excavator/StoneHolderTrigger.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/ExcavatorController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/crane/CranePickable.h"

namespace hy::content::levels {

namespace {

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
    void onUpdate() override {
        auto gm = GameManager::instance;
        if (!gm) return;
        auto level = LevelData::instance;
        const Ref<Object>& panel = level && level->TowerCrane ? gm->TCraneControls : gm->TMovingCraneControls;
        if (!crane || crane->isInitiated || !gm || !isShown(panel) || loads.empty() || !loads[0]) return;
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
            setShown(gm->ExcavatorControls, true);
            setShown(gm->ExcavatorstonesUI, true);
            if (auto ex = ExcavatorController::Static)
                if (auto tc = ex->object().get<TruckController>()) tc->EnableChildCamera();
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

    ExcavatorController& ex = equipment::excavator(lo, row.excavator);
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

    ExcavatorController& ex = equipment::excavator(lo, row.excavator);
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
    job.add<StoneJob>();  // swaps in the excavator's controls; there are no stones to carry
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
};

void buildCraneLevel(Object& root, LevelManager& manager, int number, const CraneLevel& row) {
    LevelData& level = levelObject(root, "Level" + std::to_string(number), row.description);
    Object& lo = level.object();
    level.overrideTruckChoice = true;
    level.TowerCrane = row.tower;
    level.movingCraneLifting = !row.tower;
    level.characterOutsideCar = false;

    MobileCraneController& crane =
        row.tower ? equipment::towerCrane(lo, row.crane) : equipment::mobileCrane(lo, row.crane);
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
    level.EndingPoint = level.DestinationLocations.back();
    objectiveCutScene(*level.DestinationLocations[0], row.shotFrom, row.shotTo,
                      row.crane.position + Vec3(0, row.tower ? 12.f : 4.f, 0), 3.5f);
    lo.addWith<CraneJob>([&](CraneJob& j) {
        j.crane = Ref<MobileCraneController>(&crane);
        j.loads = loads;
        j.slots = slots;
    });
    manager.levels.push_back(lo.ref());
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
                                 kYard + Vec3(-10, 9, -16)});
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
            // The sand job: scoop with the bucket held level, pour with it tipped out over the skip.
            return [](Object& root, LevelManager& manager, int n) {
                buildSandLevel(root, manager, n,
                               {"Fill the skip with sand: dig with the bucket held level, then tip it right out "
                                "over the skip. Two full buckets fill it.",
                                {kYard + Vec3(6, 0, -10), 90},
                                {kYard + Vec3(6, 0, -10) + Vec3(6.3f, 0, 0), 0},
                                {kYard + Vec3(6, 0, -10) + Vec3(0.3f, 0, -6.0f), 90},
                                0,
                                2,
                                kYard + Vec3(22, 14, -24),
                                kYard + Vec3(16, 6, -18)});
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
                                 kTower + Vec3(-18, 16, -14)});
            };
        case 15:
            // The harder crane level: two containers, the second far enough out to need the telescope.
            return [](Object& root, LevelManager& manager, int n) {
                buildCraneLevel(root, manager, n,
                                {"Two containers for the yard today. Set the blue one down by the shed, then run the "
                                 "boom out for the orange one at the fence.",
                                 false,
                                 {kYard + Vec3(0, 0, 2), 180},
                                 {{{kYard + Vec3(7.0f, 0, 6.0f), 90}, {kYard + Vec3(-5.5f, 0, 9.0f), 0}},
                                  {{kYard + Vec3(-12.0f, 0, -4.0f), 0}, {kYard + Vec3(8.0f, 0, -6.5f), 90}}},
                                 kYard + Vec3(18, 24, -20),
                                 kYard + Vec3(12, 10, -12)});
            };
        case 20:
            // The harder tower crane level: two containers out at the jib's reach, up onto a higher deck.
            return [](Object& root, LevelManager& manager, int n) {
                buildCraneLevel(root, manager, n,
                                {"Two containers for the top deck. The far one needs the trolley right out at the end "
                                 "of the jib; set them down side by side.",
                                 true,
                                 {kTower + Vec3(-2, 0, 2), 90},
                                 {{{kTower + Vec3(-19.0f, 0, -6.0f), 0}, {kTower + Vec3(7.0f, 6.5f, 14.0f), 90}},
                                  {{kTower + Vec3(-10.0f, 0, 13.0f), 90}, {kTower + Vec3(12.0f, 6.5f, 10.5f), 90}}},
                                 kTower + Vec3(30, 34, -30),
                                 kTower + Vec3(22, 20, -24)});
            };
        default:
            return {};
    }
}

}  // namespace hy::content::levels
