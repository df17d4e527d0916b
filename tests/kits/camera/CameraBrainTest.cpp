/*
 * Runs a camera brain over virtual cameras in an empty scene and checks the real camera it drives.
 * A test puts the brain on one object, describes wanted views on others, advances whole frames,
 * then reads the real object's transform and lens. At 0.02 s a frame, the frame counts are times,
 * so the expected values depend on that step. The tests cover choosing and blending by priority,
 * damped following, and an orbit steered by an input source.
 */
#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "kits/camera/CameraBrain.h"
#include "kits/camera/FreeLookCamera.h"

using namespace hy;
using namespace hy::cam;

namespace {
struct CameraBrainTest : testsupport::EmptySceneTest {
    void TearDown() override {
        // The free-look test installs a lambda that captures its own locals by reference. They are
        // gone once the test body returns, so the source is cleared before the base teardown runs.
        setInputSource(nullptr);
        EmptySceneTest::TearDown();
    }
    /// A fixed virtual camera at `pos` looking along +z.
    static VirtualCamera& fixed(const char* name, Vec3 pos, int priority, float fov = 60) {
        Object& o = Object::create(name);
        o.transform().setPosition(pos);
        return o.addWith<VirtualCamera>([&](VirtualCamera& v) {
            v.priority = priority;
            v.lens.fieldOfView = fov;
        });
    }
};
}  // namespace

TEST_F(CameraBrainTest, TheHighestPriorityLiveCameraWinsAndTheBrainBlendsToIt) {
    Object& real = Object::create("Main Camera");
    auto& camera = real.add<Camera>();
    auto& brain = real.addWith<CameraBrain>([](CameraBrain& b) { b.blendTime = 1; });
    auto& low = fixed("Low", {0, 0, 0}, 5, 40);
    frames(1);
    EXPECT_EQ(brain.activeCamera(), Ref<VirtualCamera>(low));
    EXPECT_FALSE(brain.isBlending()) << "the first camera is a cut";
    EXPECT_FLOAT_EQ(camera.fieldOfView, 40);

    auto& high = fixed("High", {10, 0, 0}, 20, 80);
    // 25 frames are 0.5 s of the 1 s blend, so x lies midway between 0 and 10 and the field of
    // view midway between 40 and 80. The tolerances leave room for a frame's difference in where
    // the blend starts.
    frames(25);  // half of the blend
    EXPECT_EQ(brain.activeCamera(), Ref<VirtualCamera>(high));
    EXPECT_TRUE(brain.isBlending());
    EXPECT_NEAR(real.transform().position().x, 5, 0.3f) << "eased halfway";
    EXPECT_NEAR(camera.fieldOfView, 60, 2);
    // Brings the total to 55 frames, or 1.1 s, just past the end of the blend.
    frames(30);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_FLOAT_EQ(real.transform().position().x, 10);

    high.object().setActive(false);  // no longer live: back to the lower one
    brain.cut();
    frames(1);
    EXPECT_EQ(brain.activeCamera(), Ref<VirtualCamera>(low));

    auto& tie = fixed("Tie", {3, 0, 0}, 5);
    // Must be set before the next frame: with the 1 s blend still in force, one frame would leave
    // x close to 0 instead of at 3.
    brain.blendTime = 0;
    frames(1);
    EXPECT_EQ(brain.activeCamera(), Ref<VirtualCamera>(tie)) << "on a tie the latest enabled wins";
    EXPECT_FLOAT_EQ(real.transform().position().x, 3) << "blend time 0 cuts";
}

