// The car transporters' deck controllers and the cargo plane's ramp: what their limits fire, and the steps
// that must not fire (the plane's ramp closed, a ramp before the cars are on board, the flat bed).
#include <gtest/gtest.h>

#include "../levels/LevelsFixture.h"
#include "engine/ui/Selectable.h"
#include "game/levels/Show.h"
#include "game/levels/triggers/LoadingCar.h"
#include "game/vehicles/controllers/C130Controller.h"
#include "game/vehicles/controllers/carTransportArea.h"
#include "game/vehicles/controllers/carTransporter2Controller.h"
#include "game/vehicles/controllers/carTransporter3Controller.h"
#include "game/vehicles/controllers/carTransporterCarPos.h"
#include "game/vehicles/controllers/carTransporterFlatBedController.h"
#include "game/vehicles/controllers/carTransporterRampView.h"
#include "game/vehicles/controllers/sets/AssigncarTransporterControls.h"

namespace transporter_test {

using namespace hy;
using levels_test::Levels;
using PartMotion::Axis;

// A hub with the four control panels shown, and one transport area, ready before each test. The
// panels start shown because the final steps are recognised by a panel going away. The raw
// pointers borrow objects that live in the scene, and the fixture does not delete them.
struct Transporters : Levels {
    GameManager* hub = nullptr;
    carTransportArea* area = nullptr;

