#pragma once
#include "engine/scene/Component.h"

/// Marks an object that must not exist on a low-memory device: it removes itself there.
class LowDevicesCheck : public hy::Component {
public:
    void onEnable() override;
};
