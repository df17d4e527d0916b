#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The win screen's coin panel: adds the level reward to the wallet when shown and counts it up.
class CoinsSettings : public hy::Component {
public:
    static inline hy::Ref<CoinsSettings> instance;
    int levelGold = 2000;
    int startValue = 0;
    int targetValue = 0;
    hy::Ref<hy::Object> Reward2xPanel;
    hy::Ref<hy::Object> NormalPanel;
};
