// The equipment levels' machines: the pose the first crane levels' help moves the mobile or the tower crane
// into puts the hook over the target, near or far, ahead, beside or behind; levels' pieces alike share a mesh.
#include <gtest/gtest.h>

#include "content/levels/EquipmentVehicles.h"
#include "content/levels/LevelKit.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/vehicles/controllers/MobileCraneController.h"

using namespace hy;

namespace {

struct MobileCraneReach : hy::testing::PhysicsFixture {
    void SetUp() override {
        PhysicsFixture::SetUp();
        ground(200);
    }
};

}  // namespace

TEST_F(MobileCraneReach, PutsTheBoomTipOverEachTarget) {
    Object& level = Object::create("Level");
    const content::levels::Pose at{{12, 0, -5}, 30};
    MobileCraneController& crane = content::equipment::mobileCrane(level, at);
    runtime::frame(0.02f);
    Ref<Object> tip = crane.object().findDeep("BoomTip");
    ASSERT_TRUE(tip && crane.body && crane.arm1 && crane.arm2 && crane.arm3 && crane.arm4);
    const Quat turn = euler(0, at.yaw, 0);
    // In the crane's own space: close by (the boom raised steeply), a middling reach, the boom run right
    // out, beside the cab and behind the carrier.
    for (Vec3 local : {Vec3(-4.5f, 0, 1), Vec3(-6.5f, 0, -1.8f), Vec3(6, 0, 12), Vec3(14, 0, 2), Vec3(0, 0, -14)}) {
        const Vec3 target = at.position + turn * local;
        const auto p = content::equipment::mobileCraneReach(at, target);
        EXPECT_GE(p.d, crane.arm1DownLimit);
        EXPECT_LE(p.d, crane.arm1UpLimit);
        EXPECT_GE(p.a, crane.arm2BackwardLimit - 1e-4f);
        EXPECT_LE(p.a, crane.arm2ForwardLimit + 1e-4f);
        EXPECT_LE(p.c, crane.arm4ForwardLimit + 1e-4f);
        crane.arm2->transform().setLocalPosition({p.a, 0, 0});
        crane.arm3->transform().setLocalPosition({p.b, 0, 0});
        crane.arm4->transform().setLocalPosition({p.c, 0, 0});
        crane.arm1->transform().setLocalRotation(euler(0, 0, p.d));
        crane.body->transform().setLocalRotation(euler(0, p.e, 0));
        Vec3 miss = tip->transform().position() - target;
        miss.y = 0;
        EXPECT_LT(glm::length(miss), 0.6f) << "target " << local.x << ", " << local.z;
        EXPECT_GT(tip->transform().position().y, 3.f) << "the tip stays up over the ground";
    }
}

TEST_F(MobileCraneReach, PutsTheTowerCranesHookOverEachTarget) {
    Object& level = Object::create("Level");
    const content::levels::Pose at{{-20, 0, 8}, -40};
    MobileCraneController& crane = content::equipment::towerCrane(level, at, -60);
    runtime::frame(0.02f);
    Ref<Object> top = crane.object().findDeep("RopeTop");
    ASSERT_TRUE(top && crane.body && crane.upDownObject);
    const Quat turn = euler(0, at.yaw, 0);
    // Near the mast, far out, on either side and behind the crane's front.
    for (Vec3 local : {Vec3(3, 0, 4), Vec3(0, 0, 20), Vec3(-15, 0, 6), Vec3(12, 0, -9), Vec3(-2, 0, -18)}) {
        const Vec3 target = at.position + turn * local;
        const Vec3 r = content::equipment::towerCraneReach(at, target);
        EXPECT_GE(r.z, crane.downlimitValue);
        EXPECT_LE(r.z, crane.uplimitValue);
        // As the help moves it.
        crane.body->transform().setLocalRotation(euler(Vec3(r.x, -90, -90)));
        crane.upDownObject->transform().setLocalPosition({0, r.z, 0});
        Vec3 miss = top->transform().position() - target;
        miss.y = 0;
        EXPECT_LT(glm::length(miss), 0.6f) << "target " << local.x << ", " << local.z;
        EXPECT_GT(top->transform().position().y, 15.f) << "the slewing unit stays upright";
    }
}

// Levels' pieces of the same name and triangles share one mesh while one lives; a piece of other colours or
// another name has its own.
TEST(LevelMeshes, PiecesAlikeShareOneMesh) {
    auto piece = [](Color c) {
        models::MeshBuilder b;
        b.color = c;
        models::box(b, {0, 0, 0}, {1, 2, 1}, 0.05f);
        return b;
    };
    MeshPtr first = content::levels::sharedMesh(piece({1, 0, 0, 1}), "Beacon");
    EXPECT_EQ(content::levels::sharedMesh(piece({1, 0, 0, 1}), "Beacon"), first);
    EXPECT_NE(content::levels::sharedMesh(piece({0, 1, 0, 1}), "Beacon"), first);
    EXPECT_NE(content::levels::sharedMesh(piece({1, 0, 0, 1}), "Ring"), first);
    const std::vector<Vec3> positions = first->positions;
    first.reset();
    MeshPtr again = content::levels::sharedMesh(piece({1, 0, 0, 1}), "Beacon");
    EXPECT_EQ(again->positions, positions);
    EXPECT_EQ(again.use_count(), 1) << "made anew once the first went";
}
