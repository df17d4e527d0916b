// The shared skid-mark mesh: strips, spacing, the ring of sections, and clearing.
#include <gtest/gtest.h>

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
    int last = -1;
    for (int i = 0; i < Skidmarks::maxSections + 3; ++i) last = marks->addSkidMark({0, 0, float(i)}, up, 1, last);
    EXPECT_EQ(last, 2) << "the 1025th mark reuses the first section";
    EXPECT_EQ(marks->nextIndex(), 3);
    uint64_t v = marks->mesh()->version();
    runtime::frame(0.02f);
    EXPECT_GT(marks->mesh()->version(), v) << "changes reach the mesh once a frame";
    marks->clear();
    for (uint32_t i : marks->mesh()->indices) ASSERT_EQ(i, 0u);
    EXPECT_EQ(marks->nextIndex(), 0);
    EXPECT_EQ(Skidmarks::instance().get(), marks);
}

}  // namespace
