// Garbage trucks: the sweeper's arm and brushes, the bin lifter's cycle from bin to hopper to ground, the
// work area that hands the truck over to its controls, the sweeper's return to driving and the tipping hints.
#include "../levels/LevelsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/levels/Keys.h"
#include "game/levels/garbage/TrashArea.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/ControllerGesture.h"
#include "game/vehicles/controllers/GarbageTruck1Controller.h"
#include "game/vehicles/controllers/GarbageTruck2Controller.h"
#include "game/vehicles/controllers/GarbageTruck4Controller.h"
#include "game/vehicles/controllers/HookInView.h"
#include "game/vehicles/controllers/PartMotion.h"
#include "game/vehicles/controllers/childCameraDecider.h"
#include "game/vehicles/controllers/sets/AssignGarbageTruck2Controls.h"
#include "kits/vehicle/CarController.h"

namespace garbage_test {

using namespace hy;
using levels_test::Levels;

// The angle can come back in the 0 to 360 range, so a slight upward tilt may read as almost 360.
// Checks that expect a negative angle pass it through signedAngle first. A check against 0 on the
// raw value accepts an exact landing but would fail on 359.99.
float angleX(const Object& o) { return PartMotion::localAngle(o.transform(), PartMotion::Axis::X); }

// One arm is driven down and then up again, and the same run checks the pose, the highlight
// material and the number of log lines. Each stage starts from the pose the previous one left, so
// the stages can't be reordered.
TEST_F(Levels, TheSweepersArmTurnsBetweenItsFixedAnglesAndKeepsItsHighlight) {
    auto paint = Material::create("Paint");
    paint->setMainTexture(Texture::create(2, 2));
    auto glow = Material::create("Glow");
    Object& truck = Object::create("Sweeper");
    Object& arm = Object::create("Arm", &truck);
    auto& armR = arm.add<MeshRenderer>();
    armR.setSharedMaterial(paint);
    // The fields are filled in by the callback, before the first frame is run, because that frame
    // already uses xlimitup to pose the arm.
    Ref<GarbageTruck1Controller> c = truck.addWith<GarbageTruck1Controller>([&](GarbageTruck1Controller& s) {
        s.movingPart = arm.ref();
        s.xlimitup = -35;
        // The rate is in degrees per second: one second from -35 gives -35 + 20 = -15, and the
        // whole travel of 35 degrees takes 1.75 s.
        s.upDownRate = 20;
        s.movingpartMat = Ref<Renderer>(&armR);
        // The glow material starts with no texture of its own. The later check on mainTexture
        // expects it to have taken over the one from the arm's own paint, so that the highlighted
        // arm keeps its pattern.
        s.MovingmaterialToBeChangeWith = glow;
    });
    runtime::frame(0.02f);
    EXPECT_EQ(GarbageTruck1Controller::instance.tryGet(), c.tryGet());
    EXPECT_NEAR(signedAngle(angleX(arm)), -35, 1e-3f) << "the first frame sets the start pose";
    c->partMoveDown();
    seconds(1);
    EXPECT_NEAR(signedAngle(angleX(arm)), -15, 0.5f);
    // Three seconds of travel in total would carry an unchecked arm from -35 to 25, so this wait
    // also proves that it stops at the limit.
    seconds(2);
    EXPECT_NEAR(angleX(arm), 0, 1e-3f) << "down lands exactly on 0";
    c->Stopoperating();
    EXPECT_EQ(armR.sharedMaterial(), glow) << "the arm's highlight stays after release";
    EXPECT_EQ(glow->mainTexture(), paint->mainTexture());
    c->partMoveup();
    // The landing is logged once, not again for each frame the button holds the arm at its angle.
    log::setEnabled(true);
    // Capturing starts before any frame of the upward run, so a landing can't be missed, and after
    // the downward landing, so that one isn't counted. Logging has to be on by then.
    testing::internal::CaptureStderr();
    // The climb needs 1.75 s, which leaves more than a second of frames with the arm resting at
    // -35. A message written on each of those frames would push the count well above one.
    seconds(3);
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_NEAR(signedAngle(angleX(arm)), -35, 1e-3f);
    int landings = 0;
    // The search text has to match the controller's log message exactly. Each search resumes one
    // character after the last hit, so every occurrence is counted once and the loop ends at npos.
    for (size_t at = lines.find("endangle == parttomoveAngle"); at != std::string::npos;
         at = lines.find("endangle == parttomoveAngle", at + 1))
        ++landings;
    EXPECT_EQ(landings, 1);
}

// The brushes keep running after the button is let go. What toggles them is the next full press,
// so the test needs three presses to see up, down and up again.
TEST_F(Levels, EachPressOfTheBrushButtonRunsTheBrushesUpOrDown) {
    Object& truck = Object::create("Sweeper");
    Object& brush = Object::create("Brush", &truck);
    Ref<GarbageTruck1Controller> c = truck.addWith<GarbageTruck1Controller>([&](GarbageTruck1Controller& s) {
        s.spinningPart = {brush.ref()};
        s.spinRate = 200;
        // The three-second waits below are six times this transition, so the rate has settled to
        // within 1 of its target before it is read.
        s.transitionTime = 0.5f;
    });
    runtime::frame(0.02f);
    // Press and release are sent together with no frame between them, as the shortest possible
    // tap. A release that stopped the brushes would leave them at 0 in the first check.
    auto press = [&] {
        c->Spin();
        c->Stopoperatingspin();
    };
    press();
    seconds(3);
    EXPECT_NEAR(c->currentSpinRate, 200, 1);
    const Quat before = brush.transform().localRotation();
    // At 200 degrees per second, 0.1 s turns the brush by about 20 degrees. The limit of 15 leaves
    // room for rounding to whole frames.
    seconds(0.1f);
    EXPECT_GT(angleBetween(before, brush.transform().localRotation()), 15) << "the brush turns about its up axis";
    press();
    seconds(3);
    EXPECT_NEAR(c->currentSpinRate, 0, 1) << "the second press runs them down";
    // The flag stays true at rest, so it can't be used to tell whether the brushes are turning;
    // currentSpinRate tells that.
    EXPECT_TRUE(c->spin) << "still updated once stopped";
    press();
    seconds(3);
    EXPECT_NEAR(c->currentSpinRate, 200, 1) << "the third runs them up again";
}

/// A rear lifter on a still truck with a bin and its spot: the fork's trigger, the hopper's and the ground
/// marker's triggers, and the lifter's control set.
struct BinRig {
    // The hub is held as a plain reference, so a rig must not be used after its GameManager is
    // destroyed. The other members are Refs.
    GameManager& gm;
    Ref<GarbageTruck2Controller> lifter;
    Ref<Object> bin, spot, hopper, ground, arm, fork, panel;
    Ref<AssignGarbageTruck2Controls> set;
    Ref<TrashDestinationAssigner> state;
};

// The lifter starts switched off and both markers start hidden, so each test has to bring the rig
// to the stage it wants to examine.
BinRig makeRig(Levels& f, GameManager& gm) {
    Object& truck = Object::create("Truck");
    truck.tag = Tags::Player;
    // A kinematic body isn't moved by forces or gravity, so the positions the tests give to the
    // fork stay as they were set.
    truck.add<Rigidbody>().isKinematic = true;
    gm.Player = truck.ref();
    Object& arm = Object::create("Arm", &truck);
    Object& fork = Object::create("Fork", &arm);
    // The trigger box and the lifter share this object, below the fork. Moving the fork therefore
    // carries the trigger along, and the lifter is on the object that receives the contact.
    Object& tip = Object::create("ForkTrigger", &fork);
    tip.addWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.size = Vec3(0.3f);
    });
    Ref<GarbageTruck2Controller> lifter = tip.addWith<GarbageTruck2Controller>([&](GarbageTruck2Controller& l) {
        l.movingPart = arm.ref();
        l.grabbingPart = fork.ref();
        l.setEnabled(false);
    });
    Object& panel = Object::create("Panel");
    // Every button is a child of the panel. Hiding the panel takes them all out of view while each
    // keeps its own active switch, a difference the release test relies on.
    auto button = [&](const char* n) {
        Object& b = Object::create(n, &panel);
        return Ref<EventTrigger>(&b.add<EventTrigger>());
    };
    Ref<AssignGarbageTruck2Controls> set =
        panel.addWith<AssignGarbageTruck2Controls>([&](AssignGarbageTruck2Controls& s) {
            s.Up1 = button("Up1");
            s.Down1 = button("Down1");
            s.Up2 = button("Up2");
            s.Down2 = button("Down2");
            s.attachBin = button("attachBin");
            s.releaseTrash = button("releaseTrash");
        });
    // The attach and release buttons start hidden and the four movement buttons start shown, so
    // the swap that a touch makes can be seen in both directions.
    set->attachBin->object().setActive(false);
    set->releaseTrash->object().setActive(false);
    Object& bin = Object::create("Bin");
    bin.tag = Tags::Pallet;
    // The pick-up test looks at the children with index 2 and 3, so the bin needs at least four,
    // and their order matters.
    for (int i = 0; i < 5; ++i) Object::create("BinChild" + std::to_string(i), &bin);
    bin.addWith<BoxCollider>([](BoxCollider& b) { b.size = Vec3(0.6f, 1, 0.7f); });
    // The bin stands at z = -20, the markers at z = 20, and the fork is parked at the origin. With
    // boxes of at most one unit, none of them overlap until a test moves the fork.
    bin.transform().setPosition({0, 0.5f, -20});
    Object& spot = Object::create("Spot");
    Object& hopper = Object::create("Hopper", &spot);
    hopper.tag = Tags::DropOff;
    Object& ground = Object::create("Ground", &spot);
    ground.tag = Tags::next;
    // Both markers share one position, so what the fork meets there depends on which of them is
    // switched on and not on where it is.
    for (Object* t : {&hopper, &ground}) {
        t->addWith<BoxCollider>([](BoxCollider& b) {
            b.isTrigger = true;
            b.size = Vec3(0.3f);
        });
        t->transform().setPosition({0, 0, 20});
        t->setActive(false);
    }
    Object& stateObj = Object::create("LevelState");
    // Despite its name, the trashBin list holds the spot, the parent of the hopper and ground
    // markers, and not the bin itself.
    Ref<TrashDestinationAssigner> state =
        stateObj.addWith<TrashDestinationAssigner>([&](TrashDestinationAssigner& s) { s.trashBin = {spot.ref()}; });
    (void)f;
    // These values are matched to the struct's members by position. Seven of them are Ref<Object>,
    // so two swapped entries would still compile and send the tests to the wrong object.
    return {gm,        lifter,     bin.ref(),   spot.ref(), hopper.ref(), ground.ref(),
            arm.ref(), fork.ref(), panel.ref(), set,        state};
}

