// The equipment's part controllers and control sets on small scenes: the excavator boom, the crane, the
// forklift's carriage and the emergency-light button.
#include "../levels/LevelsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/levels/Show.h"
#include "game/levels/crane/ContainerPos.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customizations.h"
#include "game/vehicles/controllers/AssignLightControls.h"
#include "game/vehicles/controllers/C130Controller.h"
#include "game/vehicles/controllers/LifterController.h"
#include "game/vehicles/controllers/MixerMobileController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/SirenController.h"
#include "game/vehicles/controllers/StretcherAnimationController.h"
#include "game/vehicles/controllers/crane/BezierCurve.h"
#include "game/vehicles/controllers/crane/CranePickable.h"
#include "game/vehicles/controllers/excavator/ExcuvatorSandPart1Move.h"
#include "game/vehicles/controllers/excavator/ExcuvatorSandPart3.h"
#include "game/vehicles/controllers/sets/AssignAmbulanceControls.h"
#include "game/vehicles/controllers/sets/AssignC130Controls.h"
#include "game/vehicles/controllers/sets/AssignConcreteTruckControls.h"
#include "game/vehicles/controllers/sets/AssignFreeCamera.h"
#include "game/vehicles/controllers/sets/AssignMovingCraneControls.h"
#include "game/vehicles/controllers/sets/AssignTowTruck3Controls.h"
#include "game/vehicles/controllers/towTruck3Controller.h"

namespace equipment_test {

using namespace hy;
using levels_test::Levels;

// Folds the x angle into a signed one, so that a boom raised to -35 reads as -35 and not as 325
// and can be compared directly with the limits.
float boomAngle(const ExcuvatorSandPart1Move& b) { return signedAngle(b.transform().localEulerAngles().x); }

// Each case builds a fresh boom, holds one button until the boom can go no further, then presses
// the other to show that reaching a limit does not lock it there.
TEST_F(Levels, TheBoomTakesItsRestBeforeApplyingItAndStaysInsideItsRange) {
    struct Case {
        bool stoneJob;
        bool raise;  ///< the -x motion
        float end;   ///< where it must stop
    };
    // The raising limit is -35 in both jobs. Only the lowering limit depends on the job: 3 degrees
    // with the stone, 10 without.
    for (Case c : {Case{true, false, 3}, Case{true, true, -35}, Case{false, false, 10}, Case{false, true, -35}}) {
        Object& arm = Object::create("Boom");
        // 15 degrees lies outside both ranges and away from the rest of -20, so reading -20
        // afterwards proves that the rest was applied. The y angle of 30 must survive, as the boom
        // turns about x alone.
        arm.transform().setLocalRotation(euler(15, 30, 0));
        // The job flag is set inside addWith and not after it, because the rest is already in
        // place when addWith returns: the next check reads it with no frame run in between.
        Ref<ExcuvatorSandPart1Move> boom =
            arm.addWith<ExcuvatorSandPart1Move>([&](ExcuvatorSandPart1Move& b) { b.StonePickMission = c.stoneJob; });
        EXPECT_NEAR(boomAngle(*boom), -20, 1e-3f) << "the first enable applies the rest it has just taken";
        EXPECT_NEAR(arm.transform().localEulerAngles().y, 30, 1e-3f);
        if (c.raise)
            boom->UPBtnClickDown();
        else
            boom->DOWNBtnClickDown();
        // The extremes are tracked on every frame, so a boom that overshot its limit and came back
        // would still fail, even with the right final angle.
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 300; ++i) {  // the rate grows to 600 degrees a second: steps far wider than the range
            runtime::frame(1.f / 30);
            lo = std::min(lo, boomAngle(*boom));
            hi = std::max(hi, boomAngle(*boom));
        }
        EXPECT_NEAR(boomAngle(*boom), c.end, 1e-3f) << "stone job " << c.stoneJob << ", raise " << c.raise;
        EXPECT_GE(lo, -35 - 1e-3f);
        EXPECT_LE(hi, (c.stoneJob ? 3 : 10) + 1e-3f);
        // Both buttons are released whichever one was pressed, so neither direction is still held
        // when the opposite one is tried.
        boom->UPBtnClickUp();
        boom->DOWNBtnClickUp();
        runtime::frame(1.f / 30);
        // From the end it reached, the other way still moves.
        if (c.raise)
            boom->DOWNBtnClickDown();
        else
            boom->UPBtnClickDown();
        // Ten frames are a third of a second. Moving more than one degree away from the limit in
        // that time counts as free again.
        for (int i = 0; i < 10; ++i) runtime::frame(1.f / 30);
        EXPECT_GT(std::abs(boomAngle(*boom) - c.end), 1) << "stone job " << c.stoneJob << ", raise " << c.raise;
        Object::destroy(arm.ref());
        runtime::frame(1.f / 30);
    }
}

