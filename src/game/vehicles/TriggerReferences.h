#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// On each door-handle trigger: the vehicle it belongs to and its side.
class TriggerReferences : public hy::Component {
public:
    /// The vehicle.
    hy::Ref<hy::Object> parentObject;
    /// True for the right-hand handle, false for the left (driver's) one.
    bool sittingSide = false;
};
