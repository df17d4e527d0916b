#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Opens the full map and tracks a chosen route.
class minimapOpen : public hy::Component {
public:
    static inline hy::Ref<minimapOpen> instance;
    /// A route is being followed.
    bool startTracking = false;
    void onEnable() override { instance = this; }
};
