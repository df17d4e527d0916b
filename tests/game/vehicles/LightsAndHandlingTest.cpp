// Light bars, sirens and the indicator buttons; the engine boost of a zone and the handling presets.
#include "../levels/LevelsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/Show.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/controllers/LightManager.h"
#include "game/vehicles/controllers/SirenController.h"
#include "game/vehicles/handling/EngineTorque.h"
#include "game/vehicles/handling/SetCarBehavior.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleManager.h"

namespace lights_test {

using namespace hy;

struct Lights : levels_test::Levels {
    // Each vehicle gets its own torque and the same top speed of 120, so the torque shows whose
    // engine a value came from.
    vehicle::CarController& car(const std::string& name, float torque) {
        Object& v = Object::create(name);
        v.addWith<Rigidbody>([](Rigidbody& rb) {
            rb.isKinematic = true;
            rb.useGravity = false;
        });
        return v.addWith<vehicle::CarController>([&](vehicle::CarController& c) {
            c.maxEngineTorque = torque;
            c.maxSpeed = 120;
        });
    }
    void TearDown() override {
        // The vehicle manager outlives the test's objects, so it is emptied before the base
        // teardown.
        vehicle::manager::reset();
        Levels::TearDown();
    }
};

TEST_F(Lights, TheBoostGivesBackOnlyWhatItSavedToTheVehicleItCameFrom) {
    GameManager& gm = makeHub();
    vehicle::CarController& truck = car("Truck", 3700);
    vehicle::CarController& other = car("Other", 300);
    Object& zone = Object::create("Zone");
    // The zone is off before the component is added, so the first boost happens when the test asks
    // for it and not during set-up.
    zone.setActive(false);
    auto& boost = zone.addWith<EngineTorque>([](EngineTorque& e) {
        e.TopSpeed = true;
        e.AWD = true;
    });

    // On foot: nothing boosted, and nothing given back.
    zone.setActive(true);
    // The player gets the truck while the zone is already on, after it found nobody to boost.
    // Leaving must not write values that were never saved, or the truck would lose its 3700.
    gm.Player = truck.objectRef();
    zone.setActive(false);
    EXPECT_FLOAT_EQ(truck.maxEngineTorque, 3700);
    EXPECT_FLOAT_EQ(truck.maxSpeed, 120);

    zone.setActive(true);
    // The boost sets a fixed 500 and doesn't add to the engine's own figure. For this truck that
    // is a drop from 3700, so what is given back has to be the saved value.
    EXPECT_FLOAT_EQ(truck.maxEngineTorque, 500);
    EXPECT_FLOAT_EQ(truck.maxSpeed, 300);
    EXPECT_EQ(truck.wheelDrive, vehicle::WheelDrive::All);
    // The player changes vehicle inside the zone: the first one gets its engine back, the second is untouched.
    gm.Player = other.objectRef();
    // The saved values belong to the truck, although the hub now names the other vehicle. Using
    // the current player here would write 3700 over its 300.
    zone.setActive(false);
    EXPECT_FLOAT_EQ(truck.maxEngineTorque, 3700);
    EXPECT_FLOAT_EQ(truck.maxSpeed, 120);
    EXPECT_EQ(truck.wheelDrive, vehicle::WheelDrive::Rear);
    EXPECT_FLOAT_EQ(other.maxEngineTorque, 300);
    (void)boost;
}

TEST_F(Lights, TheDriftPresetShortensTheDriveAndTheDefaultGivesItBack) {
    GameManager& gm = makeHub();
    vehicle::CarController& truck = car("Truck", 3700);
    truck.finalRatio = 3.7f;
    // The ratio is stored here as well as on the controller, so the original 3.7 is still on
    // record after the preset has put 10 on the controller.
    truck.object().add<CarComponents>().finalRatio = 3.7f;
    gm.Player = truck.objectRef();
    Object& o = Object::create("Behaviour");
    auto& set = o.add<SetCarBehavior>();
    runtime::frame(0.02f);
    set.SetBehavior(2);
    EXPECT_TRUE(gm.DriftBool);
    EXPECT_FLOAT_EQ(truck.finalRatio, 10);
    set.SettoDefault();
    EXPECT_FALSE(gm.DriftBool);
    EXPECT_FLOAT_EQ(truck.finalRatio, 3.7f);
}

TEST_F(Lights, IndicatorButtonsSwitchAndASecondTapClears) {
    Object& o = Object::create("Indicators");
    auto& ind = o.addWith<indicatorSystem>([&](indicatorSystem& i) {
        i.highlighted_L = panel("L");
        i.highlighted_R = panel("R");
    });
    // Both lamps are read as one pair, so each check also covers the side that was not pressed:
    // tapping right has to put the left one out.
    auto shows = [&] { return std::pair{ind.highlighted_L->activeSelf(), ind.highlighted_R->activeSelf()}; };
    ind.highlight_L();
    EXPECT_EQ(shows(), std::pair(true, false));
    ind.highlight_R();
    EXPECT_EQ(shows(), std::pair(false, true));
    ind.highlight_R();
    EXPECT_EQ(shows(), std::pair(false, false));
    // Hazard starts from both lamps off, lights them together, and a second tap clears both.
    ind.Hazard();
    EXPECT_EQ(shows(), std::pair(true, true));
    ind.Hazard();
    EXPECT_EQ(shows(), std::pair(false, false));
}

TEST_F(Lights, TapsCycleTheLightBarAndAThirdTapSwitchesItOff) {
    Object& bar = Object::create("LightBar");
    auto& lm = bar.add<LightManager>();
    runtime::frame(0.02f);
    // The modes go 0, 1, 2 and back to 0. Each pass continues from the mode the last one left, so
    // the order of this list matters.
    for (int expected : {1, 2, 0}) {
        lm.pressed();
        seconds(0.5f);  // held through the button: still a tap
        lm.released();
        runtime::frame(0.02f);
        EXPECT_EQ(lm.sirenMode, expected);
        // Half a second of holding must change the mode without leaving the horn on.
        EXPECT_FALSE(lm.horn);
    }
}

TEST_F(Lights, TheSirenBarStrobesOneGroupAtATimeAndStopsUnlit) {
    auto lamp = [&](const std::string& name) {
        Ref<Object> l = panel(name, true);
        // The lit child is created before the unlit one, and the siren's On and Off lists are
        // expected to follow that order. Swapping these two lines would turn the checks round.
        Object::create("Lit", l.get());
        Object::create("Unlit", l.get());
        return l;
    };
    Object& o = Object::create("Siren");
    auto& siren = o.addWith<SirenController>([&](SirenController& s) {
        s.lights1 = {lamp("Red")};
        s.lights2 = {lamp("Blue")};
    });
    // The On and Off lists are not filled by the test, so the siren needs this frame before they
    // can be indexed.
    runtime::frame(0.02f);
    siren.flicker(1, true);
    EXPECT_TRUE(siren.lights1On[0]->activeSelf());
    EXPECT_FALSE(siren.lights1Off[0]->activeSelf());
    EXPECT_FALSE(siren.lights2On[0]->activeSelf());
    EXPECT_TRUE(siren.lights2Off[0]->activeSelf());
    // Group 1 for half a second, then group 2.
    seconds(0.7f);
    // After 0.7 s the strobe is in its second half-second, which belongs to group 2, so the first
    // group has to be dark.
    EXPECT_FALSE(siren.isRedLightsOn);
    EXPECT_FALSE(siren.lights1On[0]->activeSelf());
    // The siren is stopped while group 2 has its turn. Both groups must show their unlit lamps
    // right away, with no further frame to finish the strobe.
    siren.StopSiren();
    EXPECT_FALSE(siren.play);
    EXPECT_FALSE(siren.lights2On[0]->activeSelf());
    EXPECT_TRUE(siren.lights1Off[0]->activeSelf() && siren.lights2Off[0]->activeSelf());
}

}  // namespace lights_test
