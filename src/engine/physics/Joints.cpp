/*
 * Turns joint components into Bullet constraints and keeps them matched to the components' fields
 * and bodies. Enabling a joint only lists it with the world. Before a step, jointsBeforeStep drops
 * a constraint whose bodies or field hash no longer match and builds a new one; after the step,
 * jointsAfterStep reads the load and destroys joints that broke. JointState carries the link
 * between these passes: it owns the constraint, and each linked body lists the joint so that
 * releaseJointsOf can undo it.
 */
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btSolverBody.h>

#include <cstring>

#include "engine/physics/World.h"
#include "engine/scene/Time.h"

namespace hy {

using namespace physics::detail;

namespace {

// Folds the bytes in one at a time by xor and multiply, so the order of calls matters and overflow
// simply wraps. Equality is bitwise: 0 and -0 give different hashes.
uint64_t mixKey(uint64_t h, const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001B3ull;
    return h;
}
template <class T>
uint64_t mixKey(uint64_t h, const T& v) {
    return mixKey(h, &v, sizeof v);
}

/// A frame whose x axis is `x` and whose y axis is as near `y` as it can be.
btMatrix3x3 basisFrom(Vec3 x, Vec3 y) {
    // A zero axis falls back to right, so normalize never divides by zero.
    Vec3 ax = glm::length(x) > 1e-6f ? glm::normalize(x) : axis::right;
    Vec3 ay = y - ax * glm::dot(y, ax);
    // When y is parallel to x nothing is left of it, so up takes its place with its part along x
    // removed. If x itself is within about 26° of vertical (|x.y| at or above 0.9), forward is
    // used instead.
    if (glm::length(ay) < 1e-6f) ay = std::fabs(ax.y) < 0.9f ? axis::up - ax * ax.y : axis::forward - ax * ax.z;
    ay = glm::normalize(ay);
    Vec3 az = glm::cross(ax, ay);
    // btMatrix3x3 takes its numbers row by row, so the three axes end up as columns.
    return btMatrix3x3(ax.x, ay.x, az.x, ax.y, ay.y, az.y, ax.z, ay.z, az.z);
}

/// A rope or spring between two anchors, solved in the step like a wheel: implicit in the spring,
/// pulling only beyond maxDistance and pushing only inside minDistance.
struct RopeConstraint : SolverOnlyConstraint {
    SpringJoint* joint;
    // World anchors and the unit direction from pa to pb. jointsBeforeStep writes them, and they
    // stay fixed through the solver's iterations.
    btVector3 pa{0, 0, 0}, pb{0, 0, 0}, n{0, 1, 0};
    // j is the impulse gathered over the step's iterations in N·s: positive pulls the bodies
    // together, negative pushes them apart. It must start each step at 0.
    float dist = 0, j = 0;
    RopeConstraint(SpringJoint* sj, btRigidBody& a, btRigidBody& b)
        : SolverOnlyConstraint(D6_CONSTRAINT_TYPE, a, b), joint(sj) {}
    // Bullet calls this once per solver iteration. Each call works out the total impulse wanted at
    // the present velocities and applies only the difference from what j already holds.
    void solveConstraintObsolete(btSolverBody& a, btSolverBody& b, btScalar dtb) override {
        float dt = float(dtb);
        float over = dist - std::max(joint->maxDistance, 0.f);
        float under = std::max(joint->minDistance, 0.f) - dist;
        if (over <= 0 && under <= 0) return;
        btVector3 ra = pa - a.m_worldTransform.getOrigin(), rb = pb - b.m_worldTransform.getOrigin();
        // Velocity of the anchor point, including external forces and what earlier iterations
        // added. The fixed body has no m_originalBody and counts as still.
        auto vel = [](const btSolverBody& s, const btVector3& r) {
            if (!s.m_originalBody) return btVector3(0, 0, 0);
            return s.m_linearVelocity + s.m_externalForceImpulse + s.m_deltaLinearVelocity +
                   (s.m_angularVelocity + s.m_externalTorqueImpulse + s.m_deltaAngularVelocity).cross(r);
        };
        // Speed gained along n per unit of impulse at the anchor, from both mass and turning. An
        // immovable side adds 0.
        auto inv = [&](const btSolverBody& s, const btVector3& r) {
            if (!s.m_originalBody) return 0.f;
            btVector3 rn = r.cross(n);
            return float(s.m_originalBody->getInvMass() + (s.m_originalBody->getInvInertiaTensorWorld() * rn).dot(rn));
        };
        float w = inv(a, ra) + inv(b, rb);
        // Neither end can move, and the rigid branch below would divide by zero.
        if (w <= 0) return;
        float v = float((vel(b, rb) - vel(a, ra)).dot(n));  // separating speed
        float k = std::max(joint->spring, 0.f);
        // Taking the spring force at the end of the step adds k * dt to the damping, which keeps
        // stiff springs stable. With k = 10, damper 0.2 and dt 0.02, c is 0.4.
        float c = k * dt + std::max(joint->damper, 0.f);
        float stretch = over > 0 ? over : -under;
        float dj;
        // Solves j + dj = dt * (k * stretch + c * (v - w * dj)) for dj. With the numbers above,
        // stretch 1, w 1 and both at rest, dj is 0.2 / 1.008, about 0.198, and a second pass adds
        // nothing. Without a spring, the separating speed is cancelled and a fifth of the error is
        // taken back per step: 0.1 m over at dt 0.02 asks for 1 m/s.
        if (k > 0)
            dj = (dt * k * stretch + dt * c * v - j) / (1 + dt * c * w);
        else
            dj = (v + stretch * 0.2f / dt) / w;
        // The total is clamped, not the increment, so a later iteration can take back too much
        // pull, yet a rope never pushes and a minimum distance never pulls.
        float nj = over > 0 ? std::max(0.f, j + dj) : std::min(0.f, j + dj);
        float d = nj - j;
        j = nj;
        if (a.m_originalBody)
            a.applyImpulse(n * a.m_originalBody->getInvMass(),
                           a.m_originalBody->getInvInertiaTensorWorld() * ra.cross(n), d);
        if (b.m_originalBody)
            b.applyImpulse(n * b.m_originalBody->getInvMass(),
                           b.m_originalBody->getInvInertiaTensorWorld() * rb.cross(n), -d);
    }
};

// Fingerprint of the fields a constraint is built from; a difference makes jointsBeforeStep
// rebuild it. A SpringJoint's own fields are left out because RopeConstraint reads them through
// the joint while solving.
uint64_t jointKey(const Joint& j) {
    uint64_t h = 0xcbf29ce484222325ull;
    h = mixKey(h, j.anchor);
    h = mixKey(h, j.connectedAnchor);
    h = mixKey(h, j.axis);
    h = mixKey(h, j.enableCollision);
    h = mixKey(h, j.breakForce);
    h = mixKey(h, j.breakTorque);
    h = mixKey(h, j.connectedBody.slot());
    h = mixKey(h, j.connectedBody.generation());
    // Also hashed so that a reference which turns empty changes the key even if its slot and
    // generation stay the same.
    h = mixKey(h, bool(j.connectedBody));
    if (auto* hj = dynamic_cast<const HingeJoint*>(&j)) {
        h = mixKey(h, hj->useLimits);
        h = mixKey(h, hj->limits);
        h = mixKey(h, hj->useMotor);
        h = mixKey(h, hj->motor);
        h = mixKey(h, hj->useSpring);
        h = mixKey(h, hj->spring);
    } else if (auto* cj = dynamic_cast<const ConfigurableJoint*>(&j)) {
        h = mixKey(h, cj->secondaryAxis);
        JointMotion m[6] = {cj->xMotion,        cj->yMotion,        cj->zMotion,
                            cj->angularXMotion, cj->angularYMotion, cj->angularZMotion};
        h = mixKey(h, m);
        float l[5] = {cj->linearLimit, cj->lowAngularXLimit, cj->highAngularXLimit, cj->angularYLimit,
                      cj->angularZLimit};
        h = mixKey(h, l);
    }
    return h;
}

// Looks on this object alone, not its parents, and gives null until the body is both registered
// and in the world.
BodyState* bodyOn(const Object& o) {
    for (auto& c : o.components())
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->state()->registered && rb->state()->inWorld)
            return rb->state();
    return nullptr;
}

// Undoes build and may be called on a joint with no link. The constraint must leave the Bullet
// world before it is freed. The joint stays in the world's list, so the next step tries to build
// it again.
void release(JointState& s) {
    if (s.constraint && worldExists()) world().dyn.removeConstraint(s.constraint.get());
    s.constraint.reset();
    if (s.a) std::erase(s.a->joints, s.self);
    if (s.b) std::erase(s.b->joints, s.self);
    s.a = s.b = nullptr;
    s.dirty = true;
}

// Bullet reads equal limits as locked and a lower limit above the upper as free, hence 1, -1. Axes
// 0 to 2 of the constraint are linear and 3 to 5 angular.
void setAngularLimits(btGeneric6DofSpring2Constraint& c, int ax, JointMotion m, float lo, float hi) {
    if (m == JointMotion::Locked)
        c.setLimit(3 + ax, 0, 0);
    else if (m == JointMotion::Limited)
        c.setLimit(3 + ax, lo * kDeg2Rad, hi * kDeg2Rad);
    else
        c.setLimit(3 + ax, 1, -1);
}

// Returns without a constraint while a body is unavailable; jointsBeforeStep then tries again each
// step.
void build(JointState& s) {
    Joint& j = *s.self;
    World& w = world();
    BodyState* a = bodyOn(j.object());
    BodyState* b = nullptr;
    if (Rigidbody* cb = j.connectedBody.tryGet()) {
        b = cb->state()->registered && cb->state()->inWorld ? cb->state() : nullptr;
        if (!b) return;  // waits for the connected body
    }
    if (!a || a == b) return;
    s.a = a;
    s.b = b;
    const Transform& ta = a->self->transform();
    Vec3 worldAnchor = ta.transformPoint(j.anchor);
    // Writes into the component's own field, so each rebuild takes the connected anchor afresh
    // from the current poses.
    if (j.autoConfigureConnectedAnchor)
        j.connectedAnchor = b ? b->self->transform().inverseTransformPoint(worldAnchor) : worldAnchor;
    // Frames in each body's centre-of-mass space.
    btMatrix3x3 basisWorld;
    Vec3 secondary = axis::up;
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) secondary = cj->secondaryAxis;
    Quat qa = ta.rotation();
    // Both frames are made from this one world basis, so the joint's angles read 0 in the pose it
    // is built in, and limits count from there.
    basisWorld = basisFrom(qa * j.axis, qa * secondary);
    btTransform comA = a->rb->getWorldTransform();
    btTransform worldFrame(basisWorld, bt(worldAnchor));
    btTransform frameA = comA.inverse() * worldFrame;
    // With no connected body the other side is Bullet's fixed body, taken at the identity pose, so
    // connectedAnchor is then in world space.
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    Vec3 worldConnected = b ? b->self->transform().transformPoint(j.connectedAnchor) : j.connectedAnchor;
    btTransform comB = b ? b->rb->getWorldTransform() : btTransform::getIdentity();
    btTransform frameB = comB.inverse() * btTransform(basisWorld, bt(worldConnected));

