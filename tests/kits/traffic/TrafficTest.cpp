#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "kits/KitFixture.h"
#include "kits/traffic/CarLamps.h"
#include "kits/traffic/JunctionBox.h"
#include "kits/traffic/LaneGraph.h"
#include "kits/traffic/StopLine.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/traffic/Visibility.h"

using namespace hy;
using namespace hy::traffic;
using hy::kittest::KitFixture;

namespace {

/// A one-way ring: four 100 m sides (lanes 0..3) joined by rounded corners (junction lanes 4..7), the
/// corners of a square from (0, 0) to (120, 120).
std::shared_ptr<LaneGraph> ring(int signalOnSide0 = -1) {
    auto g = std::make_shared<LaneGraph>();
    const Vec3 c[4] = {{0, 0, 0}, {0, 0, 120}, {120, 0, 120}, {120, 0, 0}};  // clockwise seen from above
    for (int i = 0; i < 4; ++i) {
        Vec3 a = c[i], b = c[(i + 1) % 4];
        Vec3 d = glm::normalize(b - a);
        Lane side;
        side.points = {a + d * 10.f, b - d * 10.f};
        side.next = {4 + i};
        g->lanes.push_back(side);
    }
    for (int i = 0; i < 4; ++i) {
        Vec3 a = c[i], b = c[(i + 1) % 4], e = c[(i + 2) % 4];
        Vec3 d1 = glm::normalize(b - a), d2 = glm::normalize(e - b);
        Lane turn;
        turn.junction = true;
        for (int k = 0; k <= 6; ++k) {
            float t = float(k) / 6;
            Vec3 p0 = b - d1 * 10.f, p1 = b, p2 = b + d2 * 10.f;
            turn.points.push_back((1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2);
        }
        turn.next = {(i + 1) % 4};
        g->lanes.push_back(turn);
    }
    if (signalOnSide0 >= 0) {
        g->lanes[0].signal = signalOnSide0;
        g->lanes[0].stopBack = 2;
        g->signalCount = signalOnSide0 + 1;
    }
    g->finish();
    return g;
}

/// A street of one lane each way, 3.5 m apart: north along x = 0 (lane 0) and south along x = -3.5
/// (lane 1) from z = 0 to 200, joined at both ends by turns (junction lanes 2 and 3).
std::shared_ptr<LaneGraph> street() {
    auto g = std::make_shared<LaneGraph>();
    Lane north, south, top, bottom;
    north.points = {{0, 0, 0}, {0, 0, 200}};
    south.points = {{-3.5f, 0, 200}, {-3.5f, 0, 0}};
    top.points = {{0, 0, 200}, {0, 0, 204}, {-3.5f, 0, 204}, {-3.5f, 0, 200}};
    bottom.points = {{-3.5f, 0, 0}, {-3.5f, 0, -4}, {0, 0, -4}, {0, 0, 0}};
    top.junction = bottom.junction = true;
    north.next = {2};
    top.next = {1};
    south.next = {3};
    bottom.next = {0};
    g->lanes = {north, south, top, bottom};
    g->finish();
    return g;
}

Ref<Object> carTemplate() {
    return makeTemplate("TrafficTestCar", [](Object& o) {
        auto& rb = o.add<Rigidbody>();
        rb.isKinematic = true;
        auto& box = o.add<BoxCollider>();
        box.size = {1.8f, 1.4f, 4.2f};
        box.center = {0, 0.8f, 0};
        o.add<TrafficCar>();
        o.add<Visibility>();
    });
}

struct TrafficFixture : KitFixture {
    TrafficSystem& system(std::shared_ptr<LaneGraph> g, int cars, Ref<Object> target = {}) {
        Object& o = Object::create("Traffic");
        return o.addWith<TrafficSystem>([&](TrafficSystem& s) {
            s.graph = g;
            s.templates = {carTemplate()};
            s.maxVehicles = cars;
            s.seed = 7;
            s.target = target;
            s.minAppearDistance = 0;
            s.addDistance = 1000;
            s.removeDistance = 2000;
        });
    }
    /// An object holding the cars at the stop lines of `signal` while it is active.
    static Object& stopLine(TrafficSystem& s, int signal) {
        Object& o = Object::create("Stop");
        o.addWith<StopLine>([&](StopLine& l) {
            l.signal = signal;
            l.system = Ref<TrafficSystem>(&s);
        });
        return o;
    }
    /// One car placed by hand on `lane` at `d`, driven by the system (which adds no more of its own).
    TrafficCar& placed(TrafficSystem& s, int lane, float d, int kmh = 36) {
        Object& o = instantiate(carTemplate());
        auto car = o.get<TrafficCar>();
        car->minSpeed = car->maxSpeed = kmh;
        car->place(s, lane, d, 0, 0.5f);
        return *car;
    }
    /// Metres between two footprints on the ground (boxes about their objects' origins, half sizes in x
    /// and z), 0 where they overlap.
    static float footprintGap(const Transform& a, Vec3 halfA, const Transform& b, Vec3 halfB) {
        auto gapFrom = [](const Transform& from, Vec3 hf, const Transform& to, Vec3 ht) {
            float best = 1e9f;
            for (float sx : {-1.f, 1.f})
                for (float sz : {-1.f, 1.f}) {
                    const Vec3 corner = to.inverseTransformPoint(from.transformPoint({sx * hf.x, 0, sz * hf.z}));
                    const Vec2 out{std::max(0.f, std::fabs(corner.x) - ht.x),
                                   std::max(0.f, std::fabs(corner.z) - ht.z)};
                    best = std::min(best, glm::length(out));
                }
            return best;
        };
        return std::min(gapFrom(a, halfA, b, halfB), gapFrom(b, halfB, a, halfA));
    }
    /// Lateral distance of a point from the lane's polyline.
    static float offLane(const LaneGraph& g, Vec3 p) {
        auto n = g.nearest(p);
        return glm::length(Vec2(p.x - n.position.x, p.z - n.position.z));
    }
};

}  // namespace

// A junction's box holds a car of traffic from its front over the stop line until its back is off the way
// across; a car short of the line, or well out, leaves it clear.
TEST_F(TrafficFixture, AJunctionBoxHoldsACarFromOverItsStopLineUntilItsBackIsOut) {
    auto g = ring(0);  // side 0 stops 2 m before its end, where corner 4 begins
    auto& s = system(g, 1);
    for (int i = 0; i < 200 && s.vehicles().empty(); ++i) steps(1);
    ASSERT_EQ(s.vehicles().size(), 1u);
    TrafficCar& car = *s.vehicles()[0];
    JunctionBox box;
    box.ways = {4};
    const float line = g->lanes[0].length - 2;
    struct Case {
        int lane;
        float front;  // metres along the lane of the car's front
        bool in;
    };
    for (Case c : {Case{0, line - 0.1f, false}, Case{0, line + 1, true}, Case{4, 3, true}, Case{1, 3, true},
                   Case{1, 4.5f, false}, Case{2, 40, false}}) {
        car.place(s, c.lane, c.front - car.halfSize.z, 0, 0.5f);
        EXPECT_EQ(box.occupied(&s), c.in) << "lane " << c.lane << ", front at " << c.front;
    }
}

TEST_F(TrafficFixture, KeepsItsLaneThroughCornersAtItsCruisingSpeed) {
    auto g = ring();
    auto& s = system(g, 0);
    auto& car = placed(s, 0, 0);
    float worst = 0, fastest = 0;
    int lanesSeen = 0, lastLane = car.lane();
    for (int i = 0; i < 50 * 60; ++i) {  // a minute: more than once round
        steps(1);
        worst = std::max(worst, offLane(*g, car.transform().position()));
        fastest = std::max(fastest, car.speed());
        if (car.lane() != lastLane) ++lanesSeen, lastLane = car.lane();
        // Facing along the lane, within the turn of a corner.
        Vec3 dir = g->directionAt(car.lane(), car.distance());
        ASSERT_GT(glm::dot(car.transform().forward(), dir), 0.7f) << "step " << i;
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_NEAR(fastest, 10.f, 0.05f);  // 36 km/h, never over it
    EXPECT_GE(lanesSeen, 8);            // all four sides and corners
}

TEST_F(TrafficFixture, HoldsAtARedStopLineAndGoesOnGreen) {
    auto g = ring(0);
    auto& s = system(g, 0);
    Object& stopObj = stopLine(s, 0);
    auto& car = placed(s, 0, 10);
    steps(50 * 20);
    // Its front stands just before the stop line, 2 m before the lane's end.
    float front = car.distance() + car.halfSize.z;
    float line = g->lanes[0].length - 2;
    EXPECT_EQ(car.lane(), 0);
    EXPECT_LT(car.speed(), 0.01f);
    EXPECT_GT(front, line - 1.0f);
    EXPECT_LE(front, line + 1e-3f);
    EXPECT_TRUE(car.waitingAtStopLine());
    EXPECT_EQ(car.stuckSeconds(), 0.f);  // a wait at a light is not being stuck

    stopObj.setActive(false);
    steps(50 * 5);
    EXPECT_NE(car.lane(), 0);
    EXPECT_GT(car.speed(), 3.f);

    // Turning red when it is too near to stop: it goes on through instead of braking beyond its grip.
    auto& fast = placed(s, 0, 0, 50);
    while (fast.lane() == 0 && g->lanes[0].length - 2 - (fast.distance() + fast.halfSize.z) > 6) steps(1);
    ASSERT_EQ(fast.lane(), 0);
    stopObj.setActive(true);
    float slowest = fast.speed();
    for (int i = 0; i < 50 * 2; ++i) steps(1), slowest = std::min(slowest, fast.speed());
    EXPECT_NE(fast.lane(), 0);
    EXPECT_GT(slowest, 5.f);  // no harder than down to the corner's speed
}

// At a green it goes into the junction only when the lane it turns into has room for it beyond: with a car
// standing just past the corner it waits at its stop line, held up by that car, and it goes on once that car
// has driven off. So it never stands in the junction in the way of the cross traffic.
TEST_F(TrafficFixture, WaitsAtAGreenUntilTheLaneBeyondTheJunctionHasRoom) {
    auto g = ring(0);
    Object& centre = Object::create("Centre");
    centre.transform().setPosition({60, 0, 60});
    auto& s = system(g, 2, centre.ref());
    steps(50);
    ASSERT_EQ(s.vehicles().size(), 2u);
    // A car just round the corner at the start of side 1, its back less than a car's length in, held up by
    // the player's car in front of it.
    Object& player = box("PlayerCar", {19.5f, 0.75f, 120}, {4.2f, 1.5f, 1.8f}, 1500);
    player.tag = "Player";
    player.get<Rigidbody>()->isKinematic = true;
    TrafficCar& ahead = *s.vehicles()[0];
    TrafficCar& car = *s.vehicles()[1];
    ahead.place(s, 1, 3, 0, 0.5f);
    car.place(s, 0, 60, 0, 0.5f);
    steps(50 * 15);
    EXPECT_EQ(car.lane(), 0);
    EXPECT_TRUE(car.waitingAtStopLine());
    EXPECT_EQ(car.stuckSeconds(), 0.f);
    EXPECT_EQ(car.blocker().tryGet(), &ahead.object());
    EXPECT_GT(car.distance() + car.halfSize.z, g->lanes[0].length - 2 - 1.f);

    Object::destroy(player.ref());
    steps(50 * 5);
    EXPECT_NE(car.lane(), 0);
    EXPECT_GT(car.speed(), 3.f);
}

// A tractor turning out of the junction into the lane beside a car that waits at its stop line: its trailer
// swings in behind it, across the corner. The car backs off out of the trailer's way while it turns there and
// comes up to the line again once it has gone. A truck passing straight by in that lane, or something of a
// car's weight turning there, it lets be.
TEST_F(TrafficFixture, BacksOffAtItsStopLineFromATrailerSwingingAcrossTheCorner) {
    struct Case {
        const char* name;
        float mass, yawRate, halfWidth, halfLength;
        bool backs;
    };
    for (Case c : {Case{"trailer", 8000, 0.12f, 1.25f, 4.5f, true}, Case{"straight by", 8000, 0, 1.25f, 4.5f, false},
                   Case{"car weight", 1300, 0.12f, 0.9f, 2.1f, false}}) {
        SCOPED_TRACE(c.name);
        auto g = ring(0);
        auto& s = system(g, 0);
        Object& stopObj = stopLine(s, 0);
        auto& car = placed(s, 0, 80);
        steps(50 * 5);
        ASSERT_TRUE(car.waitingAtStopLine());
        const float stood = car.distance();
        // Coming the other way in the lane on its left, heading -z, its back end swinging toward the car.
        Object& rig = box("Trailer", {-3.8f, 1.2f, 124}, {2 * c.halfWidth, 2, 2 * c.halfLength}, c.mass);
        rig.tag = "Player";
        rig.transform().setRotation(euler(0, 180, 0));
        auto body = rig.get<Rigidbody>();
        body->useGravity = false;
        float nearest = 1e9f, backed = 0;
        for (int i = 0; i < 50 * 6; ++i) {
            body->setVelocity({0, 0, -4});
            body->setAngularVelocity({0, c.yawRate, 0});
            steps(1);
            nearest = std::min(nearest, footprintGap(car.transform(), {car.halfSize.x, 0, car.halfSize.z},
                                                     rig.transform(), {c.halfWidth, 0, c.halfLength}));
            backed = std::max(backed, stood - car.distance());
        }
        Object::destroy(rig.ref());
        EXPECT_FALSE(car.knocked());
        EXPECT_GT(nearest, 0.2f);
        if (c.backs) {
            EXPECT_GT(backed, 2.f);
            EXPECT_LE(backed, car.yieldBack + 0.01f);
        } else {
            EXPECT_LT(backed, 0.01f);
        }
        steps(50 * 8);
        EXPECT_TRUE(car.waitingAtStopLine());
        EXPECT_NEAR(car.distance(), stood, 0.05f);
        Object::destroy(car.object().ref());
        Object::destroy(stopObj.ref());
        Object::destroy(s.object().ref());
        steps(1);
    }
}

namespace {
struct AmberCase {
    int kmh;       // its cruising speed (the ring's lanes allow 11 m/s at most)
    float metres;  // from its front to the stop line when the light turns
    bool stops;    // it stops short of the line; else it goes on through
};
void PrintTo(const AmberCase& c, std::ostream* os) {
    *os << c.kmh << " km/h, " << c.metres << " m: " << (c.stops ? "stops" : "goes");
}
struct Amber : TrafficFixture, ::testing::WithParamInterface<AmberCase> {};
}  // namespace

// A light turning against a car: with room to stop it stops short of the line, braking no harder than its
// grip allows; nearer than that it goes on through without braking hard.
TEST_P(Amber, StopsWhenThereIsRoomAndGoesOnWhenThereIsNot) {
    const AmberCase& c = GetParam();
    auto g = ring(0);
    auto& s = system(g, 0);
    Object& stopObj = stopLine(s, 0);
    stopObj.setActive(false);
    auto& car = placed(s, 0, 0, c.kmh);
    const float line = g->lanes[0].length - 2;
    auto toLine = [&] { return line - (car.distance() + car.halfSize.z); };
    while (car.lane() == 0 && toLine() > c.metres) steps(1);
    ASSERT_EQ(car.lane(), 0);
    const float v0 = car.speed();
    EXPECT_NEAR(v0, std::min(c.kmh / 3.6f, 11.f), 0.3f);  // at its cruising speed when the light turns
    stopObj.setActive(true);
    float slowest = v0, hardest = 0, last = v0, nearest = toLine();
    for (int i = 0; i < 50 * 4; ++i) {
        steps(1);
        slowest = std::min(slowest, car.speed());
        hardest = std::max(hardest, (last - car.speed()) / time::fixedDeltaTime);
        last = car.speed();
        if (car.lane() == 0) nearest = std::min(nearest, toLine());
    }
    EXPECT_LE(hardest, car.maxBraking + 0.05f);
    if (c.stops) {
        EXPECT_EQ(car.lane(), 0);
        EXPECT_LT(car.speed(), 0.01f);
        EXPECT_GE(nearest, -1e-3f);  // its front short of the line
        EXPECT_TRUE(car.waitingAtStopLine());
    } else {
        EXPECT_NE(car.lane(), 0);
        EXPECT_GT(slowest, std::min(v0, car.junctionSpeed) - 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(TrafficFixture, Amber,
                         ::testing::Values(AmberCase{20, 6, true}, AmberCase{20, 1, false}, AmberCase{36, 8, true},
                                           AmberCase{36, 3, false}, AmberCase{50, 15, true}, AmberCase{50, 4, false}));

TEST_F(TrafficFixture, StopsBehindWhatIsAheadAndNeverPushesIt) {
    auto g = ring();
    ground();
    auto& s = system(g, 0);
    // Two cars on one side, the faster one behind; a player's car parked in the lane further on.
    auto& slow = placed(s, 0, 40, 20);
    auto& quick = placed(s, 0, 10, 50);
    Object& parked = box("PlayerCar", {0, 0.75f, 95}, {1.8f, 1.5f, 4.2f}, 1500);
    parked.tag = "Player";
    steps(50 * 30);
    Vec3 at = parked.transform().position();
    EXPECT_LT(glm::length(at - Vec3(0, 0.75f, 95)), 0.02f);
    // Both stand in a queue behind it, each keeping its gap.
    EXPECT_LT(slow.speed(), 0.01f);
    EXPECT_LT(quick.speed(), 0.01f);
    float slowFront = slow.transform().position().z + slow.halfSize.z;
    float quickFront = quick.transform().position().z + quick.halfSize.z;
    float slowBack = slow.transform().position().z - slow.halfSize.z;
    EXPECT_GT(95 - 2.1f - slowFront, 1.0f);
    EXPECT_LT(95 - 2.1f - slowFront, 3.5f);
    EXPECT_GT(slowBack - quickFront, 1.0f);
    EXPECT_LT(slowBack - quickFront, 3.5f);
    EXPECT_GT(slow.stuckSeconds(), 20.f);  // blocked, not waiting at a light

    // Once the way is clear they drive on.
    Object::destroy(parked.ref());
    steps(50 * 5);
    EXPECT_GT(slow.speed(), 3.f);
    EXPECT_GT(quick.speed(), 3.f);
}

// The player's vehicle running into a car knocks it out of traffic: a loose body that is shoved aside,
// that no longer drives, and that is taken away once it has lain a while out of sight. A slow push does
// the same after a moment.
namespace {
struct GoRoundCase {
    const char* name;
    bool facing;       // the vehicle comes up nose to nose with the car once it stands
    bool besideTaken;  // something stands in the other lane alongside it
    bool oncoming;     // a car comes the other way
    bool goesRound;
};
void PrintTo(const GoRoundCase& c, std::ostream* os) { *os << c.name; }
struct GoRound : TrafficFixture, ::testing::WithParamInterface<GoRoundCase> {};
}  // namespace

// Behind a vehicle that stands in its lane and does not move, a car waits a few seconds, then goes round it
// by the lane beside when that is clear alongside and nothing comes the other way, backing off first when it
// stands too close to swing out; it never touches what it goes round, and it is back in its lane after.
TEST_P(GoRound, AVehicleStandingInItsLaneWhenTheOtherLaneIsClear) {
    const GoRoundCase& c = GetParam();
    auto g = street();
    ground();
    auto& s = system(g, 0);
    Object& player = box("PlayerCar", {0, 0.75f, 100}, {1.8f, 1.5f, 4.2f}, 1500,
                         c.facing ? angleAxis(180, axis::up) : identityQuat());
    player.tag = "Player";
    if (c.besideTaken) box("Parked", {-3.5f, 0.75f, 98}, {1.8f, 1.5f, 4.2f});
    auto& car = placed(s, 0, 60);
    TrafficCar* other = c.oncoming ? &placed(s, 1, 20) : nullptr;  // 180 m up the street, coming south
    float widest = 0, closest = 1e9f;
    bool backed = false, waitedFirst = true, otherWentBy = false;
    Vec3 parkedAt = player.transform().position();
    for (int i = 0; i < 50 * 40 && !(car.lane() == 0 && car.transform().position().z > 115); ++i) {
        steps(1);
        const Vec3 p = car.transform().position();
        if (c.facing && i == 50 * 8) {
            // Up to a metre and a half from its front: too close to swing out.
            ASSERT_LT(car.speed(), 0.01f);
            parkedAt = {0, 0.75f, p.z + car.halfSize.z + 1.5f + 2.1f};
            player.transform().setPosition(parkedAt);
            waitedFirst = true;
        }
        widest = std::max(widest, car.sideOffset());
        backed = backed || car.backing();
        if (car.sideOffset() > 0 && i < (c.facing ? 50 * 11 : 50 * 3)) waitedFirst = false;
        // Never on the kerb side, nor over the far lane's edge; never into the vehicle it goes round.
        ASSERT_LT(p.x, 0.05f) << "step " << i;
        ASSERT_GT(p.x, -3.55f) << "step " << i;
        closest = std::min(closest, footprintGap(car.transform(), car.halfSize, player.transform(), {0.9f, 0, 2.1f}));
        if (other) {
            otherWentBy = otherWentBy || other->transform().position().z < 95;
            // It does not swing out while the other car is still to come.
            if (!otherWentBy) {
                ASSERT_FALSE(car.passing()) << "step " << i;
            }
        }
    }
    EXPECT_LT(glm::length(player.transform().position() - parkedAt), 0.02f) << "never pushed";
    EXPECT_GT(closest, 0.6f) << closest;
    EXPECT_TRUE(waitedFirst);
    if (c.goesRound) {
        EXPECT_GT(widest, 3.2f);
        EXPECT_GT(car.transform().position().z, 110.f);
        EXPECT_FALSE(car.passing());
        EXPECT_LT(offLane(*g, car.transform().position()), 0.05f);
        EXPECT_EQ(backed, c.facing);
    } else {
        EXPECT_EQ(widest, 0.f);
        EXPECT_LT(car.transform().position().z, 100.f);
        EXPECT_LT(car.speed(), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Traffic, GoRound,
                         ::testing::Values(GoRoundCase{"clear", false, false, false, true},
                                           GoRoundCase{"noseToNose", true, false, false, true},
                                           GoRoundCase{"otherLaneTaken", false, true, false, false},
                                           GoRoundCase{"oncoming", false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Going round, it gives way again to the player: a vehicle that pulls out into the lane beside ahead of it
// stops it short, and when it stays there the car backs into its own lane behind what it was going round,
// and goes round once the way is clear.
TEST_F(TrafficFixture, GoingRoundItGivesWayToThePlayerAndBacksIntoItsLane) {
    auto g = street();
    ground();
    auto& s = system(g, 0);
    Object& parked = box("PlayerCar", {0, 0.75f, 100}, {1.8f, 1.5f, 4.2f}, 1500);
    parked.tag = "Player";
    auto& car = placed(s, 0, 60);
    int i = 0;
    while (car.sideOffset() < 2 && i++ < 50 * 20) steps(1);
    ASSERT_TRUE(car.passing());
    // Out into the lane beside, a few metres ahead of the car.
    const Vec3 ahead = car.transform().position() + Vec3(-1.5f, 0, car.halfSize.z + 4 + 2.1f);
    Object& other = box("PlayerCar2", {-3.5f, 0.75f, ahead.z}, {1.8f, 1.5f, 4.2f});
    other.tag = "Player";
    float closest = 1e9f;
    bool backed = false;
    for (i = 0; i < 50 * 12; ++i) {
        steps(1);
        closest = std::min(closest, footprintGap(car.transform(), car.halfSize, other.transform(), {0.9f, 0, 2.1f}));
        backed = backed || car.backing();
    }
    EXPECT_GT(closest, 0.5f);
    EXPECT_TRUE(backed);
    EXPECT_FALSE(car.passing());
    EXPECT_LT(offLane(*g, car.transform().position()), 0.05f);
    EXPECT_LT(car.transform().position().z, 100.f - 2.1f - car.halfSize.z);
    Object::destroy(other.ref());
    for (i = 0; i < 50 * 15 && car.transform().position().z < 115; ++i) steps(1);
    EXPECT_GT(car.transform().position().z, 115.f);
}

TEST_F(TrafficFixture, APlayersVehicleThatRunsIntoACarKnocksItLoose) {
    auto g = ring();
    ground();
    auto& s = system(g, 1);
    for (float speed : {8.f, 2.f}) {
        SCOPED_TRACE(speed);
        steps(50);
        ASSERT_EQ(s.vehicles().size(), 1u);
        TrafficCar& car = *s.vehicles()[0];
        ASSERT_TRUE(car.object().activeSelf());
        // Its body box clear of the road by the wheels' height, as a modelled car's is.
        auto body = car.object().get<BoxCollider>();
        body->center = {0, 1.0f, 0};
        body->size = {1.8f, 1.0f, 4.2f};
        body->changed();
        // Slowly along a side, the truck close behind it.
        car.minSpeed = car.maxSpeed = 5;
        car.place(s, 0, 50, 0, 0.5f);
        const Vec3 dir = g->directionAt(0, 50);
        steps(10);
        Object& truck = box("PlayerTruck", car.transform().position() - dir * 6.f + Vec3(0, 1.2f, 0), {2.4f, 2.4f, 6},
                            8000, lookRotation(dir));
        truck.tag = "Player";
        int hitSteps = 0;
        for (; hitSteps < 50 * 4 && !car.knocked(); ++hitSteps) {
            truck.get<Rigidbody>()->setVelocity(dir * speed);
            steps(1);
        }
        ASSERT_TRUE(car.knocked());
        // A blow at once; a push at a walking pace after its second of contact.
        if (speed > 5) {
            EXPECT_LT(hitSteps, 25);
        }
        EXPECT_FALSE(car.object().get<Rigidbody>()->isKinematic);
        const Vec3 hitAt = car.transform().position();
        float highest = 0, lowest = 0, leastUp = 1;
        for (int i = 0; i < 25; ++i) {
            truck.get<Rigidbody>()->setVelocity(dir * speed);
            steps(1);
            highest = std::max(highest, car.transform().position().y - hitAt.y);
            lowest = std::min(lowest, car.transform().position().y - hitAt.y);
            leastUp = std::min(leastUp, car.transform().up().y);
        }
        // Shoved, not thrown: it stays on the road and on its wheels.
        EXPECT_LT(highest, 0.3f);
        EXPECT_GT(leastUp, 0.9f);
        EXPECT_GT(glm::dot(car.transform().position() - hitAt, dir), 0.1f) << "shoved ahead";
        Object::destroy(truck.ref());
        steps(50 * 2);
        // At rest it stands where its tyres held it, not sunk onto its body box.
        lowest = std::min(lowest, car.transform().position().y - hitAt.y);
        EXPECT_GT(lowest, -0.05f);
        steps(50 * 3);
        EXPECT_TRUE(!car.object().activeSelf() || !car.knocked()) << "taken away once it lay out of sight";
    }
    EXPECT_EQ(s.counts().recycledKnocked, 2);
    // Driving again, it has its own body box back.
    steps(50);
    auto body = s.vehicles()[0]->object().get<BoxCollider>();
    EXPECT_FALSE(s.vehicles()[0]->knocked());
    EXPECT_FLOAT_EQ(body->center.y - body->size.y / 2, 0.5f);
}

TEST_F(TrafficFixture, CarsAppearAndVanishOnlyOutOfSightAndAreReused) {
    auto g = ring();
    // The centre moves from one side of the ring to the far side of the world and back.
    Object& centre = Object::create("Centre");
    Object& eye = Object::create("Eye");
    eye.tag = "MainCamera";
    auto& cam = eye.add<Camera>();
    cam.farClipPlane = 300;
    eye.transform().setPose({-30, 20, 60}, lookRotation(Vec3(1, -0.4f, 0)));  // looks over side 0
    auto& s = system(g, 5, centre.ref());
    s.addDistance = 150;
    s.removeDistance = 170;
    s.minAppearDistance = 0;

    std::vector<bool> wasActive;
    auto watch = [&] {
        const auto& cars = s.vehicles();
        wasActive.resize(cars.size(), false);
        for (size_t i = 0; i < cars.size(); ++i) {
            bool now = cars[i]->object().activeSelf();
            if (now != wasActive[i]) {
                EXPECT_FALSE(s.inSight(cars[i]->transform().position()))
                    << "car " << i << (now ? " appeared" : " went");
                wasActive[i] = now;
            }
        }
    };
    for (int i = 0; i < 50 * 20; ++i) steps(1), watch();
    EXPECT_EQ(s.driving(), 5);
    EXPECT_EQ(int(s.vehicles().size()), 5);

    centre.transform().setPosition({1000, 0, 1000});
    for (int i = 0; i < 50 * 5; ++i) steps(1), watch();
    // Those out of sight went; none came near the far centre (no road there).
    EXPECT_GT(s.counts().removedFar, 0);
    centre.transform().setPosition({60, 0, 60});
    for (int i = 0; i < 50 * 10; ++i) steps(1), watch();
    EXPECT_EQ(s.driving(), 5);
    EXPECT_EQ(int(s.vehicles().size()), 5);  // the same cars again: the pool did not grow
    EXPECT_EQ(s.counts().made, 5);

    // Density follows the setting both ways; clearing takes away all but the one the player holds.
    s.setDensity(2);
    eye.setActive(false);
    steps(50);
    EXPECT_EQ(s.driving(), 2);
    s.setDensity(5);
    steps(50 * 2);
    EXPECT_EQ(s.driving(), 5);
    auto held = s.vehicles()[0];
    held->object().get<Visibility>()->playerMark = true;
    s.clearArea({60, 0, 60}, 500);
    EXPECT_TRUE(held->object().activeSelf());
    int active = 0;
    for (auto& c : s.vehicles()) active += c->object().activeSelf();
    EXPECT_EQ(active, 1);
}

TEST_F(TrafficFixture, TenMinutesWithLightsAndABlockedRoadLeaveNoCarStuckForGood) {
    // The ring with lights on two sides, and two dead-end spurs across its middle.
    auto g = ring(0);
    Lane north, south;
    north.points = {{58, 0, 5}, {58, 0, 115}};
    south.points = {{62, 0, 115}, {62, 0, 5}};
    g->lanes.push_back(north);
    g->lanes.push_back(south);
    g->lanes[1].signal = 1;  // side 1 runs along z = 120
    g->signalCount = 2;
    g->finish();
    ground();
    // Something in the way that never moves: a lorry broken down on side 1.
    box("Broken", {70, 1, 120}, {8, 2, 2.5f});
    Object& centre = Object::create("Centre");
    centre.transform().setPosition({60, 0, 60});
    auto& s = system(g, 10, centre.ref());
    s.stuckSeconds = 20;
    Object& light0 = Object::create("Light0");
    light0.addWith<StopLine>([&](StopLine& l) { l.system = Ref<TrafficSystem>(&s), l.signal = 0; });
    Object& light1 = Object::create("Light1");
    light1.addWith<StopLine>([&](StopLine& l) { l.system = Ref<TrafficSystem>(&s), l.signal = 1; });
    light1.setActive(false);

    float longest = 0;
    double metres = 0;
    for (int f = 0; f < 3750; ++f) {  // 600 s in frames of 0.16 s (eight physics steps each)
        if (f % 100 == 0) {           // the lights change every 16 s
            light0.setActive(!light0.activeSelf());
            light1.setActive(!light1.activeSelf());
        }
        runtime::frame(0.16f);
        for (auto& c : s.vehicles())
            if (c->object().activeSelf()) {
                longest = std::max(longest, c->stuckSeconds());
                metres += double(c->speed()) * 0.16;
            }
    }
    EXPECT_EQ(s.driving(), 10);
    EXPECT_LE(longest, s.stuckSeconds + s.lookSeconds + 0.2f);
    EXPECT_GT(s.counts().recycledStuck, 0);  // the lorry and the spurs' ends held some, and they were recycled
    EXPECT_GT(metres / 10, 800.);            // each car drove on average more than 800 m
}

TEST_F(TrafficFixture, RefusesABrokenGraphWithItsReason) {
    auto g = ring();
    g->lanes[3].next = {42};
    auto& s = system(g, 3);
    EXPECT_EQ(log::errorCount(), 1);
    EXPECT_NE(log::lastError().find("missing lane 42"), std::string::npos);
    steps(50);
    EXPECT_EQ(s.driving(), 0);
    log::resetErrorCount();
}

// A car's engine sound, where it has one: idling at a red light, rising with the car's speed up to its
// ceiling, and left alone while switched off.
TEST_F(TrafficFixture, TheEngineSoundPitchFollowsTheCarsSpeedUpToItsCeiling) {
    auto g = ring(0);
    auto& s = system(g, 0);
    Object& stopObj = stopLine(s, 0);
    auto& car = placed(s, 0, 10);
    auto& source = car.object().add<AudioSource>();
    auto& sound = car.object().add<CarEngineSound>();
    car.engineSound = Ref<CarEngineSound>(sound);

    steps(50 * 20);
    ASSERT_LT(car.speed(), 0.01f);
    EXPECT_NEAR(source.pitch, sound.idlePitch, 1e-3f) << "standing at the light it idles";

    stopObj.setActive(false);
    steps(50 * 8);
    ASSERT_NEAR(car.speed(), 10.f, 0.1f);
    EXPECT_NEAR(source.pitch, 1.3f, 0.01f) << "0.8 at idle and 0.05 for each metre a second";

    sound.maxPitch = 1.1f;
    steps(1);
    EXPECT_FLOAT_EQ(source.pitch, 1.1f);

    sound.setEnabled(false);
    source.pitch = 1;
    steps(50);
    EXPECT_EQ(source.pitch, 1.f) << "a switched-off engine sound is not driven";
}
