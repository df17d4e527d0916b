#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Holds the sand-fill animation that an animation's end starts.
class upMovement : public hy::Component {
public:
    hy::Ref<hy::Object> sandFillAnimation;
};
