// Starting a level: the hub's mode branch and device tiers, the level switcher, the kinds of level start,
// and the spawners and reset helpers that scene data places on level objects.
#include <algorithm>
#include <climits>
#include <utility>

#include "LevelsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/levels/PlayerSpawnPos.h"
#include "game/levels/helpers/SpawnObjects.h"
#include "game/levels/objectiveScript.h"
#include "game/levels/resetLevelData.h"
#include "game/traffic/removetraffic.h"
#include "kits/traffic/TrafficSystem.h"

namespace levels_test {
namespace {

// Two mode flags are set together, and the oil tanker branch is the one taken: its scene loads
// with the city, and the open-world flag on the hub stays off.
TEST_F(Levels, TheFirstSetModeFlagDecidesTheScenes) {
    MenuManager::oilTanker = true;
    MenuManager::openWorld = true;
    GameManager& gm = makeHub();
    seconds(0.5f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"OilTankerMode", "City"}));
    EXPECT_FALSE(gm.openworld);
    EXPECT_TRUE(gm.SinglePlayer);

    runtime::shutdown();
    // Running the fixture's setup again has to clear the flags and the list of loaded scenes. With
    // the tanker flag still set, the second half could not expect an empty list.
    SetUp();
    MenuManager::DragRaceMultiplayer = true;
    makeHub();
    seconds(0.5f);
    EXPECT_TRUE(loaded.empty()) << "an online drag race alone loads no mode scene";
}

// Follows the stored tiers through two paths: what the hub applies by itself after it starts, and
// what PerformanceChanges and GraphicsRelatedChanges apply when called again with other stored
// values.
TEST_F(Levels, DeviceTiersSetFarPlanesAndTraffic) {
    auto cameraObject = [](const std::string& name) -> Ref<Camera> {
        Object& o = Object::create(name);
        return o.add<Camera>();
    };
    // The tiers are stored before the hub is created, because the first checks rely on the hub
    // reading them during its own start.
    prefs::setInt("DD", 0);
    prefs::setInt("GL", 0);
    prefs::setInt("TD", 3);
    Ref<Camera> driving = cameraObject("DrivingCamera");
    Ref<Camera> tut = cameraObject("TutCamera");
    driving->farClipPlane = 900;
    Object& trafficObject = Object::create("Traffic");
    // The traffic system gets an empty lane graph, which is enough here because the test reads
    // only its density setting and no car has to drive.
    Ref<traffic::TrafficSystem> cars = trafficObject.addWith<traffic::TrafficSystem>(
        [](traffic::TrafficSystem& t) { t.graph = std::make_shared<traffic::LaneGraph>(); });
    Ref<Component> density = cars;
    Object& o = Object::create("GameManager");
    GameManager& gm = o.addWith<GameManager>([&](GameManager& g) {
        g.cameraComponent = driving;
        g.TutCamera = tut;
        g.trafficComponent = density;
        g.TrafficHolder = panel("TrafficHolder", true);
    });
    runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(driving->farClipPlane, 900) << "draw distance 0 changes no far plane";
    EXPECT_FLOAT_EQ(tut->farClipPlane, 500);
    // The traffic checks wait a little over a second after the hub's start, unlike the far planes,
    // which are already settled after one frame.
    seconds(1.1f);
    EXPECT_TRUE(trafficObject.activeSelf()) << "the lowest graphics tier keeps the traffic";
    EXPECT_TRUE(gm.TrafficAllowed);
    EXPECT_TRUE(gm.TrafficHolder->activeSelf());
    // Setting 3 would mean 3 + 2 = 5 cars, but the lowest graphics tier caps the number at 3.
    EXPECT_EQ(cars->density(), 3) << "with fewer cars than the traffic setting's five";

    prefs::setInt("DD", 2);
    gm.PerformanceChanges();
    EXPECT_FLOAT_EQ(driving->farClipPlane, 150);

    // A traffic setting stored out of range (a damaged or hand-edited preference) gives the nearest setting's
    // cars, at the lowest graphics tier too.
    for (auto [stored, nearest] : {std::pair{INT_MIN, 0}, {-1, 0}, {5, 4}, {INT_MAX, 4}}) {
        // The stored value has to be brought into 0 to 4 before 2 is added, since INT_MAX + 2
        // would overflow. So -1 counts as 0 and gives 2 cars, and 5 counts as 4 and gives 6.
        prefs::setInt("TD", stored);
        gm.PerformanceChanges();
        EXPECT_EQ(cars->density(), nearest + 2) << "traffic setting " << stored;
        gm.GraphicsRelatedChanges();
        // The cap only lowers the number: the nearest setting 0 keeps its 2 cars, while setting 4
        // drops from 6 to 3.
        EXPECT_EQ(cars->density(), std::min(nearest + 2, 3)) << "traffic setting " << stored;
    }
}

