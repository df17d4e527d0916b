// Rules of the car controller that need no driving: steering against speed, the torque curve, the
// gearbox, nitro, fuel, damage reports and presets.
#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Curve.h"
#include "kits/vehicle/EngineSound.h"
#include "kits/vehicle/Tunings.h"
#include "kits/vehicle/VehicleHooks.h"
#include "kits/vehicle/VehicleLight.h"
#include "kits/vehicle/VehicleManager.h"

using namespace hy;
using namespace hy::vehicle;

namespace {

// Checks the controller's rules by setting its fields, calling its methods and running frames by
// hand, on a car without wheels whose body the physics does not move. Settings, hooks and the
// vehicle manager are shared by the whole program, so they are reset before each test that uses
// this fixture. The hooks are how the tests listen in: they record what the controller reports
// into locals of the test. The curve and the engine sound are tested without the fixture, as they
// need no scene.
struct Rules : ::testing::Test {
    void SetUp() override {
        resetSettings();
        hooks() = {};
        manager::reset();
        scenes::add("Empty", 0, [](SceneBuild&) {});
        scenes::load("Empty");
        runtime::frame(0.02f);
    }
    void TearDown() override {
        // Comes first because the test's locals, which its hooks refer to, are already gone by
        // now; a report sent during the shutdown would write through dead references.
        hooks() = {};
        manager::reset();
        runtime::shutdown();
    }
    static CarController& makeCar() {
        Object& o = Object::create("Car");
        o.addWith<Rigidbody>([](Rigidbody& b) {
            b.mass = 1500;
            // Kinematic, so neither gravity nor the engine moves the car while frames run.
            b.isKinematic = true;
        });
        return o.add<CarController>();
    }
};

TEST(Curve, InterpolatesAndHoldsItsEnds) {
    // Values between keys lie on a straight line: 5 is halfway from 1 to 3 and gives 2, 15 is
    // halfway from 3 to 0 and gives 1.5. Outside the keys the nearest end holds, and a curve
    // without keys gives 0.
    Curve c{{0, 1}, {10, 3}, {20, 0}};
    EXPECT_FLOAT_EQ(c.evaluate(-5), 1);
    EXPECT_FLOAT_EQ(c.evaluate(5), 2);
    EXPECT_FLOAT_EQ(c.evaluate(15), 1.5f);
    EXPECT_FLOAT_EQ(c.evaluate(99), 0);
    EXPECT_FLOAT_EQ(Curve{}.evaluate(3), 0);
}

TEST_F(Rules, SteeringNarrowsWithSpeedForEveryMode) {
    CarController& car = makeCar();
    car.maxSteerAngle = 40;
    car.highspeedsteerAngle = 10;
    car.highspeedsteerAngleAtspeed = 100;
    struct Row {
        SteeringType type;
        float kmh, degrees;
    };
    car.steerAngleCurve = {{0, 35}, {50, 20}, {120, 6}};
    // Simple goes in a straight line from 40° at rest to 10° at 100 km/h and stays there: at 50 it
    // is 40 - 30 * 0.5 = 25. Rolling backwards at 50 gives the same 25, so the sign of the speed
    // does not count. Curve reads its own keys, and Constant keeps the full 40° at 150.
    Row rows[] = {{SteeringType::Simple, 0, 40},   {SteeringType::Simple, 50, 25},   {SteeringType::Simple, 100, 10},
                  {SteeringType::Simple, 180, 10}, {SteeringType::Simple, -50, 25},  {SteeringType::Curve, 50, 20},
                  {SteeringType::Curve, 120, 6},   {SteeringType::Constant, 150, 40}};
    for (const Row& r : rows) {
        car.steeringType = r.type;
        EXPECT_NEAR(car.steerAngleAtSpeed(r.kmh), r.degrees, 1e-3f) << int(r.type) << " at " << r.kmh;
    }
    // The tractor turns no more than a few degrees at 80 km/h: a full lock there would roll the rig.
    CarController& rig = makeCar();
    applyTuning(tunings::tractor(), rig);
    EXPECT_LE(rig.steerAngleAtSpeed(80), 5.f);
    EXPECT_GE(rig.steerAngleAtSpeed(5), 30.f);
}

TEST_F(Rules, TorquePeaksAtItsRpmAndFallsAtTheLimiter) {
    CarController& car = makeCar();
    car.maxEngineTorque = 300;
    car.maxEngineTorqueAtRPM = 4000;
    EXPECT_FLOAT_EQ(car.engineTorqueAt(4000), 300);
    EXPECT_LT(car.engineTorqueAt(car.minEngineRPM), 300);
    EXPECT_LT(car.engineTorqueAt(car.maxEngineRPM), car.engineTorqueAt(5000));
    // A fifth beyond the limiter no torque is left at all.
    EXPECT_FLOAT_EQ(car.engineTorqueAt(car.maxEngineRPM * 1.2f), 0);
    // Keys set by hand replace the built-in shape and are shares of the maximum torque: 1500 is
    // halfway between 0.5 and 1, so 0.75 * 300 = 225.
    car.torqueCurve = {{1000, 0.5f}, {2000, 1.f}};
    EXPECT_FLOAT_EQ(car.engineTorqueAt(1500), 225);
}

TEST_F(Rules, GearsCountFromZeroAndReverseIsDirection) {
    CarController& car = makeCar();
    // Without a delay each shift is complete when the call returns, so no frames have to run.
    car.gearShiftingDelay = 0;
    EXPECT_EQ(car.currentGear, 0);
    EXPECT_EQ(car.direction, 1);
    car.gearShiftDown();  // from first gear down goes to reverse
    EXPECT_EQ(car.direction, -1);
    // Reverse has no gear number of its own; the gear stays at 0 and only the direction flips.
    EXPECT_EQ(car.currentGear, 0);
    car.gearShiftUp();  // and back to first
    EXPECT_EQ(car.direction, 1);
    // More shifts than there are gears: the extra ones must leave it in top gear, as must the
    // index of 99 below.
    for (int i = 0; i < 20; ++i) car.gearShiftUp();
    EXPECT_EQ(car.currentGear, car.gearCount() - 1);
    car.changeGear(99);
    EXPECT_EQ(car.currentGear, car.gearCount() - 1);
}

TEST_F(Rules, AShiftTakesItsDelayAndTellsTheGame) {
    CarController& car = makeCar();
    int started = 0;
    hooks().gearChangeStarted = [&](CarController&) { ++started; };
    car.gearShiftingDelay = 0.3f;
    // The change is announced and flagged at once, but the old gear stays in until the delay has
    // passed.
    car.changeGear(2);
    EXPECT_TRUE(car.changingGear);
    EXPECT_EQ(car.currentGear, 0);
    EXPECT_EQ(started, 1);
    // 20 frames are 0.4 s, just past the delay of 0.3 s.
    for (int i = 0; i < 20; ++i) runtime::frame(0.02f);
    EXPECT_FALSE(car.changingGear);
    EXPECT_EQ(car.currentGear, 2);
}

TEST_F(Rules, RegistrationHandsControlAndEngine) {
    CarController& a = makeCar();
    CarController& b = makeCar();
    manager::registerPlayerVehicle(a, true, true);
    EXPECT_TRUE(a.canControl);
    EXPECT_TRUE(a.engineRunning);
    EXPECT_EQ(manager::activePlayerVehicle().get(), &a);
    // The last argument decides the engine, so this car gets the controls with its engine off. One
    // vehicle at a time has them, so the first car must lose them in the same call.
    manager::registerPlayerVehicle(b, true, false);
    EXPECT_FALSE(a.canControl) << "the previous vehicle loses the controls";
    EXPECT_FALSE(b.engineRunning);
    manager::deregisterPlayerVehicle();
    EXPECT_FALSE(b.canControl);
    EXPECT_FALSE(manager::activePlayerVehicle());
}

TEST_F(Rules, CollisionsReportOnlyAboveTheThresholdWithDamageOn) {
    CarController& car = makeCar();
    std::vector<float> reports;
    hooks().collision = [&](CarController&, const Collision&, float speed) { reports.push_back(speed); };
    Collision soft, hard;
    soft.relativeVelocity = {1, 0, 0};
    hard.relativeVelocity = {0, 0, 8};
    // The handler is called directly with made-up collisions, so no physics step is needed. The
    // one at 1 m/s stays below the threshold; the one at 8 m/s is reported at the length of its
    // relative velocity.
    static_cast<Component&>(car).onCollisionEnter(soft);
    static_cast<Component&>(car).onCollisionEnter(hard);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0], 8);
    EXPECT_GT(car.damage, 0);
    car.useDamage = false;
    static_cast<Component&>(car).onCollisionEnter(hard);
    // Still the one report from before: with damage off even the hard hit is silent. Repair clears
    // the damage already taken all the same.
    EXPECT_EQ(reports.size(), 1u);
    car.repair();
    EXPECT_EQ(car.damage, 0);
}

