// Coupling and uncoupling a trailer, moving a rig to a pose, and the AI driver along way-points.
#include "kits/KitFixture.h"
#include "kits/vehicle/AiDriver.h"
#include "kits/vehicle/DrivingRig.h"
#include "kits/vehicle/VehicleSettings.h"

using namespace hy;
using namespace hy::vehicle;

namespace {

// Drives box-built vehicles over the ground through real physics steps and checks where they end
// up and what stays coupled. Each test lays the ground before it builds its vehicles, then moves
// them by a VehicleInput, a transport to a pose, or an AiDriver. Coupling is read from both ends,
// the trailer's attached() and the tractor's attachedTrailer.
struct Rigs : kittest::DrivingFixture {};

TEST_F(Rigs, BackingOntoTheAttachPointCouplesAndDetachLeavesItParked) {
    ground(1000);
    CarController& tractor = kittest::makeBoxTractor({0, 1.6f, 0});
    Trailer& trailer = kittest::makeBoxTrailer(tractor);
    steps(30);
    trailer.detach();
    EXPECT_FALSE(trailer.attached());
    EXPECT_FALSE(tractor.attachedTrailer);
    drive(tractor, {}, 100);  // its nose settles onto the legs
    // Pull away 6 m, leaving the trailer standing.
    Vec3 parked = trailer.transform().position();
    VehicleInput slow;
    slow.throttle = 0.4f;
    // Driving one step at a time ends the run as soon as z reaches 6; the 600 steps are only a
    // cap, so a tractor that never moves cannot hang the test.
    for (int i = 0; i < 600 && tractor.transform().position().z < 6; ++i) drive(tractor, slow, 1);
    VehicleInput stop;
    stop.brake = 1;
    stop.handbrake = 1;
    drive(tractor, stop, 100);
    EXPECT_LT(glm::length(trailer.transform().position() - parked), 0.05f) << "its parking brake holds it";

    // A trigger at the pin couples it once the hitch backs onto it.
    Object& point = Object::create("AttachPoint", &trailer.object());
    // The point is a child of the trailer, so its trigger stays at the pin wherever the trailer
    // stands.
    point.transform().setLocalPosition(trailer.attachPoint);
    point.addWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.size = {1.2f, 1.2f, 1.2f};
    });
    point.addWith<TrailerAttachPoint>([&](TrailerAttachPoint& a) { a.trailer = Ref<Trailer>(&trailer); });
    VehicleInput back;
    // From a standstill the brake input serves as reverse, so 0.3 of it backs the tractor up.
    back.brake = 0.3f;
    for (int i = 0; i < 1500 && !trailer.attached(); ++i) drive(tractor, back, 1);
    ASSERT_TRUE(trailer.attached());
    EXPECT_EQ(tractor.attachedTrailer.get(), &trailer);
    // It now follows the tractor.
    Vec3 before = trailer.transform().position();
    VehicleInput go;
    go.throttle = 0.6f;
    drive(tractor, {}, 50);
    drive(tractor, go, 300);
    EXPECT_GT(trailer.transform().position().z - before.z, 5);
    tractor.detachTrailer();
    EXPECT_FALSE(trailer.attached());
}

TEST_F(Rigs, TransportMovesTheRigAndItsTrailerToAPoseAtRest) {
    ground(1000);
    CarController& tractor = kittest::makeBoxTractor({0, 1.6f, 0});
    Trailer& trailer = kittest::makeBoxTrailer(tractor);
    steps(30);
    // The offset is turned into the tractor's own frame so that it survives the 90 degree turn. A
    // trailer 8 m behind would be at (0, 0, -8) from the tractor before and (-8, 0, 0) after, yet
    // (0, 0, -8) in this frame both times.
    Vec3 gap = glm::inverse(tractor.transform().rotation()) *
               (trailer.transform().position() - tractor.transform().position());
    tractor.transport({100, 2, 50}, euler(0, 90, 0));
    steps(1);
    EXPECT_LT(glm::length(tractor.transform().position() - Vec3(100, 2, 50)), 0.2f);
    Vec3 gapAfter = glm::inverse(tractor.transform().rotation()) *
                    (trailer.transform().position() - tractor.transform().position());
    EXPECT_LT(glm::length(gap - gapAfter), 0.2f) << "the trailer stays behind the hitch";
    steps(100);
    EXPECT_TRUE(trailer.attached());
    EXPECT_LT(glm::length(tractor.rigid->velocity()), 0.3f);
}

TEST_F(Rigs, AiDriverFollowsItsWaypointsAndStopsAtTheLast) {
    ground(1000);
    CarController& car = kittest::makeBoxCar({0, 1, 0});
    Object& path = Object::create("Path");
    auto& container = path.addWith<AiWaypointContainer>([](AiWaypointContainer& c) {
        c.points = {{0, 0, 30}, {20, 0, 60}, {20, 0, 110}};
    });
    car.object().addWith<AiDriver>([&](AiDriver& d) {
        d.waypointsContainer = Ref<AiWaypointContainer>(&container);
        d.targetSpeed = 40;
        d.loop = false;
    });
    // The route is 30 + 36 + 50, about 116 m, so these steps allow some 13 for each metre, braking
    // included.
    steps(1500);
    Vec3 p = car.transform().position();
    EXPECT_LT(glm::length(Vec2(p.x - 20, p.z - 110)), 8) << "ended near the last point";
    EXPECT_LT(car.speed, 2);
}

}  // namespace
