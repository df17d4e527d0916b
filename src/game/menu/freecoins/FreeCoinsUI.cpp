/*
 * Drives the dialogue from flags kept in preferences and from two countdowns. Each frame onUpdate
 * turns the hourly script's state and the video progress (Watchdb: 0, 1 or 2) into shown and
 * hidden buttons. When RewardWacthed reads 1 or 2, onUpdate clears it, and half a second later the
 * matching CoinsMoveAnim method records the progress and plays the coin count. The first video
 * also starts the two-hour wait, whose end resets the progress.
 */
#include "game/menu/freecoins/FreeCoinsUI.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/levels/Show.h"
#include "game/menu/CoinsAnim.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Wallet.h"
#include "game/menu/freecoins/DateTimeExtension.h"
#include "game/menu/freecoins/FreeCoinsScript.h"
#include "game/startup/AdsCallerManager.h"

using namespace hy;
namespace K = FreeCoinsKeys;

namespace {
void click() {
    if (auto m = MenuManager::instance) m->PositiveBtnClick();
}
}  // namespace

void FreeCoinsUI::FreeCoinsBtn_Click() {
    click();
    setShown(FreeCoinsDialogue, true);
}

void FreeCoinsUI::FreeCoins_CrossBtn_Click() {
    click();
    setShown(FreeCoinsDialogue, false);
}

void FreeCoinsUI::count(int added) {
    // The wallet must already hold the added coins: with a balance of 700 and 500 added, the text
    // runs from 200 to 700.
    int balance = wallet::coins();
    if (_CoinsAnim) _CoinsAnim->StartAnimating(balance - added, balance);
}

void FreeCoinsUI::GetFreeCoinsRewards() {
    auto script = FreeCoinsssScript;
    // Without the script there is no new wait to start, so nothing is paid.
    if (!script) return;
    wallet::addCoins(100);
    script->GetReward();
    setShown(CoinsMoveAnimFreeCoins, true);
    count(100);
}

void FreeCoinsUI::RewardedAdShow_1(int id) {
    try {
        if (auto* a = AdsCallerManager::Instance()) a->ShowRewardedAd(id);
    } catch (const std::exception& e) {
        log::warn("Message{}", e.what());
    }
}

void FreeCoinsUI::onStart() {
    // CoinsMoveAnim_1 sets FreeW1, so until a first video has been paid there is no wait to take
    // up again.
    if (prefs::getInt(K::FreeW1) == 1) running_ = start(videoCountdown());
    try {
        if (auto* a = AdsCallerManager::Instance()) {
            previousNotAvailable_ = a->VideoNotAvailblePanel;
            a->VideoNotAvailblePanel = VideoNotAvailbleMSG;
        }
    } catch (const std::exception& e) {
        log::warn("Message{}", e.what());
    }
    InitBool = true;
}

Routine FreeCoinsUI::videoCountdown() {
    return DateTimeExtension::countDown(VideoDateTimeExtension::VideoGetSavedDate(), RemaningTime, VideoRewardBool,
                                        [this](const std::string& t) {
                                            if (VideoTimeShow) VideoTimeShow->text = t;
                                        });
}

// The panel is put back only while it is still this dialogue's, so one that other code has set
// since then stays.
void FreeCoinsUI::onDestroy() {
    // The dialogue's message goes with the menu: the ad manager gets its own panel back.
    if (auto* a = AdsCallerManager::Instance())
        if (a->VideoNotAvailblePanel == VideoNotAvailbleMSG) a->VideoNotAvailblePanel = previousNotAvailable_;
}

void FreeCoinsUI::onUpdate() {
    if (!InitBool) return;
    if (auto s = FreeCoinsssScript) {
        setShown(CollectFreeCoinBtn, s->RewardBool);
        setShown(NotificatoionVec, s->RewardBool);
        setShown(CollectFreeCoinWaitingBtn, !s->RewardBool);
        if (TimeShow) TimeShow->text = s->Timerr;
    }
    int watched = prefs::getInt(K::Watchdb);
    if (VideoRewardBool) {
        setShown(WatchVideoCoinBtn1, true);
        setShown(WatchVideoCoincollected1, false);
        setShown(WatchVideoCoinBtn2, false);
        setShown(WatchVideoCoinWaitingBtn2, true);
        setShown(WatchVideoCoincollected2, false);
        // WatchOnceBool makes the reset happen once per wait and not every frame; CoinsMoveAnim_1
        // and CoinsMoveAnim_2 arm it again.
        if (WatchOnceBool) {
            prefs::setInt(K::Watchdb, 0);
            WatchOnceBool = false;
        }
    } else if (watched == 1) {
        setShown(WatchVideoCoinBtn1, false);
        setShown(WatchVideoCoincollected1, true);
        setShown(WatchVideoCoinBtn2, true);
        setShown(WatchVideoCoinWaitingBtn2, false);
    } else if (watched == 2) {
        setShown(WatchVideoCoinBtn1, false);
        setShown(WatchVideoCoincollected1, true);
        setShown(WatchVideoCoinBtn2, false);
        setShown(WatchVideoCoinWaitingBtn2, false);
        setShown(WatchVideoCoincollected2, true);
    }
    int paid = prefs::getInt(K::RewardWacthed);
    if (paid == 1 || paid == 2) {
        time::setTimeScale(1);
        invoke(paid == 1 ? &FreeCoinsUI::CoinsMoveAnim_1 : &FreeCoinsUI::CoinsMoveAnim_2, 0.5f);
        // Cleared in the same frame, or the next one would queue the call again.
        prefs::setInt(K::RewardWacthed, 0);
    }
}

void FreeCoinsUI::CoinsMoveAnim_1() {
    setShown(CoinsMoveAnimVideo1, true);
    setShown(WatchVideoCoinBtn1, false);
    setShown(WatchVideoCoincollected1, true);
    setShown(WatchVideoCoinBtn2, true);
    setShown(WatchVideoCoinWaitingBtn2, false);
    setShown(WatchVideoCoincollected2, false);
    // 120 * 60 is 7200 seconds, two hours. Saved before videoCountdown() reads it back.
    VideoDateTimeExtension::VideoSaveDate(time::calendarSeconds() + 120 * 60, K::VideoSavedDate);
    stopRoutine(running_);
    // Left true, it would send the next onUpdate into the due branch, which sets Watchdb back to
    // 0.
    VideoRewardBool = false;
    running_ = start(videoCountdown());
    prefs::setInt(K::Watchdb, 1);
    prefs::setInt(K::FreeW1, 1);
    count(500);
    WatchOnceBool = true;
}

// No new moment is saved here, so both videos come back when the wait begun by the first one ends.
void FreeCoinsUI::CoinsMoveAnim_2() {
    setShown(CoinsMoveAnimVideo2, true);
    setShown(WatchVideoCoinBtn1, false);
    setShown(WatchVideoCoinBtn2, false);
    setShown(WatchVideoCoinWaitingBtn2, false);
    setShown(WatchVideoCoincollected1, true);
    setShown(WatchVideoCoincollected2, true);
    count(1000);
    prefs::setInt(K::Watchdb, 2);
    WatchOnceBool = true;
}