// Zero lies inside the sand job's range of -35 to 10, so neither direction may treat it as a
// limit.
TEST_F(Levels, ABoomAtZeroInTheSandJobMovesBothWays) {
    for (bool raise : {true, false}) {
        Object& arm = Object::create("Boom");
        Ref<ExcuvatorSandPart1Move> boom =
            arm.addWith<ExcuvatorSandPart1Move>([](ExcuvatorSandPart1Move& b) { b.StonePickMission = false; });
        runtime::frame(1.f / 30);
        // Zero is set only after the boom has been added and has run a frame, since adding it
        // applies the rest of -20, which would overwrite an earlier angle.
        arm.transform().setLocalRotation(euler(0, 0, 0));
        if (raise)
            boom->UPBtnClickDown();
        else
            boom->DOWNBtnClickDown();
        for (int i = 0; i < 5; ++i) runtime::frame(1.f / 30);
        // Five frames give the boom little time to gather speed, so any movement above a hundredth
        // of a degree is enough. The direction is not checked here.
        EXPECT_GT(std::abs(boomAngle(*boom)), 0.01f) << "raise " << raise;
        Object::destroy(arm.ref());
        runtime::frame(1.f / 30);
    }
}

// A quaternion and its negation are the same rotation, so the bucket must decide on its limit in
// the same way for both.
TEST_F(Levels, ABucketPastItsLimitStaysThereWhicheverSignItsRotationCarries) {
    Object& o = Object::create("Bucket");
    Ref<ExcuvatorSandPart3> bucket = o.add<ExcuvatorSandPart3>();
    runtime::frame(1.f / 30);
    for (float sign : {1.f, -1.f}) {
        // For -40 degrees about x the x component is sin(-20), about -0.34, and w is about 0.94;
        // multiplied by -1 they become 0.34 and -0.94. A limit test on the raw x component alone
        // would take the second form for a bucket on the other side.
        const Quat past = euler(-40, 0, 0) * sign;  // beyond the opening limit of about -32 degrees
        o.transform().setLocalRotation(past);
        bucket->DownBtnClickDown();
        // With the button held for 20 frames the bucket must neither travel further nor snap back
        // to its limit, so the angle stays at -40.
        for (int i = 0; i < 20; ++i) runtime::frame(1.f / 30);
        bucket->DownBtnClickUp();
        EXPECT_NEAR(signedAngle(o.transform().localEulerAngles().x), -40, 1e-3f) << "sign " << sign;
    }
}

struct Crane {
    Ref<MobileCraneController> crane;
    Ref<Object> arm1, hook;
};

// Builds a root that carries the controller, with the boom and the hook as its children, and runs
// one frame so that the crane has started when the caller gets it. The boom begins at 10 degrees,
// between the limits of 6 and 60 that the tests below rely on. The other arm sections are left
// unset.
Crane makeCrane() {
    Crane c;
    Object& root = Object::create("Crane");
    Object& boom = Object::create("Boom", &root);
    boom.transform().setLocalEulerAngles(Vec3(0, 0, 10));
    Object& hook = Object::create("Hook", &root);
    hook.tag = "craneHook";
    c.arm1 = boom.ref();
    c.hook = hook.ref();
    c.crane = root.addWith<MobileCraneController>([&](MobileCraneController& m) {
        m.arm1 = c.arm1;
        m.hook = c.hook;
    });
    runtime::frame(0.02f);
    return c;
}

