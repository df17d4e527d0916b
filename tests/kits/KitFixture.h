#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace hy::kittest {

/// An empty scene with physics; each step is one 0.02 s frame.
struct KitFixture : ::testing::Test {
    void SetUp() override {
        log::resetErrorCount();
        scenes::add("KitEmpty", 0, [](SceneBuild&) {});
        scenes::load("KitEmpty");
        runtime::frame(0.02f);
        physics::install();
    }
    void TearDown() override {
        runtime::shutdown();
        EXPECT_EQ(log::errorCount(), 0) << log::lastError();
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) runtime::frame(0.02f);
    }
    /// A box: static with mass 0, else dynamic.
    static Object& box(const std::string& name, Vec3 pos, Vec3 size, float mass = 0, Quat rot = identityQuat()) {
        Object& o = Object::create(name);
        o.transform().setPose(pos, rot);
        o.add<BoxCollider>().size = size;
        if (mass > 0) o.add<Rigidbody>().mass = mass;
        return o;
    }
    static Object& ground(float half = 400) { return box("Ground", {0, -0.5f, 0}, {half * 2, 1, half * 2}); }
};

}  // namespace hy::kittest
