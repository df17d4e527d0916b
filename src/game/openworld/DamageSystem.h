#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// A roadside prop that can be knocked down.
class DamageSystem : public hy::Component {
public:
    /// True while the prop is knocked down.
    bool isDamaged = false;
    /// Restores the prop to its starting pose and drops it from the hub's list of damaged props.
    void Reset();
};