TEST_F(Levels, TheCraneBoomStopsAtItsLimitsAndOnlyMovesOnceInitiated) {
    Crane c = makeCrane();
    EXPECT_EQ(c.crane->TargetCounter, 1) << "the first frame sets the first target, even a missing one";
    // Motion 3 raises the boom and motion 4 lowers it. The request is not repeated after
    // Inititate, so one made too early has to be kept and take effect once the operation starts.
    c.crane->startOperating(3);
    Levels::seconds(1);
    EXPECT_NEAR(c.arm1->transform().localEulerAngles().z, 10, 1e-3f) << "nothing moves before the operation starts";
    c.crane->Inititate();
    // From 10 to 60 degrees at 6 degrees a second takes a little over 8 seconds, so 20 leave ample
    // time to run past the limit if it did not hold.
    Levels::seconds(20);
    const float top = c.arm1->transform().localEulerAngles().z;
    EXPECT_GE(top, 60);
    // The boom may end beyond 60 by at most one frame's step: 6 degrees a second for 0.02 seconds
    // is 0.12, so it rests between 60 and 60.12.
    EXPECT_LT(top, 60 + 6 * 0.02f + 1e-3f);
    c.crane->stopOperating();
    c.crane->startOperating(4);
    Levels::seconds(20);
    EXPECT_LE(c.arm1->transform().localEulerAngles().z, 6);
    // The same allowance on the way down: the boom rests between 5.88 and 6 degrees.
    EXPECT_GT(c.arm1->transform().localEulerAngles().z, 6 - 6 * 0.02f - 1e-3f);
}

TEST_F(Levels, ResettingTheCraneBringsTheBoomDownAndEverySectionBackAndThenStops) {
    Crane c = makeCrane();
    // From 40 down to 6 degrees at 6 degrees a second takes about 5.7 seconds, which fits in the 7
    // seconds waited below.
    c.arm1->transform().setLocalEulerAngles(Vec3(0, 0, 40));
    std::vector<Ref<Object>> sections;
    for (const char* n : {"Arm2", "Arm3", "Arm4"}) {
        // The sections are children of the crane's root and not of the boom, so lowering the boom
        // leaves their local positions alone and x shows only their own slide.
        Object& s = Object::create(n, c.crane->objectRef().get());
        s.transform().setLocalPosition(Vec3(30, 0, 0));
        sections.push_back(s.ref());
    }
    c.crane->arm2 = sections[0];
    c.crane->arm3 = sections[1];
    c.crane->arm4 = sections[2];
    // The three limits differ, so a section that was checked against another one's limit would
    // stop in the wrong place.
    c.crane->arm2BackwardLimit = 4;
    c.crane->arm3BackwardLimit = 2;
    c.crane->arm4BackwardLimit = 0;
    c.crane->playerNeedsSomething = true;
    c.crane->resetCrane();
    // No frame has run since resetCrane, so the call itself must drop the player's request; the
    // motion back follows over the next frames.
    EXPECT_FALSE(c.crane->playerNeedsSomething);
    Levels::seconds(7);
    const float boom = c.arm1->transform().localEulerAngles().z;
    EXPECT_LE(boom, 6);
    EXPECT_GT(boom, 6 - 6 * 0.02f - 1e-3f) << "the boom stops at its lower limit";
    const float limits[] = {4, 2, 0};
    for (int i = 0; i < 3; ++i) {
        const float x = sections[size_t(i)]->transform().localPosition().x;
        EXPECT_LE(x, limits[i]) << i;
        // A section may pass its limit by one slide of up to 10 units. With a limit of 4, for
        // example, it may rest anywhere from -6 to 4.
        EXPECT_GT(x, limits[i] - 10 - 1e-3f) << i << ": one slide past the limit at most";
    }
    // Once everything is at rest the routine has ended: a boom raised again stays up.
    c.arm1->transform().setLocalEulerAngles(Vec3(0, 0, 30));
    // If the reset were still running, half a second would lower the boom by about 3 degrees, far
    // more than the tolerance.
    Levels::seconds(0.5f);
    EXPECT_NEAR(c.arm1->transform().localEulerAngles().z, 30, 1e-3f);
}

