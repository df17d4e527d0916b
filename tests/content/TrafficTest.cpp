#include <gtest/gtest.h>

#include <cstdio>
#include <queue>

#include "content/world/District.h"
#include "content/world/Traffic.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/traffic/CurrentSignalScript.h"
#include "game/traffic/TrafficJunction.h"
#include "game/traffic/TrafficSignals.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"

using namespace hy;

namespace {
float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

// Downtown's lanes: every road but the yards' driveways, joined at every junction, lights where three or
// more roads meet, and no lane on a pavement.
TEST(TrafficLayout, DowntownLanesJoinEverywhereAndStayOnTheCarriageway) {
    auto d = world::downtown();
    auto layout = content::trafficLayout(d);
    const auto& g = *layout.graph;
    EXPECT_EQ(g.problems(), "");
    // Eleven junctions with lights: the nine T and cross junctions of the grid... all but its four corners.
    EXPECT_EQ(layout.junctions.size(), 11u);
    for (auto& j : layout.junctions) EXPECT_GE(j.size(), 3u);

    // From any lane a car can reach every other: nothing is a dead end.
    std::vector<bool> seen(g.lanes.size(), false);
    std::queue<int> q;
    q.push(0);
    seen[0] = true;
    while (!q.empty()) {
        int l = q.front();
        q.pop();
        EXPECT_FALSE(g.lanes[size_t(l)].next.empty()) << "lane " << l;
        for (int n : g.lanes[size_t(l)].next)
            if (!seen[size_t(n)]) seen[size_t(n)] = true, q.push(n);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);

    const Vec3 yardEnds[] = {{120, 0, -84}, {-146, 0, 50}};
    int signalled = 0;
    for (size_t i = 0; i < g.lanes.size(); ++i) {
        const auto& l = g.lanes[i];
        for (auto p : l.points)
            for (auto y : yardEnds) EXPECT_GT(flatDistance(p, y), 8.f) << "lane " << i << " enters a yard";
        signalled += l.signal >= 0;
        if (l.junction) continue;
        // A road lane lies within its road's kerbs with room for a car's half width.
        for (auto p : l.points) {
            float worst = 1e9f;
            for (size_t li = 0; li < d.roads.links.size(); ++li) {
                const auto& link = d.roads.links[li];
                auto c = d.roads.centreline(int(li));
                for (size_t k = 0; k + 1 < c.size(); ++k) {
                    Vec2 a{c[k].x, c[k].z}, b{c[k + 1].x, c[k + 1].z}, pp{p.x, p.z};
                    float t = clamp01(glm::dot(pp - a, b - a) / glm::dot(b - a, b - a));
                    float off = glm::length(pp - (a + (b - a) * t));
                    worst = std::min(worst, off - (link.halfWidth() - link.parkingWidth - 1.0f));
                }
            }
            EXPECT_LE(worst, 0.f) << "lane " << i << " at " << p.x << "," << p.z;
        }
    }
    EXPECT_GT(signalled, 30);
}

namespace {
struct TrafficScene : ::testing::Test {
    void SetUp() override {
        log::resetErrorCount();
        scenes::add("TrafficFixture", 0, [](SceneBuild&) {});
        scenes::load("TrafficFixture");
        runtime::frame(0.02f);
        physics::install();
    }
    void TearDown() override {
        runtime::shutdown();
        EXPECT_EQ(log::errorCount(), 0) << log::lastError();
    }
};
}  // namespace

// Downtown with its traffic for two minutes: the cars drive their lanes, wait at red lights, queue behind
// the player's car without pushing it, and the lights take turns.
TEST_F(TrafficScene, CarsKeepTheirLanesStopAtRedAndYieldToThePlayer) {
    auto d = world::downtown();
    Object& world = world::buildDistrict(d);
    Object& traffic = content::buildTraffic(world, d);
    auto sys = traffic.getInChildren<traffic::TrafficSystem>();
    ASSERT_TRUE(sys);
    Object& centre = Object::create("Centre");
    sys->target = centre.ref();
    sys->addDistance = 220;
    sys->removeDistance = 260;
    sys->minAppearDistance = 0;
    sys->setDensity(14);
    // The player's car stands in Market Avenue's inner eastbound lane, mid-block.
    Object& player = Object::create("PlayerCar");
    player.tag = "Player";
    player.transform().setPosition({40, 0.76f, -1.75f});
    player.add<BoxCollider>().size = {4.2f, 1.5f, 1.8f};
    player.add<Rigidbody>().mass = 1500;
    runtime::frame(0.02f);

    const auto& g = *sys->graph;
    float worstOffLane = 0;
    int waitedAtRed = 0, queuedBehindPlayer = 0, greens = 0;
    auto junctions = Object::findAllOfType<TrafficJunction>();
    ASSERT_EQ(junctions.size(), 11u);
    for (int f = 0; f < 750; ++f) {  // 120 s in frames of 0.16 s
        runtime::frame(0.16f);
        if (f == 10) {
            // One car is put on the player's lane at the junction behind him.
            auto at = g.nearest({6, 0, -1.75f}, true);
            ASSERT_FALSE(sys->vehicles().empty());
            sys->vehicles()[0]->place(*sys, at.lane, at.distance, 0, 0.5f);
        }
        for (auto& car : sys->vehicles()) {
            if (!car->object().activeSelf()) continue;
            Vec3 p = car->transform().position();
            auto n = g.nearest(p);
            worstOffLane = std::max(worstOffLane, flatDistance(p, n.position));
            // (The flag is from the last physics step; the lights change after it, in the frame.)
            if (car->waitingAtStopLine() && sys->signalHolds(g.lanes[size_t(car->lane())].signal)) ++waitedAtRed;
            if (car->speed() < 0.1f && std::fabs(p.z + 1.75f) < 0.3f && p.x > 24 && p.x < 37.9f) ++queuedBehindPlayer;
        }
        // At most one approach of a junction is away from red.
        for (auto& j : junctions) {
            int notRed = 0;
            for (auto& s : j->signals) notRed += s->CS->value != 0;
            EXPECT_LE(notRed, 1);
            for (auto& s : j->signals) greens += s->CS->value == 2;
        }
    }
    EXPECT_EQ(sys->driving(), 14);
    EXPECT_LT(worstOffLane, 0.3f);
    EXPECT_GT(waitedAtRed, 0);
    EXPECT_GT(queuedBehindPlayer, 0);
    EXPECT_GT(greens, 0);
    EXPECT_LT(glm::length(player.transform().position() - Vec3(40, 0.76f, -1.75f)), 0.05f);
    std::printf("traffic: %d made, %d appearances, %d recycled stuck, %d removed far\n", sys->counts().made,
                sys->counts().appeared, sys->counts().recycledStuck, sys->counts().removedFar);
}

namespace {

/// Whether the player's car is what holds `car` up: it senses the player, or stands behind a car that is
/// held up by the player (a queue).
bool heldByPlayer(const traffic::TrafficCar& car, const Object& player) {
    const traffic::TrafficCar* at = &car;
    for (int depth = 0; depth < 40 && at; ++depth) {
        const Ref<Object>& b = at->blocker();
        if (!b) return false;
        if (b.get() == &player || b->isChildOf(player)) return true;
        auto next = b->getInParent<traffic::TrafficCar>();
        at = next ? next.get() : nullptr;
    }
    return false;
}

}  // namespace

// Twenty minutes of the town's traffic, five of them with the player's car standing in a lane and the
// rest with the road clear again. Stuck cars are not recycled here, so that a jam would show: no car
// leaves its lane, none crosses a stop line whose light has held it for longer than a car needs to clear
// it after the change, and none stands still for over a minute unless the player's car holds it up.
TEST_F(TrafficScene, TwentyMinutesWithoutLeavingTheRoadRunningARedOrStandingStill) {
    auto d = world::downtown();
    Object& world = world::buildDistrict(d);
    Object& traffic = content::buildTraffic(world, d);
    auto sys = traffic.getInChildren<traffic::TrafficSystem>();
    ASSERT_TRUE(sys);
    Object& centre = Object::create("Centre");
    sys->target = centre.ref();
    sys->addDistance = 400;
    sys->removeDistance = 450;
    sys->minAppearDistance = 0;
    sys->stuckSeconds = 1e9f;
    sys->setDensity(18);
    Object& player = Object::create("PlayerCar");
    player.tag = "Player";
    player.transform().setPosition({40, 0.76f, -1.75f});
    player.add<BoxCollider>().size = {4.2f, 1.5f, 1.8f};
    player.add<Rigidbody>().isKinematic = true;
    runtime::frame(0.02f);

    const auto& g = *sys->graph;
    const float dt = 0.1f;
    std::vector<float> heldSince(size_t(g.signalCount), -1);
    struct Track {
        int lane = -1;
        float front = 0;
        float still = 0;
        bool byPlayer = false;
    };
    std::vector<Track> tracks;
    float worstOffLane = 0, longestStill = 0, longestHeldUp = 0;
    int crossings = 0, redRuns = 0, waits = 0;
    std::string firstRedRun;
    float t = 0;
    for (int f = 0; f < int(20 * 60 / dt); ++f, t += dt) {
        if (t >= 300 && player.activeSelf()) player.setActive(false);  // the player drives off
        runtime::frame(dt);
        for (int s = 0; s < g.signalCount; ++s) {
            const bool holds = sys->signalHolds(s);
            if (!holds)
                heldSince[size_t(s)] = -1;
            else if (heldSince[size_t(s)] < 0)
                heldSince[size_t(s)] = t;
        }
        const auto& cars = sys->vehicles();
        tracks.resize(cars.size());
        for (size_t i = 0; i < cars.size(); ++i) {
            Track& tr = tracks[i];
            const auto& car = cars[i];
            if (!car->object().activeSelf() || car->lane() < 0) {
                tr = Track{};
                continue;
            }
            const int lane = car->lane();
            const float front = car->distance() + car->halfSize.z;
            // Crossing the stop line of the lane it was on.
            if (tr.lane >= 0) {
                const auto& was = g.lanes[size_t(tr.lane)];
                const float line = was.length - was.stopBack;
                const bool crossed =
                    was.signal >= 0 && tr.front < line + 0.5f && (lane != tr.lane || front >= line + 0.5f);
                if (crossed) {
                    ++crossings;
                    const float since = heldSince[size_t(was.signal)];
                    if (since >= 0 && t - since > 1.3f) {
                        if (redRuns++ == 0)
                            firstRedRun = "car " + std::to_string(i) + " on lane " + std::to_string(tr.lane) + " at " +
                                          std::to_string(t) + " s, held for " + std::to_string(t - since);
                    }
                }
            }
            tr.lane = lane;
            tr.front = front;
            if (f % 10 == 0) {
                Vec3 p = car->transform().position();
                Vec3 on = g.positionAt(lane, car->distance());
                worstOffLane = std::max({worstOffLane, flatDistance(p, on), std::fabs(p.y - on.y)});
            }
            if (car->speed() < 0.1f) {
                tr.still += dt;
                waits += car->waitingAtStopLine();
                // A stand that began behind the player counts as his doing until the car moves again.
                if (player.activeSelf() && heldByPlayer(*car, player)) tr.byPlayer = true;
                if (tr.byPlayer)
                    longestHeldUp = std::max(longestHeldUp, tr.still);
                else
                    longestStill = std::max(longestStill, tr.still);
            } else {
                tr.still = 0;
                tr.byPlayer = false;
            }
        }
    }
    EXPECT_LT(worstOffLane, 0.3f);
    EXPECT_EQ(redRuns, 0) << firstRedRun;
    EXPECT_GT(crossings, 300);
    EXPECT_GT(waits, 0);
    EXPECT_LT(longestStill, 60.f);
    EXPECT_GT(longestHeldUp, 60.f) << "the player's car held a queue";
    EXPECT_EQ(sys->driving(), 18);
    std::printf(
        "traffic, 20 min: %d stop-line crossings, longest stand %.1f s (%.1f s behind the player), "
        "%d appearances, %d removed far\n",
        crossings, longestStill, longestHeldUp, sys->counts().appeared, sys->counts().removedFar);
}

namespace {
struct TrafficPictures : testsupport::OffscreenTest<> {
    Ref<Camera> cam;
    void SetUp() override {
        if (!app) GTEST_SKIP() << "no OpenGL ES 3 context here";
        log::resetErrorCount();
        quality::setLevel(3);
        scenes::add("TrafficPictures", 0, [](SceneBuild&) {});
        scenes::load("TrafficPictures");
        runtime::frame(0.016f);
        Object& s = Object::create("Sun");
        Light& sun = s.add<Light>();
        sun.shadows = LightShadows::Soft;
        s.transform().setRotation(euler(48, 150, 0));
        renderSettings().sun = Ref<Light>(sun);
        Object& c = Object::create("Main Camera");
        c.tag = "MainCamera";
        cam = Ref<Camera>(c.add<Camera>());
        cam->farClipPlane = 330;
    }
    void TearDown() override {
        runtime::shutdown();
        renderSettings() = RenderSettings{};
    }
    void shot(const std::string& name) {
        runtime::frame(0.016f);
        app->frame();
        EXPECT_TRUE(graphics::savePng(testsupport::outDir() + "/haulyard-traffic-" + name + ".png"));
        EXPECT_EQ(log::errorCount(), 0) << log::lastError();
    }
};
}  // namespace

TEST_F(TrafficPictures, JunctionsWithLightsAndCars) {
    auto d = world::downtown();
    Object& world = world::buildDistrict(d);
    Object& traffic = content::buildTraffic(world, d);
    auto sys = traffic.getInChildren<traffic::TrafficSystem>();
    sys->setDensity(16);
    sys->addDistance = 200;
    sys->removeDistance = 240;
    // Cars fill the town while nobody looks, then drive into view.
    cam->object().setActive(false);
    for (int f = 0; f < 120; ++f) runtime::frame(0.16f);
    cam->object().setActive(true);
    cam->object().transform().setPosition({-34, 2.2f, 9.5f});
    cam->object().transform().lookAt({0, 2, 0});
    for (int f = 0; f < 60; ++f) runtime::frame(0.16f);
    shot("junction");
    cam->object().transform().setPosition({-25, 2.6f, -3.5f});
    cam->object().transform().lookAt({-16, 3.6f, -8.5f});
    shot("signal");
    cam->object().transform().setPosition({-30, 45, -30});
    cam->object().transform().lookAt({0, 0, 0});
    shot("above");
}
