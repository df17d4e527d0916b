#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The high-jump job panel.
class HighJumpPanelUI : public hy::Component {
public:
    static inline hy::Ref<HighJumpPanelUI> instance;
    /// The jump distance still counts.
    bool CanincrementLevel = false;
    void onEnable() override { instance = this; }
};
