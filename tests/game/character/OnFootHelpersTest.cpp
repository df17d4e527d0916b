// The on-foot character's small helpers: the get-in button shown in a vehicle's entry zone, and the
// hands, feet and gaze pinned to their targets in the animator's inverse-kinematics pass.
#include "../levels/LevelsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/character/OnFootHelpers.h"

namespace levels_test {
namespace {

// Calls the trigger handlers directly, with no physics step. Car and walker both have a plain
// BoxCollider, so what sets them apart is that gm.character refers to the walker's object.
TEST_F(Levels, TheGetInButtonShowsWhileTheCharacterStandsInAnEntryZoneOnly) {
    GameManager& gm = makeHub();
    Object& walker = Object::create("Character");
    auto& walkerBody = walker.add<BoxCollider>();
    gm.character = walker.ref();
    gm.GetinButton = panel("GetinButton");
    Object& traffic = Object::create("TrafficCar");
    auto& car = traffic.add<BoxCollider>();
    Object& zone = Object::create("EntryZone");
    zone.add<BoxCollider>().isTrigger = true;
    auto& entry = zone.add<GetinCharacter>();

    entry.onTriggerEnter(car);
    EXPECT_FALSE(gm.GetinButton->activeSelf()) << "a traffic car changes nothing";
    entry.onTriggerEnter(walkerBody);
    EXPECT_TRUE(gm.GetinButton->activeSelf());
    entry.onTriggerEnter(walkerBody);  // already shown: stays shown
    EXPECT_TRUE(gm.GetinButton->activeSelf());
    // The button is showing at this point, so an exit handler that ignored who left would hide it
    // here.
    entry.onTriggerExit(car);
    EXPECT_TRUE(gm.GetinButton->activeSelf()) << "only the character leaving hides it";
    entry.onTriggerExit(walkerBody);
    EXPECT_FALSE(gm.GetinButton->activeSelf());

    gm.GetinButton = {};  // a hub without the button: nothing to show, nothing breaks
    entry.onTriggerEnter(walkerBody);
    entry.onTriggerExit(walkerBody);
    EXPECT_EQ(log::errorCount(), 0);
}

// Runs the pass by hand and reads back what it set on the animator. A weight of 1 pins a limb
// fully to its target, and 0 leaves it to the animation.
TEST_F(Levels, IkPinsEachLimbWithATargetToItAndReleasesAllWhenSwitchedOff) {
    Object& body = Object::create("Walker");
    auto& animator = body.add<Animator>();
    auto& ik = body.add<IKControl>();
    ASSERT_EQ(ik.animator, Ref<Animator>(&animator)) << "the object's own animator";
    // Each target gets its own position but the same turn of 30 degrees about the up axis, so one
    // expected rotation serves for them all.
    auto target = [](const char* name, Vec3 p) {
        Object& o = Object::create(name);
        o.transform().setPosition(p);
        o.transform().setRotation(angleAxis(30, axis::up));
        return o.ref();
    };
    ik.LefttHandObj = target("Wheel", {0.3f, 1.2f, 0.4f});
    ik.ikActive = true;
    ik.OnAnimatorIK();
    EXPECT_EQ(animator.ikPositionWeight(IKGoal::LeftHand), 1);
    EXPECT_EQ(animator.ikRotationWeight(IKGoal::LeftHand), 1);
    EXPECT_EQ(animator.ikPosition(IKGoal::LeftHand), Vec3(0.3f, 1.2f, 0.4f));
    // The dot product of two equal unit quaternions is 1; the tolerance allows for rounding.
    EXPECT_NEAR(glm::dot(animator.ikRotation(IKGoal::LeftHand), angleAxis(30, axis::up)), 1.f, 1e-5f);
    for (IKGoal g : {IKGoal::RightHand, IKGoal::RightFoot, IKGoal::LeftFoot})
        EXPECT_EQ(animator.ikPositionWeight(g), 0) << "a limb without a target is left alone";
    // The gaze follows the same rule as the limbs: without a lookObj its weight stays 0.
    EXPECT_EQ(animator.lookAtWeight(), 0);

    // These targets are added after a pass has already run, so the next pass must read the
    // references afresh.
    ik.rightHandObj = target("Lever", {-0.3f, 1, 0.5f});
    ik.rightfootObj = target("Gas", {-0.2f, 0.1f, 0.6f});
    ik.leftfootObj = target("Clutch", {0.2f, 0.1f, 0.6f});
    ik.lookObj = target("Road", {0, 1.6f, 20});
    ik.OnAnimatorIK();
    EXPECT_EQ(animator.ikPosition(IKGoal::RightFoot), Vec3(-0.2f, 0.1f, 0.6f));
    EXPECT_EQ(animator.ikPosition(IKGoal::LeftFoot), Vec3(0.2f, 0.1f, 0.6f));
    EXPECT_EQ(animator.ikPosition(IKGoal::RightHand), Vec3(-0.3f, 1, 0.5f));
    EXPECT_EQ(animator.lookAtWeight(), 1);
    EXPECT_EQ(animator.lookAtPosition(), Vec3(0, 1.6f, 20));

    // The targets stay assigned and the weights are still 1 from the last pass. Switching off
    // therefore has to write zeros; merely skipping the work would leave the limbs pinned.
    ik.ikActive = false;
    ik.OnAnimatorIK();
    for (IKGoal g : {IKGoal::LeftHand, IKGoal::RightHand, IKGoal::RightFoot, IKGoal::LeftFoot}) {
        EXPECT_EQ(animator.ikPositionWeight(g), 0);
        EXPECT_EQ(animator.ikRotationWeight(g), 0);
    }
    EXPECT_EQ(animator.lookAtWeight(), 0);

    ik.animator = {};  // without an animator the pass does nothing
    ik.OnAnimatorIK();
    EXPECT_EQ(log::errorCount(), 0);
}

}  // namespace
}  // namespace levels_test
