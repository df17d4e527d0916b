#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// On a button: hides the button's hint gesture when the button goes away.
class HighlightedScript : public hy::Component {
public:
    hy::Ref<hy::Object> Gesture;
    void onDisable() override;
};
