// What the town lists for the cameras to keep out of covers what it draws where a car cannot go: the shops'
// awnings and the traffic lights' housings and arms.
#include <gtest/gtest.h>

#include "content/world/Buildings.h"
#include "content/world/District.h"
#include "content/world/Traffic.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace hy;
using TownViewBlockers = hy::testing::PhysicsFixture;

namespace {
bool inside(const cam::ViewBlockers::Box& b, Vec3 p) {
    const Vec3 local = glm::inverse(euler(0, b.yaw, 0)) * (p - b.center);
    return glm::all(glm::lessThanEqual(glm::abs(local), b.size * 0.5f + Vec3(0.01f)));
}
bool insideAny(const std::vector<cam::ViewBlockers::Box>& boxes, Vec3 p) {
    for (const auto& b : boxes)
        if (inside(b, p)) return true;
    return false;
}
}  // namespace

TEST_F(TownViewBlockers, AwningsLieInTheBoxesTheCamerasKeepOutOf) {
    struct Case {
        const char* what;
        Vec3 origin;
        float yaw;
        bool shops, left, right;
    } cases[] = {
        {"shops on a corner, both sides", {0, 0, 0}, 0, true, true, true},
        {"shops turned, one side", {40, 1.5f, -12}, 127, true, false, true},
        {"no shops", {-30, 0, 8}, 90, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world::buildings::Building b;
        b.origin = c.origin;
        b.yaw = c.yaw;
        b.width = 21;
        b.shops = c.shops;
        b.sideWindowsLeft = c.left;
        b.sideWindowsRight = c.right;
        models::MeshBuilder matte, glossy, glow;
        world::props::AreaBuilders ab{matte, glossy, glow};
        world::buildings::building(ab, b);
        const auto boxes = world::buildings::awnings(b);
        EXPECT_EQ(boxes.size(), c.shops ? 1 + int(c.left) + int(c.right) : 0);
        // Below the first floor's band, whatever stands more than 0.3 m out from the walls is an awning.
        int out = 0, covered = 0;
        const Quat back = glm::inverse(euler(0, b.yaw, 0));
        for (Vec3 p : matte.positions) {
            const Vec3 l = back * (p - b.origin);
            if (l.y < 2.3f || l.y > 4.2f) continue;
            if (std::fabs(l.x) < b.width * 0.5f + 0.3f && l.z < 0.3f && l.z > -b.depth - 0.3f) continue;
            ++out;
            covered += insideAny(boxes, p);
        }
        EXPECT_EQ(covered, out);
        EXPECT_EQ(out > 0, c.shops);
        // Each box is no fuller than its awning: none reaches down to a car's roof.
        for (const auto& box : boxes) EXPECT_GT(box.center.y - box.size.y * 0.5f - b.origin.y, 2.3f);
    }
}

TEST_F(TownViewBlockers, SignalHousingsAndArmsAreKeptOutOf) {
    auto d = world::downtown();
    Object& town = world::buildDistrict(d);
    content::buildTraffic(town, d);
    runtime::frame(0.02f);
    int heads = 0;
    for (auto& r : Object::findAllOfType<MeshRenderer>()) {
        Object& head = r->object();
        if (head.name != "Signal") continue;
        ++heads;
        auto blockers = head.get<cam::ViewBlockers>();
        ASSERT_TRUE(blockers);
        // Above a car's roof and clear of the pole's own collider, every part of the head is in a box.
        int uncovered = 0;
        Vec3 tip(0);
        for (Vec3 p : r->mesh->positions) {
            if (p.y < 1.9f || (std::fabs(p.x) < 0.11f && std::fabs(p.z) < 0.11f)) continue;
            if (p.x > tip.x) tip = p;
            uncovered += !insideAny(blockers->boxes, head.transform().transformPoint(p));
        }
        EXPECT_EQ(uncovered, 0);
        // A camera's ball let down onto the arm's far end stops on it.
        const Vec3 over = head.transform().transformPoint(tip) + Vec3(0, 3, 0);
        EXPECT_LT(cam::ViewBlockers::clearance(over, {0, -1, 0}, 3, 0.3f), 2.8f);
    }
    EXPECT_GT(heads, 30);
}
