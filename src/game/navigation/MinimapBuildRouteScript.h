#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Button;
}

/// Makes a map icon a button that asks the full-map screen for a route to it.
class MinimapBuildRouteScript : public hy::Component {
public:
    hy::Ref<hy::Button> _button;
    void BuildRoute();
    void onStart() override;
};