TEST_F(Rules, EmptyTankStopsTheEngineAndRepairRefillsIt) {
    CarController& car = makeCar();
    car.startEngine();
    car.fuelTank = 0;
    // The engine is stopped first, as otherwise it could still be running from the earlier start
    // and hide a refused one.
    car.killEngine();
    car.startEngine();
    EXPECT_FALSE(car.engineRunning) << "no start without fuel";
    car.repair();
    EXPECT_FLOAT_EQ(car.fuelTank, car.fuelTankCapacity);
    car.startEngine();
    EXPECT_TRUE(car.engineRunning);
    EXPECT_FLOAT_EQ(car.fuelLevel(), 1);
}

TEST_F(Rules, PresetsApplyToEveryCarAndLiftCleanly) {
    CarController& car = makeCar();
    // Known values, both changed by the preset, so that lifting it can be seen to bring back the
    // car's own.
    car.steerHelperLinearVelStrength = 0.1f;
    car.ABS = true;
    manager::setBehavior(presets::Drift);
    EXPECT_TRUE(settings().overrideBehavior);
    EXPECT_FLOAT_EQ(car.steerHelperLinearVelStrength, settings().behaviorTypes[presets::Drift].steeringHelper);
    EXPECT_FALSE(car.ABS);
    // A car made while the override is on takes the preset at once.
    CarController& late = makeCar();
    EXPECT_TRUE(late.useCounterSteering);
    // -1 ends the override instead of choosing a preset.
    manager::setBehavior(-1);
    EXPECT_FALSE(settings().overrideBehavior);
    EXPECT_FLOAT_EQ(car.steerHelperLinearVelStrength, 0.1f);
    EXPECT_TRUE(car.ABS);
}

