/*
 * Checks which trigger messages the physics sends, to whom and how often. Fixture helpers build a
 * static trigger zone and a car whose collider sits on a child, and listeners on them append a
 * line per message to one shared log. A test places or moves objects, runs whole steps, then
 * counts exact lines or prefixes in that log. Gravity is off throughout, so bodies move only as a
 * test tells them to.
 */
#include "PhysicsFixture.h"

using namespace hy;
using hy::testing::PhysicsFixture;

namespace {

// Shared by all listeners and tests, so SetUp empties it; a test also clears it midway to count
// afresh.
std::vector<std::string> gLog;

/// Writes "who:enter:other" lines for every trigger message it gets.
struct Listener : Component {
    std::string who;
    bool switchOffOnEnter = false;
    void onTriggerEnter(Collider& c) override {
        // Logged before the collider is switched off below, so the message that causes the switch
        // is itself counted.
        gLog.push_back(who + ":enter:" + c.object().name + ":" + c.object().tag);
        if (switchOffOnEnter) get<Collider>()->setEnabled(false);
    }
    void onTriggerStay(Collider& c) override { gLog.push_back(who + ":stay:" + c.object().name); }
    void onTriggerExit(Collider& c) override { gLog.push_back(who + ":exit:" + c.object().name); }
};

int count(const std::string& line) { return int(std::count(gLog.begin(), gLog.end(), line)); }
int countPrefix(const std::string& p) {
    // rfind with position 0 can match only at the start of the string, which makes it a prefix
    // test.
    return int(std::count_if(gLog.begin(), gLog.end(), [&](const std::string& s) { return s.rfind(p, 0) == 0; }));
}

struct TriggerTest : PhysicsFixture {
    void SetUp() override {
        PhysicsFixture::SetUp();
        gLog.clear();
        physics::setGravity({0, 0, 0});
    }
    void TearDown() override {
        // Gravity is global to the physics, so it is put back for whatever test runs next.
        physics::setGravity({0, -9.81f, 0});
        PhysicsFixture::TearDown();
    }
    static Object& zone(Vec3 pos, Vec3 size = {4, 4, 4}) {
        Object& z = Object::create("zone");
        z.transform().setPosition(pos);
        auto& c = z.add<BoxCollider>();
        c.size = size;
        c.isTrigger = true;
        z.add<Listener>().who = "zone";
        return z;
    }
    /// A body whose collider sits on a child with its own tag; both objects listen, the body's one disabled.
    static Object& car(Vec3 pos, bool kinematic = false) {
        // The body object has no collider of its own: lines from "car" show messages passed up to
        // the body, those from "hull" show them at the collider's object. With the unit hull and
        // the default zone, which reaches 2 m each way, they overlap while the car is within 2.5 m
        // of the zone's centre on every axis.
        Object& o = Object::create("car");
        o.tag = "Car";
        o.transform().setPosition(pos);
        auto& rb = o.add<Rigidbody>();
        rb.isKinematic = kinematic;
        auto& l = o.add<Listener>();
        l.who = "car";
        l.setEnabled(false);
        Object& hull = Object::create("hull", &o);
        hull.tag = "Hull";
        hull.add<BoxCollider>();
        hull.add<Listener>().who = "hull";
        return o;
    }
};

TEST_F(TriggerTest, EnterStayExitReachBothSidesAndTheBodyObject) {
    zone({0, 0, 0});
    Object& c = car({10, 0, 0});
    steps(1);
    EXPECT_TRUE(gLog.empty());
    c.transform().setPosition({0, 0, 0});  // a teleport
    steps(1);
    EXPECT_EQ(count("zone:enter:hull:Hull"), 1);  // the tag of the collider's own object
    EXPECT_EQ(count("hull:enter:zone:Untagged"), 1);
    EXPECT_EQ(count("car:enter:zone:Untagged"), 1);  // disabled, still told
    // The step that sends the enter sends no stay, so three more steps give exactly three.
    steps(3);
    EXPECT_EQ(count("zone:stay:hull"), 3);
    EXPECT_EQ(count("car:stay:zone"), 3);
    c.transform().setPosition({10, 0, 0});
    // Two steps but one exit: the second has nothing left to report.
    steps(2);
    EXPECT_EQ(count("zone:exit:hull"), 1);
    EXPECT_EQ(count("hull:exit:zone"), 1);
    EXPECT_EQ(count("car:exit:zone"), 1);
    EXPECT_EQ(countPrefix("zone:enter"), 1);
}

TEST_F(TriggerTest, KinematicSleepingAndMovedBodiesAreSeen) {
    zone({0, 0, 0});
    Object& k = car({-6, 0, 0}, true);
    k.name = "kin";
    // Steps of 0.4 m carry the car from x = -6 to 5.6, right through the zone: the hull overlaps
    // from about -2.4 to 2.4 and must give one enter and one exit.
    for (int i = 0; i < 30; ++i) {
        k.get<Rigidbody>()->movePosition({-6 + 0.4f * float(i), 0, 0});
        steps(1);
    }
    EXPECT_EQ(count("zone:enter:hull:Hull"), 1);
    EXPECT_EQ(count("zone:exit:hull"), 1);

    gLog.clear();
    // The first car has stopped at x = 5.6, clear of the zone, so the lines counted from here come
    // from this sleeping one.
    Object& s = car({0, 0, 0});
    s.get<Rigidbody>()->sleep();
    steps(5);
    EXPECT_TRUE(s.get<Rigidbody>()->isSleeping());
    EXPECT_EQ(count("zone:enter:hull:Hull"), 1);
    EXPECT_EQ(count("zone:stay:hull"), 4);
}

TEST_F(TriggerTest, TwoTriggersMeetWhenOneHasABody) {
    zone({0, 0, 0});
    Object& c = car({8, 0, 0}, true);
    // The car object holds no box itself, so this finds the hull's and turns it into a trigger.
    c.getInChildren<BoxCollider>()->isTrigger = true;
    steps(1);
    c.transform().setPosition({1, 0, 0});
    steps(1);
    EXPECT_EQ(count("zone:enter:hull:Hull"), 1);
    EXPECT_EQ(count("car:enter:zone:Untagged"), 1);
    // Two static triggers overlapping say nothing.
    gLog.clear();
    zone({0.5f, 0, 0}).name = "zone2";
    steps(2);
    EXPECT_EQ(countPrefix("zone:enter:zone2"), 0);
}

TEST_F(TriggerTest, SwitchingATriggerOnAroundABodyEnters) {
    Object& z = zone({0, 0, 0});
    Ref<Collider> zc = z.get<Collider>();
    zc->setEnabled(false);
    car({0, 0, 0});
    steps(2);
    EXPECT_TRUE(gLog.empty());
    // Nothing moves here; the overlap that already exists has to be noticed from the collider
    // coming on.
    zc->setEnabled(true);
    steps(1);
    EXPECT_EQ(count("zone:enter:hull:Hull"), 1);
    EXPECT_EQ(count("hull:enter:zone:Untagged"), 1);
}

TEST_F(TriggerTest, ATriggerSwitchedOffInAHandlerSendsNoMore) {
    Object& z = zone({0, 0, 0});
    // Set while the zone has a single listener, so get() can only find that one. The second
    // listener is added after it and would be told next.
    z.get<Listener>()->switchOffOnEnter = true;
    z.add<Listener>().who = "zone-second";
    car({0, 0, 0});
    steps(1);
    EXPECT_EQ(count("zone:enter:hull:Hull"), 1);
    EXPECT_EQ(countPrefix("zone-second"), 0);
    EXPECT_EQ(countPrefix("hull:"), 0);
    EXPECT_EQ(countPrefix("car:"), 0);
    steps(3);
    // One line in all: the collider went off after the first enter, so its overlap ends without an
    // exit.
    EXPECT_EQ(gLog.size(), 1u);  // no stay, no exit
}

TEST_F(TriggerTest, ACollidersMovedBetweenBodiesFollowsItsNewOwner) {
    zone({0, 0, 0});
    Object& a = car({10, 0, 0});
    Object& b = car({-10, 0, 0});
    b.name = "other";
    Object& hull = *a.findChild("hull");
    hull.setParent(&b, false);  // now under the other body, at its origin
    steps(1);
    EXPECT_EQ(count("zone:enter:hull:Hull"), 0);
    // Reparenting alone, with no move into the zone, must already have changed the owning body.
    EXPECT_EQ(hull.get<Collider>()->attachedRigidbody().tryGet(), b.get<Rigidbody>().tryGet());
    b.transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(count("zone:enter:hull:Hull"), 2);  // its own hull and the moved one
}

}  // namespace

