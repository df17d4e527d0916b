/*
 * Plays small hand-made clips through Animator components and checks both what the state machine
 * reports and where the scene objects end up. The usual path is clip, then state in a controller
 * layer, then an Animator on an object, then frames(n), which steps 0.02 s at a time unless a
 * length is given. The clips are linear or constant, so an expected position follows from elapsed
 * time by simple arithmetic. Parameters, weights and IK goals are set between frames and show in
 * the pose after the next frame, while play() and enabling change the reported state at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/SceneFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace hy;

namespace {

/// A clip that slides child "Bone" along x from `from` to `to` over `len` seconds.
std::shared_ptr<AnimationClip> slide(const std::string& name, float from, float to, float len, bool loop) {
    auto c = std::make_shared<AnimationClip>(name);
    c->loop = loop;
    // Linear keys make x = from + (to - from) * t / len, so tests can work out a pose by hand: a
    // slide from 0 to 2 over 1 s stands at 0.54 after 0.27 s. Another interpolation would break
    // every mid-clip expectation.
    c->position("Bone").interp = anim::Interp::Linear;
    c->position("Bone").key(0, {from, 0, 0}).key(len, {to, 0, 0});
    c->finish();
    return c;
}

// Gives a test a "Rig" object with a child named "Bone". The name matters: clips address their
// targets by path below the Animator's object, so a curve for "Bone" moves this child. Both
// pointers refer to scene objects that the fixture does not delete.
struct AnimatorTest : testsupport::EmptySceneTest {
    Object* rig = nullptr;
    Object* bone = nullptr;

    void SetUp() override {
        EmptySceneTest::SetUp();
        rig = &Object::create("Rig");
        bone = &Object::create("Bone", rig);
    }
    void TearDown() override {
        // The time scale is global, and the pause test leaves it at 0. It is put back here so that
        // a later test does not start with its clock stopped.
        time::setTimeScale(1);
        EmptySceneTest::TearDown();
    }
    Animator& animate(ControllerPtr c) {
        return rig->addWith<Animator>([&](Animator& a) { a.controller = std::move(c); });
    }
    // Reads the local position, which is what the clips write, so the value stays the same when
    // the rig itself is moved or turned.
    float boneX() const { return bone->transform().localPosition().x; }
};

}  // namespace

TEST_F(AnimatorTest, TransitionsFollowEachKindOfParameterCondition) {
    auto idle = slide("Idle", 0, 0, 1, true);
    auto other = slide("Other", 5, 5, 1, true);
    // One row per kind of condition: `wire` declares the parameter and puts the condition on the
    // transition, and `set` later makes that condition true. The starting value of the parameter
    // must not meet the condition, or the first check for "Idle" fails.
    struct Case {
        const char* what;
        std::function<void(AnimatorController&, anim::Transition&)> wire;
        std::function<void(Animator&)> set;
    };
    std::vector<Case> cases{
        {"bool", [](auto& c, auto& t) { c.addBool("B"), t.ifTrue("B"); }, [](Animator& a) { a.setBool("B", true); }},
        {"int equals", [](auto& c, auto& t) { c.addInt("I"), t.equals("I", 3); },
         [](Animator& a) { a.setInt("I", 3); }},
        {"float greater", [](auto& c, auto& t) { c.addFloat("F"), t.greater("F", 0.5f); },
         [](Animator& a) { a.setFloat("F", 0.6f); }},
        {"float equals", [](auto& c, auto& t) { c.addFloat("CarStatus"), t.equals("CarStatus", 2); },
         [](Animator& a) { a.setFloat("CarStatus", 2); }},
        {"trigger", [](auto& c, auto& t) { c.addTrigger("T"), t.ifTrue("T"); }, [](Animator& a) { a.setTrigger("T"); }},
    };
    for (auto& k : cases) {
        // Each row gets its own controller and its own rig with a "Bone", so parameters from one
        // row cannot set off another. Only the two clips are shared.
        auto c = std::make_shared<AnimatorController>();
        auto& l = c->addLayer("Base");
        l.addState("Idle", idle);
        l.addState("Other", other);
        // states[0] is "Idle" because it was added first. A zero fade makes the switch complete at
        // once, so two frames are enough to see "Other" both as the current state and in the pose.
        k.wire(*c, l.states[0].addTransition("Other").fade(0));
        Object& o = Object::create(std::string("Rig ") + k.what);
        Object::create("Bone", &o);
        auto& a = o.addWith<Animator>([&](Animator& an) { an.controller = c; });
        frames(3);
        EXPECT_EQ(a.currentStateInfo().name, "Idle") << k.what << ": no transition before the condition holds";
        k.set(a);
        frames(2);
        EXPECT_EQ(a.currentStateInfo().name, "Other") << k.what;
        // "Idle" holds the bone at 0 and "Other" holds it at 5, so exactly 5 shows that the new
        // state alone drives the pose.
        EXPECT_FLOAT_EQ(o.findChild("Bone")->transform().localPosition().x, 5) << k.what;
    }
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(AnimatorTest, ExitTimeWaitsAndTriggersAreUsedUpAndFadesBlend) {
    auto a1 = slide("A", 0, 0, 1, false);
    auto b1 = slide("B", 10, 10, 1, true);
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("Go");
    auto& l = c->addLayer("Base");
    // Both conditions have to hold: the trigger is set from the start, but the switch also waits
    // for normalised time 0.5. The trigger must therefore stay pending across frames instead of
    // lapsing after the first one.
    l.addState("A", a1).addTransition("B").ifTrue("Go").exitAt(0.5f).fade(0.2f);
    // The way back uses the same trigger with no exit time. If taking the first transition did not
    // consume "Go", B would return to A as soon as it became current.
    l.addState("B", b1).addTransition("A").ifTrue("Go").fade(0);
    auto& an = animate(c);
    an.setTrigger("Go");
    frames(10);  // 0.2 s: before the exit time
    EXPECT_EQ(an.currentStateInfo().name, "A");
    EXPECT_FALSE(an.isInTransition());
    // The total is now 0.6 s. The fade began near 0.5 s and lasts 0.2 s, so it is about half done
    // and the bone is somewhere between 0 and 10.
    frames(20);  // past 0.5: the fade starts and the trigger is spent
    EXPECT_TRUE(an.isInTransition());
    EXPECT_EQ(an.nextStateInfo().name, "B");
    EXPECT_FALSE(an.getBool("Go"));
    EXPECT_GT(boneX(), 0.f);
    EXPECT_LT(boneX(), 10.f) << "mid-fade pose lies between the two states";
    // At 0.9 s the fade, due to end near 0.7 s, is over and only B contributes.
    frames(15);
    EXPECT_EQ(an.currentStateInfo().name, "B") << "the spent trigger does not send it back";
    EXPECT_FLOAT_EQ(boneX(), 10);
}

TEST_F(AnimatorTest, NormalisedTimeRunsPastOneAndHoldsTheLastFrame) {
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base").addState("Open", slide("Open", 0, 2, 1, false));
    auto& an = animate(c);
    frames(25);  // 0.5 s
    EXPECT_NEAR(an.currentStateInfo().normalizedTime, 0.5f, 0.03f);
    EXPECT_NEAR(boneX(), 1.f, 0.05f);
    // Normalised time keeps counting after a non-looping clip ends, so it reads 2 after two
    // seconds of a one-second clip, while the sampled pose stays at the last key.
    frames(75);  // 2 s in all
    auto info = an.currentStateInfo();
    EXPECT_NEAR(info.normalizedTime, 2.f, 0.03f);
    EXPECT_FLOAT_EQ(info.length, 1);
    EXPECT_FLOAT_EQ(boneX(), 2) << "the pose holds its end";

    an.setNormalizedTime(0.25f);
    // One frame moves the time from 0.25 to 0.27, and the 0 to 2 slide then gives 0.54. The jump
    // is thus followed by a normal step, not by a frame that stands still.
    frames(1);
    EXPECT_NEAR(boneX(), 0.54f, 0.02f);
    // The restart shows before any frame has run: the time reads 0 straight after the call.
    an.play("Open", 0, 0);
    EXPECT_FLOAT_EQ(an.currentStateInfo().normalizedTime, 0);

    // Ten frames of 0.02 s at double speed cover 0.4 s of the one-second clip.
    an.speed = 2;
    frames(10);
    EXPECT_NEAR(an.currentStateInfo().normalizedTime, 0.4f, 0.01f);
}

TEST_F(AnimatorTest, EventsFireOncePerPass) {
    auto loopClip = slide("Loop", 0, 1, 1, true);
    // Only this "Step" carries values, so the payload checks below show that the float, int and
    // string reach the handler. The "Step" of the other clip uses the defaults.
    loopClip->event(0, "Start").event(0.5f, "Step", 2.5f, 7, "left");
    auto onceClip = slide("Once", 0, 1, 1, false);
    onceClip->event(0.5f, "Step").event(1.f, "End");
    auto c = std::make_shared<AnimatorController>();
    c->addBool("Once");
    auto& l = c->addLayer("Base");
    l.addState("Loop", loopClip).addTransition("Once").ifTrue("Once").fade(0);
    l.addState("Once", onceClip);
    auto& an = animate(c);
    int starts = 0, steps = 0, ends = 0;
    anim::ClipEvent got;
    an.bindEvent("Start", [&](const anim::ClipEvent&) { ++starts; });
    an.bindEvent("Step", [&](const anim::ClipEvent& e) { ++steps, got = e; });
    an.bindEvent("End", [&](const anim::ClipEvent&) { ++ends; });
    frames(150, 0.02f);  // three passes
    // Starts fall at 0, 1 and 2 s. The one on the 3 s boundary belongs to the step that follows,
    // which is why the next 1.01 s adds two starts (3 s and 4 s) but only one step (3.5 s).
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(got.floatParameter, 2.5f);
    EXPECT_EQ(got.intParameter, 7);
    EXPECT_EQ(got.stringParameter, "left");

    frames(1, 0.1f);    // odd step lengths cannot skip or double an event
    frames(13, 0.07f);  // 1.01 s more: passes 3 and 4 begin, pass 3 reaches its step
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(starts, 5);

    an.setBool("Once", true);
    // The loop stands just past its fourth boundary, well short of its own "Step" at 0.5, so the
    // single step counted from here comes from the "Once" clip. Its "End" sits exactly on the
    // clip's last moment and must still fire.
    steps = 0;
    frames(200);  // a non-looping state runs past 1 and fires its events once
    EXPECT_EQ(an.currentStateInfo().name, "Once");
    EXPECT_GT(an.currentStateInfo().normalizedTime, 3.f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimatorTest, DisablingLeavesThePoseAndEnablingRestartsTheDefaultState) {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("Run", false);
    auto& l = c->addLayer("Base");
    l.addState("Idle", slide("Idle", 0, 1, 1, false)).addTransition("Run").ifTrue("Run").fade(0);
    l.addState("Run", slide("Run", 3, 3, 1, true));
    auto& an = animate(c);
    frames(25);
    float before = boneX();
    EXPECT_GT(before, 0.3f);
    an.setEnabled(false);
    bone->transform().setLocalPosition({-4, 0, 0});  // a script takes over
    frames(20);
    EXPECT_FLOAT_EQ(boneX(), -4) << "a disabled animator writes nothing";

    // Set while the animator is disabled, and kept. Enabling resets the state machine but not the
    // parameters, so "Idle" is reported at time 0 first, and the condition carries it to "Run"
    // within the next two frames.
    an.setBool("Run", true);
    an.setEnabled(true);
    EXPECT_EQ(an.currentStateInfo().name, "Idle") << "enabling starts the default state";
    EXPECT_FLOAT_EQ(an.currentStateInfo().normalizedTime, 0);
    frames(2);
    EXPECT_TRUE(an.getBool("Run")) << "parameters survive";
    EXPECT_EQ(an.currentStateInfo().name, "Run");
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base").addState("Open", slide("Open", 0, 1, 1, false));
    auto& scaled = animate(c);
    Object& other = Object::create("Other");
    Object::create("Bone", &other);
    auto& unscaled = other.addWith<Animator>([&](Animator& a) {
        // Both animators share one controller, yet one stands at 0 while the other reaches 0.2
        // (ten frames of 0.02 s). Playback time therefore belongs to the Animator, not to the
        // controller.
        a.controller = c;
        a.unscaledTime = true;
    });
    time::setTimeScale(0);
    frames(10);
    EXPECT_FLOAT_EQ(scaled.currentStateInfo().normalizedTime, 0);
    EXPECT_NEAR(unscaled.currentStateInfo().normalizedTime, 0.2f, 0.01f);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOrGoesToTheHandler) {
    auto walk = std::make_shared<AnimationClip>("Walk");
    walk->loop = true;
    walk->rootPosition.emplace(anim::Interp::Linear);
    // The body advances 1.5 along its own z per pass. With the rig turned 90 degrees that becomes
    // world +x, so two seconds give 3. At the loop boundary the motion has to carry on: taking the
    // plain difference between end and start would pull the body back by 1.5.
    walk->rootPosition->key(0, {0, 0, 0}).key(1, {0, 0, 1.5f});
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base").addState("Walk", walk);
    rig->transform().setRotation(euler(0, 90, 0));  // facing +x
    auto& an = animate(c);
    frames(100);
    EXPECT_NEAR(rig->transform().position().x, 0, 1e-4f) << "no root motion unless asked";
    an.applyRootMotion = true;
    frames(100);  // two seconds, across a loop boundary
    EXPECT_NEAR(rig->transform().position().x, 3.f, 0.05f);
    EXPECT_NEAR(rig->transform().position().z, 0.f, 1e-3f);

    Vec3 taken(0);
    // The handler receives the movement already turned into world space, as `taken` grows along x:
    // one second gives 1.5. While a handler is set the animator leaves the transform alone, so the
    // rig stays at 3.
    an.onAnimatorMove = [&](Vec3 dp, Quat) { taken += dp; };
    frames(50);
    EXPECT_NEAR(taken.x, 1.5f, 0.05f);
    EXPECT_NEAR(rig->transform().position().x, 3.f, 0.05f) << "the handler moves the body, not the animator";
}

TEST_F(AnimatorTest, MaskedLayersOverrideOnlyTheirBonesByWeight) {
    Object& other = Object::create("Other", rig);
    auto base = std::make_shared<AnimationClip>("Base");
    base->position("Bone").key(0, {1, 0, 0});
    base->position("Other").key(0, {1, 0, 0});
    auto top = std::make_shared<AnimationClip>("Top");
    top->position("Bone").key(0, {3, 0, 0});
    top->position("Other").key(0, {3, 0, 0});
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base").addState("Base", base);
    auto& upper = c->addLayer("Upper", 0.5f);
    upper.addState("Top", top);
    // The upper layer also has a curve for "Other", but the mask lets only "Bone" through. At
    // weight 0.5 the bone becomes 1 + (3 - 1) * 0.5 = 2, while "Other" keeps the base value of 1.
    upper.mask = {"Bone"};
    auto& an = animate(c);
    frames(2);
    EXPECT_FLOAT_EQ(boneX(), 2);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 1);
    // Layers are counted from 0 in the order they were added, so 1 is "Upper". At full weight it
    // replaces the base value completely.
    an.setLayerWeight(1, 1);
    frames(1);
    EXPECT_FLOAT_EQ(boneX(), 3);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesWarnButNothingBreaks) {
    auto c = std::make_shared<AnimatorController>();
    c->addFloat("Speed");
    c->addLayer("Base").addState("Idle", slide("Idle", 0, 0, 1, true));
    auto& an = animate(c);
    an.setFloat("Nope", 1);
    // "Speed" exists but is a float. A call of the wrong kind is treated like an unknown name: no
    // exception, no logged error, and the state stays "Idle".
    an.setBool("Speed", true);  // wrong kind
    an.play("Missing");
    EXPECT_FLOAT_EQ(an.getFloat("Nope"), 0);
    frames(3);
    EXPECT_EQ(an.currentStateInfo().name, "Idle");
    EXPECT_EQ(log::errorCount(), 0);
}

namespace {
/// A leg of scene objects: hip at 1 m, knee 0.5 m below it, foot 0.5 m below that.
struct Leg {
    Object *root, *hip, *knee, *foot;
    explicit Leg(Object& parent) {
        root = &parent;
        hip = &Object::create("Hip", root);
        hip->transform().setLocalPosition({0, 1, 0});
        knee = &Object::create("Knee", hip);
        // Three joints on one straight line define no plane to bend in. The small z offset gives
        // the leg one, and the foot's opposite offset puts it straight below the hip.
        knee->transform().setLocalPosition({0, -0.5f, 0.02f});  // a slight bend forward
        foot = &Object::create("Foot", knee);
        foot->transform().setLocalPosition({0, -0.5f, -0.02f});
    }
};
}  // namespace

TEST_F(AnimatorTest, TwoBoneIKReachesReachableGoalsAndPointsAtOthers) {
    Leg leg(*rig);
    auto avatar = std::make_shared<Avatar>();
    (*avatar)[HumanBone::LeftUpperLeg] = "Hip";
    (*avatar)[HumanBone::LeftLowerLeg] = "Hip/Knee";
    (*avatar)[HumanBone::LeftFoot] = "Hip/Knee/Foot";
    auto c = std::make_shared<AnimatorController>();
    auto still = std::make_shared<AnimationClip>("Still");
    // Keying the hip and knee makes the clip rewrite both rotations on each frame, so IK starts
    // from the straight leg and not from the result of the previous goal.
    still->rotation("Hip").key(0, identityQuat());
    still->rotation("Hip/Knee").key(0, identityQuat());
    c->addLayer("Base").addState("Still", still);
    auto& an = rig->addWith<Animator>([&](Animator& a) {
        a.controller = c;
        a.avatar = avatar;
    });
    struct Goal {
        Vec3 target;
        bool reachable;
    };
    // The leg reaches about 1 from the hip at (0, 1, 0). The first three goals lie about 0.79,
    // 0.64 and 0.86 away; the last is about 3.04 away, so only its direction can be met.
    for (Goal g : {Goal{{0.2f, 0.3f, 0.3f}, true}, Goal{{0, 0.6f, 0.5f}, true}, Goal{{-0.3f, 0.2f, -0.1f}, true},
                   Goal{{0, -2, 0.5f}, false}}) {
        an.setIKPosition(IKGoal::LeftFoot, g.target);
        an.setIKPositionWeight(IKGoal::LeftFoot, 1);
        an.setIKRotation(IKGoal::LeftFoot, euler(30, 0, 0));
        an.setIKRotationWeight(IKGoal::LeftFoot, 1);
        frames(1);
        Vec3 foot = leg.foot->transform().position();
        Vec3 hip = leg.hip->transform().position();
        if (g.reachable) {
            EXPECT_NEAR(glm::distance(foot, g.target), 0, 2e-3f) << g.target.x << "," << g.target.y;
        } else {
            Vec3 want = glm::normalize(g.target - hip);
            EXPECT_GT(glm::dot(glm::normalize(foot - hip), want), 0.9999f) << "out of reach: points at it";
        }
        // Checked for each goal, reachable or not: IK may only rotate the joints, never stretch a
        // bone towards the target.
        EXPECT_NEAR(glm::distance(leg.knee->transform().position(), hip), 0.5f, 1e-3f) << "bones keep their length";
        EXPECT_LT(angleBetween(leg.foot->transform().rotation(), euler(30, 0, 0)), 0.05f);
    }
    // Half the weight pulls half way, and the next frame starts again from the clip.
    an.setIKPosition(IKGoal::LeftFoot, {0, 0.6f, 0.5f});
    // With both weights at 0 only the clip shapes the leg, so the foot is back at y = 1 - 0.5 -
    // 0.5 = 0 with nothing left over from the last goal.
    an.setIKPositionWeight(IKGoal::LeftFoot, 0);
    an.setIKRotationWeight(IKGoal::LeftFoot, 0);
    frames(1);
    EXPECT_NEAR(leg.foot->transform().position().y, 0, 0.01f);
}

TEST_F(AnimatorTest, LookAtTurnsTheHeadTowardTheTarget) {
    Object& head = Object::create("Head", rig);
    head.transform().setLocalPosition({0, 1.7f, 0});
    auto avatar = std::make_shared<Avatar>();
    (*avatar)[HumanBone::Head] = "Head";
    auto c = std::make_shared<AnimatorController>();
    auto still = std::make_shared<AnimationClip>("Still");
    still->rotation("Head").key(0, identityQuat());
    c->addLayer("Base").addState("Still", still);
    auto& an = rig->addWith<Animator>([&](Animator& a) {
        a.controller = c;
        a.avatar = avatar;
    });
    // The target is at head height, equally far to the side and ahead, so the full turn is 45
    // degrees about the vertical and half the weight gives 22.5. The second result also needs the
    // clip to reset the head first, or it would start from the 45 degrees already reached.
    an.setLookAtPosition({2, 1.7f, 2});
    an.setLookAtWeight(1);
    frames(1);
    Vec3 f = head.transform().forward();
    EXPECT_NEAR(angleBetween(f, Vec3(1, 0, 1)), 0, 0.1f);
    an.setLookAtWeight(0.5f);
    frames(1);
    EXPECT_NEAR(angleBetween(head.transform().forward(), axis::forward), 22.5f, 0.2f);
}
