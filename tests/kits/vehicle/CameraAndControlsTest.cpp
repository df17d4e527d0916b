// The driving camera's views and wall avoidance, and the on-screen controls' input.
#include "kits/KitFixture.h"
#include "kits/camera/ViewBlockers.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/DrivingControls.h"
#include "kits/vehicle/DrivingRig.h"
#include "kits/vehicle/VehicleManager.h"
#include "kits/vehicle/VehicleSettings.h"

using namespace hy;
using namespace hy::vehicle;

namespace {

struct Views : kittest::KitFixture {
    void SetUp() override {
        KitFixture::SetUp();
        resetSettings();
        manager::reset();
    }
    void TearDown() override {
        manager::reset();
        KitFixture::TearDown();
    }
    DrivingCamera& camera() { return Object::create("DrivingCamera").add<DrivingCamera>(); }
    /// A car transporter, held still: a cab, a long deck behind it (to 7 m behind the car's origin) and a car
    /// held on the deck that hangs out past its tail, to 9 m behind.
    CarController& boxTransporter() {
        CarController& car = kittest::makeBoxCar({0, 1, 0});
        car.rigid->isKinematic = true;
        Object& deck = Object::create("Deck", &car.object());
        deck.transform().setLocalPosition({0, 0.2f, -4.f});
        deck.add<BoxCollider>().size = {2.4f, 0.3f, 6.f};
        Object& load = Object::create("Load", &car.object());
        load.transform().setLocalPosition({0, 1.1f, -6.9f});
        load.add<BoxCollider>().size = {1.8f, 1.4f, 4.2f};
        load.addWith<Rigidbody>([](Rigidbody& b) { b.isKinematic = true; });
        return car;
    }
    /// A driving camera that follows the given car.
    DrivingCamera& cameraOn(CarController& car) {
        DrivingCamera& cam = camera();
        cam.playerCar = Ref<CarController>(&car);
        return cam;
    }
    struct ChasedRig {
        CarController& car;
        DrivingCamera& cam;
    };
    /// The box transporter on the ground with a chase view 16 m back and 4 m up, settled for ten steps.
    ChasedRig chasedRig() {
        ground();
        CarController& car = boxTransporter();
        DrivingCamera& cam = cameraOn(car);
        cam.tpsDistance = 16;
        cam.tpsHeight = 4;
        steps(10);
        return {car, cam};
    }
};

TEST_F(Views, ChaseRidesBehindAndAboveAndWidensWithSpeed) {
    ground();
    CarController& car = kittest::makeBoxCar({0, 1, 0}, euler(0, 90, 0));
    DrivingCamera& cam = camera();
    manager::registerPlayerVehicle(car);
    EXPECT_EQ(cam.playerCar.get(), &car) << "registration points the active camera at the car";
    steps(60);
    Vec3 rel = cam.transform().position() - car.transform().position();
    EXPECT_NEAR(rel.x, -cam.tpsDistance, 0.3f) << "behind a car facing +x";
    EXPECT_NEAR(rel.y, cam.tpsHeight, 0.3f);
    EXPECT_NEAR(cam.fieldOfView, cam.tpsMinimumFOV, 1);
    EXPECT_GT(glm::dot(cam.transform().forward(), car.transform().forward()), 0.9f);
    for (int i = 0; i < 400; ++i) {
        car.input = {};
        car.input.throttle = 1;
        steps(1);
    }
    EXPECT_GT(cam.fieldOfView, cam.tpsMinimumFOV + 5);
    EXPECT_LE(cam.fieldOfView, cam.tpsMaximumFOV);
}

TEST_F(Views, NeverSitsInsideAWall) {
    ground();
    CarController& car = kittest::makeBoxCar({0, 1, 0});
    // A wall 3 m behind the car's tail, well inside the chase distance.
    box("Wall", {0, 2, -5.6f}, {20, 4, 1});
    DrivingCamera& cam = cameraOn(car);
    steps(30);
    Vec3 p = cam.transform().position();
    EXPECT_GT(p.z, -5.1f + cam.collisionRadius * 0.5f) << "in front of the wall's face";
    EXPECT_LT(p.z, car.transform().position().z);
    EXPECT_LT(p.z, -5.1f + cam.collisionRadius + 0.1f) << "pulled in only as far as the wall asks";
}

TEST_F(Views, KeepsOutOfATreesCrownAsOutOfAWall) {
    ground();
    CarController& car = kittest::makeBoxCar({0, 1, 0});
    DrivingCamera& cam = cameraOn(car);
    steps(30);
    const Vec3 free = cam.transform().position();
    // A crown over the view line, where the camera sits when nothing is in its way; it has no collider.
    const Vec4 crown(free + Vec3(0, 0.5f, 0), 2.f);
    Object::create("Tree").addWith<cam::ViewBlockers>([&](cam::ViewBlockers& v) { v.spheres = {crown}; });
    steps(1);
    const Vec3 p = cam.transform().position();
    EXPECT_GT(glm::length(p - Vec3(crown)), crown.w + cam.collisionRadius - 0.01f) << "outside the crown at once";
    EXPECT_GT(p.z, free.z) << "pulled in towards the car, on its near side";
    EXPECT_LT(glm::length(p - Vec3(crown)), crown.w + cam.collisionRadius + 0.1f) << "only as far as the crown asks";
    // The tree gone, the view eases back out, never beyond where it was.
    Object::destroy(*Object::find("Tree"));
    float last = p.z;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        const float z = cam.transform().position().z;
        EXPECT_LE(z, last + 1e-4f) << "at step " << i;
        last = z;
    }
    EXPECT_NEAR(last, free.z, 0.05f);
}

