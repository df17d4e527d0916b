// The test panel's vehicle swap and spawn points, and the key-driven slide.
#include "../levels/LevelsFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Device.h"
#include "engine/render/Quality.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/dev/DevelopmentAids.h"
#include "game/menu/truckStats.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleSettings.h"
#include "kits/walker/CharacterMotor.h"

namespace dev_test {

using namespace hy;

// Deriving from the level fixture gives these tests its hub, panel and timing helpers under a
// suite name of their own.
struct DevelopmentAids : levels_test::Levels {};

TEST_F(DevelopmentAids, NextCarCyclesFromTheSecondAndMakesItThePlayers) {
    GameManager& gm = makeHub();
    Object& board = Object::create("TestPanel");
    auto& test = board.addWith<TestScript>([&](TestScript& t) {
        for (int i = 0; i < 3; ++i) t.Cars.push_back(panel("Car" + std::to_string(i), true));
    });
    // The index starts at 0 and is advanced before use, so the first press picks car 1. From 2 it
    // wraps to 0, and the fourth press shows that the cycle goes on.
    for (int expected : {1, 2, 0, 1}) {
        test.NextCar();
        EXPECT_EQ(test.selectedCar, expected);
        EXPECT_EQ(gm.Player, test.Cars[size_t(expected)]);
        // All three cars start visible, so the first press has to hide two of them, not just the
        // one selected before.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(test.Cars[size_t(i)]->activeSelf(), i == expected);
    }
}

TEST_F(DevelopmentAids, ASpawnPointBeyondTheListChangesNothing) {
    makeHub();
    auto& ow = Object::create("OpenWorld").add<openWorldMissionsManager>();
    openWorldMissionsManager::instance = Ref<openWorldMissionsManager>(ow);
    ow.vehicleSpawnRandom.push_back(panel("Spawn0", true));
    auto& test = Object::create("TestPanel").add<TestScript>();
    // With one spawn point, 0 is the only valid index. 1 and -1 lie directly on either side of it
    // and must be turned away before the list is read.
    test.SpawnArea(1);
    test.SpawnArea(-1);
    EXPECT_EQ(log::errorCount(), 0) << log::lastError();
}

TEST_F(DevelopmentAids, TheSlideWaitsForKAndArrivesAfterItsTime) {
    Object& wall = Object::create("Wall");
    wall.transform().setLocalPosition({1, 0, 0});
    auto& slide = Object::create("Slider").addWith<MoveAtSpecificPoint>([&](MoveAtSpecificPoint& m) {
        m.targetGo = wall.ref();
        m.endPos = {1, 0, 10};
        m.lerpTime = 2;
    });
    seconds(1);
    EXPECT_EQ(wall.transform().localPosition(), Vec3(1, 0, 0)) << "nothing before K";
    // The key is held for a single frame and released before the slide is done, so one press must
    // be enough to carry it to the end.
    input::inject::keyDown(input::Key::K);
    runtime::frame(0.02f);
    input::inject::keyUp(input::Key::K);
    seconds(1);
    // Halfway through the two seconds an even slide would be near z = 5. The bound of 3 leaves
    // room for frame rounding.
    EXPECT_GT(wall.transform().localPosition().z, 3);
    // About 2.5 seconds have now passed, more than lerpTime, so the position must have stopped at
    // the end point and not run past 10.
    seconds(1.5f);
    EXPECT_NEAR(wall.transform().localPosition().z, 10, 1e-4f);
    EXPECT_TRUE(slide.keyHitBool);
}

// Each of the test panel's switches, the memory read-out, the Tab key that stops the car rising or falling and
// the walk to a point, on one small hub with a car and a character.
TEST_F(DevelopmentAids, ThePanelsSwitchesReadOutAndWalkDoWhatTheySay) {
    GameManager& gm = makeHub();
    Object& car = Object::create("Car");
    // Without gravity the body keeps the vertical speed it is given, so a change in it later can
    // be put down to the Tab key.
    auto& body = car.addWith<Rigidbody>([](Rigidbody& b) { b.useGravity = false; });
    auto& controller = car.add<vehicle::CarController>();
    for (int i = 0; i < 2; ++i) {
        Object& w = Object::create("Wheel" + std::to_string(i));
        w.setParent(&car);
        controller.wheels.push_back({Ref<WheelCollider>(w.add<WheelCollider>())});
    }
    // The test keeps its own pointer to the material that the car lists, so it can read the shader
    // after each switch.
    auto paint = Material::create("Body", ShaderKind::Lit);
    car.addWith<truckStats>([&](truckStats& t) { t.ChangeableMainBody.push_back(paint); });
    gm.Player = car.ref();
    Object& walker = Object::create("Walker");
    gm.characterRenderes.push_back(Ref<SkinnedMeshRenderer>(walker.add<SkinnedMeshRenderer>()));
    auto& test = Object::create("TestPanel").add<TestScript>();
    EXPECT_TRUE(vehicle::settings().mobileControllers);

    test.Skid(false);
    test.PS(false);
    EXPECT_FALSE(vehicle::settings().useSkidmarks);
    EXPECT_FALSE(vehicle::settings().useParticles);
    // The settings are reached through a free function and not through an object of this scene, so
    // they are left switched on as they were found to be usable by later tests.
    test.Skid(true);
    test.PS(true);
    EXPECT_TRUE(vehicle::settings().useSkidmarks && vehicle::settings().useParticles);

    test.changeShader(0);
    EXPECT_EQ(paint->shader, test.paintShader);
    test.changeShader(2);
    EXPECT_EQ(paint->shader, test.bodyShader);

    test.enableDisableCharacter(false);
    EXPECT_FALSE(gm.characterRenderes[0]->enabled());
    test.enableDisableCar(false);
    EXPECT_FALSE(controller.enabled());
    // Switching the car off has to reach the collider of each wheel as well as the controller, and
    // switching it on must bring them all back.
    for (auto& w : controller.wheels) EXPECT_FALSE(w.collider->enabled());
    test.enableDisableCharacter(true);
    test.enableDisableCar(true);
    EXPECT_TRUE(gm.characterRenderes[0]->enabled() && controller.enabled());
    for (auto& w : controller.wheels) EXPECT_TRUE(w.collider->enabled());

    const int quality = quality::level();
    // The target is chosen to differ from the current level: 2 if that is 0, otherwise 0. A call
    // that did nothing would therefore be noticed.
    test.setQuality(quality == 0 ? 2 : 0);
    EXPECT_EQ(quality::level(), quality == 0 ? 2 : 0);
    // The quality level is global and outlives the scene, so the value found at the start is put
    // back.
    quality::setLevel(quality);

    Object& readout = Object::create("Memory");
    auto& text = readout.add<Text>();
    readout.add<RAMTest>();
    runtime::frame(0.02f);
    // The amount depends on the machine, so the text is compared with the device's own answer and
    // not with a constant.
    EXPECT_EQ(text.text, std::to_string(device::systemMemoryMB()));

    Object::create("Tab").add<TestScript2>();
    // All three components are non-zero, so the check can tell a stop of the vertical speed from a
    // stop of the whole body.
    body.setVelocity({3, -8, 4});
    runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(body.velocity().y, -8) << "only Tab stops it";
    input::inject::keyDown(input::Key::Tab);
    runtime::frame(0.02f);
    input::inject::keyUp(input::Key::Tab);
    EXPECT_NEAR(body.velocity().x, 3, 1e-3);
    EXPECT_NEAR(body.velocity().y, 0, 1e-3);
    EXPECT_NEAR(body.velocity().z, 4, 1e-3);

    // The walker turns toward the point east of it and asks its motor to go there, then only stands.
    auto& motor = walker.add<walker::CharacterMotor>();
    auto& walk = walker.add<MoveToTarget>();
    // MoveToTarget picks up the motor from its own object in this frame, so the motor has to be
    // added by then.
    runtime::frame(0.02f);
    EXPECT_EQ(walk.characterController, Ref<walker::CharacterMotor>(motor));
    EXPECT_EQ(motor.input.move, Vec2(0)) << "nothing before MoveTo";
    // The target lies 3 units higher than the walker, yet the motor input has only two axes, so
    // the height must not leak into the move.
    walk.MoveTo({10, 3, 0}, Quat(1, 0, 0, 0));
    EXPECT_TRUE(walk.isMoving);
    runtime::frame(0.02f);
    EXPECT_GT(motor.input.move.x, 0.5f);
    EXPECT_NEAR(motor.input.move.y, 0, 1e-4f);
    // A frame of 0.02 seconds allows only part of the turn, so the test asks for a slight lean to
    // the east and not for the final heading.
    EXPECT_GT((walker.transform().rotation() * axis::forward).x, 0.05f) << "turning toward the point";
    // At 0.05 units from the target the walker counts as arrived. The motor input drops to zero,
    // but isMoving stays true, so that flag cannot be used to detect arrival.
    walker.transform().setPosition({10, 3, 0.05f});
    runtime::frame(0.02f);
    EXPECT_EQ(motor.input.move, Vec2(0));
    EXPECT_TRUE(walk.isMoving);

    test.LoadScene("City");
    seconds(0.5f);
    EXPECT_EQ(loaded, std::vector<std::string>{"City"});
    EXPECT_EQ(log::errorCount(), 0) << log::lastError();
}

}  // namespace dev_test
