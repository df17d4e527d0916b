#pragma once
#include "engine/scene/Component.h"

namespace hy {
class Text;
}

/// The main menu's pair of coin videos: 1000 coins (reward 6) and 2000 coins (reward 7).
class RewardAdScript : public hy::Component {
public:
    static inline hy::Ref<RewardAdScript> instance;
    hy::Ref<hy::Text> Coins;

    /// Asks for rewarded video `value` (6 or 7).
    void RewardAds(int value);
    /// The video paid: the coin effect, and the wallet in the label.
    void Success(int value);
    void onStart() override { instance = hy::Ref<RewardAdScript>(this); }
};
