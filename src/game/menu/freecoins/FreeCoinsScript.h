#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

/// The hourly free coins: the wait runs against the device clock from the stored moment "SavedDate".
class FreeCoinsScript : public hy::Component {
public:
    /// The remaining time as text.
    std::string Timerr;
    /// Seconds left.
    int64_t RemaningTime = 0;
    /// The hourly coins can be collected.
    bool RewardBool = false;

    /// Starts the hour again from now.
    void GetReward();
    void onStart() override;

private:
    hy::Routine countdown();
    hy::RoutineId running_;
};
