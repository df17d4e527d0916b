/*
 * Gives physics tests an empty scene with physics installed, and helpers that build boxes and
 * advance time. The helpers are static, so free functions can call them too.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace hy::testing {

/// An empty scene; steps run through the frame loop at 0.02 s a frame.
struct PhysicsFixture : testsupport::EmptySceneTest {
    void SetUp() override {
        EmptySceneTest::SetUp();
        physics::install();
    }
    void TearDown() override {
        EmptySceneTest::TearDown();
        // The layer matrix outlives the scene, so every pair is allowed again for the next test.
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) physics::setLayerCollision(a, b, true);
    }
    static void steps(int n) { frames(n); }
    static Object& box(const std::string& name, Vec3 pos, Vec3 size, float mass = 0, Quat rot = identityQuat()) {
        Object& o = Object::create(name);
        o.transform().setPose(pos, rot);
        auto& c = o.add<BoxCollider>();
        c.size = size;
        // Without a mass the box gets no Rigidbody and stays a static collider, as the ground
        // does.
        if (mass > 0) o.add<Rigidbody>().mass = mass;
        return o;
    }
    static Object& ground(float half = 50) { return box("ground", {0, -0.5f, 0}, {half * 2, 1, half * 2}); }
};

}  // namespace hy::testing