    std::unique_ptr<btTypedConstraint> c;
    if (auto* sj = dynamic_cast<SpringJoint*>(&j)) {
        c = std::make_unique<RopeConstraint>(sj, *a->rb, rbB);
    } else if (dynamic_cast<FixedJoint*>(&j)) {
        c = std::make_unique<btFixedConstraint>(*a->rb, rbB, frameA, frameB);
    } else {
        // Frames are taken with this body as A, so that angles read as this body turning against the
        // connected one, positive by the left-hand rule about each axis (as angleAxis turns).
        auto g = std::make_unique<btGeneric6DofSpring2Constraint>(*a->rb, rbB, frameA, frameB, RO_XZY);
        // Linear axes start locked, which a hinge keeps; a ConfigurableJoint sets all six axes
        // itself below.
        for (int i = 0; i < 3; ++i) g->setLimit(i, 0, 0);
        if (auto* hj = dynamic_cast<HingeJoint*>(&j)) {
            g->setLimit(4, 0, 0);
            g->setLimit(5, 0, 0);
            if (hj->useLimits)
                g->setLimit(3, hj->limits.min * kDeg2Rad, hj->limits.max * kDeg2Rad);
            else
                g->setLimit(3, 1, -1);
            if (hj->useLimits) g->setBounce(3, hj->limits.bounciness);
            if (hj->useMotor) {
                g->enableMotor(3, true);
                g->setTargetVelocity(3, hj->motor.targetVelocity * kDeg2Rad);
                g->setMaxMotorForce(3, hj->motor.freeSpin ? 0 : hj->motor.force);
            }
            if (hj->useSpring) {
                g->enableSpring(3, true);
                g->setStiffness(3, hj->spring.spring);
                g->setDamping(3, hj->spring.damper);
                g->setEquilibriumPoint(3, hj->spring.targetPosition * kDeg2Rad);
            }
        } else if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) {
            JointMotion lin[3] = {cj->xMotion, cj->yMotion, cj->zMotion};
            for (int i = 0; i < 3; ++i) {
                float l = std::max(cj->linearLimit, 0.f);
                if (lin[i] == JointMotion::Locked)
                    g->setLimit(i, 0, 0);
                else if (lin[i] == JointMotion::Limited)
                    g->setLimit(i, -l, l);
                else
                    g->setLimit(i, 1, -1);
            }
            setAngularLimits(*g, 0, cj->angularXMotion, cj->lowAngularXLimit, cj->highAngularXLimit);
            setAngularLimits(*g, 1, cj->angularYMotion, -cj->angularYLimit, cj->angularYLimit);
            setAngularLimits(*g, 2, cj->angularZMotion, -cj->angularZLimit, cj->angularZLimit);
        }
        c = std::move(g);
    }
    float dt = time::fixedDeltaTime;
    // Bullet compares impulses, not forces: 1000 N at a step of 0.02 s becomes 20 N·s. Near the
    // default of 1e30 Bullet's own unlimited threshold is kept.
    if (j.breakForce < 1e29f) c->setBreakingImpulseThreshold(j.breakForce * dt);
    c->setJointFeedback(&s.feedback);
    c->enableFeedback(true);
    // The second argument switches collisions between the linked bodies off, hence the negation.
    w.dyn.addConstraint(c.get(), !j.enableCollision);
    s.constraint = std::move(c);
    a->joints.push_back(&j);
    if (b) b->joints.push_back(&j);
    // A sleeping body would not feel the new link.
    a->rb->activate();
    if (b) b->rb->activate();
    // Must come after connectedAnchor is written above; a key taken earlier would differ at the
    // next step and force a rebuild.
    s.key = jointKey(j);
    s.dirty = false;
}

}  // namespace

