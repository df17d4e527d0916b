// The chase view behind a tractor pulling its own trailer: the road just ahead of the cab shows over the
// trailer's body, and the cab stays in the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "content/levels/CargoVehicles.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/Trailer.h"

using namespace hy;

namespace {

struct Box {
    Mat4 toLocal;
    Vec3 lo, hi;
};

/// The solid boxes of `o` and its children, each in its own space.
void solidBoxes(Object& o, std::vector<Box>& out) {
    for (auto& b : o.getAllInChildren<BoxCollider>(true)) {
        if (b->isTrigger) continue;
        out.push_back({b->transform().worldToLocal(), b->center - b->size * 0.5f, b->center + b->size * 0.5f});
    }
}

/// Whether the segment from `a` to `b` passes through the box.
bool crosses(const Box& box, Vec3 a, Vec3 b) {
    const Vec3 p = Vec3(box.toLocal * Vec4(a, 1)), q = Vec3(box.toLocal * Vec4(b, 1));
    const Vec3 d = q - p;
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (p[i] < box.lo[i] || p[i] > box.hi[i]) return false;
            continue;
        }
        float u = (box.lo[i] - p[i]) / d[i], v = (box.hi[i] - p[i]) / d[i];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

struct RigView : hy::testing::PhysicsFixture, ::testing::WithParamInterface<content::cargo::TrailerKind> {
    void SetUp() override {
        PhysicsFixture::SetUp();
        ground(300);
    }
};

}  // namespace

TEST_P(RigView, TheRoadAheadOfTheCabShowsOverTheTrailer) {
    Ref<Object> rig =
        instantiate(content::cargo::tractorWithTrailerTemplate(GetParam()), {0, 0.05f, 0}, identityQuat());
    auto car = rig->get<vehicle::CarController>();
    auto adjusts = rig->getAll<CameraAdjust>();
    ASSERT_TRUE(car);
    ASSERT_EQ(adjusts.size(), 1u) << "one set of chase values, so that none is overwritten by another";
    Ref<Object> own = rig->findChild("OwnTrailer");
    ASSERT_TRUE(own);
    own->setActive(true);
    steps(20);
    ASSERT_TRUE(car->attachedTrailer) << "the trailer couples when shown";

    Object& camObj = Object::create("DrivingCamera");
    auto& chase = camObj.add<vehicle::DrivingCamera>();
    chase.playerCar = car;
    chase.tpsDistance = adjusts[0]->distance2;
    chase.tpsHeight = adjusts[0]->height2;
    chase.tpsPitchAngle = adjusts[0]->pitchAngle2;
    chase.tpsRotationDamping = adjusts[0]->rotDamping;
    steps(120);
    ASSERT_FALSE(chase.lookingBack());

    const Transform& t = car->transform();
    // The cab's front, from the tractor's own boxes; then the trailer's boxes join them.
    std::vector<Box> solid;
    solidBoxes(*rig, solid);
    float front = -std::numeric_limits<float>::max();
    for (auto& b : solid)
        for (int i = 0; i < 8; ++i) {
            const Vec3 c(i & 1 ? b.hi.x : b.lo.x, i & 2 ? b.hi.y : b.lo.y, i & 4 ? b.hi.z : b.lo.z);
            front = std::max(front, t.inverseTransformPoint(Vec3(glm::inverse(b.toLocal) * Vec4(c, 1))).z);
        }
    solidBoxes(car->attachedTrailer->object(), solid);
    const Vec3 eye = camObj.transform().position();
    const Quat toCam = glm::inverse(camObj.transform().rotation());
    const float halfV = chase.fieldOfView * 0.5f * kDeg2Rad;
    const float halfH = std::atan(std::tan(halfV) * 16.f / 9.f);
    auto inView = [&](Vec3 p) {
        const Vec3 l = toCam * (p - eye);
        return l.z > 0 && std::abs(std::atan2(l.y, l.z)) < halfV && std::abs(std::atan2(l.x, l.z)) < halfH;
    };
    auto seen = [&](Vec3 p) {
        if (!inView(p)) return false;
        for (auto& b : solid)
            if (crosses(b, eye, p)) return false;
        return true;
    };
    // The lane the truck drives in, from a rig's length ahead of the cab to well down the road (behind the
    // trailer the view used to hide the first 26 m).
    for (float ahead = 16; ahead <= 40; ahead += 2) {
        Vec3 p = t.transformPoint({0, 0, front + ahead});
        p.y = 0.05f;
        EXPECT_TRUE(seen(p)) << ahead << " m ahead of the cab";
    }
    // The cab's roof stays in the picture.
    EXPECT_TRUE(inView(t.transformPoint({0, 3.5f, front - 1}))) << "the cab";
    EXPECT_GT(eye.y, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RigView,
                         ::testing::Values(content::cargo::TrailerKind::Box, content::cargo::TrailerKind::Tank,
                                           content::cargo::TrailerKind::Double),
                         [](const auto& info) {
                             switch (info.param) {
                                 case content::cargo::TrailerKind::Box:
                                     return "Box";
                                 case content::cargo::TrailerKind::Tank:
                                     return "Tank";
                                 default:
                                     return "Double";
                             }
                         });
