// A rig that is wedged, hung up on a bank, overturned, fallen out of the world or gone astray is put back on
// a clear spot of the road it drove, upright and with its trailer lined up behind it.
#include "../levels/LevelsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/vehicles/RigRecovery.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/vehicle/DrivingRig.h"

namespace never_stranded_test {

using namespace hy;

struct NeverStranded : levels_test::Levels {
    GameManager* gm = nullptr;
    vehicle::CarController* car = nullptr;
    vehicle::Trailer* trailer = nullptr;
    RigRecovery* recovery = nullptr;

    void SetUp() override {
        Levels::SetUp();
        physics::install();
        gm = &makeHub();
        // The ground is a mesh, as the town's roads and land are.
        Object& ground = Object::create("Ground");
        ground.addWith<MeshCollider>([](MeshCollider& m) {
            m.positions = {{-600, 0, -600}, {-600, 0, 600}, {600, 0, 600}, {600, 0, -600}};
            m.indices = {0, 1, 2, 0, 2, 3};
        });
        car = &kittest::makeBoxTractor({0, 1.6f, -150});
        trailer = &kittest::makeBoxTrailer(*car);
        gm->Player = car->object().ref();
        recovery = &Object::create("Recovery").addWith<RigRecovery>([](RigRecovery& r) {
            r.playArea = Bounds::fromMinMax({-200, -50, -200}, {200, 100, 200});
            r.lostIn = {Bounds::fromMinMax({100, -50, -200}, {200, -1, 200})};  // open water
        });
        seconds(1);
    }

    /// Full throttle straight on until the tractor has reached `z` or stands still.
    void driveTo(float z) {
        for (int i = 0; i < 3000 && car->transform().position().z < z; ++i) {
            vehicle::VehicleInput in;
            in.throttle = car->forwardSpeed < 12 ? 1.f : 0.f;
            car->input = in;
            runtime::frame(0.02f);
            if (i > 100 && std::fabs(car->forwardSpeed) < 0.05f) break;
        }
        car->input = {};
        seconds(1);
    }

