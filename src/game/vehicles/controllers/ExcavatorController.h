#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The excavator boom (the fields the level flow uses so far).
class ExcavatorController : public hy::Component {
public:
    static inline hy::Ref<ExcavatorController> Static;
    void onEnable() override { Static = this; }
};
