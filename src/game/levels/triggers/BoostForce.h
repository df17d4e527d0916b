#pragma once
#include "engine/scene/Component.h"

namespace hy {
class Collider;
}

/// A boost pad: pushes the player's vehicle along the pad's forward direction.
class BoostForce : public hy::Component {
public:
    /// The impulse applied (set at each entry).
    float forceMagnitude = 10;
    /// The pad's configured impulse, copied from `forceMagnitude` at the first frame.
    float forceMagnitudeOrg = 10;
    /// The full impulse for every vehicle, not only trucks.
    bool PermaForce = false;

    void onStart() override { forceMagnitudeOrg = forceMagnitude; }
    void onTriggerEnter(hy::Collider& other) override;
};
