#pragma once
#include <cstdint>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The traffic-system kit's seat-time camera settings: the vehicle it looks at, its distances and the
/// vehicle's view points.
class VehicleCamera : public hy::Component {
public:
    hy::Ref<hy::Object> target;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    uint32_t lineOfSightMask = 0;
    hy::List<hy::Ref<hy::Object>> cameraSwitchView;
    int Switch = 0;
    float yVelocity = 0;
    float xVelocity = 0;

    /// Distance along `direction` from `target` to the first hit on `lineOfSightMask`, at most
    /// `distance`.
    float AdjustLineOfSight(hy::Vec3 target, hy::Vec3 direction);
};
