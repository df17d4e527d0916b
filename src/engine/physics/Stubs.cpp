// Placeholder bodies while the simulation is written.
#include "engine/physics/World.h"

namespace hy {
using namespace physics::detail;
struct WheelCollider::WheelState {};
namespace physics::detail {
void wheelsBeforeStep(float) {}
void wheelsAfterStep(float) {}
void jointsBeforeStep(float) {}
void jointsAfterStep(float) {}
void releaseJointsOf(BodyState&) {}
}  // namespace physics::detail

float WheelFrictionCurve::evaluate(float slip) const {
    float s = std::fabs(slip);
    if (s <= extremumSlip) return extremumSlip > 0 ? s / extremumSlip * extremumValue * stiffness : 0.f;
    if (s >= asymptoteSlip) return asymptoteValue * stiffness;
    float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    return (extremumValue + (asymptoteValue - extremumValue) * t) * stiffness;
}
WheelCollider::WheelCollider() { state()->wheel = true; }
WheelCollider::~WheelCollider() = default;
float WheelCollider::rpm() const { return 0; }
bool WheelCollider::isGrounded() const { return false; }
bool WheelCollider::getGroundHit(WheelHit& hit) const {
    hit = {};
    return false;
}
void WheelCollider::getWorldPose(Vec3& pos, Quat& rot) const {
    pos = transform().position();
    rot = transform().rotation();
}
float WheelCollider::sprungMass() const { return 0; }

Joint::Joint() = default;
Joint::~Joint() = default;
Vec3 Joint::currentForce() const { return Vec3(0); }
Vec3 Joint::currentTorque() const { return Vec3(0); }
bool Joint::broken() const { return false; }
void Joint::rebuild() {}
void Joint::onCreate() {}
void Joint::onEnable() {}
void Joint::onDisable() {}
void Joint::onDestroy() {}
float HingeJoint::angle() const { return 0; }
float HingeJoint::velocity() const { return 0; }
void ConfigurableJoint::setupHitch() {
    angularYMotion = JointMotion::Free;
    angularXMotion = JointMotion::Limited;
    lowAngularXLimit = -15;
    highAngularXLimit = 15;
    angularZMotion = JointMotion::Limited;
    angularZLimit = 2;
}
float SpringJoint::currentDistance() const { return 0; }

}  // namespace hy
