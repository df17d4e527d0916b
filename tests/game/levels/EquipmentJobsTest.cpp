// The equipment jobs on small scenes: excavator stones and sand, crane pick-up points, forklift pallets and
// fires.
#include "LevelsFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/levels/Show.h"
#include "game/levels/cargo/DestinationPickupAssigner.h"
#include "game/levels/crane/CraneDestinationAssigner.h"
#include "game/levels/excavator/ExcavatorDestinationAssigner.h"
#include "game/levels/excavator/ExcavatorMission.h"
#include "game/levels/excavator/ExcavatorTrigger.h"
#include "game/levels/excavator/StoneHolderTrigger.h"
#include "game/levels/fire/Fire.h"
#include "game/levels/fire/fireTruckMission.h"
#include "game/levels/forklift/ForliftMission.h"
#include "game/levels/forklift/forkliftTrigger.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/controllers/LifterController.h"
#include "game/vehicles/controllers/excavator/ExcuvatorSandPart3.h"

namespace levels_test {
namespace {

// References to the parts of one stone job, so a test can drive the pile and read the markers and
// the display.
struct StoneJob {
    Ref<ExcavatorDestinationAssigner> job;
    Ref<StoneHolderTrigger> pile;
    Ref<ExcavatorMission> hud;
    Ref<Object> pileMarker, dropMarker;
};

// Only the pile marker starts visible. The two display panels start the wrong way round for a
// stone job, so the closing frame, in which the components start up, has to swap them because
// SandMission is false.
StoneJob makeStoneJob(int total) {
    StoneJob s;
    s.pileMarker = Levels::panel("PileMarker", true);
    s.dropMarker = Levels::panel("DropMarker");
    Object& o = Object::create("StoneJob");
    s.job = o.addWith<ExcavatorDestinationAssigner>([&](ExcavatorDestinationAssigner& a) {
        a.totalStones = total;
        a.SandMission = false;
        a.ExcavatorPoints = {s.pileMarker, s.dropMarker};
    });
    Object& pile = Object::create("Pile");
    // The pile's position matters to the reset test, which expects a stone to reappear two units
    // above it.
    pile.transform().setPosition(Vec3(5, 1, 0));
    s.pile = pile.add<StoneHolderTrigger>();
    Object& hud = Object::create("ExcavatorHud");
    s.hud = hud.addWith<ExcavatorMission>([&](ExcavatorMission& m) {
        m.stonesDropped = Levels::text("stonesDropped");
        m.totalStones = Levels::text("totalStones");
        m.StonePanel = Levels::panel("StonePanel");
        m.SandPanel = Levels::panel("SandPanel", true);
    });
    runtime::frame(0.02f);
    return s;
}

TEST_F(Levels, TheStoneJobAlternatesItsMarkersCountsDropsAndWinsOnce) {
    GameManager& gm = makeHub();
    makeSwitcher(1, 10);
    // This flag belongs to the class, not to an instance, so the test sets it instead of relying
    // on what an earlier test left behind.
    MenuManager::cargoDelivery = true;
    makeLevel(1, [](LevelData& d) {
        d.stonesDropped = 0;
        d.totalStones = 2;
    });
    StoneJob s = makeStoneJob(2);
    EXPECT_TRUE(s.hud->StonePanel->activeSelf());
    EXPECT_FALSE(s.hud->SandPanel->activeSelf());

    // A bucket touches the pile: the drop marker shows and the pile waits for the unload.
    Object& bucket = Object::create("Bucket");
    // The pile knows a bucket by this component, so the collider's object must carry it for the
    // scoop to count.
    bucket.add<ExcuvatorSandPart3>();
    auto& claw = bucket.addWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    // The handler is called directly, so no physics step or real overlap is needed.
    s.pile->onTriggerEnter(claw);
    EXPECT_FALSE(s.pile->canTrigger);
    EXPECT_FALSE(s.pileMarker->activeSelf());
    EXPECT_TRUE(s.dropMarker->activeSelf());
    // The marker is turned back on by hand as a probe: a second scoop that was accepted would hide
    // it again.
    s.pileMarker->setActive(true);
    s.pile->onTriggerEnter(claw);
    EXPECT_TRUE(s.pileMarker->activeSelf()) << "a second scoop before unloading changes nothing";

    // Unloading makes the pile usable again and raises the count to 1 of 2, which is not yet a
    // win. The next drop reaches the total.
    s.job->stoneDropped();
    EXPECT_TRUE(s.pile->canTrigger);
    EXPECT_EQ(s.hud->stonesDropped->text, "1");
    EXPECT_EQ(s.hud->totalStones->text, "2");
    EXPECT_FALSE(gm.win);
    s.job->stoneDropped();
    EXPECT_TRUE(s.job->won());
    EXPECT_TRUE(gm.win);
    // The win flag is set at once, while the screen follows after a delay that these 3.2 seconds
    // cover.
    seconds(3.2f);
    EXPECT_TRUE(gm.WinScreen->activeSelf());
}

TEST_F(Levels, InTheOpenWorldStonesAfterTheLastDoNotWinTheJobAgain) {
    GameManager& gm = makeHub();
    gm.openworld = true;
    Object::create("Missions").add<openWorldMissionsManager>();
    StoneJob s = makeStoneJob(1);
    s.job->stoneDropped();
    ASSERT_TRUE(s.job->won());
    // The win has already logged errors of its own, so later drops are measured against this count
    // and not against zero.
    const int afterWin = log::errorCount();  // the open world's job end reports itself until it is built
    for (int i = 0; i < 3; ++i) s.job->stoneDropped();
    // One winning stone and three more give 4: the counter is not capped at the total of 1.
    EXPECT_EQ(s.job->StonesCounter, 4) << "later stones still count";
    EXPECT_EQ(log::errorCount(), afterWin) << "but end no job";
    // The errors expected here are cleared so that they do not show up in a later test's count.
    log::resetErrorCount();
}

TEST_F(Levels, AStoneFallingIntoAResetHolderDropsBackOnThePile) {
    makeHub();
    StoneJob s = makeStoneJob(3);
    s.pile->StoneResetTrigger = true;
    Object& stone = Object::create("Stone");
    stone.tag = "Stones";
    stone.transform().setPosition(Vec3(9, -4, 9));
    Ref<Rigidbody> rb = stone.addWith<Rigidbody>([](Rigidbody& b) { b.useGravity = false; });
    auto& c = stone.add<SphereCollider>();
    s.pile->onTriggerEnter(c);
    // The stone came from (9, -4, 9). The pile stands at (5, 1, 0), and the stone is put two units
    // above it, at (5, 3, 0).
    EXPECT_NEAR(glm::distance(stone.transform().position(), Vec3(5, 3, 0)), 0, 1e-4f);
    // The body must stay non-kinematic, or the stone would hang in the air instead of falling onto
    // the pile.
    EXPECT_FALSE(rb->isKinematic);

    Object& dropArea = Object::create("Drop");
    Ref<ExcavatorTrigger> area = dropArea.add<ExcavatorTrigger>();
    Object& other = Object::create("Rock");
    auto& plain = other.add<SphereCollider>();
    // The rock has a collider but not the Stones tag, and the tag decides whether the drop area
    // counts it.
    area->onTriggerEnter(plain);
    EXPECT_EQ(s.job->StonesCounter, 0) << "only stones count";
    area->onTriggerEnter(c);
    EXPECT_EQ(s.job->StonesCounter, 1);
}

TEST_F(Levels, ThePalletGoesOnTheForksAndDownAtTheDropOff) {
    makeHub();
    makeLevel(1, [](LevelData& d) {
        d.totalBoxes = 1;
        d.boxesPlaced = 0;
    });
    Object& lifter = Object::create("Forklift");
    Ref<LifterController> fork = lifter.add<LifterController>();
    Object& points = Object::create("Points");
    Ref<DestinationPickupAssigner> seq = points.addWith<DestinationPickupAssigner>([&](DestinationPickupAssigner& a) {
        a.points = {panel("PalletPoint", true), panel("DropPoint")};
    });
    Object& hudO = Object::create("ForkHud");
    Ref<ForliftMission> hud = hudO.addWith<ForliftMission>([&](ForliftMission& m) {
        m.boxesPlaced = text("placed");
        m.totalBoxes = text("total");
    });
    runtime::frame(0.02f);

    Object& pallet = Object::create("Pallet");
    pallet.transform().setPosition(Vec3(0, 0, 3));
    Ref<forkliftTrigger> trig = pallet.add<forkliftTrigger>();
    auto& palletBox = pallet.addWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    // The colliders listed here are the ones switched off when the pallet is put down.
    trig->triggers = {Ref<Collider>(&palletBox)};
    Object& forks = Object::create("ForkTrigger", &lifter);
    forks.tag = "ForkTrigger";
    auto& forksBox = forks.add<BoxCollider>();
    Object& drop = Object::create("DropOff");
    drop.tag = "DropOff";
    drop.transform().setPosition(Vec3(20, 0, 4));
    auto& dropBox = drop.add<BoxCollider>();

    // The drop-off is tried first on purpose: with canCarry still true nothing is being carried,
    // so the pallet must not be placed.
    trig->onTriggerEnter(dropBox);
    EXPECT_EQ(pallet.parent().tryGet(), nullptr) << "with the forks free the drop-off does nothing";
    trig->onTriggerEnter(forksBox);
    EXPECT_EQ(pallet.parent().tryGet(), &forks);
    EXPECT_FALSE(fork->canCarry);
    // Picking up advances the sequence from the pallet point to the drop point, so the guidance
    // changes while the load is on the forks.
    EXPECT_EQ(seq->counter, 1);

    // The pallet is turned after it was attached, so the later check can tell its own rotation
    // from that of the drop-off, which is unrotated.
    pallet.transform().setRotation(euler(0, 30, 0));
    trig->onTriggerEnter(dropBox);
    EXPECT_EQ(pallet.parent().tryGet(), nullptr);
    EXPECT_NEAR(glm::distance(pallet.transform().position(), Vec3(20, 0, 4)), 0, 1e-4f);
    EXPECT_NEAR(pallet.transform().eulerAngles().y, 30, 1e-3f) << "it keeps the rotation it had on the forks";
    EXPECT_TRUE(fork->canCarry);
    // With its collider off, a delivered pallet can no longer set off the trigger and be picked up
    // again.
    EXPECT_FALSE(palletBox.enabled());
    EXPECT_EQ(hud->boxesPlaced->text, "1");
    EXPECT_EQ(hud->totalBoxes->text, "1");
}

TEST_F(Levels, AFireIsCountedOnceAfterItsStrengthDropsBelowZero) {
    makeHub();
    LevelData& level = makeLevel(1, [](LevelData& d) { d.toExtinguish = 2; });
    Object& hudO = Object::create("FireHud");
    Ref<fireTruckMission> hud = hudO.addWith<fireTruckMission>([&](fireTruckMission& m) {
        m.extinguished = text("out");
        m.totalCars = text("total");
    });
    Object& f = Object::create("Fire");
    Object& flames = Object::create("Flames", &f);
    Ref<ParticleSystem> ps = flames.addWith<ParticleSystem>([](ParticleSystem& p) { p.rateOverTime = 40; });
    Ref<Fire> fire = f.addWith<Fire>([&](Fire& fi) { fi.fireParticleSystems = {ps}; });
    runtime::frame(0.02f);
    EXPECT_EQ(hud->totalCars->text, "2");

    // Strength starts at 1. A hit of 0.5 leaves 0.5, so the emission is 40 * 0.5 = 20 and the call
    // returns false, as the fire still burns.
    EXPECT_FALSE(fire->TryExtinguish(0.5f));
    EXPECT_FLOAT_EQ(ps->rateOverTime, 20);
    // The second hit brings the strength to exactly 0. The call already returns true, but counting
    // needs a value below 0, so the return value and the level's counter disagree until the next
    // hit.
    EXPECT_TRUE(fire->TryExtinguish(0.5f));
    EXPECT_FLOAT_EQ(ps->rateOverTime, 0) << "at exactly 0 it shows no flames";
    EXPECT_EQ(level.extinguishedCounter, 0) << "but is counted only at the next hit";
    EXPECT_TRUE(fire->TryExtinguish(0.1f));
    EXPECT_EQ(level.extinguishedCounter, 1);
    EXPECT_EQ(hud->extinguished->text, "1");
    // Further hits keep returning true without raising the counter, so a caller may go on spraying
    // a fire that is out.
    EXPECT_TRUE(fire->TryExtinguish(0.1f));
    EXPECT_EQ(level.extinguishedCounter, 1) << "a fire that is out does not count twice";
}

TEST_F(Levels, TheCraneAssignerShowsTheActivePointAndWinsWithNoneLeft) {
    GameManager& gm = makeHub();
    makeSwitcher(1, 10);
    MenuManager::cargoDelivery = true;
    Object& o = Object::create("CraneJob");
    // The object is inactive while it is being set up, so the assigner sees its points and counter
    // when it is activated.
    o.setActive(false);
    Ref<CraneDestinationAssigner> assigner = o.addWith<CraneDestinationAssigner>([&](CraneDestinationAssigner& a) {
        a.PickUppoints = {panel("P0", true), panel("P1", true)};
        a.counter = 1;
    });
    o.setActive(true);
    // With the counter at 1, activation has to hide point 0 and show point 1, although both
    // started visible.
    EXPECT_FALSE(assigner->PickUppoints[0]->activeSelf());
    EXPECT_TRUE(assigner->PickUppoints[1]->activeSelf());
    EXPECT_FALSE(gm.win);
    // A counter of 2 equals the number of points, so there is no next point to show and the job is
    // won.
    assigner->counter = 2;
    assigner->nextDestination();
    EXPECT_TRUE(gm.win);
}

}  // namespace
}  // namespace levels_test
