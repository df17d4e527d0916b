#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// A garbage truck's part controller (the fields the level flow uses so far).
class GarbageTruck2Controller : public hy::Component {
public:
    static inline hy::Ref<GarbageTruck2Controller> instance;
    void onEnable() override { instance = this; }
};
