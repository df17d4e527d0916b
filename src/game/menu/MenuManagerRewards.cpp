// The menu's rewarded videos: the coin video, the count-up when coins arrive, the 15 s rest of the
// reward buttons after any paid video, and the two videos that open each online mode.
#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/levels/Show.h"
#include "game/menu/CoinsAnim.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Wallet.h"
#include "game/menu/language/Translations.h"
#include "game/startup/AdsCallerManager.h"
#include "game/startup/StartupKeys.h"

using namespace hy;

namespace {
// The reward videos of this file all go through here, each with its own reward number. Without an
// ads manager nothing happens, and a standard exception from the ad call is logged here instead of
// reaching the button's handler.
void askForVideo(int reward) {
    try {
        if (auto* a = AdsCallerManager::Instance()) a->ShowRewardedAd(reward);
    } catch (const std::exception& e) {
        log::warn("Analytics: Error in Analytics: {}", e.what());
    }
}

/// The button that a cool-down label sits under: the first in the label's parent or below it.
Button* buttonOf(const Text& label) {
    Object* parent = label.object().parentPtr();
    if (!parent) return nullptr;
    // A button on the parent itself wins over one further down. Callers must expect null, both for
    // a label without a parent and for one with no button around it.
    if (auto b = parent->get<Button>()) return b.tryGet();
    if (auto b = parent->getInChildren<Button>(true)) return b.tryGet();
    return nullptr;
}

/// One video towards an online mode; the counter stops at 0 rather than locking the mode again.
void stepTowardsOnline(int& counter, const Ref<Text>& text, const char* key, const Ref<Object>& unlocked,
                       const Ref<Object>& locked) {
    // The counter is the menu's own member, passed by reference, so member, label and preference
    // change together. From 2, one video gives "x1" and the next "x0", which also swaps the
    // panels; a further call stays at 0 and shows the same panels again.
    counter = std::max(0, counter - 1);
    if (text) text->text = "x" + std::to_string(counter);
    prefs::setInt(key, counter);
    if (counter == 0) {
        setShown(unlocked, true);
        setShown(locked, false);
    }
}
}  // namespace

void MenuManager::GetRewardCoins() { askForVideo(3); }
void MenuManager::MultiplayerRewardAdOW() { askForVideo(17); }
void MenuManager::MultiplayerRewardAdDragRace() { askForVideo(18); }

// Adds nothing to the wallet: the coins must already be there when the half second is over. With
// 1500 in the wallet and 500 added, the animation runs from 1000 to 1500.
Routine MenuManager::RewardCoins(int addedCoins) {
    co_await seconds(0.5f);
    setShown(notEnoughCoinsPanel, false);
    setShown(GettingCoinsEffect, true);
    int coins = wallet::coins();
    if (_CoinsAnim) _CoinsAnim->StartAnimating(coins - addedCoins, coins);
}

// The labels read 15 at once, the first tick a second later makes it 14, and the fifteenth tick
// gives the buttons back.
void MenuManager::RewardCoolDown() {
    invokeRepeating(&MenuManager::startRewardAvailableCountDown, 1, 1);
    rewardtimeLeft = 15;
    for (auto& label : rewardCoolDownText) {
        if (!label) continue;
        if (auto* b = buttonOf(*label)) b->interactable = false;
        label->object().setActive(true);
        label->text = i18n::trf("Available in {} s", std::to_string(rewardtimeLeft));
    }
}

void MenuManager::startRewardAvailableCountDown() {
    log::info("invoke Repeating");
    // Taken before the decrement, so 1 is the last number shown and 0 never appears.
    bool last = rewardtimeLeft == 1;
    rewardtimeLeft -= 1;
    // Without the cancel, the next tick would find 0 instead of 1, take the other branch and
    // disable the buttons again.
    if (last) cancelInvoke(&MenuManager::startRewardAvailableCountDown);
    for (auto& label : rewardCoolDownText) {
        if (!label) continue;
        // A label with no button still shows and counts; only the button's part is skipped.
        auto* b = buttonOf(*label);
        if (last) {
            if (b) b->interactable = true;
            label->object().setActive(false);
        } else {
            if (b) b->interactable = false;
            label->object().setActive(true);
            label->text = i18n::trf("Available in {} s", std::to_string(rewardtimeLeft));
        }
    }
}

void MenuManager::TestCoins() { wallet::setCoins(900000); }

// Despite its name, each call uses up one video's step, so it must run once per reward earned. The
// sound plays on every step, not just on the one that opens the mode.
void MenuManager::CheckifOWMPUnlocked() {
    stepTowardsOnline(OWMpRewardAdCounter, OWMpRewardAdCounterText, StartupKeys::OWMPRewardCounter,
                      OWMPModeUnlockedPanel, OWMPModelockedPanel);
    playSound("unlockbtn");
}

void MenuManager::CheckifDragRaceMPUnlocked() {
    stepTowardsOnline(DragRaceMPRewardAdCounter, DragRaceMPRewardAdCounterText, StartupKeys::DragRaceMPRewardCounter,
                      DragRaceMPModeUnlockedPanel, DragRaceMPModelockedPanel);
    playSound("unlockbtn");
}
