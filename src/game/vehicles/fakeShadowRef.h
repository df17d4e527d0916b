#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// On a wheel model: the wheel's shadow blob, which gets a collider when a wrecked vehicle loses the wheel.
class fakeShadowRef : public hy::Component {
public:
    hy::Ref<hy::Object> FakeShadow;
};
