// Getting in and out, the hand-over, the trigger hub and the camera settings on small scenes.
#include "../levels/LevelsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/openworld/StuntReset.h"
#include "game/openworld/StuntResetSystem.h"
#include "game/vehicles/AIContoller.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/BikeComponents.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/TriggerReferences.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/vehicles/VehicleKeys.h"
#include "game/vehicles/controllers/BumpyCamera.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "game/vehicles/controllers/CustomCameraAdjust.h"
#include "game/vehicles/controllers/SetCameraValues.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "game/vehicles/controllers/cameraAdjuster.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/VehicleManager.h"
#include "kits/walker/FollowCamera.h"

namespace vehicles_test {

using namespace hy;

// Builds trucks and an on-foot character from small parts, so that the entry sequence can be
// driven by hand: the tests call the trigger methods themselves and step the frames between them.
struct Vehicles : levels_test::Levels {
    struct Truck {
        Ref<Object> body;
        Ref<Collider> handle;
        Ref<TruckController> hub;
    };

    // The driving flag and the vehicle manager are global, so they outlive the scene. Left as they
    // are, a test that ends in the driving seat would make the next one start with get-in already
    // pressed.
    void TearDown() override {
        GameControl::driving = false;
        vehicle::manager::reset();
        Levels::TearDown();
    }

    /// A truck at `x` with a left handle 1 m to its side, a door and a seat; no engine physics.
    Truck makeTruck(const std::string& name, float x, const std::string& tag = Tags::Traffic) {
        Object& v = Object::create(name);
        v.tag = tag;
        v.transform().setPosition(Vec3(x, 0, 0));
        // A kinematic body without gravity stays where it is put, so a truck moves only when a
        // test moves it, or after its release from a hold.
        v.addWith<Rigidbody>([](Rigidbody& rb) {
            rb.isKinematic = true;
            rb.useGravity = false;
        });
        Object& seat = Object::create("seat", &v);
        seat.transform().setLocalPosition(Vec3(0, 1, 0));
        Object& door = Object::create("door", &v);
        Object& handle = Object::create("handle", &v);
        // The entry code starts from a collider. The tag tells it that this is a door handle, and
        // the TriggerReferences on the same object leads it from there to the vehicle. Both are
        // needed for the vehicle to be recognised.
        handle.tag = VehicleTags::HandleTrigger;
        handle.transform().setLocalPosition(Vec3(-1, 0, 0));
        auto& box = handle.addWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
        handle.addWith<TriggerReferences>([&](TriggerReferences& r) { r.parentObject = v.ref(); });
        v.addWith<CarComponents>([&](CarComponents& c) {
            c.sitPoint = seat.ref();
            c.door = door.ref();
            c.handleTrigger = handle.ref();
        });
        auto& hub = v.add<TruckController>();
        return {v.ref(), box, hub};
    }

    /// The on-foot character in touch mode, standing at `where`.
    DriveVehicle& makeCharacter(GameManager& gm, Vec3 where) {
        Object& ui = Object::create("controls");
        ui.addWith<GameControl>([&](GameControl& g) {
            g.controlMode = ControlMode::touch;
            g.getInVehicle = panel("getIn");
            g.getOutVehicle = panel("getOut");
        });
        Object& ch = Object::create("character");
        ch.transform().setPosition(where);
        auto& dv = ch.add<DriveVehicle>();
        gm.character = ch.ref();
        runtime::frame(0.02f);
        return dv;
    }

