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

/// The first load a crane level lifts.
class firstPickable : public hy::Component {
public:
    static inline hy::Ref<firstPickable> instance;
    hy::Ref<hy::Object> firstpickable;
    void onEnable() override { instance = this; }
};