// A level that removes all traffic: the holder and the traffic component go, and come back when the hub
// enables traffic again.
TEST_F(Levels, TrafficRemovedForALevelComesBackWhenEnabled) {
    prefs::setInt("GL", 3);
    Object& trafficObject = Object::create("Traffic");
    // A plain component stands where the traffic system would be, because only its enabled state
    // matters to this test.
    Ref<Component> density = trafficObject.add<Component>();
    Object& o = Object::create("GameManager");
    GameManager& gm = o.addWith<GameManager>([&](GameManager& g) {
        g.trafficComponent = density;
        g.TrafficHolder = panel("TrafficHolder", true);
    });
    seconds(1.1f);
    // Traffic must be on before the level removes it. Otherwise the checks that it is off would
    // pass without the removal doing anything.
    ASSERT_TRUE(gm.TrafficAllowed);
    Object& level = Object::create("LevelObjects");
    level.addWith<removetraffic>([](removetraffic& r) { r.removeAllTrafficforLevel = true; });
    seconds(0.1f);
    EXPECT_FALSE(gm.TrafficHolder->activeSelf());
    EXPECT_FALSE(density->enabled());
    gm.EnableTraffic();
    EXPECT_TRUE(gm.TrafficHolder->activeSelf());
    EXPECT_TRUE(density->enabled());
}

// The stored index counts from 0 and the level number from 1, so stored 3 starts level 4. An index
// past the five levels, here 7, leaves the number at 0 and every level object off. The start event
// is sent in the first case only: the second has LowerDvc set and the third has no level to start.
TEST_F(Levels, TheSwitcherStartsTheChosenLevel) {
    MenuManager::towTruck = true;
    struct Case {
        int stored, lowerDvc;
        int levelNumber;
        bool event;
    };
    for (Case c : {Case{3, 0, 4, true}, Case{0, 1, 1, false}, Case{7, 0, 0, false}}) {
        // The count runs on across the cases, so each case compares against the value it began
        // with.
        const int events = services::analytics::count();
        prefs::setInt("TowTruckModeLevel", c.stored);
        prefs::setInt("LowerDvc", c.lowerDvc);
        LevelManager& m = makeSwitcher(0, 5);
        m.Testing = false;
        // All level objects start switched on, which shows what the switcher hides. For stored 3
        // it turns off 0, 1 and 2 and leaves 3 and 4 on; for stored 0 nothing comes before the
        // chosen level, so all five stay on.
        for (auto& l : m.levels) l->setActive(true);
        m.checkForLevels();
        EXPECT_EQ(m.levelNumber, c.levelNumber) << "stored " << c.stored;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m.levels[size_t(i)]->activeSelf(), i == c.stored || (c.stored < 5 && i > c.stored))
                << "level object " << i << ", stored " << c.stored;
        EXPECT_EQ(services::analytics::count(), events + (c.event ? 1 : 0));
        if (c.event) {
            EXPECT_EQ(services::analytics::last(), "Start_TowTruckModeLevel_4");
        }
    }
}

TEST_F(Levels, AnOnFootStartPlacesTheCharacterAndSpawnsTheVehicle) {
    GameManager& gm = makeHub();
    gm.character = panel("Character");
    // The template carries the Player tag, so the vehicle spawned from it has the tag as well.
    auto truck = makeTemplate("Truck", [](Object& o) { o.tag = "Player"; });
    gm.playerTruck.push_back(truck);
    prefs::setInt("currentVehicle", 0);
    LevelData& level = makeLevel(1, [](LevelData& d) {
        d.TruckwithTrailer = true;  // the on-foot start wins over it
        d.charSpawnPoint = panel("CharSpawn");
        d.charSpawnPoint->transform().setPosition({3, 0, 4});
    });
    EXPECT_TRUE(gm.character->activeSelf());
    EXPECT_EQ(gm.character->transform().position(), Vec3(3, 0, 4));
    // Even when the character starts on foot the vehicle is spawned, from entry 0 of the truck
    // list.
    ASSERT_TRUE(gm.Player);
    EXPECT_TRUE(gm.charControls->activeSelf());
    EXPECT_FALSE(gm.truckCamera->activeSelf()) << "the on-foot view";
    (void)level;

    prefs::setInt("currentVehicle", 5);
    // The reference to the first vehicle is dropped before the second spawn, as it would otherwise
    // still be set and hide that index 5 of a one-entry list spawned nothing.
    gm.Player.reset();
    gm.InstanciateTrucks();
    EXPECT_FALSE(gm.Player) << "an index outside the list spawns nothing";
}

TEST_F(Levels, ASpawnerKeepsOneSetAcrossReenabling) {
    Object& holder = Object::create("Spawner");
    // The holder stays off while its lists are filled, so the first enable already sees both
    // crates and both marks.
    holder.setActive(false);
    auto crate = makeTemplate("Crate", [](Object&) {});
    SpawnObjects& s = holder.addWith<SpawnObjects>([&](SpawnObjects& so) {
        so.objects = {crate, crate};
        so.spawnPositions = {panel("MarkA", true), panel("MarkB", true)};
    });
    holder.setActive(true);
    holder.setActive(false);
    // A frame runs between the off and on switches so that anything left pending by the disable is
    // settled before the next enable. The total must be two children, not four.
    runtime::frame(0.02f);
    holder.setActive(true);
    runtime::frame(0.02f);
    EXPECT_EQ(holder.childCount(), 2);
    EXPECT_TRUE(s.spawnedObjects[0] && s.spawnedObjects[1]);
}

