/*
 * Draws the garage's stat bars and sells engine levels. Stored stats are loaded into the vehicle's
 * truckStats, final values are computed from the base plus the upgrade table, and both are scaled
 * by a per-stat maximum into bar fills. DisplayValues sets the bars at once, AnimateValues moves
 * them over time, and preview shows what the next level would add. A purchase writes the new level
 * and stats to preferences, then lets the two routines catch up in later frames, so the order of
 * its steps matters.
 */
#include "game/menu/vehicleStatsUI.h"

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/levels/AudioManager.h"
#include "game/menu/Customizations.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Wallet.h"
#include "game/menu/customizationPanel.h"
#include "game/menu/truckStats.h"
#include "kits/tween/Tween.h"

using namespace hy;
namespace K = MenuKeys;

namespace {
template <class T>
Ref<T> at(const List<Ref<T>>& l, int i) {
    // Gives a null reference outside the list, so a panel may leave out some of its bars or texts.
    return i >= 0 && i < l.count() ? l[size_t(i)] : Ref<T>();
}
void setFill(const Ref<Image>& img, float v) {
    if (img) img->fillAmount = v;
}
float fillOf(const Ref<Image>& img) { return img ? img->fillAmount : 0.f; }
std::string engineKey(int id) { return "Vehicle" + std::to_string(id) + K::EngineLevel; }
}  // namespace

// Returns null when there is no first panel. The pointer leads into that panel's own vector, so it
// should not be kept beyond the panel's life.
const std::vector<vehicleStatsUI::EngineUpgrade>* vehicleStatsUI::sharedTable() {
    auto p = customizationPanel::instance;
    if (!p || p->VehicleStatsPanels.empty() || !p->VehicleStatsPanels[0]) return nullptr;
    return &p->VehicleStatsPanels[0]->EngineUpgradelvl;
}

Ref<truckStats> vehicleStatsUI::onDisplay() {
    auto c = Customizations::instance;
    return c ? c->get<truckStats>() : Ref<truckStats>();
}

void vehicleStatsUI::onStart() {
    // The value at which each bar is full, in stat order: a top speed of 200 fills half of the
    // first bar.
    maxValues = {400, 600, 1300, 1340, 100};
    auto m = MenuManager::instance;
    if (!m) return;
    int v = m->storedVehicleIndex();
    auto car = v < m->vehicles.count() && m->vehicles[size_t(v)] ? m->vehicles[size_t(v)]->get<truckStats>()
                                                                 : Ref<truckStats>();
    if (!car) return;
    car->currentUpgradeValues = {};
    car->FinalUpgradeValues = {};
    DisplayValues(*car);
}

void vehicleStatsUI::GetFinalValues() {
    auto car = onDisplay();
    if (!car) return;
    CurrentEngineLevel = prefs::getInt(engineKey(car->vehicleId()));
    const auto* table = sharedTable();
    for (int i = 0; i < 5; ++i) {
        // The final value is the base plus the increments of all rows, whatever the current level:
        // a base of 200 with rows adding 10, 20 and 30 gives 260.
        float f = prefs::getFloat(car->statKey("Org", i));
        if (table)
            for (const auto& row : *table) f += row.EngineUpgradelvl[size_t(i)];
        prefs::setFloat(car->statKey("Final", i), f);
        car->FinalUpgradeValues[size_t(i)] = f;
    }
}

void vehicleStatsUI::showRow(int i, const truckStats& car) {
    // The fraction is cut off, not rounded, so 199.9 shows as 199, and the bars use that whole
    // number too.
    TempOrgValues[size_t(i)] = int(car.currentUpgradeValues[size_t(i)]);
    if (auto t = at(FinalValues, i))
        t->text = fmt::format("{}/{:.7g}", TempOrgValues[size_t(i)], car.FinalUpgradeValues[size_t(i)]);
}