TEST_F(TriggerTest, IgnoredPairsNeitherReportNorTouchAndCanBeJoinedAgain) {
    Object& z = zone({0, 0, 0});
    Object& c = car({1, 0, 0}, true);
    auto& hull = *c.getInChildren<BoxCollider>();
    physics::ignoreCollision(*z.get<BoxCollider>(), hull);
    // Asked with the two colliders swapped, since ignoring a pair has no order.
    EXPECT_TRUE(physics::collisionIgnored(hull, *z.get<BoxCollider>()));
    steps(2);
    EXPECT_EQ(countPrefix("zone:"), 0) << "the ignored hull is not seen";
    physics::ignoreCollision(*z.get<BoxCollider>(), hull, false);
    steps(1);
    EXPECT_EQ(count("zone:enter:hull:Hull"), 1);

    // Two solid bodies on one line: the ignored pair passes through.
    physics::setGravity({0, 0, 0});
    Object& a = car({20, 0, 0});
    Object& b = car({23, 0, 0});
    physics::ignoreCollision(*a.getInChildren<BoxCollider>(), *b.getInChildren<BoxCollider>());
    a.get<Rigidbody>()->setVelocity({6, 0, 0});
    // One second at 0.02 s a step: unhindered, a goes from 20 to about 26. Had the equal hulls met
    // at 22 and moved on together at 3 m/s, a would be near 24, short of the limit below.
    steps(50);
    EXPECT_GT(a.transform().position().x, 24.5f) << "a went through b";
    EXPECT_NEAR(b.transform().position().x, 23, 0.01f) << "b was not pushed";
}

