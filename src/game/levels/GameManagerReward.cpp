// Rewarded videos asked for in a level, and the grants that the ad manager calls back.
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/menu/CoinsSettings.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/Wallet.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/startup/AdsCallerManager.h"

namespace {
/// Asks the ad manager, when there is one, for a rewarded video; a failure there only logs.
void askForVideo(int reward) {
    try {
        if (auto* a = AdsCallerManager::Instance()) a->ShowRewardedAd(reward);
    } catch (const std::exception& e) {
        hy::log::warn("Exception: {}", e.what());
    }
}
}  // namespace

void GameManager::rewardAdFuelPurchase() { askForVideo(4); }
void GameManager::rewardadRepairCar() { askForVideo(5); }
void GameManager::Rewardx2() { askForVideo(16); }

void GameManager::ExtraTime(bool watchAd) {
    hy::time::setTimeScale(1);
    if (watchAd) {
        askForVideo(13);
        return;
    }
    setShown(ExtraTimePanel, false);
    if (openworld) {
        if (auto m = openWorldMissionsManager::instance) m->Lose();
    } else {
        Lose();
    }
}

void GameManager::GiveExtraTime() {
    auto level = LevelData::instance;
    if (!level) return;
    hy::time::setTimeScale(1);
    level->timeSeconds = 180;
    level->startTimer = true;
    level->ShowTimer();
    setShown(ExtraTimePanel, false);
}

void GameManager::repairdestroyedCar(bool watchAd) {
    setShown(Minimap, false);
    if (watchAd) {
        askForVideo(14);
        return;
    }
    int coins = wallet::coins();
    if (coins > 1000) wallet::setCoins(coins - 2000);
    SuccesfulRepair();
}

void GameManager::Rewardx2Success() {
    auto panel = CoinsSettings::instance;
    if (!panel) return;
    int reward = panel->levelGold;
    int coins = wallet::coins();
    panel->startValue = coins - reward;
    panel->targetValue = coins - reward + 2 * reward;
    panel->levelGold = 2 * reward;
    // Counts up, stores the wallet and swaps the double-reward panel for the normal one.
    panel->IncrementTextNow();
}
