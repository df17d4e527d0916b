#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// On a garbage truck's close-up camera holder: shows the camera of the truck variant in use when it is
/// switched on. The garbage area switches the front and back cameras, the car-transport area `childCamera`.
class childCameraDecider : public hy::Component {
public:
    hy::Ref<hy::Object> GT1Camera;
    hy::Ref<hy::Object> GT4Camera;
    hy::Ref<hy::Object> FrontCamera;
    hy::Ref<hy::Object> BackCamera;
    hy::Ref<hy::Object> childCamera;
    void onEnable() override;
};
