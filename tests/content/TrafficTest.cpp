#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "GraphChecks.h"
#include "content/world/District.h"
#include "content/world/Traffic.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"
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
#include "game/traffic/TrafficController.h"
#include "game/traffic/TrafficJunction.h"
#include "game/traffic/TrafficSignals.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"

using namespace hy;

namespace {
float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

/// Builds the district with its traffic and returns the traffic's system.
Ref<traffic::TrafficSystem> districtWithTraffic(const world::District& d) {
    Object& town = world::buildDistrict(d);
    return content::buildTraffic(town, d).getInChildren<traffic::TrafficSystem>();
}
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
    auto seen = graphcheck::reachedFromNodeZero(
        g.lanes.size(), [&](int l) -> const auto& { return g.lanes[size_t(l)].next; });
    for (size_t l = 0; l < seen.size(); ++l) EXPECT_TRUE(!seen[l] || !g.lanes[l].next.empty()) << "lane " << l;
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

// The whole city's lanes: from every lane a car can reach every other and come back, and where arms meet at
// a narrow angle no lane starts or ends on another arm's carriageway.
TEST(TrafficLayout, CityLanesJoinBothWaysAndKeepOffOtherArms) {
    auto d = world::city();
    auto layout = content::trafficLayout(d);
    const auto& g = *layout.graph;
    EXPECT_EQ(g.problems(), "");
    const size_t n = g.lanes.size();
    std::vector<std::vector<int>> back(n);
    for (size_t l = 0; l < n; ++l)
        for (int x : g.lanes[l].next) back[size_t(x)].push_back(int(l));
    for (bool forward : {true, false}) {
        auto seen = graphcheck::reachedFromNodeZero(
            n, [&](int l) -> const auto& { return forward ? g.lanes[size_t(l)].next : back[size_t(l)]; });
        EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << (forward ? "reached" : "reaching back");
    }
    // A car waiting at a stop line stands clear of the ways across the junction of every other approach
    // (where the harbour link leaves the ring close beside its east arm too), and no way turns about.
    std::vector<int> source(n, -1);
    for (size_t l = 0; l < n; ++l)
        for (int x : g.lanes[l].next)
            if (g.lanes[size_t(x)].junction) source[size_t(x)] = int(l);
    int approaches = 0;
    for (size_t l = 0; l < n; ++l) {
        const auto& lane = g.lanes[l];
        if (lane.junction) {
            const Vec3 a = lane.points[1] - lane.points[0],
                       b = lane.points.back() - lane.points[lane.points.size() - 2];
            EXPECT_LT(std::fabs(signedAngle(a, b, axis::up)), 145.f) << "lane " << l;
            continue;
        }
        if (lane.signal < 0) continue;
        ++approaches;
        const Vec3 front = g.positionAt(int(l), lane.length - lane.stopBack);
        for (size_t c = 0; c < n; ++c) {
            if (!g.lanes[c].junction || source[c] < 0 || g.lanes[size_t(source[c])].signal == lane.signal) continue;
            const auto& way = g.lanes[c].points;
            if (glm::length(way.front() - front) > 40) continue;
            for (float t = 0; t <= 1; t += 0.05f) {
                const Vec3 p = g.positionAt(int(c), g.lanes[c].length * t);
                EXPECT_GT(flatDistance(p, front), 1.5f) << "lane " << l << " waits in way " << c;
            }
        }
    }
    EXPECT_GT(approaches, 150);
}

namespace {
using TrafficScene = hy::testing::PhysicsFixture;
}  // namespace

// Downtown with its traffic for two minutes: the cars drive their lanes, wait at red lights, queue behind
// the player's car without pushing it, and the lights take turns.
TEST_F(TrafficScene, CarsKeepTheirLanesStopAtRedAndYieldToThePlayer) {
    auto sys = districtWithTraffic(world::downtown());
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

// Two heads taking turns: the next green comes the junction's clearance after the last red, and while a
// vehicle stands in the box it waits for it to leave, for `boxWait` at most.
TEST_F(TrafficScene, TheNextGreenWaitsTheClearanceAndForTheBoxToClear) {
    struct Case {
        float leaves;      // seconds from the start when the vehicle leaves the box (-1: it never comes)
        float greenAfter;  // seconds from the start when head 1 turns green
    };
    // Head 0 turns red at 2.5 + 1 + 4 + 0.5 = 8 s; the clearance is 3.5 s; once the box is clear the red
    // and yellow takes 1 s more.
    for (Case c : {Case{-1, 11.5f}, Case{14, 15}, Case{40, 8 + 2.5f + 8 + 1}}) {
        Object& jo = Object::create("Junction");
        auto& junction = jo.add<TrafficJunction>();
        junction.clearance = 3.5f;
        junction.boxWait = 8;
        junction.box.ground = {{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}};
        junction.box.top = 3;
        for (int k = 0; k < 2; ++k) {
            Object& head = Object::create("Signal", &jo);
            auto& sig = head.add<TrafficSignals>();
            sig.CS = Ref<CurrentSignalScript>(head.add<CurrentSignalScript>());
            junction.signals.add(Ref<TrafficSignals>(sig));
        }
        // A truck standing across the box's corner from head 0's green until it leaves.
        Object& truck = Object::create("Truck");
        truck.transform().setPose({9, 1, 11}, euler(0, 40, 0));
        truck.add<BoxCollider>().size = {2.5f, 1.5f, 6};
        auto& body = truck.add<Rigidbody>();
        body.mass = 8000;
        body.useGravity = false;
        truck.setActive(false);
        float green = -1;
        for (float t = 0; t < 30 && green < 0; t += 0.02f) {
            if (c.leaves >= 0 && std::fabs(t - 6) < 0.01f) truck.setActive(true);
            if (c.leaves >= 0 && std::fabs(t - c.leaves) < 0.01f) truck.setActive(false);
            runtime::frame(0.02f);
            if (junction.signals[1]->CS->value == 2) green = t;
        }
        EXPECT_NEAR(green, c.greenAfter, 0.25f) << "vehicle leaves at " << c.leaves;
        EXPECT_EQ(junction.signals[0]->CS->value, 0);
        Object::destroy(jo.ref());
        Object::destroy(truck.ref());
        runtime::frame(0.02f);
    }
}

// Every junction of the city: a truck standing at any of its stop lines is not in its box, one halfway along
// any of its ways is, and its all-red is longer where the ways across are longer.
TEST(TrafficLayout, JunctionBoxesTakeInTheWaysAcrossAndClearanceFollowsTheirLength) {
    auto d = world::city();
    auto layout = content::trafficLayout(d);
    const auto& g = *layout.graph;
    ASSERT_EQ(layout.boxes.size(), layout.junctions.size());
    ASSERT_EQ(layout.clearances.size(), layout.junctions.size());
    // The middle of a tractor's length (a 6.5 m box) on the ground, with its front at `front` heading `dir`.
    auto truckMiddle = [](Vec3 front, Vec3 dir) {
        const Vec3 a = front - dir * (6.5f * 0.2f), b = front - dir * (6.5f * 0.8f);
        return std::vector<Vec2>{{a.x, a.z}, {b.x, b.z}};
    };
    float shortest = 1e9f, longest = 0;
    int standing = 0;
    for (size_t j = 0; j < layout.junctions.size(); ++j) {
        const auto& box = layout.boxes[j];
        ASSERT_FALSE(box.ground.empty()) << "junction " << j;
        shortest = std::min(shortest, layout.clearances[j]);
        longest = std::max(longest, layout.clearances[j]);
        for (int ai : layout.junctions[j])
            for (size_t l = 0; l < g.lanes.size(); ++l) {
                const auto& lane = g.lanes[l];
                if (lane.signal != layout.approaches[size_t(ai)].signal) continue;
                const float at = lane.length - lane.stopBack;
                EXPECT_FALSE(box.overlaps(truckMiddle(g.positionAt(int(l), at), g.directionAt(int(l), at))))
                    << "junction " << j << " lane " << l;
                ++standing;
                for (int w : lane.next) {
                    const float half = g.lanes[size_t(w)].length / 2;
                    const Vec3 dir = g.directionAt(w, half);
                    EXPECT_TRUE(box.overlaps(truckMiddle(g.positionAt(w, half) + dir * 3.25f, dir)))
                        << "junction " << j << " way " << w;
                }
            }
    }
    EXPECT_GT(standing, 150);
    EXPECT_GE(shortest, 2.f);
    EXPECT_LE(longest, 4.f);
    EXPECT_GT(longest, shortest + 0.5f);
}

// The cars that go round their own paths: the dock tractor on the quay and the car on the airfield's apron
// drive their rounds, stop short of the player's car put in front of them, and go on once it has left.
TEST_F(TrafficScene, PathCarsGoRoundAndStopForThePlayer) {
    auto d = world::city();
    Object& world = world::buildDistrict(d);
    content::buildTraffic(world, d);
    for (const char* name : {"Quay Tractor", "Apron Car"}) {
        SCOPED_TRACE(name);
        auto car = Object::find(name);
        ASSERT_TRUE(car);
        auto driver = car->get<TrafficController>();
        ASSERT_TRUE(driver);
        Vec3 last = car->transform().position();
        float driven = 0;
        for (int f = 0; f < 300; ++f) {  // 30 s
            runtime::frame(0.1f);
            const Vec3 p = car->transform().position();
            driven += glm::length(p - last);
            last = p;
            // On the ground under it: the first thing below that is not the car itself.
            float ground = -1e9f;
            for (auto& hit : physics::raycastAll(p + Vec3(0, 20, 0), {0, -1, 0}, 40, physics::AllLayers,
                                                 QueryTriggerInteraction::Ignore))
                if (!hit.collider->object().isChildOf(*car) && &hit.collider->object() != car.get()) {
                    ground = hit.point.y;
                    break;
                }
            EXPECT_NEAR(p.y, ground, 0.3f);
        }
        EXPECT_GT(driven, 0.8f * 30 * driver->carSpeed * 0.8f) << "round at its speed";
        // The player's car stands across its way, 8 m ahead.
        Object& player = Object::create("PlayerCar");
        player.tag = "Player";
        const Vec3 ahead = car->transform().position() + car->transform().forward() * 8.f;
        player.transform().setPose(ahead + Vec3(0, 0.8f, 0), lookRotation(car->transform().right()));
        player.add<BoxCollider>().size = {1.8f, 1.5f, 4.2f};
        player.add<Rigidbody>().isKinematic = true;
        for (int f = 0; f < 50; ++f) runtime::frame(0.1f);
        EXPECT_TRUE(driver->ApplyBrakes);
        EXPECT_EQ(driver->currentSpeed, 0.f);
        const Vec3 stood = car->transform().position();
        EXPECT_GT(flatDistance(stood, ahead), 2.5f) << "stopped short";
        Object::destroy(player.ref());
        for (int f = 0; f < 50; ++f) runtime::frame(0.1f);
        EXPECT_FALSE(driver->ApplyBrakes);
        EXPECT_GT(flatDistance(car->transform().position(), stood), 5.f) << "on its way again";
    }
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

/// Where a standing car is and what holds it up, along a queue.
std::string standing(const traffic::TrafficCar& car) {
    std::string out;
    const Object* at = &car.object();
    for (int depth = 0; depth < 8 && at; ++depth) {
        Vec3 p = at->transform().position();
        auto c = at->get<traffic::TrafficCar>();
        out += at->name + " (" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.z)) + ")";
        if (c) out += " lane " + std::to_string(c->lane()) + (c->waitingAtStopLine() ? " at its stop line" : "");
        const Object* next = c && c->blocker() ? c->blocker().get() : nullptr;
        if (next && next->getInParent<traffic::TrafficCar>())
            next = &next->getInParent<traffic::TrafficCar>()->object();
        if (!next) break;
        out += " behind ";
        at = next;
    }
    return out;
}

/// A district's traffic for twenty minutes, five of them with the player's car standing in a lane and the
/// rest with the road clear again. Stuck cars are not recycled here, so that a jam would show.
struct SoakCase {
    const char* name;
    world::District (*district)();
    int cars;
    float reach;       ///< cars appear and stay within this distance of the centre
    int minCrossings;  ///< stop-line crossings the run must at least see
};

void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.name; }

