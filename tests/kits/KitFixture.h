#pragma once
#include "engine/physics/PhysicsFixture.h"

namespace hy::kittest {

/// The physics tests' empty scene with physics, on wider ground; each step is one 0.02 s frame.
struct KitFixture : hy::testing::PhysicsFixture {
    static Object& ground(float half = 400) { return box("Ground", {0, -0.5f, 0}, {half * 2, 1, half * 2}); }
};

}  // namespace hy::kittest