    /// Presses get-in while standing in the handle, then lets the sequence run until seated.
    static void getIn(DriveVehicle& dv, const Truck& t) {
        GameControl::manager->GetInVehicle();
        for (int i = 0; i < 200 && !dv.SittingState; ++i) {
            if (!dv.gettingOnCar) dv.onTriggerStay(*t.handle);
            runtime::frame(0.02f);
        }
    }
    // The sequence is over when gettingOnCar clears. The cap is 50 frames, or 1 s, and reaching it
    // is not reported, so the callers check the flag.
    static void getOut(DriveVehicle& dv) {
        GameControl::manager->GetOutVehicle();
        for (int i = 0; i < 50 && dv.gettingOnCar; ++i) runtime::frame(0.02f);
    }
};

TEST_F(Vehicles, GettingOutOfAMissionVehicleAndBackInResumesDrivingWithoutAdvancingTheDestination) {
    GameManager& gm = makeHub();
    LevelData& level = makeLevel(3);
    Truck t = makeTruck("truck", 0);
    gm.Player = t.body;  // as the level's spawn leaves it
    DriveVehicle& dv = makeCharacter(gm, Vec3(-1, 0, 0));

    getIn(dv, t);
    ASSERT_TRUE(dv.SittingState);
    EXPECT_EQ(gm.Player, t.body);
    EXPECT_EQ(t.body->tag, Tags::Player);
    // temp is false after this first entry and true after getting out. The destination counter is
    // noted at 1 here, and the second entry must leave it there.
    EXPECT_FALSE(dv.temp);
    EXPECT_EQ(level.DestinationCounter, 1);
    // Sitting means being a child of the seat, which is how the character travels with the
    // vehicle.
    EXPECT_EQ(dv.object().parentPtr(), t.body->findChild("seat").get());

    getOut(dv);
    EXPECT_FALSE(dv.gettingOnCar);
    EXPECT_TRUE(dv.temp);
    EXPECT_EQ(dv.playerCarStatus, PlayerCarStatus::Idle);
    // Leaving hands the vehicle back to traffic: its tag returns and its body is held still. The
    // scripts are checked only after a full second, as they are switched off with a delay.
    EXPECT_EQ(t.body->tag, Tags::Traffic);
    EXPECT_TRUE(t.body->get<Rigidbody>()->isKinematic);
    seconds(1);
    EXPECT_FALSE(t.hub->enabled()) << "the left vehicle's scripts go off after half a second";

    // The player's own vehicle is admitted although it is no longer tagged "Player" and traffic
    // entry is off in a mission.
    ASSERT_FALSE(gm.canEnterTraffic);
    getIn(dv, t);
    ASSERT_TRUE(dv.SittingState);
    EXPECT_EQ(t.body->tag, Tags::Player);
    EXPECT_TRUE(t.hub->enabled());
    EXPECT_EQ(level.DestinationCounter, 1) << "getting back in must not move the destination on";
    EXPECT_TRUE(isShown(GameControl::manager->getOutVehicle));
    EXPECT_EQ(log::errorCount(), 0);
}

// Getting out at once (a job that takes the player out of the seat): no walk to the door; the character
// stands beside the handle on its own feet, and the driving buttons go.
TEST_F(Vehicles, GettingOutAtOnceStandsTheCharacterBesideTheHandleOnItsOwnFeet) {
    GameManager& gm = makeHub();
    makeLevel(2);
    Truck t = makeTruck("truck", 0);
    gm.Player = t.body;
    gm.ControllerButtons = panel("ControllerButtons", true);
    DriveVehicle& dv = makeCharacter(gm, Vec3(-1, 0, 0));
    // The character needs a body of its own here, since the test follows its isKinematic flag
    // through getting out. Gravity is off so that it does not fall away from the expected position
    // while frames run.
    dv.myRigidbody = Ref<Rigidbody>(dv.object().addWith<Rigidbody>([](Rigidbody& rb) { rb.useGravity = false; }));
    getIn(dv, t);
    ASSERT_TRUE(dv.SittingState);
    ASSERT_TRUE(GameControl::driving);
    // The handle is 1 m to the left, so it is now at (4, 0, 2). The expected place of (4, 0.2, 2)
    // shows that the vehicle's present position is used, not the one where the player got in.
    t.body->transform().setPosition(Vec3(5, 0, 2));  // the vehicle has moved on since

    dv.charGetoutInstant();
    EXPECT_FALSE(dv.SittingState);
    EXPECT_FALSE(GameControl::driving);
    EXPECT_EQ(dv.object().parentPtr(), nullptr);
    EXPECT_LT(glm::distance(dv.transform().position(), Vec3(4, 0.2f, 2)), 1e-3f) << "beside the handle, a little up";
    EXPECT_FALSE(gm.ControllerButtons->activeSelf());
    EXPECT_FALSE(dv.gettingOnCar);
    EXPECT_EQ(dv.playerCarStatus, PlayerCarStatus::Idle);
    EXPECT_FALSE(dv.myRigidbody->isKinematic);
    // The delayed release acts on the same body after charGetoutInstant() has returned. Frames are
    // run past it to show that it neither holds the body again nor puts the character back on the
    // seat.
    seconds(0.12f);
    EXPECT_FALSE(dv.myRigidbody->isKinematic) << "and stays free once the delayed release has run";
    EXPECT_EQ(dv.object().parentPtr(), nullptr);

    dv.kicksound();  // no source: nothing happens
    dv.kicksounds = AudioClip::fromSamples("Kick", std::vector<float>(4800, 0.1f));
    // The source is added only after the silent call above, so the same method is seen both
    // without and with something to play through.
    auto& voice = dv.object().add<AudioSource>();
    dv.kicksound();
    EXPECT_EQ(voice.clip, dv.kicksounds);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(log::errorCount(), 0);
}

// With the traffic kit's camera manager in the scene, sitting down hands the vehicle's own view settings to
// the kit's vehicle camera and switches its on-foot camera off; the vehicle camera's line of sight stops at
// the first wall on its mask.
TEST_F(Vehicles, SittingHandsTheVehiclesViewsToTheKitsVehicleCamera) {
    GameManager& gm = makeHub();
    makeLevel(3);
    Truck t = makeTruck("truck", 0);
    Ref<Object> view = panel("RoofView", true);
    // The values are, in order, the list of views, the distance, the height and the angle. They
    // are distinct, so the checks below would notice two of them being swapped.
    t.body->get<CarComponents>()->cameraViewSetting = {{view}, 9, 3, 35};
    gm.Player = t.body;
    Object& kit = Object::create("TrafficKit");
    // The on-foot camera starts enabled and the vehicle camera has no target set by the test, so
    // both changes must come from sitting down.
    Ref<PlayerCamera> onFoot = Object::create("OnFootCamera").add<PlayerCamera>();
    Ref<VehicleCamera> seatCam = Object::create("VehicleCamera").add<VehicleCamera>();
    kit.addWith<AIContoller>([&](AIContoller& a) {
        a.playerCamera = onFoot;
        a.vehicleCamera = seatCam;
    });
    DriveVehicle& dv = makeCharacter(gm, Vec3(-1, 0, 0));
    getIn(dv, t);
    ASSERT_TRUE(dv.SittingState);
    EXPECT_FALSE(onFoot->enabled());
    EXPECT_EQ(seatCam->target, t.body);
    ASSERT_EQ(seatCam->cameraSwitchView.count(), 1);
    EXPECT_EQ(seatCam->cameraSwitchView[0], view);
    EXPECT_EQ(seatCam->distance, 9);
    EXPECT_EQ(seatCam->height, 3);
    EXPECT_EQ(seatCam->Angle, 35);

    Object& wall = Object::create("Wall");
    wall.layer = 9;
    // The wall is 1 thick and centred at z = -4, so its near face is at -3.5. A ray from the
    // origin along -z must stop at 3.5 instead of the full distance of 9.
    wall.transform().setPosition(Vec3(0, 0, -4));
    wall.addWith<BoxCollider>([](BoxCollider& b) { b.size = Vec3(10, 10, 1); });
    // A frame is run so that the new wall takes part in the physics queries below.
    runtime::frame(0.02f);
    const Vec3 from(0, 0, 0), back(0, 0, -1);
    EXPECT_EQ(seatCam->AdjustLineOfSight(from, back), 9) << "no mask, no test";
    // The mask has one bit for each layer, and bit 9 matches the wall's layer of 9.
    seatCam->lineOfSightMask = 1u << 9;
    EXPECT_NEAR(seatCam->AdjustLineOfSight(from, back), 3.5f, 0.05f);
    EXPECT_EQ(seatCam->AdjustLineOfSight(from, Vec3(0, 0, 1)), 9) << "nothing that way";
    // The kit's manager is a static reference, so it is cleared here and does not carry over into
    // the next test.
    AIContoller::manager = {};
}

// At the door of the level's vehicle while also inside another trigger (a destination, a station): the get-in
// button stays, whichever of the two the step reports last.
TEST_F(Vehicles, OtherTriggersAtTheDoorLeaveTheGetInButtonShown) {
    GameManager& gm = makeHub();
    makeLevel(2);
    Truck t = makeTruck("truck", 0);
    gm.Player = t.body;
    DriveVehicle& dv = makeCharacter(gm, Vec3(-1, 0, 0));
    Object& area = Object::create("Destination");
    area.transform().setPosition({-1, 0, 0});
    // The box is 8 by 3 by 8 about the character's own position, so the character stands in this
    // trigger and in the handle's at the same time.
    auto& zone = area.addWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.size = {8, 3, 8};
    });
    runtime::frame(0.02f);
    // The handle is reported first and the other trigger last, in staying and in leaving. This is
    // the order in which a handler that hid the button for any trigger other than a handle would
    // go wrong.
    dv.onTriggerStay(*t.handle);
    dv.onTriggerStay(zone);
    EXPECT_TRUE(isShown(GameControl::manager->getInVehicle));
    dv.onTriggerExit(zone);
    EXPECT_TRUE(isShown(GameControl::manager->getInVehicle));
    dv.onTriggerExit(*t.handle);
    EXPECT_FALSE(isShown(GameControl::manager->getInVehicle));
}

