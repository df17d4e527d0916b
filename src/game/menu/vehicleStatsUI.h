#pragma once
#include <array>
#include <vector>

#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Text;
class Image;
class Object;
}  // namespace hy
class truckStats;

/// A garage stats panel: each of the five stats as a bar with its current and top-level value, a preview of
/// what the next engine level adds, and the purchase of that level for coins. Every panel holds the same
/// upgrade table; the purchase reads the first panel's.
class vehicleStatsUI : public hy::Component {
public:
    /// One engine level: its increments in stat order and its price in coins.
    struct EngineUpgrade {
        std::array<float, 5> EngineUpgradelvl{};
        int Cost = 0;
    };

    std::array<float, 5> maxValues{};
    hy::List<hy::Ref<hy::Text>> FinalValues;
    std::array<int, 5> TempOrgValues{};
    hy::List<hy::Ref<hy::Image>> FinalFillamount;
    hy::List<hy::Ref<hy::Image>> FinalFillamountUpgrade;
    std::array<int, 5> TempFinalUpgradeValues{};
    hy::List<hy::Ref<hy::Image>> FinalFillamountUpgradePotential;
    hy::List<hy::Ref<hy::Text>> UpgradeAmount;
    hy::Ref<hy::Text> CurrentLvl, NextLvl, UpgradePoints;
    hy::Ref<hy::Object> UpgradeButton;
    hy::Ref<hy::Text> UpgradeCost;
    float TempUpgradePoints = 0;
    int CurrentEngineLevel = 0;
    std::vector<EngineUpgrade> EngineUpgradelvl;

    void DisplayValues(truckStats& car);
    void GetFinalValues();
    void DisplayUIStats();
    void DisplayVehicleStats(truckStats& car);
    hy::Routine AnimateValues(hy::Ref<truckStats> car, float waitTime, bool isUpgraded);
    void AnimateValuesForUpgrade();
    void BuyLevelUpgrade();
    void ResetUpgrades();
    /// Shows the vehicle on show as the engine page opens: its stats written from the model when they
    /// never were, the bars, and the next level's preview.
    void showOnDisplay();

    /// The first stats panel's upgrade table (empty when the garage has no panel).
    static const std::vector<EngineUpgrade>* sharedTable();
    /// The stats of the vehicle on display (the last one shown).
    static hy::Ref<truckStats> onDisplay();

    void onStart() override;

private:
    hy::Routine preview(float wait);
    void showRow(int i, const truckStats& car);
};
