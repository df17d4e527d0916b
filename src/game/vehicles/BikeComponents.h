#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/vehicles/CarComponents.h"

namespace hy {
class Object;
}

/// The component set of a door-less bike: its handle, seat, camera views and in-use flag.
class BikeComponents : public hy::Component {
public:
    hy::Ref<hy::Object> handleTrigger;
    hy::Ref<hy::Object> sitPoint;
    CarComponents::CameraViewSetting cameraViewSetting;
    /// In-use flag; cleared while the rider gets on.
    bool driving = true;
};
