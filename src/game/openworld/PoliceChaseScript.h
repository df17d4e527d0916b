#pragma once
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

/// The police chase against the player's vehicle; added on getting in, removed on getting out.
class PoliceChaseScript : public hy::Component {
public:
    /// Switches the vehicle's wheel colliders on or off (off while it lies wrecked).
    void getWheelColliders(bool on) {
        for (auto& w : object().getAllInChildren<hy::WheelCollider>(true))
            if (w) w->setEnabled(on);
    }
};
