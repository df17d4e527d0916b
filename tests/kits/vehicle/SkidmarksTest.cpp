// The shared skid-mark mesh: strips, spacing, the ring of sections, clearing, and how the marks draw.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "kits/vehicle/Skidmarks.h"

using namespace hy;
using namespace hy::vehicle;

namespace {

struct Marks : ::testing::Test {
    Skidmarks* marks = nullptr;
    void SetUp() override {
        scenes::add("MarksEmpty", 0, [](SceneBuild&) {});
        scenes::load("MarksEmpty");
        runtime::frame(0.02f);
        marks = &Object::create("Skidmarks").add<Skidmarks>();
    }
    void TearDown() override { runtime::shutdown(); }
};

TEST_F(Marks, AStripJoinsSectionsAtLeastItsSpacingApart) {
    const Vec3 up{0, 1, 0};
    int a = marks->addSkidMark({0, 0, 0}, up, 0.5f, -1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(marks->addSkidMark({0, 0, 0.1f}, up, 0.5f, a), a) << "too close: the strip stays where it was";
    int b = marks->addSkidMark({0, 0, 1}, up, 0.5f, a);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(marks->addSkidMark({0, 0, 2}, up, -0.1f, b), -1) << "a negative intensity lays nothing";
    const Mesh& m = *marks->mesh();
    // The quad of section b runs from a's edges to b's, a mark's width across (x) and lifted off the ground.
    for (int k = 0; k < 4; ++k) {
        Vec3 p = m.positions[size_t(b) * 4 + size_t(k)];
        EXPECT_NEAR(std::fabs(p.x), Skidmarks::markWidth * 0.5f, 1e-5f);
        EXPECT_NEAR(p.y, Skidmarks::groundOffset, 1e-6f);
    }
    EXPECT_NEAR(m.positions[size_t(b) * 4].z, 0, 1e-5f) << "the first section took the strip's direction";
    EXPECT_NEAR(m.positions[size_t(b) * 4 + 2].z, 1, 1e-5f);
    EXPECT_NE(m.indices[size_t(b) * 6], m.indices[size_t(b) * 6 + 1]);
}

TEST_F(Marks, SectionsAreARingAndClearEmptiesTheMesh) {
    const Vec3 up{0, 1, 0};
    EXPECT_TRUE(marks->mesh()->positions.empty()) << "nothing is held before the first mark";
    EXPECT_FALSE(marks->renderer()->enabled()) << "nothing is drawn before the first mark";
    int last = -1;
    for (int i = 0; i < 10; ++i) last = marks->addSkidMark({0, 0, float(i)}, up, 1, last);
    EXPECT_EQ(marks->mesh()->positions.size(), 40u) << "the mesh holds the sections laid, not the whole ring";
    EXPECT_EQ(marks->mesh()->indices.size(), 60u);
    // The first strip runs 10 m along z; a second one far off, laid once the ring has come round, is all the
    // box holds when the first has been overwritten.
    for (int i = 10; i < Skidmarks::maxSections + 3; ++i) last = marks->addSkidMark({0, 0, float(i)}, up, 1, last);
    EXPECT_EQ(last, 2) << "the 1025th mark reuses the first section";
    EXPECT_EQ(marks->nextIndex(), 3);
    EXPECT_EQ(marks->mesh()->positions.size(), size_t(Skidmarks::maxSections) * 4) << "the ring does not grow";
    last = -1;
    for (int i = 0; i < Skidmarks::maxSections; ++i) last = marks->addSkidMark({500, 0, float(i)}, up, 1, last);
    uint64_t v = marks->mesh()->version();
    runtime::frame(0.02f);
    EXPECT_GT(marks->mesh()->version(), v) << "changes reach the mesh once a frame";
    const Bounds box = marks->mesh()->bounds;
    EXPECT_NEAR(box.min().x, 500 - Skidmarks::markWidth * 0.5f, 0.01f) << "the box lets go of overwritten marks";
    EXPECT_NEAR(box.max().x, 500 + Skidmarks::markWidth * 0.5f, 0.01f);
    EXPECT_LT(box.extents.y, 0.01f);
    v = marks->mesh()->version();
    runtime::frame(0.02f);
    EXPECT_EQ(marks->mesh()->version(), v) << "a frame without a new mark uploads nothing";
    EXPECT_TRUE(marks->renderer()->enabled());
    marks->clear();
    runtime::frame(0.02f);
    EXPECT_TRUE(marks->mesh()->indices.empty());
    EXPECT_FALSE(marks->renderer()->enabled());
    EXPECT_EQ(marks->nextIndex(), 0);
    EXPECT_EQ(Skidmarks::instance().get(), marks);
}

struct MarksPicture : testsupport::PictureTest<320, 240> {};

// A strip laid on pale ground draws as dark rubber across it, not lit up by the sun overhead, and throws no
// shadow: read straight down the middle of the picture against the ground beside it.
TEST_F(MarksPicture, AStripDrawsDarkOnTheGround) {
    Object& ground = Object::create("Ground");
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-20, 0, -5}, {-20, 0, 30}, {20, 0, 30}, {20, 0, -5}};
    mesh->normals.assign(4, Vec3(0, 1, 0));
    mesh->colors.assign(4, Color(1, 1, 1, 1));
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->recalculateBounds();
    auto& floor = ground.add<MeshRenderer>();
    floor.mesh = mesh;
    floor.setSharedMaterial(Material::create("Road", ShaderKind::Lit, Color(0.55f, 0.55f, 0.55f, 1)));
    Skidmarks& marks = Object::create("Skidmarks").add<Skidmarks>();
    int last = -1;
    for (int i = 0; i <= 16; ++i) last = marks.addSkidMark({0, 0, float(i) * 0.5f}, {0, 1, 0}, 1, last);
    EXPECT_FALSE(marks.renderer()->castShadows);
    EXPECT_FALSE(marks.renderer()->receiveShadows);
    cam->transform().setPosition({0, 3, -2});
    cam->transform().lookAt({0, 0, 4});
    runtime::frame(0.02f);
    app->frame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(testsupport::savedFrame("skidmarks", px, w, h));
    EXPECT_TRUE(marks.renderer()->isVisible());
    auto grey = [&](int x, int y) {
        const uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return (int(p[0]) + int(p[1]) + int(p[2])) / 3;
    };
    const int road = grey(w / 2 + w / 4, h / 2), mark = grey(w / 2, h / 2);
    EXPECT_GT(road, 90) << "the ground is lit";
    EXPECT_LT(mark, road / 2) << "the mark darkens the road: " << mark << " on " << road;
}

}  // namespace
