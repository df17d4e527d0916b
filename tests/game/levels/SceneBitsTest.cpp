// Small scene components the level designer places: cargo on the truck bed, the display trailer's model,
// delayed and random showing, a reset position, and the tester's far-plane slider.
#include "LevelsFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelEndScenario.h"
#include "game/levels/cargo/Load.h"
#include "game/levels/cargo/MockTrailerScript.h"
#include "game/levels/devicetier/DeviceTierSwitches.h"
#include "game/levels/finishAnimationController.h"
#include "game/levels/garbage/TrashArea.h"
#include "game/levels/helpers/ActivateAfterDelay.h"
#include "game/levels/helpers/ActivationScript.h"
#include "game/levels/helpers/RandomObjectSelector.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/GarbageTruck2Controller.h"

namespace scenebits_test {

using namespace hy;

struct SceneBits : levels_test::Levels {};

// Loose items go onto the player truck's slots, at each slot's pose and as its child, once the loaded
// level has had a moment; items without a slot, and a level not loaded, place nothing.
TEST_F(SceneBits, TheTruckBedIsLoadedOntoItsSlotsOnlyForALoadedLevel) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        GameManager& gm = makeHub();
        makeLevel(1).isloaded = loaded;
        Object& truck = Object::create("Truck");
        List<Ref<Object>> slots;
        for (int i = 0; i < 2; ++i) {
            Ref<Object> s = panel("Slot" + std::to_string(i), true);
            s->setParent(&truck);
            s->transform().setPosition({float(i) * 2, 1, 5});
            slots.push_back(s);
        }
        truck.addWith<TruckController>([&](TruckController& t) { t.pos = slots; });
        gm.Player = truck.ref();
        List<Ref<Object>> items;
        for (const char* n : {"Barrel", "Crate", "Spare"}) items.push_back(makeTemplate(n, [](Object&) {}));
        Object::create("Bed").addWith<Load>([&](Load& l) { l.objects = items; });
        seconds(0.06f);
        EXPECT_EQ(slots[0]->childCount(), 0) << "loading waits a moment";
        seconds(0.1f);
        if (loaded) {
            ASSERT_EQ(slots[0]->childCount(), 1);
            ASSERT_EQ(slots[1]->childCount(), 1);
            EXPECT_EQ(slots[1]->child(0)->name.substr(0, 5), "Crate");
            const Vec3 at = slots[1]->child(0)->transform().position();
            EXPECT_NEAR(at.x, 2, 1e-4f);
            EXPECT_NEAR(at.z, 5, 1e-4f);
            EXPECT_FALSE(truck.findDeep("Spare")) << "the third item has no slot";
            truck.transform().setPosition({0, 0, 10});
            EXPECT_NEAR(slots[0]->child(0)->transform().position().z, 15, 1e-4f) << "the load rides on the truck";
        } else {
            EXPECT_EQ(slots[0]->childCount() + slots[1]->childCount(), 0);
        }
        runtime::shutdown();
        scenes::load("Empty");
        runtime::frame(0.02f);
    }
}

// The display trailer of the tanker level shows the trailer model the player chose, and hands it to the
// finish controller; an index past the models, or the cargo mode, places nothing.
TEST_F(SceneBits, TheDisplayTrailerShowsTheChosenTankerModel) {
    struct Case {
        bool tanker;
        int chosen;
        const char* expect;
    };
    for (Case c : {Case{true, 1, "Silver"}, Case{true, 0, "Red"}, Case{true, 2, ""}, Case{false, 1, ""}}) {
        SCOPED_TRACE(testing::Message() << c.tanker << c.chosen);
        levels_test::clearModes();
        MenuManager::oilTanker = c.tanker;
        MenuManager::cargoDelivery = !c.tanker;
        GameManager& gm = makeHub();
        prefs::setInt(PrefKeys::currentTrailer, c.chosen);
        Object& fo = Object::create("Finish");
        fo.setActive(false);
        finishAnimationController& finish = fo.addWith<finishAnimationController>([](finishAnimationController& f) {
            f.TrailerPrefab.push_back(makeTemplate("Red", [](Object&) {}));
            f.TrailerPrefab.push_back(makeTemplate("Silver", [](Object&) {}));
        });
        gm.finishAnimationController = fo.ref();
        Object& display = Object::create("Display");
        display.setActive(false);
        display.transform().setPosition({3, 0, -4});
        display.add<MockTrailerScript>();
        display.setActive(true);
        const std::string want = c.expect;
        if (want.empty()) {
            EXPECT_EQ(display.childCount(), 0);
            EXPECT_FALSE(finish.TrailerModel);
        } else {
            ASSERT_EQ(display.childCount(), 1);
            EXPECT_EQ(display.child(0)->name.substr(0, want.size()), want);
            EXPECT_EQ(finish.TrailerModel.tryGet(), display.child(0).tryGet());
            EXPECT_NEAR(display.child(0)->transform().position().x, 3, 1e-4f);
        }
        runtime::shutdown();
        scenes::load("Empty");
        runtime::frame(0.02f);
    }
}

