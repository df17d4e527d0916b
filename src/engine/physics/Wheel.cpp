#include <BulletDynamics/ConstraintSolver/btSolverBody.h>

#include "engine/physics/World.h"
#include "engine/scene/Time.h"

namespace hy {

using namespace physics::detail;

float WheelFrictionCurve::evaluate(float slip) const {
    float s = std::fabs(slip);
    float v;
    if (s <= extremumSlip)
        v = extremumSlip > 0 ? s / extremumSlip * extremumValue : extremumValue;
    else if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip)
        v = asymptoteValue;
    else
        v = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    return v * stiffness;
}

namespace {
/// Grip cap per unit load: flat at the extremum below the extremum slip, the curve beyond it.
float gripAt(const WheelFrictionCurve& c, float slip) {
    float s = std::fabs(slip);
    return s < c.extremumSlip ? c.extremumValue * c.stiffness : c.evaluate(s);
}
/// Secant slope of the curve at `slip` (its first slope at zero).
float secantSlope(const WheelFrictionCurve& c, float slip) {
    float s = std::fabs(slip);
    float k;
    if (s <= c.extremumSlip || s < 1e-6f)
        k = c.extremumSlip > 0 ? c.extremumValue / c.extremumSlip : 1e3f;
    else
        k = c.evaluate(s) / c.stiffness / s;
    return std::max(k * c.stiffness, 1e-4f);
}
}  // namespace

struct WheelCollider::WheelState {
    WheelCollider* self = nullptr;
    // Found before the step.
    bool grounded = false;
    bool asleep = false;
    btVector3 point{0, 0, 0}, normal{0, 1, 0}, fwd{0, 0, 1}, side{1, 0, 0}, up{0, 1, 0};
    btVector3 groundVelocity{0, 0, 0}, groundAngular{0, 0, 0}, groundOrigin{0, 0, 0};
    Ref<Collider> groundCollider;
    float extension = 0;    // m below the mount
    float compression = 0;  // m from fully extended
    float penetration = 0;  // m past full compression
    float sprungMass = 0;
    float omega = 0;  // rad/s, positive rolling forward
    float omega0 = 0;
    float spin = 0;  // degrees
    float lastSlipF = 0, lastSlipS = 0, lastSpeed = 0;
    // Accumulated impulses of the step.
    float jn = 0, jh = 0, jf = 0, js = 0, brake = 0;
    float wN = 0, wF = 0, wS = 0;
    /// An impulse's effect per unit along one direction on the chassis (a) and, opposite, on the ground (b).
    struct Push {
        btVector3 linA{0, 0, 0}, angA{0, 0, 0}, linB{0, 0, 0}, angB{0, 0, 0};
    };
    // What the solver's iterations of one step share, taken at the first: the arms to the contact, the
    // ground's own motion there, the pushes along the normal, forward and sideways, the grip
    // and slope of both curves at the last step's slips, and the suspension's terms.
    btVector3 ra{0, 0, 0}, rb{0, 0, 0}, groundSpin{0, 0, 0};
    Push pushN, pushF, pushS;
    float gripF = 0, slopeF = 0, gripS = 0, slopeS = 0;
    float springImpulse = 0, springDamping = 0, springDivisor = 1;
    bool massesReady = false;
    // Reported.
    float force = 0, forwardSlip = 0, sidewaysSlip = 0;
    float lastMotor = 0, lastBrake = 0, lastSteer = 0;
    std::unique_ptr<btTypedConstraint> constraint;

    float inertia() const { return std::max(0.5f * self->mass * self->radius * self->radius, 1e-4f); }
    void prepare(const btSolverBody& a, const btSolverBody& b, float dt);
    void solve(btSolverBody& a, btSolverBody& b, float dt);
};

