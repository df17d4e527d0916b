// Mission steps around the level: trailer hook-up, the parking heading window, the loading screen
// at the start, the big map, and the stunt course's torque.
#include "LevelsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/levels/EngineLinks.h"
#include "game/levels/cargo/AttachTrailer.h"
#include "game/levels/cargo/LoadCargo.h"
#include "game/levels/cargo/multiTralierCargo.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/levels/parking/GateController.h"
#include "game/levels/parking/ParkingArea.h"
#include "game/openworld/StuntResetSystem.h"
#include "game/vehicles/SecTrailerCargo.h"
#include "game/vehicles/TruckController.h"
#include "kits/vehicle/CarController.h"

namespace levels_test {
namespace {

// Holds plain pointers to components that belong to scene objects. They are valid only while those
// objects exist, so a value must not be kept past the scene it was made in.
struct HookUp {
    Collider* attachPoint = nullptr;
    AttachTrailer* hitch = nullptr;
};

/// A truck's coupling trigger and a free-standing trailer whose coupling carries its attach point.
HookUp makeHookUp() {
    HookUp h;
    Object& hitch = Object::create("Hitch");
    h.hitch = &hitch.add<AttachTrailer>();
    Object& trailer = Object::create("FreeTrailer");
    Object& coupling = Object::create("Coupling", &trailer);
    // The hitch recognises an attach point by this tag; a collider without it is ignored.
    coupling.tag = "AttachTrailerPoint";
    coupling.add<AttachTrailer>();
    h.attachPoint = &coupling.addWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    return h;
}

/// The loading screen's cover: the rest of the screen, the tap-to-continue line, one picture and one hint.
keepWhileTransitioning& loadingCover() {
    // The cover is filled with exactly one picture and one hint, so whichever entry is selected,
    // the tests know which one it is.
    return Object::create("LoadingScreen").addWith<keepWhileTransitioning>([](keepWhileTransitioning& k) {
        k.OtherObjects = Levels::panel("OtherObjects");
        k.TapToContinue = Levels::panel("TapToContinue");
        k.loadingScreen.push_back(Levels::panel("Picture"));
        k.hint.push_back(Levels::panel("Hint"));
    });
}

// The trigger is called by hand, so no overlap has to be simulated and the second hook-up can be
// sent although the trailer has been switched off by then. The same call means two things: below
// the last destination it advances the level, at the last one it wins.
TEST_F(Levels, ATrailerHookUpAdvancesTheLevelOrWinsAtTheEnd) {
    GameManager& gm = makeHub();
    LevelData& level = makeLevel(2);
    HookUp h = makeHookUp();
    // The trailer is the parent of the object with the attach point. The hook-up has to switch off
    // this whole trailer, not just its coupling.
    Ref<Object> freeTrailer = h.attachPoint->object().parent();

    // This step and the first hook-up together bring the counter to 2, the end of a level of two
    // destinations.
    level.NextDestination();
    h.hitch->onTriggerEnter(*h.attachPoint);
    EXPECT_EQ(level.DestinationCounter, 2) << "an earlier destination moves the level on once";
    EXPECT_FALSE(freeTrailer->activeSelf()) << "the free-standing trailer gives way to the truck's own";
    EXPECT_FALSE(gm.win);

    h.hitch->onTriggerEnter(*h.attachPoint);
    EXPECT_EQ(level.DestinationCounter, 2);
    EXPECT_TRUE(gm.win) << "a hook-up at the last destination wins the level";
}

// Checks two cases in which a tagged attach point does not advance the level: a level that starts
// with its trailer coupled, and a truck marked as towTruck3. The unchanged counter and the still
// visible trailer show that the ordinary trailer case was not run.
TEST_F(Levels, HookUpsAreIgnoredWhenTheLevelStartsCoupledAndTowTruckThreeComesFirst) {
    GameManager& gm = makeHub();
    LevelData& level = makeLevel(2, [](LevelData& d) {
        d.characterOutsideCar = false;
        d.TruckwithTrailer = true;
    });
    HookUp h = makeHookUp();
    const int counter = level.DestinationCounter;
    h.hitch->onTriggerEnter(*h.attachPoint);
    EXPECT_EQ(level.DestinationCounter, counter);
    EXPECT_TRUE(h.attachPoint->object().parent()->activeSelf());

    // The coupled start is taken away first. Otherwise it alone could explain why the trailer case
    // is skipped, and the order of the cases would go untested.
    level.TruckwithTrailer = false;
    gm.TowTruck3Controls = panel("TowTruck3Controls", true);
    Object& truck = Object::create("TowTruck3");
    truck.addWith<TruckController>([](TruckController& t) { t.towTruck3 = true; });
    h.hitch->onTriggerEnter(*h.attachPoint);
    EXPECT_FALSE(gm.TowTruck3Controls->activeSelf()) << "the tow-truck-3 case is tested first";
    EXPECT_FALSE(h.attachPoint->enabled()) << "its attach point fires once";
    EXPECT_EQ(level.DestinationCounter, counter) << "the trailer case is not reached";
    EXPECT_TRUE(h.attachPoint->object().parent()->activeSelf());

    Object& other = Object::create("NotAPoint");
    Collider& c = other.add<BoxCollider>();
    h.hitch->onTriggerEnter(c);  // without the tag nothing happens
}

// The heading must be less than 30 degrees from the bay's, measured the short way round. For 0 in
// a bay of 359 the plain difference is 359 but the real one is 1, so it is accepted. The edge is
// exclusive: 29.5 passes, while 30, and 330 in a bay of 0, which is also 30 off, do not.
TEST_F(Levels, TheParkingHeadingWindowWrapsAroundNorth) {
    struct Case {
        float heading, bay;
        bool accepted;
    };
    for (Case c : {Case{355, 0, true}, Case{5, 0, true}, Case{0, 359, true}, Case{30, 0, false}, Case{330, 0, false},
                   Case{29.5f, 0, true}, Case{180, 0, false}, Case{100, 90, true}, Case{120, 90, false}})
        EXPECT_EQ(ParkingArea::headingAccepted(c.heading, c.bay), c.accepted) << c.heading << " in a bay of " << c.bay;
}

TEST_F(Levels, TheParkingWarningIsRaisedOncePerWrongStay) {
    GameManager& gm = makeHub();
    gm.ReverseTruck = panel("ReverseTruck");
    Object& car = Object::create("PlayerTruck");
    car.tag = "Player";
    Collider& body = car.add<BoxCollider>();
    gm.Player = car.ref();

    // The bay is never turned, so its heading is 0 and the car's own angle is its distance from
    // the bay's heading.
    Object& bay = Object::create("Bay");
    ParkingArea& area = bay.addWith<ParkingArea>([&](ParkingArea& a) {
        a.DisplayTruckParkingMessgae = true;
        a.parkingDecider = panel("Decider", true);
        a.greenRings = panel("Rings", true);
    });
    car.transform().setEulerAngles({0, 355, 0});
    // A stay at an accepted heading hides the rings and raises no warning.
    area.onTriggerStay(body);
    EXPECT_FALSE(gm.ReverseTruck->activeSelf()) << "355 degrees is 5 off a bay heading of 0";
    EXPECT_FALSE(area.greenRings->activeSelf());

    car.transform().setEulerAngles({0, 180, 0});
    area.onTriggerStay(body);
    EXPECT_TRUE(gm.ReverseTruck->activeSelf());
    // The warning is hidden by hand while the car stays wrongly parked. If a stay raised it every
    // time, the next call would bring it back.
    gm.ReverseTruck->setActive(false);
    area.onTriggerStay(body);
    EXPECT_FALSE(gm.ReverseTruck->activeSelf()) << "no flicker: raised once per wrong stay";

    // Leaving the bay shows the rings again and clears temp, which leaves the area ready for the
    // next visit.
    area.onTriggerExit(body);
    EXPECT_TRUE(area.greenRings->activeSelf());
    EXPECT_FALSE(area.temp);
}

// Measures the posts' heights against the clock. At 0.16 s the first pair has sunk by more than
// 0.3 while the third post has not moved; by 0.76 s the first post rests at its lowest point,
// -2.38.
TEST_F(Levels, SinkingPostsStartInPairsAndCloseAsSoonAsThePlayerLeaves) {
    Object& gate = Object::create("Gate");
    GateController& g = gate.addWith<GateController>([](GateController& c) {
        c.GateType = 1;
        for (int i = 0; i < 3; ++i) c.barriers.push_back(panel("Post" + std::to_string(i), true));
    });
    Object& car = Object::create("PlayerCar");
    car.tag = "Player";
    Collider& body = car.add<BoxCollider>();
    g.onTriggerEnter(body);
    seconds(0.16f);
    EXPECT_LT(g.barriers[0]->transform().localPosition().y, -0.3f);
    EXPECT_LT(g.barriers[1]->transform().localPosition().y, -0.3f);
    EXPECT_FLOAT_EQ(g.barriers[2]->transform().localPosition().y, 0) << "the third post starts 0.2 s later";
    seconds(0.6f);
    EXPECT_FLOAT_EQ(g.barriers[0]->transform().localPosition().y, -2.38f);

    // The exit must turn the posts round without a wait: 0.3 s later the first one has already
    // risen above -2.3.
    g.onTriggerExit(body);
    seconds(0.3f);
    EXPECT_GT(g.barriers[0]->transform().localPosition().y, -2.3f) << "leaving closes at once";
    seconds(1);
    // The posts must finish exactly at their starting height, including the third, which set off
    // later than the others.
    for (auto& post : g.barriers) EXPECT_FLOAT_EQ(post->transform().localPosition().y, 0);

    Object& walker = Object::create("Stranger");
    Collider& other = walker.add<BoxCollider>();
    g.onTriggerEnter(other);
    seconds(1);
    EXPECT_FLOAT_EQ(g.barriers[0]->transform().localPosition().y, 0) << "untagged colliders open nothing";
}

// The cover has two conditions, a minimum of three seconds and a finished mode scene, and closes
// only when both are met. Here the scene takes five seconds, so at 3.5 s the time has passed but
// the cover must remain, and at 6.5 s it must be gone.
TEST_F(Levels, TapToContinueWaitsForTheModeSceneAndThreeSeconds) {
    scenes::add("CargoDelivery", 10, [](SceneBuild& b) {
        for (int i = 0; i < 250; ++i) b.step([] {});  // five seconds of loading at 50 frames a second
    });
    keepWhileTransitioning& lt = loadingCover();
    // The picture gets an image so that its opacity can be read at the end, after the cover has
    // closed.
    Object::create("Image", lt.loadingScreen[0]).add<Image>();
    lt.selectLoadingScreen();
    EXPECT_TRUE(lt.OtherObjects->activeSelf());

    // The mode flag has to be set before the hub is made, because the hub picks the scene to load
    // from it as it starts.
    MenuManager::cargoDelivery = true;
    GameManager& gm = makeHub();
    ASSERT_TRUE(gm.modeSceneLoad);
    seconds(3.5f);
    EXPECT_FALSE(gm.modeSceneLoad->isDone());
    EXPECT_TRUE(lt.OtherObjects->activeSelf()) << "the cover stays while the mode scene loads";
    seconds(3);
    EXPECT_TRUE(gm.modeSceneLoad->isDone());
    EXPECT_FALSE(lt.OtherObjects->activeSelf()) << "the cover closes once both are done";
    seconds(2);
    EXPECT_FALSE(lt.selectedLoadingScreen->activeSelf());
    EXPECT_FALSE(lt.hint[0]->activeSelf());
    // The picture is switched off by now, so the search is told to include inactive objects. Its
    // alpha must be back at 1, or the next loading screen would show it faded.
    EXPECT_FLOAT_EQ(lt.selectedLoadingScreen->getInChildren<Image>(true)->color.a, 1) << "opaque for next time";
    EXPECT_FLOAT_EQ(links::masterVolume(), 1);
}

// The other side of the rule: the scene is ready early, so only the three seconds hold the cover.
// It is still up at 2.8 s and gone at 3.2 s.
TEST_F(Levels, TapToContinueStillWaitsThreeSecondsForAQuickScene) {
    keepWhileTransitioning& lt = loadingCover();
    lt.selectLoadingScreen();
    MenuManager::towTruck = true;
    makeHub();
    seconds(2.8f);
    EXPECT_TRUE(lt.OtherObjects->activeSelf());
    seconds(0.4f);
    EXPECT_FALSE(lt.OtherObjects->activeSelf());
}

// The slowdown does not have to be in force at the moment the map opens, so a close after 0.2 s
// can come before it. It must then not arrive later, which is why the scale is read a full second
// after the close.
TEST_F(Levels, ClosingTheBigMapAtOnceLeavesNoSlowMotion) {
    GameManager& gm = makeHub();
    gm.clickedonMinimap();
    seconds(0.2f);
    gm.Minimapcancel();
    seconds(1);
    EXPECT_EQ(time::timeScale(), 1.f);

    gm.clickedonMinimap();
    seconds(0.6f);
    EXPECT_FLOAT_EQ(time::timeScale(), 0.2f) << "a map left open slows the world";
}

// Entering a course stores the car's torque and replaces it, with 500 or 450 depending on the
// flag; leaving puts the stored value back. A leave without an enter has nothing stored and must
// not write to the car.
TEST_F(Levels, AStuntCourseGivesBackOnlyATorqueItStored) {
    Object& car = Object::create("Car");
    auto& controller = car.add<vehicle::CarController>();
    controller.maxEngineTorque = 320;
    Object& course = Object::create("Course");
    auto& stunt = course.add<StuntResetSystem>();

    stunt.EndStunt(controller);
    EXPECT_FLOAT_EQ(controller.maxEngineTorque, 320) << "leaving a course never entered changes nothing";

    stunt.StartStunt(controller, true);
    EXPECT_FLOAT_EQ(controller.maxEngineTorque, 500);
    stunt.EndStunt(controller);
    EXPECT_FLOAT_EQ(controller.maxEngineTorque, 320);
    // A second leave in a row must not change the torque either.
    stunt.EndStunt(controller);
    EXPECT_FLOAT_EQ(controller.maxEngineTorque, 320);

    stunt.StartStunt(controller, false);
    EXPECT_FLOAT_EQ(controller.maxEngineTorque, 450);
}

// Each case is written as the row of spots it should produce. Four items on four spots give
// "DD--", since only two are placed; exactly three items fill all three spots; two items leave the
// third spot empty. A level that is not loaded places nothing.
TEST_F(Levels, TheTrailerIsLoadedWithTheLevelsOwnBoxesOrItsDefaultCargoTwoOrThreeAtATime) {
    struct Case {
        bool loaded, custom;
        int items;
        const char*
            expect;  // what each spot holds: a box, a default item or "-"; a third only when there are exactly three
    };
    for (Case c : {Case{true, false, 4, "DD--"}, Case{true, true, 3, "BBB"}, Case{true, true, 2, "BB-"},
                   Case{false, false, 2, "--"}}) {
        SCOPED_TRACE(testing::Message() << c.loaded << c.custom << c.items);
        const std::string want = c.expect;
        List<Ref<Object>> boxes, defaults, spots;
        // Boxes and default items are made in equal numbers, so only the custom flag decides which
        // kind appears, and the count never gives it away.
        for (int i = 0; i < c.items; ++i) {
            boxes.push_back(makeTemplate("B", [](Object&) {}));
            defaults.push_back(makeTemplate("D", [](Object&) {}));
        }
        makeLevel(1, [&](LevelData& d) {
            d.customLoad = c.custom;
            d.Box = boxes;
        }).isloaded = c.loaded;
        // The length of the expected text also sets how many spots the trailer has.
        for (size_t i = 0; i < want.size(); ++i) spots.push_back(panel("Spot" + std::to_string(i), true));
        Object::create("Trailer").addWith<LoadCargo>([&](LoadCargo& l) {
            l.Pos = spots;
            l.cargo = defaults;
        });
        seconds(0.06f);
        EXPECT_EQ(spots[0]->childCount(), 0) << "loading waits a moment";
        seconds(0.1f);
        std::string got;
        // The spots are read back as a text of the same form: the first letter of the item's name,
        // or a dash for an empty spot.
        for (auto& sp : spots) got += sp->childCount() ? sp->child(0)->name.substr(0, 1) : "-";
        EXPECT_EQ(got, want);
        // The scene is torn down after every case, so the next trailer cannot find the level or
        // the spots of the one before.
        runtime::shutdown();
        scenes::load("Empty");
        runtime::frame(0.02f);
    }
}

TEST_F(Levels, TheSecondTrailersCargoFillsTheSpotsItHasAndSkipsTheRest) {
    Ref<Object> crate = makeTemplate("Crate", [](Object&) {});
    makeLevel(1, [&](LevelData& d) {
        d.secTrailerCargo = true;
        d.cargoSecondTrailer = {crate, crate, crate};
    });
    Ref<Object> spot0 = panel("BoxPos0", true), spot1 = panel("BoxPos1", true);
    spot1->transform().setPosition(Vec3(0, 1, -3));
    Object& trailer = Object::create("SecondTrailer");
    // The cargo is placed as soon as the component is added, with no frame in between. Spots and
    // crates are paired by index: the empty middle spot uses up the second crate, and the third
    // crate goes to spot1.
    trailer.addWith<SecTrailerCargo>([&](SecTrailerCargo& m) { m.BoxPos = {spot0, Ref<Object>(), spot1}; });
    EXPECT_EQ(spot0->childCount(), 1);
    ASSERT_EQ(spot1->childCount(), 1) << "a missing spot is skipped, the one after it still filled";
    EXPECT_NEAR(glm::distance(spot1->child(0)->transform().position(), Vec3(0, 1, -3)), 0, 1e-4f);
    // Switching the trailer off and on fills the spots again without removing the crate already
    // there, so spot0 goes from one child to two. Only the first of the three crates has a spot
    // this time.
    trailer.setActive(false);
    trailer.get<SecTrailerCargo>()->BoxPos = {spot0};
    trailer.setActive(true);
    EXPECT_EQ(spot0->childCount(), 2) << "more cargo than spots: the rest stays off";
    EXPECT_EQ(log::errorCount(), 0);
}

// Runs the same cargo and spots with the flag off and on, so only loaded2Trailers can account for
// the difference.
TEST_F(Levels, TheFirstTrailersCargoIsPutOnItsBoxSpotsOnlyWhenTheLevelHasTwoTrailers) {
    for (bool two : {false, true}) {
        SCOPED_TRACE(two ? "two trailers" : "one trailer");
        Ref<Object> crate = makeTemplate("Crate", [](Object&) {}), drum = makeTemplate("Drum", [](Object&) {});
        makeLevel(1, [&](LevelData& d) {
            d.loaded2Trailers = two;
            d.cargofirstTrailer = {crate, drum};
        });
        Ref<Object> spot0 = panel("BoxPos0", true), spot1 = panel("BoxPos1", true);
        spot1->transform().setPosition(Vec3(0, 1, -3));
        Object& trailer = Object::create("FirstTrailer");
        trailer.addWith<multiTralierCargo>([&](multiTralierCargo& m) { m.BoxPos = {spot0, spot1}; });
        ASSERT_EQ(spot0->childCount(), two ? 1 : 0);
        ASSERT_EQ(spot1->childCount(), two ? 1 : 0);
        if (two) {
            EXPECT_NEAR(glm::distance(spot1->child(0)->transform().position(), Vec3(0, 1, -3)), 0, 1e-4f);
            // Only the start of the name is compared, so a suffix on the placed copy does not
            // matter. Finding the crate on spot0 shows that the cargo keeps the order of its list.
            EXPECT_EQ(spot0->child(0)->name.rfind("Crate", 0), 0u);
        }
        runtime::shutdown();
        scenes::load("Empty");
        runtime::frame(0.02f);
    }
}

}  // namespace
}  // namespace levels_test
