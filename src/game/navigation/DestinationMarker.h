#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// A 3D destination marker that stays readable from afar: it grows with the distance to the camera (up to
/// `maxDistance`) and faces the camera.
class DestinationMarker : public hy::Component {
public:
    hy::Ref<hy::Object> cameraTransform;
    float maxDistance = 10;  ///< metres
    float minScale = 0.5f;
    float maxScale = 2;
    /// The scale at a distance from the camera.
    float scaleAt(float distance) const;
    void onStart() override;
    void onLateUpdate() override;
};
