#pragma once
#include "engine/scene/Component.h"

/// Puts its object into the hub's next free stop-arrow slot when enabled; disabling resets the count.
class RegisterArrow : public hy::Component {
public:
    void onEnable() override;
    void onDisable() override;
};
