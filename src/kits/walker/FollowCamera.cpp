#include "kits/walker/FollowCamera.h"

#include "engine/scene/Object.h"

namespace hy::walker {

void FollowCamera::look(Vec2 delta) {
    yaw += delta.x * lookSensitivity;
    pitch = std::clamp(pitch - delta.y * lookSensitivity, minPitch, maxPitch);
}
void FollowCamera::snap() { placed_ = false; }
// Placeholder until the view is written.
void FollowCamera::onLateUpdate() {}

}  // namespace hy::walker
