// A path car held at a stop moves off only once nothing is touching it, trying again every three seconds.
#include "game/levels/LevelsFixture.h"
#include "game/traffic/TrafficController.h"

namespace levels_test {
namespace {

TEST_F(Levels, APathCarHeldByAContactTriesToMoveOffEveryThreeSecondsUntilItIsClear) {
    Object& o = Object::create("PathCar");
    auto& car = o.add<TrafficController>();
    car.Colliding = true;
    car.ApplyBrakes = true;
    car.stop = true;
    runtime::frame(0.02f);

    car.StartMoving();
    EXPECT_TRUE(car.ApplyBrakes);
    EXPECT_TRUE(car.stop);
    EXPECT_TRUE(car.isInvoking(&TrafficController::StartMoving));
    seconds(3.1f);
    EXPECT_TRUE(car.ApplyBrakes) << "still touching: it waits again";
    EXPECT_TRUE(car.isInvoking(&TrafficController::StartMoving));

    car.Colliding = false;
    seconds(3.1f);
    EXPECT_FALSE(car.ApplyBrakes);
    EXPECT_FALSE(car.stop);
    EXPECT_FALSE(car.isInvoking(&TrafficController::StartMoving));
    EXPECT_EQ(log::errorCount(), 0);
}

}  // namespace
}  // namespace levels_test
