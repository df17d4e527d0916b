#pragma once
// A drawing app shared by the tests of one suite, off screen, for pictures and pixel checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace hy::testsupport {

/// Where pictures are saved.
inline std::string outDir() {
    const char* t = std::getenv("TMPDIR");
    return t && *t ? t : "/tmp";
}

/// Reads the frame just drawn into `rgba` (`width` by `height`) and saves it as outDir()/haulyard-NAME.png; false
/// when the frame cannot be read (then nothing is saved).
inline bool savedFrame(const std::string& name, std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!graphics::readFrame(rgba, width, height)) return false;
    EXPECT_TRUE(graphics::savePng(outDir() + "/haulyard-" + name + ".png"));
    return true;
}
inline bool savedFrame(const std::string& name) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    return savedFrame(name, rgba, width, height);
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

/// A sun casting soft shadows from `sunAngles` (degrees) and the main camera, which it returns.
inline Camera& sunAndCamera(Vec3 sunAngles = {48, 150, 0}) {
    Object& s = Object::create("Sun");
    Light& sun = s.add<Light>();
    sun.shadows = LightShadows::Soft;
    s.transform().setRotation(euler(sunAngles));
    renderSettings().sun = Ref<Light>(sun);
    Object& c = Object::create("Main Camera");
    c.tag = "MainCamera";
    return c.add<Camera>();
}

/// The ground of a picture: an object `name` drawing `mesh` in the plain lit material.
inline MeshRenderer& groundLook(MeshPtr mesh, const char* name = "Ground") {
    Object& g = Object::create(name);
    auto& r = g.add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.setSharedMaterial(Material::create("Ground", ShaderKind::Lit));
    return r;
}

/// An empty scene of that name drawn at graphics level 3, with the sun and the main camera it returns.
inline Camera& pictureScene(const char* name, Vec3 sunAngles = {48, 150, 0}) {
    log::resetErrorCount();
    quality::setLevel(3);
    scenes::add(name, 0, [](SceneBuild&) {});
    scenes::load(name);
    runtime::frame(0.016f);
    return sunAndCamera(sunAngles);
}

/// A test of pictures: skipped where there is no OpenGL ES 3, else an empty scene with the sun at `sunAngles`
/// and the main camera `cam` (see pictureScene), which `setScene` may then fill; the runtime is shut down and
/// the render settings reset after it.
template <int Width = 960, int Height = 540>
struct PictureTest : OffscreenTest<Width, Height> {
    Ref<Camera> cam;
    Vec3 sunAngles{48, 150, 0};
    void SetUp() override {
        if (!this->app) GTEST_SKIP() << "no OpenGL ES 3 context here";
        cam = Ref<Camera>(pictureScene("Pictures", sunAngles));
        setScene();
    }
    void TearDown() override {
        runtime::shutdown();
        renderSettings() = RenderSettings{};
    }
    virtual void setScene() {}
};

}  // namespace hy::testsupport
