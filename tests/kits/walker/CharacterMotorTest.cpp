// The on-foot character on the physics: walking, running, crouching, jumping, kerbs, steps and slopes.
#include "engine/input/Input.h"
#include "kits/KitFixture.h"
#include "kits/walker/CharacterMotor.h"
#include "kits/walker/FollowCamera.h"
#include "kits/walker/PlayerWalkInput.h"

using namespace hy;
using namespace hy::walker;

namespace {

// Steps a CharacterMotor through the physics and checks how far, how high and which way it goes,
// and what it passes on to an Animator and a FollowCamera. The walking tests spawn it 5 cm above
// the ground, give it some steps to land, then measure with distanceAfter, which writes the input
// before each step. A step is 0.02 s, so 100 steps are 2 s. PlayerWalkInput is tested apart from
// the motor, from plain numbers and from injected keys.
struct Walker : kittest::KitFixture {
    // The position is set before the motor is added, so the motor never starts out at the origin.
    CharacterMotor& spawn(Vec3 at) {
        Object& o = Object::create("Walker");
        o.transform().setPosition(at);
        return o.add<CharacterMotor>();
    }
    /// The camera that follows `m` on foot, from straight behind at `pitch` degrees.
    static FollowCamera& footCamera(CharacterMotor& m, float pitch) {
        return Object::create("FootCamera").addWith<FollowCamera>([&](FollowCamera& c) {
            c.target = m.objectRef();
            c.yaw = 0;
            c.pitch = pitch;
        });
    }
    // Returns the straight distance between the first and last positions, so walking out and back
    // would count as nothing. Height is left out, so a climb does not add to it.
    static float distanceAfter(CharacterMotor& m, WalkerInput in, int n) {
        Vec3 start = m.transform().position();
        for (int i = 0; i < n; ++i) {
            m.input = in;
            steps(1);
        }
        Vec3 d = m.transform().position() - start;
        return glm::length(Vec2(d.x, d.z));
    }
};

TEST_F(Walker, WalksRunsAndCrouchesAtTheirSpeeds) {
    ground();
    CharacterMotor& m = spawn({0, 0.05f, 0});
    steps(20);
    EXPECT_TRUE(m.onGround);
    // The values in braces are move, run, crouch and jump, in that order.
    float walk = distanceAfter(m, {{0, 1}, false, false, false}, 100);
    float run = distanceAfter(m, {{0, 1}, true, false, false}, 100);
    distanceAfter(m, {{0, 1}, false, true, false}, 25);  // slows down from the run
    float crouch = distanceAfter(m, {{0, 1}, false, true, false}, 100);
    EXPECT_NEAR(walk, m.walkSpeed * 2, 0.4f);
    EXPECT_NEAR(run, m.runSpeed * 2, 0.8f);
    EXPECT_NEAR(crouch, m.crouchSpeed * 2, 0.4f);
    EXPECT_TRUE(m.crouching);
    // It faces where it walks, and stands still when let go.
    float side = distanceAfter(m, {{1, 0}, false, false, false}, 60);
    EXPECT_GT(side, 1.f);
    EXPECT_NEAR(m.transform().eulerAngles().y, 90, 5);
    // These 25 steps let it come to a halt, so that the next check measures standing still and not
    // the last of the walk.
    distanceAfter(m, {}, 25);
    EXPECT_NEAR(distanceAfter(m, {}, 50), 0, 0.02f);
    EXPECT_NEAR(m.transform().position().y, 0, 0.05f);
}

TEST_F(Walker, JumpsAndLands) {
    ground();
    CharacterMotor& m = spawn({0, 0.05f, 0});
    steps(20);
    m.input.jump = true;
    float top = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // The height is sampled after every step because the top of the jump falls somewhere
        // within the loop.
        top = std::max(top, m.transform().position().y);
    }
    EXPECT_GT(top, 0.7f);
    EXPECT_LT(top, 1.5f);
    EXPECT_TRUE(m.onGround);
    EXPECT_NEAR(m.transform().position().y, 0, 0.05f);
}

TEST_F(Walker, ClimbsKerbsAndStepsButNotWalls) {
    struct Row {
        float height;
        bool climbs;
    };
    for (Row r : {Row{0.12f, true}, Row{0.3f, true}, Row{0.6f, false}}) {
        ground();
        // The centre at z 12 with a depth of 20 puts the front face at z = 2, and lifting the box
        // by half its height puts its top at exactly r.height. A walker that is stopped therefore
        // stays short of about 2, while one past 2.5 is well up on it.
        box("Kerb", {0, r.height * 0.5f, 12}, {6, r.height, 20});
        CharacterMotor& m = spawn({0, 0.05f, 0});
        steps(10);
        distanceAfter(m, {{0, 1}, false, false, false}, 150);
        float z = m.transform().position().z;
        if (r.climbs) {
            EXPECT_GT(z, 2.5f) << "step of " << r.height;
            EXPECT_NEAR(m.transform().position().y, r.height, 0.06f) << "step of " << r.height;
        } else {
            EXPECT_LT(z, 2.1f) << "wall of " << r.height;
        }
        // Each row needs an empty world, or the next kerb and walker would overlap the last ones.
        // Setting up again also after the last row leaves the fixture in the state its own ending
        // expects.
        runtime::shutdown();
        SetUp();
    }
}

