#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "kits/traffic/JunctionBox.h"

class TrafficSignals;
namespace hy::traffic {
class TrafficSystem;
}

/// A junction's lights: its heads take turns, one at a time, through red and yellow, green, yellow and
/// back to red, so that at most one approach is away from red at any moment. Between one head's red and
/// the next one's green every approach stands at red for `clearance` seconds, and longer, up to `boxWait`,
/// while the junction's box is not clear.
class TrafficJunction : public hy::Component {
public:
    /// The heads in the order they take their turns.
    hy::List<hy::Ref<TrafficSignals>> signals;
    /// The head whose turn is running.
    int i = 0;
    /// Seconds from one head's red to the next head's green (at least 1): the time a car that came in on the
    /// last green takes to cross; the junction's size decides it.
    float clearance = 2;
    /// Seconds more, at most, that the next head waits at red while something is in `box` (0: it does not).
    float boxWait = 0;
    /// The ground the junction's ways cross, and the traffic whose cars may be in it; empty: nothing is
    /// waited for.
    hy::traffic::JunctionBox box;
    hy::Ref<hy::traffic::TrafficSystem> traffic;

    /// Runs head `i`'s turn, then starts the next head's.
    hy::Routine SignalHandler();
    /// Hides every head's player collider for 4 s.
    hy::Routine TempOFF();
    hy::Routine WaitAndPrint(float waitTime);

    void onStart() override;
};