TEST_F(Views, WhatTheCarCarriesDoesNotPullTheViewIn) {
    for (bool carried : {true, false}) {
        SCOPED_TRACE(carried ? "a hook hanging from the car" : "a loose block");
        ground();
        CarController& car = kittest::makeBoxCar({0, 1, 0});
        DrivingCamera& cam = cameraOn(car);
        // A body of its own halfway along the view line, as a crane's hook on its rope hangs.
        const Vec3 at = car.transform().position() + Vec3(0, cam.tpsHeight * 0.75f, -cam.tpsDistance * 0.5f);
        Object& hook = Object::create("Hook", carried ? &car.object() : nullptr);
        hook.transform().setPosition(at);
        hook.add<BoxCollider>().size = Vec3(1);
        hook.addWith<Rigidbody>([](Rigidbody& b) { b.isKinematic = true; });
        steps(30);
        const float back = car.transform().position().z - cam.transform().position().z;
        if (carried)
            EXPECT_NEAR(back, cam.tpsDistance, 0.3f);
        else
            EXPECT_LT(back, cam.tpsDistance * 0.5f);
        runtime::shutdown();
        SetUp();
    }
}

TEST_F(Views, NeverPulledInOntoTheCarsDeckOrLoad) {
    // A car transporter: a cab, a long deck behind it and a car held on the deck that hangs out past its tail.
    // The view rides high and far behind; the line to it runs over the deck. Points are in the car's space.
    constexpr float tail = -9.f;  // the load's back end
    struct Case {
        const char* what;
        bool crown;    // a crown (no collider) or a solid beam across the road
        Vec3 at;       // its centre
        float radius;  // the crown's (the beam's half depth)
        bool pulledIn;
    };
    // The view line runs from the pivot (0, 2, 0) to the chase point (0, 4, -16): y = 2 - z / 8.
    const Case cases[] = {
        {"a crown over the cab, just past the view's pivot", true, {0, 2.3f, -2.2f}, 1.5f, false},
        {"a crown over the deck", true, {0, 2.7f, -5.5f}, 1.2f, false},
        {"a crown over the load's tail, reaching back past it", true, {0, 3.25f, -10.f}, 1.2f, false},
        {"a crown a little past the load's tail", true, {0, 3.45f, -11.6f}, 1.2f, true},
        {"a crown well behind the rig", true, {0, 3.6f, -13.f}, 1.f, true},
        {"a beam over the deck, clear of the load", false, {0, 2.6f, -5.f}, 0.4f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [car, cam] = chasedRig();
        const Transform& t = car.transform();
        const Vec3 free = t.inverseTransformPoint(cam.transform().position());
        ASSERT_LT(free.z, tail - 3) << "the chase rides well behind the rig";
        if (c.crown) {
            const Vec4 crown(t.transformPoint(c.at), c.radius);
            Object::create("Tree").addWith<cam::ViewBlockers>([&](cam::ViewBlockers& v) { v.spheres = {crown}; });
        } else {
            box("Beam", t.transformPoint(c.at), {8, 0.4f, c.radius * 2});
        }
        for (int i = 0; i < 20; ++i) {
            steps(1);
            const Vec3 l = t.inverseTransformPoint(cam.transform().position());
            ASSERT_LT(l.z, tail) << "behind the load, never over the deck or the cab (step " << i << ")";
        }
        const Vec3 l = t.inverseTransformPoint(cam.transform().position());
        if (c.pulledIn)
            EXPECT_GT(l.z, free.z + 0.5f) << "pulled in towards the rig";
        else
            EXPECT_NEAR(l.z, free.z, 0.05f) << "a tree the rig stands under moves nothing";
        if (c.crown && c.at.z < tail - c.radius - cam.collisionRadius) {
            EXPECT_GT(glm::length(cam.transform().position() - t.transformPoint(c.at)),
                      c.radius + cam.collisionRadius - 0.01f)
                << "outside a crown that stands clear of the rig";
        }
        runtime::shutdown();
        SetUp();
    }
}

TEST_F(Views, EasingOutAfterAWallTheViewStaysOffTheRigAsItStraightens) {
    auto [car, cam] = chasedRig();
    // The view's heading held while the rig stands turned 40 degrees: its line runs back across the deck's side,
    // and a post on that line, just clear of the rig, pulls the view in to 3 m.
    cam.tpsLockY = true;
    car.transform().setRotation(euler(0, 40, 0));
    Object& post = box("Post", {0, 3, -3.5f}, {1, 6, 0.4f});
    steps(3);
    ASSERT_LT(glm::length(cam.transform().position() - car.transform().position()), 4.f) << "pulled in";
    // The post gone and the rig straight again, the line runs down the length of the deck: the view steps out
    // past the load at once instead of easing out over the deck.
    Object::destroy(post);
    car.transform().setRotation(identityQuat());
    for (int i = 0; i < 20; ++i) {
        steps(1);
        const Vec3 l = car.transform().inverseTransformPoint(cam.transform().position());
        ASSERT_LT(l.z, -9.f) << "over the deck at step " << i;
    }
}

TEST_F(Views, BackingUpTurnsTheViewToLookBackOverTheCarAndDrivingOnTurnsItBack) {
    ground();
    CarController& car = kittest::makeBoxTractor({0, 1.6f, 0});
    DrivingCamera& cam = cameraOn(car);
    auto drive = [&](float throttle, float brake, int n) {
        for (int i = 0; i < n; ++i) {
            car.input = {};
            car.input.throttle = throttle;
            car.input.brake = brake;
            steps(1);
        }
    };
    drive(0, 0, 60);
    ASSERT_FALSE(cam.lookingBack());
    // Held brake at a standstill backs the rig up; at walking pace the view swings round.
    drive(0, 0.5f, 200);
    ASSERT_LT(car.forwardSpeed, -cam.reverseSpeed);
    EXPECT_TRUE(cam.lookingBack());
    drive(0, 0.5f, 100);
    const Transform& t = car.transform();
    Vec3 rel = t.inverseTransformPoint(cam.transform().position());
    EXPECT_GT(rel.z, -1.f) << "over the cab, not behind it";
    EXPECT_GT(rel.y, cam.tpsHeight + 1) << "high enough to see over it";
    Vec3 look = cam.transform().forward();
    EXPECT_LT(glm::dot(glm::normalize(Vec3(look.x, 0, look.z)), t.forward()), -0.9f) << "looking back";
    EXPECT_LT(look.y, -0.5f) << "and down at the hitch";
    // Forwards again: behind the rig once more.
    drive(1, 0, 250);
    EXPECT_FALSE(cam.lookingBack());
    EXPECT_LT(t.inverseTransformPoint(cam.transform().position()).z, 0.f);
}

TEST_F(Views, NeverSitsInsideTheTrailerItFollows) {
    ground(1000);
    CarController& tractor = kittest::makeBoxTractor({0, 1.6f, 0});
    Trailer& trailer = kittest::makeBoxTrailer(tractor);
    DrivingCamera& cam = camera();
    cam.playerCar = Ref<CarController>(&tractor);
    // The chase point falls on the trailer's roof line, 9 m behind the tractor.
    cam.tpsDistance = 9;
    cam.tpsHeight = 2.5f;
    auto insideTrailer = [&](Vec3 p) {
        Vec3 l = trailer.transform().inverseTransformPoint(p);
        return std::abs(l.x) < 1.25f + cam.collisionRadius && std::abs(l.z) < 6 + cam.collisionRadius &&
               std::abs(l.y) < 0.8f + cam.collisionRadius;
    };
    for (int i = 0; i < 300; ++i) {
        tractor.input = {};
        tractor.input.throttle = 0.5f;
        tractor.input.steer = i > 100 ? 1.f : 0.f;  // and round a bend, the trailer swinging in
        steps(1);
        ASSERT_FALSE(insideTrailer(cam.transform().position())) << "step " << i;
    }
    // Above it, looking down at the tractor.
    EXPECT_GT(cam.transform().position().y, trailer.transform().transformPoint({0, 0.8f, 0}).y);
    Vec3 toCar = glm::normalize(tractor.transform().position() - cam.transform().position());
    EXPECT_GT(glm::dot(cam.transform().forward(), toCar), 0.9f);
}

TEST_F(Views, ChangeCameraStepsThroughTheViewsAndResets) {
    ground();
    CarController& car = kittest::makeBoxCar({0, 1, 0});
    DrivingCamera& cam = cameraOn(car);
    steps(5);
    std::vector<CameraMode> seen;
    for (int i = 0; i < cameraModeCount; ++i) {
        manager::changeCamera();
        seen.push_back(cam.cameraMode);
        steps(2);
    }
    EXPECT_EQ(seen.front(), CameraMode::FPS);
    EXPECT_EQ(seen.back(), CameraMode::TPS) << "wraps round";
    EXPECT_EQ(cam.cameraSwitchCount, 0);
    cam.changeCamera();
    cam.changeCamera();
    cam.cameraSwitchCount = -1;
    cam.changeCamera();
    EXPECT_EQ(cam.cameraMode, CameraMode::TPS) << "-1 then change returns to the first view";
    cam.cameraSwitchCount = 2;
    cam.changeCamera();
    EXPECT_EQ(cam.cameraMode, CameraMode::Fixed);
    steps(2);
    // The first-person view sits in the car.
    cam.cameraSwitchCount = 0;
    cam.changeCamera();
    steps(2);
    EXPECT_LT(glm::length(cam.transform().position() - car.transform().transformPoint(cam.fpsOffset)), 0.05f);
}

TEST_F(Views, LocksIgnoreTheCarsRollUnlessLifted) {
    ground();
    CarController& car = kittest::makeBoxCar({0, 1, 0});
    DrivingCamera& cam = cameraOn(car);
    cam.tpsDynamicCamera = false;
    steps(20);
    // Roll the car a little on the spot (kinematic, so it stays).
    car.rigid->isKinematic = true;
    car.transform().setRotation(euler(0, 0, 12));
    steps(60);
    EXPECT_NEAR(signedAngle(cam.transform().eulerAngles().z), 0, 0.5f);
    cam.tpsLockZ = false;
    steps(120);
    EXPECT_NEAR(signedAngle(cam.transform().eulerAngles().z), 12, 1.5f);
}

struct Pads : ::testing::Test {
    void SetUp() override {
        resetSettings();
        scenes::add("PadsEmpty", 0, [](SceneBuild&) {});
        scenes::load("PadsEmpty");
        runtime::frame(0.02f);
    }
    void TearDown() override { runtime::shutdown(); }
};

TEST_F(Pads, PadsFillTheInputInEveryStyle) {
    DrivingControls& c = Object::create("Controls").add<DrivingControls>();
    c.press(DrivingControls::Gas);
    c.press(DrivingControls::Handbrake);
    c.press(DrivingControls::GearUp);
    VehicleInput in = c.poll(0.02f);
    EXPECT_EQ(in.throttle, 1);
    EXPECT_EQ(in.handbrake, 1);
    EXPECT_TRUE(in.gearUp);
    EXPECT_FALSE(c.poll(0.02f).gearUp) << "a gear press counts once";
    c.release(DrivingControls::Gas);
    EXPECT_EQ(c.poll(0.02f).throttle, 0);

    // Buttons steer toward full lock at the steer rate.
    c.press(DrivingControls::Right);
    float s = 0;
    for (int i = 0; i < 5; ++i) s = c.poll(0.05f).steer;
    EXPECT_NEAR(s, 1, 1e-5f);
    c.release(DrivingControls::Right);
    for (int i = 0; i < 10; ++i) s = c.poll(0.05f).steer;
    EXPECT_NEAR(s, 0, 1e-5f);

    settings().mobileController = MobileControllerType::SteeringWheel;
    c.setWheelAngle(-135);
    EXPECT_NEAR(c.poll(0.02f).steer, -0.5f, 1e-5f);
    settings().mobileController = MobileControllerType::Tilt;
    c.setTilt(0.25f);
    EXPECT_NEAR(c.poll(0.02f).steer, 0.5f, 1e-5f);
    c.setTilt(3);
    EXPECT_NEAR(c.poll(0.02f).steer, 1, 1e-5f) << "clamped";
    // Two sources holding one pad: it stays held until both let go.
    c.press(DrivingControls::Brake);
    c.press(DrivingControls::Brake);
    c.release(DrivingControls::Brake);
    EXPECT_TRUE(c.held(DrivingControls::Brake));
    c.release(DrivingControls::Brake);
    EXPECT_FALSE(c.held(DrivingControls::Brake));
}

}  // namespace
