#pragma once
#include "engine/scene/Component.h"

/// The player between on foot and driving (the operations the level flow calls so far).
class DriveVehicle : public hy::Component {
public:
    /// Crouches the on-foot character while `value` is true.
    void Crouch(bool value);
    /// Switches the character's on-foot movement, physics and collider on or off.
    void ComponentsStatus(bool value);
};
