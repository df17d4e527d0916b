/*
 * Checks rigid bodies, colliders, contact callbacks and world queries by building small scenes and
 * running them for a fixed number of 0.02 s steps. A test places objects, changes fields or
 * transforms, steps, then reads poses and velocities or casts rays; the expected values mostly
 * follow by hand from sizes, masses and step counts. Gravity and the time scale outlive a single
 * object, so a test that changes them sets them back at its end. Many rays are cut short so that
 * the ground is out of reach and a hit can mean just one object.
 */
#include <cstring>
#include <functional>
#include <utility>

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

using namespace hy;
using hy::testing::PhysicsFixture;

namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, BoxFallsAndRestsOnGround) {
    ground();
    Object& b = box("crate", {0, 3, 0}, {1, 1, 1}, 10);
    steps(150);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(b.get<Rigidbody>()->velocity()), 0.05f);
}

// A step multiplies the velocity by 1 - drag * 0.02, held at zero from below. Drag 4 turns 10 into
// 9.2 after one step, and 25 steps give 10 * 0.92^25. Drag 60 would give 1 - 1.2 = -0.2, and must
// stop the body rather than turn it round.
TEST_F(BodyTest, DragIsARatePerStep) {
    physics::setGravity({0, 0, 0});
    struct Case {
        float drag;
        int steps;
        float expected;
    };
    const Case cases[] = {{0, 10, 10}, {4, 1, 9.2f}, {4, 25, 10 * std::pow(0.92f, 25.f)}, {60, 1, 0}};
    for (const Case& c : cases) {
        Object& b = box("moving", {0, 0, 0}, {1, 1, 1}, 1000);
        auto rb = b.get<Rigidbody>();
        rb->drag = c.drag;
        rb->setVelocity({10, 0, 0});
        steps(c.steps);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << "drag " << c.drag;
        // The next case builds its box at this same place, so the old one has to be gone by then,
        // or the two would overlap and push each other.
        Object::destroy(b.ref());
        steps(1);
    }
    // The fixture's own TearDown sets back the layer matrix but not gravity, so the test does that
    // here.
    physics::setGravity({0, -9.81f, 0});
}

// On 5 degrees gravity adds about 9.81 * sin(5°) * 0.02 = 0.017 m/s a step, while drag 4 takes
// away 8 percent. The two balance near 0.2 m/s even without friction, which is under the bound of
// 0.5. Of the first 15 m/s almost nothing is left after 100 steps, since 0.92^100 is about 0.0002.
TEST_F(BodyTest, DragFourHoldsATruckOnAGentleSlope) {
    Quat tilt = euler(-5, 0, 0);
    box("slope", {0, -0.5f, 0}, {40, 1, 200}, 0, tilt);
    // The truck is set out along the slope's own up direction, with its underside about half a
    // metre above the surface, so it lands flat instead of on an edge.
    Object& truck = box("truck", tilt * Vec3(0, 1.5f, 0), {2.5f, 2, 8}, 8000, tilt);
    auto rb = truck.get<Rigidbody>();
    rb->setVelocity(tilt * Vec3(0, 0, 15));
    rb->drag = 4;
    steps(100);
    EXPECT_LT(glm::length(rb->velocity()), 0.5f);
}

