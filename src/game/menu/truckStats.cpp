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
    if (table && EngineLvl >= 0 && EngineLvl < int(table->size()))
        for (int i = 0; i < 5; ++i)
            prefs::setFloat(statKey("", i),
                            prefs::getFloat(statKey("", i)) + (*table)[size_t(EngineLvl)].EngineUpgradelvl[size_t(i)]);
    GetUpgradeValues();
}

void truckStats::initialiseStats() {
    EngineLvl = prefs::getInt("Vehicle" + std::to_string(vehicleId()) + "EngineLevel");
    const float defaults[5] = {DefaultTopSpeed, DefaultAcceleration, DefaultHandling, DefaultTraction,
                               DefaultNitroBoost};
    for (int i = 0; i < 5; ++i) prefs::setFloat(statKey("Org", i), defaults[i]);
    if (EngineLvl == 0) {
        float now[5] = {defaults[0], defaults[1], defaults[2], defaults[3], defaults[4]};
        if (auto car = get<hy::vehicle::CarController>()) {
            now[0] = car->maxSpeed;
            now[1] = car->maxEngineTorque;
            now[2] = car->steerHelperAngularVelStrength * 1000;
            now[3] = car->tractionHelperStrength * 1000;
        }
        for (int i = 0; i < 5; ++i) prefs::setFloat(statKey("", i), now[i]);
    }
    GetUpgradeValues();
}
