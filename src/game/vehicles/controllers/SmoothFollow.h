#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// A chase camera that follows `target` at a distance and height.
class SmoothFollow : public hy::Component {
public:
    hy::Ref<hy::Object> target;
    float distance = 10;
    float height = 5;
};
