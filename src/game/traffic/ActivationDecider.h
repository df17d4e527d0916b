#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The state the light zones of one approach share: whether the player entered it, and which light the
/// last zone passed stood for.
class ActivationDecider : public hy::Component {
public:
    bool entered = false;
    bool redCrossed = false;
    bool greenCrossed = false;
    bool Boardthree = false;
    hy::List<hy::Ref<hy::Object>> offLights;
    hy::List<hy::Ref<hy::Object>> onlights;

    void onStart() override;
};