TEST_F(CameraBrainTest, FollowLagsByItsDampingAndLooksAtTheTarget) {
    Object& target = Object::create("Target");
    Object& real = Object::create("Main Camera");
    real.add<CameraBrain>();
    auto& v = Object::create("Follow").addWith<VirtualCamera>([&](VirtualCamera& c) {
        c.follow = target.ref();
        c.lookAt = target.ref();
        c.followOffset = {0, 2, -5};
        c.positionDamping = {0.5f, 0.5f, 0.5f};
        c.lookAtOffset = {0, 0, 0};
        c.aimDamping = 0;
    });
    frames(1);
    // The target sits unrotated at the origin, so the offset is itself the expected position,
    // reached on the first frame despite the damping.
    EXPECT_NEAR(glm::distance(real.transform().position(), Vec3(0, 2, -5)), 0, 1e-4f);
    target.transform().setPosition({4, 0, 0});
    frames(1);
    float x1 = real.transform().position().x;
    EXPECT_GT(x1, 0.f);
    EXPECT_LT(x1, 2.f) << "damped, not snapped";
    frames(50);  // twice the damping time
    EXPECT_NEAR(real.transform().position().x, 4, 0.01f);
    Vec3 toTarget = glm::normalize(target.transform().position() - real.transform().position());
    EXPECT_GT(glm::dot(real.transform().forward(), toTarget), 0.999f);

    // A quarter turn takes the offset (0, 2, -5) to (-5, 2, 0). Added to the target at (4, 0, 0),
    // that puts the camera at x = -1, z = 0. Without the snap, damping would leave it short of
    // there after one frame.
    target.transform().setRotation(euler(0, 90, 0));  // heading +x: the offset turns with it
    v.snap();
    frames(1);
    EXPECT_NEAR(real.transform().position().x, -1, 1e-3f);
    EXPECT_NEAR(real.transform().position().z, 0, 1e-3f);
}

TEST_F(CameraBrainTest, FreeLookOrbitsOnItsAxesFromInput) {
    Object& target = Object::create("Target");
    Object& real = Object::create("Main Camera");
    real.add<CameraBrain>();
    float mouseX = 0, mouseY = 0;
    // Captured by reference, so assigning mouseX or mouseY below changes what later frames read
    // without installing a new source.
    setInputSource([&](const std::string& n) { return n == "Mouse X" ? mouseX : n == "Mouse Y" ? mouseY : 0.f; });
    auto& fl = Object::create("FreeLook").addWith<FreeLookCamera>([&](FreeLookCamera& c) {
        c.follow = target.ref();
        c.lookAtOffset = {0, 0, 0};
        c.aimDamping = 0;
        // With no ramp up or down, the angle turned is simply speed times time, which the 90
        // degree check relies on.
        c.xAxis.accelTime = c.xAxis.decelTime = 0;
        c.yAxis.accelTime = c.yAxis.decelTime = 0;
    });
    frames(1);
    Vec3 p = real.transform().position();
    EXPECT_NEAR(p.y, fl.middleRig.height, 1e-3f);
    EXPECT_NEAR(glm::length(Vec2(p.x, p.z)), fl.middleRig.radius, 1e-3f);
    EXPECT_LT(p.z, 0.f) << "behind the target at x = 0";

    mouseX = 0.5f;  // 150 degrees a second
    frames(30);     // 0.6 s: 90 degrees round to the target's left
    mouseX = 0;
    frames(1);
    EXPECT_NEAR(fl.xAxis.value, 90, 1.5f);
    p = real.transform().position();
    EXPECT_NEAR(p.x, -fl.middleRig.radius, 0.1f);

    mouseX = 1;
    // Even at the earlier 150 degrees a second, 1.2 s would carry 90 to 270, so staying in range
    // proves the wrap. The range is half open: -180 is allowed, 180 is not.
    frames(60);  // wraps inside its range
    EXPECT_GE(fl.xAxis.value, -180.f);
    EXPECT_LT(fl.xAxis.value, 180.f);

    mouseX = 0;
    mouseY = 1;
    frames(50);  // Y clamps at the top ring
    EXPECT_FLOAT_EQ(fl.yAxis.value, 1);
    EXPECT_NEAR(real.transform().position().y, fl.topRig.height, 1e-3f);
    Vec3 toTarget = glm::normalize(target.transform().position() - real.transform().position());
    EXPECT_GT(glm::dot(real.transform().forward(), toTarget), 0.999f);
    EXPECT_EQ(log::errorCount(), 0);
}
