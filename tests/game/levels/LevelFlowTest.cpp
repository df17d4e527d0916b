// The level definition: its start, its destination chain and its time-attack clock.
#include "LevelsFixture.h"
#include "game/navigation/Navigator.h"
#include "game/openworld/NavDestinations.h"

namespace levels_test {
namespace {

// makeLevel fills the level while its object is off and switches it on last, so the level starts
// with a complete list. Each NextDestination call then raises DestinationCounter by one, with or
// without a marker left to show.
TEST_F(Levels, DestinationsAreShownOneAfterAnother) {
    GameManager& gm = makeHub();
    LevelData& level = makeLevel(3);
    EXPECT_TRUE(level.truckSpawnPoint->activeSelf()) << "an on-foot start shows the spawn point";
    EXPECT_EQ(LevelData::instance.get(), &level);

    level.NextDestination();
    EXPECT_FALSE(level.truckSpawnPoint->activeSelf()) << "the first step hides the spawn point";
    EXPECT_TRUE(level.DestinationLocations[0]->activeSelf());
    EXPECT_FALSE(level.reachedLastDestination());

    level.NextDestination();
    EXPECT_FALSE(level.DestinationLocations[0]->activeSelf());
    EXPECT_TRUE(level.DestinationLocations[1]->activeSelf());

    // The third call brings the counter to 3, the length of the list, and that is when the
    // last-destination test turns true. The fourth takes it to 4, one past the end: the marker at
    // index 2 goes off, but Destination still refers to it.
    level.NextDestination();
    EXPECT_TRUE(level.reachedLastDestination());
    level.NextDestination();
    EXPECT_EQ(level.DestinationCounter, 4);
    EXPECT_FALSE(level.DestinationLocations[2]->activeSelf()) << "past the end the last one is hidden";
    EXPECT_EQ(level.Destination, level.DestinationLocations[2]);
    EXPECT_TRUE(level.reachedLastDestination()) << "past the end the test does not read beyond the list";
    (void)gm;
}

// Zero steps taken must not count as the end of the chain, and neither must an empty list. With no
// markers the call still counts, so the counter reads 1 while the test stays false.
TEST_F(Levels, TheLastDestinationTestBeforeAnyDestination) {
    makeHub();
    LevelData& level = makeLevel(2);
    EXPECT_FALSE(level.reachedLastDestination());
    LevelData& empty = makeLevel(0);
    empty.NextDestination();
    EXPECT_FALSE(empty.reachedLastDestination());
    EXPECT_EQ(empty.DestinationCounter, 1);
}

TEST_F(Levels, TheHubsRouteCounterRestartsForEachListAndFallsBackToTheDestination) {
    GameManager& gm = makeHub();
    Object& navObject = Object::create("Navigator");
    gm.navigator = navObject.add<Tormund::Wayline::Navigator>();
    LevelData& level = makeLevel(1);
    // The fallback stands at x = 50, while the route points below stand at x = 0, 1 and 2, so a
    // target of (50, 0, 0) can only have come from the level.
    level.Destination = level.DestinationLocations[0];
    level.Destination->transform().setPosition({50, 0, 0});

    // Builds a route of n switched-off points at x = 0 to n - 1. The list is never handed to the
    // hub here; creating the component is enough for the next gm.NextDestination to use it.
    auto makeList = [&](int n) -> NavDestinations& {
        Object& o = Object::create("Route");
        return o.addWith<NavDestinations>([&](NavDestinations& d) {
            for (int i = 0; i < n; ++i) {
                auto p = panel("RoutePoint" + std::to_string(i));
                p->transform().setPosition({float(i), 0, 0});
                d.DestinationPos.push_back(p);
            }
        });
    };
    NavDestinations& first = makeList(2);
    gm.NextDestination();
    gm.NextDestination();
    EXPECT_TRUE(first.DestinationPos[1]->activeSelf());
    EXPECT_FALSE(first.DestinationPos[0]->activeSelf());
    gm.NextDestination();
    EXPECT_EQ(gm.navigator->targetPoint, Vec3(50, 0, 0)) << "past the list the level's destination is the target";

    // The first list still exists and is still switched on, so the restart comes from the newer
    // list appearing and not from the old one going away.
    NavDestinations& second = makeList(3);
    gm.NextDestination();
    EXPECT_EQ(gm.counter, 1) << "a new list starts from its first point";
    EXPECT_TRUE(second.DestinationPos[0]->activeSelf());
    EXPECT_EQ(gm.navigator->targetPoint, Vec3(0));

    // Moves past the first point before the list is switched off and on. Without this step a
    // counter of 1 at the end would not show that switching the list on again restarted it.
    gm.NextDestination();
    second.object().setActive(false);
    second.object().setActive(true);  // the open world runs a job's list again
    gm.NextDestination();
    EXPECT_EQ(gm.counter, 1);
}

TEST_F(Levels, TheClockTicksOncePerSecondFromTheFirstDrive) {
    GameManager& gm = makeHub();
    LevelData& level = timedLevel(125);
    seconds(2);
    EXPECT_EQ(level.timeSeconds, 125) << "the clock waits for the first drive";
    gm.truckActive();
    // 125 s is 2 * 60 + 5, shown with two digits for the seconds. The text is right at once,
    // before any tick has passed.
    EXPECT_EQ(gm.timeText->text, "2 : 05");
    EXPECT_TRUE(gm.TimePanel->activeSelf());
    // With frames of 0.02 s a tick takes about 1.02 s, so five ticks end near 5.1 s and a sixth
    // would need about 6.1 s: 125 - 5 = 120.
    seconds(5.3f);  // each next second is asked for one frame after the last
    EXPECT_EQ(level.timeSeconds, 120);
    EXPECT_EQ(gm.timeText->text, "2 : 00");
}

TEST_F(Levels, TheClockPausesWithTheHudAndRunsAsOneChain) {
    GameManager& gm = makeHub();
    LevelData& level = timedLevel(100);
    gm.truckActive();
    // Two ticks fit into 2.5 s, which leaves a third second already running when the HUD is hidden
    // below.
    seconds(2.5f);
    EXPECT_EQ(level.timeSeconds, 98);

    gm.emptyCanvas();  // a cut-scene: the waiting second still counts, then the clock holds
    seconds(3);
    EXPECT_EQ(level.timeSeconds, 97);
    EXPECT_FALSE(gm.TimePanel->activeSelf());

    gm.truckActive();
    gm.truckActive();  // switching twice must not start a second chain
    // Three ticks need about 3.06 s, so one chain goes from 97 to 94. A second chain beside it
    // would take off about twice as much.
    seconds(3.1f);
    EXPECT_EQ(level.timeSeconds, 94);

    level.start(level.EndAnimation());
    seconds(3.5f);
    EXPECT_EQ(level.timeSeconds, 91) << "the finish cut-scene resumes the same chain";
}

TEST_F(Levels, TheClockStopsForGoodAtAWinOrALoss) {
    for (bool won : {true, false}) {
        // Both outcomes run in one test body, so the fixture is torn down and set up by hand to
        // give each a hub that has neither won nor lost.
        runtime::shutdown();
        SetUp();
        GameManager& gm = makeHub();
        LevelData& level = timedLevel(3);
        gm.truckActive();
        seconds(1.5f);
        if (won)
            gm.start(gm.Win());
        else
            gm.Lose();
        // Switching to the truck is what resumes a paused clock, so this call checks that a
        // finished level refuses it. One tick has passed by now (3 to 2), and the 5 s that follow
        // would be enough to reach zero and open the extra-time panel.
        gm.truckActive();
        seconds(5);
        EXPECT_GE(level.timeSeconds, 2) << (won ? "won" : "lost");
        EXPECT_FALSE(gm.ExtraTimePanel->activeSelf());
        EXPECT_EQ(time::timeScale(), 1.f);
    }
}

TEST_F(Levels, TheLastTickOffersExtraTimeAndSlowsTheGame) {
    GameManager& gm = makeHub();
    LevelData& level = timedLevel(2);
    gm.truckActive();
    seconds(2.1f);
    EXPECT_EQ(level.timeSeconds, 0);
    EXPECT_EQ(gm.timeText->text, "0 : 00");
    EXPECT_TRUE(gm.ExtraTimePanel->activeSelf());
    EXPECT_FLOAT_EQ(time::timeScale(), 0.1f);
    // Even at a tenth of the speed, 30 s leave about 3 s of game time, enough for more ticks if
    // the clock went on below zero.
    seconds(30);
    EXPECT_EQ(level.timeSeconds, 0);
}

TEST_F(Levels, AFireJobWinsOnce) {
    GameManager& gm = makeHub();
    makeSwitcher(1, 1);
    MenuManager::cargoDelivery = true;
    // The fire count is complete from the start (2 of 2), so the condition for winning holds the
    // whole time. The win counter must still rise only once, also during the 4 s after the first
    // win.
    makeLevel(1, [](LevelData& d) {
        d.FireTruck = true;
        d.toExtinguish = 2;
        d.extinguishedCounter = 2;
    });
    seconds(3.5f);
    EXPECT_TRUE(gm.win);
    EXPECT_EQ(prefs::getInt("RateUsPanelCounter"), 1);
    seconds(4);
    EXPECT_EQ(prefs::getInt("RateUsPanelCounter"), 1);
}

}  // namespace
}  // namespace levels_test
