/*
 * Carries the rewarded video from loading to payout over two sources. Start-up is a chain:
 * enabling schedules the primary network's start, its success starts the mediation service, and
 * that success begins the first load. When a load fails the other source is tried, and
 * kestroRewardedAdReady decides where a request goes. The reward owed is recorded before a video
 * is shown; the reward report pays it, while the close report frees the screen, restores sound and
 * resolution and loads again. Source reports pass through onMain, so they change this state on the
 * main thread.
 */
#include "game/startup/AdsCallerManager.h"

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/levels/GameManager.h"
#include "game/startup/AdRewards.h"
#include "game/startup/CustomAnalytics.h"
#include "game/startup/MyLumetraScript.h"
#include "game/startup/StartupKeys.h"
#include "services/Analytics.h"
#include "services/Rewarded.h"
#include "services/Settings.h"

using namespace hy;
namespace K = StartupKeys;

namespace {
/// A video that has neither closed nor failed after this long is taken as closed.
constexpr double kLostVideoSeconds = 60;

/// Runs a member of the manager on the main thread, while the manager still lives.
template <class F>
void onMain(F fn) {
    // The manager is looked up when the posted job runs, not when the report arrives, so a report
    // that outlives the manager is dropped. The lambda keeps its own copy of fn because the caller
    // has returned by then.
    mainThread::post([fn] {
        if (auto* m = AdsCallerManager::_instance.tryGet()) runtime::guarded("ad service answer", m, [&] { fn(*m); });
    });
}
}  // namespace

AdsCallerManager* AdsCallerManager::Instance() {
    // The scene search runs only while no living manager is registered; callers must be ready for
    // null when it finds none.
    if (auto* m = _instance.tryGet()) return m;
    auto all = Object::findAllOfType<AdsCallerManager>(true);
    if (all.empty() || !all.front()) return nullptr;
    _instance = all.front();
    _instance->object().dontDestroyOnLoad();
    return _instance.tryGet();
}

bool AdsCallerManager::canShowVideos() {
    return prefs::getInt(K::LowerDvc) == 0 && prefs::getInt(K::PServicesDB) == 0 && application::internetReachable();
}

// ---- Set-up ---------------------------------------------------------------------------------------

void AdsCallerManager::onEnable() {
    if (object().parentPtr()) object().setParent(nullptr);
    const auto& s = services::settings();
    Kestro_SdkKey = s.ads.mediationSdkKey;
    Kestro_Android_RewardedAdUnitId = s.ads.mediationRewardedUnit;
    Android_RewardedId = s.ads.primaryRewardedUnit;
    Kestro_RewardedAdUnitId = Kestro_Android_RewardedAdUnitId;
    RewardedAdId = Android_RewardedId;
    prefs::setInt(K::RewardWacthed, 0);
    // Remembers the manager's own panel before another screen can put its message in the public
    // field; enabling again keeps the first one.
    if (!ownPanel_) ownPanel_ = VideoNotAvailblePanel;
    // A second manager removes itself before it schedules DelaySett, so it does not start the ad
    // services again.
    if (_instance && _instance.get() != this) {
        Object::destroy(objectRef());
        return;
    }
    _instance = Ref<AdsCallerManager>(this);
    object().dontDestroyOnLoad();
    invoke(&AdsCallerManager::DelaySett, 0.2f);
}

void AdsCallerManager::onDestroy() {
    // A duplicate that is being destroyed must not clear the reference to the manager that stays.
    if (_instance.tryGet() == this) _instance = {};
}

void AdsCallerManager::listenForVideos(services::RewardedSource& source, void (AdsCallerManager::*loaded)(),
                                       void (AdsCallerManager::*loadFailed)(const std::string&),
                                       void (AdsCallerManager::*showFailed)(const std::string&),
                                       void (AdsCallerManager::*paid)(const services::AdRevenue&),
                                       void (AdsCallerManager::*initialised)(bool)) {
    // The callbacks capture member pointers and no manager pointer, so the source can hold them
    // longer than the manager lives.
    services::RewardedSource::Listener l;
    if (initialised)
        l.initialised = [initialised](bool ok) {
            onMain([initialised, ok](AdsCallerManager& m) { (m.*initialised)(ok); });
        };
    l.loaded = [loaded] { onMain([loaded](AdsCallerManager& m) { (m.*loaded)(); }); };
    l.loadFailed = [loadFailed](const std::string& e) {
        onMain([loadFailed, e](AdsCallerManager& m) { (m.*loadFailed)(e); });
    };
    l.showFailed = [showFailed](const std::string& e) {
        onMain([showFailed, e](AdsCallerManager& m) { (m.*showFailed)(e); });
    };
    // Nothing is left to do here, since beginVideo has noted the start before the source was told
    // to show.
    l.shown = [] {};
    l.rewarded = [] { onMain([](AdsCallerManager& m) { m.GiveReward(); }); };
    l.closed = [] {
        onMain([](AdsCallerManager& m) {
            // Closing leaves rewardDue_ alone, so a reward report that comes just after the close
            // report is still paid.
            m.videoClosed();
            m.start(m.RestoreAfterFullScreenAd());
            m.start(m.LoadRewardedWithDelay());
        });
    };
    l.paid = [paid](const services::AdRevenue& r) { onMain([paid, r](AdsCallerManager& m) { (m.*paid)(r); }); };
    source.setListener(std::move(l));
}

