#pragma once
// A drawing app shared by the tests of one suite, off screen at 960 × 540, for pictures to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/App.h"

namespace hy::contenttest {

/// Where pictures are saved.
inline std::string outDir() {
    const char* t = std::getenv("TMPDIR");
    return t && *t ? t : "/tmp";
}

struct OffscreenTest : ::testing::Test {
    static inline platform::App* app = nullptr;
    static void SetUpTestSuite() {
        platform::AppConfig c;
        c.width = 960;
        c.height = 540;
        app = new platform::App(c);
        if (!app->start()) {
            delete app;
            app = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }
};

}  // namespace hy::contenttest
