#include <gtest/gtest.h>

#include "content/world/District.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace hy;
using DistrictColliders = hy::testing::PhysicsFixture;

// The district's colliders: what a ray from above meets is what is drawn there.
TEST_F(DistrictColliders, RaysMeetRoadsPavementsBuildingsAndHills) {
    auto d = world::downtown();
    world::buildDistrict(d);
    runtime::frame(0.02f);
    auto down = [](float x, float z) {
        RaycastHit hit;
        bool ok = physics::raycast({x, 200, z}, {0, -1, 0}, hit, 400);
        return ok ? hit.point.y : -100.f;
    };
    EXPECT_NEAR(down(-40, 0), 0.f, 0.02f);       // Market Avenue
    EXPECT_NEAR(down(-40, -10), 0.15f, 0.02f);   // its pavement
    EXPECT_NEAR(down(0, 0), 0.f, 0.02f);         // a junction
    EXPECT_GT(down(-40, -20), 8.f);              // a building on the avenue
    EXPECT_NEAR(down(120, -60), 0.005f, 0.02f);  // the depot yard, at road level
    EXPECT_GT(down(0, -300), 1.f);               // the hills beyond
}
