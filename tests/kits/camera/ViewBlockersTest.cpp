// How far a camera's ball may go before it meets what blocks a view without a collider.
#include "kits/KitFixture.h"
#include "kits/camera/ViewBlockers.h"

using namespace hy;
using namespace hy::cam;

namespace {
struct Blockers : kittest::KitFixture {};
}  // namespace

TEST_F(Blockers, ABallStopsWhereItFirstTouchesAnEnabledSphere) {
    Object& o = Object::create("Crowns");
    // Each sphere is its centre followed by its radius. The farther one in line comes first, so
    // stopping at the first hit in the list would give the wrong answer.
    o.addWith<ViewBlockers>([](ViewBlockers& v) { v.spheres = {{0, 0, 10, 2}, {0, 0, 6, 1}, {5, 0, 3, 1}}; });
    struct Case {
        const char* what;
        Vec3 from, dir;
        // The expected value is how far the ball's centre travels, or the full reach when nothing
        // is met.
        float reach, expected;
    } cases[] = {
        {"the nearer of two in line", {0, 0, 0}, {0, 0, 1}, 20, 6 - 1 - 0.5f},
        {"short of reaching it", {0, 0, 0}, {0, 0, 1}, 3, 3},
        {"passing beside it", {0, 3, 0}, {0, 0, 1}, 20, 20},
        {"grazing it with the ball's edge", {0, 1.4f, 0}, {0, 0, 1}, 20, 6 - std::sqrt(1.5f * 1.5f - 1.4f * 1.4f)},
        {"moving away from it", {0, 0, 4}, {0, 0, -1}, 20, 20},
        {"starting inside one: passed over", {0, 0, 6}, {0, 0, 1}, 20, 10 - 2 - 0.5f - 6},
    };
    // Contact comes when the centres are the two radii apart. For the grazing case that is 1.5,
    // with the path 1.4 off centre, so the ball stops sqrt(2.25 - 1.96), about 0.54, before z = 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(ViewBlockers::clearance(c.from, c.dir, c.reach, 0.5f), c.expected, 1e-4f);
    }
    // Switched off, they block nothing; on again, they do.
    o.setActive(false);
    EXPECT_EQ(ViewBlockers::clearance({0, 0, 0}, {0, 0, 1}, 20, 0.5f), 20);
    o.setActive(true);
    EXPECT_NEAR(ViewBlockers::clearance({0, 0, 0}, {0, 0, 1}, 20, 0.5f), 4.5f, 1e-4f);
}

TEST_F(Blockers, ABallStopsWhereItFirstTouchesATurnedBoxWidenedByItsRadius) {
    // An awning 6 m along x, 1.5 m out and 0.8 m deep; and an arm 5 m long turned a quarter, across z.
    Object& o = Object::create("Awning and arm");
    o.addWith<ViewBlockers>([](ViewBlockers& v) {
        // A box is its centre, full size and turn in degrees, so the awning's top is at 3 + 0.4 =
        // 3.4.
        v.boxes = {{{0, 3, 10}, {6, 0.8f, 1.5f}, 0}, {{20, 5, 0}, {5, 0.1f, 0.1f}, 90}};
    });
    struct Case {
        const char* what;
        Vec3 from, dir;
        float expected;
    } cases[] = {
        {"towards its face", {0, 3, 0}, {0, 0, 1}, 10 - 0.75f - 0.5f},
        {"over it", {0, 3.95f, 0}, {0, 0, 1}, 20},
        {"grazing its top with the ball", {0, 3.85f, 0}, {0, 0, 1}, 10 - 0.75f - 0.5f},
        {"beside its end", {3.6f, 3, 0}, {0, 0, 1}, 20},
        {"down onto it", {1, 8, 10}, {0, -1, 0}, 8 - 3.4f - 0.5f},
        {"starting inside it: passed over", {0, 3, 10}, {0, 0, 1}, 20},
        {"along the turned arm's length", {20, 5, -10}, {0, 0, 1}, 10 - 2.5f - 0.5f},
        {"across the turned arm", {10, 5, 2}, {1, 0, 0}, 10 - 0.05f - 0.5f},
        {"past the turned arm's end", {10, 5, 3.2f}, {1, 0, 0}, 20},
    };
    // The box grows by the ball's radius on every side and keeps square corners. At height 3.85
    // the ball is 0.45 above the top and still stops at 8.75, as if meeting the face squarely; at
    // 3.95 the gap is 0.55 and it passes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(ViewBlockers::clearance(c.from, c.dir, 20, 0.5f), c.expected, 1e-4f);
    }
}
