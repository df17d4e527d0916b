#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Re-centres a map panel on the player's icon.
class MapReAdjust : public hy::Component {
public:
    hy::Ref<hy::Object> mapPanel, playerIcon;
    hy::Vec3 playerIconPos{0};
    hy::Vec3 offset{0};
    /// Centres the panel on the player's icon 0.2 s later.
    void CenterPlayerIcon();
    void Delay();
};