namespace {

/// A grounded wheel inside the solver: no rows of its own; it works on the solver bodies each iteration.
struct WheelConstraint : SolverOnlyConstraint {
    WheelCollider::WheelState* wheel;
    WheelConstraint(WheelCollider::WheelState* w, btRigidBody& chassis, btRigidBody& ground)
        : SolverOnlyConstraint(CONTACT_CONSTRAINT_TYPE, chassis, ground), wheel(w) {}
    void solveConstraintObsolete(btSolverBody& a, btSolverBody& b, btScalar dt) override {
        wheel->solve(a, b, float(dt));
    }
};

btVector3 velocityAt(const btSolverBody& s, const btVector3& r) {
    if (!s.m_originalBody) return btVector3(0, 0, 0);
    btVector3 lin = s.m_linearVelocity + s.m_externalForceImpulse + s.m_deltaLinearVelocity;
    btVector3 ang = s.m_angularVelocity + s.m_externalTorqueImpulse + s.m_deltaAngularVelocity;
    return lin + ang.cross(r);
}

float inverseMassAlong(const btSolverBody& s, const btVector3& r, const btVector3& d) {
    if (!s.m_originalBody) return 0;
    const btRigidBody& rb = *s.m_originalBody;
    btVector3 rd = r.cross(d);
    btVector3 lin = d * s.m_linearFactor;
    btVector3 ang = (rb.getInvInertiaTensorWorld() * (rd * s.m_angularFactor)) * s.m_angularFactor;
    return float(rb.getInvMass() * lin.dot(lin) + ang.dot(rd));
}

/// The linear and angular parts of a unit impulse along `d` at `r` on a body (zero on the fixed body).
void unitImpulse(const btSolverBody& s, const btVector3& r, const btVector3& d, btVector3& lin, btVector3& ang) {
    if (!s.m_originalBody) return;
    const btRigidBody& rb = *s.m_originalBody;
    lin = d * rb.getInvMass();
    ang = rb.getInvInertiaTensorWorld() * r.cross(d);
}

void applyAt(btSolverBody& s, const btVector3& lin, const btVector3& ang, float j) {
    if (!s.m_originalBody || j == 0) return;
    s.applyImpulse(lin, ang, j);
}

}  // namespace

void WheelCollider::WheelState::prepare(const btSolverBody& a, const btSolverBody& b, float dt) {
    const WheelCollider& w = *self;
    ra = point - a.m_worldTransform.getOrigin();
    rb = point - b.m_worldTransform.getOrigin();
    groundSpin = groundAngular.cross(point - groundOrigin);
    // The inertia does not change within a step: the masses along the three directions are taken once.
    wN = inverseMassAlong(a, ra, normal) + inverseMassAlong(b, rb, normal);
    wF = inverseMassAlong(a, ra, fwd) + inverseMassAlong(b, rb, fwd);
    wS = inverseMassAlong(a, ra, side) + inverseMassAlong(b, rb, side);
    for (auto [p, d] : {std::pair{&pushN, normal}, std::pair{&pushF, fwd}, std::pair{&pushS, side}}) {
        unitImpulse(a, ra, d, p->linA, p->angA);
        unitImpulse(b, rb, -d, p->linB, p->angB);
    }
    // The suspension: the spring's impulse over the step at rest, its damping per unit of separating speed
    // (the spring's share making it implicit), and the divisor that solves it against the mass along the normal.
    const float k = std::max(w.suspensionSpring.spring, 0.f);
    const float c = std::max(w.suspensionSpring.damper, 0.f) + k * dt;
    const float g = float(a.m_originalBody ? a.m_originalBody->getGravity().length() : 9.81f);
    const float rest = std::clamp(w.suspensionSpring.targetPosition, 0.f, 1.f) * w.suspensionDistance;
    const float f0 = sprungMass * g + k * (compression - rest);
    springImpulse = dt * f0;
    springDamping = dt * c;
    springDivisor = 1 + dt * c * wN;
    const float speedRef = std::max(lastSpeed, 2.f);
    gripF = gripAt(w.forwardFriction, lastSlipF / speedRef);
    slopeF = secantSlope(w.forwardFriction, lastSlipF / speedRef);
    gripS = gripAt(w.sidewaysFriction, lastSlipS / speedRef);
    slopeS = secantSlope(w.sidewaysFriction, lastSlipS / speedRef);
    massesReady = true;
}