TEST_F(Vehicles, AnotherTrafficCarIsRefusedInAMissionAndTheButtonsHide) {
    GameManager& gm = makeHub();
    makeLevel(2);
    Truck own = makeTruck("own", 0);
    Truck other = makeTruck("other", 10);
    gm.Player = own.body;
    DriveVehicle& dv = makeCharacter(gm, Vec3(-1, 0, 0));
    // Getting in and out of the own truck first puts the character back on foot in a running
    // mission, with the own truck still recorded as the player's.
    getIn(dv, own);
    getOut(dv);
    setShown(GameControl::manager->getInVehicle, true);
    // In touch mode this flag is the get-in command. With it set, the refusal below comes from the
    // rule about traffic and not from a button that was never pressed.
    GameControl::driving = true;
    dv.onTriggerStay(*other.handle);
    EXPECT_FALSE(dv.gettingOnCar);
    EXPECT_FALSE(isShown(GameControl::manager->getInVehicle));
    EXPECT_EQ(gm.Player, own.body);

    // With traffic entry on, the same car is taken.
    gm.canEnterTraffic = true;
    // The call is the same as the refused one and only canEnterTraffic has changed. The hub's
    // Player moves to the new car as soon as the sequence starts, before the character is seated.
    dv.onTriggerStay(*other.handle);
    EXPECT_TRUE(dv.gettingOnCar);
    EXPECT_EQ(gm.Player, other.body);
}

