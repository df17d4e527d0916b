/*
 * Times physics steps over a crowded world: a grid of static boxes, a grid of triggers and a row
 * of four-wheeled bodies. It lets them settle, then averages the cost of single steps and prints
 * the mean without asserting a limit.
 */
#include <chrono>

#include "PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"

using namespace hy;
using hy::testing::PhysicsFixture;

namespace {

using StepCost = PhysicsFixture;

// A measurement, not a check: run with --gtest_also_run_disabled_tests --gtest_filter='*StepCost*'.
TEST_F(StepCost, DISABLED_TwoThousandBoxesTwoHundredTriggersTwentyWheeledBodies) {
    ground(600);
    // The integer division i / 50 picks the row before the cast: box 120 is column 20, row 2, so
    // it stands at x -100, z -360.
    for (int i = 0; i < 2000; ++i) box("static", {float(i % 50) * 20 - 500, 1, float(i / 50) * 20 - 400}, {2, 2, 2});
    for (int i = 0; i < 200; ++i) {
        Object& t = box("trigger", {float(i % 20) * 40 - 400, 2, float(i / 20) * 60 - 300}, {6, 4, 6});
        t.get<BoxCollider>()->isTrigger = true;
    }
    std::vector<Ref<WheelCollider>> wheels;
    for (int v = 0; v < 20; ++v) {
        Object& o = Object::create("vehicle");
        o.transform().setPosition({float(v) * 30 - 300 + 10, 1.2f, -390});
        o.add<BoxCollider>().size = {1.8f, 0.6f, 4};
        o.add<Rigidbody>().mass = 1500;
        for (int k = 0; k < 4; ++k) {
            Object& w = Object::create("wheel", &o);
            w.transform().setLocalPosition({k % 2 ? 0.8f : -0.8f, -0.2f, k < 2 ? 1.3f : -1.3f});
            auto& wc = w.add<WheelCollider>();
            wc.radius = 0.35f;
            wc.suspensionSpring.spring = 33000;
            wc.suspensionSpring.damper = 3500;
            wc.motorTorque = 300;
            wheels.emplace_back(wc);
        }
    }
    // These steps stay out of the average, as the bodies are still dropping onto their springs.
    steps(50);
    double total = 0;
    int n = 500;
    for (int i = 0; i < n; ++i) {
        // One step at a time, because lastStepSeconds() is read after each and summed.
        steps(1);
        total += physics::lastStepSeconds();
    }
    std::printf("step: %.3f ms (2000 static boxes, 200 triggers, 20 wheeled bodies)\n", total / n * 1000);
}

}  // namespace