// A delayed show waits its seconds from each enable; a reset position puts the object back each time it
// is shown; a random pick shows one of its objects, any of them, and leaves the rest as they were.
TEST_F(SceneBits, DelayedResetAndRandomShowing) {
    Ref<Object> later = panel("Later");
    Object& timer = Object::create("Timer");
    timer.setActive(false);
    timer.addWith<ActivateAfterDelay>([&](ActivateAfterDelay& a) {
        a.ActivateAfter = 2;
        a.ObjectToActivate = later;
    });
    timer.setActive(true);
    seconds(1.9f);
    EXPECT_FALSE(later->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(later->activeSelf());

    Object& sign = Object::create("Sign");
    sign.addWith<ActivationScript>([](ActivationScript& a) { a.startPos = {1, 2, 3}; });
    sign.transform().setLocalPosition({9, 9, 9});
    sign.setActive(false);
    sign.setActive(true);
    EXPECT_NEAR(sign.transform().localPosition().x, 1, 1e-5f);
    EXPECT_NEAR(sign.transform().localPosition().z, 3, 1e-5f);

    std::vector<int> picked(3, 0);
    for (int round = 0; round < 40; ++round) {
        random::seed(uint64_t(round) + 1);
        List<Ref<Object>> choices;
        for (int i = 0; i < 3; ++i) choices.push_back(panel("Choice" + std::to_string(i)));
        Ref<Object> already = panel("AlreadyOn", true);
        choices.push_back(already);
        Object::create("Picker").addWith<RandomObjectSelector>([&](RandomObjectSelector& r) { r.objects = choices; });
        runtime::frame(0.02f);
        int shown = 0;
        for (int i = 0; i < 3; ++i)
            if (choices[size_t(i)]->activeSelf()) {
                ++shown;
                ++picked[size_t(i)];
            }
        EXPECT_LE(shown, 1);
        EXPECT_TRUE(already->activeSelf()) << "the others keep their state";
    }
    for (int i = 0; i < 3; ++i) EXPECT_GT(picked[size_t(i)], 0) << "choice " << i << " never picked";
}

// The tester's slider starts at the on-foot camera's far plane and moves all three cameras' far planes.
TEST_F(SceneBits, TheFarPlaneSliderMovesAllThreeCameras) {
    GameManager& gm = makeHub();
    auto cam = [](const char* n, float far) {
        Object& o = Object::create(n);
        Camera& c = o.add<Camera>();
        c.farClipPlane = far;
        return o.ref();
    };
    Ref<Object> driving = cam("DrivingCam", 500), transition = cam("TransitionCam", 600), foot = cam("FootCam", 350);
    gm.cameraComponent = driving->get<Camera>();
    gm.transitionCamera = transition;
    gm.charCamera = foot;
    Ref<Text> label = text("FarText");
    Ref<Slider> slider = Object::create("FarSlider").add<Slider>();
    Object::create("Tuning").addWith<CameraFarClipControl>([&](CameraFarClipControl& c) {
        c.farClipText = label;
        c.farClipSlider = slider;
    });
    runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(slider->value(), 350);
    EXPECT_FLOAT_EQ(slider->maxValue, 2000);
    EXPECT_EQ(label->text, "350");
    slider->setValue(120.5f);
    for (auto& o : {driving, transition, foot}) EXPECT_FLOAT_EQ(o->get<Camera>()->farClipPlane, 120.5f) << o->name;
    EXPECT_EQ(label->text, "120.5");
}

// The level-end data answers for the level shown last: hiding an older level leaves the newer one's in
// place. The tipping hints find the rear lifter deep in the player's truck, switched off as it starts.
TEST_F(SceneBits, LevelEndDataAndTheLifterHintsFollowWhatIsShown) {
    Object& first = Object::create("LevelA");
    LevelEndScenario& a = first.add<LevelEndScenario>();
    Object& second = Object::create("LevelB");
    LevelEndScenario& b =
        second.addWith<LevelEndScenario>([](LevelEndScenario& e) { e.charOutsideCarAtLevelEnd = false; });
    EXPECT_EQ(LevelEndScenario::instance.tryGet(), &b);
    first.setActive(false);
    EXPECT_EQ(LevelEndScenario::instance.tryGet(), &b) << "hiding another level keeps this one";
    EXPECT_FALSE(LevelEndScenario::instance->charOutsideCarAtLevelEnd);
    second.setActive(false);
    EXPECT_FALSE(LevelEndScenario::instance);
    first.setActive(true);
    EXPECT_EQ(LevelEndScenario::instance.tryGet(), &a);

    GameManager& gm = makeHub();
    Object& truck = Object::create("Truck");
    Object& arm = Object::create("Arm", &truck);
    Ref<GarbageTruck2Controller> lifter =
        arm.addWith<GarbageTruck2Controller>([](GarbageTruck2Controller& l) { l.setEnabled(false); });
    gm.Player = truck.ref();
    Object& hints = Object::create("Hints");
    hints.setActive(false);
    GT2Gestures& g = hints.add<GT2Gestures>();
    hints.setActive(true);
    EXPECT_EQ(g.GT2C.tryGet(), lifter.tryGet());
}

}  // namespace scenebits_test