/// Moves the fork's trigger onto `target` and runs a physics step.
void touch(Object& fork, const Ref<Object>& target) {
    // The position is set in world space, so the arm's current pose doesn't matter. The target
    // must already be active, or the step finds no collider to touch.
    fork.transform().setPosition(target->transform().position());
    runtime::frame(0.02f);
}

// The steps follow the lifter's working order: touch the bin, attach it, touch the hopper, release
// the trash, touch the ground marker. Each step depends on state left by the one before, so none
// can be taken out on its own.
TEST_F(Levels, ABinIsTakenTippedAndSetDownInTurnAndTheLevelMovesOn) {
    GameManager& gm = makeHub();
    makeLevel(2);
    runtime::frame(0.02f);
    BinRig r = makeRig(*this, gm);
    runtime::frame(0.02f);
    // This reads the button's own switch and ignores whether the panel above it is shown.
    auto shown = [](const Ref<EventTrigger>& b) { return b->object().activeSelf(); };

    // Switched off, the lifter ignores the bin.
    touch(*r.fork, r.bin);
    EXPECT_FALSE(shown(r.set->attachBin));
    // Moving the fork away for a frame ends the overlap, so that the next touch counts as a new
    // contact made with the lifter switched on.
    r.fork->transform().setPosition({0, 0, 0});
    runtime::frame(0.02f);

    r.lifter->setEnabled(true);
    runtime::frame(0.02f);
    // The arm is set moving first. Without this, the check that the touch clears moveDown would
    // pass even if the touch did nothing.
    r.lifter->partMoveDown();
    touch(*r.fork, r.bin);
    EXPECT_TRUE(shown(r.set->attachBin));
    EXPECT_FALSE(shown(r.set->Up1) || shown(r.set->Down1) || shown(r.set->Up2) || shown(r.set->Down2));
    EXPECT_FALSE(r.lifter->moveDown) << "touching the bin stops the arm";
    EXPECT_EQ(r.lifter->trashBin.tryGet(), r.bin.tryGet());

    // The touch has already stored the bin in trashBin. Attaching makes it a child of the fork, so
    // from here on every move of the fork carries the bin with it.
    r.lifter->AttachTrashBin();
    EXPECT_TRUE(r.bin->isChildOf(*r.fork));
    EXPECT_FALSE(r.bin->child(2)->activeSelf());
    EXPECT_TRUE(r.bin->child(3)->activeSelf());
    EXPECT_TRUE(shown(r.set->Up1) && shown(r.set->Down1));
    EXPECT_FALSE(shown(r.set->attachBin));
    EXPECT_TRUE(r.hopper->activeSelf()) << "the hopper's target shows once the bin is on the fork";

    touch(*r.fork, r.hopper);
    EXPECT_TRUE(shown(r.set->releaseTrash));
    // The hopper marker goes out on contact, but the ground marker must wait until the trash has
    // been released. Showing it here would invite the player to set down a full bin.
    EXPECT_FALSE(r.hopper->activeSelf() || r.ground->activeSelf());
    // The count, the hidden button and the ground marker are checked with no frame in between, so
    // the call has to do all three at once. The movement buttons alone come back later.
    r.lifter->releaseTrash();
    EXPECT_EQ(r.state->trashCount, 1);
    EXPECT_FALSE(shown(r.set->releaseTrash));
    EXPECT_TRUE(r.ground->activeSelf()) << "the ground marker shows for setting the bin down";
    seconds(2.1f);
    EXPECT_TRUE(shown(r.set->Up1) && shown(r.set->Down2)) << "the buttons come back after 2 s";

    touch(*r.fork, r.ground);
    EXPECT_FALSE(r.bin->isChildOf(*r.fork)) << "the bin is left on the ground";
    // With its collider off, the bin left behind can't set off the fork's trigger again while the
    // fork is still next to it.
    EXPECT_FALSE(r.bin->get<BoxCollider>()->enabled());
    EXPECT_TRUE(r.lifter->moveup && r.lifter->grabmoveup) << "the arm and fork rise by themselves";
    seconds(1.5f);
    EXPECT_FALSE(r.bin->activeSelf()) << "the rear lifter hides the bin a second later";
    // Touching the marker again, with no bin on the fork, takes no second step.
    r.lifter->Stopoperating();
    // The flags raised by the first set-down have been cleared and the fork moves off the marker.
    // If either flag is true after the next touch, that touch must have raised it.
    r.fork->transform().setPosition({0, 0, 0});
    runtime::frame(0.02f);
    touch(*r.fork, r.ground);
    EXPECT_FALSE(r.lifter->moveup || r.lifter->grabmoveup);
    // By now about 4.5 s have passed since the bin was set down, enough for the reset to have run.
    // The second touch must not have kept the lifter on.
    seconds(3);
    EXPECT_FALSE(r.lifter->enabled()) << "the lifter switches itself off after its reset";
}