TEST_F(Rules, TheGameSnapshotsHandlingBeforeThePreset) {
    manager::setBehavior(presets::Drift);
    // A value the hook cannot report, so the test also fails if the hook is never called.
    float seen = -1;
    // Has to be set before the car is made, since it is called during creation, ahead of the
    // preset.
    hooks().created = [&](CarController& c) { seen = c.steerHelperLinearVelStrength; };
    CarController& car = makeCar();
    EXPECT_FLOAT_EQ(seen, 0.1f) << "the snapshot holds the car's own value";
    EXPECT_NE(car.steerHelperLinearVelStrength, 0.1f);
}

TEST_F(Rules, SpeedUnitFollowsTheGlobalSetting) {
    CarController& car = makeCar();
    car.speed = 100;
    EXPECT_FLOAT_EQ(car.speedInUnit(), 100);
    // The stored speed stays in km/h and only the reading is converted: 100 * 0.6214 = 62.14.
    settings().speedUnit = SpeedUnit::Mph;
    EXPECT_NEAR(car.speedInUnit(), 62.14f, 0.01f);
}

TEST_F(Rules, NitroBurnsDownReportsAndRunsOut) {
    CarController& car = makeCar();
    car.useNitro = true;
    car.nitroConsumption = 50;  // two seconds of a full reserve
    std::vector<float> fills;
    std::vector<bool> burning;
    int empty = 0;
    hooks().nitroLevel = [&](CarController&, float f) { fills.push_back(f); };
    hooks().nitroBurning = [&](CarController&, bool b) { burning.push_back(b); };
    hooks().nitroEmpty = [&](CarController&) { ++empty; };
    car.input.throttle = 1;
    car.input.nitro = true;
    // Three seconds, one more than the reserve lasts. The single report of an empty tank therefore
    // shows that it is not repeated in each frame after that.
    for (int i = 0; i < 150; ++i) runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(car.nitroAmount, 0);
    EXPECT_EQ(empty, 1);
    ASSERT_FALSE(fills.empty());
    EXPECT_FLOAT_EQ(fills.back(), 0);
    // Fills are reported as shares from 0 to 1. One frame burns 50 * 0.02 = 1 of 100, so the first
    // report is close to 0.99.
    EXPECT_GT(fills.front(), 0.9f);
    // Reported only when the state changes, not in each frame.
    EXPECT_EQ(burning, (std::vector<bool>{true, false}));
    EXPECT_FALSE(car.burningNitro);
    // Without the throttle nothing burns, and a regenerating car fills up again.
    car.nitroRegeneration = 100;
    // The nitro button is still held, so it is the missing throttle that stops the burning. At 100
    // a second the reserve is full after 1 s, and the remaining 0.2 s show that it stops at 100.
    car.input.throttle = 0;
    for (int i = 0; i < 60; ++i) runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(car.nitroAmount, 100);
}