TEST_F(Walker, WalksUpSlopesAndStandsOnThem) {
    ground();
    // A 20° ramp rising toward +z from z = 2.
    float len = 10, deg = 20;
    Quat tilt = euler(-deg, 0, 0);
    // The first part is the middle of the ramp's top face, 5 m up the slope: y = 1.71, z = 2 +
    // 4.70. The tilted offset then sinks the box by half its thickness along its own normal, so
    // that the top face, not the box's centre line, meets the ground at z = 2.
    Vec3 c = Vec3(0, std::sin(deg * kDeg2Rad) * len * 0.5f, 2 + std::cos(deg * kDeg2Rad) * len * 0.5f) +
             tilt * Vec3(0, -0.5f, 0);
    box("Ramp", c, {4, 1, len}, 0, tilt);
    CharacterMotor& m = spawn({0, 0.05f, 0});
    steps(10);
    distanceAfter(m, {{0, 1}, false, false, false}, 200);
    Vec3 p = m.transform().position();
    // On a 20 degree slope a height of 1 m is reached about 2.75 m past the foot of the ramp.
    EXPECT_GT(p.y, 1.0f) << "climbed the ramp";
    distanceAfter(m, {}, 25);
    Vec3 before = m.transform().position();
    distanceAfter(m, {}, 150);
    EXPECT_LT(glm::length(m.transform().position() - before), 0.05f) << "does not slide down";
}

TEST(WalkInput, MovesRelativeToTheView) {
    // A heading of 90 turns straight ahead, {0, 1}, into {1, 0}.
    WalkerInput ahead = PlayerWalkInput::make({0, 1}, 90, false, false, false);
    EXPECT_NEAR(ahead.move.x, 1, 1e-5f);
    EXPECT_NEAR(ahead.move.y, 0, 1e-5f);
    WalkerInput right = PlayerWalkInput::make({1, 0}, 0, true, true, true);
    EXPECT_NEAR(right.move.x, 1, 1e-5f);
    EXPECT_TRUE(right.run && right.crouch && right.jump);
    // {3, 4} has length 5 and must come out as 1; the 30 degree turn does not alter the length.
    EXPECT_NEAR(glm::length(PlayerWalkInput::make({3, 4}, 30, false, false, false).move), 1, 1e-5f);
}

TEST_F(Walker, TheKeysDirectionIsWhatTheHeldWalkingKeysAskFor) {
    using input::Key;
    for (Key k : {Key::W, Key::D, Key::Left}) input::inject::keyDown(k);  // right and left cancel out
    steps(1);
    EXPECT_EQ(PlayerWalkInput::keyDirection(), Vec2(0, 1));
    input::inject::keyUp(Key::W);
    // D and Left are still held and still cancel, so only the y part flips, from 1 to -1.
    input::inject::keyDown(Key::Down);
    steps(1);
    EXPECT_EQ(PlayerWalkInput::keyDirection(), Vec2(0, -1));
    for (Key k : {Key::D, Key::Left, Key::Down}) input::inject::keyUp(k);
    steps(1);
    EXPECT_EQ(PlayerWalkInput::keyDirection(), Vec2(0, 0));
}

}  // namespace

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