// The test calls the trigger handler by hand, in the order claw, slot, claw, so it needs no
// physics step to produce the contacts.
TEST_F(Levels, ACraneLoadHangsOnTheHookOnceAndSettlesOnItsSlot) {
    Crane c = makeCrane();
    Object& claw = Object::create("Claw", c.hook.get());
    claw.tag = "Claw";
    auto& clawBox = claw.addWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    Object& load = Object::create("Container");
    load.transform().setPosition(Vec3(4, 0, 4));
    Ref<CranePickable> pick = load.addWith<CranePickable>([](CranePickable& p) {
        // The load tells the claw and the slot apart by these tags, so they must match the tags
        // set on the two objects.
        p.tagOfClaw = "Claw";
        p.tagOfDestination = "Slot";
        p.OffsetPlacement = Vec3(0, 0.5f, 0);
    });
    Object& slot = Object::create("Slot");
    slot.tag = "Slot";
    slot.transform().setPosition(Vec3(-10, 0, 0));
    Object& anchor = Object::create("Anchor", &slot);
    // The load is parented to the anchor that ContainerPos names, not to the slot that was
    // touched, and OffsetPlacement is then its local position under that anchor.
    slot.addWith<ContainerPos>([&](ContainerPos& p) { p.containerpos = anchor.ref(); });
    auto& slotBox = slot.add<BoxCollider>();

    pick->onTriggerEnter(clawBox);
    EXPECT_EQ(load.parent().tryGet(), c.hook.get());
    // The load started at (4, 0, 4), so a local position of zero shows that it was moved onto the
    // hook and not merely parented to it.
    EXPECT_NEAR(glm::length(load.transform().localPosition()), 0, 1e-5f);
    pick->onTriggerEnter(slotBox);
    EXPECT_EQ(load.parent().tryGet(), &anchor);
    EXPECT_NEAR(glm::distance(load.transform().localPosition(), Vec3(0, 0.5f, 0)), 0, 1e-5f);
    pick->onTriggerEnter(clawBox);
    EXPECT_EQ(load.parent().tryGet(), &anchor) << "a load is lifted once";
}

TEST(BezierCurve, TheRopeIsElevenPointsEndingOnTheHook) {
    std::vector<Vec3> points;
    BezierCurve::GetBezierCurve(Vec3(0, 10, 0), Vec3(0, 9, 0), Vec3(0, 5, 0), Vec3(0, 0, 0), points);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points.front(), Vec3(0, 10, 0));
    // The last point must equal the hook's position exactly. Adding 0.1f ten times gives slightly
    // more than 1 in float arithmetic, so a curve stepped that way could miss it.
    EXPECT_EQ(points.back(), Vec3(0, 0, 0));
}

TEST_F(Levels, TheForkCarriageStopsAtItsLimits) {
    Object& lifter = Object::create("Forklift");
    Object& carriage = Object::create("Carriage", &lifter);
    // The carriage starts between its limits of 1.487 and 3.47, so each key has some way to travel
    // before it stops.
    carriage.transform().setLocalPosition(Vec3(0, 2, 0));
    Ref<LifterController> fork =
        lifter.addWith<LifterController>([&](LifterController& l) { l.fork = carriage.ref(); });
    runtime::frame(0.02f);
    input::inject::keyDown(input::Key::R);
    Levels::seconds(6);
    EXPECT_NEAR(carriage.transform().localPosition().y, 3.47f, 1e-4f);
    // R is let go before F goes down, so the two directions are never held together.
    input::inject::keyUp(input::Key::R);
    input::inject::keyDown(input::Key::F);
    Levels::seconds(6);
    EXPECT_NEAR(carriage.transform().localPosition().y, 1.487f, 1e-4f);
    input::inject::keyUp(input::Key::F);
    // The controller needs one more frame to notice the released key before its flag is read.
    runtime::frame(0.02f);
    EXPECT_FALSE(fork->downButtonClicked);
}

