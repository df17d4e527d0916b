#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Data on the high-jump landing trigger.
class HighJumpTrigger : public hy::Component {
public:
    /// The vehicle has touched the ground after the jump.
    bool hasTouchedGround = false;
};