TEST_F(Levels, LettingGoOfALifterButtonStopsThePartsOnlyWhileItsPanelShows) {
    GameManager& gm = makeHub();
    BinRig r = makeRig(*this, gm);
    r.lifter->setEnabled(true);
    runtime::frame(0.02f);
    // Held down as the bin touched its ground marker: the arm and the fork rise by themselves.
    r.lifter->moveup = r.lifter->grabmoveup = true;
    // Only the panel is switched off here, and Down1 keeps its own switch on. A handler that
    // looked at the button's activeSelf alone could not tell this case from the next one.
    r.panel->setActive(false);
    r.set->Down1->onPointerUpEvent();
    EXPECT_TRUE(r.lifter->moveup && r.lifter->grabmoveup) << "a finger lifted after the panel went stops nothing";
    r.panel->setActive(true);
    r.set->Down1->onPointerUpEvent();
    EXPECT_FALSE(r.lifter->moveup || r.lifter->grabmoveup) << "letting go of a shown button stops the parts";
}

TEST_F(Levels, ALifterSwitchedOnAgainBeforeItsResetStaysOn) {
    GameManager& gm = makeHub();
    BinRig r = makeRig(*this, gm);
    r.lifter->setEnabled(true);
    runtime::frame(0.02f);
    // The bin, its parent and the marker are set by hand to reach the set-down stage directly,
    // without the pick-up and the tipping.
    r.lifter->trashBin = r.bin;
    r.bin->setParent(r.fork, true);
    r.ground->setActive(true);
    touch(*r.fork, r.ground);
    seconds(1);
    // The next bin's area switches it on again while the reset still waits.
    r.lifter->setEnabled(false);
    // The lifter goes off and on with no frame in between, so a check made once per frame would
    // see no change. The waiting reset still has to notice that it belongs to the earlier use.
    r.lifter->setEnabled(true);
    // Together with the second already waited this makes 5 s, longer than the time in which the
    // lifter switched itself off in the full cycle. Staying on is therefore a result and not just
    // an early look.
    seconds(4);
    EXPECT_TRUE(r.lifter->enabled());
    EXPECT_FALSE(r.lifter->moveup || r.lifter->grabmoveup);
}

