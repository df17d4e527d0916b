// The hub's small switches: traffic, the equipment panels, the horn, the machinery and losing sounds, the
// pause panel's far-plane slider, skipping a level, the on-foot action buttons, the ride to a vehicle's work
// camera and the screen scaling buttons.
#include "LevelsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/levels/AudioManager.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/TruckController.h"

namespace levels_test {
namespace {

// Calls the hub's switches directly on GameManager and checks the objects, sounds, settings and
// cameras they change. Each test builds just the parts its switch needs, and several call the
// switch with those parts absent first, expecting no effect and no logged error. The ride to the
// work camera is a coroutine, so it is checked at chosen moments. This helper makes a clip of 4800
// constant, non-silent samples; the sources using it loop, so a sound cannot run out before it is
// checked.
std::shared_ptr<AudioClip> clip(const std::string& name) {
    return AudioClip::fromSamples(name, std::vector<float>(4800, 0.1f));
}

TEST_F(Levels, TrafficSwitchesShowAndHideTheirObjectsAndTrafficStaysOffOnceDeactivated) {
    GameManager& gm = makeHub();
    gm.TestTrafficParent = panel("TestTrafficParent", true);
    gm.TrafficHolder = panel("TrafficHolder", true);
    gm.TrafficManager = panel("TrafficManager", true);

    // TrafficActivate switches the test parent and the holder and leaves the manager alone.
    // DisableTraffic and EnableTraffic switch the manager and the holder and leave the test parent
    // alone. The holder belongs to both pairs.
    gm.TrafficActivate(false);
    EXPECT_FALSE(gm.TestTrafficParent->activeSelf());
    EXPECT_FALSE(gm.TrafficHolder->activeSelf());
    EXPECT_TRUE(gm.TrafficManager->activeSelf());
    gm.TrafficActivate(true);
    EXPECT_TRUE(gm.TestTrafficParent->activeSelf());
    EXPECT_TRUE(gm.TrafficHolder->activeSelf());

    gm.DisableTraffic();
    EXPECT_FALSE(gm.TrafficManager->activeSelf());
    EXPECT_FALSE(gm.TrafficHolder->activeSelf());
    EXPECT_TRUE(gm.TestTrafficParent->activeSelf());
    gm.EnableTraffic();
    EXPECT_TRUE(gm.TrafficManager->activeSelf());
    EXPECT_TRUE(gm.TrafficHolder->activeSelf());

    // DeactivateTraffic also clears TrafficAllowed, which EnableTraffic respects, so this switch
    // outlasts a later call to turn traffic on.
    gm.DeactivateTraffic();
    EXPECT_FALSE(gm.TrafficAllowed);
    EXPECT_FALSE(gm.TestTrafficParent->activeSelf());
    EXPECT_FALSE(gm.TrafficHolder->activeSelf());
    gm.EnableTraffic();
    EXPECT_FALSE(gm.TrafficHolder->activeSelf()) << "traffic once deactivated is not switched on again";

    // Switches whose objects the scene lacks do nothing.
    gm.TestTrafficParent = gm.TrafficHolder = gm.TrafficManager = {};
    gm.TrafficActivate(true);
    gm.DisableTraffic();
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Levels, EveryEquipmentPanelHidesAtOnceAndTheHornAndSoundsFollowTheirButtons) {
    GameManager& gm = makeHub();
    // Holds pointers to the hub's own fields, so one loop can fill them with separate panels and
    // another can check that each was hidden.
    std::vector<GameManager::Obj*> sets = {&gm.ForkliftControls,      &gm.ExcavatorControls,     &gm.TCraneControls,
                                           &gm.TowTruck1Controls,     &gm.TowTruck3Controls,     &gm.DetachTowTuck,
                                           &gm.GarbageTruck2Controls, &gm.GarbageTruck4Controls, &gm.CT1Controls,
                                           &gm.CT3Controls,           &gm.AmbulanceControls};
    for (GameManager::Obj* s : sets) *s = panel("Controls", true);
    gm.emergencyLights = panel("emergencyLights", true);
    gm.DeactivateAllControlsandPanels();
    for (GameManager::Obj* s : sets) EXPECT_FALSE((*s)->activeSelf());
    EXPECT_TRUE(gm.emergencyLights->activeSelf()) << "the light buttons go with the vehicle, not with these";

    gm.HornPlay();  // no vehicle: nothing happens
    Object& truck = Object::create("Truck");
    auto& cc = truck.add<CarComponents>();
    gm.Player = truck.ref();
    gm.HornPlay();  // a vehicle without a horn: nothing happens
    Object& horn = Object::create("Horn", &truck);
    cc.Horn = Ref<AudioSource>(horn.addWith<AudioSource>([](AudioSource& s) {
        s.clip = clip("Horn");
        s.loop = true;
    }));
    gm.HornPlay();
    EXPECT_TRUE(cc.Horn->isPlaying());
    gm.HornStop();
    EXPECT_FALSE(cc.Horn->isPlaying());

    gm.MachineryBeepSound(true);  // no sound player: nothing happens
    gm.LevelLoseSound();
    auto& sounds = Object::create("Sounds").addWith<AudioManager>([](AudioManager& a) {
        for (const char* name : {"MachineryBeepSound", "LevelLose"}) {
            Sound s;
            s.name = name;
            s.clip = clip(name);
            s.loop = true;
            a.sounds.push_back(s);
        }
    });
    gm.MachineryBeepSound(true);
    // The manager has given the sound its source by now. Sounds are asked for by name, while the
    // indices here follow the order of the list above: 0 is the beep, 1 the losing sound. The
    // assertion comes before the source is dereferenced.
    ASSERT_TRUE(sounds.sounds[0].source);
    EXPECT_TRUE(sounds.sounds[0].source->isPlaying());
    gm.MachineryBeepSound(false);
    EXPECT_FALSE(sounds.sounds[0].source->isPlaying());
    gm.LevelLoseSound();
    ASSERT_TRUE(sounds.sounds[1].source);
    EXPECT_TRUE(sounds.sounds[1].source->isPlaying());
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Levels, ThePauseSliderSetsTheFarPlaneAndShowsItAndSkippingMovesOnAsNextDoes) {
    GameManager& gm = makeHub();
    gm.SetCameraFarinPause();  // no slider: nothing happens
    Object& cam = Object::create("Camera");
    gm.cameraComponent = Ref<Camera>(cam.add<Camera>());
    Object& slider = Object::create("FarSlider");
    gm.cameraFarSlider = Ref<Slider>(slider.addWith<Slider>([](Slider& s) {
        s.minValue = 100;
        s.maxValue = 2000;
    }));
    gm.cameraFarSliderText = text("FarText");
    // 650 lies inside the slider's range of 100 to 2000, so it is kept as it is. The hub then
    // copies it to the far plane and writes it as text without decimals.
    gm.cameraFarSlider->setValue(650);
    gm.SetCameraFarinPause();
    EXPECT_FLOAT_EQ(gm.cameraComponent->farClipPlane, 650);
    EXPECT_EQ(gm.cameraFarSliderText->text, "650");

    makeSwitcher(3, 15);
    // This static flag selects the mode whose saved level is advanced, so skipping has to raise
    // TowTruckModeLevel from 2 to 3.
    MenuManager::towTruck = true;
    prefs::setInt("TowTruckModeLevel", 2);
    gm.SkipMission();
    EXPECT_EQ(prefs::getInt("TowTruckModeLevel"), 3);
    // The scene change follows the skip after a wait, so 3.2 s must pass before the load is
    // recorded.
    seconds(3.2f);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.front(), "GamePlay");
}

TEST_F(Levels, TheOnFootPunchAndKickButtonsTakeTheirMovesInTurnAndTheResetEndsTheGesture) {
    GameManager& gm = makeHub();
    gm.CharacterPunch();  // no character: the turn still moves on
    EXPECT_EQ(gm.punchCounter, 1);
    // The press without a character used up a turn. Going back to 0 makes the first visible move
    // Punch1.
    gm.punchCounter = 0;

    auto moves = std::make_shared<AnimatorController>();
    moves->addBool("enableGesture");
    auto& layer = moves->addLayer("Base");
    // The buttons reach these states by name, so the names must match. Idle comes first and is not
    // one of the moves.
    for (const char* s : {"Idle", "Punch1", "Punch2", "Punch3", "Kick1", "Kick2"}) layer.addState(s);
    Object& ch = Object::create("character");
    auto& anim = ch.addWith<Animator>([&](Animator& a) { a.controller = moves; });
    gm.character = ch.ref();
    runtime::frame(0.02f);
    std::vector<std::string> punches, kicks;
    for (int i = 0; i < 4; ++i) {
        gm.CharacterPunch();
        // Read straight after the press with no frame between, so the state has to change within
        // the call. Three punches and two kicks rotate, which brings the fourth punch and the
        // third kick back to the first move.
        punches.push_back(anim.currentStateInfo().name);
    }
    for (int i = 0; i < 3; ++i) {
        gm.CharacterKick();
        kicks.push_back(anim.currentStateInfo().name);
    }
    EXPECT_EQ(punches, (std::vector<std::string>{"Punch1", "Punch2", "Punch3", "Punch1"}));
    EXPECT_EQ(kicks, (std::vector<std::string>{"Kick1", "Kick2", "Kick1"}));

    anim.setBool("enableGesture", true);
    gm.ResetCharacterMotion();
    EXPECT_FALSE(anim.getBool("enableGesture"));
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Levels, TheRideToTheWorkCameraWaitsHalfASecondGlidesForOneAndHandsOver) {
    GameManager& gm = makeHub();
    Object& truck = Object::create("Truck");
    truck.setActive(false);
    auto& tc = truck.add<TruckController>();
    Object& work = Object::create("WorkCamera", &truck);
    work.setActive(false);
    // The truck is left at the origin, so this is also the world pose that the transition camera
    // has to reach at the end.
    work.transform().setPose({0, 6, -8}, euler(30, 0, 0));
    tc.childCamera = work.ref();
    gm.Player = truck.ref();
    gm.truckCamera = panel("truckCamera", true);
    gm.truckCamera->transform().setPose({0, 3, -12}, euler(10, 0, 0));
    gm.transitionCamera = panel("transitionCamera");
    Object& lens = Object::create("MainCamera");
    gm.cameraComponent = Ref<Camera>(lens.add<Camera>());

    gm.start(gm.StartRotationtoChildCamera());
    // The ride waits 0.5 s and glides for 1 s. The checks fall at 0.4 s, before it moves, at 1.0
    // s, half way between heights 3 and 6, and at 2.0 s, after the handover at 1.5 s.
    seconds(0.4f);
    EXPECT_FALSE(gm.transitionCamera->activeSelf()) << "nothing moves for half a second";
    EXPECT_TRUE(gm.cameraComponent->enabled());
    seconds(0.6f);
    EXPECT_TRUE(gm.transitionCamera->activeSelf());
    // The main camera is off only while the transition camera rides, and must be on again after
    // the handover.
    EXPECT_FALSE(gm.cameraComponent->enabled());
    const float y = gm.transitionCamera->transform().position().y;
    EXPECT_GT(y, 3.1f);
    EXPECT_LT(y, 5.9f) << "on its way between the two";
    seconds(1);
    // activeSelf reads the object's own flag, so it can be true although the parent truck is
    // inactive.
    EXPECT_TRUE(work.activeSelf());
    EXPECT_FALSE(gm.truckCamera->activeSelf());
    EXPECT_FALSE(gm.transitionCamera->activeSelf());
    EXPECT_TRUE(gm.cameraComponent->enabled());
    EXPECT_LT(glm::distance(gm.transitionCamera->transform().position(), Vec3(0, 6, -8)), 1e-4f);

    // A vehicle without a work camera: no ride.
    tc.childCamera = {};
    gm.truckCamera->setActive(true);
    gm.start(gm.StartRotationtoChildCamera());
    // Waits longer than the 1.5 s a whole ride takes, so a late handover would still be caught.
    seconds(1.6f);
    EXPECT_TRUE(gm.truckCamera->activeSelf());
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Levels, TheScreenScalingButtonAsksForTheBaseResolutionTimesItsFactor) {
    GameManager& gm = makeHub();
    // The request is kept outside the fixture, so it is cleared before the test and again after
    // it.
    screen::driver::clearRequest();
    gm.CurrentResW = 1920;
    gm.CurrentResH = 1080;
    gm.SetResolution(0.75f);
    EXPECT_EQ(screen::driver::requestedWidth(), 1440);
    EXPECT_EQ(screen::driver::requestedHeight(), 810);
    // The factor applies to the base size, not to the last request. 1920 × 0.333 = 639.36 gives
    // 639, and 1080 × 0.333 = 359.64 gives 359, where rounding would have given 360.
    gm.SetResolution(0.333f);
    EXPECT_EQ(screen::driver::requestedWidth(), 639) << "truncated";
    EXPECT_EQ(screen::driver::requestedHeight(), 359);
    screen::driver::clearRequest();
}

}  // namespace
}  // namespace levels_test
