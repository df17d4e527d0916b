#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class SafeArea;
}
namespace hy::services {
struct AdRevenue;
class RewardedSource;
}  // namespace hy::services

/// The ad manager, kept across scene loads and reached through `Instance`. Its job is the rewarded video:
/// anyone asks for one with a reward identifier from 1 to 20, and when the video has paid, the reward is
/// handed to the subsystem that owns it. Two sources are tried in turn, the mediation service first; when
/// no video can be shown, the video-not-available panel shows for 3 s. No other format is ever shown: the
/// banner, interstitial and app-open operations stay as entry points with their small effects.
///
/// Each video pays at most once, and pays the reward that was asked for when it began.
class AdsCallerManager : public hy::Component {
public:
    static inline hy::Ref<AdsCallerManager> _instance;
    /// The one ad manager; when unset, found among the loaded scenes and kept across loads. May be empty.
    static AdsCallerManager* Instance();

    bool enable_Kestro_TestAds = false;
    int rewardedRetryAttempt = 0;
    // Configuration values; the defaults are placeholders, replaced from the services settings.
    std::string Kestro_SdkKey = "ENTER_KESTRO_SDK_KEY_HERE";
    std::string Kestro_Android_RewardedAdUnitId = "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE";
    std::string Android_RewardedId = "ENTER_ANDROID_REWARDED_ID_HERE";
    std::string Kestro_RewardedAdUnitId, RewardedAdId;
    /// Whether the primary network holds a loaded rewarded ad.
    bool _rewardedAd = false;
    float adRequestDelay = 2;
    float videoNotAvailableDisableDelay = 3;
    float unPauseAudioDelay = 2.1f;
    /// Seconds the ad services may take to start before that is reported.
    static inline float startTimeout = 5;
    hy::Ref<hy::Object> adsCanvas;
    /// The panel shown when no video can be shown. The menu's free-coins panel puts its own message here;
    /// when that one is gone, the manager's own is used again.
    hy::Ref<hy::Object> VideoNotAvailblePanel;
    bool kestroAdsInitialized = false;
    bool kestroRewardedAdReady = false;
    int Rewardidentifier = 0;
    hy::List<hy::Ref<hy::SafeArea>> _safeAreas;
    bool RewardAdWatched = false;
    bool kestroRewardedAdEventsRegistered = false;

    void ShowRewardedAd(int id);
    void GiveReward();
    void LoadRewardedVideo();
    void LoadRewardedAdZandor();
    void ShowRewardedAdZandor();
    void ShowVideoNotAvailableDialogue();
    void NoNetAvailable() { ShowVideoNotAvailableDialogue(); }
    void DelaySett();
    hy::Routine LoadRewardedWithDelay();
    hy::Routine RestoreAfterFullScreenAd();

    void ShowInterstitial();
    void ShowSmallBanner() {}
    void HideSmallBanner() {}
    void ShowAdaptiveBanner() {}
    void HideAdaptiveBanner() {}
    void ShowAppOpenAd() {}
    void DestroyAppOpenAd() {}
    void DestroySmallBanner() {}
    void HideandDestroyAllLoadedAds() {}
    void ShowZandorRewardedMenu(int n);
    void PauseBtnInteractable_True();
    void PauseBtnInteractable_False();
    void RefreshSafeAreas();

    /// Whether a video is on screen now.
    bool videoPlaying() const { return videoPlaying_; }
    /// The reward the video on screen (or the last one) pays.
    int playingReward() const { return playingReward_; }

    void onEnable() override;
    void onDestroy() override;

private:
    void hideNotAvailable();
    void beginVideo();
    void videoClosed();
    void mediationLoaded();
    void mediationLoadFailed(const std::string& error);
    void mediationShowFailed(const std::string& error);
    void primaryLoaded();
    void primaryLoadFailed(const std::string& error);
    void primaryShowFailed(const std::string& error);
    void mediationInitialised(bool ok);
    void primaryInitialised(bool ok);
    void mediationPaid(const hy::services::AdRevenue& r);
    void primaryPaid(const hy::services::AdRevenue& r);
    void connectSources();
    /// Listens to the videos of `source`: its load, failure and payment reports run the given members on the
    /// main thread, and a reward or a close is handled alike whichever source showed the video. With
    /// `initialised`, its start report too.
    static void listenForVideos(hy::services::RewardedSource& source, void (AdsCallerManager::*loaded)(),
                                void (AdsCallerManager::*loadFailed)(const std::string&),
                                void (AdsCallerManager::*showFailed)(const std::string&),
                                void (AdsCallerManager::*paid)(const hy::services::AdRevenue&),
                                void (AdsCallerManager::*initialised)(bool) = nullptr);
    void grant(int id);
    static bool canShowVideos();

    hy::Ref<hy::Object> ownPanel_;
    bool videoPlaying_ = false;
    bool rewardDue_ = false;
    int playingReward_ = 0;
    double videoBegan_ = 0;
    bool mediationLoading_ = false;
    bool primaryLoading_ = false;
    hy::RoutineId hideRoutine_;
    hy::Routine hideAfter(float seconds);
    hy::Routine watchStart();
    bool primaryInitStarted_ = false;
    bool mediationInitStarted_ = false;
};