TEST_F(Levels, TheLightButtonLeavesAVehicleWithoutASirenAlone) {
    GameManager& gm = makeHub();
    Object& truck = Object::create("Truck");
    Object& bar = Object::create("LightBar", &truck);
    Object& plain = Object::create("PlainLights", &truck);
    Ref<SirenController> siren = bar.add<SirenController>();
    Ref<Customizations> look = truck.addWith<Customizations>([&](Customizations& c) {
        // Index 0 has no siren and index 1 does. The selections tried below are -1 and 2, both
        // outside the list, then 0 and finally 1.
        c.Lights = {plain.ref(), bar.ref()};
    });
    gm.Player = truck.ref();
    gm.EmergencyLightsKey = 0;
    Object& set = Object::create("LightButton");
    Ref<AssignLightControls> lights = set.addWith<AssignLightControls>([&](AssignLightControls& a) {
        a.onButton = panel("on");
        a.offButton = panel("off", true);
    });
    runtime::frame(0.02f);
    // Errors logged while the scene was set up are dropped, so the count checked below belongs to
    // the button presses alone.
    log::resetErrorCount();

    for (int selected : {-1, 2, 0}) {
        look->SelectedLights = selected;
        lights->OnbuttonDown(nullptr);
        EXPECT_TRUE(lights->offButton->activeSelf()) << "selection " << selected;
    }
    EXPECT_EQ(log::errorCount(), 0);

    // With the siren's light bar selected the same button works as a toggle: the first press shows
    // the on panel, the second brings the off panel back.
    look->SelectedLights = 1;
    lights->OnbuttonDown(nullptr);
    EXPECT_TRUE(lights->onButton->activeSelf());
    EXPECT_FALSE(lights->offButton->activeSelf());
    lights->OnbuttonDown(nullptr);
    EXPECT_FALSE(lights->onButton->activeSelf());
    EXPECT_TRUE(lights->offButton->activeSelf());
    (void)siren;
    log::resetErrorCount();  // the siren sound itself is still to come
}

// Declared ahead because the tests that follow use it before its definition further down.
Ref<EventTrigger> holdButton(const std::string& name);

TEST_F(Levels, TheMixerSwingsTowardTheSliderSideUntilItsHandleIsLetGo) {
    Object& truck = Object::create("Mixer");
    Object& drum = Object::create("Drum", &truck);
    truck.addWith<MixerMobileController>([&](MixerMobileController& m) { m.mixerBodyGo = drum.ref(); });
    Object& panel = Object::create("CTControls");
    Ref<Slider> slider(Object::create("Swing", &panel).add<Slider>());
    Ref<EventTrigger> handle = holdButton("Handle");
    panel.addWith<MixerMobileButtons>([&](MixerMobileButtons& b) { b.mixerUi = slider; });
    panel.addWith<AssignConcreteTruckControls>([&](AssignConcreteTruckControls& s) {
        // The control set and MixerMobileButtons share one slider, while the handle's press and
        // release events reach the set through a separate element.
        s.buttonS = slider;
        s.buttonE = handle;
    });
    runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    auto yaw = [&] { return signedAngle(drum.transform().localEulerAngles().y); };
    struct Case {
        float value, sign;
    };
    // However far off centre, 14 degrees a second toward the slider's side.
    for (Case c : {Case{0.9f, 1}, Case{0.55f, 1}, Case{0.1f, -1}}) {
        // The drum is not turned back between cases, so each turn is measured from where the last
        // one ended: about 0 to 14, 14 to 28, then 28 back to 14 degrees.
        const float before = yaw();
        handle->onPointerDownEvent();
        slider->setValue(c.value);
        // Thirty frames make one second. The tolerance of half a degree is about one frame's turn,
        // 14 / 30 or 0.47 degrees.
        for (int i = 0; i < 30; ++i) runtime::frame(1.f / 30);
        EXPECT_NEAR(yaw() - before, c.sign * 14, 0.5f) << "slider at " << c.value;
        handle->onPointerUpEvent();
        EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "letting go recentres it";
        const float stopped = yaw();
        // Recentring the slider must also end the swing, so the yaw may not change over ten
        // further frames.
        for (int i = 0; i < 10; ++i) runtime::frame(1.f / 30);
        EXPECT_FLOAT_EQ(yaw(), stopped);
    }
}

