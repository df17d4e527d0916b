// The clock of a timed level running out: a video closed early gives no time, one watched to its end gives
// extra time once; then declined, lost and restarted.
#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using namespace playtest;

playtest::Scenario timeOut(
    "time-out",
    [](Autopilot& ap) {
        createDriver(ap);
        startCargoLevel(ap, 2);
        ap.levelStarted();
        toTheWheel(ap);
        if (!LevelData::instance || !LevelData::instance->timeAttack) throw ScenarioFailure("the level has no clock");
        ap.waitFor([] { return isShownNow(hub()->TimePanel) && clockShown() > 0; }, 10, "the clock");
        ap.shot("clock");

        // Parked, the clock runs out: extra time for a video.
        ap.waitForText("TIME'S UP!", 300);
        ap.shot("times-up");
        // A video closed early gives no time: the card stays and the clock stands at nothing.
        closeVideoEarly(ap, "ExtraTimeVideo");
        ap.wait(1);
        if (!isShownNow(hub()->ExtraTimePanel) || clockShown() > 5)
            throw ScenarioFailure("a video closed early gave extra time");
        ap.wait(2.5);  // the next video loads
        watchVideo(ap, "ExtraTimeVideo", "video", 10);
        ap.waitFor([] { return !isShownNow(hub()->ExtraTimePanel); }, 5, "the time's-up panel to close");
        ap.waitFor([] { return clockShown() >= 170; }, 5, "three more minutes on the clock");
        ap.shot("extra-time");

        // It runs out again: declined, the level is lost, and restarted.
        ap.waitForText("TIME'S UP!", 300);
        ap.tapName("Decline");
        ap.waitForText("LEVEL FAILED", 10);
        ap.wait(0.5);
        // The card holds its title, hint and buttons with no blank band between them.
        {
            Ref<Object> lose = hub()->LoseScreen;
            const Rect hint = ui::rectOf(*lose->findDeep("Hint")).screenRect();
            const Rect restart = ui::rectOf(*lose->findDeep("Restart")).screenRect();
            if (hint.y - restart.yMax() > 40)
                throw ScenarioFailure(
                    fmt::format("a blank band of {:.0f} px stands between the level-failed card's "
                                "hint and its buttons",
                                hint.y - restart.yMax()));
        }
        ap.shot("lost");
        Ref<GameManager> before = hub();
        ap.tapName("Restart");
        ap.waitFor([&] { return hub() && hub() != before; }, 60, "the level to load again");
        waitForLoaded(ap);
        ap.waitFor([] { return levelPlaying() == 2; }, 30, "the second level again");
        toTheWheel(ap);
        ap.waitFor([] { return clockShown() > 60; }, 10, "a fresh clock");
        ap.shot("restarted");
    },
    900);

}  // namespace
