#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace hy::walker {

/// An orbit camera for the on-foot character: `distance` behind and `height` above the target, turned
/// by `yaw` and `pitch` (dragged by the player), eased after the target, and pulled in along a sphere
/// cast so that it never sits inside a wall, nor inside what a cam::ViewBlockers holds (a tree's crown). Where that
/// would bring it nearer than `nearest` to the target's head (the target leaning on a vehicle or a wall), it looks down
/// from higher up instead, and where no pitch leaves room, from just over the head, so that it never sits in the
/// target's own body nor in the one it leans on. Beside a flank it stands off to the side that has room.
class FollowCamera : public Component {
public:
    Ref<Object> target;
    float distance = 4;
    float height = 1.6f;  ///< m above the target's feet that the camera looks at
    float yaw = 0;        ///< degrees
    float pitch = 15;     ///< degrees, down
    float minPitch = -20, maxPitch = 70;
    float followSpeed = 10;  ///< per second
    /// Degrees per unit of look input.
    float lookSensitivity = 120;
    uint32_t collisionMask = 0xffffffffu;
    float collisionRadius = 0.25f;
    /// Metres from the head that the camera keeps at least when behind the target.
    float nearest = 1.2f;
    /// Metres over the head the camera rises to when there is no room behind.
    float overHead = 0.5f;
    /// Metres the camera keeps from what stands close beside it (a vehicle's flank the walker passes along),
    /// where the other side has the room; 0 keeps it behind the target.
    float sideRoom = 2.f;

    /// Turns the view (look input, e.g. from a drag: x yaw, y pitch).
    void look(Vec2 delta);
    /// Places the camera behind the target at once.
    void snap();
    /// Turns the view the way the target faces and places the camera behind it at once, so that forward on
    /// the controls is where the target looks. Done each time the camera is switched on.
    void behindTarget();
    /// The heading of the view (for camera-relative walking).
    float viewYaw() const { return yaw; }

protected:
    void onEnable() override;
    void onLateUpdate() override;

private:
    /// Metres free from `from` along `dir`, up to `reach`, past the target's own body.
    float roomAlong(Vec3 from, Vec3 dir, float reach) const;

    Vec3 pivot_{0};
    bool placed_ = false;
    float lift_ = 0;  // degrees added to the pitch to keep clear of what the target leans on
    float side_ = 0;  // metres the camera stands off sideways from what is close beside it
};

}  // namespace hy::walker