void vehicleStatsUI::DisplayValues(truckStats& car) {
    car.GetUpgradeValues();
    // This fills the vehicle on display, so car must be that vehicle for its final figures to be
    // refreshed here.
    GetFinalValues();
    // preview adds its increments to this sum, so it relies on the reset here to start from zero.
    TempUpgradePoints = 0;
    for (int i = 0; i < FinalValues.count() && i < 5; ++i) {
        showRow(i, car);
        float max = maxValues[size_t(i)];
        // A maximum of 0 gives an empty bar instead of a division by zero.
        float now = max != 0 ? float(TempOrgValues[size_t(i)]) / max : 0.f;
        setFill(at(FinalFillamount, i), now);
        setFill(at(FinalFillamountUpgrade, i), now);
        setFill(at(FinalFillamountUpgradePotential, i), max != 0 ? car.FinalUpgradeValues[size_t(i)] / max : 0.f);
        if (auto t = at(UpgradeAmount, i)) t->object().setActive(false);
    }
    DisplayUIStats();
}

void vehicleStatsUI::DisplayUIStats() {
    int top = int(EngineUpgradelvl.size());
    if (CurrentLvl) CurrentLvl->text = "Lvl " + std::to_string(CurrentEngineLevel);
    auto pointsParent = UpgradePoints ? UpgradePoints->object().parentPtr() : nullptr;
    Ref<Button> button = UpgradeButton ? UpgradeButton->get<Button>() : Ref<Button>();
    // The level equals the number of rows once all are bought. With three rows, level 2 still
    // offers "Lvl 3" at the cost in row 2, while level 3 disables the button and returns before
    // the table would be read past its end.
    if (CurrentEngineLevel >= top) {
        if (NextLvl) NextLvl->object().setActive(false);
        if (pointsParent) pointsParent->setActive(false);
        if (button) button->interactable = false;
        return;
    }
    if (NextLvl) {
        NextLvl->object().setActive(true);
        NextLvl->text = "Lvl " + std::to_string(CurrentEngineLevel + 1);
    }
    if (pointsParent) pointsParent->setActive(true);
    if (UpgradeButton) UpgradeButton->setActive(true);
    if (button) button->interactable = true;
    if (UpgradeCost && CurrentEngineLevel >= 0)
        UpgradeCost->text = std::to_string(EngineUpgradelvl[size_t(CurrentEngineLevel)].Cost);
}

void vehicleStatsUI::DisplayVehicleStats(truckStats& car) { start(AnimateValues(Ref<truckStats>(car), 0, false)); }

Routine vehicleStatsUI::AnimateValues(Ref<truckStats> car, float waitTime, bool isUpgraded) {
    if (waitTime > 0)
        co_await seconds(waitTime);
    else
        co_await nextFrame();
    // The vehicle may have been destroyed during the wait.
    if (!car) co_return;
    for (int i = 0; i < FinalValues.count() && i < 5; ++i) {
        auto potential = at(FinalFillamountUpgradePotential, i);
        float topFrom = fillOf(potential);
        car->GetUpgradeValues();
        GetFinalValues();
        showRow(i, *car);
        float max = maxValues[size_t(i)];
        float target = max != 0 ? float(TempOrgValues[size_t(i)]) / max : 0.f;
        auto bar = at(FinalFillamount, i);
        auto previewBar = at(FinalFillamountUpgrade, i);
        if (bar) {
            // Ends an earlier tween on this bar, so that two do not write the same fill.
            tween::cancel(bar->objectRef());
            tween::value(
                fillOf(bar), target, 0.2f,
                [bar, previewBar, isUpgraded](float v) {
                    setFill(bar, v);
                    // After a purchase the preview bar is left alone here, because preview moves
                    // it later.
                    if (!isUpgraded) setFill(previewBar, v);
                },
                bar->objectRef())
                .setEase(tween::Ease::OutSine);
        }
        if (potential) {
            tween::cancel(potential->objectRef());
            float topTo = max != 0 ? car->FinalUpgradeValues[size_t(i)] / max : 0.f;
            tween::value(
                topFrom, topTo, 0.2f, [potential](float v) { setFill(potential, v); }, potential->objectRef())
                .setEase(tween::Ease::OutSine);
        }
        if (auto t = at(UpgradeAmount, i)) t->object().setActive(false);
    }
}

void vehicleStatsUI::AnimateValuesForUpgrade() { start(preview(0)); }

