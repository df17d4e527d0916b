#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The tow job's area (the fields the level flow uses so far).
class towArea : public hy::Component {
public:
    static inline hy::Ref<towArea> instance;
    /// The level uses tow truck 3.
    bool towTruck3 = false;
    void onEnable() override { instance = this; }
};
