/*
 * Checks the hinge, configurable, spring and fixed joints on small sets of boxes. The usual setup
 * puts a joint on one body, gives it an anchor and perhaps a connected body, then steps and
 * compares angles, distances or heights with values worked out from the setup. A kinematic body
 * serves as the fixed end where two bodies are linked, while the hinges have no connected body and
 * hold to the world. Most tests of turning joints switch gravity off so that it does not add to
 * the motion, and set it back at the end.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Joint.h"

using namespace hy;
using hy::testing::PhysicsFixture;

namespace {

using JointTest = PhysicsFixture;

TEST_F(JointTest, HingeSwingsWithinItsLimitsAndReadsItsAngle) {
    physics::setGravity({0, 0, 0});
    Object& door = box("door", {0.5f, 1, 0}, {1, 2, 0.1f}, 20);
    auto& h = door.add<HingeJoint>();
    // The anchor is in the door's own space: its edge at x -0.5, which is (0, 1, 0) in the world.
    h.anchor = {-0.5f, 0, 0};
    h.axis = {0, 1, 0};
    h.useLimits = true;
    h.limits.min = -10;
    h.limits.max = 40;
    auto rb = door.get<Rigidbody>();
    rb->angularDrag = 0;
    // Only a spin is given, so the hinge itself has to set the door's centre moving along its arc.
    rb->setAngularVelocity({0, 2, 0});  // turns the door's free edge from +x toward -z
    float prev = 0, rate = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // Taken between the third and fourth angle changes of the run, long before the limit of 40
        // could stop the door, so its sign shows the direction of a free swing.
        if (i == 3) rate = h.angle() - prev;
        prev = h.angle();
        EXPECT_LT(h.angle(), 41.f);
        EXPECT_GT(h.angle(), -11.f);
    }
    EXPECT_GT(rate, 0);  // positive about +y, as a rotation by angleAxis(+a, up)
    EXPECT_NEAR(h.angle(), 40, 2);
    float turned = door.transform().eulerAngles().y;
    // The angle the joint reports must agree with the turn seen in the transform.
    EXPECT_NEAR(signedAngle(turned), 40, 2);
    // The pinned edge stays where it was.
    EXPECT_NEAR(glm::length(door.transform().transformPoint({-0.5f, 0, 0}) - Vec3(0, 1, 0)), 0, 0.01f);
    physics::setGravity({0, -9.81f, 0});
}

TEST_F(JointTest, HingeMotorDrivesAtItsSpeed) {
    physics::setGravity({0, 0, 0});
    Object& wheel = box("wheel", {0, 1, 0}, {1, 1, 0.2f}, 5);
    auto& h = wheel.add<HingeJoint>();
    h.axis = {0, 0, 1};
    h.useMotor = true;
    h.motor.targetVelocity = 90;
    h.motor.force = 500;
    wheel.get<Rigidbody>()->angularDrag = 0;
    steps(50);
    EXPECT_NEAR(h.velocity(), 90, 3);
    physics::setGravity({0, -9.81f, 0});
}

TEST_F(JointTest, HingeSpringPullsTowardItsTarget) {
    physics::setGravity({0, 0, 0});
    Object& flap = box("flap", {0.5f, 1, 0}, {1, 0.1f, 1}, 2);
    auto& h = flap.add<HingeJoint>();
    h.anchor = {-0.5f, 0, 0};
    h.axis = {0, 0, 1};
    h.useSpring = true;
    h.spring.spring = 200;
    h.spring.damper = 20;
    h.spring.targetPosition = 30;
    steps(200);
    EXPECT_NEAR(h.angle(), 30, 1);
    // A speed near zero shows that the flap has settled at 30 and is not just passing through.
    EXPECT_NEAR(std::fabs(h.velocity()), 0, 1);
    physics::setGravity({0, -9.81f, 0});
}

TEST_F(JointTest, HitchLetsYawGoAndHoldsPitchAndRoll) {
    physics::setGravity({0, 0, 0});
    Object& tractor = box("tractor", {0, 2, 0}, {2, 2, 4}, 8000);
    tractor.get<Rigidbody>()->isKinematic = true;
    Object& trailer = box("trailer", {0, 2, -7}, {2, 2, 10}, 20000);
    auto& hitch = trailer.add<ConfigurableJoint>();
    hitch.setupHitch();
    // The trailer's centre is at z -7 and the anchor 5 ahead of it, so the hitch sits at z -2, the
    // tractor's rear face.
    hitch.anchor = {0, 0, 5};
    hitch.connectedBody = tractor.get<Rigidbody>();
    auto rb = trailer.get<Rigidbody>();
    rb->angularDrag = 0;
    // Yaw is free: a turn about up carries on.
    rb->setAngularVelocity({0, 0.5f, 0});
    // A free spin of 0.5 rad/s would turn 86 degrees in 3 s. The hitch also has to swing the
    // trailer's centre round, which slows the turn, hence the much lower bound of 15.
    steps(150);
    EXPECT_GT(std::fabs(signedAngle(trailer.transform().eulerAngles().y)), 15);
    // Pitch stops near 15°, roll near 2°.
    auto restart = [&](Vec3 w) {
        // Pose and both velocities are set anew, so that the angle from one trial does not add to
        // the next.
        trailer.transform().setPose({0, 2, -7}, identityQuat());
        rb->setVelocity({0, 0, 0});
        rb->setAngularVelocity(w);
        steps(60);
    };
    restart({1, 0, 0});
    EXPECT_NEAR(std::fabs(signedAngle(trailer.transform().eulerAngles().x)), 15, 1.5f);
    restart({0, 0, 1});
    EXPECT_NEAR(std::fabs(signedAngle(trailer.transform().eulerAngles().z)), 2, 0.5f);
    EXPECT_NEAR(signedAngle(trailer.transform().eulerAngles().x), 0, 0.5f);
    // The hitch point stays on the tractor.
    Vec3 pin = trailer.transform().transformPoint({0, 0, 5});
    EXPECT_NEAR(glm::length(pin - Vec3(0, 2, -2)), 0, 0.05f);
    physics::setGravity({0, -9.81f, 0});
}

TEST_F(JointTest, RopeHoldsAHookAtItsLengthAndStretchesWithItsSpring) {
    Object& top = box("boom", {0, 10, 0}, {0.5f, 0.5f, 0.5f}, 100);
    top.get<Rigidbody>()->isKinematic = true;
    Object& hook = box("hook", {0, 6, 0}, {0.5f, 0.5f, 0.5f}, 50);
    auto& rope = top.add<SpringJoint>();
    rope.connectedBody = hook.get<Rigidbody>();
    rope.autoConfigureConnectedAnchor = false;
    rope.connectedAnchor = {0, 0, 0};
    rope.maxDistance = 5;
    rope.spring = 20000;
    rope.damper = 500;
    steps(150);
    // The hook drops the slack metre and then stretches the rope until the spring carries its
    // weight: 50 * 9.81 / 20000 = 0.0245 m beyond the length of 5.
    float expected = 5 + 50 * 9.81f / 20000;
    EXPECT_NEAR(rope.currentDistance(), expected, 0.01f);
    EXPECT_NEAR(hook.transform().position().y, 10 - expected, 0.01f);
    // Shorter than its length, the rope is slack and pushes nothing.
    rope.maxDistance = 8;
    hook.transform().setPosition({0, 6, 0});
    hook.get<Rigidbody>()->setVelocity({0, 0, 0});
    steps(1);
    // One step of free fall gives -0.196 m/s; a rope that pushed or pulled while slack would
    // change that.
    EXPECT_LT(hook.get<Rigidbody>()->velocity().y, -0.1f);
}

TEST_F(JointTest, AJointBreaksAboveItsForceAndIsDestroyed) {
    Object& anchor = box("anchor", {0, 5, 0}, {1, 1, 1}, 10);
    anchor.get<Rigidbody>()->isKinematic = true;
    Object& load = box("load", {0, 4, 0}, {1, 1, 1}, 10);
    auto& j = load.add<FixedJoint>();
    j.connectedBody = anchor.get<Rigidbody>();
    j.breakForce = 1000;
    // The Ref turns false once the joint is destroyed, whereas the plain reference j must not be
    // used after that.
    Ref<FixedJoint> ref(j);
    steps(20);
    EXPECT_TRUE(ref);
    EXPECT_NEAR(load.transform().position().y, 4, 0.01f);
    // At 10 kg the load pulled with 98 N, far below the 1000 N limit.
    load.get<Rigidbody>()->mass = 200;  // 1962 N now hangs on it
    steps(3);
    EXPECT_FALSE(ref);
    steps(10);
    EXPECT_LT(load.transform().position().y, 3.9f);
}

TEST_F(JointTest, DisablingAJointReleasesItAndEnablingLinksAgain) {
    Object& anchor = box("anchor", {0, 5, 0}, {1, 1, 1}, 10);
    anchor.get<Rigidbody>()->isKinematic = true;
    Object& load = box("load", {0, 4, 0}, {1, 1, 1}, 10);
    auto& j = load.add<FixedJoint>();
    j.connectedBody = anchor.get<Rigidbody>();
    steps(10);
    j.setEnabled(false);
    steps(10);
    float y = load.transform().position().y;
    // Ten steps of free fall come to about 0.216 m, from 4 to 3.784.
    EXPECT_LT(y, 3.8f);
    j.setEnabled(true);
    // The load is still falling at about 2 m/s. That is cleared before the next step, so the joint
    // holds it at y without first catching the fall.
    load.get<Rigidbody>()->setVelocity({0, 0, 0});
    steps(20);
    EXPECT_NEAR(load.transform().position().y, y, 0.02f);  // held where it was when linked again
}

}  // namespace
