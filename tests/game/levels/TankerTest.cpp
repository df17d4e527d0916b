// The oil tanker's filling scene at a stop and its finish cut-scene.
#include "LevelsFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/finishAnimationController.h"
#include "game/levels/tanker/FillingTanker.h"

namespace levels_test {
namespace {

// Each test gets a fresh instance from gtest, so these materials belong to one test and can be
// compared by pointer. makeScene leaves the tanker ready but idle. The test then switches the
// scene object on, which starts the run, and reads progress from the cylinder's texture offset and
// the level's destination counter.
struct Filling : Levels {
    MaterialPtr body = Material::create("Body"), trim = Material::create("Trim"), oil = Material::create("Oil"),
                cylinder = Material::create("Cylinder");

    /// A tanker body with `slots` materials and a filling scene for it, switched off.
    FillingTanker& makeScene(bool filling, int slots) {
        Object& tank = Object::create("Tank");
        auto& r = tank.add<MeshRenderer>();
        std::vector<MaterialPtr> mats{body};
        // The trim slot is the one the scene replaces with the oil material, so leaving it out
        // gives the single-material case.
        if (slots > 1) mats.push_back(trim);
        r.setSharedMaterials(mats);
        Object& o = Object::create("Filling");
        // Inactive before the component is added, so nothing runs until a test has taken its
        // references and calls setActive(true).
        o.setActive(false);
        return o.addWith<FillingTanker>([&](FillingTanker& f) {
            f.loadingGas = filling;
            f.oilTankerMat = oil;
            f.CylinderTex = cylinder;
            f.tanker = tank.ref();
            f.Camera = panel("FillCamera");
        });
    }
    // The vector packs the texture scale in x and y and the offset in z and w, so z is the
    // horizontal scroll the tests read.
    static Vec4 offsetOf(const MaterialPtr& m) { return m->getVector("_MainTex_ST"); }
};

TEST_F(Filling, FillingRunsFiveSecondsThenTheLevelMovesOnByOne) {
    GameManager& gm = makeHub();
    LevelData& level = makeLevel(3);
    // Puts the counter at 1 before the scene starts, so the 2 checked later comes from the scene's
    // own single step.
    level.NextDestination();
    FillingTanker& f = makeScene(true, 2);
    auto r = f.tanker->get<Renderer>();
    f.object().setActive(true);
    EXPECT_TRUE(f.Camera->activeSelf());
    EXPECT_EQ(r->sharedMaterials()[1], oil) << "the second slot shows the oil level";
    seconds(2.5f);
    EXPECT_TRUE(f.tempFill);
    // The offset moves 0.1 a second, so 2.5 s gives -0.25; the tolerance of 0.03 allows about 0.3
    // s of scroll.
    EXPECT_NEAR(offsetOf(cylinder).z, -0.25f, 0.03f) << "filling shows a negative offset";
    EXPECT_EQ(level.DestinationCounter, 1);
    // This brings the run to 5.2 s, just past its five-second end.
    seconds(2.7f);
    EXPECT_FALSE(f.tempFill);
    EXPECT_EQ(level.DestinationCounter, 2) << "one step on, exactly";
    EXPECT_FALSE(f.Camera->activeSelf());
    EXPECT_EQ(r->sharedMaterials()[0], body) << "the saved first material is back";
    EXPECT_EQ(r->sharedMaterials()[1], oil);
    // A further second after the end shows that the step is not repeated on later frames.
    seconds(1);
    EXPECT_EQ(level.DestinationCounter, 2);
    (void)gm;
}

TEST_F(Filling, EmptyingRunsFromHalfDownAndStandsStillAtTimeScaleZero) {
    makeHub();
    LevelData& level = makeLevel(3);
    FillingTanker& f = makeScene(false, 2);
    f.object().setActive(true);
    // The start value is set by the activation itself, before any frame has run.
    EXPECT_FLOAT_EQ(f.xOffset, 0.5f);
    seconds(1);
    // One second at 0.1 a second takes 0.5 down to 0.4.
    EXPECT_NEAR(offsetOf(cylinder).z, 0.4f, 0.03f);
    time::setTimeScale(0);
    const float held = f.xOffset;
    // A scroll on unscaled time would lose another 0.3 here.
    seconds(3);
    EXPECT_FLOAT_EQ(f.xOffset, held) << "the scroll follows the game's time";
    time::setTimeScale(1);
    // With the first second this makes 5.2 s of game time; the held stretch does not count towards
    // the five.
    seconds(4.2f);
    EXPECT_FALSE(f.tempFill);
    EXPECT_EQ(level.DestinationCounter, 1);
}

TEST_F(Filling, ASingleMaterialTankerKeepsItsMaterialAndStillFinishes) {
    makeHub();
    LevelData& level = makeLevel(2);
    FillingTanker& f = makeScene(true, 1);
    f.object().setActive(true);
    seconds(5.3f);
    auto r = f.tanker->get<Renderer>();
    // An assert, because the next line indexes the list. The size of one also shows that no oil
    // slot was added.
    ASSERT_EQ(r->sharedMaterials().size(), 1u);
    EXPECT_EQ(r->sharedMaterials()[0], body);
    EXPECT_EQ(level.DestinationCounter, 1);
}

struct FinishCutScene : Levels {
    /// A level ending in the cut-scene with `points` camera points, and the hub's cut-scene object.
    finishAnimationController& makeCutScene(GameManager& gm, LevelData& level, int points) {
        level.endCutScene = true;
        level.starttarget = panel("Start", true);
        level.endTarget = panel("End", true);
        level.endTarget->transform().setPosition({0, 0, 20});
        // Point i stands at x = 3i, so four points lie at 0, 3, 6 and 9, each with its own 0.1 s
        // entry in delayCamera.
        for (int i = 0; i < points; ++i) {
            level.CameraPos.push_back(panel("CameraPoint" + std::to_string(i), true));
            level.CameraPos.back()->transform().setPosition({float(i) * 3, 5, 0});
            level.delayCamera.push_back(0.1f);
        }
        Object& o = Object::create("finishAnimationController");
        o.setActive(false);
        auto& f = o.addWith<finishAnimationController>([&](finishAnimationController& c) {
            c.Camera = panel("CutCamera");
            // Five empty slots, more than the three or four camera points the tests put in the
            // level. At 0.5 s of travel and 0.1 s of delay, four points come to 2.4 s, which fits
            // the three seconds the filling test waits.
            for (int i = 0; i < 5; ++i) {
                c.CameraPos.push_back({});
                c.targetPositions.push_back({});
                c.delayTimes.push_back(0);
                c.timeToReachTargets.push_back(0.5f);
            }
            c.CylinderTex = Material::create("Cylinder");
        });
        // The hub holds the still inactive object, and the level's end sequence later switches it
        // on.
        gm.finishAnimationController = o.ref();
        return f;
    }
    // The members are references, so the names a test unpacks from it refer to the live scene
    // objects and not to copies.
    struct Ending {
        GameManager& gm;
        LevelData& level;
        finishAnimationController& cutScene;
    };
    /// An oil-tanker level 1 with the player's vehicle, ending in the cut-scene with `points` camera points.
    Ending tankerEnding(int points) {
        MenuManager::oilTanker = true;
        GameManager& gm = makeHub();
        gm.Player = panel("Player", true);
        LevelData& level = makeLevel(1);
        // Braced initialisers are evaluated left to right, and the cut-scene comes last because it
        // is built from the hub and the level.
        return {gm, level, makeCutScene(gm, level, points)};
    }
};

TEST_F(FinishCutScene, FourCameraPointsLeadToTheFillingAndTheWin) {
    auto [gm, level, f] = tankerEnding(4);
    level.NextDestination();
    level.finishSequence();
    seconds(1.2f);
    EXPECT_TRUE(f.object().activeSelf()) << "the end sequence switches the cut-scene on after a second";
    seconds(0.2f);
    EXPECT_FALSE(gm.Player->activeSelf()) << "the player's vehicle is hidden";
    EXPECT_TRUE(f.Camera->activeSelf());
    seconds(3);
    EXPECT_EQ(f.currentIndex, 4);
    EXPECT_TRUE(f.tempFill);
    const float shown = f.CylinderTex->getVector("_MainTex_ST").z;
    // A range, because the moment the emptying began depends on the camera travel before it. A
    // value above 0.2 means it has run for less than three seconds.
    EXPECT_TRUE(shown > 0.2f && shown <= 0.5f) << "emptying runs down from half: " << shown;
    // Longer than a whole five-second run, so the emptying is over whenever it began within the
    // previous wait.
    seconds(5.5f);
    EXPECT_FALSE(f.tempFill);
    EXPECT_FALSE(level.endCutScene);
    EXPECT_TRUE(gm.LevelWon->activeSelf());
    seconds(3.5f);
    EXPECT_TRUE(gm.WinScreen->activeSelf());
}

// The filling depends on the fourth camera point: the same scene with three leaves tempFill false
// and never reaches the win screen.
TEST_F(FinishCutScene, ThreeCameraPointsNeverFill) {
    auto [gm, level, f] = tankerEnding(3);
    level.finishSequence();
    // Longer than the 9.9 s after which the four-point run has emptied the tanker and shown
    // LevelWon.
    seconds(12);
    EXPECT_FALSE(f.tempFill);
    EXPECT_FALSE(gm.WinScreen->activeSelf());
}

}  // namespace
}  // namespace levels_test
