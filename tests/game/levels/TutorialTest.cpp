// The first levels' hints: the walking gesture, the easy-parking countdown, the parking choice and the
// camera shown once per launch.
#include "LevelsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Selectable.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/levels/tutorial/FirstTimeCamera.h"
#include "game/levels/tutorial/HighlightedScript.h"
#include "game/levels/tutorial/alwaysOnScript.h"
#include "game/levels/tutorial/autoPress.h"
#include "game/levels/tutorial/pauseGameTut.h"
#include "game/startup/StartupKeys.h"

namespace levels_test {
namespace {

// Steps the first levels' hint components through simulated time and checks what they show, hide,
// slow down or press. Where a hub is used it is built first, then the panels or vehicle it points
// to, and only then the level or hint, because adding a component can already act on them. The
// level tutorial and the parking choice work through that shared GameManager. The first-time
// camera instead keeps its dismissal in a stored preference, which outlives the object that wrote
// it.
TEST_F(Levels, TheWalkingGestureFollowsTheControlsComingBack) {
    GameManager& gm = makeHub();
    gm.charControls->setActive(true);
    gm.WalkingGesture = panel("WalkingGesture");
    Object& o = Object::create("Level");
    o.add<FirstLevelTutorial>();
    EXPECT_FALSE(gm.charControls->activeSelf());
    // The controls are back within 0.3 s, while the gesture must still be hidden. The next 1.1 s
    // bring the total to 1.4 s, by which time it has to show.
    seconds(0.3f);
    EXPECT_TRUE(gm.charControls->activeSelf());
    EXPECT_FALSE(gm.WalkingGesture->activeSelf());
    seconds(1.1f);
    EXPECT_TRUE(gm.WalkingGesture->activeSelf());
}

TEST_F(Levels, EasyParkingIsOfferedSixtySecondsAfterChoosingToParkAccurately) {
    GameManager& gm = makeHub();
    gm.easyParkingButton = panel("EasyParkingButton");
    LevelData& level = makeLevel(1, [](LevelData& l) {
        l.object().addWith<FirstLevelTutorial>([](FirstLevelTutorial& t) { t.FirstTimeCharControlGesture = false; });
    });
    (void)level;
    gm.AccurateParking();
    // The two waits bracket the sixty-second mark: nothing is offered at 59.5 s, and the button is
    // there at 60.5 s. The half second on each side absorbs frame rounding.
    seconds(59.5f);
    EXPECT_FALSE(gm.easyParkingButton->activeSelf());
    seconds(1);
    EXPECT_TRUE(gm.easyParkingButton->activeSelf());
    EXPECT_FALSE(gm.isInvoking(&GameManager::StartCountdown)) << "the countdown stops once it has offered";
}

TEST_F(Levels, TheParkingChoiceSlowsTheGameAndEasyParkingPlacesTheVehicle) {
    GameManager& gm = makeHub();
    gm.speedFlash = panel("SpeedFlash");
    Object& vehicle = Object::create("Vehicle");
    auto& rb = vehicle.add<Rigidbody>();
    gm.Player = vehicle.ref();
    Ref<Object> at = panel("EasyParkingPos", true);
    at->transform().setPosition({10, 0, -4});
    makeLevel(1, [&](LevelData& l) {
        l.object().addWith<FirstLevelTutorial>([&](FirstLevelTutorial& t) {
            t.FirstTimeCharControlGesture = false;
            t.EasyParkingPos = at;
        });
    });
    Object& p = Object::create("ParkingChoice");
    // No frame runs between this line and the checks, so adding the component is what slows time
    // to 0.3 and raises the drag to 4. It reaches the vehicle through gm.Player, which therefore
    // has to be set beforehand.
    auto& choice = p.add<pauseGameTut>();
    EXPECT_FLOAT_EQ(time::timeScale(), 0.3f);
    EXPECT_FLOAT_EQ(rb.drag, 4);
    choice.easyParking();
    EXPECT_FLOAT_EQ(time::timeScale(), 1);
    EXPECT_FLOAT_EQ(rb.drag, 0.01f);
    EXPECT_EQ(vehicle.transform().position(), Vec3(10, 0, -4));
    EXPECT_FALSE(p.activeSelf());
}

TEST_F(Levels, ChoosingToParkAccuratelyRunsTimeAgainAndStartsTheEasyParkingCountdown) {
    GameManager& gm = makeHub();
    Object& vehicle = Object::create("Vehicle");
    auto& rb = vehicle.add<Rigidbody>();
    gm.Player = vehicle.ref();
    makeLevel(1, [&](LevelData& l) {
        l.object().addWith<FirstLevelTutorial>([](FirstLevelTutorial& t) { t.FirstTimeCharControlGesture = false; });
    });
    Object& p = Object::create("ParkingChoice");
    auto& choice = p.add<pauseGameTut>();
    EXPECT_FLOAT_EQ(time::timeScale(), 0.3f);
    // Undoes the slow time and the drag just as easyParking() does, but leaves the vehicle at the
    // origin where it was created and schedules StartCountdown on the hub.
    choice.AccurateParking();
    EXPECT_FLOAT_EQ(time::timeScale(), 1);
    EXPECT_FLOAT_EQ(rb.drag, 0.01f);
    EXPECT_FALSE(p.activeSelf());
    EXPECT_TRUE(gm.isInvoking(&GameManager::StartCountdown));
    EXPECT_EQ(vehicle.transform().position(), Vec3(0)) << "the vehicle stays where it is";
}

TEST_F(Levels, TheFirstTimeCameraShowsUntilDismissedInThisLaunch) {
    // Each call makes a new object with its own camera panel and runs one frame, so the calls have
    // only stored state in common.
    auto show = [&] {
        Object& o = Object::create("FirstTimeCamera");
        auto& c = o.addWith<FirstTimeCamera>([&](FirstTimeCamera& f) { f.Camera = panel("Camera"); });
        runtime::frame(0.02f);
        return Ref<FirstTimeCamera>(c);
    };
    auto first = show();
    EXPECT_TRUE(first->Camera->activeSelf());
    EXPECT_TRUE(show()->object().activeSelf()) << "shown again while not dismissed";
    // Dismissing one instance makes the next one hide itself. Writing 0 to the preference below
    // undoes that.
    first->Disable();
    EXPECT_FALSE(show()->object().activeSelf());
    prefs::setInt(StartupKeys::FirstTimeCamera, 0);  // what the start-up scene does at every launch
    EXPECT_TRUE(show()->object().activeSelf());
}

TEST_F(Levels, AnAlwaysOnSwitchHidesTheGesture) {
    Object& o = Object::create("Switch");
    auto& s = o.addWith<alwaysOnScript>([&](alwaysOnScript& a) { a.Gesture = panel("Gesture", true); });
    runtime::frame(0.02f);
    EXPECT_FALSE(s.Gesture->activeSelf());
    // The flag is read again as frames run, so clearing it brings the gesture back without
    // recreating the switch.
    s.alwaysOn = false;
    runtime::frame(0.02f);
    EXPECT_TRUE(s.Gesture->activeSelf());
}

TEST_F(Levels, AHintButtonPressesItselfAfterFourSecondsAndItsGestureGoesWithIt) {
    makeHub();
    int presses[2] = {0, 0};
    Ref<Object> gesture = panel("Gesture", true);
    Ref<Object> hidden;
    for (int i = 0; i < 2; ++i) {
        Object& b = Object::create(i ? "HiddenHintButton" : "HintButton");
        // The index is captured by value because the press comes long after the loop variable has
        // moved on.
        b.add<Button>().onClick.add([&presses, i] { ++presses[i]; });
        if (i == 0) b.addWith<HighlightedScript>([&](HighlightedScript& h) { h.Gesture = gesture; });
        b.add<autoPress>();
        if (i == 1) hidden = b.ref();
    }
    seconds(1);
    // The button ends up hidden after being shown once more in between, so a press left over from
    // either showing would count in presses[1].
    hidden->setActive(false);
    hidden->setActive(true);
    hidden->setActive(false);
    // This makes 3.9 s since the buttons were created, just short of the four seconds. The next
    // 0.2 s reach 4.1 s.
    seconds(2.9f);
    EXPECT_EQ(presses[0], 0);
    seconds(0.2f);
    EXPECT_EQ(presses[0], 1);
    EXPECT_EQ(presses[1], 0) << "a button that is no longer shown is not pressed";
    EXPECT_TRUE(gesture->activeSelf());
    Object::find("HintButton")->setActive(false);
    EXPECT_FALSE(gesture->activeSelf()) << "the gesture hides with its button";
}

}  // namespace
}  // namespace levels_test
