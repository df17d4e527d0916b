#include "PhysicsFixture.h"

using namespace hy;
using hy::testing::PhysicsFixture;

namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, BoxFallsAndRestsOnGround) {
    ground();
    Object& b = box("crate", {0, 3, 0}, {1, 1, 1}, 10);
    steps(150);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(b.get<Rigidbody>()->velocity()), 0.05f);
}

}  // namespace
