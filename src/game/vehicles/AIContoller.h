#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
namespace walker {
class FollowCamera;
}
}  // namespace hy
class VehicleCamera;

/// The on-foot follow camera of the traffic-system kit.
using PlayerCamera = hy::walker::FollowCamera;

/// The traffic-system kit's scene settings: its vehicle camera and the on-foot player camera.
class AIContoller : public hy::Component {
public:
    static inline hy::Ref<AIContoller> manager;
    bool showStatus = true;
    int maxVehicles = 8;
    int maxHumans = 8;
    hy::Ref<VehicleCamera> vehicleCamera;
    hy::Ref<PlayerCamera> playerCamera;
    hy::List<hy::Ref<hy::Object>> vehiclesPrefabs;
    hy::List<hy::Ref<hy::Object>> humansPrefabs;
    int currentVehicles = 0;
    int currentHumans = 0;
    /// The player camera's object, taken at the first frame.
    hy::Ref<hy::Object> player;
    int frameCount = 0;
    float dt = 0;
    float fps = 0;
    float updateRate = 10;

    void onEnable() override { manager = this; }
    void onStart() override;
};
