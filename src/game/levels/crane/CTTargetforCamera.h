#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// What the crane's camera looks at, for scene wiring.
class CTTargetforCamera : public hy::Component {
public:
    static inline hy::Ref<CTTargetforCamera> instance;
    hy::Ref<hy::Object> targetforCamera;
    void onEnable() override { instance = this; }
};
