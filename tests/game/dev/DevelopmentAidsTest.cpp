// The test panel's vehicle swap and spawn points, and the key-driven slide.
#include "../levels/LevelsFixture.h"
#include "engine/input/Input.h"
#include "game/dev/DevelopmentAids.h"
#include "game/openworld/openWorldMissionsManager.h"

namespace dev_test {

using namespace hy;

struct DevelopmentAids : levels_test::Levels {};

TEST_F(DevelopmentAids, NextCarCyclesFromTheSecondAndMakesItThePlayers) {
    GameManager& gm = makeHub();
    Object& board = Object::create("TestPanel");
    auto& test = board.addWith<TestScript>([&](TestScript& t) {
        for (int i = 0; i < 3; ++i) t.Cars.push_back(panel("Car" + std::to_string(i), true));
    });
    for (int expected : {1, 2, 0, 1}) {
        test.NextCar();
        EXPECT_EQ(test.selectedCar, expected);
        EXPECT_EQ(gm.Player, test.Cars[size_t(expected)]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(test.Cars[size_t(i)]->activeSelf(), i == expected);
    }
}

TEST_F(DevelopmentAids, ASpawnPointBeyondTheListChangesNothing) {
    makeHub();
    auto& ow = Object::create("OpenWorld").add<openWorldMissionsManager>();
    openWorldMissionsManager::instance = Ref<openWorldMissionsManager>(ow);
    ow.vehicleSpawnRandom.push_back(panel("Spawn0", true));
    auto& test = Object::create("TestPanel").add<TestScript>();
    test.SpawnArea(1);
    test.SpawnArea(-1);
    EXPECT_EQ(log::errorCount(), 0) << log::lastError();
}

TEST_F(DevelopmentAids, TheSlideWaitsForKAndArrivesAfterItsTime) {
    Object& wall = Object::create("Wall");
    wall.transform().setLocalPosition({1, 0, 0});
    auto& slide = Object::create("Slider").addWith<MoveAtSpecificPoint>([&](MoveAtSpecificPoint& m) {
        m.targetGo = wall.ref();
        m.endPos = {1, 0, 10};
        m.lerpTime = 2;
    });
    seconds(1);
    EXPECT_EQ(wall.transform().localPosition(), Vec3(1, 0, 0)) << "nothing before K";
    input::inject::keyDown(input::Key::K);
    runtime::frame(0.02f);
    input::inject::keyUp(input::Key::K);
    seconds(1);
    EXPECT_GT(wall.transform().localPosition().z, 3);
    seconds(1.5f);
    EXPECT_NEAR(wall.transform().localPosition().z, 10, 1e-4f);
    EXPECT_TRUE(slide.keyHitBool);
}

}  // namespace dev_test