TEST_F(Vehicles, TheEntryCommandFollowsTheControlMode) {
    GameManager& gm = makeHub();
    // The truck carries the Player tag, so it is admitted without a mission and the control mode
    // alone decides what happens.
    Truck t = makeTruck("truck", 0, Tags::Player);
    DriveVehicle& dv = makeCharacter(gm, Vec3(-1, 0, 0));
    // Touch mode without the get-in flag: the button shows, nothing starts.
    dv.onTriggerStay(*t.handle);
    EXPECT_TRUE(isShown(GameControl::manager->getInVehicle));
    EXPECT_FALSE(dv.gettingOnCar);
    // Simple mode ignores the on-screen flag (it needs key F).
    GameControl::manager->controlMode = ControlMode::simple;
    GameControl::driving = true;
    dv.onTriggerStay(*t.handle);
    EXPECT_FALSE(dv.gettingOnCar);
    GameControl::manager->controlMode = ControlMode::touch;
    // The flag has stayed set since the simple-mode attempt, so going back to touch mode is all it
    // takes for the same contact to start the entry.
    dv.onTriggerStay(*t.handle);
    EXPECT_TRUE(dv.gettingOnCar);
}

TEST_F(Vehicles, TheDelayedSwitchOffActsOnTheVehicleThatWasLeft) {
    GameManager& gm = makeHub();
    Truck a = makeTruck("a", 0);
    Truck b = makeTruck("b", 10);
    DriveVehicle& dv = makeCharacter(gm, Vec3(-1, 0, 0));
    // Performs the hand-over directly, without the walk and the door, so that the times between
    // leaving one vehicle and taking the next are exact.
    auto handOver = [&](const Truck& t) {
        dv.carComponents = t.body->get<CarComponents>();
        dv.RegisterVehicle();
    };

    // Out of a and into b within half a second: a's scripts go off, b's stay on.
    handOver(a);
    dv.DeRegisterVehicle();
    // The switch-off is due half a second after leaving. The next vehicle is taken at 0.2 s and
    // the check comes at 0.7 s, so the delayed step fires while b is the current vehicle. It must
    // remember that it was a that was left.
    seconds(0.2f);
    handOver(b);
    seconds(0.5f);
    EXPECT_FALSE(a.hub->enabled());
    EXPECT_TRUE(b.hub->enabled());

    // Out of b and straight back in: b is driven again and keeps its scripts.
    dv.DeRegisterVehicle();
    // The timing is the same but with one vehicle. The switch-off now falls due on a vehicle that
    // is in use again, and must be dropped.
    seconds(0.2f);
    handOver(b);
    seconds(0.5f);
    EXPECT_TRUE(b.hub->enabled());
    EXPECT_EQ(gm.Player, b.body);
}

TEST_F(Vehicles, TheTriggerHubReactsOnlyOnThePlayersVehicle) {
    GameManager& gm = makeHub();
    gm.fillingGasUI = panel("fillingGasUI");
    gm.easyParkingPanel = panel("easyParkingPanel");
    gm.blankScreen = panel("blankScreen");
    LevelData& level = makeLevel(3);
    Truck t = makeTruck("truck", 0, Tags::Traffic);
    runtime::frame(0.02f);
    Collider& temp = zone(VehicleTags::tempDestination);
    Collider& reverse = zone(VehicleTags::ReverseTrailerAnim);
    Collider& parking = zone(Tags::ParkingZone);
    // The counter is compared with this value rather than with a fixed number, so the test does
    // not depend on where the level begins.
    const int before = level.DestinationCounter;

    // Not the player's: only the easy-parking cue reacts.
    t.hub->onTriggerEnter(temp);
    t.hub->onTriggerEnter(reverse);
    t.hub->onTriggerEnter(parking);
    EXPECT_EQ(level.DestinationCounter, before);
    EXPECT_FALSE(isShown(gm.fillingGasUI));
    EXPECT_TRUE(isShown(gm.easyParkingPanel));
    // The easy-parking cue disables the reverse zone's collider even for a vehicle that is not the
    // player's.
    EXPECT_FALSE(reverse.enabled());
    EXPECT_FALSE(gm.parkingTransform);

    // The player's: a temporary fuel stop holds the truck for 3 s and opens the next destination.
    t.body->tag = Tags::Player;
    t.hub->onTriggerEnter(temp);
    EXPECT_EQ(level.DestinationCounter, before + 1);
    EXPECT_TRUE(isShown(gm.fillingGasUI));
    auto rb = t.body->get<Rigidbody>();
    // The body is made kinematic by hand, so that the release after 3 s has something to undo and
    // the check on isKinematic means something.
    rb->isKinematic = true;
    seconds(3.1f);
    EXPECT_FALSE(isShown(gm.fillingGasUI));
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_FLOAT_EQ(rb->drag, 0.01f);

    // The excavator's parking zone: blank screen for 2 s, then the parking glide.
    t.hub->onTriggerEnter(parking);
    EXPECT_EQ(gm.parkingTransform, parking.object().ref());
    EXPECT_TRUE(isShown(gm.blankScreen));
    // The zone is recorded at once, but the glide does not start until the blank screen has gone.
    // Waiting 2.1 s takes the test just past the 2 s delay.
    seconds(2.1f);
    EXPECT_FALSE(isShown(gm.blankScreen));
    EXPECT_TRUE(gm.parkinglerp);
}

