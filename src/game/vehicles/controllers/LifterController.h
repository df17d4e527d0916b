#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The forklift (the fields the level flow uses so far).
class LifterController : public hy::Component {
public:
    static inline hy::Ref<LifterController> instance;
    hy::Ref<hy::Object> ForkCamera;
    hy::Ref<hy::Object> cameraOrbit;
    void onEnable() override { instance = this; }
};
