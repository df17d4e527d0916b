#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Transform;
class Object;
class LineRenderer;
class SpringJoint;
}  // namespace hy

/// The crane rope: a spring joint from the boom tip to the hook whose stiffness follows the rope's length
/// and the load, drawn as a curve through the line renderer on the rope's own object. Keys O and I pay the
/// rope out and reel it in.
class RopeControllerSimple : public hy::Component {
public:
    /// The rope's top; carries the spring joint.
    hy::Ref<hy::Object> whatTheRopeIsConnectedTo;
    /// The hook; carries a rigid body.
    hy::Ref<hy::Object> whatIsHangingFromTheRope;
    hy::Ref<hy::LineRenderer> lineRenderer;
    std::vector<hy::Vec3> allRopeSections;
    float ropeLength = 5;      ///< m
    float minRopeLength = 1;   ///< m
    float maxRopeLength = 20;  ///< m
    float loadMass = 100;      ///< kg, given to the hook's body
    float winchSpeed = 2;      ///< m/s, for the keys
    hy::Ref<hy::SpringJoint> springJoint;
    float ropeWidthForDisplay = 1;
    bool GoDown = false;
    bool GoUp = false;

    /// Sets the joint's spring, damper and reach from the rope's length and the load.
    void UpdateSpring();
    /// Pays out or reels in while O or I is held, within the rope's range.
    void UpdateWinch();

    void onStart() override;
    void onUpdate() override;

private:
    void DisplayRope();
};
