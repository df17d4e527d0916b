// Small mission triggers: gold, boost pads, scenery spawns, the final point, car loading, the parking
// gate and the tow helpers that pull a car and seat cars on the holder.
#include "LevelsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/garbage/TrashArea.h"
#include "game/levels/parking/parkingGateController.h"
#include "game/levels/towArea.h"
#include "game/levels/triggers/BoostForce.h"
#include "game/levels/triggers/GoldPickable.h"
#include "game/levels/triggers/LoadingCar.h"
#include "game/levels/triggers/activateFinalPoint.h"
#include "game/levels/triggers/spawnEnvironment.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/controllers/GarbageTruckHydraulicController.h"
#include "game/vehicles/controllers/TowTruckController.h"
#include "game/vehicles/controllers/carTransportArea.h"

namespace levels_test {
namespace {

struct Triggers : Levels {};

TEST_F(Triggers, GoldIsTakenByTheVehicleAndByTheWalkerUnderEitherTag) {
    GameManager& gm = makeHub();
    gm.GoldPickedUpPanel = panel("GoldPanel");
    for (const char* tag : {"Player", "character", "Character"}) {
        // Hidden again for each tag, so every round proves that its own visitor opened the panel.
        gm.GoldPickedUpPanel->setActive(false);
        Object& g = Object::create("Gold");
        g.add<BoxCollider>().isTrigger = true;
        auto& gold = g.add<GoldPickable>();
        // The handler is called directly, so the test needs no physics step and no real overlap.
        gold.onTriggerEnter(visitor(tag));
        EXPECT_FALSE(g.activeSelf()) << tag;
        EXPECT_FALSE(g.get<BoxCollider>()->enabled()) << tag;
        EXPECT_TRUE(gm.GoldPickedUpPanel->activeSelf()) << tag;
    }
    gm.GoldPickedUpPanel->setActive(false);
    Object& g = Object::create("Gold");
    // Any other tag leaves the gold lying there for the player to take later.
    g.add<GoldPickable>().onTriggerEnter(visitor("Traffic"));
    EXPECT_TRUE(g.activeSelf()) << "traffic passes through";
    EXPECT_FALSE(gm.GoldPickedUpPanel->activeSelf());
}

// The pad picks its impulse anew on each entry: the configured 10 for a truck or when PermaForce
// is set, otherwise 1.
TEST_F(Triggers, ABoostPadGivesTrucksTheirImpulseAndCarsOne) {
    GameManager& gm = makeHub();
    Object& player = Object::create("PlayerVehicle");
    auto& parts = player.add<CarComponents>();
    // The truck flag is on the hub's Player and not on the visitor that enters, so the pad's
    // choice follows the hub's vehicle.
    gm.Player = player.ref();
    Object& pad = Object::create("Pad");
    auto& boost = pad.add<BoostForce>();
    runtime::frame(0.02f);
    struct Case {
        // Columns are the truck flag, PermaForce, whether the visitor has a body, and the impulse
        // expected. The third row shows PermaForce giving a car the full 10, and the last that a
        // missing body does no harm to the choice.
        bool truck, perma, body;
        float expected;
    } cases[] = {{true, false, true, 10}, {false, false, true, 1}, {false, true, true, 10}, {false, false, false, 1}};
    for (const Case& c : cases) {
        parts.truck = c.truck;
        boost.PermaForce = c.perma;
        // A value no case expects, so a handler that wrote nothing would fail instead of passing
        // on the result of the case before.
        boost.forceMagnitude = -1;
        boost.onTriggerEnter(visitor("Player", c.body));
        EXPECT_FLOAT_EQ(boost.forceMagnitude, c.expected) << c.truck << c.perma << c.body;
    }
    // The working value is overwritten on entry, so the configured one is kept apart. Without
    // that, the 1 given to a car in the second row would spoil the 10 due in the third.
    EXPECT_FLOAT_EQ(boost.forceMagnitudeOrg, 10) << "the configured impulse stays";
}

TEST_F(Triggers, SceneryIsSpawnedOnlyWhereTheLevelHasCityScenery) {
    makeHub();
    Ref<Object> tmpl = makeTemplate("Kiosk", [](Object&) {});
    auto spawner = [&]() -> Ref<spawnEnvironment> {
        Object& o = Object::create("Spawner");
        Ref<Object> at = panel("SpawnAt", true);
        // A position and scale unlike the defaults, so the checks prove that the copy took them
        // from the spawn point.
        at->transform().setPosition({4, 0, 2});
        at->transform().setLocalScale(Vec3(2));
        return Ref<spawnEnvironment>(o.addWith<spawnEnvironment>([&](spawnEnvironment& s) {
            s.objects = tmpl;
            s.spawnPositions = at;
            s.localScale = true;
        }));
    };
    makeLevel(1, [](LevelData& l) { l.InstanciateCity = false; });
    auto none = spawner();
    runtime::frame(0.02f);
    EXPECT_FALSE(none->spawnedObjects);
    // Switched off before the flag changes, so only the second spawner can be the source of a
    // copy.
    none->object().setActive(false);
    runtime::frame(0.02f);

    // Changed on the current level before the second spawner exists, because the spawner consults
    // the flag when it starts.
    LevelData::instance->InstanciateCity = true;
    auto one = spawner();
    runtime::frame(0.02f);
    ASSERT_TRUE(one->spawnedObjects);
    EXPECT_EQ(one->spawnedObjects->transform().position(), Vec3(4, 0, 2));
    EXPECT_EQ(one->spawnedObjects->transform().localScale(), Vec3(2));
    // A separate reference to the copy. It tests false once the object is destroyed, whatever the
    // spawner does with its own field.
    Ref<Object> copy = one->spawnedObjects;
    one->object().setActive(false);
    // The removal is checked after a frame, which gives the destruction time to take effect.
    runtime::frame(0.02f);
    EXPECT_FALSE(copy) << "switching the spawner off removes its copy";
}

TEST_F(Triggers, TheFinalPointShowsForThePlayerOnly) {
    Object& o = Object::create("Reveal");
    auto& a = o.addWith<activateFinalPoint>([&](activateFinalPoint& f) { f.toActivate = panel("FinalPoint"); });
    // Traffic goes first because the point stays shown once the player has revealed it.
    a.onTriggerEnter(visitor("Traffic"));
    EXPECT_FALSE(a.toActivate->activeSelf());
    a.onTriggerEnter(visitor("Player"));
    EXPECT_TRUE(a.toActivate->activeSelf());
}

// The spot is chosen with the count as it stood on arrival: two cars left means index 2 - 1 = 1,
// and only then does the count fall to 1. Counting first would hide spot 0 instead.
TEST_F(Triggers, UnloadingHidesTheSpotOfTheCarThatArrivedBeforeCounting) {
    Object& areaObj = Object::create("Area");
    auto& area = areaObj.addWith<carTransportArea>([&](carTransportArea& c) {
        c.loading = false;
        c.unloadedcars = 2;
        c.UnloadPositions = {panel("Spot0", true), panel("Spot1", true)};
    });
    Object& car = Object::create("Car");
    car.add<BoxCollider>();
    car.add<Rigidbody>();
    auto& loading = car.add<LoadingCar>();
    loading.onTriggerEnter(visitor("DropOff"));
    EXPECT_FALSE(area.UnloadPositions[1]->activeSelf());
    EXPECT_TRUE(area.UnloadPositions[0]->activeSelf());
    EXPECT_EQ(area.unloadedcars, 1);
    EXPECT_FALSE(car.get<BoxCollider>()->enabled()) << "a car counts once";
    // A kinematic body is no longer moved by forces, so the delivered car stays where it arrived.
    EXPECT_TRUE(car.get<Rigidbody>()->isKinematic);
    // The earlier drop-off left the count at 1, so a second decrement here would show as 0.
    loading.onTriggerEnter(visitor("Player"));
    EXPECT_EQ(area.unloadedcars, 1) << "only its slot or spot counts";
}

// The gate keeps no tally of who is inside: a stay from any visitor sets Open on both wings, and
// an exit from any visitor clears it.
TEST_F(Triggers, AParkingGateIsOpenWhileAnythingStaysInItAndClosesWhenItLeaves) {
    auto gateAnim = [](const std::string& name) {
        auto c = std::make_shared<AnimatorController>();
        // The parameter must be declared in the controller, since both the gate and the checks
        // address it by this name.
        c->addBool("Open");
        Ref<Animator> a = Object::create(name).addWith<Animator>([&](Animator& an) { an.controller = c; });
        return a;
    };
    Object& o = Object::create("ParkingGate");
    auto& gate = o.addWith<parkingGateController>([&](parkingGateController& g) {
        g.AnimObjects = {gateAnim("LeftWing"), gateAnim("RightWing")};
    });
    runtime::frame(0.02f);
    gate.onTriggerStay(visitor("Traffic"));
    for (auto& a : gate.AnimObjects) EXPECT_TRUE(a->getBool("Open")) << a->object().name << ": no tag is asked";
    // A different visitor from the one that opened it, which shows that a single exit closes the
    // gate even though the traffic never left.
    gate.onTriggerExit(visitor("Player"));
    for (auto& a : gate.AnimObjects) EXPECT_FALSE(a->getBool("Open")) << a->object().name;
}

TEST_F(Triggers, ThePullerDrawsTheCarAlongItsOwnForwardAndTheHolderSeatsTheCarsOnItsSlots) {
    Object& car = Object::create("BrokenCar");
    Ref<Rigidbody> body = car.add<Rigidbody>();
    // Without gravity the pull is the only source of velocity, so any sideways motion would come
    // from a wrong direction.
    body->useGravity = false;
    Object& puller = Object::create("Puller");
    // A quarter turn about y lays the puller's forward along the x axis, so a pull along the
    // world's z axis would fail the checks.
    puller.transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    puller.addWith<CarPullingController>([&](CarPullingController& p) {
        p.carRigidbody = body;
        p.pullingForce = 500;
    });
    seconds(0.5f);
    Vec3 along = puller.transform().forward();
    EXPECT_GT(glm::dot(body->velocity(), along), 0.1f);
    // Taking away the part of the velocity along the puller's forward leaves the sideways part,
    // which must be close to zero.
    EXPECT_NEAR(glm::length(body->velocity() - along * glm::dot(body->velocity(), along)), 0, 1e-3f);

    Object& holder = Object::create("Holder");
    holder.transform().setPosition(Vec3(30, 2, 0));
    Ref<Object> slot0 = panel("Slot0", true), slot1 = panel("Slot1", true);
    slot0->setParent(holder);
    slot1->setParent(holder);
    // Set after parenting, so it is relative to the holder: (30, 2, 0) plus (0, 0, -4) puts the
    // slot at (30, 2, -4).
    slot1->transform().setLocalPosition(Vec3(0, 0, -4));
    Ref<TowTruckController> tow = holder.addWith<TowTruckController>([&](TowTruckController& t) {
        t.CarPos = {slot0, slot1};
    });
    TowTruckController::Instance = tow;
    Ref<Object> a = panel("CarA", true), b = panel("CarB", true);
    // Far from the holder, so being seated requires a real move and not just a new parent.
    a->transform().setPosition(Vec3(-9, 0, 5));
    Object::create("Spawner").addWith<CarSpawnTowTruck>([&](CarSpawnTowTruck& s) { s.cartobePlaced = {a, b}; });
    // The cars are still unseated after 0.1 s and seated by 0.3 s, so the spawner's delay ends
    // between the two checks.
    seconds(0.1f);
    EXPECT_NE(a->parentPtr(), slot0.tryGet()) << "the cars wait a moment for the holder";
    seconds(0.2f);
    // Cars and slots pair up by index: the first car goes to slot0, the second to slot1.
    EXPECT_EQ(a->parentPtr(), slot0.tryGet());
    EXPECT_EQ(b->parentPtr(), slot1.tryGet());
    EXPECT_NEAR(glm::distance(b->transform().position(), slot1->transform().position()), 0, 1e-4f);
    // Instance is static and outlives the test, so it is cleared to keep a later test from finding
    // this holder.
    TowTruckController::Instance = {};
}

TEST_F(Triggers, TheGarbageHolderSeatsTheDumpstersOnItsSlotsAsTheTowHolderDoesCars) {
    Object& holder = Object::create("Hydraulic");
    holder.transform().setPosition(Vec3(0, 3, 12));
    Ref<Object> slot = panel("Slot0", true);
    slot->setParent(holder, false);
    // With the holder at (0, 3, 12) this puts the slot at (1, 3, 10), which is where the dumpster
    // must end up.
    slot->transform().setLocalPosition(Vec3(1, 0, -2));
    Ref<GarbageTruckHydraulicController> h =
        holder.addWith<GarbageTruckHydraulicController>([&](GarbageTruckHydraulicController& c) { c.CarPos = {slot}; });
    GarbageTruckHydraulicController::Instance = h;
    Ref<Object> dumpster = panel("Dumpster", true), spare = panel("Spare", true);
    Object::create("Spawner").addWith<dumpsterSpawnGarbageTruck>([&](dumpsterSpawnGarbageTruck& s) {
        // Two dumpsters for one slot: index 0 has a place, while index 1 is past the end of CarPos
        // and must be left without a parent.
        s.cartobePlaced = {dumpster, spare};
    });
    seconds(0.3f);
    EXPECT_EQ(dumpster->parentPtr(), slot.tryGet());
    EXPECT_NEAR(glm::distance(dumpster->transform().position(), slot->transform().position()), 0, 1e-4f);
    EXPECT_EQ(spare->parentPtr(), nullptr) << "more dumpsters than slots: the rest stay";
    // Cleared for the same reason as the tow holder's static: the holder belongs to this test
    // only.
    GarbageTruckHydraulicController::Instance = {};
}

}  // namespace
}  // namespace levels_test
