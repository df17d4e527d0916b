// Level outcome: win and loss, their preference keys, and the end-screen buttons.
#include <climits>

#include "LevelsFixture.h"

namespace levels_test {
namespace {

TEST_F(Levels, WinningMarksTheLevelDoneAndUnlocksTheNextOnce) {
    GameManager& gm = makeHub();
    makeSwitcher(3, 15);
    MenuManager::towTruck = true;
    // The stored level counts from zero while the switcher's levelNumber counts from one, so index
    // 2 here and number 3 above mean the same level.
    prefs::setInt("TowTruckModeLevel", 2);

    // Win runs over several frames and has to be started on the hub. Its first part runs at once,
    // which is why win and LevelWon can be checked before any frame has passed.
    gm.start(gm.Win());
    EXPECT_TRUE(gm.win);
    EXPECT_TRUE(gm.LevelWon->activeSelf());
    seconds(2.9f);
    EXPECT_FALSE(gm.WinScreen->activeSelf()) << "the win screen follows 3 s after the win";
    seconds(0.2f);
    EXPECT_TRUE(gm.WinScreen->activeSelf());
    // The keys use the index that counts from zero: winning index 2 completes 2 and unlocks 3, the
    // level after it. Index 3 is open but not completed.
    EXPECT_EQ(prefs::getInt("TowTruckModeLevel3Unlocked"), 1);
    EXPECT_EQ(prefs::getInt("TowTruckModeLevel2Completed"), 1) << "the level played counts as done";
    EXPECT_EQ(prefs::getInt("TowTruckModeLevel3Completed"), 0);
    EXPECT_EQ(prefs::getInt("TowTruckModeLevel"), 2) << "the chosen level index is only moved by Next";
    EXPECT_EQ(prefs::getInt("RateUsPanelCounter"), 1);

    gm.start(gm.Win());
    seconds(3.2f);
    EXPECT_EQ(prefs::getInt("RateUsPanelCounter"), 1) << "a second win in the same load does nothing";

    gm.Lose();
    EXPECT_FALSE(gm.LoseScreen->activeSelf()) << "a won level cannot be lost";
}

TEST_F(Levels, ALossKeepsItsScreenWhenAWinFollows) {
    GameManager& gm = makeHub();
    makeSwitcher(1, 10);
    MenuManager::cargoDelivery = true;
    // The loss comes first and keeps the screen, but the win that follows still stores its
    // progress. Level number 1 is index 0, so the key it unlocks is the one for index 1.
    gm.Lose();
    EXPECT_TRUE(gm.LoseScreen->activeSelf());
    EXPECT_FALSE(gm.MainCanvas->activeSelf());
    gm.start(gm.Win());
    seconds(3.2f);
    EXPECT_FALSE(gm.WinScreen->activeSelf());
    EXPECT_EQ(prefs::getInt("CargoDeliveryModeLevel1Unlocked"), 1) << "progress is still recorded";
}

// A count of wins stored out of range (a damaged or hand-edited preference) counts on from its nearest end,
// never wrapping round.
TEST_F(Levels, TheReviewIsOfferedOnlyAtTheEighthWin) {
    struct Case {
        int counterBefore, lowerDvc, rated;
        int ratedAfter, counterAfter;
    };
    // A counter of 7 becomes 8 and sets GameRated, whatever LowerDvc holds; 6 and 8 just count on.
    // Values outside the range are brought to its nearest end before the step: INT_MAX counts as 8
    // and gives 9, while INT_MIN and -5 count as 0 and give 1.
    for (Case c : {Case{7, 1, 0, 1, 8}, Case{7, 0, 0, 1, 8}, Case{8, 0, 0, 0, 9}, Case{6, 0, 0, 0, 7},
                   Case{INT_MAX, 0, 0, 0, 9}, Case{INT_MIN, 0, 0, 0, 1}, Case{-5, 0, 0, 0, 1}}) {
        // A hub wins only once per load, so each row needs a new one. The fresh data folder
        // matters as well: GameRated is never reset in this test, and a 1 left by an earlier row
        // would spoil the rows that expect 0.
        runtime::shutdown();
        SetUp();
        GameManager& gm = makeHub();
        makeSwitcher(1, 10);
        MenuManager::oilTanker = true;
        prefs::setInt("RateUsPanelCounter", c.counterBefore);
        prefs::setInt("LowerDvc", c.lowerDvc);
        gm.start(gm.Win());
        seconds(3.2f);
        EXPECT_EQ(prefs::getInt("GameRated"), c.ratedAfter) << "counter before " << c.counterBefore;
        EXPECT_EQ(prefs::getInt("RateUsPanelCounter"), c.counterAfter) << "counter before " << c.counterBefore;
    }
}

TEST_F(Levels, DragRaceProgressIsStoredWithAnalyticsOff) {
    GameManager& gm = makeHub();
    makeSwitcher(4, 0);
    prefs::setInt("QuorRaDB", 1);
    // Taken as a baseline, so the check at the end does not depend on events sent before this
    // point.
    const int events = services::analytics::count();

    MenuManager::DragRaceQuickMatch = true;
    prefs::setInt("DragRaceLvlPassed", 2);
    // Action 0 reports a cleared level and action 1 a failed one. In a quick match the passes form
    // a streak: 2 becomes 3, and the failure puts it back to 0 while the failures go up to 1.
    gm.quorraAnalytics(0);
    EXPECT_EQ(prefs::getInt("DragRaceLvlPassed"), 3);
    EXPECT_EQ(prefs::getInt("DragRaceLvlFailed"), 0);
    gm.quorraAnalytics(1);
    EXPECT_EQ(prefs::getInt("DragRaceLvlPassed"), 0);
    EXPECT_EQ(prefs::getInt("DragRaceLvlFailed"), 1);

    clearModes();
    MenuManager::DragRaceCareer = true;
    gm.quorraAnalytics(0);
    // Level number 4 is index 3, so index 3 is completed and index 4 unlocked. This progress is
    // stored even though no event goes out.
    EXPECT_EQ(prefs::getInt("DragRaceCareerLevel4Unlocked"), 1);
    EXPECT_EQ(prefs::getInt("DragRaceCareerLevel3Completed"), 1);
    EXPECT_EQ(prefs::getInt("DragRaceCareerLvlFailed"), 0);
    gm.quorraAnalytics(1);
    EXPECT_EQ(prefs::getInt("DragRaceCareerLvlFailed"), 1);

    EXPECT_EQ(services::analytics::count(), events) << "no events while analytics is off";
    // With no event sent, the first-time key must stay unwritten too, or the first clear would be
    // marked as reported when it was not.
    EXPECT_FALSE(prefs::hasKey("FirstTimeLevelPlayingDragRaceCareerLevel_4"));
}

TEST_F(Levels, LevelEventsAndFirstTimeKeys) {
    GameManager& gm = makeHub();
    makeSwitcher(2, 10);
    MenuManager::garbageTruck = true;
    gm.quorraAnalytics(0);
    EXPECT_EQ(services::analytics::last(), "ClearOverall_GTModeLevel_2");
    EXPECT_EQ(prefs::getInt("FirstTimeLevelPlayingGarbageTruckModeLevel_2"), 1);
    const int before = services::analytics::count();
    // The first clear has left its key at 1, so clearing the level again sends one event and not
    // the first-clear event besides.
    gm.quorraAnalytics(0);
    EXPECT_EQ(services::analytics::count(), before + 1) << "the first-clear event is sent once";
    gm.quorraAnalytics(5);
    EXPECT_EQ(services::analytics::last(), "Pause_GarbageTruckModeLevel_2");
    gm.quorraAnalytics(1);
    EXPECT_EQ(services::analytics::last(), "Fail_GarbageTruckModeLevel_2");
    const int n = services::analytics::count();
    gm.quorraAnalytics(7);
    EXPECT_EQ(services::analytics::count(), n) << "unknown actions send nothing";
}

TEST_F(Levels, NextMovesToTheFollowingLevel) {
    GameManager& gm = makeHub();
    makeSwitcher(3, 15);
    MenuManager::towTruck = true;
    prefs::setInt("TowTruckModeLevel", 2);
    // The new index is stored at once, before the delay, so it is already in place when the next
    // scene loads.
    gm.Next();
    EXPECT_EQ(prefs::getInt("TowTruckModeLevel"), 3);
    seconds(2.9f);
    EXPECT_TRUE(loaded.empty()) << "the scene changes 3 s after the button";
    seconds(0.3f);
    ASSERT_FALSE(loaded.empty());
    // Only the named game scenes record themselves in loaded; the empty start scene does not, so
    // the first entry is the scene that the button asked for.
    EXPECT_EQ(loaded.front(), "GamePlay");
}

TEST_F(Levels, NextOnTheLastLevelKeepsTheIndexAndGoesToTheMenu) {
    GameManager& gm = makeHub();
    makeSwitcher(15, 15);
    MenuManager::towTruck = true;
    // Index 14 is the last of 15 levels. Moving on would store 15, a level that does not exist, so
    // the index stays and the menu is loaded.
    prefs::setInt("TowTruckModeLevel", 14);
    gm.Next();
    seconds(3.2f);
    EXPECT_EQ(prefs::getInt("TowTruckModeLevel"), 14);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.front(), "MainMenu");
}

TEST_F(Levels, CareerNextFoldsTheTrack) {
    struct Case {
        int level, nextLevel, track;
        const char* scene;
    };
    // The track is the next level's remainder after division by 7: 14 and 7 give 0, 1 gives 1 and
    // 20 gives 6. Index 20 is the last career level, so from there neither key changes and the
    // menu follows.
    for (Case c : {Case{13, 14, 0, "GamePlay"}, Case{6, 7, 0, "GamePlay"}, Case{0, 1, 1, "GamePlay"},
                   Case{19, 20, 6, "GamePlay"}, Case{20, 20, -1, "MainMenu"}}) {
        runtime::shutdown();
        SetUp();
        GameManager& gm = makeHub();
        makeSwitcher(c.level + 1, 0);
        MenuManager::DragRaceCareer = true;
        prefs::setInt("DragRaceCareerLevel", c.level);
        // No track can be -1, so finding it afterwards means that Next did not write the key.
        prefs::setInt("DragRaceCareerTrack", -1);
        gm.Next();
        seconds(3.2f);
        EXPECT_EQ(prefs::getInt("DragRaceCareerLevel"), c.nextLevel) << "from " << c.level;
        EXPECT_EQ(prefs::getInt("DragRaceCareerTrack"), c.track) << "from " << c.level;
        ASSERT_FALSE(loaded.empty());
        EXPECT_EQ(loaded.front(), c.scene) << "from " << c.level;
    }
}

TEST_F(Levels, PauseStopsTimeOnlyInSinglePlayerAndKeepsTheCamera) {
    GameManager& gm = makeHub();
    // makeHub leaves this camera off. It has to be on before the pause for the checks to show that
    // pausing does not switch it off.
    gm.truckCamera->setActive(true);
    gm.PausePanel();
    EXPECT_EQ(time::timeScale(), 0.f);
    EXPECT_TRUE(gm.truckCamera->activeSelf()) << "the paused level shows behind the pause screen";
    gm.Resume();
    EXPECT_EQ(time::timeScale(), 1.f);
    EXPECT_TRUE(gm.truckCamera->activeSelf());
    EXPECT_TRUE(gm.Minimap->activeSelf());

    MenuManager::DragRaceCareer = true;
    gm.PausePanel();
    gm.Resume();
    EXPECT_TRUE(gm.truckCamera->activeSelf()) << "a drag race's camera is left as it was";
    // The map was on before this pause, so the pause hides it and Resume brings it back only
    // outside a drag race.
    EXPECT_FALSE(gm.Minimap->activeSelf()) << "a drag race shows no map again";

    clearModes();
    // The time scale is back at 1 after the last Resume, so a pause that stopped time in online
    // play would show up here as 0.
    gm.SinglePlayer = false;
    gm.PausePanel();
    EXPECT_EQ(time::timeScale(), 1.f) << "online play keeps running";
}

}  // namespace
}  // namespace levels_test
