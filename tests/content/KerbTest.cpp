// The cargo and tanker rigs, driven slowly onto a town kerb square on and at an angle, climb it with every
// wheel, and back down off it again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/levels/CargoVehicles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"

using namespace hy;

namespace {

constexpr float kKerbLine = 5, kKerbHeight = 0.15f;

/// Road at height 0 short of x = 5, a kerb of the streets' profile along that line, and pavement beyond.
void roadWithKerb() {
    Object& g = Object::create("Road");
    g.addWith<MeshCollider>([](MeshCollider& m) {
        const float x = kKerbLine, h = kKerbHeight;
        m.positions = {{-200, 0, -200},      {-200, 0, 200},      {x, 0, 200},         {x, 0, -200},
                       {x, -0.12f, -200},    {x, -0.12f, 200},    {x, h - 0.05f, 200}, {x, h - 0.05f, -200},
                       {x + 0.05f, h, -200}, {x + 0.05f, h, 200}, {200, h, 200},       {200, h, -200}};
        m.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 7, 6, 9, 7, 9, 8, 8, 9, 10, 8, 10, 11};
    });
}

struct Case {
    const char* name;
    content::cargo::TrailerKind kind;
    float yaw;  ///< heading: 90 runs square at the kerb, less runs at it at an angle
};

const Case kCases[] = {
    {"BoxSquareOn", content::cargo::TrailerKind::Box, 90}, {"BoxAt45", content::cargo::TrailerKind::Box, 45},
    {"BoxAt25", content::cargo::TrailerKind::Box, 25},     {"TankSquareOn", content::cargo::TrailerKind::Tank, 90},
    {"TankAt25", content::cargo::TrailerKind::Tank, 25},   {"DoubleAt45", content::cargo::TrailerKind::Double, 45},
};

struct Kerb : hy::testing::PhysicsFixture, ::testing::WithParamInterface<Case> {
    void SetUp() override {
        PhysicsFixture::SetUp();
        roadWithKerb();
    }
};

/// Every wheel of the vehicle and its trailer stands on ground at about `height`.
bool allWheelsAt(vehicle::CarController& car, float height) {
    std::vector<Ref<WheelCollider>> wheels;
    for (auto& w : car.wheels) wheels.push_back(w.collider);
    if (car.attachedTrailer)
        for (auto& w : car.attachedTrailer->object().getAllInChildren<WheelCollider>()) wheels.push_back(w);
    for (auto& w : wheels) {
        WheelHit hit;
        if (!w || !w->getGroundHit(hit) || std::fabs(hit.point.y - height) > 0.03f) return false;
    }
    return true;
}

/// Creeps at walking pace, forward or back, until `done` or 60 s.
bool creep(vehicle::CarController& car, bool forward, const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
        if (done()) return true;
        vehicle::VehicleInput in;
        const float speed = forward ? car.forwardSpeed : -car.forwardSpeed;
        (forward ? in.throttle : in.brake) = speed < 1.5f ? 1.f : 0.f;
        car.input = in;
        runtime::frame(0.02f);
    }
    return done();
}

}  // namespace

TEST_P(Kerb, ARigClimbsItSlowlyAndBacksOffIt) {
    const Case& c = GetParam();
    Ref<Object> rig =
        instantiate(content::cargo::tractorWithTrailerTemplate(c.kind), {-2, 0.05f, -40}, euler(0, c.yaw, 0));
    auto car = rig->get<vehicle::CarController>();
    ASSERT_TRUE(car);
    rig->findChild("OwnTrailer")->setActive(true);
    car->canControl = true;
    steps(50);
    ASSERT_TRUE(car->attachedTrailer);
    EXPECT_TRUE(creep(*car, true, [&] { return allWheelsAt(*car, kKerbHeight); }))
        << c.name << ": held at x " << car->transform().position().x;
    car->input = {};
    steps(50);
    EXPECT_TRUE(creep(*car, false, [&] { return allWheelsAt(*car, 0); }))
        << c.name << ": held at x " << car->transform().position().x << " backing off";
}

INSTANTIATE_TEST_SUITE_P(Rigs, Kerb, ::testing::ValuesIn(kCases), [](const auto& info) { return info.param.name; });
