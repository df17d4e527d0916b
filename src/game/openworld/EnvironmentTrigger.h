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

/// Data on a scenery border trigger: which scenery it switches to.
class EnvironmentTrigger : public hy::Component {
public:
    bool CityTrigger = false;
    bool CountrySideTrigger = false;
};
