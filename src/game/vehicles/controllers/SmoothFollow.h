#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// A plain follow camera: keeps `distance` behind and `height` above `target`, easing its heading and
/// height toward the target's, and looks at it.
class SmoothFollow : public hy::Component {
public:
    hy::Ref<hy::Object> target;
    float distance = 10;
    float height = 5;
    /// How fast heading and height follow, per second; 0 never follows after placing.
    float rotationDamping = 0;
    float heightDamping = 0;
    void onLateUpdate() override;
};
