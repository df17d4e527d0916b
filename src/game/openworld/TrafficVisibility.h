#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// On a traffic car: whether the traffic system keeps it as the player's (it is not recycled then).
class TrafficVisibility : public hy::Component {
public:
    bool playerMark = false;
};
