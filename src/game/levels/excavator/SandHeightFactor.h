#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

/// How far the sand pile sinks per scoop, in local units.
class SandHeightFactor : public hy::Component {
public:
    static inline hy::Ref<SandHeightFactor> instance;
    float DecreaseBy = 0.1f;
    void onEnable() override { instance = this; }
};