namespace {

TEST_F(Walker, HandsItsStateToAnAnimatorThatHasTheParameters) {
    ground();
    CharacterMotor& m = spawn({0, 0.05f, 0});
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->addFloat("Forward");
    ctrl->addBool("Crouch");
    ctrl->addBool("OnGround");  // no "Turn" or "Jump": those are skipped quietly
    // The Animator sits on a child, so the motor's state has to reach below its own object.
    Object& model = Object::create("Model", &m.object());
    Animator& anim = model.addWith<Animator>([&](Animator& a) { a.controller = ctrl; });
    steps(10);
    EXPECT_TRUE(anim.getBool("OnGround"));
    distanceAfter(m, {{0, 1}, true, false, false}, 60);
    EXPECT_GT(anim.getFloat("Forward"), 0.8f);
    distanceAfter(m, {{0, 1}, false, true, false}, 30);
    EXPECT_TRUE(anim.getBool("Crouch"));
    EXPECT_LT(anim.getFloat("Forward"), 0.3f);
}

TEST_F(Walker, FollowCameraOrbitsBehindAndKeepsOutOfWalls) {
    ground();
    CharacterMotor& m = spawn({0, 0.05f, 0});
    FollowCamera& cam = footCamera(m, 0);
    steps(10);
    Vec3 p = cam.transform().position();
    EXPECT_NEAR(p.z, -cam.distance, 0.05f) << "behind, looking along the view's heading";
    EXPECT_NEAR(p.y, cam.height, 0.05f);
    // look() takes a share of a turn and not degrees: 0.75 gives 90, so 1 would be 120. Behind a
    // view heading of 90 is -x.
    cam.look({0.75f, 0});  // a quarter turn
    steps(2);
    EXPECT_NEAR(cam.viewYaw(), 90, 1e-3f);
    EXPECT_NEAR(cam.transform().position().x, -cam.distance, 0.05f);
    cam.look({0, -10});
    EXPECT_FLOAT_EQ(cam.pitch, cam.maxPitch) << "pitch is clamped";
    // A wall 2 m behind pulls the camera in front of it.
    cam.look({-0.75f, 0});
    cam.pitch = 0;
    // The wall spans z from -3 to -2, so its near face is at -2.
    box("Wall", {0, 2, -2.5f}, {10, 4, 1});
    steps(2);
    EXPECT_GT(cam.transform().position().z, -2.0f - 0.01f);
    EXPECT_LT(cam.transform().position().z, 0);
}

// Leaning on something behind: a lorry's side (taller than the camera can look over) or a car's (lower),
// the camera neither enters the walker's own head nor the body it leans on.
TEST_F(Walker, FollowCameraKeepsOutOfTheWalkerAndWhatItLeansOn) {
    ground();
    for (float top : {4.2f, 1.5f}) {
        SCOPED_TRACE(top);
        CharacterMotor& m = spawn({0, 0.05f, 0});
        FollowCamera& cam = footCamera(m, 14);
        // The centre lies half the depth beyond the radius, which puts the near face right against
        // the walker's back.
        Object& side = box("Side", {0, top / 2, -(m.radius + 1.25f)}, {6, top, 2.5f});
        steps(20);
        for (int turn = 0; turn < 3; ++turn) {
            const Vec3 p = cam.transform().position();
            const Vec3 head = m.transform().position() + Vec3(0, cam.height, 0);
            const Bounds b = side.get<BoxCollider>()->bounds();
            // The comparisons are strict, so a camera exactly on a face counts as outside.
            const bool inside = p.x > b.min().x && p.x < b.max().x && p.y > b.min().y && p.y < b.max().y &&
                                p.z > b.min().z && p.z < b.max().z;
            EXPECT_FALSE(inside) << "in the body it leans on, turn " << turn;
            // Out of the head and body: above the head, or at least the nearest distance away.
            const Vec2 across{p.x - head.x, p.z - head.z};
            EXPECT_TRUE(p.y > head.y + 0.3f || glm::length(p - head) >= 1.15f)
                << "in the walker's own body, turn " << turn << ": " << glm::length(p - head) << " m from the head";
            // Getting clear must not be done by backing off: across the ground the camera stays
            // within its normal distance.
            EXPECT_LT(glm::length(across), cam.distance + 0.05f);
            cam.look({0.1f, 0});  // a little to the side each time
            steps(5);
        }
        // The next height uses the same spot, so all three objects must be gone first; the steps
        // after this let the removal take effect.
        Object::destroy(side.ref());
        Object::destroy(cam.objectRef());
        Object::destroy(m.objectRef());
        steps(2);
    }
}

// Walking along a lorry's flank: the camera stands off from it, to the side that has room, still looking at the
// walker, and comes back behind once the flank has gone.
TEST_F(Walker, FollowCameraStandsOffAFlankBeside) {
    ground();
    CharacterMotor& m = spawn({0, 0.05f, 0});
    FollowCamera& cam = footCamera(m, 14);
    const float flank = 0.6f;  // m to the walker's right
    // The near face is at x = 0.6 and the box runs from z = -8 to 4, so it flanks both the walker
    // and the space behind, where the camera goes.
    Object& side = box("Lorry", {flank + 1.25f, 1.75f, -2}, {2.5f, 3.5f, 12});
    steps(60);
    Vec3 p = cam.transform().position();
    const Vec3 head = m.transform().position() + Vec3(0, cam.height, 0);
    // Straight behind, at x = 0, the camera would be only 0.6 m from the flank, so it must have
    // moved past x = -0.4, away from it.
    EXPECT_GT(flank - p.x, 1.0f) << "beside the flank, " << flank - p.x << " m from it";
    // A dot product of 0.999 allows about 2.6 degrees off the line to the head.
    EXPECT_GT(glm::dot(cam.transform().forward(), glm::normalize(head - p)), 0.999f) << "looking at the walker";
    // The pitch of 14 alone shortens the distance along z to 0.97 of its length, so 0.9 leaves
    // little room for swinging round or closing in.
    EXPECT_LT(p.z, -cam.distance * 0.9f) << "still behind";
    Object::destroy(side.ref());
    steps(90);
    p = cam.transform().position();
    EXPECT_NEAR(p.x, 0, 0.05f) << "behind again in the open";
}

}  // namespace
