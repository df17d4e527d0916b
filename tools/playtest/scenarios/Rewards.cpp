// Rewarded videos: every reward that the menu and the mission modes offer earned through its own button, a
// video closed early that pays nothing, and, with the device set offline, the not-available panel.
#include <fmt/format.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::barShown;
using playtest::ScenarioFailure;

void toTheMenu(Autopilot& ap) {
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    ap.levelStarted();
    ap.waitForText("CHOOSE YOUR DRIVER", 30);
    playtest::chooseTheDriver(ap, "Man");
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
    playtest::watchVideo(ap, button, step);
    int after = coinsShown(ap);
    if (after - before != coins)
        throw ScenarioFailure(fmt::format("{} paid {} coins, not {}", button, after - before, coins));
}

/// An amount on the win screen's coin panel ("Level" or "Total"), once the count-up has settled.
int winAmount(Autopilot& ap, const char* row) {
    auto read = [&] {
        auto screen = ap.findObject("WinScreen");
        auto r = screen ? screen->findDeep(row) : Ref<Object>();
        auto amount = r ? r->findChild("Amount") : Ref<Object>();
        auto text = amount ? amount->get<Text>() : Ref<Text>();
        return text ? std::stoi("0" + text->text) : -1;
    };
    int last = read();
    for (int i = 0; i < 12; ++i) {
        ap.wait(0.5);
        int now = read();
        if (now == last && now >= 0) return now;
        last = now;
    }
    throw ScenarioFailure(fmt::format("the win screen's {} coins never settled", row));
}

/// Runs the rig hooked up in the depot to and fro until the fuel bar shows it low.
void burnFuel(Autopilot& ap) {
    const double t0 = ap.gameSeconds();
    while (barShown(ap, "FuelBarUI") > 0.78f) {
        if (ap.gameSeconds() - t0 > 400) throw ScenarioFailure("the fuel bar never ran low");
        ap.holdKey(input::Key::W, 3);
        ap.holdKey(input::Key::S, 3);
    }
    ap.wait(1);
}

/// Taps a bar of the driving screen and watches its dialogue's video to the end: the bar fills.
void fillByVideo(Autopilot& ap, const char* bar, const char* step) {
    ap.tapName(bar);
    ap.waitForTappable("WatchVideo", 5);
    playtest::watchVideo(ap, "WatchVideo", step);
    ap.waitFor([&] { return barShown(ap, bar) > 0.99f; }, 5, fmt::format("a full {}", bar));
    ap.waitForTappable("Gas", 5);
}

playtest::Scenario rewards(
    "rewards",
    [](Autopilot& ap) {
        toTheMenu(ap);
        watch(ap, "CoinVideo", 2000, "coin-video");
        ap.waitFor([&] { return bool(ap.findText("Available in ", true)); }, 3, "the countdown under the button");
        ap.shot("resting");

        ap.tapName("FreeCoins");
        ap.waitForText("WATCH A VIDEO, EARN COINS", 5);
        ap.shot("coin-videos");
        watch(ap, "Video1000", 1000, "video-1000");
        watch(ap, "Video2000", 2000, "video-2000");

        // Closed early: nothing is paid, and the buttons do not rest.
        ap.waitForTappable("Video1000", 20);
        int before = coinsShown(ap);
        playtest::closeVideoEarly(ap, "Video1000");
        if (int after = coinsShown(ap); after != before)
            throw ScenarioFailure(fmt::format("a video closed early paid {} coins", after - before));
        ap.wait(2.5);  // the next video loads
        playtest::startVideo(ap, "Video1000", 2);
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
        ap.tapName("Close");
        ap.waitForTappable("Play", 5);

        // The mission modes' videos. In the first cargo level: a low tank filled, the damage of a crash mended and
        // the level's reward doubled on the win screen.
        playtest::startCargoLevel(ap, 1);
        playtest::hookUpInTheDepot(ap);
        burnFuel(ap);
        fillByVideo(ap, "FuelBarUI", "fuel-video");
        const Vec3 parked = playtest::wedgeOnSouthStreet(ap);
        if (barShown(ap, "RepairBarUI") > 0.8f) throw ScenarioFailure("the crash left the health bar high");
        fillByVideo(ap, "RepairBarUI", "repair-video");
        playtest::pastTheParkedCarToTheWin(ap, parked);
        ap.waitForTappable("Reward2x", 10);
        // The offer stands apart from the coins above it and the buttons below, not pressed against them.
        {
            ap.wait(0.5);
            Ref<Object> win = ap.findObject("WinScreen");
            const Rect offer = ui::rectOf(*ap.findObject("Reward2x")).screenRect();
            const Rect coins = ui::rectOf(*win->findDeep("Coins")).screenRect();
            const Rect next = ui::rectOf(*win->findDeep("Next")).screenRect();
            if (coins.y - offer.yMax() < 12 || offer.y - next.yMax() < 12)
                throw ScenarioFailure(
                    fmt::format("the offer to double the reward stands {:.0f} px under the coins and "
                                "{:.0f} px over the buttons",
                                coins.y - offer.yMax(), offer.y - next.yMax()));
        }
        const int reward = winAmount(ap, "Level"), total = winAmount(ap, "Total");
        playtest::watchVideo(ap, "Reward2x", "double-video");
        ap.waitForText("REWARD DOUBLED", 5);
        if (int now = winAmount(ap, "Total"); now - total != reward || reward <= 0)
            throw ScenarioFailure(fmt::format("the doubled reward paid {} more coins, not {}", now - total, reward));

        // On to the next level, which has a clock: parked until it runs out, a video gives extra time.
        ap.tapName("Next");
        playtest::waitForLoaded(ap);
        ap.waitFor([] { return playtest::levelPlaying() == 2; }, 30, "the second level");
        playtest::toTheWheel(ap);
        ap.waitForText("TIME'S UP!", 300);
        playtest::watchVideo(ap, "ExtraTimeVideo", "extra-time-video", 10);
        ap.waitFor([] { return playtest::clockShown() >= 170; }, 5, "three more minutes on the clock");
        ap.shot("extra-time");
    },
    1500);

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

