#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// Puts its object back at the same local position each time it is shown.
class ActivationScript : public hy::Component {
public:
    hy::Vec3 startPos{0};
    void onEnable() override;
};