namespace physics::detail {

void registerJoint(JointState& j) {
    if (j.registered) return;
    j.registered = true;
    j.dirty = true;
    world().joints.push_back(&j);
}

// Reached from disable, destroy and the destructor; the registered flag makes the repeats do
// nothing. The world may be let go only after the joint is off its list.
void unregisterJoint(JointState& j) {
    if (!j.registered) return;
    j.registered = false;
    release(j);
    if (worldExists()) {
        std::erase(world().joints, &j);
        releaseWorldIfEmpty();
    }
}

void releaseJointsOf(BodyState& b) {
    // Walks a copy, as release erases the joint from b.joints.
    for (Joint* j : std::vector<Joint*>(b.joints)) release(*j->state());
}

void jointsBeforeStep(float dt) {
    World& w = world();
    for (JointState* s : w.joints) {
        if (s->broken) continue;
        Joint& j = *s->self;
        // The link holds only if this object still yields the body it was built on, and the other
        // side is still the connected body, or the world when there is none.
        bool bodiesOk = s->a && s->a == bodyOn(j.object()) &&
                        (j.connectedBody ? s->b && s->b->self == j.connectedBody.tryGet() : s->b == nullptr);
        if (s->constraint && (!bodiesOk || s->dirty || s->key != jointKey(j))) release(*s);
        if (!s->constraint) build(*s);
        // Ropes get fresh anchors every step, after any rebuild, since the solver itself does not
        // follow the bodies' transforms.
        if (auto* rope = dynamic_cast<RopeConstraint*>(s->constraint.get())) {
            rope->pa = bt(s->a->self->transform().transformPoint(j.anchor));
            rope->pb = bt(s->b ? s->b->self->transform().transformPoint(j.connectedAnchor) : j.connectedAnchor);
            btVector3 d = rope->pb - rope->pa;
            rope->dist = float(d.length());
            // Anchors that coincide have no direction, so up stands in and nothing is divided by
            // zero.
            rope->n = rope->dist > 1e-6f ? d / rope->dist : btVector3(0, 1, 0);
            rope->j = 0;
        }
    }
    (void)dt;
}

void jointsAfterStep(float dt) {
    World& w = world();
    std::vector<Joint*> broken;
    for (JointState* s : w.joints) {
        if (!s->constraint) continue;
        Joint& j = *s->self;
        // Bullet disables a constraint whose impulse passed its threshold, which is how breakForce
        // shows for all but ropes.
        bool brk = !s->constraint->isEnabled();
        if (auto* rope = dynamic_cast<RopeConstraint*>(s->constraint.get())) {
            // The rope's solver fills in no feedback, so its force comes from the gathered
            // impulse: 2 N·s over 0.02 s is 100 N.
            s->feedback.m_appliedForceBodyA = rope->n * (rope->j / dt);
            s->feedback.m_appliedTorqueBodyA.setZero();
            if (std::fabs(rope->j / dt) > j.breakForce) brk = true;
        } else if (s->feedback.m_appliedTorqueBodyA.length() > j.breakTorque) {
            brk = true;
        }
        if (brk) broken.push_back(&j);
    }
    // Done after the loop because a joint being destroyed takes itself off w.joints. The broken
    // flag keeps jointsBeforeStep from linking it again while it is still listed.
    for (Joint* j : broken) {
        release(*j->state());
        j->state()->broken = true;
        Object::destroy(j);
    }
}

}  // namespace physics::detail