TEST_F(Vehicles, AStationOpensOnceUntilItsPurchaseCompletes) {
    GameManager& gm = makeHub();
    Truck t = makeTruck("truck", 0, Tags::Player);
    runtime::frame(0.02f);
    Collider& repair = zone(VehicleTags::RepairStation);
    Collider& fuel = zone(VehicleTags::FuelStation);
    // Repair is recorded as 1 and fuel as 0. The repair station comes first, so that a latch that
    // failed to hold would show as a change from 1 to 0.
    t.hub->onTriggerStay(repair);
    EXPECT_EQ(gm.StationValue, 1);
    EXPECT_FALSE(t.hub->DetectStation);
    t.hub->onTriggerStay(fuel);
    EXPECT_EQ(gm.StationValue, 1) << "the latch holds until the purchase completes";
    // Setting the flag by hand does what a completed purchase would do, and the next contact with
    // a station is taken again.
    t.hub->DetectStation = true;
    t.hub->onTriggerStay(fuel);
    EXPECT_EQ(gm.StationValue, 0);
}

TEST_F(Vehicles, TheFirstFrameSetsUpTheLevelsTrailers) {
    makeHub();
    struct Case {
        bool withTrailer, single, expectShown;
    };
    // Either level flag is enough to show the trailer, and with neither it is hidden.
    for (Case c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
        makeLevel(1, [&](LevelData& d) {
            d.TruckwithTrailer = c.withTrailer;
            d.singleTrailer = c.single;
        });
        Object& v = Object::create("rig");
        // The trailer starts in the state opposite to the expected one, so a controller that did
        // nothing would fail each row.
        Ref<Object> trailer = panel("trailer", !c.expectShown);
        v.addWith<TruckController>([&](TruckController& tc) { tc.Trailer = trailer; });
        runtime::frame(0.02f);
        EXPECT_EQ(trailer->activeSelf(), c.expectShown) << c.withTrailer << c.single;
    }
}

TEST_F(Vehicles, AStuntEndRestoresOnlyATorqueStoredOnEntry) {
    makeHub();
    Object& course = Object::create("course");
    auto& system = course.add<StuntResetSystem>();
    // Both triggers are children of the course that holds the StuntResetSystem, and each one is
    // marked as either the way in or the end. The torque is stored in the system, so the two share
    // it.
    auto stuntTrigger = [&](bool enter) -> Collider& {
        Object& o = Object::create(enter ? "enter" : "end", &course);
        o.addWith<StuntReset>([&](StuntReset& s) {
            s.Enter = enter;
            s.End = !enter;
        });
        return o.addWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    };
    Collider& enter = stuntTrigger(true);
    Collider& end = stuntTrigger(false);
    Object& v = Object::create("truck");
    v.tag = Tags::Player;
    v.addWith<Rigidbody>([](Rigidbody& rb) { rb.isKinematic = true; });
    auto& car = v.add<vehicle::CarController>();
    car.maxEngineTorque = 300;
    v.add<CarComponents>();
    auto& hub = v.add<TruckController>();
    runtime::frame(0.02f);

    hub.onTriggerEnter(end);
    EXPECT_FLOAT_EQ(car.maxEngineTorque, 300) << "no stored torque: nothing to restore";
    // Entering keeps the car's 300 in orgEngTorque and raises the engine to 500. The end puts the
    // 300 back.
    hub.onTriggerEnter(enter);
    EXPECT_FLOAT_EQ(car.maxEngineTorque, 500);
    EXPECT_FLOAT_EQ(system.orgEngTorque, 300);
    hub.onTriggerEnter(end);
    EXPECT_FLOAT_EQ(car.maxEngineTorque, 300);
    // The torque is moved to a value that was never stored. If the second end still had the old
    // figure it would write 300 over it, so a reading of 320 shows that the store is emptied when
    // it is used.
    car.maxEngineTorque = 320;
    hub.onTriggerEnter(end);
    EXPECT_FLOAT_EQ(car.maxEngineTorque, 320) << "a second end gives back nothing";
}