void AdsCallerManager::connectSources() {
    listenForVideos(services::primarySource(), &AdsCallerManager::primaryLoaded, &AdsCallerManager::primaryLoadFailed,
                    &AdsCallerManager::primaryShowFailed, &AdsCallerManager::primaryPaid,
                    &AdsCallerManager::primaryInitialised);
}

void AdsCallerManager::DelaySett() {
    // The flag blocks a second start and is cleared again when the primary network reports
    // failure, so a later call can retry.
    if (primaryInitStarted_) return;
    primaryInitStarted_ = true;
    // The listener is set before the start is requested, so that an immediate answer is not
    // missed.
    connectSources();
    services::primarySource().initialise();
    start(watchStart());
}

Routine AdsCallerManager::watchStart() {
    // This wait only reports. A service that starts later than 5 s still completes the chain and
    // begins loading.
    co_await realSeconds(startTimeout);
    if (!kestroAdsInitialized)
        services::report("the ad services did not start in " + std::to_string(int(startTimeout)) +
                         " s; video requests show the not-available panel");
}

void AdsCallerManager::primaryInitialised(bool ok) {
    if (!ok) {
        services::report("the primary ad network did not start");
        primaryInitStarted_ = false;
        return;
    }
    if (mediationInitStarted_) {
        services::report("a repeated start report of the primary ad network is ignored");
        return;
    }
    mediationInitStarted_ = true;
    services::RewardedSource::Listener l;
    // This first listener hears the start report alone; mediationInitialised sets the full one
    // once the service is up.
    l.initialised = [](bool done) { onMain([done](AdsCallerManager& m) { m.mediationInitialised(done); }); };
    services::mediationSource().setListener(std::move(l));
    if (enable_Kestro_TestAds) log::info("ads: test device registered with the mediation service");
    services::mediationSource().initialise();
    services::mediationSource().setExtraParameter("pisw", "true");
    services::mediationSource().setExtraParameter("return_audio_focus", "true");
}

void AdsCallerManager::mediationInitialised(bool ok) {
    if (!ok) {
        services::report("the mediation service did not start");
        return;
    }
    if (kestroAdsInitialized) {
        services::report("a repeated start report of the mediation service is ignored");
        return;
    }
    kestroAdsInitialized = true;
    services::report("the ad services started");
    if (!kestroRewardedAdEventsRegistered) {
        kestroRewardedAdEventsRegistered = true;
        listenForVideos(services::mediationSource(), &AdsCallerManager::mediationLoaded,
                        &AdsCallerManager::mediationLoadFailed, &AdsCallerManager::mediationShowFailed,
                        &AdsCallerManager::mediationPaid);
    }
    LoadRewardedVideo();
}

// ---- Loading ----------------------------------------------------------------------------------------

void AdsCallerManager::LoadRewardedVideo() {
    if (prefs::getInt(K::LowerDvc) == 1) return;
    // One mediation load runs at a time. The flag is cleared by the loaded or failed report, and a
    // report that finds it cleared is ignored as a repeat.
    if (!kestroAdsInitialized || mediationLoading_) return;
    mediationLoading_ = true;
    services::mediationSource().setExtraParameter("return_audio_focus", "true");
    services::mediationSource().load(Kestro_RewardedAdUnitId);
}

void AdsCallerManager::mediationLoaded() {
    if (!mediationLoading_) return;  // a repeated answer
    mediationLoading_ = false;
    kestroRewardedAdReady = true;
    rewardedRetryAttempt = 0;
}

void AdsCallerManager::mediationLoadFailed(const std::string& error) {
    if (!mediationLoading_) return;
    mediationLoading_ = false;
    services::report("no rewarded video from the mediation service: " + error);
    rewardedRetryAttempt += 1;
    // Failures one and two turn to the primary network. The third in a row resets the count to 0
    // and requests nothing, which ends the alternation between two failing sources; loading
    // resumes with the next close, not-available panel or other load call. A successful mediation
    // load or a new video request also resets the count.
    if (rewardedRetryAttempt < 3) {
        kestroRewardedAdReady = false;
        LoadRewardedAdZandor();
    } else {
        rewardedRetryAttempt = 0;
    }
}

