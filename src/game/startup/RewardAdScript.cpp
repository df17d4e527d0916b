/*
 * Forwards a request for a rewarded video to the ads manager, if there is one, and on success
 * shows the coin effect and refreshes the label. Success credits nothing itself: the label shows
 * what the wallet holds at that moment, so the coins must be added before it is called.
 */
#include "game/startup/RewardAdScript.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/levels/Show.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Wallet.h"
#include "game/startup/AdsCallerManager.h"

void RewardAdScript::RewardAds(int value) {
    try {
        if (auto* a = AdsCallerManager::Instance()) a->ShowRewardedAd(value);
    } catch (const std::exception& e) {
        hy::log::warn("Exception: {}", e.what());
    }
}

void RewardAdScript::Success(int) {
    if (auto m = MenuManager::instance) setShown(m->GettingCoinsEffect, true);
    if (Coins) Coins->text = std::to_string(wallet::coins());
}