TEST_F(Levels, TheWorkAreaHandsTheTruckToTheControlsOfItsVariant) {
    // One of the three variant flags is set in each case. The backCamera value is not looked at
    // for the side lifter, so its entry there has no effect.
    struct Case {
        bool rear, drop, side;
        int binsDone;
        bool backCamera;
    };
    // The rear lifter appears twice to show that its camera depends on the bins done: the front
    // one at 0, the back one at 1. The drop variant uses the back camera already at 0.
    for (Case k : {Case{true, false, false, 0, false}, Case{true, false, false, 1, true},
                   Case{false, true, false, 0, true}, Case{false, false, true, 0, false}}) {
        GameManager& gm = makeHub();
        gm.blankScreen = panel("blankScreen");
        gm.ControllerButtons = panel("ControllerButtons");
        // The driving controls and camera start shown and the work panels start hidden, so the
        // hand-over has to change both sides to pass.
        gm.truckControls = panel("truckControls", true);
        gm.truckCamera = panel("truckCamera", true);
        gm.GarbageTruck2Controls = panel("GarbageTruck2Controls");
        gm.GarbageTruck2_dropControls = panel("GarbageTruck2_dropControls");
        gm.GarbageTruck4Controls = panel("GarbageTruck4Controls");
        Object& truck = Object::create("Truck");
        truck.tag = Tags::Player;
        auto& rb = truck.add<Rigidbody>();
        rb.isKinematic = true;
        truck.addWith<BoxCollider>([](BoxCollider& b) { b.size = {2, 2, 6}; });
        Object& holder = Object::create("WorkCameras", &truck);
        Object& front = Object::create("Front", &holder);
        Object& back = Object::create("Back", &holder);
        holder.addWith<childCameraDecider>([&](childCameraDecider& d) {
            d.FrontCamera = front.ref();
            d.BackCamera = back.ref();
        });
        // The camera holder starts switched off, since showing it is part of the hand-over. Which
        // of its two cameras is on is checked separately.
        holder.setActive(false);
        truck.addWith<TruckController>([&](TruckController& t) { t.childCamera = holder.ref(); });
        // Both lifter controllers sit on one fork, switched off, so each case can check that its
        // own is enabled and the other is left alone.
        Object& fork = Object::create("Fork", &truck);
        Ref<GarbageTruck2Controller> rear =
            fork.addWith<GarbageTruck2Controller>([](GarbageTruck2Controller& l) { l.setEnabled(false); });
        Ref<GarbageTruck4Controller> side =
            fork.addWith<GarbageTruck4Controller>([](GarbageTruck4Controller& l) { l.setEnabled(false); });
        gm.Player = truck.ref();
        Object& state = Object::create("State");
        state.addWith<TrashDestinationAssigner>([&](TrashDestinationAssigner& s) { s.trashCount = k.binsDone; });
        Object& bin = Object::create("Bin");
        for (int i = 0; i < 5; ++i) Object::create("BinChild" + std::to_string(i), &bin);
        bin.addWith<BoxCollider>([](BoxCollider& b) { b.size = Vec3(0.6f); });
        // The collider starts off so that enabling it can be seen. The rear and side variants need
        // it for the fork's contact; the drop variant is expected to leave it off.
        bin.get<BoxCollider>()->setEnabled(false);
        bin.transform().setPosition({0, 0, 40});
        Object& area = Object::create("Area");
        area.transform().setPose({20, 0, 0}, euler(0, 90, 0));
        area.addWith<BoxCollider>([](BoxCollider& b) {
            // The area is turned by 90 degrees, so its 8-unit side lies along the world's x axis.
            // It covers x from 16 to 24 and z from -2 to 2, and the truck at (21, 1, 1) starts
            // inside.
            b.isTrigger = true;
            b.size = {4, 3, 8};
        });
        area.addWith<TrashArea>([&](TrashArea& a) {
            // The area is its own parking position. The truck starts one unit off on each axis,
            // about 1.7 away, so ending at (20, 0, 0) shows that it was really moved.
            a.garbageTruckPos = area.ref();
            a.garbageTruck1 = false;
            a.garbageTruck2 = k.rear;
            a.garbageTruck2_drop = k.drop;
            a.garbageTruck4 = k.side;
            a.TrashBin = bin.ref();
        });
        truck.transform().setPosition({21, 1, 1});
        runtime::frame(0.02f);
        // This stops while the screen is still blank, when the truck must already be in place.
        // After 1.6 s more the screen must be clear and the controls swapped, so the player
        // doesn't see the jump.
        seconds(1.2f);
        EXPECT_TRUE(gm.blankScreen->activeSelf());
        EXPECT_NEAR(glm::length(truck.transform().position() - Vec3(20, 0, 0)), 0, 1e-3f);
        EXPECT_TRUE(rb.isKinematic);
        seconds(1.6f);
        EXPECT_FALSE(gm.blankScreen->activeSelf());
        EXPECT_FALSE(gm.truckControls->activeSelf());
        EXPECT_TRUE(holder.activeSelf());
        EXPECT_EQ(gm.GarbageTruck2Controls->activeSelf(), k.rear);
        EXPECT_EQ(gm.GarbageTruck2_dropControls->activeSelf(), k.drop);
        EXPECT_EQ(gm.GarbageTruck4Controls->activeSelf(), k.side);
        // The rear and drop variants are worked by the same controller class and differ in the
        // panel that is shown.
        EXPECT_EQ(rear->enabled(), k.rear || k.drop);
        EXPECT_EQ(side->enabled(), k.side);
        if (k.rear || k.drop) {
            EXPECT_EQ(back.activeSelf(), k.backCamera);
            EXPECT_EQ(front.activeSelf(), !k.backCamera);
        }
        EXPECT_EQ(bin.get<BoxCollider>()->enabled(), k.rear || k.side) << "the bin is made ready for the fork";
        // Each pass builds its own hub and its own truck tagged Player. They are removed, and a
        // frame is run, so that the next pass doesn't meet those of the last one.
        for (Object* o : {&gm.object(), &truck, &area, &bin, &state}) Object::destroy(o->ref());
        runtime::frame(0.02f);
    }
}

