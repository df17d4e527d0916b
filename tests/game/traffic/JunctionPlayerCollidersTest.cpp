// A junction's heads let the player through for a while: their player colliders go off for four seconds.
#include "game/levels/LevelsFixture.h"
#include "game/traffic/CurrentSignalScript.h"
#include "game/traffic/TrafficJunction.h"
#include "game/traffic/TrafficSignals.h"

namespace levels_test {
namespace {

TEST_F(Levels, AJunctionTurnsItsHeadsPlayerCollidersOffForFourSeconds) {
    Object& jo = Object::create("Junction");
    auto& junction = jo.add<TrafficJunction>();
    std::vector<Ref<Object>> colliders;
    for (int k = 0; k < 2; ++k) {
        Object& head = Object::create("Signal", &jo);
        auto& sig = head.add<TrafficSignals>();
        // The head and its CurrentSignalScript sit on the same object here, linked through CS
        // before the junction is given the head.
        sig.CS = Ref<CurrentSignalScript>(head.add<CurrentSignalScript>());
        sig.playerCollider = panel("PlayerCollider", true);
        colliders.push_back(sig.playerCollider);
        junction.signals.add(Ref<TrafficSignals>(sig));
    }
    junction.signals.add(Ref<TrafficSignals>());  // an empty slot is passed over
    runtime::frame(0.02f);
    // Reads both colliders afresh at each call, in the order the heads were added, so one
    // comparison shows the state of the whole junction.
    auto on = [&] { return std::vector<bool>{colliders[0]->activeSelf(), colliders[1]->activeSelf()}; };

    junction.start(junction.TempOFF());
    EXPECT_EQ(on(), (std::vector<bool>{false, false})) << "off at once";
    // The two waits bracket the end of the pause: at 3.9 seconds the colliders must still be off,
    // and at 4.1 they must be back on.
    seconds(3.9f);
    EXPECT_EQ(on(), (std::vector<bool>{false, false}));
    seconds(0.2f);
    EXPECT_EQ(on(), (std::vector<bool>{true, true})) << "on again after four seconds";

    // Index 1 is the second head, since the empty slot was added last and sits at index 2.
    junction.signals[1]->PlayerCollidersFalse();
    EXPECT_EQ(on(), (std::vector<bool>{true, false})) << "one head alone";
    junction.signals[1]->PlayerCollidersTRUE();
    EXPECT_EQ(on(), (std::vector<bool>{true, true}));
    EXPECT_EQ(log::errorCount(), 0);
}

}  // namespace
}  // namespace levels_test
