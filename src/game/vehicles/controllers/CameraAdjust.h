#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// Chase-camera settings of a vehicle.
class CameraAdjust : public hy::Component {
public:
    hy::Routine AdjustCameraValues();
};
