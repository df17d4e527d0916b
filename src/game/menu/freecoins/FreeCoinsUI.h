#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace hy {
class Object;
class Text;
}  // namespace hy
class FreeCoinsScript;
class CoinsAnim;

/// The free-coins dialogue: the hourly coins with their countdown, and two rewarded videos (500 and 1000
/// coins) that come back two hours after the first of them was watched.
class FreeCoinsUI : public hy::Component {
public:
    hy::Ref<hy::Object> VideoNotAvailbleMSG;
    hy::Ref<hy::Object> FreeCoinsDialogue;
    hy::Ref<hy::Object> CollectFreeCoinBtn, CollectFreeCoinWaitingBtn, NotificatoionVec;
    hy::Ref<hy::Text> TimeShow;
    hy::Ref<FreeCoinsScript> FreeCoinsssScript;
    hy::Ref<hy::Object> CoinsMoveAnimFreeCoins, CoinsMoveAnimVideo1, CoinsMoveAnimVideo2;
    hy::Ref<hy::Object> WatchVideoCoinBtn1, WatchVideoCoincollected1;
    hy::Ref<hy::Object> WatchVideoCoinBtn2, WatchVideoCoinWaitingBtn2, WatchVideoCoincollected2;
    hy::Ref<hy::Text> VideoTimeShow;
    bool InitBool = false;
    bool WatchOnceBool = true;
    int64_t RemaningTime = 0;
    bool VideoRewardBool = false;
    hy::Ref<CoinsAnim> _CoinsAnim;

    void FreeCoinsBtn_Click();
    void FreeCoins_CrossBtn_Click();
    void GetFreeCoinsRewards();
    void RewardedAdShow_1(int id);
    void CoinsMoveAnim_1();
    void CoinsMoveAnim_2();

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    hy::Ref<hy::Object> previousNotAvailable_;
    hy::Routine videoCountdown();
    hy::RoutineId running_;
    void count(int added);
};