void AdsCallerManager::LoadRewardedAdZandor() {
    // An ad still held is released before its replacement is requested, and the flag is cleared
    // with it so that no request tries to show the released ad.
    if (_rewardedAd) {
        services::primarySource().destroy();
        _rewardedAd = false;
    }
    if (primaryLoading_) return;
    primaryLoading_ = true;
    services::primarySource().load(RewardedAdId);
}

void AdsCallerManager::primaryLoaded() {
    if (!primaryLoading_) return;
    primaryLoading_ = false;
    // Clearing the mediation flag is what sends the next ShowRewardedAd to this source.
    kestroRewardedAdReady = false;
    _rewardedAd = true;
}

void AdsCallerManager::primaryLoadFailed(const std::string& error) {
    if (!primaryLoading_) return;
    primaryLoading_ = false;
    services::report("no rewarded video from the primary network: " + error);
    // The pause of adRequestDelay, 2 s by default, keeps two failing sources from calling each
    // other without a break.
    invoke(&AdsCallerManager::LoadRewardedVideo, adRequestDelay);
}

Routine AdsCallerManager::LoadRewardedWithDelay() {
    if (!application::internetReachable()) co_return;
    co_await realSeconds(adRequestDelay);
    LoadRewardedVideo();
}

// ---- Showing ----------------------------------------------------------------------------------------

void AdsCallerManager::ShowRewardedAd(int id) {
    if (videoPlaying_) {
        // A request during a video is dropped, not queued. For a video begun at second 100, a
        // request at 130 returns here, while one at 160 is no longer below the 60 s limit, so the
        // old video counts as closed and the new request goes on.
        if (time::unscaledTime() - videoBegan_ < kLostVideoSeconds) {
            // The video on screen keeps the reward it began with.
            log::info("ads: a video is playing; the request for reward {} waits", id);
            return;
        }
        services::report("a rewarded video never closed; it counts as closed");
        videoClosed();
    }
    Rewardidentifier = id;
    rewardedRetryAttempt = 0;
    if (!canShowVideos()) {
        ShowVideoNotAvailableDialogue();
        return;
    }
    if (!kestroRewardedAdReady) {
        ShowRewardedAdZandor();
    } else if (services::mediationSource().isReady(Kestro_RewardedAdUnitId)) {
        // The loaded video is used up by this attempt, so the flag falls before showing and the
        // next request does not count on it.
        kestroRewardedAdReady = false;
        beginVideo();
        services::mediationSource().show(Kestro_RewardedAdUnitId);
    } else {
        ShowVideoNotAvailableDialogue();
    }
}

void AdsCallerManager::ShowRewardedAdZandor() {
    // The conditions are tested again because this is also reached from a failed mediation video,
    // some time after the request was made.
    if (canShowVideos() && _rewardedAd && services::primarySource().isReady(RewardedAdId)) {
        _rewardedAd = false;
        beginVideo();
        services::primarySource().show(RewardedAdId);
    } else {
        ShowVideoNotAvailableDialogue();
    }
}

void AdsCallerManager::beginVideo() {
    // A hide still pending from an earlier panel is cancelled, as the panel is taken down right
    // here.
    if (hideRoutine_) {
        stopRoutine(hideRoutine_);
        hideRoutine_ = {};
    }
    if (VideoNotAvailblePanel) VideoNotAvailblePanel->setActive(false);
    videoPlaying_ = true;
    rewardDue_ = true;
    // The identifier is copied because Rewardidentifier can change with a later request before
    // this video's reward report arrives.
    playingReward_ = Rewardidentifier;
    videoBegan_ = time::unscaledTime();
}

void AdsCallerManager::videoClosed() { videoPlaying_ = false; }

void AdsCallerManager::mediationShowFailed(const std::string& error) {
    services::report("the mediation video did not show: " + error);
    videoPlaying_ = false;
    // The failed video owes nothing any more. Rewardidentifier still holds the request, so if the
    // primary network can step in, beginVideo sets up the same reward again.
    rewardDue_ = false;
    ShowRewardedAdZandor();
}

void AdsCallerManager::primaryShowFailed(const std::string& error) {
    services::report("the primary network's video did not show: " + error);
    videoPlaying_ = false;
    rewardDue_ = false;
    // There is no further source to fall back on, so the request ends without a reward and a new
    // load is started for the next one.
    LoadRewardedVideo();
}