void WheelCollider::WheelState::solve(btSolverBody& a, btSolverBody& b, float dt) {
    WheelCollider& w = *self;
    if (!massesReady) prepare(a, b, dt);
    // On the fixed body (static or kinematic ground) the ground's own velocity is zero, and taking zero away
    // leaves a velocity as it is.
    auto rel = [&] {
        if (!b.m_originalBody) return velocityAt(a, ra) - groundVelocity - groundSpin;
        return velocityAt(a, ra) - velocityAt(b, rb) - groundVelocity - groundSpin;
    };
    auto push = [&](const Push& p, float j) {
        applyAt(a, p.linA, p.angA, j);
        applyAt(b, p.linB, p.angB, j);
    };

    // 1. Suspension along the contact normal, implicit in the spring, never pulling.
    {
        float wn = wN;
        float v = float(rel().dot(normal));
        float dj = (springImpulse - springDamping * v - jn) / springDivisor;
        float nj = std::max(0.f, jn + dj);
        push(pushN, nj - jn);
        jn = nj;
        if (penetration > 0 && wn > 0) {
            float bias = std::min(penetration, 0.2f) * 0.3f / dt;
            float vh = float(rel().dot(normal));
            float nh = std::max(0.f, jh + (bias - vh) / wn);
            push(pushN, nh - jh);
            jh = nh;
        }
    }
    float load = jn + jh;
    if (load <= 0) return;
    float I = inertia();
    float r = w.radius;

    // 2 and 3. Forward grip, with the spin and the brake solved together.
    {
        btVector3 v = rel();
        float vf = float(v.dot(fwd));
        float speed = std::fabs(vf);
        float cap = load * gripF;
        float gamma = speed / (slopeF * load);
        float wf = wF;
        float bmax = std::max(w.brakeTorque, 0.f) * dt;
        float nj;
        bool locked = false;
        if (bmax > 0) {
            float dj = -(vf + gamma * jf) / (wf + gamma);
            nj = std::clamp(jf + dj, -cap, cap);
            float need = nj * r - omega0 * I;
            if (std::fabs(need) <= bmax) {
                brake = need;
                omega = 0;
                locked = true;
            } else {
                brake = std::clamp(need, -bmax, bmax);
            }
        }
        if (!locked) {
            float om = omega0 - jf * r / I + brake / I;
            float s = vf - om * r;
            float dj = -(s + gamma * jf) / (wf + r * r / I + gamma);
            nj = std::clamp(jf + dj, -cap, cap);
            omega = omega0 - nj * r / I + brake / I;
        }
        push(pushF, nj - jf);
        jf = nj;
    }
    // 4. Sideways grip.
    {
        btVector3 v = rel();
        float vs = float(v.dot(side));
        float vf = float(v.dot(fwd));
        float cap = load * gripS;
        float gamma = std::fabs(vf) / (slopeS * load);
        float dj = -(vs + gamma * js) / (wS + gamma);
        float nj = std::clamp(js + dj, -cap, cap);
        push(pushS, nj - js);
        js = nj;
    }
}

WheelCollider::WheelCollider() : wheel_(std::make_unique<WheelState>()) {
    state()->wheel = true;
    wheel_->self = this;
}
WheelCollider::~WheelCollider() {
    if (wheel_->constraint && worldExists()) world().dyn.removeConstraint(wheel_->constraint.get());
}