// The area and the sweeper are put straight into the state where the arm is returning to rest, and
// the test sets the arm's angle by hand in place of the buttons.
TEST_F(Levels, TheSweeperDrivesAgainOnceItsArmIsWithinAHundredthOfADegreeOfRest) {
    GameManager& gm = makeHub();
    gm.truckControls = panel("truckControls");
    gm.GarbageTruck1Controls = panel("GarbageTruck1Controls", true);
    Object& truck = Object::create("Sweeper");
    auto& rb = truck.add<Rigidbody>();
    rb.isKinematic = true;
    gm.Player = truck.ref();
    Object& arm = Object::create("Arm", &truck);
    Ref<GarbageTruck1Controller> sweeper =
        truck.addWith<GarbageTruck1Controller>([&](GarbageTruck1Controller& s) { s.movingPart = arm.ref(); });
    Object& areaObj = Object::create("Area");
    Ref<TrashArea> area = areaObj.add<TrashArea>();
    runtime::frame(0.02f);
    area->gt1C = sweeper;
    area->cleanerpartmoving = true;
    // The second angle lies just outside the limit: 0.02 degrees from rest against 0.01. Each is
    // held for 1.2 s, so a hand-over that began too early would have time to show.
    for (float a : {-35.f, -0.02f}) {
        arm.transform().setLocalRotation(euler(a, 0, 0));
        seconds(1.2f);
        EXPECT_TRUE(area->cleanerpartmoving) << "still positioning at " << a;
    }
    // 359.995 degrees reads back as a hair below 0.
    arm.transform().setLocalRotation(euler(-0.005f, 0, 0));
    // The arm is now 0.005 degrees from rest, within the limit, but a plain comparison of 359.995
    // with 0 would see nearly a full turn. The flag must clear in this one frame; the controls
    // follow a little later.
    runtime::frame(0.02f);
    EXPECT_FALSE(area->cleanerpartmoving);
    seconds(1.2f);
    EXPECT_TRUE(gm.truckControls->activeSelf());
    EXPECT_FALSE(gm.GarbageTruck1Controls->activeSelf());
    EXPECT_FALSE(rb.isKinematic);
}