    bool upright() const { return car->transform().up().y > 0.99f; }
    /// Within a few degrees of the tractor's heading.
    bool trailerInLine() const {
        const Vec3 a = trailer->transform().forward() * Vec3(1, 0, 1), b = car->transform().forward() * Vec3(1, 0, 1);
        return glm::dot(glm::normalize(a), glm::normalize(b)) > 0.998f;
    }
};

TEST_F(NeverStranded, AWedgedRigGoesBackToWhereItLastDroveClear) {
    Object& wall = Object::create("Wall");
    wall.transform().setPosition({0, 2, 0});
    wall.addWith<BoxCollider>([](BoxCollider& b) { b.size = {40, 4, 1}; });
    driveTo(10);
    const Vec3 stuck = car->transform().position();
    ASSERT_GT(stuck.z, -10) << "the rig ran into the wall";
    EXPECT_FALSE(recovery->clearAt(stuck + Vec3(0, 0.4f, 0), car->transform().eulerAngles().y, 0.3f));
    ASSERT_GT(recovery->spots().size(), 5u);

    ASSERT_TRUE(recovery->recover());
    seconds(2);
    const Vec3 back = car->transform().position();
    EXPECT_LT(back.z, stuck.z - 8) << "far enough back to drive on";
    EXPECT_TRUE(upright());
    EXPECT_TRUE(trailerInLine());
    EXPECT_TRUE(recovery->clearAt(back + Vec3(0, 0.4f, 0), car->transform().eulerAngles().y));
}

TEST_F(NeverStranded, AnOverturnedRigIsPutUprightWhereItLies) {
    driveTo(-60);
    const Vec3 at = car->transform().position();
    car->transport(at + Vec3(0, 1, 0), euler(0, 30, 150));
    seconds(3);
    ASSERT_FALSE(upright());
    const Vec3 lying = car->transform().position();

    ASSERT_TRUE(recovery->recover());
    seconds(3);
    EXPECT_TRUE(upright());
    EXPECT_TRUE(trailerInLine());
    EXPECT_LT(glm::length(Vec3(car->transform().position() - lying) * Vec3(1, 0, 1)), 1.f);
}

TEST_F(NeverStranded, ARigHungUpOnABankGoesBackRatherThanDownOntoItAgain) {
    driveTo(-60);
    ASSERT_GT(recovery->spots().size(), 5u);
    // A bank of earth (a mesh, as the land is) higher than the tractor's belly, between its axles.
    const Vec3 lo{-2, 0, -41.5f}, hi{2, 1.5f, -39.5f};
    Object& bank = Object::create("Bank");
    bank.addWith<MeshCollider>([&](MeshCollider& m) {
        for (int i = 0; i < 8; ++i)
            m.positions.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        m.indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    });
    car->transport({0, 2.4f, -40}, identityQuat(), true);
    seconds(3);
    auto grounded = [&] {
        int n = 0;
        for (const auto& w : car->wheels) n += w.collider->isGrounded();
        return n;
    };
    ASSERT_LT(grounded(), 4) << "the tractor rests on the bank with its wheels off the ground";
    const Vec3 hung = car->transform().position();

    ASSERT_TRUE(recovery->recover());
    seconds(3);
    EXPECT_LT(car->transform().position().z, hung.z - 6) << "back where it drove clear";
    EXPECT_EQ(grounded(), 4);
    EXPECT_TRUE(upright());
}

/// A step of ground (a mesh) across the road at z = 0, higher than the tractor can climb.
void stepAcrossTheRoad() {
    Object& step = Object::create("Step");
    step.addWith<MeshCollider>([](MeshCollider& m) {
        m.positions = {{-40, -0.1f, 0}, {40, -0.1f, 0}, {40, 0.7f, 0}, {-40, 0.7f, 0}, {40, 0.7f, 20}, {-40, 0.7f, 20}};
        m.indices = {0, 2, 1, 0, 3, 2, 3, 4, 2, 3, 5, 4};
    });
}

/// Presses RESET as the player does, waiting out the button's pause first.
void pressReset(GameManager& gm) {
    NeverStranded::seconds(2.5f);
    gm.ResetCar();
    NeverStranded::seconds(3);
}

TEST_F(NeverStranded, ResetTwiceAtAStepTheRigCannotClimbFreesIt) {
    stepAcrossTheRoad();
    driveTo(10);
    const Vec3 stuck = car->transform().position();
    ASSERT_LT(stuck.z, 0) << "the step held the tractor";
    ASSERT_GT(recovery->spots().size(), 5u);
    // Nothing but the ground touches it, and every wheel is on the road: the first reset lifts it where it
    // stands, and it comes down against the step again.
    pressReset(*gm);
    EXPECT_LT(glm::length(Vec3(car->transform().position() - stuck) * Vec3(1, 0, 1)), 1.f);
    // The second finds it still there and takes it back down the road, from where it drives off.
    pressReset(*gm);
    const Vec3 back = car->transform().position();
    EXPECT_LT(back.z, stuck.z - 8);
    EXPECT_TRUE(upright());
    EXPECT_TRUE(trailerInLine());
    vehicle::VehicleInput turn;
    turn.throttle = 1;
    turn.steer = 1;
    for (int i = 0; i < 150; ++i) {
        car->input = turn;
        runtime::frame(0.02f);
    }
    EXPECT_GT(glm::length(Vec3(car->transform().position() - back) * Vec3(1, 0, 1)), 5.f) << "it drives away";
}

/// The town's traffic, with no cars, driving one lane from `from` to `to`.
void trafficLane(Vec3 from, Vec3 to) {
    auto lanes = std::make_shared<traffic::LaneGraph>();
    lanes->lanes.push_back({.points = {from, to}});
    lanes->finish();
    Object& traffic = Object::create("Traffic");
    traffic.addWith<traffic::TrafficSystem>([&](traffic::TrafficSystem& t) {
        t.graph = lanes;
        t.maxVehicles = 0;
    });
}

TEST_F(NeverStranded, ARigThatTurnedOffTheRoadIsSetDownInItsLaneFacingAlongIt) {
    // The lane runs beside the way the rig came.
    trafficLane({3, 0, -190}, {3, 0, 190});
    driveTo(-70);
    // Turning off the road at walking pace, into a wall across its way there.
    auto drive = [&](float steer, int steps) {
        for (int i = 0; i < steps; ++i) {
            vehicle::VehicleInput in;
            in.throttle = car->forwardSpeed < 3 ? 1.f : 0.f;
            in.steer = steer;
            car->input = in;
            runtime::frame(0.02f);
            if (i > 100 && std::fabs(car->forwardSpeed) < 0.05f) break;
        }
    };
    drive(0.6f, 150);
    const Transform& t = car->transform();
    Object& wall = Object::create("Wall");
    wall.transform().setPose(t.position() + t.forward() * 8.f + Vec3(0, 0.5f, 0), t.rotation());
    wall.addWith<BoxCollider>([](BoxCollider& b) { b.size = {12, 4, 1}; });
    drive(0, 1000);
    car->input = {};
    seconds(1);
    ASSERT_GT(std::fabs(car->transform().position().x - 3), 3) << "out of the lane, against the wall";
    ASSERT_LT(std::fabs(car->transform().forward().z), 0.95f) << "at an angle to the road";

    pressReset(*gm);
    const Vec3 at = car->transform().position();
    EXPECT_NEAR(at.x, 3, 0.5f) << "in the lane";
    EXPECT_GT(car->transform().forward().z, 0.99f) << "facing along it";
    EXPECT_TRUE(upright());
    EXPECT_TRUE(trailerInLine());
}

TEST_F(NeverStranded, WithNoSpotNotedAResetPutsTheRigOnTheNearestClearLane) {
    // A lane along x = -30, and a post on it beside the rig, where the lane's nearest point is taken.
    trafficLane({-30, 0, -190}, {-30, 0, 190});
    Object& post = Object::create("Post");
    post.transform().setPosition({-30, 1.5f, -150});
    post.addWith<BoxCollider>([](BoxCollider& b) { b.size = {2, 3, 2}; });
    // Nosed up to a wall before it noted anywhere: it stands where it was made.
    Object& wall = Object::create("Wall");
    wall.transform().setPosition({0, 2, -146.4f});
    wall.addWith<BoxCollider>([](BoxCollider& b) { b.size = {10, 4, 1}; });
    seconds(1);
    ASSERT_TRUE(recovery->spots().empty());
    ASSERT_FALSE(recovery->clearAt(car->transform().position() + Vec3(0, 0.4f, 0), 0, 0.3f));

    ASSERT_TRUE(recovery->recover());
    seconds(3);
    const Vec3 at = car->transform().position();
    EXPECT_NEAR(at.x, -30, 0.5f) << "on the lane";
    EXPECT_GT(std::fabs(at.z + 150), 4.f) << "off the post";
    EXPECT_TRUE(recovery->clearAt(at + Vec3(0, 0.4f, 0), car->transform().eulerAngles().y));
    EXPECT_GT(std::fabs(car->transform().forward().z), 0.99f) << "facing along it";
    EXPECT_TRUE(upright());
    EXPECT_TRUE(trailerInLine());
}

TEST_F(NeverStranded, ARigOutOfTheWorldIsBroughtBack) {
    driveTo(-40);
    ASSERT_FALSE(recovery->spots().empty());
    const RigRecovery::Spot last = recovery->spots().back();
    struct Case {
        const char* what;
        Vec3 at;
        bool byItself;
    } cases[] = {
        {"fallen through the ground", {0, -40, 0}, true},
        {"sunk in open water", {150, -3, 0}, true},
        {"astray beyond the town", {350, 1.6f, 0}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        car->transport(k.at, identityQuat(), true);
        runtime::frame(0.02f);
        if (k.byItself) {
            seconds(0.2f);
            EXPECT_LT(glm::length(car->transform().position() - last.position), 2.f) << "at once";
        } else {
            seconds(1);
            EXPECT_GT(car->transform().position().x, 300) << "still astray until reset";
            recovery->recover();
        }
        seconds(2);
        EXPECT_LT(glm::length(car->transform().position() - last.position), 2.f);
        EXPECT_TRUE(upright());
    }
}

}  // namespace never_stranded_test
