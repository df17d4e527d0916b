#pragma once
#include "engine/scene/Component.h"

namespace hy::traffic {

/// Beside a traffic car: whether the player holds it (the player mark), and whether a camera saw it at the
/// system's last look. A marked car is left where it is: never recycled, cleared or moved by the system.
class Visibility : public Component {
public:
    bool playerMark = false;
    /// Set by the traffic system at each look.
    bool inSight = false;
};

}  // namespace hy::traffic
