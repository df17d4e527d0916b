// The cargo-delivery mode: its levels as rows of data, and the builders that turn each kind into objects.
#include "content/levels/CargoLevels.h"

#include "content/levels/CargoVehicles.h"
#include "content/levels/EquipmentLevels.h"
#include "content/levels/LevelKit.h"
#include "content/world/District.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/helpers/ActivateAfterDelay.h"
#include "game/levels/helpers/activateDeactivateStuff.h"

namespace hy::content::levels {

namespace {

/// The tractor's footprint, for its spawn outline.
constexpr Vec3 kTractorFootprint{2.5f, 0, 6.6f};

/// Where the cut-scene camera looks from, relative to what it shows: high and behind, then low and close.
struct Shot {
    Vec3 from, to, lookAt;
};

/// One cargo level.
struct CargoLevel {
    enum class Kind { HookUp, Coupled } kind;
    const char* description;
    Pose truck;
    Pose character;  ///< on foot starts only
    Pose trailer;    ///< the waiting trailer, hook-up starts only
    Pose bay;        ///< the finish bay
    Vec2 baySize;
    Shot shot;  ///< over the first destination
    /// Builds the level instead, for kinds that make their own objects.
    LevelBuilder builder;
    /// Seconds on the level's clock; 0: no clock.
    int clockSeconds = 0;
};

std::vector<CargoLevel> cargoLevels() {
    const world::District d = world::downtown();
    const world::Site* depotTrailer = d.site(world::siteName::DepotTrailer);
    const world::Site* deliveryBay = d.site(world::siteName::DeliveryBay);
    const Vec3 yardTrailer = depotTrailer->position;
    const Vec3 dock = deliveryBay->position;
    std::vector<CargoLevel> out;

    // 1: walk to the tractor in the depot, back it under the waiting trailer, take the load across town to
    // the warehouse and pull into its bay.
    out.push_back({CargoLevel::Kind::HookUp,
                   "Walk to your tractor, back it under the trailer and take the load to the warehouse bay.",
                   {yardTrailer + Vec3(0, 0, -20.5f), 180},
                   {yardTrailer + Vec3(8, 0, -34), -30},
                   {yardTrailer, depotTrailer->yaw},
                   {dock, 90},
                   {4.6f, deliveryBay->size.z},
                   {yardTrailer + Vec3(0, 26, -46), yardTrailer + Vec3(9, 5, -30), yardTrailer + Vec3(0, 1, -5)}});

    // 2: already coupled on North Street: round the east of town to the depot and park in its trailer bay,
    // against the clock.
    out.push_back({CargoLevel::Kind::Coupled,
                   "Your trailer is loaded. Bring it back to the depot and park it in the middle bay.",
                   {{20, 0, 98.25f}, 90},
                   {},
                   {},
                   {yardTrailer + Vec3(0, 0, -1.5f), 0},
                   {4.2f, 20},
                   {yardTrailer + Vec3(0, 32, -60), yardTrailer + Vec3(-8, 9, -26), yardTrailer},
                   {},
                   150});

    // Levels whose own kind is still to come are a coupled trailer taken to a bay; each is replaced by its
    // kind's row. Level numbers are fixed: equipment kinds are 6, 8, 10, 12, 13, 15, 17, 18, 20 and 21.
    auto placeholder = [&](Pose truck, Pose bay, Shot shot) {
        out.push_back({CargoLevel::Kind::Coupled,
                       "Take the loaded trailer across town and park it in the bay.",
                       truck,
                       {},
                       {},
                       bay,
                       {4.2f, 22},
                       shot});
    };
    // 3 to 5: placeholders.
    placeholder({{-120, 0, -101.8f}, 90}, {{-40, 0, 101.8f}, -90}, {{-10, 30, 60}, {-20, 8, 90}, {-40, 0, 100}});
    placeholder({{150, 0, 101.8f}, -90}, {{-1.8f, 0, 40}, 180}, {{20, 24, 60}, {8, 7, 50}, {0, 0, 40}});
    placeholder({{-158.2f, 0, -60}, 0}, {{-78.2f, 0, 50}, 0}, {{-60, 24, 20}, {-70, 7, 35}, {-80, 0, 50}});
    // 6: the mobile crane.
    out.push_back({});
    out.back().builder = equipmentLevel(6);
    // 7 to 9: placeholders, 10: the excavator, 11: placeholder.
    placeholder({{78.2f, 0, 90}, 180}, {{-120, 0, -98.2f}, -90}, {{-100, 24, -70}, {-110, 7, -85}, {-120, 0, -100}});
    placeholder({{-150, 0, -1.8f}, 90}, {{81.8f, 0, -50}, 0}, {{100, 24, -70}, {90, 7, -60}, {82, 0, -50}});
    placeholder({{1.8f, 0, -80}, 0}, {{120, 0, 101.8f}, -90}, {{120, 24, 70}, {115, 7, 90}, {120, 0, 100}});
    out.push_back({});
    out.back().builder = equipmentLevel(10);
    placeholder({{-81.8f, 0, 80}, 180}, {{100, 0, -101.8f}, 90}, {{80, 24, -70}, {90, 7, -85}, {100, 0, -100}});
    // 12: the tower crane.
    out.push_back({});
    out.back().builder = equipmentLevel(12);
    // 13 and 14: placeholders.
    placeholder({{-161.8f, 0, 80}, 180}, {{40, 0, 5.3f}, 90}, {{20, 24, 30}, {30, 7, 15}, {40, 0, 5}});
    placeholder({{40, 0, -98.2f}, -90}, {{-158.2f, 0, 40}, 0}, {{-140, 24, 10}, {-150, 7, 25}, {-158, 0, 40}});
    // 15: the mobile crane, two loads.
    out.push_back({});
    out.back().builder = equipmentLevel(15);
    // 16 and 17: placeholders, 18: the excavator's sand job, 19: placeholder.
    placeholder({{161.8f, 0, 20}, 0}, {{-40, 0, -5.3f}, 90}, {{-60, 24, -30}, {-50, 7, -15}, {-40, 0, -5}});
    placeholder({{158.2f, 0, 80}, 180}, {{-78.2f, 0, -40}, 0}, {{-50, 26, -70}, {-65, 8, -55}, {-78, 0, -40}});
    out.push_back({});
    out.back().builder = equipmentLevel(18);
    placeholder({{-40, 0, -101.8f}, 90}, {{-50, 0, 5.25f}, -90}, {{-10, 26, 40}, {-30, 8, 20}, {-50, 0, 5}});
    // 20: the tower crane, two loads.
    out.push_back({});
    out.back().builder = equipmentLevel(20);
    return out;
}

void buildLevel(Object& root, LevelManager& manager, int number, const CargoLevel& row) {
    LevelData& level = levelObject(root, "Level" + std::to_string(number), row.description);
    Object& lo = level.object();
    level.overrideTruckChoice = true;
    level.VehiclePrefab = cargo::tractorWithTrailerTemplate();
    level.truckSpawnPoint = spawnPoint(lo, "TruckSpawn", row.truck, kTractorFootprint).ref();
    level.truckSpawnPoint->setActive(false);
    if (row.clockSeconds > 0) {
        level.timeAttack = true;
        level.timeSeconds = row.clockSeconds;
    }

    Ref<Object> first;
    if (row.kind == CargoLevel::Kind::HookUp) {
        level.characterOutsideCar = true;
        level.charSpawnPoint = point(lo, "CharacterSpawn", row.character).ref();
        // The hint to walk to the truck shows while its spawn mark does: until the player gets in.
        if (auto hub = GameManager::instance)
            level.truckSpawnPoint->addWith<activateDeactivateStuff>(
                [&](activateDeactivateStuff& a) { a.Panels = {hub->MsgGetinTruck}; });
        cargo::parkedTrailer(lo, row.trailer.position, row.trailer.yaw);
        // The first destination is the trailer's coupling, marked on the ground in front of it.
        const Quat r = euler(0, row.trailer.yaw, 0);
        const Vec3 pin = row.trailer.position + r * Vec3(0, 0, cargo::boxTrailerKingPin().z);
        Object& hook = destination(lo, "HookUp", {pin, row.trailer.yaw}, 2.2f);
        if (auto hub = GameManager::instance)
            hook.addWith<ActivateAfterDelay>([&](ActivateAfterDelay& a) {
                a.ActivateAfter = 9;
                a.ObjectToActivate = hub->reverseTrailerAttachAnim;
            });
        first = hook.ref();
        level.DestinationLocations.push_back(first);
    } else {
        level.characterOutsideCar = false;
        level.TruckwithTrailer = true;
    }

    Object& bay = finishBay(lo, "Bay", row.bay, row.baySize, 2.5f);
    level.DestinationLocations.push_back(bay.ref());
    level.EndingPoint = bay.ref();
    if (!first) first = bay.ref();
    objectiveCutScene(*first, row.shot.from, row.shot.to, row.shot.lookAt);
    manager.levels.push_back(lo.ref());
}

}  // namespace

int cargoLevelCount() { return int(cargoLevels().size()); }

void buildCargoDelivery(Object& root) {
    Object& mo = Object::create("LevelManager", &root);
    auto& manager = mo.add<LevelManager>();
    const auto rows = cargoLevels();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].builder)
            rows[i].builder(root, manager, int(i) + 1);
        else
            buildLevel(root, manager, int(i) + 1, rows[i]);
    }
}

}  // namespace hy::content::levels
