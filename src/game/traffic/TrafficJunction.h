#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class TrafficSignals;

/// A junction's lights: its heads take turns, one at a time, through red and yellow, green, yellow and
/// back to red, so that at most one approach is away from red at any moment.
class TrafficJunction : public hy::Component {
public:
    /// The heads in the order they take their turns.
    hy::List<hy::Ref<TrafficSignals>> signals;
    /// The head whose turn is running.
    int i = 0;

    /// Runs head `i`'s turn, then starts the next head's.
    hy::Routine SignalHandler();
    /// Hides every head's player collider for 4 s.
    hy::Routine TempOFF();
    hy::Routine WaitAndPrint(float waitTime);

    void onStart() override;
};