Joint::Joint() : state_(std::make_unique<JointState>()) { state_->self = this; }
// Covers a joint deleted while still registered, which would leave a dangling pointer in the
// world's list.
Joint::~Joint() { unregisterJoint(*state_); }
void Joint::onCreate() {}
void Joint::onEnable() { registerJoint(*state_); }
void Joint::onDisable() { unregisterJoint(*state_); }
void Joint::onDestroy() { unregisterJoint(*state_); }

// Measured from the pose at the last build, and 0 while there is no link. The transforms are
// recalculated first, so the result follows the bodies' present poses and not the last solve.
float HingeJoint::angle() const {
    auto* g = dynamic_cast<btGeneric6DofSpring2Constraint*>(state()->constraint.get());
    if (!g) return 0;
    g->calculateTransforms();
    return float(g->getAngle(0)) * kRad2Deg;
}
float HingeJoint::velocity() const {
    const JointState& s = *state();
    if (!s.constraint || !s.a) return 0;
    Vec3 ax = glm::normalize(s.a->self->transform().rotation() * axis);
    Vec3 wa = hv(s.a->rb->getAngularVelocity());
    Vec3 wb = s.b ? hv(s.b->rb->getAngularVelocity()) : Vec3(0);
    // Positive as the angle grows: this body turning about the axis against the connected one.
    return glm::dot(wa - wb, ax) * kRad2Deg;
}

void ConfigurableJoint::setupHitch() {
    // The member axis does not hide the namespace here, as a name before :: is looked up only
    // among namespaces and types.
    axis = axis::right;
    secondaryAxis = axis::up;
    xMotion = yMotion = zMotion = JointMotion::Locked;
    angularXMotion = JointMotion::Limited;
    lowAngularXLimit = -15;
    highAngularXLimit = 15;
    // A free axis ignores its limit, so angularYLimit is left alone.
    angularYMotion = JointMotion::Free;
    angularZMotion = JointMotion::Limited;
    angularZLimit = 2;
}

// Worked out from the present transforms, not the rope's stored dist, so it is current between
// steps. Gives 0 while unlinked.
float SpringJoint::currentDistance() const {
    const JointState& s = *state();
    if (!s.a) return 0;
    Vec3 pa = s.a->self->transform().transformPoint(anchor);
    Vec3 pb = s.b ? s.b->self->transform().transformPoint(connectedAnchor) : connectedAnchor;
    return glm::length(pb - pa);
}

}  // namespace hy
