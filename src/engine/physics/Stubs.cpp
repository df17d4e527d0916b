// Placeholder bodies while the simulation is written.
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace hy {
namespace physics::detail {
struct BodyState {};
struct ColliderState {};
struct JointState {};
}  // namespace physics::detail
struct WheelCollider::WheelState {};

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Object* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }
ContactPoint Collision::getContact(int i) const { return contacts.at(size_t(i)); }

namespace {
Vec3 gGravity{0, -9.81f, 0};
uint32_t gMatrix[32];
bool gMatrixInit = false;
bool gHitTriggers = true;
void initMatrix() {
    if (gMatrixInit) return;
    for (auto& m : gMatrix) m = 0xffffffffu;
    gMatrixInit = true;
}
}  // namespace

namespace physics {
Vec3 gravity() { return gGravity; }
void setGravity(Vec3 g) { gGravity = g; }
void setLayerCollision(int a, int b, bool collide) {
    initMatrix();
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        gMatrix[a] |= 1u << b;
        gMatrix[b] |= 1u << a;
    } else {
        gMatrix[a] &= ~(1u << b);
        gMatrix[b] &= ~(1u << a);
    }
}
bool layersCollide(int a, int b) {
    initMatrix();
    return (gMatrix[a & 31] >> (b & 31)) & 1u;
}
uint32_t collisionMask(int a) {
    initMatrix();
    return gMatrix[a & 31];
}
bool queriesHitTriggers() { return gHitTriggers; }
void setQueriesHitTriggers(bool on) { gHitTriggers = on; }
bool raycast(Vec3, Vec3, RaycastHit&, float, uint32_t, QueryTriggerInteraction) { return false; }
bool raycast(Vec3, Vec3, float, uint32_t, QueryTriggerInteraction) { return false; }
std::vector<RaycastHit> raycastAll(Vec3, Vec3, float, uint32_t, QueryTriggerInteraction) { return {}; }
bool sphereCast(Vec3, float, Vec3, RaycastHit&, float, uint32_t, QueryTriggerInteraction) { return false; }
std::vector<Ref<Collider>> overlapSphere(Vec3, float, uint32_t, QueryTriggerInteraction) { return {}; }
std::vector<Ref<Collider>> overlapBox(Vec3, Vec3, Quat, uint32_t, QueryTriggerInteraction) { return {}; }
void install() {}
void step() {}
double lastStepSeconds() { return 0; }
}  // namespace physics

float combinePhysics(float a, float b, PhysicsMaterialCombine ma, PhysicsMaterialCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicsMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicsMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return a;
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;
Vec3 Rigidbody::velocity() const { return Vec3(0); }
void Rigidbody::setVelocity(Vec3) {}
Vec3 Rigidbody::angularVelocity() const { return Vec3(0); }
void Rigidbody::setAngularVelocity(Vec3) {}
Vec3 Rigidbody::centerOfMass() const { return Vec3(0); }
void Rigidbody::setCenterOfMass(Vec3) {}
void Rigidbody::resetCenterOfMass() {}
Vec3 Rigidbody::worldCenterOfMass() const { return transform().position(); }
Vec3 Rigidbody::inertiaTensor() const { return Vec3(1); }
Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setPosition(Vec3 p) { transform().setPosition(p); }
void Rigidbody::setRotation(Quat q) { transform().setRotation(q); }
void Rigidbody::addForce(Vec3, ForceMode) {}
void Rigidbody::addRelativeForce(Vec3, ForceMode) {}
void Rigidbody::addTorque(Vec3, ForceMode) {}
void Rigidbody::addRelativeTorque(Vec3, ForceMode) {}
void Rigidbody::addForceAtPosition(Vec3, Vec3, ForceMode) {}
void Rigidbody::movePosition(Vec3 p) { transform().setPosition(p); }
void Rigidbody::moveRotation(Quat q) { transform().setRotation(q); }
Vec3 Rigidbody::pointVelocity(Vec3) const { return Vec3(0); }
Vec3 Rigidbody::relativePointVelocity(Vec3) const { return Vec3(0); }
bool Rigidbody::isSleeping() const { return false; }
void Rigidbody::sleep() {}
void Rigidbody::wakeUp() {}
void Rigidbody::onCreate() {}
void Rigidbody::onEnable() {}
void Rigidbody::onDisable() {}
void Rigidbody::onDestroy() {}
void Rigidbody::onTransformParentChanged() {}

Collider::Collider() = default;
Collider::~Collider() = default;
Bounds Collider::bounds() const { return {transform().position(), Vec3(0)}; }
Ref<Rigidbody> Collider::attachedRigidbody() const { return object().getInParent<Rigidbody>(); }
Vec3 Collider::closestPoint(Vec3 p) const { return p; }
bool Collider::raycast(Vec3, Vec3, RaycastHit&, float) const { return false; }
void Collider::onCreate() {}
void Collider::onEnable() {}
void Collider::onDisable() {}
void Collider::onDestroy() {}
void Collider::onTransformParentChanged() {}
uint64_t BoxCollider::shapeKey() const { return 0; }
uint64_t SphereCollider::shapeKey() const { return 0; }
uint64_t CapsuleCollider::shapeKey() const { return 0; }
uint64_t MeshCollider::shapeKey() const { return version_; }

float WheelFrictionCurve::evaluate(float slip) const {
    float s = std::fabs(slip);
    if (s <= extremumSlip) return extremumSlip > 0 ? s / extremumSlip * extremumValue * stiffness : 0.f;
    if (s >= asymptoteSlip) return asymptoteValue * stiffness;
    float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    return (extremumValue + (asymptoteValue - extremumValue) * t) * stiffness;
}
WheelCollider::WheelCollider() = default;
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
