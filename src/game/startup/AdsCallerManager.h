#pragma once
#include "engine/scene/Component.h"

/// The ad manager, kept across scene loads. This build has no ad network: banners and interstitials
/// show nothing, and a rewarded video is reported as not available.
class AdsCallerManager : public hy::Component {
public:
    static inline hy::Ref<AdsCallerManager> instance;
    static inline hy::Ref<AdsCallerManager> Instance;

    /// The dialogue shown when no video can be shown.
    hy::Ref<hy::Object> VideoNotAvailblePanel;
    /// The reward the next video pays, 1 to 20.
    int rewardindentifier = 0;

    void ShowRewardedAd(int reward);
    void ShowInterstitial() {}
    void ShowSmallBanner() {}
    void HideSmallBanner() {}
    void HideAdaptiveBanner() {}
    void NoNetAvailable();

    void onCreate() override;
};
