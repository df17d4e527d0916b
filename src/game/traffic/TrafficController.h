#pragma once
#include <cstdint>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
namespace spline {
class SplineFollower;
}
}  // namespace hy

/// A simple traffic car on a fixed spline path: cruises, spins its wheels, and brakes hard when one of
/// three forward sensors sees traffic or the player; it picks up speed smoothly when the way is clear.
class TrafficController : public hy::Component {
public:
    /// Layers the sensors see.
    uint32_t layer = 0xffffffffu;
    bool ApplyBrakes = false;
    /// Cruising speed along the path, m/s.
    float carSpeed = 5.2f;
    float currentSpeed = 0;
    /// Sensor range, metres; also sets how fast the car picks up speed.
    float SensorLength = 6;
    /// Offset from the car's position to the centre sensor's start, world axes.
    hy::Vec3 sensorOrigin{0};
    float WheelRotatingSpeed = 0;
    hy::List<hy::Ref<hy::Object>> Wheel;
    hy::Vec3 Raycast1Direction{0}, Raycast2Direction{0}, Raycast3Direction{0};
    hy::List<hy::Ref<hy::Object>> brakeLights;
    bool useBrakeLights = false;
    /// While set, a clear sensor does not release the brakes and `StartMoving` waits.
    bool Colliding = false;
    bool stop = false;
    hy::Ref<hy::Object> LeftRaycastPosition, RightRaycastPosition;
    hy::Ref<hy::spline::SplineFollower> Spline;

    /// Releases the brakes unless `Colliding` is set (then tries again 3 s later).
    void StartMoving();

    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;
};