TEST_F(Rules, LampsFollowLightsBrakesReverseAndIndicators) {
    CarController& car = makeCar();
    auto lamp = [&](LightType t) -> Object& {
        // The light component goes on the holder under the car, while the bulb below it is the
        // object that is switched, so the tests look at the bulb.
        Object& holder = Object::create("Light", &car.object());
        Object& bulb = Object::create("Bulb", &holder);
        holder.addWith<VehicleLight>([&](VehicleLight& l) { l.lightType = t; });
        return bulb;
    };
    Object& head = lamp(LightType::HeadLight);
    Object& high = lamp(LightType::HighBeam);
    Object& brake = lamp(LightType::BrakeLight);
    Object& left = lamp(LightType::IndicatorLeft);
    Object& right = lamp(LightType::IndicatorRight);
    runtime::frame(0.02f);
    EXPECT_FALSE(head.activeSelf());
    auto pressLights = [&] {
        // Held for one frame and released for the next, so each call counts as one press. Presses
        // step from off to head lights, then high beam, then off again.
        car.input.lights = true;
        runtime::frame(0.02f);
        car.input.lights = false;
        runtime::frame(0.02f);
    };
    pressLights();
    EXPECT_TRUE(head.activeSelf());
    EXPECT_FALSE(high.activeSelf());
    pressLights();
    EXPECT_TRUE(high.activeSelf());
    pressLights();
    EXPECT_FALSE(head.activeSelf());
    EXPECT_FALSE(high.activeSelf());

    car.input.brake = 1;
    car.input.handbrake = 1;  // no reversing on the spot
    runtime::frame(0.02f);
    EXPECT_TRUE(brake.activeSelf());
    car.input = {};
    runtime::frame(0.02f);
    EXPECT_FALSE(brake.activeSelf());

    car.indicatorsOn = IndicatorMode::Left;
    int blinksOn = 0;
    // 70 frames are 1.4 s. A lamp that stays dark would count 0 and one that stays lit 70, and
    // both fall outside the limits below.
    for (int i = 0; i < 70; ++i) {
        runtime::frame(0.02f);
        blinksOn += left.activeSelf();
        EXPECT_FALSE(right.activeSelf());
    }
    EXPECT_GT(blinksOn, 20);
    EXPECT_LT(blinksOn, 50) << "it blinks";
    car.indicatorsOn = IndicatorMode::Off;
    runtime::frame(0.02f);
    EXPECT_FALSE(left.activeSelf());
}

TEST(EngineSoundTarget, FollowsRpmAndLoadAndDiffersForTrucks) {
    float p0, v0, p1, v1, pt, vt, po, vo;
    // The result depends on the arguments alone: profile, share of the rev range, load and engine
    // state go in, and pitch and volume are written to the last two.
    EngineSound::target(EngineSoundProfile::car(), 0.1f, 0.2f, true, p0, v0);
    EngineSound::target(EngineSoundProfile::car(), 0.9f, 1.0f, true, p1, v1);
    EngineSound::target(EngineSoundProfile::truck(), 0.9f, 1.0f, true, pt, vt);
    EngineSound::target(EngineSoundProfile::car(), 0.9f, 1.0f, false, po, vo);
    EXPECT_GT(p1, p0);
    EXPECT_GT(v1, v0);
    EXPECT_LT(pt, p1 * 0.8f) << "a truck sounds lower at the same share of its rev range";
    // Exactly zero, even though the revs and the load passed in are high.
    EXPECT_EQ(vo, 0) << "silent with the engine off";
    EXPECT_LE(v1, 1.f);
}

}  // namespace
