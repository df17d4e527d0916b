/*
 * Checks the geometry that partly filled, sliced and aspect-keeping images put in the UI draw
 * list, without drawing a pixel. Each test lays out one image, runs a frame so that the layout is
 * current, then builds the list and compares its triangles or vertices with numbers worked out by
 * hand. Expected positions are in pixels with y upwards, from the bottom left corner of the
 * screen.
 */
#include "engine/render/Texture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiFixture.h"

using namespace hy;

namespace {
/// Area and bounds of the triangles one image adds to the draw list.
struct Shape {
    float area = 0;
    Rect bounds;
};
// Sums the triangles' areas from half the absolute cross product of two sides, so winding does not
// matter but overlapping triangles count twice. With no triangles the area stays 0 and the bounds
// are left inside out, so they mean nothing then.
Shape shapeOf(const ui::DrawList& d) {
    Shape s;
    Vec2 lo{1e9f}, hi{-1e9f};
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
        Vec2 a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
             c = d.vertices[d.indices[i + 2]].position;
        s.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        for (Vec2 p : {a, b, c}) lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    s.bounds = Rect::fromMinMax(lo, hi);
    return s;
}
}  // namespace

// One image goes through the whole table. Area alone would miss a fill that starts from the wrong
// side, so most rows give bounds too: Horizontal from origin 1 at 0.25 must be the 50 pixels from
// x = 150 to 200, area 50 × 100 = 5000.
TEST_F(UiFixture, FilledImagesCoverTheirAmountFromTheirOrigin) {
    auto& c = canvas();
    c.get<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    auto& o = element(c, "Gauge", {0, 0}, {200, 100}, {0, 0});  // 0..200 × 0..100
    Image& img = o.add<Image>();
    img.type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        float area;
        Rect bounds;  // empty: not checked
    };
    using M = Image::FillMethod;
    // Radial angles are measured as if the rect were square, then stretched to it. In the last row
    // a quarter of 90° is 22.5°, whose tangent is about 0.414, so the wedge climbs 41.4 of the 100
    // pixels at the right edge and covers 200 × 41.4 / 2, about 4142.
    const Case cases[] = {
        {M::Horizontal, 0, 0.5f, true, 10000, {0, 0, 100, 100}},
        {M::Horizontal, 1, 0.25f, true, 5000, {150, 0, 50, 100}},
        {M::Vertical, 1, 0.3f, true, 6000, {0, 70, 200, 30}},
        {M::Radial360, 2, 0.5f, true, 10000, {100, 0, 100, 100}},  // from the top, clockwise: the right half
        {M::Radial360, 2, 0.5f, false, 10000, {0, 0, 100, 100}},   // anticlockwise: the left half
        {M::Radial360, 0, 1.f, true, 20000, {}},
        {M::Radial360, 0, 0.25f, true, 5000, {}},
        {M::Radial180, 0, 0.5f, true, 10000, {0, 0, 100, 100}},  // from the left, over the top
        {M::Radial180, 0, 0.5f, false, 10000, {100, 0, 100, 100}},
        {M::Radial90, 0, 1.f, true, 20000, {}},
        {M::Radial90, 0, 0.5f, true, 10000, {0, 0, 200, 100}},
        {M::Radial90,
         0,
         0.25f,
         false,
         200 * 100 * 0.5f * std::tan(22.5f * kDeg2Rad),
         {0, 0, 200, 100 * std::tan(22.5f * kDeg2Rad)}},
    };
    for (const Case& k : cases) {
        img.fillMethod = k.method;
        img.fillOrigin = k.origin;
        img.fillAmount = k.amount;
        img.fillClockwise = k.clockwise;
        frame();
        Shape s = shapeOf(ui::buildDrawList());
        std::string what = "method " + std::to_string(int(k.method)) + " origin " + std::to_string(k.origin) +
                           " amount " + std::to_string(k.amount);
        EXPECT_NEAR(s.area, k.area, k.area * 0.01f) << what;
        if (!k.bounds.empty()) {
            EXPECT_NEAR(s.bounds.x, k.bounds.x, 0.5f) << what;
            EXPECT_NEAR(s.bounds.y, k.bounds.y, 0.5f) << what;
            EXPECT_NEAR(s.bounds.width, k.bounds.width, 0.5f) << what;
            EXPECT_NEAR(s.bounds.height, k.bounds.height, 0.5f) << what;
        }
    }
    // Still the radial fill of the last row: an amount of 0 must leave no sliver.
    img.fillAmount = 0;
    frame();
    EXPECT_EQ(shapeOf(ui::buildDrawList()).area, 0);
}

TEST_F(UiFixture, SlicedImagesKeepTheirBordersAndPreserveAspectFitsInside) {
    auto& c = canvas();
    c.get<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    auto& o = element(c, "Frame", {0, 0}, {300, 120}, {0, 0});
    Image& img = o.add<Image>();
    img.texture = Texture::create(32, 32);
    img.type = Image::Type::Sliced;
    img.border = {8, 8, 8, 8};
    frame();
    const auto& d = ui::buildDrawList();
    // Stops the test here if the count is off, since the checks below index into the vertices.
    // Vertex 2 is the first quad's corner diagonally opposite its start, with uv 8 / 32 = 0.25.
    ASSERT_EQ(d.vertices.size(), 36u);  // nine quads
    // The bottom-left quad keeps the 8-texel border at one pixel a texel, with its uvs at the texture's corner.
    EXPECT_NEAR(d.vertices[2].position.x, 8, 1e-3f);
    EXPECT_NEAR(d.vertices[2].position.y, 8, 1e-3f);
    EXPECT_NEAR(d.vertices[2].uv.x, 0.25f, 1e-4f);
    EXPECT_NEAR(d.vertices[2].uv.y, 0.25f, 1e-4f);

    img.type = Image::Type::Simple;
    img.preserveAspect = true;  // a square picture in a wide rect: as tall as the rect, placed by the pivot
    // Moving the pivot to the middle and the position to (150, 60) keeps the rect at 0..300 ×
    // 0..120. The picture is 120 wide, and the pivot splits the 180 left over evenly, so it starts
    // at x = 90.
    ui::rectOf(o).pivot = {0.5f, 0.5f};
    ui::rectOf(o).anchoredPosition = {150, 60};
    frame();
    Rect r = img.drawnRect();
    EXPECT_NEAR(r.width, 120, 1e-3f);
    EXPECT_NEAR(r.height, 120, 1e-3f);
    EXPECT_NEAR(r.x, 90, 1e-3f);
    EXPECT_FALSE(img.hitTest({20, 60}));  // beside the picture
    EXPECT_TRUE(img.hitTest({150, 60}));
}
