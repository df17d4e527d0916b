/*
 * Drives AdsCallerManager through two scripted rewarded sources, with no real video service behind
 * them. The fixture installs the sources as mediation and primary, builds a manager with its "not
 * available" panel, and steps the runtime by hand in 0.02 s frames. A typical test asks the
 * manager for a reward, makes the mediation source report it as earned or closed, runs some frames
 * and then compares the coins kept in the preferences. Both sources write into one journal, so the
 * order of loads across them can be checked. Preferences, settings, sources and reachability are
 * process-wide, which is why the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/menu/MenuKeys.h"
#include "game/startup/AdsCallerManager.h"
#include "game/startup/StartupKeys.h"
#include "services/Rewarded.h"
#include "services/Settings.h"

using namespace hy;

namespace {
/// A rewarded source that does what the test tells it, and records what it was asked.
struct Scripted : services::RewardedSource {
    std::string name;
    // Shared by both sources and owned by the fixture, so it holds their calls in one common
    // order.
    std::vector<std::string>* journal;
    bool loads = true;    ///< answer loads with success
    bool answers = true;  ///< answer at all
    // Set by a successful load and used up by show(). Tests also set it directly to skip the
    // reload.
    bool ready = false;
    bool fromThread = false;  ///< answer from another thread
    Scripted(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    // The thread is joined before returning, so the callback has finished when this returns, but
    // it has run away from the main thread. That gives a fixed order of events without hiding a
    // missing hand-over to the main thread.
    void answer(std::function<void()> f) {
        if (fromThread)
            std::thread(f).join();
        else
            f();
    }
    void initialise() override {
        answer([this] { listener_.initialised(true); });
    }
    void load(const std::string&) override {
        journal->push_back(name + " load");
        // The journal entry is already written, so a load that gets no answer still counts as
        // asked.
        if (!answers) return;
        answer([this] {
            if (loads) {
                ready = true;
                listener_.loaded();
            } else {
                listener_.loadFailed("no fill");
            }
        });
    }
    bool isReady(const std::string&) const override { return ready; }
    void show(const std::string&) override {
        journal->push_back(name + " show");
        // One load is good for one showing, so the manager has to load again before the next
        // video.
        ready = false;
    }
    // What the video reports while or after it plays.
    void reward() {
        answer([this] { listener_.rewarded(); });
    }
    void close() {
        answer([this] { listener_.closed(); });
    }
};

struct Ads : ::testing::Test {
    std::vector<std::string> journal;
    // These two point into sources that the services own after SetUp(). They may be used only
    // while those sources stay installed.
    Scripted* mediation = nullptr;
    Scripted* primary = nullptr;
    AdsCallerManager* manager = nullptr;
    Ref<Object> panel;

    void SetUp() override {
        prefs::deleteAll();
        log::resetErrorCount();
        testsupport::loadEmptyScene();
        services::useSettings(services::Settings());
        auto m = std::make_unique<Scripted>("mediation", &journal);
        auto p = std::make_unique<Scripted>("primary", &journal);
        // The raw pointers must be taken before the unique_ptrs are moved away below.
        mediation = m.get();
        primary = p.get();
        services::installRewardedSources(std::move(m), std::move(p));
    }
    void TearDown() override {
        // The runtime ends before the scripted sources are replaced, so no frame can reach a
        // source that is gone.
        runtime::shutdown();
        services::installRewardedSources(std::make_unique<services::BuiltInRewarded>("Built-in"),
                                         std::make_unique<services::BuiltInRewarded>("Built-in"));
        // One test switches the network off, and the setting would otherwise carry over into later
        // tests.
        application::setInternetReachable(true);
    }
    void start() {
        Object& o = Object::create("AdsCallerManager");
        Object& p = Object::create("Panel");
        p.setActive(false);
        panel = p.ref();
        // The object stays inactive until the panel has been assigned, so the manager does not
        // begin its work with an empty panel field.
        o.setActive(false);
        manager = &o.add<AdsCallerManager>();
        manager->VideoNotAvailblePanel = panel;
        o.setActive(true);
        // Half a second of frames is enough for the sources to be initialised and for the first
        // load to be answered.
        seconds(0.5f);
    }
    static void seconds(float s) {
        for (float t = 0; t < s; t += 0.02f) runtime::frame(0.02f);
    }
    int coins() const { return prefs::getInt(MenuKeys::Coins); }
};
}  // namespace

TEST_F(Ads, EachCoinRewardPaysItsAmountOnceAndReservedOnesNothing) {
    start();
    ASSERT_TRUE(manager->kestroRewardedAdReady);
    struct Case {
        int id, coins;
    };
    // Ids 1, 15 and 21 stand for rewards that pay no coins, and they come last on purpose: the
    // counter checked after the loop must still hold what reward 20 left there.
    for (Case c : {Case{3, 2000}, Case{6, 1000}, Case{7, 2000}, Case{19, 500}, Case{20, 1000}, Case{1, 0}, Case{15, 0},
                   Case{21, 0}}) {
        // Coins add up over the cases, so each case compares the difference, not the total.
        int before = coins();
        // The previous video has cleared the source's flag, and the 0.1 s run per case is too
        // short for a reload. Both the source and the manager are therefore set ready by hand.
        mediation->ready = true;
        manager->kestroRewardedAdReady = true;
        manager->ShowRewardedAd(c.id);
        EXPECT_TRUE(manager->videoPlaying()) << c.id;
        mediation->reward();
        mediation->reward();  // a repeated report
        mediation->close();
        seconds(0.1f);
        EXPECT_EQ(coins() - before, c.coins) << "reward " << c.id;
        EXPECT_FALSE(manager->videoPlaying());
    }
    EXPECT_EQ(prefs::getInt(StartupKeys::RewardWacthed), 2) << "the free-coins hand-over of reward 20";
}

TEST_F(Ads, AVideoPaysWhatWasAskedForWhenItBeganAndNothingWhenClosedEarly) {
    start();
    manager->ShowRewardedAd(6);
    manager->ShowRewardedAd(7);  // a second request while the video plays
    // The second request must not replace the first: were 7 taken over, the payout below would be
    // 2000 instead of 1000.
    EXPECT_EQ(manager->playingReward(), 6);
    mediation->reward();
    mediation->close();
    seconds(0.1f);
    EXPECT_EQ(coins(), 1000);

    seconds(2.5f);  // the reload
    ASSERT_TRUE(manager->kestroRewardedAdReady);
    manager->ShowRewardedAd(7);
    mediation->close();  // closed before the reward was earned
    seconds(0.1f);
    // The total stays at the 1000 from the first video. Paying reward 7 despite the early close
    // would have made it 3000.
    EXPECT_EQ(coins(), 1000);
}

TEST_F(Ads, TheBuiltInVideoPaysOnlyWhenWatchedToTheEnd) {
    // This replaces the fixture's scripted sources, so mediation and primary must not be used in
    // this test.
    services::installRewardedSources(std::make_unique<services::BuiltInRewarded>("Built-in", 5),
                                     std::make_unique<services::BuiltInRewarded>("Built-in", 5));
    std::function<void(bool)> finish;
    // The presenter keeps the completion callback instead of playing anything, which lets the test
    // choose when the video ends and whether it was watched through.
    services::setVideoPresenter([&](float s, std::function<void(bool)> done) {
        EXPECT_EQ(s, 5);
        finish = std::move(done);
    });
    start();
    manager->ShowRewardedAd(6);
    ASSERT_TRUE(finish);
    // Emptying finish before the call means the later ASSERT_TRUE(finish) can pass only if a
    // second video was really presented.
    std::exchange(finish, {})(false);  // the close button
    seconds(2.5f);
    EXPECT_EQ(coins(), 0);
    manager->ShowRewardedAd(6);
    ASSERT_TRUE(finish);
    std::exchange(finish, {})(true);
    seconds(0.1f);
    EXPECT_EQ(coins(), 1000);
    // The presenter refers to the local variable finish, so it has to be removed before the test
    // returns.
    services::setVideoPresenter({});
}

TEST_F(Ads, AnswersFromAnotherThreadAreHandledOnTheMainThread) {
    mediation->fromThread = true;
    primary->fromThread = true;
    start();
    EXPECT_TRUE(manager->kestroRewardedAdReady);
    manager->ShowRewardedAd(6);
    mediation->reward();
    // The reporting thread has already ended here, so the zero shows that the reward is waiting
    // for a frame and was not paid on that thread.
    EXPECT_EQ(coins(), 0) << "nothing is paid before the main thread runs";
    mediation->close();
    seconds(0.1f);
    EXPECT_EQ(coins(), 1000);
}

TEST_F(Ads, FailedLoadsAlternateBetweenTheSourcesAndStopAfterThree) {
    mediation->loads = false;
    primary->loads = false;
    start();
    seconds(6);
    // The mediation source fails three times with a primary attempt after each of the first two
    // failures, which makes five loads. The third mediation failure ends the chain, although 6 s
    // would leave time for more.
    std::vector<std::string> want = {"mediation load", "primary load", "mediation load", "primary load",
                                     "mediation load"};
    EXPECT_EQ(journal, want);
    // A request now finds nothing to show and shows the panel; its reload starts the chain again.
    manager->ShowRewardedAd(3);
    EXPECT_TRUE(panel->activeSelf());
    seconds(3.1f);
    EXPECT_FALSE(panel->activeSelf()) << "the panel hides itself after 3 s";
    // The new entries come from the request itself, since the chain had stopped before it.
    EXPECT_GT(journal.size(), want.size());
    EXPECT_EQ(coins(), 0);
}

TEST_F(Ads, SilentSourcesAndOfflineShowTheNotAvailablePanel) {
    // A silent source reports neither success nor failure, so the manager has no loaded video to
    // show and no failure to react to.
    mediation->answers = false;
    start();
    manager->ShowRewardedAd(6);
    EXPECT_TRUE(panel->activeSelf()) << "no video ever loaded";
    // The panel has to hide itself first, or the check of the offline request below would pass on
    // the old panel.
    seconds(3.1f);

    application::setInternetReachable(false);
    mediation->answers = true;
    // A video is ready on both sides here, so the missing network is the one thing that can lead
    // to the panel.
    mediation->ready = true;
    manager->kestroRewardedAdReady = true;
    manager->ShowRewardedAd(6);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(manager->videoPlaying());
}

TEST_F(Ads, TheManagersOwnPanelStandsInForOneThatWasDestroyed) {
    start();
    Object& menuPanel = Object::create("MenuMessage");
    menuPanel.setActive(false);
    manager->VideoNotAvailblePanel = menuPanel.ref();
    // The manager's field now refers to a destroyed object, and the request has to fall back to
    // the panel it was given at the start.
    Object::destroy(menuPanel.ref());
    seconds(0.05f);
    // start() has loaded a video, so without the low-device flag this request would play it and
    // not need a panel.
    prefs::setInt(StartupKeys::LowerDvc, 1);
    manager->ShowRewardedAd(3);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Ads, TheMenusOwnRewardPaysOnlyInTheMenuAndThePauseButtonFollowsTheVideo) {
    start();
    const int before = coins();
    manager->ShowZandorRewardedMenu(0);
    EXPECT_EQ(coins(), before) << "outside the main menu nothing is paid";

    // The scene's name is what changes here. The manager is used again afterwards, so it has to
    // outlive the scene load.
    testsupport::loadEmptyScene("MainMenu", 1);
    manager->ShowZandorRewardedMenu(0);
    EXPECT_EQ(coins(), before + 500);
    EXPECT_EQ(prefs::getInt(StartupKeys::RewardWacthed), 1);
    manager->ShowZandorRewardedMenu(1);
    // Reward 0 paid 500 and reward 1 adds 1000, which gives 1500 over the starting amount.
    EXPECT_EQ(coins(), before + 1500);
    EXPECT_EQ(prefs::getInt(StartupKeys::RewardWacthed), 2);
    for (int n : {2, -1}) manager->ShowZandorRewardedMenu(n);
    EXPECT_EQ(coins(), before + 1500) << "other rewards pay nothing";
    EXPECT_EQ(prefs::getInt(StartupKeys::RewardWacthed), 2);

    manager->PauseBtnInteractable_False();  // no gameplay hub: nothing happens
    Object& hub = Object::create("GameManager");
    // The hub stays inactive so that its own start-up does not run. The test sets the static
    // instance by hand instead.
    hub.setActive(false);
    auto& gm = hub.add<GameManager>();
    GameManager::instance = Ref<GameManager>(gm);
    manager->PauseBtnInteractable_False();  // a hub without a pause button: nothing happens
    Object& pause = Object::create("Pause");
    gm.pauseButton = Ref<Button>(pause.add<Button>());
    manager->PauseBtnInteractable_False();
    EXPECT_FALSE(gm.pauseButton->interactable);
    manager->PauseBtnInteractable_True();
    EXPECT_TRUE(gm.pauseButton->interactable);
    // The instance is static and would otherwise point into this test's scene after it ends.
    GameManager::instance = {};

    // After a video the panels kept clear of the screen's edges are fitted again.
    Object& bar = Object::create("TopBar");
    auto& fit = bar.add<SafeArea>();
    // The empty second reference stands for a panel that has gone, and the refresh has to skip it.
    manager->_safeAreas = {Ref<SafeArea>(fit), Ref<SafeArea>()};
    auto& rect = ui::rectOf(bar);
    // Arbitrary anchors, so the checks below can pass only if the refresh rewrites them.
    rect.anchorMin = {0.2f, 0.3f};
    rect.anchorMax = {0.4f, 0.5f};
    manager->RefreshSafeAreas();
    const Vec4 safe = screen::safeArea();
    // The lower bound of 1 avoids a division by zero when no screen size is known. With a width of
    // 1000 and a safe area starting at 50 and 900 wide, the anchors would run from 0.05 to 0.95.
    const float w = float(std::max(screen::width(), 1)), h = float(std::max(screen::height(), 1));
    EXPECT_NEAR(rect.anchorMin.x, safe.x / w, 1e-5f);
    EXPECT_NEAR(rect.anchorMin.y, safe.y / h, 1e-5f);
    EXPECT_NEAR(rect.anchorMax.x, (safe.x + safe.z) / w, 1e-5f);
    EXPECT_NEAR(rect.anchorMax.y, (safe.y + safe.w) / h, 1e-5f);
}

TEST_F(Ads, ASecondManagerRemovesItself) {
    start();
    Object& o = Object::create("Second");
    o.add<AdsCallerManager>();
    // A Ref turns empty when its object is destroyed, whereas the plain reference o must not be
    // touched after the frames below.
    Ref<Object> second = o.ref();
    seconds(0.1f);
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsCallerManager::Instance(), manager);
}