TEST_F(Levels, TheAmbulanceButtonsPlayTheDoorsAndStretcherOnlyWhileHeld) {
    Object& ambulance = Object::create("Ambulance");
    auto doors = std::make_shared<AnimatorController>();
    // The controller declares just the two flags that the buttons set and the test reads back; it
    // has no states or clips.
    doors->addBool("DoorsOpen");
    doors->addBool("StretcherOpen");
    Ref<Animator> anim = ambulance.addWith<Animator>([&](Animator& a) { a.controller = doors; });
    ambulance.add<StretcherAnimationController>();
    makeHub().Player = ambulance.ref();
    Object& panel = Object::create("AmbulanceControls");
    Ref<EventTrigger> doorsOpen = holdButton("Doorsopen"), doorsClose = holdButton("Doorsclose"),
                      stretcherOpen = holdButton("StretcherOpen"), stretcherClose = holdButton("StretcherClose");
    panel.addWith<AssignAmbulanceControls>([&](AssignAmbulanceControls& s) {
        s.Doorsopen = doorsOpen;
        s.Doorsclose = doorsClose;
        s.StretcherOpen = stretcherOpen;
        s.StretcherClose = stretcherClose;
    });
    runtime::frame(0.02f);
    EXPECT_TRUE(doorsOpen->object().activeSelf()) << "the doors open first";
    EXPECT_FALSE(stretcherOpen->object().activeSelf());
    struct Case {
        Ref<EventTrigger> button;
        bool doors, stretcher;
    };
    // The order matters, as each row builds on the flags the previous one left. The doors stay
    // open while the stretcher goes out and comes in, and close last.
    for (const Case& c : {Case{doorsOpen, true, false}, Case{stretcherOpen, true, true},
                          Case{stretcherClose, true, false}, Case{doorsClose, false, false}}) {
        c.button->onPointerDownEvent();
        EXPECT_FLOAT_EQ(anim->speed, 1) << c.button->object().name;
        EXPECT_EQ(anim->getBool("DoorsOpen"), c.doors) << c.button->object().name;
        EXPECT_EQ(anim->getBool("StretcherOpen"), c.stretcher) << c.button->object().name;
        c.button->onPointerUpEvent();
        // Letting go sets the animator's speed to 0 and the next press sets it back to 1, so a
        // move can be halted part way.
        EXPECT_FLOAT_EQ(anim->speed, 0) << "the move freezes when the button is let go";
    }
}

}  // namespace equipment_test

