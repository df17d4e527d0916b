/*
 * Implements Rigidbody on top of a Bullet body held in BodyState. Calls that need the simulated
 * body go through live(), which first syncs changes the game has made to the transform or
 * settings. Continuous forces are gathered in BodyState, while impulses and velocities act on the
 * Bullet body at once. Velocities set before the body is in the world are kept as pending, and
 * kinematic bodies ignore forces and velocities.
 */
#include "engine/physics/World.h"
#include "engine/scene/Time.h"

namespace hy {

using namespace physics::detail;

namespace {
uint64_t gBodySerial = 1;

/// The body as the simulation holds it, brought up to date with what the game wrote.
btRigidBody* live(const BodyState& b) {
    if (!b.registered) return nullptr;
    // Syncs only if something is out of date, so repeated reads stay cheap. The result can still
    // be null, and callers check for that.
    if (!b.rb || b.rebuild || b.teleport || b.self->transform().changeCount() != b.seenChange) syncAll();
    return b.rb.get();
}

/// A velocity set on a body not in the world yet (made in a build scope): kept as `into`, taken when the body
/// joins; the other of its linear and angular velocities, unless set already, is zero.
void pend(BodyState& b, btVector3 BodyState::*into, btVector3 v) {
    if (!b.hasPendingVelocity) b.pendingVelocity = b.pendingAngular = btVector3(0, 0, 0);
    b.hasPendingVelocity = true;
    b.*into = v;
}
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {
    state_->self = this;
    // Serials rise with each body made and are not reused, so they give bodies a stable order.
    state_->serial = gBodySerial++;
}
// Disabling, destroying and destruction all unregister, so unregisterBody() has to accept a body
// that is already out.
Rigidbody::~Rigidbody() { unregisterBody(*state_); }

void Rigidbody::onCreate() {}
void Rigidbody::onEnable() { registerBody(*state_); }
void Rigidbody::onDisable() { unregisterBody(*state_); }
void Rigidbody::onDestroy() { unregisterBody(*state_); }
void Rigidbody::onTransformParentChanged() {
    if (state_->registered) world().ownersDirty = true;
}

Vec3 Rigidbody::velocity() const {
    auto* rb = live(*state_);
    if (!rb) return state_->hasPendingVelocity ? hv(state_->pendingVelocity) : Vec3(0);
    return hv(rb->getLinearVelocity());
}
// A kinematic body in the world ignores this. Other bodies are woken only by a nonzero velocity,
// since Bullet doesn't move sleeping ones; setting zero lets them sleep on.
void Rigidbody::setVelocity(Vec3 v) {
    auto* rb = live(*state_);
    if (!rb) {
        pend(*state_, &BodyState::pendingVelocity, bt(v));
        return;
    }
    if (isKinematic) return;
    rb->setLinearVelocity(bt(v));
    if (glm::dot(v, v) > 0) rb->activate();
}
Vec3 Rigidbody::angularVelocity() const {
    auto* rb = live(*state_);
    return rb ? hv(rb->getAngularVelocity()) : Vec3(0);
}
void Rigidbody::setAngularVelocity(Vec3 w) {
    auto* rb = live(*state_);
    if (!rb) {
        pend(*state_, &BodyState::pendingAngular, bt(w));
        return;
    }
    if (isKinematic) return;
    float m = std::max(maxAngularVelocity, 0.f);
    // Shortens the vector and keeps its direction: length 10 with a limit of 7 is scaled by 0.7. A
    // zero vector never gets here, so the division is sound.
    if (glm::length(w) > m) w *= m / glm::length(w);
    rb->setAngularVelocity(bt(w));
    if (glm::dot(w, w) > 0) rb->activate();
}

Vec3 Rigidbody::centerOfMass() const {
    // Called for its syncing alone, so that com is current when read.
    live(*state_);
    return state_->com;
}
void Rigidbody::setCenterOfMass(Vec3 local) {
    // Setting the same custom value again skips a costly rebuild. The first call goes through even
    // if the value matches, as it must set customCom.
    if (state_->customCom && state_->com == local) return;
    state_->customCom = true;
    state_->com = local;
    state_->rebuild = true;
}

Vec3 Rigidbody::position() const {
    auto* rb = live(*state_);
    if (!rb) return transform().position();
    Vec3 p;
    Quat q;
    // Asks for the object's pose, because Bullet places a body's origin at its centre of mass,
    // which may lie elsewhere.
    state_->objectPose(p, q);
    return p;
}
// Writes only the transform; live() notices its new change count and syncs later.
void Rigidbody::setPosition(Vec3 p) { transform().setPosition(p); }
void Rigidbody::setRotation(Quat q) { transform().setRotation(q); }

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    auto* rb = live(*state_);
    if (!rb || isKinematic) return;
    // Keeps a zero or negative mass from cancelling or reversing the force.
    float m = std::max(mass, 1e-7f);
    float dt = time::fixedDeltaTime;
    switch (mode) {
        case ForceMode::Force:
            state_->force += bt(f);
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass cancels the later division by it: with mass 2, an acceleration
            // of 3 becomes a force of 6. VelocityChange does the same with an impulse.
            state_->force += bt(f * m);
            break;
        case ForceMode::Impulse:
            rb->applyCentralImpulse(bt(f));
            rb->activate();
            break;
        case ForceMode::VelocityChange:
            rb->applyCentralImpulse(bt(f * m));
            rb->activate();
            break;
    }
    (void)dt;
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    auto* rb = live(*state_);
    if (!rb || isKinematic) return;
    // Modes that ignore mass scale by the inertia about each axis.
    btVector3 bt3 = bt(t);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        btMatrix3x3 inv = rb->getInvInertiaTensorWorld();
        // Bullet stores the inverse inertia, so it is inverted back. Multiplying by it makes the
        // wanted angular change come out whatever the body's inertia.
        btMatrix3x3 I = inv.inverse();
        bt3 = I * bt3;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        state_->torque += bt3;
    } else {
        rb->applyTorqueImpulse(bt3);
        rb->activate();
    }
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode) {
    auto* rb = live(*state_);
    if (!rb || isKinematic) return;
    // The lever arm runs from the centre of mass. An arm of (1, 0, 0) and a force of (0, 2, 0)
    // give a torque of (0, 0, 2).
    Vec3 r = worldPoint - hv(rb->getWorldTransform().getOrigin());
    Vec3 torque = glm::cross(r, f);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Mass counts here too, as a point force has no meaning without it.
        f *= std::max(mass, 1e-7f);
        torque *= std::max(mass, 1e-7f);
        // The mass is already in f, so the mode is switched to keep addForce() from multiplying by
        // it again.
        mode = mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse;
    }
    addForce(f, mode);
    if (mode == ForceMode::Force) {
        state_->torque += bt(torque);
    } else {
        // No activate() is needed, as addForce() has just woken the body for the impulse.
        rb->applyTorqueImpulse(bt(torque));
    }
}

void Rigidbody::movePosition(Vec3 p) {
    if (!state_->registered) {
        transform().setPosition(p);
        return;
    }
    if (!isKinematic) {
        transform().setPosition(p);
        return;
    }
    // A kinematic body isn't moved here; the target is stored for the simulation, and a later call
    // before then replaces it.
    state_->hasMovePos = true;
    state_->movePos = p;
}
void Rigidbody::moveRotation(Quat q) {
    if (!state_->registered || !isKinematic) {
        transform().setRotation(q);
        return;
    }
    state_->hasMoveRot = true;
    state_->moveRot = glm::normalize(q);
}

bool Rigidbody::isSleeping() const {
    auto* rb = live(*state_);
    return rb && !isKinematic && rb->getActivationState() == ISLAND_SLEEPING;
}
void Rigidbody::sleep() {
    auto* rb = live(*state_);
    if (!rb || isKinematic) return;
    // Cleared first, or the body would carry on with its old motion when woken.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::wakeUp() {
    auto* rb = live(*state_);
    // The true forces activation, which Bullet otherwise skips for static and kinematic bodies.
    if (rb) rb->activate(true);
}

}  // namespace hy