TEST_F(Levels, ARespawnPointPutsThePlayersVehicleOnItHeldStillThenBraked) {
    GameManager& gm = makeHub();
    Object& truck = Object::create("Truck");
    // Without gravity the truck does not fall once it is released, so the last distance check can
    // still expect it exactly on the spot.
    auto& rb = truck.addWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
    gm.Player = truck.ref();
    Ref<Object> spot = panel("RespawnHere", true);
    // A quarter turn about the vertical axis makes the heading differ from the truck's starting
    // one, so the comparison of forward directions proves the rotation was copied too.
    spot->transform().setPose(Vec3(40, 1, -7), glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    Object::create("Respawn").addWith<PlayerSpawnPos>([&](PlayerSpawnPos& p) {
        p.SpawnPoint = spot;
        p.orgDrag = 0.2f;
    });
    // The checks follow one clock: at 0.14 s the truck is placed and held, at 0.64 s it is
    // released but still braked, at 2.54 s the drag is still 4, and at 2.74 s it is back at
    // orgDrag.
    seconds(0.14f);
    EXPECT_NEAR(glm::distance(truck.transform().position(), Vec3(40, 1, -7)), 0, 1e-3f);
    EXPECT_NEAR(glm::dot(truck.transform().forward(), spot->transform().forward()), 1, 1e-4f);
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_EQ(rb.drag, 4);
    seconds(0.5f);
    EXPECT_FALSE(rb.isKinematic) << "held still for half a second";
    EXPECT_EQ(rb.drag, 4);
    seconds(1.9f);
    EXPECT_EQ(rb.drag, 4);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(rb.drag, 0.2f) << "braked for two seconds more";
    EXPECT_NEAR(glm::distance(truck.transform().position(), Vec3(40, 1, -7)), 0, 1e-3f);
}

TEST_F(Levels, AResetJobShowsOnlyItsFirstDestinationAgain) {
    makeHub();
    LevelData& level = makeLevel(3);
    level.NextDestination();
    // Two steps forward move the counter away from 0, so the reset has something to undo.
    level.NextDestination();
    Object& job = Object::create("Job");
    job.setActive(false);
    job.addWith<resetLevelData>([&](resetLevelData& r) { r.levelData = &level; });
    // Every destination's collider is switched off first, because the reset must enable all three
    // again although it shows only the first destination.
    for (auto& d : level.DestinationLocations) d->add<BoxCollider>().setEnabled(false);
    job.setActive(true);
    EXPECT_EQ(level.DestinationCounter, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(level.DestinationLocations[size_t(i)]->activeSelf(), i == 0);
        EXPECT_TRUE(level.DestinationLocations[size_t(i)]->get<BoxCollider>()->enabled());
    }
    job.setActive(false);
    EXPECT_FALSE(level.object().activeSelf()) << "switching the job off tears its level down";
    EXPECT_FALSE(level.DestinationLocations[0]->activeSelf());
}

}  // namespace

// Runs the cut scene frame by frame until its camera comes on, and adds up how long the screen was
// black on the way. The camera must open only after the black has lasted its two seconds.
TEST_F(Levels, TheObjectiveFlyThroughOpensTwoSecondsAfterItsBlackCut) {
    GameManager& gm = makeHub();
    gm.blankScreen = panel("blankScreen");
    makeLevel(1);
    Ref<Object> cam = panel("CutSceneCamera");
    Object& cut = Object::create("ObjectiveCutScene");
    cut.setActive(false);
    cut.addWith<objectiveScript>([&](objectiveScript& s) {
        s.Camera = cam;
        s.targetPositions = {panel("ShotStart"), panel("ShotEnd")};
        s.timeToReachTargets = {1, 1};
    });
    cut.setActive(true);
    // The driving view for a moment, then black, then the fly-through, uncovered.
    float black = 0;
    // The limit of 300 frames, 6 s at 0.02 s each, ends the loop if the camera never opens, and
    // the check after it then fails.
    for (int i = 0; i < 300 && !cam->activeSelf(); ++i) {
        runtime::frame(0.02f);
        if (gm.blankScreen->activeSelf()) black += 0.02f;
    }
    EXPECT_TRUE(cam->activeSelf());
    // The time is counted in steps of 0.02 s, so the two seconds are checked with a margin of 0.1
    // s on either side.
    EXPECT_GT(black, 1.9f);
    EXPECT_LT(black, 2.1f);
    EXPECT_FALSE(gm.blankScreen->activeSelf());
}

}  // namespace levels_test
