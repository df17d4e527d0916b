#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "kits/spline/Spline.h"

namespace hy::spline {

/// Carries its object along a spline at a speed (scripted rides, simple traffic). Each frame it moves
/// `followSpeed` metres a second along the curve and places the object there, offset sideways and up
/// from the curve, facing along it.
class SplineFollower : public Component {
public:
    enum class Wrap {
        Stop,      ///< stops at the end and reports it
        Loop,      ///< starts again at the other end
        PingPong,  ///< turns round at each end
    };
    enum class Motion {
        Transform,  ///< writes the transform each frame
        Rigidbody,  ///< moves the object's rigid body each physics step (kinematic motion)
    };

    Ref<Spline> spline;
    float followSpeed = 5;  ///< metres a second along the curve; negative goes back
    bool follow = true;
    Wrap wrap = Wrap::Stop;
    Motion motion = Motion::Transform;
    Vec2 motionOffset{0};  ///< x metres to the right of the curve, y metres above it
    bool applyRotation = true;
    std::function<void()> onEndReached;
    std::function<void()> onBeginningReached;

    double percent() const { return percent_; }
    /// Places the object at a fraction of the curve's length (0 start, 1 end) at once.
    void setPercent(double p);
    float distance() const;
    /// Follows another spline from its start (or nothing, with an empty one).
    void setSpline(Ref<Spline> s);
    void clearSpline() { setSpline({}); }
    /// The pose the follower gives its object now.
    Pose pose() const;

    void onUpdate() override;
    void onFixedUpdate() override;

private:
    void advance(float dt);
    void place();
    double percent_ = 0;  ///< by length
    bool atEnd_ = false;
    float direction_ = 1;
};

}  // namespace hy::spline
