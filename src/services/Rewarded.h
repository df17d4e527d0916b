#pragma once
#include <functional>
#include <memory>
#include <string>

namespace hy::services {

/// What a source reports about the money an ad made.
struct AdRevenue {
    std::string networkName;
    std::string adUnit;
    std::string adFormat = "REWARDED";
    double value = 0;           ///< in `currency`
    long long valueMicros = 0;  ///< the same in millionths, as the primary network reports it
    std::string currency = "USD";
};

/// A source of rewarded videos. Every answer goes through the listener, and may come on any thread, more
/// than once, or never: the ad manager hands each to the main thread and checks it there.
class RewardedSource {
public:
    struct Listener {
        std::function<void(bool ok)> initialised;
        std::function<void()> loaded;
        std::function<void(const std::string& error)> loadFailed;
        std::function<void(const std::string& error)> showFailed;
        std::function<void()> shown;
        /// The player watched enough to earn the reward.
        std::function<void()> rewarded;
        std::function<void()> closed;
        std::function<void(const AdRevenue&)> paid;
    };
    virtual ~RewardedSource() = default;
    void setListener(Listener l) { listener_ = std::move(l); }
    virtual void initialise() = 0;
    virtual void load(const std::string& unit) = 0;
    virtual bool isReady(const std::string& unit) const = 0;
    virtual void show(const std::string& unit) = 0;
    /// Forgets a loaded ad.
    virtual void destroy() {}
    /// A named setting of the source (the built-in one has none).
    virtual void setExtraParameter(const std::string& key, const std::string& value) {}

protected:
    Listener listener_;
};

/// Draws the built-in video: a clip of `seconds` with a countdown and a close button. `done(true)` when
/// it ran to its end, `done(false)` when the player closed it early.
using VideoPresenter = std::function<void(float seconds, std::function<void(bool watched)> done)>;
void setVideoPresenter(VideoPresenter p);

/// The built-in source: a clip drawn by the game, always at hand, that pays when it has run its length.
/// It earns nothing, so it reports no revenue.
class BuiltInRewarded : public RewardedSource {
public:
    explicit BuiltInRewarded(std::string networkName, float seconds = 5)
        : network_(std::move(networkName)), seconds_(seconds) {}
    void initialise() override;
    void load(const std::string& unit) override;
    bool isReady(const std::string& unit) const override { return loaded_ && unit == unit_; }
    void show(const std::string& unit) override;
    void destroy() override { loaded_ = false; }
    bool playing() const { return playing_; }

private:
    std::string network_;
    float seconds_;
    std::string unit_;
    bool loaded_ = false;
    bool playing_ = false;
};

/// The two sources in use: the mediation service, tried first, and the primary network.
RewardedSource& mediationSource();
RewardedSource& primarySource();
void installRewardedSources(std::unique_ptr<RewardedSource> mediation, std::unique_ptr<RewardedSource> primary);

}  // namespace hy::services