struct TrafficSoak : TrafficScene, ::testing::WithParamInterface<SoakCase> {};

}  // namespace

// No car leaves its lane, none crosses a stop line whose light has held it for longer than a car needs to
// clear it after the change, and none stands still for over a minute unless the player's car holds it up.
TEST_P(TrafficSoak, TwentyMinutesWithoutLeavingTheRoadRunningARedOrStandingStill) {
    const SoakCase& sc = GetParam();
    auto sys = districtWithTraffic(sc.district());
    ASSERT_TRUE(sys);
    Object& centre = Object::create("Centre");
    sys->target = centre.ref();
    sys->addDistance = sc.reach;
    sys->removeDistance = sc.reach + 50;
    sys->minAppearDistance = 0;
    sys->stuckSeconds = 1e9f;
    sys->setDensity(sc.cars);
    const auto& g = *sys->graph;
    // The player's car stands in Market Avenue's inner eastbound lane, mid-block.
    const auto at = g.nearest({40, 0, -1.75f}, true);
    Object& player = Object::create("PlayerCar");
    player.tag = "Player";
    player.transform().setPosition(at.position + Vec3(0, 0.76f, 0));
    player.transform().setRotation(lookRotation(at.direction));
    player.add<BoxCollider>().size = {1.8f, 1.5f, 4.2f};
    player.add<Rigidbody>().isKinematic = true;
    runtime::frame(0.02f);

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
    std::string firstRedRun, longestStillAt;
    float t = 0;
    for (int f = 0; f < int(20 * 60 / dt); ++f, t += dt) {
        if (t >= 300 && player.activeSelf()) player.setActive(false);  // the player drives off
        runtime::frame(dt);
        if (f == 10 && !sys->vehicles().empty())  // one car comes up the player's lane behind him
            sys->vehicles()[0]->place(*sys, at.lane, std::max(0.f, at.distance - 30), 0, 0.5f);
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
                if (tr.byPlayer) {
                    longestHeldUp = std::max(longestHeldUp, tr.still);
                } else if (tr.still > longestStill) {
                    longestStill = tr.still;
                    longestStillAt = "car " + std::to_string(i) + " at " + std::to_string(t) + " s: " + standing(*car);
                }
            } else {
                tr.still = 0;
                tr.byPlayer = false;
            }
        }
    }
    EXPECT_LT(worstOffLane, 0.3f);
    EXPECT_EQ(redRuns, 0) << firstRedRun;
    EXPECT_GT(crossings, sc.minCrossings);
    EXPECT_GT(waits, 0);
    EXPECT_LT(longestStill, 60.f) << longestStillAt;
    EXPECT_GT(longestHeldUp, 60.f) << "the player's car held a queue";
    EXPECT_EQ(sys->driving(), sc.cars);
    std::printf(
        "traffic in %s, 20 min: %d stop-line crossings, longest stand %.1f s (%.1f s behind the player), "
        "%d appearances, %d removed far\n",
        sc.name, crossings, longestStill, longestHeldUp, sys->counts().appeared, sys->counts().removedFar);
    std::printf("longest stand: %s\n", longestStillAt.c_str());
}

