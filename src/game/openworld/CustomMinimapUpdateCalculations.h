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

/// The minimap's companion (may be absent).
class CustomMinimapUpdateCalculations : public hy::Component {
public:
    static inline hy::Ref<CustomMinimapUpdateCalculations> instance;
    /// Recalculates the scale and rotation of the minimap icons that turn with the player.
    void CalculateIconPosandRot();
    void onEnable() override { instance = this; }
};
