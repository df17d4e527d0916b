#pragma once
// An empty scene for a test to build its objects in.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace hy::testsupport {

/// Loads an empty scene of that name and build index and runs its first frame.
inline void loadEmptyScene(const char* name = "Empty", int buildIndex = 0) {
    scenes::add(name, buildIndex, [](SceneBuild&) {});
    scenes::load(name);
    runtime::frame(0.02f);
}

/// A test on an empty scene that logs no error; the runtime is shut down when it ends.
struct EmptySceneTest : ::testing::Test {
    void SetUp() override {
        log::resetErrorCount();
        loadEmptyScene();
    }
    void TearDown() override {
        runtime::shutdown();
        EXPECT_EQ(log::errorCount(), 0) << log::lastError();
    }
    /// Runs `n` frames of `dt` seconds.
    static void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) runtime::frame(dt);
    }
};

}  // namespace hy::testsupport