TEST_F(Vehicles, ANitroPickUpPushesTheVehicleAndItsFlamesEndTwoSecondsAfterTheFirst) {
    GameManager& gm = makeHub();
    Object& cam = Object::create("chase");
    gm.vktCamera = cam.add<vehicle::DrivingCamera>();
    Object& v = Object::create("car");
    v.tag = Tags::Player;
    // An impulse of 10000 N·s divided by the mass of 1000 kg gives 10 m/s, the speed checked
    // below. Gravity is off, so the body stays level while the flames are timed.
    auto& rb = v.addWith<Rigidbody>([](Rigidbody& r) {
        r.useGravity = false;
        r.mass = 1000;
    });
    v.addWith<BoxCollider>([](BoxCollider& b) { b.size = Vec3(2, 1, 4); });
    Ref<Object> flame = panel("flame");
    flame->setParent(v.ref());
    v.addWith<CarComponents>([&](CarComponents& c) { c.Nitros.add(flame); });
    auto& hub = v.add<TruckController>();
    gm.Player = v.ref();
    runtime::frame(0.02f);

    Collider& first = zone(VehicleTags::Nitro);
    hub.onTriggerEnter(first);
    EXPECT_FALSE(first.object().activeSelf());
    EXPECT_FLOAT_EQ(gm.vktCamera->tpsMaximumFOV, 90);
    EXPECT_TRUE(flame->activeSelf());
    runtime::frame(0.02f);
    EXPECT_NEAR(rb.velocity().z, 10.f, 0.5f) << "10000 N·s on a tonne";

    // A second pick-up while the flames burn: the first stop is kept, so they go 2 s after the first.
    seconds(1);
    // This is about 1 s after the first pick-up, and the checks come 1.1 s later. That is past 2 s
    // from the first but short of 2 s from the second, so flames that are out show that the timer
    // was not restarted.
    hub.onTriggerEnter(zone(VehicleTags::Nitro));
    seconds(1.1f);
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_FLOAT_EQ(gm.vktCamera->tpsMaximumFOV, 70);
}

// A level's own camera values, where it has them, win over the vehicle's a moment after it is driven.
TEST_F(Vehicles, ALevelsCustomCameraWinsOverTheVehiclesOwnValues) {
    // Each setting runs in a fresh scene. Without a level camera the vehicle's 8, 2.5 and 4 must
    // arrive, and with one the level's 14, 5 and 12.
    for (bool custom : {false, true}) {
        SCOPED_TRACE(custom ? "custom" : "vehicle's own");
        GameManager& gm = makeHub();
        auto& chase = Object::create("chase").add<vehicle::DrivingCamera>();
        gm.vktCamera = chase;
        chase.tpsDistance = 6;
        if (custom)
            Object::create("LevelCamera").addWith<CustomCameraAdjust>([](CustomCameraAdjust& c) {
                c.CustomCamera = true;
                c.distance = 14;
                c.height = 5;
                c.pitchAngle = 12;
            });
        Object& truck = Object::create("truck");
        // The truck is inactive while its values are filled in. Switching it on is then what
        // starts the short wait that the next lines measure.
        truck.setActive(false);
        truck.addWith<CameraAdjust>([](CameraAdjust& a) {
            a.distance = 8;
            a.height = 2.5f;
            a.pitchAngle = 4;
        });
        truck.setActive(true);
        // After 0.06 s the camera must still have its old distance of 6, and after 0.16 s in all
        // the new one, so the delay lies somewhere between the two.
        seconds(0.06f);
        EXPECT_FLOAT_EQ(chase.tpsDistance, 6) << "the values wait a moment";
        seconds(0.1f);
        EXPECT_FLOAT_EQ(chase.tpsDistance, custom ? 14 : 8);
        EXPECT_FLOAT_EQ(chase.tpsHeight, custom ? 5 : 2.5f);
        EXPECT_FLOAT_EQ(chase.tpsPitchAngle, custom ? 12 : 4);
        EXPECT_FLOAT_EQ(chase.tpsRotationDamping, 0.75f);
        // Shutting down and loading an empty scene clears the level camera of one pass before
        // anything else runs. The check after the loop depends on this, because instance is
        // static.
        runtime::shutdown();
        scenes::load("Empty");
        runtime::frame(0.02f);
    }
    EXPECT_FALSE(CustomCameraAdjust::instance) << "a level's camera values go with its scene";
}