Routine AdsCallerManager::RestoreAfterFullScreenAd() {
    co_await realSeconds(unPauseAudioDelay);
    int w = prefs::getInt(K::ScrXReso), h = prefs::getInt(K::ScrYReso);
    // The stored pair is applied to match the current orientation: 1280 and 720 become 1280 by 720
    // in landscape and 720 by 1280 in portrait. Without a stored size the resolution is left as it
    // is.
    if (w > 0 && h > 0) {
        // Landscape: the stored width is the long side.
        if (screen::width() >= screen::height())
            screen::setResolution(w, h, true);
        else
            screen::setResolution(h, w, true);
    }
    audio::setPaused(false);
    audio::setMasterVolume(1);
}

void AdsCallerManager::ShowVideoNotAvailableDialogue() {
    if (!VideoNotAvailblePanel) VideoNotAvailblePanel = ownPanel_;
    // The manager's canvas dims the screen behind its own panel; a screen's own message shows on its own.
    if (adsCanvas && VideoNotAvailblePanel == ownPanel_) adsCanvas->setActive(true);
    if (VideoNotAvailblePanel) VideoNotAvailblePanel->setActive(true);
    // Restarting the timer gives a repeated request the full display time: with the 3 s default,
    // requests at 0 and 2 s hide the panel at 5 s, not at 3 s.
    if (hideRoutine_) stopRoutine(hideRoutine_);
    hideRoutine_ = start(hideAfter(videoNotAvailableDisableDelay));
    // Showing the panel also prepares a new attempt, so a later request may find a video loaded.
    start(LoadRewardedWithDelay());
}

Routine AdsCallerManager::hideAfter(float s) {
    co_await realSeconds(s);
    // The routine forgets its own identifier as it ends, so nobody later tries to stop a routine
    // that is already done.
    hideRoutine_ = {};
    hideNotAvailable();
}

void AdsCallerManager::hideNotAvailable() {
    if (adsCanvas && !videoPlaying_) adsCanvas->setActive(false);
    if (VideoNotAvailblePanel) VideoNotAvailblePanel->setActive(false);
}

// ---- Paying -----------------------------------------------------------------------------------------

void AdsCallerManager::GiveReward() {
    if (!rewardDue_) {
        log::info("ads: a repeated reward report pays nothing");
        return;
    }
    // The debt is cleared before paying, so a second report finds nothing due, even one that
    // arrives while the reward is being granted.
    rewardDue_ = false;
    RewardAdWatched = true;
    grant(playingReward_);
    // The cool-down follows the grant and applies in the main menu alone; videos watched elsewhere
    // do not rest the menu's buttons.
    if (auto* s = scenes::active(); s && s->name == "MainMenu") AdRewards::menuCoolDown();
}

void AdsCallerManager::grant(int id) { AdRewards::grant(*this, id); }

void AdsCallerManager::mediationPaid(const services::AdRevenue& r) {
    nlohmann::json params = {{"ad_platform", "Pellix"}, {"ad_source", r.networkName}, {"ad_unit_name", r.adUnit},
                             {"ad_format", r.adFormat}, {"value", r.value},           {"currency", "USD"}};
    // The preference switches off the analytics event only; the revenue is passed to the tracker
    // below in either case.
    if (prefs::getInt(K::QuorRaDB) == 0) services::analytics::logEvent("ad_impression", params.dump());
    MyLumetraScript::MediationAdInfo info{r.networkName, r.adUnit, r.adFormat, r.value};
    MyLumetraScript::Instance().trackKestroRevenue(info);
}

void AdsCallerManager::primaryPaid(const services::AdRevenue& r) {
    // The amount goes on in micros with the currency the network reported, unlike the mediation
    // report, which sends a plain value and labels its event USD.
    MyLumetraScript::Instance().trackZandorRevenue(r.valueMicros, r.currency);
}

// ---- Other entry points -------------------------------------------------------------------------------

void AdsCallerManager::ShowInterstitial() {
    if (prefs::getInt(K::LowerDvc) == 1) return;
    // No ad is shown, but the mark left by the last paid video is cleared. On a device marked by
    // LowerDvc even that is skipped.
    RewardAdWatched = false;
}

void AdsCallerManager::ShowZandorRewardedMenu(int n) { AdRewards::zandorMenu(n); }

void AdsCallerManager::PauseBtnInteractable_True() {
    // Both the level manager and its button are checked, so a call outside a level has no effect.
    if (auto gm = GameManager::instance; gm && gm->pauseButton) gm->pauseButton->interactable = true;
}

void AdsCallerManager::PauseBtnInteractable_False() {
    if (auto gm = GameManager::instance; gm && gm->pauseButton) gm->pauseButton->interactable = false;
}

void AdsCallerManager::RefreshSafeAreas() {
    for (auto& s : _safeAreas)
        if (s) s->apply();
}
