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
namespace Tormund::Wayline {
class MapIcon;
}

/// The minimap's companion (may be absent).
class CustomMinimapUpdateCalculations : public hy::Component {
public:
    static inline hy::Ref<CustomMinimapUpdateCalculations> instance;
    /// Test mode: the first-visit preference is reset.
    bool Test = false;
    hy::Ref<hy::Object> MinimapTut;
    /// Its first child is the job-selection hint.
    hy::Ref<hy::Object> TutMissionSelection;
    hy::Ref<hy::Object> BuildRoute;
    /// Hidden when a job icon is tapped.
    hy::Ref<hy::Object> TutMissionSelection2;
    /// Icons kept upright and at a constant size; their map container is `mainParent`.
    hy::List<hy::Ref<Tormund::Wayline::MapIcon>> MinimapIcons;
    hy::Ref<hy::Object> mainParent;
    /// Recalculates the scale and rotation of the minimap icons that turn with the player.
    void CalculateIconPosandRot();
    void onEnable() override;
    void onDisable() override;
};
