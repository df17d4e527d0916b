// Placeholder bodies while the simulation is written.
#include "engine/physics/World.h"

namespace hy {
using namespace physics::detail;
namespace physics::detail {
void jointsBeforeStep(float) {}
void jointsAfterStep(float) {}
void releaseJointsOf(BodyState&) {}
}  // namespace physics::detail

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
// Leaves yaw (Y) free, while pitch (X) is held between -15 and 15 and roll (Z) gets a limit of 2,
// so the coupled body can swing round but hardly tip sideways. Only these angular settings are
// written; other settings of the joint keep what they had before.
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