    void SetUp() override {
        // The base set-up runs before the hub and panels are made, and a frame runs at the end so
        // that a test adds its controller to a scene that is already going.
        Levels::SetUp();
        hub = &makeHub();
        hub->CT1Controls = panel("CT1Controls", true);
        hub->CT2Controls = panel("CT2Controls", true);
        hub->CT3Controls = panel("CT3Controls", true);
        hub->C130Controls = panel("C130Controls", true);
        Object& a = Object::create("Area");
        area = &a.add<carTransportArea>();
        runtime::frame(0.02f);
    }
    // Makes a child at the given X angle and returns it in the form the controllers' part fields
    // take. The tests leave the angle at 0, so a part that reads its limit after the first frame
    // was put there by its controller.
    static Ref<Object> part(Object& parent, const std::string& name, float x = 0) {
        Object& o = Object::create(name, &parent);
        o.transform().setLocalEulerAngles({x, 0, 0});
        return o.ref();
    }
    // Makes a button whose object starts shown or hidden. Tests pick the state opposite to the
    // expected one, so that a check passes only if the controller really switched it.
    static Ref<EventTrigger> button(Object& parent, const std::string& name, bool on) {
        Object& o = Object::create(name, &parent);
        o.setActive(on);
        return o.add<EventTrigger>();
    }
    static float angleOf(const Ref<Object>& o, Axis a = Axis::X) { return PartMotion::localAngle(o->transform(), a); }
    /// Runs frames while `flag` holds, at most `limit` seconds.
    static void holdWhile(const bool& flag, float limit = 30) {
        for (float t = 0; t < limit && flag; t += 0.02f) runtime::frame(0.02f);
    }
};

TEST_F(Transporters, TheCargoPlanesRampFiresOnlyWhenItIsDownAndThenOnce) {
    Object& plane = Object::create("Plane");
    // The travel from 23 to -15 is 38 degrees, which takes 1.9 s at 20 degrees a second. The waits
    // below are chosen against that.
    auto& ramp = plane.addWith<C130Controller>([&](C130Controller& c) {
        c.movingPart = part(plane, "Ramp");
        c.xlimitup = 23;
        c.xlimitdown = -15;
        c.upDownRate = 20;
    });
    area->CameraParent = part(plane, "CameraParent");
    runtime::frame(0.02f);
    ASSERT_TRUE(C130Controller::instance);
    EXPECT_NEAR(angleOf(ramp.movingPart), 23, 0.01f) << "the ramp starts closed";
    // Up with the ramp already closed: nothing fires, the controls stay.
    ramp.partMoveup();
    seconds(1);
    ramp.Stopoperating();
    // tempbuttonToPress being set, together with the panel being shown, is the sign that the step
    // has not run yet. Both change once the ramp is down.
    EXPECT_TRUE(area->tempbuttonToPress);
    EXPECT_TRUE(hub->C130Controls->activeSelf());
    // Down: the ramp reaches the ground and the step runs once.
    ramp.partMoveDown();
    holdWhile(ramp.moveDown);
    EXPECT_FALSE(ramp.moveDown) << "the step stops the ramp";
    EXPECT_TRUE(PartMotion::atAngleLimit(angleOf(ramp.movingPart), -15));
    EXPECT_FALSE(area->tempbuttonToPress);
    EXPECT_FALSE(hub->C130Controls->activeSelf());
    // The first firing hid the panel. It is shown again by hand, so that a second firing would
    // hide it and be noticed at the end.
    hub->C130Controls->setActive(true);
    ramp.partMoveup();
    holdWhile(ramp.moveup, 3);
    ramp.Stopoperating();
    ramp.partMoveDown();
    // The wait is capped at 5 s because the step that cleared moveDown the first time is not
    // expected to run again, so the flag may stay set. The 1.9 s swing fits well inside the cap.
    holdWhile(ramp.moveDown, 5);
    EXPECT_TRUE(hub->C130Controls->activeSelf()) << "the ramp's step fires once";
}

TEST_F(Transporters, TheBoxTransportersRampWinsOnlyOnceTheCarsAreOnBoard) {
    Object& truck = Object::create("Truck");
    Object& setObj = Object::create("Set", hub->CT2Controls.get());
    auto& set = setObj.add<AssigncarTransporter2Controls>();
    set.rotateUp = button(setObj, "RampUp", false);
    // The ramp-down button starts shown and the left door's open button hidden, the reverse of
    // what the first lowering must leave behind.
    set.rotateDown = button(setObj, "RampDown", true);
    set.doorLopen = button(setObj, "LeftOpen", false);
    set.doorRopen = button(setObj, "RightOpen", false);
    set.doorLclose = button(setObj, "LeftClose", false);
    set.doorRclose = button(setObj, "RightClose", false);
    area->CT1 = false;
    area->CT2 = true;
    // Two entries make this a job of two cars, which loadedcars is matched against below. The
    // references are empty, as no car object takes part in this test.
    area->CarstoLoad = {Ref<Object>(), Ref<Object>()};
    auto& ct = truck.addWith<carTransporter2Controller>([&](carTransporter2Controller& c) {
        c.doorLeftPart = part(truck, "DoorL");
        c.doorRightPart = part(truck, "DoorR");
        c.slopePart = part(truck, "Ramp");
        c.slopelimitup = 80;
        c.slopelimitdown = -30;
        c.doorlimitopenL = 85;
        c.doorlimitcloseL = 0;
        c.doorlimitopenR = -85;
        c.doorlimitcloseR = 0;
        c.slopeRate = 40;
        c.doorRate = 60;
    });
    runtime::frame(0.02f);
    EXPECT_NEAR(angleOf(ct.slopePart), 80, 0.01f) << "the first half starts with the ramp up";
    // The ramp goes down: its step offers the left door.
    ct.slidedown();
    // From 80 to -30 is 110 degrees, or 2.75 s at 40 a second. The loop ends when the controller
    // clears slopeDown at the limit.
    holdWhile(ct.slopeDown);
    EXPECT_TRUE(set.doorLopen->object().activeSelf());
    EXPECT_FALSE(set.rotateDown->object().activeSelf());
    // Raised again and lowered with nothing on board, in either half: no win.
    for (bool first : {true, false}) {
        area->upAtFirst = first;
        ct.slideUp();
        holdWhile(ct.slopeup);
        ct.slidedown();
        holdWhile(ct.slopeDown);
        ct.slideUp();
        holdWhile(ct.slopeup);
        seconds(0.5f);
        EXPECT_FALSE(hub->win) << "half " << first;
    }
    // Both cars on board: raising the ramp wins.
    area->loadedcars = 2;
    area->upAtFirst = false;
    ct.slidedown();
    holdWhile(ct.slopeDown);
    ct.slideUp();
    holdWhile(ct.slopeup);
    seconds(0.5f);
    EXPECT_TRUE(hub->win);
}

TEST_F(Transporters, TheDockAndItsRamsRunTheFinalStepOnceAFrame) {
    Object& truck = Object::create("Truck");
    Object& setObj = Object::create("Set", hub->CT3Controls.get());
    auto& set = setObj.add<AssigncarTransporter3Controls>();
    set.Up = button(setObj, "DockDown", true);
    set.Down = button(setObj, "DockUp", false);
    set.rotateUp = button(setObj, "RampUp", false);
    set.rotateDown = button(setObj, "RampDown", true);
    area->CT1 = false;
    area->CT3 = true;
    // No car to load: the dock's final step wins at once, and only once though dock and rams end together.
    auto& ct = truck.addWith<carTransporter3Controller>([&](carTransporter3Controller& c) {
        c.dockPart = part(truck, "Dock");
        c.springPart = part(truck, "Spring");
        c.slopePart = part(truck, "Ramp");
        c.docklimitup = 10;
        c.docklimitdown = 0;
        c.springlimitup = 13;
        c.springlimitdown = 0;
        c.slopelimitup = 72;
        c.slopelimitdown = -20;
        c.upDownRate = 5;
        c.springRate = 6.5f;
    });
    runtime::frame(0.02f);
    ct.partMoveDown();
    // The loop watches the dock's flag alone. That the rams are at 0 as well when it clears is
    // what shows that they arrived together.
    holdWhile(ct.moveDown);
    EXPECT_NEAR(angleOf(ct.dockPart), 0, 0.01f);
    EXPECT_NEAR(angleOf(ct.springPart), 0, 0.01f) << "the rams keep pace with the dock";
    EXPECT_FALSE(hub->CT3Controls->activeSelf()) << "the final step hides the panels";
    // The panel goes at once but the win is checked half a second later, which leaves room for a
    // delay between the final step and the win.
    seconds(0.5f);
    EXPECT_TRUE(hub->win);
}

TEST_F(Transporters, TheFlatBedSwitchesOnlyItsOwnButtons) {
    Object& truck = Object::create("Truck");
    Object& setObj = Object::create("Set", hub->CT1Controls.get());
    auto& set = setObj.add<AssigncarTransporter1Controls>();
    set.Up = button(setObj, "Tilt", true);
    set.Down = button(setObj, "Level", true);
    set.forward = button(setObj, "BedBack", true);
    set.back = button(setObj, "BedForward", false);
    // One car is still to be loaded and none is, so the checks at the end can show that working
    // the bed by itself does not complete the job.
    area->CarstoLoad = {Ref<Object>()};
    auto& bed = truck.addWith<carTransporterFlatBedController>([&](carTransporterFlatBedController& c) {
        c.movingPart = part(truck, "Bed");
        c.slopePart = part(truck, "Slope");
        // The times at these rates are about 2.5 s for the slide (3.7 along z at 1.5 a second),
        // 1.7 s for the tilt (10 degrees at 6) and 2.9 s for the slope (88 degrees at 30). The
        // waits below exceed each of them.
        c.limitup = 0;
        c.limitdown = -10;
        c.forwardYlimit = 1.2f;
        c.forwardZlimit = 2.4f;
        c.backYlimit = 1.5f;
        c.backZlimit = -1.3f;
        c.backlimitup = 80;
        c.backlimitdown = -8;
        c.upDownRate = 6;
        c.forwardBackRate = 1.5f;
        c.RotateRate = 30;
    });
    runtime::frame(0.02f);
    ASSERT_TRUE(carTransporterFlatBedController::instance);
    EXPECT_NEAR(bed.movingPart->transform().localPosition().z, 2.4f, 1e-4f) << "the bed starts forward";
    EXPECT_NEAR(angleOf(bed.slopePart), 80, 0.01f);
    // Forward slides toward the back limits.
    bed.partMoveForward();
    seconds(6);
    // Both y and z are checked, because the slide has to meet two limits: z goes from 2.4 to -1.3
    // while y rises from 1.2 to 1.5.
    EXPECT_NEAR(bed.movingPart->transform().localPosition().z, -1.3f, 1e-3f);
    EXPECT_NEAR(bed.movingPart->transform().localPosition().y, 1.5f, 1e-3f);
    EXPECT_FALSE(set.Up->object().activeSelf()) << "the slide's limit offers the bed back";
    EXPECT_TRUE(set.back->object().activeSelf());
    bed.Stopoperating();
    // Tilted down and up again, slope worked, the car slide pressed: no car is handed over, nothing is won.
    bed.partMoveDown();
    seconds(3);
    EXPECT_TRUE(PartMotion::atAngleLimit(angleOf(bed.movingPart), -10));
    // The car slide is pressed just before the slope is worked, so both are in progress together.
    // The slope must still reach -8, and the stop that follows must leave slideup set.
    bed.slideUp();
    bed.Rotatedown();
    seconds(4);
    bed.Stopoperating();
    EXPECT_TRUE(bed.slideup) << "the car slide's flags are left as they are";
    EXPECT_TRUE(PartMotion::atAngleLimit(angleOf(bed.slopePart), -8));
    bed.partMoveBack();
    seconds(6);
    EXPECT_NEAR(bed.movingPart->transform().localPosition().z, 2.4f, 1e-3f) << "back slides toward the forward limits";
    seconds(1);
    EXPECT_EQ(area->loadedcars, 0);
    EXPECT_TRUE(hub->CT1Controls->activeSelf());
    EXPECT_FALSE(hub->win);
    // A car made fast on the bed takes the tilt and the slide-back buttons away, and only those.
    set.Up->object().setActive(true);
    set.back->object().setActive(true);
    set.Down->object().setActive(true);
    bed.attachCar();
    EXPECT_FALSE(set.Up->object().activeSelf());
    EXPECT_FALSE(set.back->object().activeSelf());
    EXPECT_TRUE(set.Down->object().activeSelf());
}

TEST_F(Transporters, TheRampViewFollowsACarOnTheRampAndStopsAtTheMouthOfTheDeck) {
    Object& truck = Object::create("Transporter");
    // The transporter stands away from the origin and turned by a quarter, so code that mixed up
    // world and local coordinates would fail. Positions are therefore given and read in its local
    // space through carAt and camLocal.
    truck.transform().setPose({30, 0, -10}, euler(0, 90, 0));
    truck.add<carTransporterCarPos>();
    Object& cam = Object::create("RampViewCamera", &truck);
    cam.setActive(false);
    auto& view = truck.addWith<carTransporterRampView>([&](carTransporterRampView& v) {
        v.camera = cam.ref();
        v.zoneMin = {-5, -1, -20};
        // The zone is a box in the transporter's local space. The rows below probe its edges: z =
        // -18 is inside and z = -30 behind it, while x = 8 is past the side at 5.
        v.zoneMax = {5, 8, 3};
        v.offset = {0.8f, 3.4f, -7.5f};
        v.mouthZ = -8;
        v.ceiling = 3;
        v.ceilingRise = 0.5f;
        v.followRate = 1000;  // no easing: the camera sits where it is aimed
    });
    Object& car = Object::create("Car");
    // The enabled LoadingCar component is what marks this car as belonging to the job. One row
    // switches it off to show that an ordinary car does not bring up the view.
    auto& job = car.add<LoadingCar>();
    hub->truckControls = panel("truckControls", true);
    hub->Player = car.ref();
    auto carAt = [&](Vec3 local) { car.transform().setPosition(truck.transform().transformPoint(local)); };
    auto camLocal = [&] { return truck.transform().inverseTransformPoint(cam.transform().position()); };

    struct Case {
        const char* what;
        Vec3 car;
        bool driving, jobOn, shown;
    };
    for (Case c : {Case{"on the ramp", {0, 0.5f, -9}, true, true, true},
                   Case{"waiting behind the ramp", {0, 0, -18}, true, true, true},
                   Case{"far off the ramp", {0, 0, -30}, true, true, false},
                   Case{"beside the transporter", {8, 0, -5}, true, true, false},
                   Case{"while the parts are worked", {0, 1.2f, -3}, false, true, false},
                   Case{"a car that is not the job's", {0, 1.2f, -3}, true, false, false}}) {
        carAt(c.car);
        // The visible driving controls stand for the player being at the wheel. Hiding them is how
        // a row says that the parts are being worked instead.
        setShown(hub->truckControls, c.driving);
        job.setEnabled(c.jobOn);
        runtime::frame(0.02f);
        runtime::frame(0.02f);
        EXPECT_EQ(cam.activeSelf(), c.shown) << c.what;
        // The camera's position is not checked while the view is hidden.
        if (!c.shown) continue;
        const Vec3 at = camLocal();
        EXPECT_LE(at.z, -8 + 1e-3f) << c.what << ": never past the mouth of the deck";
        // The ceiling rises by 0.5 for each metre behind the mouth at z = -8. At z = -10, for
        // example, the camera may be as high as 3 + 0.5 * 2 = 4, while at the mouth itself the
        // bound is 3.
        EXPECT_LE(at.y, 3 + 0.5f * (-8 - at.z) + 1e-3f) << c.what << ": under the ceiling";
        const Vec3 look = cam.transform().forward(),
                   toCar = glm::normalize(car.transform().position() - cam.transform().position());
        // A dot product of 0.95 between unit vectors is an angle of about 18 degrees, so the car
        // must be near the middle of the view but need not be exactly centred.
        EXPECT_GT(glm::dot(look, toCar), 0.95f) << c.what << ": looking at the car";
    }

    // Deep in the deck the camera waits at the mouth, under the roof's edge.
    carAt({0, 1.2f, 0});
    setShown(hub->truckControls, true);
    job.setEnabled(true);
    runtime::frame(0.02f);
    runtime::frame(0.02f);
    ASSERT_TRUE(cam.activeSelf());
    EXPECT_NEAR(camLocal().z, -8, 1e-3f);
    EXPECT_NEAR(camLocal().y, 3, 1e-3f);

    // The transporter itself being driven is not a car on its ramp.
    hub->Player = truck.ref();
    runtime::frame(0.02f);
    EXPECT_FALSE(cam.activeSelf());

    // Held on a pose (the win of an unload), it stays there whatever the car does.
    Object& chase = Object::create("TruckCamera");
    chase.transform().setPose({1, 2, 3}, euler(10, 20, 0));
    // The view has just been switched off and the car is then moved out of the zone. A camera that
    // is on at the chase camera's pose therefore shows that the hold overrides both the zone test
    // and the following.
    view.holdView(chase);
    hub->Player = car.ref();
    carAt({0, 0, -40});
    runtime::frame(0.02f);
    EXPECT_TRUE(cam.activeSelf());
    EXPECT_NEAR(glm::length(cam.transform().position() - Vec3(1, 2, 3)), 0, 1e-4f);
}

}  // namespace transporter_test