TEST_F(BodyTest, WritingATransformTeleportsBodiesAndColliders) {
    ground();
    Object& b = box("crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
    steps(20);
    b.transform().setPosition({5, 4, 0});
    EXPECT_NEAR(b.get<Rigidbody>()->position().x, 5, 1e-5f);  // at once, before any step
    RaycastHit hit;
    // No step has run since the move, so the query itself has to pick up the new pose. The crate's
    // centre is at 4, hence its top at 4.5.
    ASSERT_TRUE(physics::raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
    steps(100);
    EXPECT_NEAR(b.transform().position().x, 5, 1e-3f);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    // A static collider moved by its transform.
    Object& wall = box("wall", {20, 1, 0}, {1, 2, 1});
    wall.transform().setPosition({30, 1, 0});
    // The ray ends at y 0.5, above the ground but inside the space the wall used to fill, so a hit
    // could come only from a collider left behind at the old place.
    EXPECT_FALSE(physics::raycast({20, 10, 0}, {0, -1, 0}, hit, 9.5f));
    ASSERT_TRUE(physics::raycast({30, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->object().name, "wall");
}

// Queries between steps look at the world again only after a collider's pose changed, and then see it: moved
// through a parent that has no collider of its own, switched on, switched off.
TEST_F(BodyTest, QueriesBetweenStepsSeeWhatTheGameChanged) {
    ground();
    Object& holder = Object::create("holder");
    Object& post = box("post", {0, 1, 0}, {1, 2, 1});
    post.setParent(&holder);
    steps(2);
    RaycastHit hit;
    // From y 10 a reach of 8.5 ends at 1.5: below the post's top at 2, above the ground at 0.
    // Asking three times with no change between must give the same answer each time.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(physics::raycast({0, 10, 0}, {0, -1, 0}, hit, 8.5f));
    // The post is moved by its parent alone; nothing is written to its own transform. Its world
    // position becomes (10, 1, 0).
    holder.transform().setPosition({10, 0, 0});
    EXPECT_FALSE(physics::raycast({0, 10, 0}, {0, -1, 0}, hit, 8.5f));
    ASSERT_TRUE(physics::raycast({10, 10, 0}, {0, -1, 0}, hit, 8.5f));
    EXPECT_EQ(hit.collider->object().name, "post");
    post.setActive(false);
    EXPECT_FALSE(physics::raycast({10, 10, 0}, {0, -1, 0}, hit, 8.5f));
    Object& other = box("other", {-10, 1, 0}, {1, 2, 1});
    // The sphere spans y 0.8 to 1.2, clear of the ground, so the count of one is the new box,
    // found before a step has run.
    EXPECT_EQ(physics::overlapSphere({-10, 1, 0}, 0.2f).size(), 1u);
    other.get<BoxCollider>()->setEnabled(false);
    EXPECT_TRUE(physics::overlapSphere({-10, 1, 0}, 0.2f).empty());
    // Switched on again after other colliders changed, the post must be found where its parent
    // left it, at x 10.
    post.setActive(true);
    ASSERT_TRUE(physics::raycast({10, 10, 0}, {0, -1, 0}, hit, 8.5f));
}

// The layer matrix governs what bodies bump into, the mask argument governs what a query reports,
// and neither affects the other. The fixture's TearDown allows all pairs again, so nothing is set
// back here.
TEST_F(BodyTest, LayerMatrixDecidesContactsAndMasksDecideQueries) {
    int a = 8, g = 9;
    Object& floor = ground();
    floor.layer = g;
    Object& crate = box("crate", {0, 2, 0}, {1, 1, 1}, 10);
    crate.layer = a;
    Object& other = box("other", {3, 2, 0}, {1, 1, 1}, 10);
    // The pair is switched off before the first step, so the crate never touches the floor. In 60
    // steps, 1.2 s, it falls about 7 m from y 2, far below the bound of -1.
    physics::setLayerCollision(a, g, false);
    EXPECT_FALSE(physics::layersCollide(a, g));
    EXPECT_TRUE(physics::layersCollide(a, a));
    steps(60);
    EXPECT_LT(crate.transform().position().y, -1);             // fell through
    EXPECT_NEAR(other.transform().position().y, 0.5f, 0.02f);  // default layer still lands
    RaycastHit hit;
    // With both layers masked out nothing is left on this ray, as the other box stands 3 m to the
    // side. The next ray asks for the floor's layer alone and finds it, although that layer
    // ignores the crate's.
    EXPECT_FALSE(physics::raycast({0, 10, 0}, {0, -1, 0}, hit, 100, ~(1u << g) & ~(1u << a)));
    EXPECT_TRUE(physics::raycast({0, 10, 0}, {0, -1, 0}, hit, 100, 1u << g));
}

// Distances must stay within millimetres far from the origin and on a box 6 km wide. Near 2000
// neighbouring floats are about 0.0001 apart, so the tolerance of 0.002 is a few times the
// rounding a coordinate carries.
TEST_F(BodyTest, RaycastIsExactTwoKilometresOutOnALargeBox) {
    box("plain", {0, -0.5f, 0}, {6000, 1, 6000});
    box("post", {2000, 1, 1999.5f}, {0.2f, 2, 0.2f});
    RaycastHit hit;
    // The post covers z 1999.4 to 1999.6, so this ray at z 2000 passes beside it and meets the
    // plain's top, 10 below the start.
    ASSERT_TRUE(physics::raycast({2000, 10, 2000}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 10, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
    // Across the plain toward a thin post 2 km away.
    ASSERT_TRUE(physics::raycast({0, 1, 1999.5f}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->object().name, "post");
    // The post is 0.2 wide around x 2000, so its near face is at 1999.9.
    EXPECT_NEAR(hit.distance, 1999.9f, 2e-3f);
    auto all = physics::raycastAll({2000, 10, 1999.5f}, {0, -1, 0});
    // The hits come nearest first: the post's top at y 2 after 8 m, then the plain at y 0 after 10
    // m.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->object().name, "post");
    EXPECT_EQ(all[1].collider->object().name, "plain");
}

TEST_F(BodyTest, RaycastIgnoringSkipsOneBodyAndKeepsTheNearestOfTheRest) {
    ground();
    Object& crate = box("crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
    Object& lid = box("lid", {0, 1.5f, 0}, {1, 1, 1}, 10);
    auto body = crate.get<Rigidbody>();
    RaycastHit hit;
    // From inside the crate down: the crate is left out, the ground is next.
    ASSERT_TRUE(physics::raycastIgnoring({0, 0.5f, 0}, {0, -1, 0}, body.get(), hit, 5, physics::AllLayers,
                                         QueryTriggerInteraction::Ignore));
    // The ground is a collider without a Rigidbody, so an empty rigidbody in the hit shows that
    // the ground was found and not one of the two crates.
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
    // From above: the lid stands nearer than the crate; leaving out the crate keeps the lid.
    auto all = physics::raycastAll({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_GE(all.size(), 2u);
    ASSERT_TRUE(physics::raycastIgnoring({0, 5, 0}, {0, -1, 0}, body.get(), hit, 10, physics::DefaultRaycastLayers,
                                         QueryTriggerInteraction::UseGlobal));
    EXPECT_EQ(hit.collider->object().name, "lid");
    // Compared for equality and without a tolerance: both queries have to arrive at the very same
    // distance for the same collider.
    EXPECT_EQ(hit.distance, all[0].distance);
    // Leaving out the lid finds the crate under it; with no body it is raycastAll's first.
    ASSERT_TRUE(physics::raycastIgnoring({0, 5, 0}, {0, -1, 0}, lid.get<Rigidbody>().get(), hit, 10,
                                         physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal));
    EXPECT_EQ(hit.collider->object().name, "crate");
    ASSERT_TRUE(physics::raycastIgnoring({0, 5, 0}, {0, -1, 0}, nullptr, hit, 10, physics::DefaultRaycastLayers,
                                         QueryTriggerInteraction::UseGlobal));
    EXPECT_EQ(hit.collider->object().name, "lid");
}

// A QueryMemo answers whether the world inside a box may differ from what it was at the last call.
// A call also records the present state, so a second call with no change between answers false.
TEST_F(BodyTest, QueryMemoSeesEveryChangeWithinItsBoxAndNoneOutside) {
    ground();
    Object& step = box("step", {0, 0.1f, 0}, {1, 0.2f, 1});
    Object& far = box("far", {20, 0.5f, 0}, {1, 1, 1}, 5);
    steps(2);
    const Vec3 lo{-0.5f, -0.5f, -0.5f}, hi{0.5f, 1, 0.5f};
    physics::QueryMemo memo;
    // The first call has nothing to compare with and counts as a change.
    EXPECT_TRUE(memo.changed(lo, hi));
    EXPECT_FALSE(memo.changed(lo, hi));
    // Something moving outside the box changes nothing in it; a wider box is another question.
    far.get<Rigidbody>()->setVelocity({0, 0, 3});
    steps(2);
    EXPECT_FALSE(memo.changed(lo, hi));
    EXPECT_TRUE(memo.changed(lo, hi + Vec3(0.1f, 0, 0)));
    // The wider box has now become the remembered question, so asking it again reports no change.
    EXPECT_FALSE(memo.changed(lo, hi + Vec3(0.1f, 0, 0)));
    // The edits run in this order on one scene and build on each other: switching on needs the
    // switching off before it, and the crate comes last so that it is still in the air for the
    // final check.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"moved",
         [&] {
             step.transform().setPosition({0, 0.12f, 0});
         }},
        {"resized",
         [&] {
             // The size is a plain field, so writing it tells nobody; changed() passes the edit
             // on.
             step.get<BoxCollider>()->size = {1, 0.3f, 1};
             step.get<BoxCollider>()->changed();
             steps(1);
         }},
        {"re-layered", [&] { step.layer = 5; }},
        {"switched off", [&] { step.get<BoxCollider>()->setEnabled(false); }},
        {"switched on", [&] { step.get<BoxCollider>()->setEnabled(true); }},
        {"a body coming in",
         [&] {
             // The step is now centred at 0.12 and 0.3 high, so its top is at 0.27. The crate's
             // underside starts at 0.35, which leaves a gap to fall through.
             box("crate", {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f}, 10);
         }},
    };
    for (auto& [what, edit] : edits) {
        edit();
        EXPECT_TRUE(memo.changed(lo, hi)) << what;
        EXPECT_FALSE(memo.changed(lo, hi)) << what << ", asked again";
    }
    // The crate falls onto the step: a body moving within the box.
    steps(1);
    // Nothing was edited here; the motion of the simulation alone has to count as a change.
    EXPECT_TRUE(memo.changed(lo, hi));
}

// The zone is a trigger that fills x -1 to 1 and y 0 to 2; the ball is a solid sphere at x 5 whose
// top is at y 1.5. Queries differ in whether they report the trigger, depending on the interaction
// argument.
TEST_F(BodyTest, ShapeQueriesHonourTriggersAndMasks) {
    ground();
    Object& zone = box("zone", {0, 1, 0}, {2, 2, 2});
    zone.get<BoxCollider>()->isTrigger = true;
    Object& ball = Object::create("ball");
    ball.transform().setPosition({5, 1, 0});
    ball.add<SphereCollider>().radius = 0.5f;
    // The sphere's lowest point is at y 0.5, so the ground stays out of the result and the one hit
    // is the trigger.
    auto near = physics::overlapSphere({0, 1, 0}, 0.5f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->object().name, "zone");
    EXPECT_TRUE(physics::overlapSphere({0, 1, 0}, 0.5f, physics::AllLayers, QueryTriggerInteraction::Ignore).empty());
    EXPECT_EQ(physics::overlapBox({5, 1, 0}, {0.1f, 0.1f, 0.1f}).size(), 1u);
    EXPECT_EQ(physics::overlapBox({5, 1.65f, 0}, {0.1f, 0.1f, 0.1f}).size(), 0u);
    RaycastHit hit;
    // The cast starts inside the trigger and must pass through it. The spheres touch when their
    // centres are 0.5 + 0.25 apart, so the distance is 5 - 0.75 = 4.25.
    ASSERT_TRUE(physics::sphereCast({0, 1, 0}, 0.25f, {1, 0, 0}, hit, 20, physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->object().name, "ball");
    EXPECT_NEAR(hit.distance, 4.25f, 1e-2f);
    ASSERT_TRUE(physics::raycast({-5, 1, 0}, {1, 0, 0}, hit, 20, physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->object().name, "zone");
    EXPECT_NEAR(zone.get<Collider>()->closestPoint({0, 5, 0}).y, 2, 1e-3f);
}

// Counts the collision callbacks on its object and keeps the details of the latest enter. The
// normal keeps its former value when a collision arrives without contacts.
struct Bumper : Component {
    int enters = 0, stays = 0, exits = 0;
    std::string other;
    Vec3 normal{0};
    Vec3 impulse{0};
    void onCollisionEnter(const Collision& c) override {
        ++enters;
        other = c.object->name;
        if (!c.contacts.empty()) normal = c.contacts[0].normal;
        impulse = c.impulse;
    }
    void onCollisionStay(const Collision&) override { ++stays; }
    void onCollisionExit(const Collision&) override { ++exits; }
};

// Either object gets its own callback, with the other one named and the normal turned toward the
// receiver, so the two normals point in opposite directions.
TEST_F(BodyTest, CollisionsReachBothObjects) {
    Object& floor = ground();
    auto& fb = floor.add<Bumper>();
    Object& crate = box("crate", {0, 1, 0}, {1, 1, 1}, 10);
    auto& cb = crate.add<Bumper>();
    // The crate falls half a metre in about 16 steps; the remaining ones give the stay callback
    // time to pass its bound of 10.
    steps(60);
    EXPECT_EQ(cb.enters, 1);
    EXPECT_EQ(fb.enters, 1);
    EXPECT_EQ(cb.other, "ground");
    EXPECT_EQ(fb.other, "crate");
    EXPECT_GT(cb.normal.y, 0.99f);  // toward the receiver
    EXPECT_LT(fb.normal.y, -0.99f);
    EXPECT_GT(cb.impulse.y, 0);
    EXPECT_GT(cb.stays, 10);
    // At 8 m/s upward the crate is still about 2.4 m above its resting place after 20 steps, so
    // there is one exit and no second enter.
    crate.get<Rigidbody>()->setVelocity({0, 8, 0});
    steps(20);
    EXPECT_EQ(cb.exits, 1);
    EXPECT_EQ(fb.exits, 1);
}

// A collider on a child without a Rigidbody belongs to the body of its parent. It shares in the
// parent's shape and centre of mass, and changes to it must reach the body while the game runs.
TEST_F(BodyTest, BodiesSwitchKinematicLiveAndCarryParentedColliders) {
    ground();
    Object& b = box("crate", {0, 3, 0}, {1, 1, 1}, 10);
    auto rb = b.get<Rigidbody>();
    rb->isKinematic = true;
    steps(30);
    EXPECT_NEAR(b.transform().position().y, 3, 1e-5f);  // held
    Object& arm = Object::create("arm", &b);
    arm.transform().setLocalPosition({0, 0, 2});
    arm.add<BoxCollider>().size = {1, 1, 1};
    rb->isKinematic = false;
    steps(100);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.03f);  // both boxes land
    EXPECT_NEAR(arm.transform().position().y, 0.5f, 0.03f);
    // Two equal boxes at z 0 and z 2 have their common centre at z 1. With the arm switched off,
    // the centre goes back to 0.
    EXPECT_NEAR(rb->centerOfMass().z, 1, 1e-4f);  // automatic, between the two
    arm.get<BoxCollider>()->setEnabled(false);
    steps(2);
    EXPECT_NEAR(rb->centerOfMass().z, 0, 1e-4f);
    // A collider moved inside its body moves the body's shape.
    arm.get<BoxCollider>()->setEnabled(true);
    arm.transform().setLocalPosition({0, 0, 4});
    RaycastHit hit;
    // The ray is laid out in the body's own space, so a slight turn or drift of the landed body
    // does not spoil the aim.
    ASSERT_TRUE(physics::raycast(b.transform().transformPoint({0, 5, 4}), {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider->object().name, "arm");
    // The ray starts near y 5.5 and ends near 0.3. That is low enough to hit an arm left at z 2,
    // whose top would be at 1, and still above the ground.
    EXPECT_FALSE(physics::raycast(b.transform().transformPoint({0, 5, 2}), {0, -1, 0}, hit, 5.2f));
}

// Impulse and VelocityChange alter the velocity at once, Force waits for a step. The impulse of 2
// on a mass of 2 gives 1 m/s, while the velocity change of 1 adds 1 m/s whatever the mass.
TEST_F(BodyTest, ForceModesAndFrozenRotation) {
    physics::setGravity({0, 0, 0});
    Object& b = box("crate", {0, 0, 0}, {1, 1, 1}, 2);
    auto rb = b.get<Rigidbody>();
    rb->angularDrag = 0;
    rb->addForce({2, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
    rb->addForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
    rb->addForce({0, 100, 0}, ForceMode::Force);  // over one step: 100 N · 0.02 s / 2 kg
    steps(1);
    EXPECT_NEAR(rb->velocity().y, 1, 1e-4f);
    rb->setVelocity({0, 0, 0});
    // The rotation is frozen on a live body, and the torque that follows must not turn it.
    rb->constraints = FreezeRotation;
    rb->setAngularVelocity({0, 0, 0});
    rb->addTorque({0, 50, 0});
    steps(1);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0, 1e-6f);
    physics::setGravity({0, -9.81f, 0});
}

// At a time scale of 0.01 a 0.02 s frame advances the game by 0.0002 s, so a step comes once in
// 100 frames. The drawn pose has to move on in the frames between, by about 0.0002 m each.
TEST_F(BodyTest, InterpolatedPosesAreSmoothAtAHundredthOfTime) {
    physics::setGravity({0, 0, 0});
    Object& b = box("glider", {0, 0, 0}, {1, 1, 1}, 1);
    auto rb = b.get<Rigidbody>();
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->angularDrag = 0;
    rb->setVelocity({1, 0, 0});
    time::setTimeScale(0.01f);
    float biggest = 0;
    int still = 0;
    for (int i = 0; i < 250; ++i) runtime::frame(0.02f);  // two steps, so that there is motion to draw
    float last = b.transform().position().x;
    for (int i = 0; i < 400; ++i) {
        runtime::frame(0.02f);
        float x = b.transform().position().x;
        biggest = std::max(biggest, x - last);
        // Counts the frames in which the drawn pose did not move at all. Without interpolation
        // nearly all 400 would be such frames.
        if (x == last) ++still;
        last = x;
    }
    time::setTimeScale(1);
    // A step moves 2 cm; drawn frames move a hundredth of that each, never a whole step at once.
    EXPECT_LT(biggest, 0.02f * 0.05f);
    EXPECT_LT(still, 8);
    // The 650 frames cover 0.13 s of game time at 1 m/s. A pose drawn one step behind is still
    // near 0.11, past this bound.
    EXPECT_GT(last, 0.07f);
    physics::setGravity({0, -9.81f, 0});
}

// Runs a pile-up of 40 boxes from a fresh scene and returns their final positions, three floats a
// box in order of creation. The runtime is shut down first so that a second run does not start
// with what the first left behind.
std::vector<float> crashRun() {
    runtime::shutdown();
    scenes::load("Empty");
    runtime::frame(0.02f);
    PhysicsFixture::ground();
    std::vector<Ref<Object>> boxes;
    for (int i = 0; i < 40; ++i) {
        // Box 7, for example, starts at x 1.4, y 2.1, z 0.3. Neighbours in a row are less than 1 m
        // apart and so overlap from the start, which gives the solver many contacts at once.
        Object& b = PhysicsFixture::box("b", {float(i % 5) * 0.7f, 1 + float(i / 5) * 1.1f, float(i % 3) * 0.3f},
                                        {1, 1, 1}, 5, euler(float(i * 7), float(i * 13), 0));
        boxes.emplace_back(b);
    }
    PhysicsFixture::steps(300);
    std::vector<float> out;
    for (auto& b : boxes) {
        Vec3 p = b->transform().position();
        out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
}

TEST_F(BodyTest, SameInputsGiveTheSameResults) {
    auto a = crashRun();
    auto b = crashRun();
    // The sizes must agree before the bytes are compared, or memcmp could read past the end of the
    // shorter array.
    ASSERT_EQ(a.size(), b.size());
    // A comparison of bytes asks for identical bits, so not even the last digit of a position may
    // differ between runs.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace

namespace {

// A child with a Rigidbody of its own is simulated apart from its parent: it falls while the
// kinematic parent stays at y 3.
TEST_F(BodyTest, BodiesParentedUnderBodiesMoveOnTheirOwn) {
    ground();
    Object& parent = box("parent", {0, 3, 0}, {1, 1, 1}, 10);
    parent.get<Rigidbody>()->isKinematic = true;
    Object& child = Object::create("child", &parent);
    child.transform().setLocalPosition({3, 0, 0});
    child.add<BoxCollider>();
    child.add<Rigidbody>().mass = 5;
    steps(100);
    EXPECT_NEAR(parent.transform().position().y, 3, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 0.5f, 0.02f);  // its own body, not the parent's
    // The child's collider must not count toward the parent, or the parent's centre of mass would
    // be drawn toward x 3.
    EXPECT_NEAR(parent.get<Rigidbody>()->centerOfMass().x, 0, 1e-5f);
    // Moving the parent carries the child along (a teleport of both).
    parent.transform().setPosition({10, 3, 0});
    // The child has fallen straight down, so its offset in x is still 3 and it arrives at 10 + 3 =
    // 13, without a step.
    EXPECT_NEAR(child.get<Rigidbody>()->position().x, 13, 1e-3f);
}

TEST_F(BodyTest, MeshCapsuleAndMaterialsCollide) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
    // The corners run so that both triangles face up, which matters because a mesh is hit from its
    // front side only.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    Object& floor = Object::create("floor");
    auto& mc = floor.add<MeshCollider>();
    mc.mesh = mesh;
    // The mesh is assigned after the collider was added, so the collider has to be told to take it
    // up.
    mc.markChanged();

    Object& pill = Object::create("pill");
    pill.transform().setPosition({-5, 2, 0});
    auto& cap = pill.add<CapsuleCollider>();
    cap.radius = 0.3f;
    cap.height = 2;
    cap.direction = 0;  // lying along x
    pill.add<Rigidbody>().mass = 3;

    Object& ball = Object::create("ball");
    ball.transform().setPosition({5, 3, 0});
    auto& sc = ball.add<SphereCollider>();
    sc.radius = 0.25f;
    sc.material = makePhysicsMaterial("rubber", 0.5f, 0.5f, 1.f);
    sc.material->bounceCombine = PhysicsMaterialCombine::Maximum;  // wins over the floor's average
    ball.add<Rigidbody>().mass = 1;

    Object& rock = Object::create("rock");
    rock.transform().setPosition({0, 2, 5});
    auto& hull = rock.add<MeshCollider>();
    hull.convex = true;
    // The three low bits of i pick the signs of x, y and z, which gives the 8 corners of a unit
    // cube; i = 5 gives (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        hull.positions.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    rock.add<Rigidbody>().mass = 10;

    // After 30 steps the ball has fallen from 3 to about 1.2. The highest point is recorded from
    // here on, so a height above 1.5 can come only from a bounce.
    steps(30);
    float highest = 0;
    for (int i = 0; i < 80; ++i) {
        steps(1);
        highest = std::max(highest, ball.transform().position().y);
    }
    EXPECT_GT(highest, 1.5f);  // bounced back up
    EXPECT_NEAR(pill.transform().position().y, 0.3f, 0.03f);
    EXPECT_NEAR(rock.transform().position().y, 0.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({-5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->object().name, "pill");
    EXPECT_NEAR(hit.point.y, 0.6f, 0.03f);
    ASSERT_TRUE(physics::raycast({10, 5, 10}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->object().name, "floor");
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    EXPECT_FALSE(physics::raycast({10, -5, 10}, {0, 1, 0}, hit, 8));  // a mesh is one-sided
    // The floor's shared mesh, given after the collider was enabled, edited in place: the floor follows it.
    for (Vec3& p : mesh->positions) p.y = 1;
    // The edit is announced on the mesh and not on the collider; the floor, now at y 1, is then 4
    // below the ray's start.
    mesh->markChanged();
    steps(1);
    ASSERT_TRUE(physics::raycast({10, 5, 10}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
}

// The body's object has no collider itself, so the contact must name the child that touched. The
// upper box is added first, so reporting simply the first collider would give the wrong name.
TEST_F(BodyTest, ContactsNameTheChildColliderThatTouches) {
    Object& floor = ground();
    auto& fb = floor.add<Bumper>();
    Object& body = Object::create("body");
    body.transform().setPosition({0, 2, 0});
    body.add<Rigidbody>().mass = 10;
    Object& high = Object::create("high", &body);
    high.transform().setLocalPosition({0, 1, 0});
    high.add<BoxCollider>();
    Object& low = Object::create("low", &body);
    low.add<BoxCollider>();
    steps(80);
    EXPECT_EQ(fb.enters, 1);
    EXPECT_EQ(fb.other, "low");
}

}  // namespace

namespace {

TEST_F(BodyTest, VelocitySetWhileBuildingIsKept) {
    physics::setGravity({0, 0, 0});
    Ref<Rigidbody> rb;
    {
        BuildScope scope;
        Object& o = box("thrown", {0, 0, 0}, {1, 1, 1}, 1);
        rb = o.get<Rigidbody>();
        rb->setVelocity({0, 0, 3});
        // The velocity reads back exactly while the scope is still open. It must also survive the
        // scope's end: 50 steps at 3 m/s carry the body 3 m.
        EXPECT_EQ(rb->velocity().z, 3);
    }
    steps(50);
    EXPECT_NEAR(rb->transform().position().z, 3, 0.01f);
    physics::setGravity({0, -9.81f, 0});
}

}  // namespace

// A flat-shaded ground (three corners of its own for every triangle) collides where it is drawn, whether its
// shared corners fit 16-bit indices or not, scaled by its object, and given as it is or through setTriangles
// (whose arrays the collision world reads in place).
TEST_F(BodyTest, FlatShadedGroundIsHitWhereItLies) {
    struct Case {
        int quads;    // along each side, one metre each
        float scale;  // of the ground's object
        float west;   // where it lies, apart from the others
        bool set;     // through setTriangles
    };
    // The grounds all stay in the scene, so each lies in a place of its own along x. A side of 40
    // quads has 41 * 41 = 1681 distinct corners, one of 260 has 261 * 261 = 68121, more than 16
    // bits can number.
    for (Case c : {Case{40, 1, 0, false}, Case{260, 1, 1000, false}, Case{40, 2, -1000, false}, Case{40, 1, 2000, true},
                   Case{260, 1, 3000, true}, Case{40, 2, -2000, true}}) {
        SCOPED_TRACE(c.quads);
        SCOPED_TRACE(c.set);
        auto height = [](float x, float z) { return std::sin(x * 0.7f) * 0.5f + std::cos(z * 0.45f) * 0.8f; };
        Object& ground = Object::create("ground");
        ground.transform().setPosition({c.west, 0, 0});
        ground.transform().setLocalScale(Vec3(c.scale));
        auto& mc = ground.add<MeshCollider>();
        for (int z = 0; z < c.quads; ++z)
            for (int x = 0; x < c.quads; ++x) {
                // Corners a and e are the ends of the quad's diagonal. The triangles a, b, e and
                // a, e, d share it and both face up, toward the rays.
                Vec3 a(x, height(x, z), z), b(x, height(x, z + 1), z + 1), d(x + 1, height(x + 1, z), z),
                    e(x + 1, height(x + 1, z + 1), z + 1);
                for (Vec3 p : {a, b, e, a, e, d}) {
                    // Every corner is stored anew, so the index is simply the number of positions
                    // so far.
                    mc.indices.push_back(uint32_t(mc.positions.size()));
                    mc.positions.push_back(p);
                }
            }
        if (c.set) {
            // The arrays are moved out of the collider so that the triangles reach it through
            // setTriangles alone.
            std::vector<Vec3> pos = std::move(mc.positions);
            std::vector<uint32_t> idx = std::move(mc.indices);
            mc.setTriangles(pos, idx);
            EXPECT_EQ(mc.shortIndices.empty(), mc.positions.size() > 65536);
        }
        mc.markChanged();
        // The spots are in the first quad, one further in, and the last quad, where x + 1 and z +
        // 1 are the ground's outermost corner. The y of the Vec2 holds z.
        for (Vec2 at : {Vec2(0.5f, 0.5f), Vec2(17.25f, 3.8f), Vec2(float(c.quads) - 0.3f, float(c.quads) - 0.6f)}) {
            // Exact at the corners of a quad's diagonal, where both of its triangles meet.
            float x = std::floor(at.x), z = std::floor(at.y);
            for (Vec2 p : {Vec2(x, z), Vec2(x + 1, z + 1)}) {
                RaycastHit hit;
                // The object's scale applies to the height too. With scale 2 and west -1000,
                // corner (17, 3) is tested from (-966, 20, 6), and the expected height doubles.
                Vec3 from = Vec3(c.west, 0, 0) + Vec3(p.x, 10, p.y) * c.scale;
                ASSERT_TRUE(physics::raycast(from, {0, -1, 0}, hit, 40));
                EXPECT_EQ(hit.collider->object().name, "ground");
                EXPECT_NEAR(hit.point.y, height(p.x, p.y) * c.scale, 1e-3f) << p.x << ", " << p.y;
            }
        }
    }
}
