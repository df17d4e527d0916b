#pragma once
#include "engine/scene/Component.h"

/// Hides the hub's minimap 0.5 s after its object is shown.
class RemoveMinimap : public hy::Component {
public:
    void onEnable() override;
    void Delay();
};