TEST_F(Levels, TheTippingHintsFollowTheBodyAndTheDoorWithinAHundredthOfADegree) {
    Object& truck = Object::create("Truck");
    Object& body = Object::create("Body", &truck);
    Object& door = Object::create("Door", &body);
    Object& fork = Object::create("Fork", &truck);
    // The hints get their angles from the body and door named on this lifter. The Gestures entries
    // themselves hold just a target angle, a hint and, for the door, its buttons.
    fork.addWith<GarbageTruck2Controller>([&](GarbageTruck2Controller& l) {
        l.backbody = body.ref();
        l.backdoor = door.ref();
    });
    Ref<Object> bodyHint = panel("BodyHint"), doorHint = panel("DoorHint"), doorButtons = panel("DoorButtons");
    Object& hints = Object::create("Hints");
    hints.addWith<Gestures>([&](Gestures& g) {
        // The entries are worked in order: the body has to reach -40 before the door's buttons
        // appear, and the door's hint then stays until the door reaches 70.
        g.buttons.push_back({{}, -40, bodyHint});
        g.buttons.push_back({doorButtons, 70, doorHint});
    });
    runtime::frame(0.02f);
    struct Case {
        float body, door;
        bool bodyHint, doorButtons, doorHint;
    };
    // At -39.9 the body is 0.1 short and its hint stays. At -39.995 it is 0.005 away and the
    // door's turn comes. The last case gives 320.004, which is -39.996, with the door 0.005 from
    // 70, so the door's hint goes while its buttons stay.
    for (Case k : {Case{0, 0, true, false, false}, Case{-39.9f, 0, true, false, false},
                   Case{-39.995f, 0, false, true, true}, Case{320.004f, 69.995f, false, true, false}}) {
        body.transform().setLocalRotation(euler(k.body, 0, 0));
        door.transform().setLocalRotation(euler(k.door, 0, 0));
        runtime::frame(0.02f);
        EXPECT_EQ(bodyHint->activeSelf(), k.bodyHint) << k.body;
        EXPECT_EQ(doorButtons->activeSelf(), k.doorButtons) << k.body;
        // The door's hint is compared only once its buttons are shown; before that its state is
        // left open.
        if (k.doorButtons) {
            EXPECT_EQ(doorHint->activeSelf(), k.doorHint) << k.door;
        }
    }
}

