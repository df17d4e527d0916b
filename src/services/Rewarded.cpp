/*
 * Holds the two rewarded-video sources and the built-in one that fills both slots until others are
 * installed. A showing goes from load() to show() to the presenter, whose callback ends it and
 * tells the listener. The built-in source calls its listener directly, so loaded() or loadFailed()
 * runs before load() returns.
 */
#include "services/Rewarded.h"

namespace hy::services {

namespace {
VideoPresenter gPresenter;

std::unique_ptr<RewardedSource>& mediationSlot() {
    static std::unique_ptr<RewardedSource> s = std::make_unique<BuiltInRewarded>("Built-in");
    return s;
}
std::unique_ptr<RewardedSource>& primarySlot() {
    static std::unique_ptr<RewardedSource> s = std::make_unique<BuiltInRewarded>("Built-in");
    return s;
}
}  // namespace

void setVideoPresenter(VideoPresenter p) { gPresenter = std::move(p); }

void BuiltInRewarded::initialise() {
    if (listener_.initialised) listener_.initialised(true);
}

void BuiltInRewarded::load(const std::string& unit) {
    if (unit.empty()) {
        if (listener_.loadFailed) listener_.loadFailed("no rewarded unit is set");
        return;
    }
    unit_ = unit;
    loaded_ = true;
    if (listener_.loaded) listener_.loaded();
}

void BuiltInRewarded::show(const std::string& unit) {
    if (!isReady(unit) || playing_ || !gPresenter) {
        if (listener_.showFailed)
            listener_.showFailed(!gPresenter ? "nothing can draw the video"
                                 : playing_  ? "a video is playing"
                                             : "no video is loaded");
        return;
    }
    loaded_ = false;  // one showing per load
    playing_ = true;
    if (listener_.shown) listener_.shown();
    // The callback keeps a bare `this`, so the source must outlive the video. The playing_ test
    // drops a second call, so one showing cannot pay twice.
    gPresenter(seconds_, [this](bool watched) {
        if (!playing_) return;
        // Cleared before the listener runs, so that closed() may already start the next video.
        playing_ = false;
        if (watched && listener_.rewarded) listener_.rewarded();
        if (listener_.closed) listener_.closed();
    });
}

RewardedSource& mediationSource() { return *mediationSlot(); }
RewardedSource& primarySource() { return *primarySlot(); }

// A null argument keeps the source in place. Replacing one destroys it, so references to it must
// not be kept, and the new source needs its own listener.
void installRewardedSources(std::unique_ptr<RewardedSource> mediation, std::unique_ptr<RewardedSource> primary) {
    if (mediation) mediationSlot() = std::move(mediation);
    if (primary) primarySlot() = std::move(primary);
}

}  // namespace hy::services
