#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace hy {
class Material;
}

/// Per-vehicle stats and the vehicle's paintable materials: `ChangeableMainBody` holds the body paint
/// (the main paint first), `ChangeableWindows` the glass. The five stats, in the order of every five-element
/// array here: top speed, acceleration, handling, traction, nitro boost; they are stored per vehicle under
/// "Vehicle" + ID + the stat's name (current), with "Org" (base) and "Final" (top engine level) prefixes.
class truckStats : public hy::Component {
public:
    static constexpr const char* StatNames[5] = {"TopSpeed", "Acceleration", "Handling", "Traction", "NitroBoost"};

    std::vector<std::shared_ptr<hy::Material>> ChangeableMainBody;
    std::vector<std::shared_ptr<hy::Material>> ChangeableWindows;
    std::vector<std::shared_ptr<hy::Material>> truckBackMaterial;
    float DefaultTopSpeed = 0, DefaultAcceleration = 0, DefaultHandling = 0, DefaultTraction = 0, DefaultNitroBoost = 0;
    int EngineLvl = 0;
    float TopSpeed = 0, Acceleration = 0, Handling = 0, Traction = 0, NitroBoost = 0;
    std::array<float, 5> currentUpgradeValues{};
    std::array<float, 5> FinalUpgradeValues{};

    /// Loads the five stored current stats into the stat fields and `currentUpgradeValues`.
    void GetUpgradeValues();
    /// Adds row `EngineLvl` of the garage's shared upgrade table to the five stored current stats.
    void SetUpgradeValues();

    /// Engine level and stats from the store; the base values from the model's defaults, and, at engine
    /// level 0, the current ones too (from the car's own driving values when it has a controller).
    void initialiseStats();

    /// The vehicle's id (its `Customizations::ID`; 0 without one).
    int vehicleId() const;
    /// "Vehicle" + ID + prefix + the stat's name.
    std::string statKey(const char* prefix, int stat) const;
};