/// The win screen's offer: a video closed early pays nothing and leaves the offer; one watched to its end
/// doubles the level's reward in the coins the screen shows.
playtest::Scenario rewardsLevel("rewards/level", [](Autopilot& ap) {
    playtest::createDriver(ap);
    playtest::startCargoLevel(ap, 1);
    ap.levelStarted();
    playtest::playFirstLevel(ap);
    ap.waitForTappable("Reward2x", 10);
    const int reward = winAmount(ap, "Level"), before = winAmount(ap, "Total");
    if (reward <= 0) throw ScenarioFailure("the win screen shows no level reward");
    ap.shot("double-offer");

    playtest::closeVideoEarly(ap, "Reward2x");
    if (int now = winAmount(ap, "Total"); now != before)
        throw ScenarioFailure(fmt::format("a video closed early paid {} coins", now - before));
    if (ap.findText("REWARD DOUBLED")) throw ScenarioFailure("a video closed early doubled the reward");

    ap.wait(2.5);  // the next video loads
    playtest::watchVideo(ap, "Reward2x", "double-video", 8, 2);
    ap.waitForText("REWARD DOUBLED", 5);
    if (int now = winAmount(ap, "Total"); now - before != reward)
        throw ScenarioFailure(fmt::format("the doubled reward paid {} more coins, not {}", now - before, reward));
    if (int shown = winAmount(ap, "Level"); shown != 2 * reward)
        throw ScenarioFailure(fmt::format("the doubled level reward shows {}, not {}", shown, 2 * reward));
    ap.shot("doubled");
});
}  // namespace

namespace {

/// The low-fuel dialogue's video: in the first cargo level, the rig hooked up in the depot is driven to and
/// fro until the fuel bar is low; a video closed early leaves the tank as it was, one watched to its end fills
/// it.
playtest::Scenario rewardsRoad("rewards/road", [](Autopilot& ap) {
    playtest::createDriver(ap);
    playtest::startCargoLevel(ap, 1);
    ap.levelStarted();
    playtest::hookUpInTheDepot(ap);
    burnFuel(ap);
    ap.tapName("FuelBarUI");
    ap.waitForTappable("WatchVideo", 5);
    ap.shot("low-fuel");
    const float low = barShown(ap, "FuelBarUI");

    playtest::startVideo(ap, "WatchVideo");
    ap.wait(1.5);
    ap.pressKey(input::Key::Escape);
    ap.waitFor([&] { return !ap.findObject("RewardedVideo"); }, 2, "the video to close");
    ap.wait(1);
    if (barShown(ap, "FuelBarUI") > low + 0.01f) throw ScenarioFailure("a video closed early filled the tank");

    ap.wait(2.5);  // the next video loads
    playtest::watchVideo(ap, "WatchVideo", "fuel-video", 8, 2);
    ap.waitFor([&] { return barShown(ap, "FuelBarUI") > 0.99f; }, 5, "a full fuel bar");
    ap.waitForTappable("Gas", 5);
    ap.shot("filled");
});
}  // namespace
