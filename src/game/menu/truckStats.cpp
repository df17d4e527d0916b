/*
 * Keeps a vehicle's five stats in preferences and mirrors the current ones in fields.
 * initialiseStats must come first, since it loads the engine level and stores the base figures; an
 * upgrade then adds one table row to the stored values and reloads the fields.
 */
#include "game/menu/truckStats.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/menu/Customizations.h"
#include "game/menu/vehicleStatsUI.h"
#include "kits/vehicle/CarController.h"

using namespace hy;

int truckStats::vehicleId() const {
    auto c = get<Customizations>();
    return c ? c->ID : 0;
}

std::string truckStats::statKey(const char* prefix, int stat) const {
    return "Vehicle" + std::to_string(vehicleId()) + prefix + StatNames[stat];
}

void truckStats::GetUpgradeValues() {
    for (int i = 0; i < 5; ++i) currentUpgradeValues[size_t(i)] = prefs::getFloat(statKey("", i));
    TopSpeed = currentUpgradeValues[0];
    Acceleration = currentUpgradeValues[1];
    Handling = currentUpgradeValues[2];
    Traction = currentUpgradeValues[3];
    NitroBoost = currentUpgradeValues[4];
}

void truckStats::SetUpgradeValues() {
    const auto* table = vehicleStatsUI::sharedTable();
    // The row is the level before the purchase: going from level 0 to 1 adds row 0. Callers must
    // therefore raise EngineLvl after this call.
    if (table && EngineLvl >= 0 && EngineLvl < int(table->size()))
        for (int i = 0; i < 5; ++i)
            prefs::setFloat(statKey("", i),
                            prefs::getFloat(statKey("", i)) + (*table)[size_t(EngineLvl)].EngineUpgradelvl[size_t(i)]);
    GetUpgradeValues();
}

void truckStats::initialiseStats() {
    EngineLvl = prefs::getInt("Vehicle" + std::to_string(vehicleId()) + "EngineLevel");
    // The base is the vehicle's own designed figures: a showroom vehicle's controller only lights its lamps, and
    // its defaults would give every vehicle the same figures. A vehicle without them shows its controller's.
    float base[5] = {DefaultTopSpeed, DefaultAcceleration, DefaultHandling, DefaultTraction, DefaultNitroBoost};
    // Top speed alone decides the fallback. It replaces four figures, scaling a helper strength of
    // 0.8 to 800, while nitro keeps its default.
    if (auto car = get<hy::vehicle::CarController>(); car && base[0] <= 0) {
        base[0] = car->maxSpeed;
        base[1] = car->maxEngineTorque;
        base[2] = car->steerHelperAngularVelStrength * 1000;
        base[3] = car->tractionHelperStrength * 1000;
    }
    for (int i = 0; i < 5; ++i) prefs::setFloat(statKey("Org", i), base[i]);
    // Above level 0 the stored stats already include bought increments, which writing the base
    // would erase.
    if (EngineLvl == 0)
        for (int i = 0; i < 5; ++i) prefs::setFloat(statKey("", i), base[i]);
    GetUpgradeValues();
}
