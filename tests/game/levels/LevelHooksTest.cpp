// The open-world job's start trigger and the crane object it hides, the single-player filter, and the
// hooks that animations call at their end.
#include "LevelsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/CraneObject.h"
#include "game/levels/excavator/animationEnd.h"
#include "game/levels/excavator/upMovement.h"
#include "game/levels/isSinglePlayer.h"
#include "game/levels/onAnimationComplete.h"
#include "game/levels/towArea.h"
#include "game/levels/triggers/StartLevelTrigger.h"
#include "game/openworld/PreLevelStart.h"
#include "game/openworld/openWorldMissionsManager.h"

namespace levels_test {
namespace {

struct LevelHooks : Levels {
    /// An open-world hub with its blank screen, its character and a job waiting to start.
    struct Job {
        GameManager* gm;
        Ref<Object> level;
        openWorldMissionsManager* jobs;
    };
    // Adds what makeHub leaves out: the blank screen and the character. The job's level starts
    // switched off, so finding it on later means that the job has started. The trigger is given no
    // reference to any of this; it has to reach the job through the hub and the components created
    // here.
    Job makeJob() {
        GameManager& gm = makeHub();
        gm.blankScreen = panel("blankScreen");
        gm.character = panel("character", true);
        Ref<Object> level = panel("JobLevel");
        Object::create("PreLevelStart").addWith<PreLevelStart>([&](PreLevelStart& p) { p.level = level; });
        auto& jobs = Object::create("Missions").add<openWorldMissionsManager>();
        return {&gm, level, &jobs};
    }
};

TEST_F(LevelHooks, TheWalkerStartsTheJobOnceAndTheCraneObjectIsHiddenMeanwhile) {
    // The crane object has to exist before the trigger does, because the trigger hides it at the
    // moment it is enabled.
    Object& crane = Object::create("Crane");
    crane.add<CraneObject>();
    Job job = makeJob();
    Object& t = Object::create("StartTrigger");
    auto& trigger = t.add<StartLevelTrigger>();
    EXPECT_FALSE(crane.activeSelf()) << "the trigger hides the crane object when it is enabled";

    // The handler is called directly, without a physics step, so the visitor's tag alone decides
    // what happens.
    trigger.onTriggerEnter(visitor("Player"));
    EXPECT_TRUE(t.activeSelf()) << "a walking trigger ignores vehicles";
    EXPECT_FALSE(job.level->activeSelf());

    // Starting the job does everything in this one call: the trigger switches itself off, the
    // level and the blank screen go on, and the character is hidden. No frame has to run in
    // between.
    trigger.onTriggerEnter(visitor("character"));
    EXPECT_FALSE(t.activeSelf());
    EXPECT_TRUE(job.level->activeSelf());
    EXPECT_TRUE(job.gm->blankScreen->activeSelf());
    EXPECT_FALSE(job.gm->character->activeSelf());
    EXPECT_TRUE(job.jobs->tempCharcOff);

    // The level definition brings the crane object back when its level object goes off.
    Object& lo = Object::create("Level");
    lo.add<LevelData>();
    // Hidden again after the level definition was added, so that only switching the level object
    // off can account for the crane being visible at the end.
    crane.setActive(false);
    lo.setActive(false);
    EXPECT_TRUE(crane.activeSelf());
}

TEST_F(LevelHooks, ADrivingTriggerStartsTheJobForThePlayerVehicleAndHoldsIt) {
    Job job = makeJob();
    Object& car = Object::create("PlayerVehicle");
    Ref<Rigidbody> rb = car.add<Rigidbody>();
    job.gm->Player = car.ref();
    Object& t = Object::create("StartTrigger");
    // A trigger reacts to the walker by default, as the test above relies on, so a driving trigger
    // needs the one flag cleared as well as the other set.
    auto& trigger = t.addWith<StartLevelTrigger>([](StartLevelTrigger& s) {
        s.characterTrigger = false;
        s.vehicleTrigger = true;
    });
    trigger.onTriggerEnter(visitor("character"));
    trigger.onTriggerEnter(visitor("Traffic"));
    EXPECT_TRUE(t.activeSelf()) << "neither the walker nor traffic starts a driving job";
    EXPECT_FALSE(job.level->activeSelf());
    EXPECT_FALSE(rb->isKinematic);

    // This visitor is a separate object without a body. The body that becomes kinematic belongs to
    // gm.Player, so the trigger holds the hub's vehicle and not whatever touched it.
    trigger.onTriggerEnter(visitor("Player"));
    EXPECT_FALSE(t.activeSelf());
    EXPECT_TRUE(job.level->activeSelf());
    EXPECT_TRUE(job.gm->blankScreen->activeSelf());
    EXPECT_TRUE(job.gm->character->activeSelf()) << "the character is already in the vehicle";
    EXPECT_TRUE(job.jobs->tempCharcOff);
    EXPECT_TRUE(rb->isKinematic);
}

TEST_F(LevelHooks, SinglePlayerObjectsGoOffInDragRacesAndInOnlinePlay) {
    // The objects stay only in single-player with neither drag-race flag set. Each of the other
    // rows differs from the first in exactly one flag, so each condition is shown to be enough by
    // itself.
    struct Case {
        bool singlePlayer, career, quickMatch, kept;
    } cases[] = {{true, false, false, true},
                 {true, true, false, false},
                 {true, false, true, false},
                 {false, false, false, false}};
    GameManager& gm = makeHub();
    for (const Case& c : cases) {
        gm.SinglePlayer = c.singlePlayer;
        MenuManager::DragRaceCareer = c.career;
        MenuManager::DragRaceQuickMatch = c.quickMatch;
        // New objects for each row, since a filter that has switched its objects off would leave
        // nothing to observe in the next one.
        Ref<Object> a = panel("A", true), b = panel("B", true);
        Object& o = Object::create("Filter");
        // Kept off while the list is filled, so the filter first runs at setActive(true), with its
        // objects listed and this row's flags already in place.
        o.setActive(false);
        o.addWith<isSinglePlayer>([&](isSinglePlayer& f) {
            f.allowedObjects.add(a);
            f.allowedObjects.add(b);
        });
        o.setActive(true);
        EXPECT_EQ(a->activeSelf(), c.kept) << c.singlePlayer << c.career << c.quickMatch;
        EXPECT_EQ(b->activeSelf(), c.kept) << c.singlePlayer << c.career << c.quickMatch;
    }
    clearModes();
}

TEST_F(LevelHooks, TheWinHookWinsTheLevelAndTheSandHookShowsTheTowAreasAnimation) {
    GameManager& gm = makeHub();
    makeSwitcher(1, 10);
    auto& hooks = Object::create("Bucket").add<animationEnd>();
    // The hook is called three times as the scene grows: without a tow area, with a tow area
    // lacking upMovement, and with both. Only the last call has something to show, and the first
    // two must pass quietly.
    hooks.SandFillAnimation();  // no tow area: nothing to show, nothing breaks

    Object& area = Object::create("TowArea");
    area.add<towArea>();
    hooks.SandFillAnimation();  // a tow area without the holder
    Ref<Object> fill = panel("SandFill");
    area.addWith<upMovement>([&](upMovement& u) { u.sandFillAnimation = fill; });
    hooks.SandFillAnimation();
    EXPECT_TRUE(fill->activeSelf());

    // Set only after makeHub, which expects no mode flag while the hub starts.
    MenuManager::cargoDelivery = true;
    EXPECT_FALSE(gm.win);
    hooks.WinLevel();
    EXPECT_TRUE(gm.win);
    EXPECT_TRUE(gm.LevelWon->activeSelf());
    // LevelWon shows at once, but the win screen follows about 3 s later, so the frames have to
    // run past that delay.
    seconds(3.2f);
    EXPECT_TRUE(gm.WinScreen->activeSelf());
}

TEST_F(LevelHooks, TheAnimationEventReceiverSwitchesItsOwnObjectOff) {
    Object& parent = Object::create("Overlay");
    Object& o = Object::create("QuickBlack");
    o.setParent(&parent);
    auto& hook = o.add<onAnimationComplete>();
    hook.ChangeLoadingScreen();  // no loading screen in this scene
    // Only the object that carries the hook goes off. Its parent must stay on, or everything else
    // under the overlay would vanish with it.
    hook.disableObject();
    EXPECT_FALSE(o.activeSelf());
    EXPECT_TRUE(parent.activeSelf());
}

}  // namespace
}  // namespace levels_test
