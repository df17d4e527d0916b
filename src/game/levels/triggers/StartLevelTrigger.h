#pragma once
#include "engine/scene/Component.h"

namespace hy {
class Collider;
}

/// Starts an open-world job's level when the player walks or drives into it.
class StartLevelTrigger : public hy::Component {
public:
    /// Reacts to the on-foot character.
    bool characterTrigger = true;
    /// Reacts to the player's vehicle.
    bool vehicleTrigger = false;

    void onEnable() override;
    void onTriggerEnter(hy::Collider& other) override;
};