namespace equipment_test {

/// A hold button of a control set: an element whose press and release events the set listens to.
Ref<EventTrigger> holdButton(const std::string& name) { return Object::create(name).add<EventTrigger>(); }

TEST_F(Levels, DraggingTheFreeCameraAreaLetsTheOrbitCameraTurnAndLettingGoStopsIt) {
    Ref<EventTrigger> area = holdButton("Drag");
    Object& panel = Object::create("FreeCamera");
    panel.addWith<AssignFreeCamera>([&](AssignFreeCamera& s) { s.Drag = area; });
    runtime::frame(0.02f);
    area->onDragEvent();  // no orbit camera: nothing happens
    area->onEndDragEvent();

    Object& cam = Object::create("Cam");
    // The camera object stays inactive and its instance is set by hand, so clicked and counter
    // change only through the drag handlers.
    cam.setActive(false);
    auto& orbit = cam.add<CameraRot>();
    CameraRot::instance = Ref<CameraRot>(orbit);
    // 5 is the value the counter must return to: a drag sets it to 0, and the end of the drag
    // brings it back to 5.
    orbit.counter = 5;
    area->onDragEvent();
    EXPECT_TRUE(orbit.clicked);
    EXPECT_EQ(orbit.counter, 0) << "the camera follows the drag";
    area->onEndDragEvent();
    EXPECT_FALSE(orbit.clicked);
    EXPECT_EQ(orbit.counter, 5) << "and stands still once let go";
    area->onPointerDownEvent();  // a press alone is not a drag
    EXPECT_FALSE(orbit.clicked);
    // The instance is static and outlives this test, so it is cleared to keep a later test from
    // finding this camera.
    CameraRot::instance = {};
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Levels, ControlSetButtonsStartAMotionWhileHeldAndStopItOnRelease) {
    Crane c = makeCrane();
    c.crane->Inititate();
    Object& rampObj = Object::create("Ramp");
    Ref<C130Controller> ramp = rampObj.add<C130Controller>();
    Object& armObj = Object::create("TowArm");
    Ref<towTruck3Controller> arm = armObj.add<towTruck3Controller>();

    Object& craneSet = Object::create("CraneSet");
    Ref<EventTrigger> boomUp = holdButton("Up2"), ropeOut = holdButton("Up4");
    craneSet.addWith<AssignMovingCraneControls>([&](AssignMovingCraneControls& s) {
        // Only the buttons under test are assigned in the three sets, so binding must cope with
        // the others being empty.
        s.Up2 = boomUp;
        s.Up4 = ropeOut;
    });
    Object& rampSet = Object::create("RampSet");
    Ref<EventTrigger> rampDown = holdButton("Down");
    rampSet.addWith<AssignC130Controls>([&](AssignC130Controls& s) { s.Down = rampDown; });
    Object& towSet = Object::create("TowSet");
    Ref<EventTrigger> towUp = holdButton("Up1");
    towSet.addWith<AssignTowTruck3Controls>([&](AssignTowTruck3Controls& s) { s.Up1 = towUp; });
    runtime::frame(0.02f);  // the sets bind their buttons at their first frame

    boomUp->onPointerDownEvent();
    EXPECT_TRUE(c.crane->playerNeedsSomething);
    // Each button passes its own motion number: Up2 sends 3, the one that raises the boom in the
    // limit test above, and Up4 sends 9.
    EXPECT_EQ(c.crane->canvasButtonValue, 3);
    boomUp->onPointerUpEvent();
    EXPECT_FALSE(c.crane->playerNeedsSomething);
    ropeOut->onPointerDownEvent();
    EXPECT_EQ(c.crane->canvasButtonValue, 9);
    ropeOut->onPointerUpEvent();

    rampDown->onPointerDownEvent();
    EXPECT_TRUE(ramp->moveDown);
    // Pressing Down must set its own flag alone, since the ramp has a separate flag for each
    // direction.
    EXPECT_FALSE(ramp->moveup);
    rampDown->onPointerUpEvent();
    EXPECT_FALSE(ramp->moveDown);

    towUp->onPointerDownEvent();
    EXPECT_TRUE(arm->moveup);
    towUp->onPointerUpEvent();
    EXPECT_FALSE(arm->moveup);

    // Showing a panel again binds nothing twice: one press, one start.
    craneSet.setActive(false);
    craneSet.setActive(true);
    runtime::frame(0.02f);
    // The frame after the panel is shown again gives the set a chance to bind once more. A count
    // of 2 would mean that each press started the motion twice.
    EXPECT_EQ(boomUp->onPointerDownEvent.count(), 1);
}

}  // namespace equipment_test
