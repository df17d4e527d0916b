// Rewarded videos: every reward that the menu offers earned through its own button, a video closed early
// that pays nothing, and, with the device set offline, the not-available panel.
#include <fmt/format.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::ScenarioFailure;

void toTheMenu(Autopilot& ap) {
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    ap.levelStarted();
    ap.waitForText("CHOOSE YOUR DRIVER", 30);
    ap.tapName("Man");
    ap.tapName("Continue");
    ap.waitForText("DRESS FOR WORK", 10);
    ap.tapName("NextToName");
    ap.waitForText("WHAT SHALL WE CALL YOU?", 10);
    ap.tapName("Done");
    ap.waitForText("PLAY", 30);
}

/// The wallet as the menu's coin label shows it, once its count-up has settled.
int coinsShown(Autopilot& ap) {
    auto read = [] {
        auto pill = Object::find("CoinsPill");
        auto label = pill ? pill->findChild("Coins") : Ref<Object>();
        auto text = label ? label->get<Text>() : Ref<Text>();
        return text ? std::stoi("0" + text->text) : -1;
    };
    // The count-up starts a moment after the reward and takes a second or two.
    ap.wait(1);
    int last = read();
    for (int i = 0; i < 12; ++i) {
        ap.wait(0.5);
        int now = read();
        if (now == last) return now;
        last = now;
    }
    throw ScenarioFailure("the coin label never settled");
}

/// Taps a video button and watches the video to its end; checks that the wallet grew by `coins`.
void watch(Autopilot& ap, const char* button, int coins, const char* step) {
    ap.waitForTappable(button, 20);  // the buttons rest for 15 s after each paid video
    int before = coinsShown(ap);
    ap.tapName(button);
    ap.waitFor([&] { return bool(ap.findText("Reward in", true)); }, 5, "Reward in");
    ap.shot(step);
    ap.waitFor([&] { return !ap.findObject("RewardedVideo"); }, 8, "the video to end");
    int after = coinsShown(ap);
    if (after - before != coins)
        throw ScenarioFailure(fmt::format("{} paid {} coins, not {}", button, after - before, coins));
}

playtest::Scenario rewards("rewards", [](Autopilot& ap) {
    toTheMenu(ap);
    watch(ap, "CoinVideo", 2000, "coin-video");
    ap.waitFor([&] { return bool(ap.findText("AVAILABLE IN 00:", true)); }, 3, "AVAILABLE IN 00:");
    ap.shot("resting");

    ap.tapName("FreeCoins");
    ap.waitForText("WATCH A VIDEO, EARN COINS", 5);
    ap.shot("coin-videos");
    watch(ap, "Video1000", 1000, "video-1000");
    watch(ap, "Video2000", 2000, "video-2000");

    // Closed early: nothing is paid, and the buttons do not rest.
    ap.waitForTappable("Video1000", 20);
    int before = coinsShown(ap);
    ap.tapName("Video1000");
    ap.waitFor([&] { return bool(ap.findText("Reward in", true)); }, 5, "Reward in");
    ap.wait(1.5);
    ap.tapName("CloseVideo");
    ap.waitFor([&] { return !ap.findObject("RewardedVideo"); }, 2, "the video to close");
    if (int after = coinsShown(ap); after != before)
        throw ScenarioFailure(fmt::format("a video closed early paid {} coins", after - before));
    ap.wait(2.5);  // the next video loads
    ap.tapName("Video1000", 2);
    ap.waitFor([&] { return bool(ap.findText("Reward in", true)); }, 5, "Reward in");
    ap.pressKey(input::Key::Escape);
    ap.waitFor([&] { return !ap.findObject("RewardedVideo"); }, 2, "the video to close by its key");
    ap.tapName("Back");
    ap.waitForText("PLAY", 5);

    // The free-coins panel's two videos, the second offered once the first has paid.
    ap.wait(2.5);  // the next video loads
    ap.tapName("FreeCoinsButton");
    ap.waitForText("FREE COINS", 5);
    watch(ap, "WatchVideo1", 500, "free-coins-video-1");
    watch(ap, "WatchVideo2", 1000, "free-coins-video-2");
});

/// Run with a data folder whose services.json says "offline": true.
playtest::Scenario rewardsOffline("rewards-offline", [](Autopilot& ap) {
    toTheMenu(ap);
    int before = coinsShown(ap);
    ap.tapName("CoinVideo");
    ap.waitForText("No video is available right now.", 3);
    ap.shot("not-available");
    if (ap.findObject("RewardedVideo")) throw ScenarioFailure("a video played offline");
    ap.waitFor([&] { return !ap.findText("No video is available right now."); }, 4, "the panel to hide itself");
    if (int after = coinsShown(ap); after != before) throw ScenarioFailure("coins were paid offline");
});

}  // namespace

namespace {
/// Run with a data folder whose services.json names a remote host: the consent form is asked, the player
/// declines, and the start goes on with nothing sent.
playtest::Scenario consentDeclined("consent-declined", [](Autopilot& ap) {
    ap.waitForText("BEFORE YOU PLAY", 20);
    ap.wait(0.5);
    ap.shot("consent-form");
    ap.tapName("Decline");
    ap.levelStarted();
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    ap.waitForText("CHOOSE YOUR DRIVER", 30);
});
}  // namespace

namespace {
/// The win screen's offer: a video doubles the level's reward.
playtest::Scenario rewardsLevel("rewards/level", [](Autopilot& ap) {
    playtest::createDriver(ap);
    playtest::startCargoLevel(ap, 1);
    ap.levelStarted();
    playtest::playFirstLevel(ap);
    ap.waitForTappable("Reward2x", 10);
    ap.shot("double-offer");
    ap.tapName("Reward2x");
    ap.waitFor([&] { return bool(ap.findText("Reward in", true)); }, 5, "the video's countdown");
    ap.shot("double-video");
    ap.waitFor([&] { return !ap.findObject("RewardedVideo"); }, 8, "the video to end");
    ap.waitForText("REWARD DOUBLED", 5);
    ap.wait(2);
    ap.shot("doubled");
});
}  // namespace
