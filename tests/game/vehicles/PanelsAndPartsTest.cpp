// The small equipment pieces that scene buttons work: the second bucket-type excavator part with its two
// hints, the crane slider panel, the dumper's drop button, the forks' pallet colour and the trailer
// coupling watch.
#include "../levels/LevelsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "game/levels/cargo/ontriggered.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/excavator/ExcuvatorPartMove3.h"
#include "game/vehicles/controllers/forkcolor.h"
#include "game/vehicles/controllers/sets/AssignDumperTruckDropControls.h"
#include "game/vehicles/controllers/sets/CraneControllerButtons.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"

namespace panels_and_parts_test {

using namespace hy;
using levels_test::Levels;

// A quaternion and its negation are the same rotation, so the sign is flipped where w is negative
// to give one comparable number. For a turn about x alone this is the sine of half the angle:
// -0.37 is about -43 degrees and 0.506 about 61 degrees.
float rotationX(const Object& o) {
    Quat q = o.transform().localRotation();
    return q.w < 0 ? -q.x : q.x;
}

TEST_F(Levels, TheSecondBucketPartSpeedsUpWhileHeldAndStopsJustPastEitherLimit) {
    Object& o = Object::create("Bucket");
    Ref<ExcuvatorPartMove3> part = o.add<ExcuvatorPartMove3>();
    runtime::frame(1.f / 30);
    EXPECT_EQ(ExcuvatorPartMove3::instance.tryGet(), part.tryGet());

    part->UPBtnClickDown();
    runtime::frame(1.f / 30);
    // Turning up makes x more negative, so the value is negated to give the size of the first step
    // as a positive number.
    const float firstStep = -rotationX(o);
    runtime::frame(1.f / 30);
    // The first step is taken off the total of both frames. At a constant rate the second step
    // would about equal the first, so a strictly larger one shows the rate is building up.
    EXPECT_GT(-rotationX(o) - firstStep, firstStep) << "the rate grows every frame the button is held";
    // 300 frames of a thirtieth are ten seconds, long enough for the growing rate to carry the
    // part to its limit and for a missing stop to show.
    for (int i = 0; i < 300; ++i) runtime::frame(1.f / 30);
    const float up = rotationX(o);
    // Up is negative, so "at or below" means the limit has been reached or passed. The part stops
    // after the step that crosses the limit and is not set back onto it, hence the band rather
    // than one value.
    EXPECT_LE(up, -0.37f);
    EXPECT_GT(up, -0.45f) << "it stops within a frame's turn of its limit";
    part->UPBtnClickUp();
    runtime::frame(1.f / 30);
    EXPECT_FLOAT_EQ(part->speed, 0) << "the rate drops when no button is held";
    EXPECT_FLOAT_EQ(rotationX(o), up);

    part->DOWNBtnClickDown();
    for (int i = 0; i < 300; ++i) runtime::frame(1.f / 30);
    part->DOWNBtnClickUp();
    // The lower limit is on the positive side, and the part may again end a little beyond it.
    EXPECT_GE(rotationX(o), 0.5062159f);
    EXPECT_LT(rotationX(o), 0.6f);
    EXPECT_FALSE(part->starter) << "outside its hint scene the buttons track no hint";
    EXPECT_FLOAT_EQ(part->counter, 0);
}

TEST_F(Levels, InItsHintSceneTheSecondBucketPartHidesTheHintOfTheButtonHeldFirstAndOnlyThatOne) {
    for (bool upFirst : {true, false}) {
        scenes::add("ExcavatorTutorial", 3, [](SceneBuild&) {});
        scenes::load("ExcavatorTutorial");
        runtime::frame(0.02f);
        // Both hints start shown, since the test is about which of them gets hidden.
        Ref<Object> hand1 = panel("Hand1", true), hand2 = panel("hand2", true);
        Object& o = Object::create("Bucket");
        Ref<ExcuvatorPartMove3> part = o.addWith<ExcuvatorPartMove3>([&](ExcuvatorPartMove3& p) {
            p.Hand1 = hand1;
            p.hand2 = hand2;
        });
        runtime::frame(0.02f);
        auto hold = [&](bool up, float s) {
            // Each button sets a flag of its own in this scene: up sets starter, down sets
            // downstart. The check comes before any frame runs, so the click itself must set it.
            up ? part->UPBtnClickDown() : part->DOWNBtnClickDown();
            EXPECT_TRUE(up ? part->starter : part->downstart);
            seconds(s);
            up ? part->UPBtnClickUp() : part->DOWNBtnClickUp();
        };
        hold(upFirst, 0.3f);  // the timer runs three a second: short of either threshold
        EXPECT_TRUE(hand1->activeSelf() && hand2->activeSelf()) << upFirst;
        hold(upFirst, 0.5f);
        // The other button gets the longest hold of the three, so its hint does not stay because
        // of a shorter press.
        hold(!upFirst, 1.f);
        // With up first, Hand1 ends hidden and hand2 shown; with down first it is the other way
        // round. Running both orders shows that the order of the presses decides, not the button.
        EXPECT_EQ(hand1->activeSelf(), !upFirst) << upFirst;
        EXPECT_EQ(hand2->activeSelf(), upFirst) << "the other hint stays: both share one flag";
    }
}

TEST_F(Levels, TheCraneSliderPanelCentresItsSlidersAtItsFirstFrame) {
    auto slider = [](const char* name) -> Ref<Slider> {
        Object& o = Object::create(name);
        // The sliders start well off centre, so that a later 0.5 can come from the panel alone.
        return o.addWith<Slider>([](Slider& s) { s.setValue(0.1f, false); });
    };
    Ref<Slider> body = slider("Body"), bucket = slider("Bucket");
    Object& o = Object::create("CranePanel");
    o.addWith<CraneControllerButtons>([&](CraneControllerButtons& c) {
        c.craneBodyRotate = body;
        c.craneBucketRotate = bucket;  // the arm slider is left out
    });
    // Creating the panel moves nothing yet; the centring waits for the first frame. The empty arm
    // reference must not keep the other two sliders from being centred.
    EXPECT_FLOAT_EQ(body->value(), 0.1f);
    runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(body->value(), 0.5f);
    EXPECT_FLOAT_EQ(bucket->value(), 0.5f);
}

TEST_F(Levels, TheDropButtonStartsTheTippingBodysAnimationOfThePlayersTruck) {
    GameManager& gm = makeHub();
    Object& panelObj = Object::create("DropPanel");
    auto& drop = panelObj.add<AssignDumperTruckDropControls>();
    // This call and the next have no expectation of their own: they pass by returning without a
    // failure when the player or the tipping body is missing.
    drop.DropStuff();  // no player vehicle yet

    Object& truck = Object::create("Dumper");
    auto& tc = truck.add<TruckController>();
    // The player is set after the panel was made and already used once, so the button has to look
    // the truck up at the click and not keep what it found earlier.
    gm.Player = truck.ref();
    drop.DropStuff();  // a truck without a tipping body

    Object& body = Object::create("Trolly", &truck);
    Ref<Animator> anim = body.add<Animator>();
    // The animator is switched off first, so that finding it enabled afterwards is the button's
    // doing.
    anim->setEnabled(false);
    tc.Trolly = body.ref();
    drop.DropStuff();
    EXPECT_TRUE(anim->enabled());
}

TEST_F(Levels, TheForksTurnGreenOnlyWhileTheirRayMeetsAMarkedPalletSide) {
    auto body = Material::create("Body"), green = Material::create("Green"), own = Material::create("Own");
    Object& forks = Object::create("Forks");
    auto fork = [&](const char* name) -> Ref<Renderer> {
        Object& f = Object::create(name, &forks);
        auto& r = f.add<MeshRenderer>();
        // The forks start in a third material, so matching either the body or the green one proves
        // that the component has set it.
        r.setSharedMaterial(own);
        return Ref<Renderer>(&r);
    };
    Ref<Renderer> f1 = fork("Fork1"), f2 = fork("Fork2");
    auto& fc = forks.addWith<forkcolor>([&](forkcolor& c) {
        c.fork1 = f1;
        c.fork2 = f2;
        c.BodyMat = body;
        c.greemMat = green;
    });
    // Checked before any frame has run, because the first frame may already repaint the forks.
    EXPECT_EQ(fc.forkMat1, own) << "the forks' own materials are kept when it is created";

    Object& side = Object::create("PalletSide");
    side.transform().setPosition(Vec3(0, 0, 1.5f));  // along the forks' forward direction
    // The box is 0.2 deep, so its near face lies 0.1 before its centre: at z = 1.5 the face is at
    // 1.4 and is met, at z = 2.5 it is at 2.4 and out of reach.
    side.add<BoxCollider>().size = Vec3(2, 2, 0.2f);
    struct Case {
        const char* tag;
        float z;
        bool green;
    } cases[] = {{"glow", 1.5f, true},  {"Glow", 1.5f, false},  {"Untagged", 1.5f, false},
                 {"glow", 2.5f, false}, {"glow", -1.5f, false}, {"glow", 1.0f, true}};
    for (const Case& c : cases) {
        // The same box is retagged and moved for each row, so the forks must also change back from
        // green. The tag has to match in case too: "Glow" does not count.
        side.tag = c.tag;
        side.transform().setPosition(Vec3(0, 0, c.z));
        runtime::frame(0.02f);
        // Without a hit the forks get BodyMat, not the material of their own that was kept at
        // creation.
        EXPECT_EQ(f1->sharedMaterial(), c.green ? green : body) << c.tag << " at " << c.z;
        EXPECT_EQ(f2->sharedMaterial(), c.green ? green : body) << c.tag << " at " << c.z;
    }
}

TEST_F(Levels, TheCouplingWatchSwitchesTheAttacherOffAtTheFirstCouplingOnly) {
    Object& car = Object::create("Truck");
    car.add<Rigidbody>();
    auto& cc = car.add<vehicle::CarController>();
    Object& attacher = Object::create("TrailerAttacher");
    Ref<BoxCollider> box = attacher.add<BoxCollider>();
    Object& t = Object::create("Trailer");
    t.transform().setPosition(Vec3(0, 0, -8));
    t.add<Rigidbody>();
    auto& trailer = t.add<vehicle::Trailer>();
    auto& watch = t.addWith<ontriggered>([&](ontriggered& w) { w.trailerAttacher = attacher.ref(); });
    runtime::frame(0.02f);
    EXPECT_TRUE(box->enabled()) << "not coupled yet";
    // temp is the latch: it stays true while the watch waits for a coupling and turns false once
    // it has acted.
    EXPECT_TRUE(watch.temp);

    // The trailer is coupled by a direct call, so no trigger contact is needed; the watch notices
    // the coupling during the next frame.
    trailer.attach(cc);
    runtime::frame(0.02f);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(watch.temp);

    box->setEnabled(true);  // the level switches it on again later
    runtime::frame(0.02f);
    // The trailer is still coupled here, so a watch that tested the coupling alone would switch
    // the box off again. The cleared latch prevents that.
    EXPECT_TRUE(box->enabled()) << "later frames leave it alone";
}

}  // namespace panels_and_parts_test