// The camera that looks at a chosen point takes the driving camera over from the chase camera; a camera riding
// with the player's vehicle shakes about its seat on it, within its intensity, and follows the vehicle.
TEST_F(Vehicles, TheLookAtViewTakesOverTheDrivingCameraAndTheRidingCameraShakesAboutItsSeat) {
    GameManager& gm = makeHub();
    Object& cam = Object::create("chase");
    auto& chase = cam.add<vehicle::DrivingCamera>();
    auto& follow = cam.add<SmoothFollow>();
    // The follower starts switched off, so that finding it enabled shows the adjuster's work. No
    // frame is run before the checks: the take-over happens while the adjuster is being added.
    follow.setEnabled(false);
    gm.truckCamera = cam.ref();
    gm.vktCamera = chase;
    Ref<Object> point = panel("LookHere", true);
    Object::create("Adjuster").addWith<cameraAdjuster>([&](cameraAdjuster& a) { a.targetforCamera = point; });
    EXPECT_FALSE(chase.enabled());
    EXPECT_TRUE(follow.enabled());
    EXPECT_EQ(follow.target, point);
    EXPECT_EQ(follow.distance, 9);
    EXPECT_EQ(follow.height, 3);

    Truck t = makeTruck("truck", 0);
    gm.Player = t.body;
    Object& rider = Object::create("RidingCamera");
    // This local position is the seat the camera shakes about. The loop below expects it at the
    // same offset from wherever the vehicle has moved to.
    rider.transform().setLocalPosition(Vec3(0, 2, -1));
    auto& bumpy = rider.addWith<BumpyCamera>([](BumpyCamera& b) { b.smoothSpeed = 1; });
    runtime::frame(0.02f);
    EXPECT_EQ(bumpy.target, t.body);
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
        t.body->transform().setPosition(Vec3(i * 0.5f, 0, 0));
        runtime::frame(0.02f);
        // The distance is measured from the seat's place in the current frame. The vehicle moves
        // 0.5 m each frame, so a camera that lagged behind would add to the distance as well as
        // one that shook too far.
        widest = std::max(widest, glm::distance(rider.transform().position(), Vec3(i * 0.5f, 2, -1)));
    }
    EXPECT_GT(widest, 0.001f) << "it shakes";
    EXPECT_LE(widest, bumpy.intensity + 1e-4f);
}

TEST_F(Vehicles, CameraSettingsSwitchedOffBeforeTheyApplyNeverApply) {
    GameManager& gm = makeHub();
    Object& cam = Object::create("chase");
    auto& chase = cam.add<vehicle::DrivingCamera>();
    gm.vktCamera = chase;
    chase.tpsDistance = 6;
    chase.tpsLockY = false;
    Object& zone = Object::create("zone");
    zone.setActive(false);
    auto& values = zone.addWith<SetCameraValues>([](SetCameraValues& s) {
        s.SetCameraDistance = true;
        s.DistanceIncrement = 4;
        s.TPSLockY = true;
    });
    zone.setActive(true);
    // The first spell of 0.2 s ends before the values are due. The full second that follows, with
    // the zone off, would let a forgotten timer fire.
    seconds(0.2f);
    zone.setActive(false);
    seconds(1);
    EXPECT_FLOAT_EQ(chase.tpsDistance, 6);
    EXPECT_FALSE(chase.tpsLockY);

    // Left on long enough it applies, and gives back exactly what it changed.
    zone.setActive(true);
    // After 0.6 s the values are in: the distance is an increment, so 6 + 4 = 10, and the Y lock
    // is set.
    seconds(0.6f);
    EXPECT_FLOAT_EQ(chase.tpsDistance, 10);
    EXPECT_TRUE(chase.tpsLockY);
    zone.setActive(false);
    // No frame runs between switching off and these checks, so the old values must be given back
    // as part of the switching off itself.
    EXPECT_FLOAT_EQ(chase.tpsDistance, 6);
    EXPECT_FALSE(chase.tpsLockY);
    (void)values;
}

TEST_F(Vehicles, SmoothFollowTakesTheShorterWayRound) {
    Object& target = Object::create("target");
    // 350 degrees is 10 to the left of the camera's heading of 0. A plain interpolation of the
    // numbers would go the long way round through positive angles.
    target.transform().setEulerAngles(Vec3(0, 350, 0));
    Object& cam = Object::create("cam");
    auto& follow = cam.addWith<SmoothFollow>([&](SmoothFollow& f) {
        f.target = target.ref();
        f.distance = 10;
        f.height = 0;
        f.rotationDamping = 1;
    });
    runtime::frame(0.02f);
    // One frame of 0.02 s at damping 1 turns 2 % of the way: -10° gives -0.2°, not +7°.
    const float heading = signedAngle(cam.transform().eulerAngles().y);
    // The heading has to be negative but small: this accepts a damped step towards -10 and rejects
    // both a turn the other way and a jump straight to the target.
    EXPECT_LT(heading, 0.f);
    EXPECT_GT(heading, -5.f);
    (void)follow;
}