TEST_F(Levels, TheCraneLiftersWorkViewBacksAwayToKeepTheRaisedHookInThePicture) {
    Object& truck = Object::create("CraneLifter");
    Object& view = Object::create("CraneCamera", &truck);
    view.transform().setLocalPosition({-4.6f, 7.2f, -8.2f});
    view.transform().lookAt({1.3f, 3.9f, -1.4f});
    Camera& cam = view.add<Camera>();
    Object& hook = Object::create("Hook");
    Object& load = Object::create("Bank");
    load.transform().setPosition({2.5f, 0.5f, -1.4f});
    Ref<HookInView> keep = view.addWith<HookInView>([&](HookInView& k) { k.hook = hook.ref(); });
    // The truck stands at the origin, unturned, so this local position is also the camera's world
    // position. It is the place every later distance is measured from.
    const Vec3 rest = view.transform().localPosition();
    // Viewport coordinates run from 0 to 1 across the picture, and z is positive in front of the
    // camera. The margin narrows all four edges: 0.1 would accept 0.1 to 0.9.
    auto inView = [&](const Object& o, float margin) {
        const Vec3 v = cam.worldToViewportPoint(o.transform().position());
        return v.z > 0 && v.x >= margin && v.x <= 1 - margin && v.y >= margin && v.y <= 1 - margin;
    };
    // Low over the body the hook shows from where the camera was placed, and the camera stays there.
    hook.transform().setPosition({1.3f, 4.5f, -1.4f});
    seconds(1);
    EXPECT_LT(glm::length(view.transform().localPosition() - rest), 1e-3f);
    ASSERT_TRUE(inView(load, 0));
    // Raised high, the boom run out: out of that view, so the camera backs away until it shows again.
    hook.transform().setPosition({1.8f, 16, -0.6f});
    const Vec3 placedAt = view.transform().position();
    // The camera is put back at its resting place just long enough to show that the raised hook
    // can't be seen from there. No frame runs before its position is restored, so the component
    // doesn't notice.
    view.transform().setLocalPosition(rest);
    EXPECT_FALSE(inView(hook, 0)) << "the hook must leave the placed view for the test to mean anything";
    view.transform().setPosition(placedAt);
    seconds(3);
    // Half of the component's own margin is accepted, so the camera may still be easing towards
    // its final distance.
    EXPECT_TRUE(inView(hook, keep->margin * 0.5f));
    EXPECT_TRUE(inView(load, 0)) << "the load below stays in the picture";
    // The dot product measures the shift along the viewing direction, with both vectors in the
    // truck's frame. Below -1 means that the camera has moved back by more than one unit.
    EXPECT_LT(glm::dot(view.transform().localPosition() - rest, view.transform().localRotation() * axis::forward), -1)
        << "it backs away along its line of sight";
    // Let down again, the camera comes back to its place.
    hook.transform().setPosition({1.3f, 4.5f, -1.4f});
    seconds(4);
    // The tolerance is ten times that of the first check, because the camera is now returning from
    // a distance and may still have a last fraction to cover.
    EXPECT_LT(glm::length(view.transform().localPosition() - rest), 0.01f);
}

}  // namespace garbage_test
