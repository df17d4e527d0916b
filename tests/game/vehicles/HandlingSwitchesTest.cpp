// A zone's handling preset and the drift roads it turns slippery; the handling record a repair restores
// from; the hub's repair, traffic and render-scale buttons.
#include "../levels/LevelsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Quality.h"
#include "game/openworld/PoliceChaseScript.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/handling/InitialBehaviorComponents.h"
#include "game/vehicles/handling/SetCarBehavior.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/VehicleManager.h"

namespace handling_switches_test {

using namespace hy;

// The tests share a way to build a vehicle and a teardown that clears the state kept outside the
// objects.
struct Switches : levels_test::Levels {
    vehicle::CarController& car(const std::string& name) {
        Object& v = Object::create(name);
        v.addWith<Rigidbody>([](Rigidbody& rb) {
            // Kinematic and without gravity, the vehicle stays where it is put, with no ground
            // needed under it.
            rb.isKinematic = true;
            rb.useGravity = false;
            // This value is read back by the handling record test, so the two must be changed
            // together.
            rb.angularDrag = 0.3f;
        });
        return v.add<vehicle::CarController>();
    }
    void TearDown() override {
        // The render scale and the vehicle manager are global. Without these two resets, a scale
        // or a vehicle left by one test would carry over into the next.
        quality::setRenderScale(0);
        vehicle::manager::reset();
        Levels::TearDown();
    }
};

TEST_F(Switches, AZonesDriftPresetMakesTheRoadsSlipperyWhileItIsOnAndGivesThemBack) {
    GameManager& gm = makeHub();
    gm.DriftPhysics = std::make_shared<PhysicsMaterial>();
    Object& cam = Object::create("ChaseCamera");
    gm.vktCamera = cam.add<vehicle::DrivingCamera>();
    vehicle::CarController& truck = car("Truck");
    truck.finalRatio = 3.2f;
    // The ratio is set to the same 3.2 on the controller and on CarComponents, and that is the
    // value expected back once the preset's 10 is withdrawn.
    truck.object().add<CarComponents>().finalRatio = 3.2f;
    gm.Player = truck.objectRef();

    Object& road = Object::create("Road");
    auto& roadCollider = road.add<MeshCollider>();
    // The test never adds the road to the hub's list itself. This component has to do so by the
    // end of the first frame, which the size check below confirms.
    road.add<ChangePhysicsMaterial>();
    Object& behaviour = Object::create("Behaviour");
    behaviour.add<SetCarBehavior>();
    Object& zone = Object::create("DriftZone");
    // The zone is switched off before it gets its component, so the preset isn't applied until the
    // test switches the zone on.
    zone.setActive(false);
    zone.add<changeCarBehavior>().desiredBehavior = 2;
    runtime::frame(0.02f);
    ASSERT_EQ(gm.ObjectsToChangePhysicsMaterial.size(), 1u);
    EXPECT_EQ(gm.ObjectsToChangePhysicsMaterial[0].get(), &roadCollider);
    EXPECT_EQ(roadCollider.material, nullptr);

    // No frame runs between the switch and the checks, so the preset has to be applied during
    // setActive itself, and taken back in the same way.
    zone.setActive(true);
    EXPECT_TRUE(gm.DriftBool);
    EXPECT_EQ(roadCollider.material, gm.DriftPhysics);
    EXPECT_FLOAT_EQ(gm.vktCamera->tpsRotationDamping, 0.25f);
    EXPECT_FLOAT_EQ(truck.finalRatio, 10);

    zone.setActive(false);
    EXPECT_FALSE(gm.DriftBool);
    // The road had no material before the zone, so giving it back means null again and not some
    // default material.
    EXPECT_EQ(roadCollider.material, nullptr);
    EXPECT_FLOAT_EQ(gm.vktCamera->tpsRotationDamping, 0.75f);
    EXPECT_FLOAT_EQ(truck.finalRatio, 3.2f);

    // A non-drift preset leaves the roads as they are.
    zone.get<changeCarBehavior>()->desiredBehavior = 1;
    // The preset was changed while the zone was off and is picked up at the next switch-on. The
    // earlier drift must not leak into it.
    zone.setActive(true);
    EXPECT_FALSE(gm.DriftBool);
    EXPECT_EQ(roadCollider.material, nullptr);
}

TEST_F(Switches, TheHandlingRecordTakesTheAuthoredSettingsAndTheFrontLeftWheelsGrip) {
    vehicle::CarController& truck = car("Truck");
    truck.ABS = true;
    truck.TCS = false;
    truck.steeringHelper = true;
    truck.gearShiftingDelay = 0.35f;
    truck.steeringType = vehicle::SteeringType::Simple;
    // The stiffness is twice the slip, so each wheel has its own pair: 0.3 with 0.6 and 0.7 with
    // 1.4. A value read from the wrong wheel is easy to recognise.
    auto wheel = [&](const std::string& name, bool front, bool left, float slip) {
        Object& w = Object::create(name);
        w.setParent(truck.objectRef());
        auto& c = w.add<WheelCollider>();
        c.forwardFriction.extremumSlip = slip;
        c.sidewaysFriction.stiffness = slip * 2;
        vehicle::CarWheel cw;
        cw.collider = w.get<WheelCollider>();
        cw.front = front;
        cw.left = left;
        truck.wheels.push_back(cw);
    };
    // The rear wheel is added first on purpose. With the front-left wheel at index 0, taking the
    // first wheel and looking for the front-left one would give the same result.
    wheel("RearRight", false, false, 0.7f);
    wheel("FrontLeft", true, true, 0.3f);
    auto& record = truck.object().add<InitialBehaviorComponents>();
    record.InitializeValues();

    EXPECT_EQ(record.carController.get(), &truck);
    EXPECT_TRUE(record.ABS);
    EXPECT_FALSE(record.TCS);
    EXPECT_TRUE(record.steeringHelper);
    EXPECT_FLOAT_EQ(record.gearShiftingDelay, 0.35f);
    // The record keeps the steering type as a plain integer, and Simple is stored as 1. Reordering
    // the enum would break this.
    EXPECT_EQ(record.steeringType, 1);
    EXPECT_FLOAT_EQ(record.angularDrag, 0.3f);
    // The per-axis grip comes from the front-left wheel; the friction curves from the first wheel.
    EXPECT_FLOAT_EQ(record.extremumSlipFF, 0.3f);
    EXPECT_FLOAT_EQ(record.stiffnessSF, 0.6f);
    EXPECT_FLOAT_EQ(record.ForwardFriction.extremumSlip, 0.7f);
    // Index 1 is the front-left wheel, added second above.
    EXPECT_EQ(record.wheelCollider.get(), truck.wheels[1].collider.get());

    // On an object with no car controller the record keeps its defaults.
    Object& bare = Object::create("Bare");
    // With no vehicle to read, InitializeValues has to return without failing, leaving the
    // controller reference empty and the slip at its default of 0.4.
    auto& empty = bare.add<InitialBehaviorComponents>();
    empty.InitializeValues();
    EXPECT_FALSE(empty.carController);
    EXPECT_FLOAT_EQ(empty.extremumSlipFF, 0.4f);
}

TEST_F(Switches, TheRepairButtonMendsTheVehicleAndTrafficComesBackOnlyWhereItIsAllowed) {
    GameManager& gm = makeHub();
    vehicle::CarController& truck = car("Truck");
    gm.Player = truck.objectRef();
    truck.damage = 0.6f;
    gm.repairCar();
    EXPECT_FLOAT_EQ(truck.damage, 0);

    gm.TrafficManager = panel("TrafficManager");
    gm.TrafficHolder = panel("TrafficHolder");
    // The same call is made twice with just this flag changed, so the flag alone must decide
    // whether both traffic objects appear.
    gm.TrafficAllowed = false;
    gm.EnableTraffic();
    EXPECT_FALSE(gm.TrafficManager->activeSelf());
    EXPECT_FALSE(gm.TrafficHolder->activeSelf());
    gm.TrafficAllowed = true;
    gm.EnableTraffic();
    EXPECT_TRUE(gm.TrafficManager->activeSelf());
    EXPECT_TRUE(gm.TrafficHolder->activeSelf());
}

TEST_F(Switches, TheRenderScaleButtonsStepByATenthAndStayWithinTheScreen) {
    GameManager& gm = makeHub();
    gm.DPI = text("DPI");
    // The starting scale is set explicitly so that the expected steps, 0.6 and then 0.4, don't
    // depend on the default.
    quality::setRenderScale(0.5f);
    gm.SetDPIUP();
    EXPECT_NEAR(quality::renderScale(), 0.6f, 1e-4f);
    // The label is compared with the formatted current scale rather than a fixed text, since a
    // float step may not print as exactly 0.6.
    EXPECT_EQ(gm.DPI->text, fmt::format("{}", quality::renderScale()));
    gm.SetDPIdown();
    gm.SetDPIdown();
    EXPECT_NEAR(quality::renderScale(), 0.4f, 1e-4f);
    // Stepping down past the smallest scale keeps the smallest, it does not jump back to full size.
    for (int i = 0; i < 10; ++i) gm.SetDPIdown();
    EXPECT_GT(quality::renderScale(), 0.f);
    EXPECT_LE(quality::renderScale(), 0.15f);
    // Stepping up stops at the full screen.
    for (int i = 0; i < 15; ++i) gm.SetDPIUP();
    EXPECT_FLOAT_EQ(quality::renderScale(), 1.f);
    // A single step down must give 0.9 at once, which shows that the surplus steps up were not
    // stored.
    gm.SetDPIdown();
    EXPECT_NEAR(quality::renderScale(), 0.9f, 1e-4f);
}

TEST_F(Switches, ResettingAWreckMendsItSwitchesItsWheelsBackOnAndShowsTheMap) {
    GameManager& gm = makeHub();
    vehicle::CarController& truck = car("Truck");
    auto& stats = truck.object().add<TruckController>();
    auto& chase = truck.object().add<PoliceChaseScript>();
    Object& wheel = Object::create("Wheel");
    wheel.setParent(truck.objectRef());
    auto& wc = wheel.add<WheelCollider>();
    gm.Player = truck.objectRef();
    gm.RepairVehiclePanel = panel("RepairVehiclePanel", true);
    gm.blankScreenFadeOut = panel("blankScreenFadeOut");
    gm.Minimap = panel("Minimap");
    truck.damage = 0.9f;
    // The two damage values run in opposite directions: the car controller is whole at 0, while
    // TruckController is whole at 1. A reset has to write a different number to each.
    stats.Damage = 0.1f;
    chase.getWheelColliders(false);
    // The test stops here if the wheel is still on, because the final check would then prove
    // nothing about the reset.
    ASSERT_FALSE(wc.enabled());

    gm.ResetVehicle();
    EXPECT_FALSE(gm.RepairVehiclePanel->activeSelf());
    EXPECT_TRUE(gm.blankScreenFadeOut->activeSelf());
    EXPECT_TRUE(gm.Minimap->activeSelf());
    EXPECT_FLOAT_EQ(truck.damage, 0);
    EXPECT_FLOAT_EQ(stats.Damage, 1);
    EXPECT_TRUE(wc.enabled());
}

TEST_F(Switches, TimeTravelPutsTheVehicleAtTheLevelsEndBehindABlankScreenAndHandsItBack) {
    GameManager& gm = makeHub();
    vehicle::CarController& truck = car("Truck");
    auto rb = truck.object().get<Rigidbody>();
    // The shared helper makes the body kinematic, so it is released here. Otherwise the last check
    // could not show that the vehicle is handed back free to move.
    rb->isKinematic = false;
    gm.Player = truck.objectRef();
    gm.blankScreen = panel("blankScreen");
    Object& end = Object::create("TruckEnd");
    end.transform().setPose({40, 0, -12}, Quat(glm::radians(Vec3(0, 90, 0))));
    makeLevel(1, [&](LevelData& d) { d.truckendPosition = end.ref(); });

    gm.TimeTravel();
    EXPECT_FALSE(gm.tempTravel);
    EXPECT_TRUE(gm.blankScreen->activeSelf());
    // The high drag applies from the moment the screen goes blank and is back to 0.01 at the end,
    // so the vehicle is held back during the move but not afterwards.
    EXPECT_FLOAT_EQ(rb->drag, 4);
    // At this point the vehicle has already moved while the screen is still blank. It clears by
    // 2.6 s in total.
    seconds(1.1f);
    EXPECT_NEAR(glm::distance(truck.object().transform().position(), Vec3(40, 0, -12)), 0, 1e-3f);
    EXPECT_TRUE(gm.blankScreen->activeSelf());
    seconds(1.5f);
    EXPECT_FALSE(gm.blankScreen->activeSelf());
    EXPECT_FLOAT_EQ(rb->drag, 0.01f);
    EXPECT_FALSE(rb->isKinematic);
    // The body is free again here, but the helper turned gravity off, so it must still be at the
    // end position although the scene has no ground.
    EXPECT_NEAR(glm::distance(truck.object().transform().position(), Vec3(40, 0, -12)), 0, 1e-3f);
}

}  // namespace handling_switches_test
