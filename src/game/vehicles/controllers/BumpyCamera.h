#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Shakes a camera that rides with the player's vehicle.
class BumpyCamera : public hy::Component {
public:
    hy::Ref<hy::Object> target;
    float smoothSpeed = 0.125f;
    float intensity = 0.2f;
    /// Degrees.
    float rotationIntensity = 1;
    hy::Vec3 initialPosition{0};
    hy::Quat initialRotation{1, 0, 0, 0};
    void onStart() override;
    void onUpdate() override;
};
