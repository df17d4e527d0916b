#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace hy::cam {

/// What a real camera's lens is set to.
struct Lens {
    float fieldOfView = 60;  ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float dutch = 0;  ///< roll about the view axis, degrees
};

/// A pose and lens that a virtual camera asks for, or a blend of two.
struct CameraState {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Lens lens;
};

/// Linear blend of two states (t in 0..1, no easing).
CameraState blend(const CameraState& a, const CameraState& b, float t);

/// How the follow offset is read.
enum class FollowSpace {
    World,      ///< offset in world axes
    TargetYaw,  ///< turned with the target's heading only (stays level on slopes)
    Target,     ///< turned with the target's whole rotation
};

/// Seconds-based smoothing: 0 snaps, larger values lag longer (about 99% of a step is caught up in
/// `seconds`). Frame-rate independent.
float damp(float seconds, float dt);

/// A view the camera brain can show. The live one with the highest priority wins (the most recently
/// enabled on a tie); the brain blends from the one before. Position follows `follow` at
/// `followOffset` with per-axis damping; the aim turns toward `lookAt` (plus `lookAtOffset`), or keeps
/// the object's own rotation when there is no look-at target.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<Object> follow;
    Ref<Object> lookAt;
    Lens lens;
    Vec3 followOffset{0, 2, -5};
    FollowSpace followSpace = FollowSpace::TargetYaw;
    /// Seconds of lag along the offset's x, y and z.
    Vec3 positionDamping{0.3f, 0.3f, 0.3f};
    Vec3 lookAtOffset{0, 1.2f, 0};
    /// Seconds of lag of the aim.
    float aimDamping = 0.1f;

    /// The state computed at the last update.
    const CameraState& state() const { return state_; }
    /// True while the camera can be chosen (its object is active and it is enabled).
    bool live() const { return isActiveAndEnabled(); }
    /// Moves to where it wants to be at once (after a teleport).
    void snap() { valid_ = false; }
    /// Enable order, for ties in priority.
    uint64_t enableSerial() const { return serial_; }

    /// Every live virtual camera.
    static std::vector<Ref<VirtualCamera>> allLive();

    /// Advances by `dt` seconds; the brain calls it once a frame for the cameras it shows.
    void updateState(float dt);

    void onEnable() override;
    void onDisable() override;

protected:
    /// Where the camera wants to be and look, before damping. Free-look cameras override it.
    virtual Vec3 desiredPosition(float dt);
    virtual Quat desiredRotation(Vec3 from);
    /// The frame the offset is damped in.
    Quat offsetFrame() const;

    CameraState state_;
    bool valid_ = false;

private:
    int64_t updatedFrame_ = -1;
    uint64_t serial_ = 0;
};

}  // namespace hy::cam