TEST_F(Vehicles, TheGhostTriggerIgnoresOnlyItsOwnVehiclesSolidBoxes) {
    Object& v = Object::create("Vehicle");
    v.add<Rigidbody>();
    Object& body = Object::create("Body", &v);
    auto& box = body.add<BoxCollider>();
    Object& handle = Object::create("Handle", &v);
    auto& handleBox = handle.add<BoxCollider>();
    // The handle is a trigger on the same vehicle and the other box is solid but belongs to
    // another object. Each fails one of the two conditions for being ignored, while the body's box
    // meets both.
    handleBox.isTrigger = true;
    Object& ghost = Object::create("Ghost", &v);
    auto& ghostBox = ghost.add<BoxCollider>();
    ghostBox.isTrigger = true;
    Object& other = Object::create("Other");
    auto& otherBox = other.add<BoxCollider>();
    v.addWith<CarComponents>([&](CarComponents& cc) { cc.GhostTrigger = ghost.ref(); });
    // The ignored pairs are set up by CarComponents some time after it is added, so a few frames
    // are run before they are read.
    seconds(0.1f);
    EXPECT_TRUE(physics::collisionIgnored(box, ghostBox));
    EXPECT_FALSE(physics::collisionIgnored(handleBox, ghostBox)) << "triggers are not among the solid boxes";
    EXPECT_FALSE(physics::collisionIgnored(otherBox, ghostBox));
    EXPECT_EQ(log::errorCount(), 0);
}

// A bike has no door: the rider walks to its handle, sits on its seat while its traffic driver is marked as
// ridden by the player, and on getting off stands free again with the driver marked empty.
TEST_F(Vehicles, RidingABikeMarksItsTrafficDriverAndGettingOffFreesTheRider) {
    GameManager& gm = makeHub();
    gm.canEnterTraffic = true;
    Object& bike = Object::create("Bike");
    bike.tag = Tags::Traffic;
    bike.transform().setPosition(Vec3(3, 0, 0));
    Object& seat = Object::create("seat", &bike);
    seat.transform().setLocalPosition(Vec3(0, 1, 0));
    Object& handle = Object::create("handle", &bike);
    handle.tag = VehicleTags::HandleTrigger;
    handle.transform().setLocalPosition(Vec3(-1, 0, 0));
    auto& box = handle.addWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    handle.addWith<TriggerReferences>([&](TriggerReferences& r) { r.parentObject = bike.ref(); });
    auto& parts = bike.addWith<BikeComponents>([&](BikeComponents& b) {
        b.handleTrigger = handle.ref();
        b.sitPoint = seat.ref();
    });
    auto& driver = bike.add<AIVehicle>();
    DriveVehicle& dv = makeCharacter(gm, Vec3(0, 0, 0));
    // The character's link to the traffic driver is set by hand, as the test calls the handle's
    // trigger directly.
    dv.m_AIVehicle = Ref<AIVehicle>(driver);

    GameControl::manager->GetInVehicle();
    // The same pattern as getIn(), with the bike's own state. The handle is at x = 2 and the
    // character at 0, so there is a 2 m walk to fit into the 200 frames, or 4 s.
    for (int i = 0; i < 200 && dv.playerBikeStatus != PlayerBikeStatus::Sit; ++i) {
        if (!dv.gettingOnBike) dv.onTriggerStay(box);
        runtime::frame(0.02f);
    }
    ASSERT_EQ(dv.playerBikeStatus, PlayerBikeStatus::Sit);
    EXPECT_TRUE(dv.gettingOnBike);
    EXPECT_FALSE(dv.gettingOnCar) << "a bike runs the bike sequence, not the car's";
    EXPECT_EQ(dv.object().parent(), seat.ref());
    EXPECT_FALSE(parts.driving) << "its in-use flag is cleared while the rider gets on";
    // The driver's status is checked one frame after the rider sits, which lets the seated state
    // be handled once.
    runtime::frame(0.02f);
    EXPECT_EQ(driver.vehicleStatus, VehicleStatus::Player);

    GameControl::manager->GetOutVehicle();
    // Getting off may take up to 100 frames, or 2 s, before the loop gives up. The check on
    // gettingOnBike below tells whether it ended in time.
    for (int i = 0; i < 100 && dv.gettingOnBike; ++i) runtime::frame(0.02f);
    EXPECT_FALSE(dv.gettingOnBike);
    EXPECT_EQ(dv.playerBikeStatus, PlayerBikeStatus::Idle);
    EXPECT_EQ(driver.vehicleStatus, VehicleStatus::EmptyOn);
    EXPECT_FALSE(dv.object().parent()) << "the rider stands free";
    EXPECT_EQ(log::errorCount(), 0);
}

}  // namespace vehicles_test
