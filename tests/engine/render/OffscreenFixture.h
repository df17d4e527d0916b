#pragma once
// A drawing app shared by the tests of one suite, off screen, for pictures and pixel checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/App.h"

namespace hy::testsupport {

/// Where pictures are saved.
inline std::string outDir() {
    const char* t = std::getenv("TMPDIR");
    return t && *t ? t : "/tmp";
}

/// Starts the app before the suite's first test (leaves `app` null when there is no OpenGL ES 3).
template <int Width = 960, int Height = 540>
struct OffscreenTest : ::testing::Test {
    static inline platform::App* app = nullptr;
    static void SetUpTestSuite() {
        platform::AppConfig c;
        c.width = Width;
        c.height = Height;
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

}  // namespace hy::testsupport