TEST_F(TriggerTest, ATriggerOnASleepingBodyFollowsTheStaticColliderItRestsOn) {
    Object& ground = Object::create("ground");
    auto& box = ground.add<BoxCollider>();
    box.size = {10, 2, 10};         // its top at 1
    Object& sign = car({0, 2, 0});  // the hull from 1.5 up
    sign.get<Rigidbody>()->useGravity = false;
    Object& knock = Object::create("knock", &sign);
    auto& t = knock.add<BoxCollider>();
    t.isTrigger = true;
    t.size = {2, 3, 2};  // from 0.5 up
    knock.add<Listener>().who = "knock";
    // From here the body sleeps to the end, so each enter and exit below must come from a change
    // to the ground alone.
    sign.get<Rigidbody>()->sleep();
    steps(4);
    EXPECT_EQ(count("knock:enter:ground:Untagged"), 1);
    EXPECT_EQ(count("knock:stay:ground"), 3);
    // The top drops from 1 to 0.3, which is 0.2 under the trigger's bottom. The pose is unchanged,
    // so changed() is what announces the new size.
    box.size = {10, 0.6f, 10};  // shrunk clear of the trigger, at the same pose
    box.changed();
    steps(2);
    EXPECT_EQ(count("knock:exit:ground"), 1);
    box.size = {10, 2, 10};
    box.changed();
    steps(1);
    EXPECT_EQ(count("knock:enter:ground:Untagged"), 2);
    ground.transform().setPosition({0, -5, 0});  // moved away
    steps(2);
    EXPECT_EQ(count("knock:exit:ground"), 2);
    EXPECT_TRUE(sign.get<Rigidbody>()->isSleeping());
}
