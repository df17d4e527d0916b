// A 3D view drawn at a lower render scale, stretched over the screen with the UI over it.
#include <gtest/gtest.h>

#include "engine/render/OffscreenFixture.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "engine/render/DemoScene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Ui.h"

using namespace hy;

namespace {

struct StretchedView : testsupport::PictureTest<640, 360> {
    void setScene() override { ui::install(); }
    void TearDown() override {
        quality::setRenderScale(0);
        ui::uninstall();
        PictureTest::TearDown();
    }
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    /// Draws a frame at `scale` and reads it back, top row first.
    std::vector<uint8_t> picture(float scale) {
        quality::setRenderScale(scale);
        app->frame();
        EXPECT_TRUE(graphics::readFrame(px, w, h));
        return px;
    }
    /// Red at x, y from the top left.
    int red(int x, int y) const { return px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
    int green(int x, int y) const { return px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 1]; }
};

TEST_F(StretchedView, FillsTheScreenTheRightWayUpUnderTheUi) {
    cam->clear = CameraClear::SolidColor;
    cam->backgroundColor = {0, 0, 0, 1};
    renderSettings().fog = false;
    // A white wall over the upper half of the view, black below it.
    Object& wall = Object::create("Wall");
    wall.addWith<MeshRenderer>([](MeshRenderer& r) {
        r.mesh = test::boxMesh({6, 6, 0.01f}, {1, 1, 1, 1});
        r.setSharedMaterial(Material::create("White", ShaderKind::Unlit));
    });
    wall.transform().setPosition({0, 3, 2});
    Object& canvas = Object::create("Canvas");
    canvas.add<Canvas>().referenceResolution = {640, 360};
    // A green box 10..110 across and 10..70 down from the top left, its corners rounded by its mask.
    Object& box = ui::node("Box", canvas);
    ui::rectOf(box).setAnchor({0, 1}, {100, 60}, {10, -10});
    box.add<Image>().cornerRadius = 20;
    box.add<Mask>().showMaskGraphic = false;
    Object& inside = ui::node("Inside", box);
    ui::rectOf(inside).stretch();
    inside.add<Image>().color = {0, 1, 0, 1};

    // Half the size: each of the view's pixels fills a square of the screen's.
    const std::vector<uint8_t> half = picture(0.5f);
    EXPECT_EQ(graphics::stats().renderWidth, 320);
    EXPECT_GT(red(w / 2, 5), 240) << "the wall at the top";
    EXPECT_LT(red(w / 2, h - 5), 10) << "the black below";
    EXPECT_GT(green(60, 40), 240) << "the box's middle";
    EXPECT_LT(red(60, 40), 10);
    EXPECT_LT(red(60, 11), 10) << "the box's top edge, between its corners";
    EXPECT_GT(red(11, 11), 240) << "the wall shows where the mask's round corners cut the box";
    EXPECT_GT(red(108, 68), 240);

    // What the window shows is the picture read back, the right way up.
    const size_t row = size_t(w) * 4;
    auto windowShows = [&](const std::vector<uint8_t>& picture) {
        std::vector<uint8_t> window(picture.size());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
        for (int y = 0; y < h; ++y)
            for (size_t x = 0; x < row; x += 4)
                ASSERT_EQ(std::memcmp(&window[size_t(h - 1 - y) * row + x], &picture[size_t(y) * row + x], 3), 0)
                    << "window pixel " << x / 4 << ", " << y << " from the top";
    };
    windowShows(half);

    // Three quarters of the size, which the screen is not a whole number of times larger than: the wall's edge
    // falls where the view's nearest pixel has it, and the UI over the flat wall is the same to the pixel.
    const std::vector<uint8_t> most = picture(0.75f);
    EXPECT_EQ(graphics::stats().renderWidth, 480);
    windowShows(most);
    for (int y = 0; y < 90; ++y)
        for (size_t x = 0; x < 130 * 4; ++x)
            ASSERT_EQ(most[size_t(y) * row + x], half[size_t(y) * row + x]) << "at " << x / 4 << ", " << y;
    int edge = 0;
    while (edge < h && red(w / 2, edge) > 128) ++edge;
    EXPECT_NEAR(edge, h / 2, 2) << "the wall's lower edge";
    for (int x = 0; x < w; x += 7) {
        EXPECT_GT(red(x, edge - 1), 240) << "at " << x;
        EXPECT_LT(red(x, edge), 10) << "at " << x;
    }
    EXPECT_EQ(log::errorCount(), 0);
}

}  // namespace
