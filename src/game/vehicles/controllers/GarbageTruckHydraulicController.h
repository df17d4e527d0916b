#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The crane holder of the hydraulic garbage truck (the fields the level flow uses so far).
class GarbageTruckHydraulicController : public hy::Component {
public:
    static inline hy::Ref<GarbageTruckHydraulicController> Instance;
    void onStart() override { Instance = this; }
};
