#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Graphics.h"
#include "engine/render/Quality.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace hy;

namespace {

std::string outDir() {
    const char* t = std::getenv("TMPDIR");
    return t && *t ? t : "/tmp";
}

struct Pixel {
    int r, g, b;
    int lum() const { return (r * 3 + g * 6 + b) / 10; }
};

/// An app with an off-screen 320 × 180 window, shared by the drawing tests.
struct Drawing : ::testing::Test {
    static inline platform::App* app = nullptr;
    static void SetUpTestSuite() {
        platform::AppConfig c;
        c.width = 640;
        c.height = 360;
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
    void SetUp() override {
        if (!app) GTEST_SKIP() << "no OpenGL ES 3 context here";
        log::resetErrorCount();
        quality::setLevel(3);
        scenes::add("Demo", 0, [](SceneBuild&) {});
        scenes::load("Demo");
        runtime::frame(0.016f);
    }
    void TearDown() override {
        runtime::shutdown();
        renderSettings() = RenderSettings{};
    }
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    void draw() {
        app->frame();
        ASSERT_TRUE(graphics::readFrame(px, w, h));
    }
    /// x, y from the top left.
    Pixel at(int x, int y) const {
        const uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

TEST_F(Drawing, DemoShowsSkyLitGroundAndShadows) {
    test::DemoScene d = test::buildDemo();
    draw();
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 360);
    EXPECT_TRUE(graphics::savePng(outDir() + "/haulyard-demo.png"));
    EXPECT_EQ(log::errorCount(), 0);

    // Sky at the top: blue over red.
    Pixel sky = at(320, 2);
    EXPECT_GT(sky.b, sky.r + 20) << sky.r << " " << sky.g << " " << sky.b;

    // Find the ground's shadow of the box at (-3, 1, 0): the sun shines along its forward, so the
    // shadow lies beyond the box on that side. Compare a ground point in it with one in the open.
    Camera& cam = *d.camera;
    Vec3 sunDir = d.sun->transform().forward();
    Vec3 along = glm::normalize(Vec3{sunDir.x, 0, sunDir.z});
    Vec3 inShadow = Vec3{-3, 0, 0} + along * 1.6f;
    Vec3 open = Vec3{-3, 0, 0} - along * 3.f + Vec3{0, 0, -3};
    auto sample = [&](Vec3 world) {
        Vec3 s = cam.worldToScreenPoint(world);
        return at(int(s.x), h - 1 - int(s.y));
    };
    Pixel shade = sample(inShadow), lit = sample(open);
    EXPECT_GT(lit.g, lit.b) << "lit ground should look green";
    EXPECT_LT(shade.lum() + 25, lit.lum()) << "shadow " << shade.lum() << " lit " << lit.lum();
    EXPECT_GT(shade.lum(), 20) << "sky light keeps shadows from going black";
    EXPECT_GT(graphics::stats().draws, 4);
    EXPECT_GT(graphics::stats().triangles, 40);
}

}  // namespace