INSTANTIATE_TEST_SUITE_P(Districts, TrafficSoak,
                         ::testing::Values(SoakCase{"downtown", world::downtown, 18, 400, 300},
                                           SoakCase{"city", world::city, 60, 3000, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
struct TrafficPictures : testsupport::PictureTest<> {
    void setScene() override { cam->farClipPlane = 330; }
    void shot(const std::string& name) {
        runtime::frame(0.016f);
        app->frame();
        EXPECT_TRUE(graphics::savePng(testsupport::outDir() + "/haulyard-traffic-" + name + ".png"));
        EXPECT_EQ(log::errorCount(), 0) << log::lastError();
    }
};
}  // namespace

TEST_F(TrafficPictures, JunctionsWithLightsAndCars) {
    auto sys = districtWithTraffic(world::downtown());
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

// The road markings agree with who stops: a stop line lies across every approach with lights and every way
// that gives way (a minor road marked to stop, a yard's driveway meeting the street), and across nothing
// else: the street through a yard's gate, whose traffic has the way, has none.
TEST(TrafficLayout, StopLinesLieOnlyAcrossTheWaysThatStopThere) {
    for (auto district : {world::downtown, world::city}) {
        const auto d = district();
        const auto layout = content::trafficLayout(d);
        const world::RoadNetwork& net = d.roads;
        int lit = 0, givingWay = 0, throughGates = 0;
        for (size_t node = 0; node < net.nodes.size(); ++node) {
            const auto arms = net.linksAt(int(node));
            if (arms.size() < 3) continue;
            const bool gate =
                std::any_of(arms.begin(), arms.end(), [&](int li) { return !net.links[size_t(li)].kerbs; });
            for (int li : arms) {
                const world::RoadLink& l = net.links[size_t(li)];
                const bool atTo = l.to == int(node);
                if ((atTo ? l.lanesForward : l.lanesBackward) == 0) continue;  // no lane arrives here
                const bool light = std::any_of(layout.approaches.begin(), layout.approaches.end(),
                                               [&](auto& ap) { return ap.node == int(node) && ap.link == li; });
                const bool givesWay = !l.kerbs || (atTo ? l.stopAtTo : l.stopAtFrom);
                EXPECT_EQ(net.stopsAt(li, int(node)), light || givesWay)
                    << d.name << ": link " << li << " (" << l.name << ") at node " << node;
                lit += light;
                givingWay += givesWay && !light;
                throughGates += gate && l.kerbs && !light && !givesWay;
            }
        }
        EXPECT_GT(lit, 0) << d.name;
        EXPECT_GT(givingWay, 0) << d.name;
        EXPECT_GT(throughGates, 0) << d.name;  // the street past a yard's gate: no line across it
    }
}
