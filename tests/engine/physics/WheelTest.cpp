/*
 * Drives vehicles on wheel colliders and checks how they settle, accelerate, brake, steer, hold on
 * a slope and ride a moving deck. Helpers build a body with wheel children whose springs are tuned
 * to the load each carries. Tests let the vehicle settle first, then set motor, brake or steering
 * values on the wheels, which stay in force until rewritten, and step the world. Times follow from
 * a step of 0.02 s, so 50 steps are one second.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Joint.h"
#include "engine/physics/WheelCollider.h"

using namespace hy;
using hy::testing::PhysicsFixture;

namespace {

/// A wheel of `radius` and `mass` at `mount` under `body`, with 0.3 m of travel, sprung at 1.5 Hz with half
/// critical damping for the `sprung` kilograms it carries.
Ref<WheelCollider> sprungWheel(Object& body, Vec3 mount, float radius, float mass, float sprung) {
    Object& w = Object::create("wheel", &body);
    w.transform().setLocalPosition(mount);
    auto& wc = w.add<WheelCollider>();
    wc.radius = radius;
    wc.mass = mass;
    wc.suspensionDistance = 0.3f;
    // For a mass m on a spring k, k = m·ω² gives the wanted frequency, and √(k·m) is half the
    // critical damping 2·√(k·m). With 375 kg and ω about 9.42 that is a spring near 33,300 N/m and
    // a damper near 3,530 N·s/m. At rest the load presses the spring by g/ω², about 0.11 m
    // whatever the mass, well within the travel.
    const float omega = 2 * kPi * 1.5f;
    wc.suspensionSpring.spring = sprung * omega * omega;
    wc.suspensionSpring.damper = std::sqrt(wc.suspensionSpring.spring * sprung);
    return Ref<WheelCollider>(wc);
}

/// A 1.5 t box on four wheels, tuned to 1.5 Hz with half critical damping.
struct WheelRig {
    Object* body = nullptr;
    Ref<Rigidbody> rb;
    std::vector<Ref<WheelCollider>> wheels;

    explicit WheelRig(Vec3 pos, Quat rot = identityQuat()) {
        Object& o = Object::create("rig");
        o.transform().setPose(pos, rot);
        auto& box = o.add<BoxCollider>();
        box.size = {1.8f, 0.6f, 4.f};
        auto& r = o.add<Rigidbody>();
        r.mass = 1500;
        r.angularDrag = 0.05f;
        body = &o;
        rb = Ref<Rigidbody>(r);
        // Front pair first, then rear, left before right, so wheels[0] is the front left.
        const Vec3 mounts[4] = {{-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};
        for (Vec3 m : mounts) wheels.push_back(sprungWheel(o, m, 0.35f, 20, 1500.f / 4));
    }
    void motor(float t) {
        for (auto& w : wheels) w->motorTorque = t;
    }
    void brake(float t) {
        for (auto& w : wheels) w->brakeTorque = t;
    }
    // Signed: it turns negative when the rig rolls backwards, which also ends a loop that waits
    // for it to fall to zero.
    float forwardSpeed() const { return glm::dot(rb->velocity(), body->transform().forward()); }
};

using WheelTest = PhysicsFixture;

TEST_F(WheelTest, RigSettlesOnItsSprings) {
    ground(200);
    WheelRig rig({0, 1.0f, 0});
    steps(150);
    for (auto& w : rig.wheels) {
        ASSERT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit));
        // Each wheel bears a quarter of the body's weight, about 3,679 N. The wheel's own 20 kg
        // would add 196 N and break the tolerance, so the force is that of the sprung load alone.
        EXPECT_NEAR(hit.force, 1500 * 9.81f / 4, 150);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        Vec3 p;
        Quat q;
        w->getWorldPose(p, q);
        EXPECT_NEAR(p.y, 0.35f, 0.02f);  // the tyre stands on the ground
    }
    EXPECT_LT(glm::length(rig.rb->velocity()), 0.01f);
    EXPECT_NEAR(rig.body->transform().eulerAngles().x, 0, 0.5f);
}

TEST_F(WheelTest, AcceleratesThenBrakesToAStop) {
    ground(500);
    WheelRig rig({0, 1.0f, -400});
    steps(50);
    rig.motor(400);
    int n = 0;
    // 80 km/h is 22.2 m/s. Four wheels at 400 N·m and 0.35 m radius push with about 4,570 N, or 3
    // m/s² on 1,500 kg, so some 7 s are expected; the cap of 1,500 steps ends the loop after 30 s
    // if the rig never gets there.
    while (rig.forwardSpeed() < 80 / 3.6f && n < 1500) {
        steps(1);
        ++n;
    }
    float seconds = n * 0.02f;
    EXPECT_GT(seconds, 4.f);
    EXPECT_LT(seconds, 12.f);
    EXPECT_GT(rig.wheels[0]->rpm(), 0);
    EXPECT_NEAR(rig.body->transform().position().x, 0, 0.2f);  // went straight
    rig.motor(0);
    rig.brake(3000);
    float z0 = rig.body->transform().position().z;
    for (int i = 0; i < 1000 && rig.forwardSpeed() > 0.01f; ++i) steps(1);
    float distance = rig.body->transform().position().z - z0;
    // From 22.2 m/s, stopping in 20 m means about 12.3 m/s² and in 60 m about 4.1 m/s², so the
    // limits bracket the mean braking.
    EXPECT_GT(distance, 20.f);
    EXPECT_LT(distance, 60.f);
    EXPECT_NEAR(rig.wheels[0]->rpm(), 0, 1);
    std::printf("0-80 km/h %.1f s, braking %.1f m\n", seconds, distance);
}

TEST_F(WheelTest, BrakedOnATenDegreeSlopeCreepsUnderACentimetreAMinute) {
    Quat tilt = euler(-10, 0, 0);
    box("slope", {0, -0.5f, 0}, {60, 1, 200}, 0, tilt);
    // The start is turned with the slope, so the rig drops square onto it with all wheels level to
    // the surface.
    WheelRig rig(tilt * Vec3(0, 1.0f, 0), tilt);
    rig.rb->sleepThreshold = 0;  // the tyres must hold it, not sleep
    rig.brake(3000);
    steps(200);
    Vec3 start = rig.body->transform().position();
    // 3,000 steps of 0.02 s make the minute, counted only after the 4 s of settling above.
    steps(3000);
    float creep = glm::length(rig.body->transform().position() - start);
    std::printf("creep %.3f mm a minute\n", creep * 1000);
    EXPECT_LT(creep, 0.01f);
    for (auto& w : rig.wheels) EXPECT_TRUE(w->isGrounded());
    EXPECT_FALSE(rig.rb->isSleeping());
}

}  // namespace

namespace {

TEST_F(WheelTest, TwoWheelersRideOnWheelColliders) {
    ground(300);
    Object& bike = Object::create("bike");
    bike.transform().setPosition({0, 0.9f, -200});
    bike.add<BoxCollider>().size = {0.4f, 0.6f, 1.6f};
    auto& rb = bike.add<Rigidbody>();
    rb.mass = 250;
    // Two wheels in line give no support against tipping sideways, so roll is locked and the bike
    // can still pitch and turn.
    rb.constraints = FreezeRotationZ;
    std::vector<Ref<WheelCollider>> wheels;
    for (float z : {0.7f, -0.7f}) {
        Object& w = Object::create("wheel", &bike);
        w.transform().setLocalPosition({0, -0.2f, z});
        auto& wc = w.add<WheelCollider>();
        wc.radius = 0.32f;
        wc.mass = 10;
        wc.suspensionDistance = 0.2f;
        // Half of 250 kg rests on each wheel, and 89 is about (2π·1.5)², so this is the 1.5 Hz
        // tuning again; the damper's factor 0.5 is the share of critical damping.
        wc.suspensionSpring.spring = 125 * 89.f;
        wc.suspensionSpring.damper = 2 * 0.5f * std::sqrt(125 * 89.f * 125);
        wheels.emplace_back(wc);
    }
    steps(50);
    for (auto& w : wheels) EXPECT_TRUE(w->isGrounded());
    // The mounts were made front first: wheels[1] at the rear drives, and wheels[0] at the front
    // steers.
    wheels[1]->motorTorque = 200;
    steps(200);
    EXPECT_GT(glm::dot(rb.velocity(), bike.transform().forward()), 5);
    EXPECT_NEAR(bike.transform().up().y, 1, 0.01f);
    WheelHit hit;
    ASSERT_TRUE(wheels[1]->getGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0);  // the driven wheel spins a little ahead of the ground
    wheels[0]->steerAngle = 10;
    steps(50);
    EXPECT_EQ(wheels[0]->steerAngle, 10);            // kept until rewritten
    EXPECT_GT(bike.transform().position().x, 0.1f);  // positive steering turns right
}

TEST_F(WheelTest, ABrakedRigRidesAMovingDeck) {
    Object& deck = box("deck", {0, -0.5f, 0}, {20, 1, 40}, 50000);
    auto drb = deck.get<Rigidbody>();
    drb->isKinematic = true;
    WheelRig rig({0, 1.0f, 0});
    rig.brake(3000);
    steps(100);
    Vec3 offset = rig.body->transform().position() - deck.transform().position();
    // Up to 5 m/s sideways at 2 m/s², within the tyres' grip.
    for (int i = 0; i < 200; ++i) {
        // Speed grows by 0.04 m/s a step and reaches 5 at step 125; the other 75 steps hold it, so
        // the rig has time to match the deck.
        float speed = std::min(5.f, 2.f * 0.02f * float(i));
        drb->movePosition(deck.transform().position() + Vec3(speed * 0.02f, 0, 0));
        steps(1);
    }
    Vec3 now = rig.body->transform().position() - deck.transform().position();
    EXPECT_LT(glm::length(now - offset), 0.05f);
    EXPECT_NEAR(rig.rb->velocity().x, 5, 0.2f);
}

TEST_F(WheelTest, InTheAirSlipsAreZeroAndTheBrakeStopsTheSpin) {
    WheelRig rig({0, 5, 0});
    // A kinematic body does not fall, so the wheels hang clear with nothing beneath them.
    rig.rb->isKinematic = true;
    rig.motor(100);
    steps(10);
    WheelHit hit;
    EXPECT_FALSE(rig.wheels[0]->getGroundHit(hit));
    EXPECT_EQ(hit.forwardSlip, 0);
    EXPECT_EQ(hit.sidewaysSlip, 0);
    EXPECT_GT(rig.wheels[0]->rpm(), 10);
    rig.motor(0);
    rig.brake(1000);
    steps(5);
    // Exactly zero, not merely small: a brake may take away all the spin but not turn the wheel
    // the other way.
    EXPECT_EQ(rig.wheels[0]->rpm(), 0);
    // Friction curves and the spring can change live.
    rig.wheels[0]->forwardFriction.stiffness = 2;
    EXPECT_NEAR(rig.wheels[0]->forwardFriction.evaluate(0.2f), 1.f, 1e-5f);
}

}  // namespace

namespace {

/// A box body on wheels at the given mounts, each sprung for an even share of its mass.
Object& wheeledBox(const char* name, Vec3 pos, Quat rot, Vec3 size, float mass, const std::vector<Vec3>& mounts,
                   std::vector<Ref<WheelCollider>>& out) {
    Object& o = Object::create(name);
    o.transform().setPose(pos, rot);
    o.add<BoxCollider>().size = size;
    o.add<Rigidbody>().mass = mass;
    // The share is even by count, not by where the load lies: 2,000 kg a wheel for the tractor and
    // 5,000 kg for the trailer. Wheels are appended to out, so one list can gather several
    // vehicles.
    for (Vec3 m : mounts) out.push_back(sprungWheel(o, m, 0.5f, 60, mass / float(mounts.size())));
    return o;
}

TEST_F(WheelTest, ATractorAndTrailerBrakedOnASlopeHoldTogether) {
    Quat tilt = euler(-10, 0, 0);
    box("slope", {0, -0.5f, 0}, {60, 1, 200}, 0, tilt);
    std::vector<Ref<WheelCollider>> wheels;
    Object& tractor = wheeledBox("tractor", tilt * Vec3(0, 1.4f, 4), tilt, {2.4f, 1, 6}, 8000,
                                 {{-1, -0.4f, 2}, {1, -0.4f, 2}, {-1, -0.4f, -2}, {1, -0.4f, -2}}, wheels);
    // A semi-trailer whose pin sits over the tractor's rear axle.
    Object& trailer = wheeledBox("trailer", tilt * Vec3(0, 2.4f, -3), tilt, {2.4f, 1, 12}, 20000,
                                 {{-1, -1.4f, -4}, {1, -1.4f, -4}, {-1, -1.4f, -5.4f}, {1, -1.4f, -5.4f}}, wheels);
    auto& hitch = trailer.add<ConfigurableJoint>();
    hitch.setupHitch();
    // In the slope's frame the trailer's centre is at height 2.4, z -3, so the pin lies at height
    // 1.9, z 2. That is the top of the tractor's box, right above its rear wheels at z 4 - 2.
    hitch.anchor = {0, -0.5f, 5};
    hitch.connectedBody = tractor.get<Rigidbody>();
    tractor.get<Rigidbody>()->sleepThreshold = 0;
    trailer.get<Rigidbody>()->sleepThreshold = 0;
    for (auto& w : wheels) w->brakeTorque = 30000;
    steps(250);
    Vec3 a = tractor.transform().position(), b = trailer.transform().position();
    steps(3000);
    // The larger of the two drifts counts, so neither vehicle can creep unnoticed behind the
    // other.
    float creep =
        std::max(glm::length(tractor.transform().position() - a), glm::length(trailer.transform().position() - b));
    std::printf("tractor and trailer creep %.3f mm a minute\n", creep * 1000);
    EXPECT_LT(creep, 0.01f);
    for (auto& w : wheels) EXPECT_TRUE(w->isGrounded());
}

}  // namespace