float WheelCollider::rpm() const { return wheel_->omega * 60.f / (2 * kPi); }
bool WheelCollider::isGrounded() const { return state()->registered && wheel_->grounded; }
bool WheelCollider::getGroundHit(WheelHit& hit) const {
    hit = {};
    if (!isGrounded()) return false;
    const WheelState& s = *wheel_;
    hit.point = hv(s.point);
    hit.normal = hv(s.normal);
    hit.forwardDir = hv(s.fwd);
    hit.sidewaysDir = hv(s.side);
    hit.collider = s.groundCollider;
    hit.force = s.force;
    hit.forwardSlip = s.forwardSlip;
    hit.sidewaysSlip = s.sidewaysSlip;
    return true;
}
void WheelCollider::getWorldPose(Vec3& pos, Quat& rot) const {
    const Transform& t = transform();
    Vec3 mount = t.transformPoint(center);
    Quat q = t.rotation();
    float ext = state()->registered ? wheel_->extension : suspensionDistance;
    pos = mount - (q * axis::up) * ext;
    rot = q * angleAxis(steerAngle, axis::up) * angleAxis(wheel_->spin, axis::right);
}

namespace physics::detail {

namespace {
bool wheelRay(const btVector3& from, const btVector3& to, const BodyState* own, int layer, ColliderState*& hit,
              float& fraction, btVector3& normal) {
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    std::vector<ColliderState*>& cands = candidateBuffer();
    collidersInBox(lo, hi, false, cands);
    fraction = 2;
    hit = nullptr;
    for (auto* c : cands) {
        if (c->body == own || c->trigger || !c->shape || !c->placed) continue;
        if (!layersCollide(layer, c->layer())) continue;
        float f;
        btVector3 n;
        if (rayCollider(*c, from, to, f, n) && f < fraction) {
            fraction = f;
            normal = n;
            hit = c;
        }
    }
    return hit != nullptr;
}
}  // namespace

void wheelsBeforeStep(float dt) {
    World& w = world();
    for (auto* b : w.bodies) {
        if (!b->inWorld || b->wheels.empty()) continue;
        btRigidBody& chassis = *b->rb;
        float sprung = std::max(b->self->mass, 0.f) / float(b->wheels.size());
        for (WheelCollider* wc : b->wheels) {
            auto& s = *wc->wheelState();
            // A sleeping body keeps its wheels as they were; touching an input wakes it.
            if (wc->motorTorque != s.lastMotor || wc->brakeTorque != s.lastBrake || wc->steerAngle != s.lastSteer ||
                wc->motorTorque != 0)
                chassis.activate();
            s.asleep = !chassis.isActive();
            if (s.asleep) continue;
            s.grounded = false;
            s.jn = s.jh = s.jf = s.js = s.brake = 0;
            s.massesReady = false;
            s.sprungMass = sprung;
            const Transform& t = wc->transform();
            Quat q = t.rotation();
            Vec3 upv = q * axis::up;
            Vec3 mount = t.transformPoint(wc->center);
            float r = std::max(wc->radius, 1e-3f);
            float travel = std::max(wc->suspensionDistance, 0.f);
            float I = s.inertia();
            // The spin: motor, then rolling resistance.
            s.omega0 = s.omega + wc->motorTorque * dt / I;
            s.omega0 /= 1 + std::max(wc->wheelDampingRate, 0.f) * dt / I;
            s.omega = s.omega0;
            s.lastMotor = wc->motorTorque;
            s.lastBrake = wc->brakeTorque;
            s.lastSteer = wc->steerAngle;
            btVector3 up = bt(upv);
            btVector3 from = bt(mount) + up * r;
            float len = 2 * r + travel;
            btVector3 to = from - up * len;
            ColliderState* g;
            float f;
            btVector3 n;
            if (!wheelRay(from, to, b, wc->object().layer, g, f, n)) {
                s.extension = travel;
                s.groundCollider.reset();
                // In the air the brake stops the spin.
                float bstep = std::max(wc->brakeTorque, 0.f) * dt / I;
                s.omega = std::fabs(s.omega0) <= bstep ? 0.f : s.omega0 - std::copysign(bstep, s.omega0);
                continue;
            }
            float d = f * len;
            if (n.dot(up) < 0) n = -n;
            s.grounded = true;
            s.point = from - up * d;
            s.normal = n.normalized();
            s.up = up;
            s.extension = std::clamp(d - 2 * r, 0.f, travel);
            s.compression = travel - s.extension;
            s.penetration = std::max(0.f, 2 * r - d);
            btVector3 heading = bt(q * angleAxis(wc->steerAngle, axis::up) * axis::forward);
            btVector3 fwd = heading - s.normal * heading.dot(s.normal);
            if (fwd.length2() < 1e-8f) fwd = s.normal.cross(bt(q * axis::right)).cross(s.normal);
            s.fwd = fwd.normalized();
            s.side = s.normal.cross(s.fwd).normalized();
            s.groundCollider = liveRef(g->self);
            btRigidBody* groundBody = g->body && g->body->rb ? g->body->rb.get() : nullptr;
            s.groundVelocity.setZero();
            s.groundAngular.setZero();
            s.groundOrigin = s.point;
            if (g->body) {
                s.groundVelocity = g->body->teleportVelocity;
                s.groundAngular = g->body->teleportAngular;
                s.groundOrigin = g->body->rb->getWorldTransform().getOrigin();
            } else {
                s.groundVelocity = g->surfaceVelocity;
                s.groundAngular = g->surfaceAngular;
                s.groundOrigin = g->world.getOrigin();
            }
            // A static or kinematic ground stands in as the fixed body; its motion comes in as ground velocity.
            btRigidBody& ground = groundBody && !g->body->kinematic ? *groundBody : btTypedConstraint::getFixedBody();
            if (groundBody && g->body->kinematic)
                s.groundVelocity += groundBody->getLinearVelocity(),
                    s.groundAngular += groundBody->getAngularVelocity();
            // A kinematic body's wheels report the ground but push nothing.
            if (b->kinematic) continue;
            if (groundBody && !g->body->kinematic) groundBody->activate();
            s.constraint = std::make_unique<WheelConstraint>(&s, chassis, ground);
            w.dyn.addConstraint(s.constraint.get(), false);
        }
    }
}

void wheelsAfterStep(float dt) {
    World& w = world();
    for (auto* b : w.bodies) {
        if (!b->inWorld || b->wheels.empty()) continue;
        btRigidBody& chassis = *b->rb;
        for (WheelCollider* wc : b->wheels) {
            auto& s = *wc->wheelState();
            if (s.constraint) {
                w.dyn.removeConstraint(s.constraint.get());
                s.constraint.reset();
            }
            // Fell asleep in this step: the solver skipped it; keep what the wheel last reported.
            if (s.asleep || !chassis.isActive()) continue;
            if (!s.grounded) {
                s.force = s.forwardSlip = s.sidewaysSlip = 0;
                s.lastSlipF = s.lastSlipS = 0;
                s.lastSpeed = 0;
            } else {
                if (s.jn + s.jh <= 0) s.omega = s.omega0;
                btVector3 v = chassis.getVelocityInLocalPoint(s.point - chassis.getWorldTransform().getOrigin());
                if (auto* gc = s.groundCollider.tryGet(); gc && gc->state()->body && gc->state()->body->rb) {
                    btRigidBody& g = *gc->state()->body->rb;
                    v -= g.getVelocityInLocalPoint(s.point - g.getWorldTransform().getOrigin());
                }
                v -= s.groundVelocity + s.groundAngular.cross(s.point - s.groundOrigin);
                float vf = float(v.dot(s.fwd));
                float vs = float(v.dot(s.side));
                float slip = vf - s.omega * wc->radius;
                float ref = std::max(std::fabs(vf), 2.f);
                s.lastSlipF = slip;
                s.lastSlipS = vs;
                s.lastSpeed = std::fabs(vf);
                s.force = (s.jn + s.jh) / dt;
                s.forwardSlip = -slip / ref;
                s.sidewaysSlip = vs / ref;
            }
            s.spin = std::fmod(s.spin + s.omega * dt * kRad2Deg, 360.f);
        }
    }
}

}  // namespace physics::detail
}  // namespace hy
