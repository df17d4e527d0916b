/*
 * Builds man and woman bodies through the people models and checks them on two levels. One test
 * reads the generated mesh directly for size, skin weights and blend shapes. The others stand a
 * person in an empty scene, set Animator parameters, step the runtime by hand and then read the
 * current state, bone positions or baked bounds. Nothing advances between those steps, so each
 * check depends on enough frames having been run for the transition before it.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/models/people/BodyMesh.h"
#include "content/models/people/People.h"
#include "engine/SceneFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace hy;
using namespace hy::people;

namespace {
struct PeopleTest : testsupport::EmptySceneTest {
    static Object& person(const Look& look) {
        Object& o = Object::create("Person");
        buildPerson(o, look);
        return o;
    }
    // Bakes the skinned body into a temporary mesh, so the bounds follow the pose at the moment of
    // the call and not the bind pose.
    static Bounds posed(Object& o) {
        Mesh m;
        o.findChild("Body")->get<SkinnedMeshRenderer>()->bakeMesh(m);
        m.recalculateBounds();
        return m.bounds;
    }
};
}  // namespace

TEST_F(PeopleTest, BodiesAreWellFormedAtRealScale) {
    struct Case {
        const char* who;
        Look look;
        float height;
    };
    for (auto& c : {Case{"man", manLook(), 1.8f}, Case{"woman", womanLook(), 1.68f}}) {
        MeshPtr m = buildBodyMesh(c.look);
        m->recalculateBounds();
        EXPECT_NEAR(m->bounds.max().y, c.height, 0.03f) << c.who;
        EXPECT_NEAR(m->bounds.min().y, 0, 1e-4f) << c.who << ": soles on the ground";
        EXPECT_LT(m->bounds.size().x, 0.75f) << c.who;
        ASSERT_EQ(m->bindPoses.size(), size_t(BoneCount));
        // These size checks are fatal because the loop below indexes by vertex number.
        ASSERT_EQ(m->boneIndices.size(), m->positions.size());
        ASSERT_EQ(m->colors.size(), m->positions.size());
        for (size_t i = 0; i < m->positions.size(); ++i) {
            Vec4 w = m->boneWeights[i];
            // Weights that did not add up to 1 would scale the skinned vertex towards or away from
            // the origin.
            ASSERT_NEAR(w.x + w.y + w.z + w.w, 1, 1e-5f);
            for (int j = 0; j < 4; ++j) ASSERT_LT(m->boneIndices[i][j], BoneCount);
        }
        EXPECT_GE(m->blendShapes.size(), 11u);
        std::set<std::string> names;
        for (auto& s : m->blendShapes) {
            names.insert(s.name);
            // A shape stores deltas for one consecutive run of vertices. With firstVertex 100 and
            // 50 deltas the mesh needs at least 150 vertices.
            EXPECT_LE(s.firstVertex + s.deltaPositions.size(), m->positions.size()) << s.name;
            // The longest delta of the shape is what gets judged: over 2 mm so it is visible,
            // under 8 cm so it does not tear the face or body.
            float most = 0;
            for (auto& d : s.deltaPositions) most = std::max(most, glm::length(d));
            EXPECT_GT(most, 0.002f) << s.name << " moves something";
            EXPECT_LT(most, 0.08f) << s.name << " stays subtle";
        }
        // The set drops duplicates, so equal counts mean that no two shapes share a name.
        EXPECT_EQ(names.size(), m->blendShapes.size());
        // The mesh must number its shapes in the order of shapeNames(), so a position in that list
        // also works as a blend shape index.
        EXPECT_EQ(m->blendShapeIndex(shapes::Smile),
                  int(std::find(shapeNames().begin(), shapeNames().end(), std::string(shapes::Smile)) -
                      shapeNames().begin()));
    }
}

TEST_F(PeopleTest, EnablingStandsTheBodyUpInItsIdle) {
    Object& man = person(manLook());
    auto anim = man.get<Animator>();
    ASSERT_TRUE(anim);
    for (int i = 0; i < 30; ++i) runtime::frame(0.02f);
    EXPECT_EQ(anim->currentStateInfo().name, states::Locomotion);
    Bounds b = posed(man);
    EXPECT_NEAR(b.max().y, 1.8f, 0.04f);
    EXPECT_NEAR(b.min().y, 0, 0.02f) << "feet stay on the ground while idling";
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(PeopleTest, StanceFeetDoNotSlideAtAnyGroundSpeed) {
    Gaits g;
    // Each gait's own speed is exact to a few millimetres; between two gaits the blend drifts a little.
    struct Case {
        float speed, tolerance;
    };
    for (auto [speed, tolerance] : {Case{g.walkSpeed, 0.01f}, Case{2.6f, 0.03f}, Case{g.runSpeed, 0.01f}}) {
        Object& o = person(womanLook());
        auto anim = o.get<Animator>();
        Ref<Object> foot = o.findDeep("LeftFoot");
        float ankle = womanPlan().ankleHeight();
        // Forward is a share of the run speed, so the run case sets exactly 1.
        anim->setFloat(params::Forward, speed / g.runSpeed);
        float dt = 1.f / 120;
        std::vector<float> run;
        float worst = 0;
        int stances = 0;
        for (int i = 0; i < 600; ++i) {
            // The walker moves the body; the animator only poses it.
            o.transform().setPosition(o.transform().position() + Vec3(0, 0, speed * dt));
            runtime::frame(dt);
            Vec3 f = foot->transform().position();
            // The first 121 frames, about a second, are skipped while the gait blends in. After
            // that the foot counts as planted within 4 mm of the ankle's standing height.
            bool planted = i > 120 && f.y < ankle + 0.004f;
            if (planted) run.push_back(f.z);
            // A stance closes when the foot lifts, or on the last frame, so one cut off by the end
            // of the loop is still measured.
            if ((!planted || i == 599) && !run.empty()) {
                if (run.size() >= 4) {
                    auto [lo, hi] = std::minmax_element(run.begin(), run.end());
                    // The full spread of z is taken, not end minus start, so a foot that slides
                    // out and back is also caught.
                    worst = std::max(worst, *hi - *lo);
                    ++stances;
                }
                run.clear();
            }
        }
        // Without any stance the worst slide would stay 0 and the next check would pass without
        // having measured anything.
        EXPECT_GE(stances, 2) << speed;
        EXPECT_LT(worst, tolerance) << "a planted foot slid at " << speed << " m/s";
        Object::destroy(o.ref());
        // Destruction waits for the end of a frame, so one is run before the next speed builds its
        // own person.
        runtime::frame(0.01f);
    }
}

TEST_F(PeopleTest, SeatStepsFollowCarStatusAndEndAtTheWheel) {
    Object& man = person(manLook());
    auto a = man.get<Animator>();
    runtime::frame(0.02f);
    // The flag goes with the played state: clearing it further down is what leads back to
    // Locomotion.
    a->setBool(params::DriveCar, true);
    a->play(states::DriveCar, 0, 0);
    struct Step {
        float status;
        const char* state;
    };
    for (Step s : {Step{1, states::OpenDoorLeft}, Step{2, states::ClimbInLeft}, Step{3, states::Settle},
                   Step{7, states::PullDoorShut}}) {
        a->setFloat(params::CarStatus, s.status);
        // Rewinds the current state together with the new status, then gives the change 0.4 s to
        // take effect.
        a->setNormalizedTime(0);
        for (int i = 0; i < 20; ++i) runtime::frame(0.02f);
        EXPECT_EQ(a->currentStateInfo().name, s.state) << s.status;
        EXPECT_GT(a->currentStateInfo().length, 0.3f);
    }
    // CarStatus stays at 7 here. Driving has to follow from the door pull by itself within these
    // 1.6 s.
    for (int i = 0; i < 80; ++i) runtime::frame(0.02f);
    EXPECT_EQ(a->currentStateInfo().name, states::Driving) << "the door pull ends at the wheel";
    // The object is not moved in this test, so the world height of the hips reads as height above
    // its origin.
    Vec3 hips = man.findDeep("Hips")->transform().position();
    EXPECT_NEAR(hips.y, 0.1f, 0.03f) << "seated on the object's origin";
    Bounds b = posed(man);
    EXPECT_LT(b.max().y, 1.0f);

    // Status 5 starts the way out and 6 closes the door; the person stays in the car states until
    // the flag is cleared.
    a->setFloat(params::CarStatus, 5);
    for (int i = 0; i < 100; ++i) runtime::frame(0.02f);
    EXPECT_EQ(a->currentStateInfo().name, states::ClimbOut);
    a->setFloat(params::CarStatus, 6);
    for (int i = 0; i < 30; ++i) runtime::frame(0.02f);
    EXPECT_EQ(a->currentStateInfo().name, states::CloseDoor);
    a->setBool(params::DriveCar, false);
    for (int i = 0; i < 30; ++i) runtime::frame(0.02f);
    EXPECT_EQ(a->currentStateInfo().name, states::Locomotion);
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(PeopleTest, TheWalkersParametersPickJumpFallAndCrouch) {
    Object& woman = person(womanLook());
    auto a = woman.get<Animator>();
    // Gives each change 0.8 s, so the state is read after its transition and not during it.
    auto settle = [] {
        for (int i = 0; i < 40; ++i) runtime::frame(0.02f);
    };
    struct Step {
        bool onGround;
        float upward;
        bool crouch;
        const char* state;
    };
    // Each special state is followed by a return to Locomotion, so leaving it is tested as well as
    // entering it. Off the ground, the sign of the upward value decides: 4 gives Jump, -2 gives
    // Fall.
    for (Step s : {Step{false, 4, false, states::Jump}, Step{true, 0, false, states::Locomotion},
                   Step{false, -2, false, states::Fall}, Step{true, 0, false, states::Locomotion},
                   Step{true, 0, true, states::CrouchMove}, Step{true, 0, false, states::Locomotion}}) {
        a->setBool(params::OnGround, s.onGround);
        a->setFloat(params::Jump, s.upward);
        a->setBool(params::Crouch, s.crouch);
        settle();
        EXPECT_EQ(a->currentStateInfo().name, s.state) << s.onGround << " " << s.upward << " " << s.crouch;
    }
}