Routine vehicleStatsUI::preview(float wait) {
    if (wait > 0)
        co_await seconds(wait);
    else
        co_await nextFrame();
    auto car = onDisplay();
    DisplayUIStats();
    if (!car) co_return;
    // Sets the bars to the current values first, refreshing the engine level and clearing the sum
    // used below.
    DisplayValues(*car);
    if (CurrentEngineLevel < 0 || CurrentEngineLevel >= int(EngineUpgradelvl.size())) co_return;
    const auto& row = EngineUpgradelvl[size_t(CurrentEngineLevel)];
    for (int i = 0; i < FinalValues.count() && i < 5; ++i) {
        float inc = row.EngineUpgradelvl[size_t(i)];
        // The increment is added before the fraction is cut: 100.6 plus 10.5 gives 111, not 110.
        TempFinalUpgradeValues[size_t(i)] = int(car->currentUpgradeValues[size_t(i)] + inc);
        if (auto t = at(UpgradeAmount, i)) {
            t->object().setActive(true);
            t->text = fmt::format("{:.7g}", inc);
        }
        // The running total over the stats: increments of 10, 5, 0, 0 and 2 end at 17.
        TempUpgradePoints += inc;
        if (UpgradePoints) UpgradePoints->text = fmt::format("{:.7g}", TempUpgradePoints);
        auto bar = at(FinalFillamount, i);
        auto previewBar = at(FinalFillamountUpgrade, i);
        float max = maxValues[size_t(i)];
        float to = max != 0 ? float(TempFinalUpgradeValues[size_t(i)]) / max : 0.f;
        // Stops a tween still running on the current bar, which would overwrite the fill just set;
        // the preview then grows from that fill.
        if (bar) tween::cancel(bar->objectRef());
        if (previewBar)
            tween::value(
                fillOf(bar), to, 0.2f, [previewBar](float v) { setFill(previewBar, v); }, previewBar->objectRef())
                .setEase(tween::Ease::OutSine);
    }
}

void vehicleStatsUI::BuyLevelUpgrade() {
    auto car = onDisplay();
    const auto* table = sharedTable();
    if (!car || !table) return;
    int level = car->EngineLvl;
    if (level < 0 || level >= int(table->size())) return;
    int price = (*table)[size_t(level)].Cost;
    int coins = wallet::coins();
    auto audio = AudioManager::instance;
    // Having exactly the price is enough. A refusal returns before anything is stored.
    if (coins < price) {
        if (auto m = MenuManager::instance)
            if (m->notEnoughCoinsPanel) m->notEnoughCoinsPanel->setActive(true);
        if (audio) audio->Play(MenuSounds::NegativeBtn);
        return;
    }
    wallet::setCoins(coins - price);
    // The routine waits a frame before it reads, so it picks up the level and stats stored below.
    start(AnimateValues(car, 0, true));
    prefs::setInt(engineKey(car->vehicleId()), level + 1);
    // Must run before EngineLvl is raised, because it adds the row at the current EngineLvl.
    // Buying from level 0 at a price of 500 with 1200 coins leaves 700, adds row 0 and ends at
    // level 1.
    car->SetUpgradeValues();
    car->EngineLvl = level + 1;
    // The delay is longer than the 0.2 second tween, giving the bars time to reach their new
    // values before the preview resets them.
    start(preview(0.25f));
    prefs::setInt(K::FirstTruckUpgrade, 1);
    MenuManager::engineUpgradeTut = false;
    if (audio) audio->Play(MenuSounds::Upgraded);
}

void vehicleStatsUI::ResetUpgrades() {
    auto m = MenuManager::instance;
    auto car = onDisplay();
    if (m)
        for (int id = 0; id < m->vehicleTemplates.count(); ++id) {
            // Covers each template index, not just the vehicle on display, with keys that must
            // match those built by statKey.
            prefs::setInt(engineKey(id), 0);
            for (int i = 0; i < 5; ++i) {
                std::string base = "Vehicle" + std::to_string(id);
                prefs::setFloat(base + truckStats::StatNames[i],
                                prefs::getFloat(base + "Org" + truckStats::StatNames[i]));
            }
        }
    if (car) {
        // The loop changes preferences only, so the level held by the displayed vehicle is cleared
        // separately.
        car->EngineLvl = 0;
        DisplayValues(*car);
    }
}

void vehicleStatsUI::showOnDisplay() {
    auto car = onDisplay();
    if (!car) return;
    // Comes first because it stores the base figures from which the final values are computed.
    car->initialiseStats();
    DisplayValues(*car);
    start(preview(0));
}
