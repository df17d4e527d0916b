#pragma once
#include <optional>

#include "kits/camera/VirtualCamera.h"

namespace hy {
class Camera;
}

namespace hy::cam {

/// Sits on the real camera. Each frame after the scripts it takes the live virtual camera with the
/// highest priority, blends to it over `blendTime` (eased in and out) when it changes, and writes the
/// result to its object's pose and to the Camera's lens.
class CameraBrain : public Component {
public:
    /// Seconds of a cut between virtual cameras; 0 cuts.
    float blendTime = 2;
    /// Runs on real time (so that it moves while the game is paused).
    bool ignoreTimeScale = false;

    Ref<VirtualCamera> activeCamera() const { return active_; }
    bool isBlending() const { return blendFrom_.has_value() && blendElapsed_ < blendDuration_; }
    /// The state written last frame.
    const CameraState& output() const { return output_; }
    /// Finishes any blend at once.
    void cut() { blendFrom_.reset(); }

    /// Picks, blends and writes; called in the late update.
    void step(float dt);

protected:
    void onLateUpdate() override;

private:
    Ref<VirtualCamera> choose() const;
    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> from_;
    std::optional<CameraState> blendFrom_;
    float blendElapsed_ = 0, blendDuration_ = 0;
    CameraState output_;
};

}  // namespace hy::cam
