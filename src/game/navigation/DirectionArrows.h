#pragma once
#include "engine/scene/Component.h"

/// Registers its object as the hub's direction arrows when enabled.
class DirectionArrows : public hy::Component {
public:
    void onEnable() override;
};
