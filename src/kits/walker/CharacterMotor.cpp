/*
 * Moves a walking character by setting the velocity of an upright rigid body on each fixed step.
 * The step settles crouching first, then probes the ground, and the result picks either ground
 * movement, with jumping and step climbing, or weaker control in the air. Two timers hold back the
 * ground probe after a jump and further climbing after a step. The amounts worked out there are
 * passed to the animator once a frame.
 */
#include "kits/walker/CharacterMotor.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace hy::walker {

namespace {
/// The nearest hit that is not the character itself.
bool castDown(Vec3 from, float radius, float dist, uint32_t mask, const Ref<Rigidbody>& self, RaycastHit& out) {
    (void)radius;
    // This is a single ray, not a sphere: radius only lengthens it, and both callers pass 0.
    return physics::raycastIgnoring(from, {0, -1, 0}, self.tryGet(), out, dist + radius, mask,
                                    QueryTriggerInteraction::Ignore);
}

bool castAlong(Vec3 from, Vec3 dir, float dist, uint32_t mask, const Ref<Rigidbody>& self, RaycastHit& out) {
    return physics::raycastIgnoring(from, dir, self.tryGet(), out, dist, mask, QueryTriggerInteraction::Ignore);
}
/// A material of `friction` (moving and still) whose friction meets another's by `combine`.
PhysicsMaterialPtr walkerMaterial(const char* name, float friction, PhysicsMaterialCombine combine) {
    auto p = makePhysicsMaterial(name, friction, friction);
    p->frictionCombine = combine;
    return p;
}
// Made once and shared by all motors, so onFixedUpdate can compare pointers to see whether a swap
// is needed.
PhysicsMaterialPtr slideMaterial() {
    static PhysicsMaterialPtr m = walkerMaterial("WalkerSlide", 0, PhysicsMaterialCombine::Minimum);
    return m;
}
PhysicsMaterialPtr gripMaterial() {
    static PhysicsMaterialPtr m = walkerMaterial("WalkerGrip", 2, PhysicsMaterialCombine::Maximum);
    return m;
}
}  // namespace

void CharacterMotor::onCreate() {
    body_ = object().get<Rigidbody>();
    if (!body_) {
        body_ = Ref<Rigidbody>(&object().addWith<Rigidbody>([&](Rigidbody& b) { b.mass = mass; }));
    }
    // Physics may not turn the body, so contacts cannot tip it over; the yaw is set directly in
    // onFixedUpdate.
    body_->constraints = FreezeRotation;
    body_->interpolation = RigidbodyInterpolation::Interpolate;
    body_->angularDrag = 0;
    capsule_ = object().get<CapsuleCollider>();
    if (!capsule_) {
        float h = height, r = radius;
        capsule_ = Ref<CapsuleCollider>(&object().addWith<CapsuleCollider>([&](CapsuleCollider& c) {
            c.height = h;
            c.radius = r;
            // Half the height puts the bottom of the capsule at the object's origin, which the
            // rest of the code takes as the feet.
            c.center = {0, h * 0.5f, 0};
            c.material = slideMaterial();
        }));
    }
}

void CharacterMotor::onEnable() {
    jumpQueued_ = false;
    jumpCooldown_ = 0;
}

void CharacterMotor::setCrouch(bool on) {
    if (on == crouching) return;
    if (!on) {
        // Stand only where there is head room.
        Vec3 feet = transform().position();
        RaycastHit h;
        // With crouchHeight 1.2 and height 1.8, the ray runs from 1.15 to 1.8 above the feet. On a
        // hit the character stays crouched, and the next fixed step asks again.
        if (castAlong(feet + Vec3(0, crouchHeight - 0.05f, 0), {0, 1, 0}, height - crouchHeight + 0.05f, groundMask,
                      body_, h)) {
            return;
        }
    }
    crouching = on;
    if (capsule_) {
        float h = on ? crouchHeight : height;
        capsule_->height = h;
        capsule_->center = {0, h * 0.5f, 0};
        capsule_->changed();
    }
}

void CharacterMotor::checkGround() {
    Vec3 feet = transform().position();
    RaycastHit hit;
    // The rays start one radius above the feet, so they reach groundCheckDistance + 0.05 below
    // them. For radius 0.3 and distance 0.1 the probe is 0.45 long and ends 0.15 under the feet.
    float probe = radius + groundCheckDistance + 0.05f;
    onGround = false;
    groundNormal = {0, 1, 0};
    // Right after a jump the ground is still within reach; finding it would replace the upward
    // velocity with one along the ground.
    if (jumpCooldown_ > 0) return;
    // Five rays (centre and around the rim) so that a kerb edge under part of the foot still counts.
    Vec3 offs[5] = {
        {0, 0, 0}, {radius * 0.6f, 0, 0}, {-radius * 0.6f, 0, 0}, {0, 0, radius * 0.6f}, {0, 0, -radius * 0.6f}};
    // The same rays from the same place meet the same ground while nothing within their reach has changed.
    Vec3 lo = feet + Vec3(0, radius, 0), hi = lo;
    // The box uses rays one radius longer than those cast below, so it surely covers them.
    for (auto o : offs) {
        const Vec3 from = feet + o + Vec3(0, radius, 0), to = from + Vec3(0, -1, 0) * (probe + radius);
        lo = glm::min(lo, glm::min(from, to));
        hi = glm::max(hi, glm::max(from, to));
    }
    const Vec3 margin(0.01f);
    GroundLook look{body_.tryGet(), feet, radius, groundCheckDistance, maxSlope, groundMask};
    // Compares the bytes of all members placed before onGround, so anything that affects the
    // result must be declared ahead of it in GroundLook.
    const bool sameLook = std::memcmp(&look, &groundLook_, offsetof(GroundLook, onGround)) == 0;
    // The memo is asked first, so it is consulted even when the look differs; swapping the
    // operands would skip that call.
    if (!groundMemo_.changed(lo - margin, hi + margin) && sameLook) {
        onGround = groundLook_.onGround;
        groundNormal = groundLook_.normal;
        return;
    }
    float best = 1e9f;
    for (auto o : offs) {
        if (!castDown(feet + o + Vec3(0, radius, 0), 0, probe, groundMask, body_, hit)) continue;
        float cosMax = std::cos(maxSlope * kDeg2Rad);
        // The 0.02 is a tolerance: a maxSlope of 45° accepts ground up to about 46.6°.
        if (hit.normal.y < cosMax - 0.02f) continue;
        // All rays start at the same height, so the shortest one has found the highest walkable
        // ground under the foot.
        if (hit.distance < best) {
            best = hit.distance;
            groundNormal = glm::normalize(hit.normal);
            onGround = true;
        }
    }
    look.onGround = onGround;
    look.normal = groundNormal;
    groundLook_ = look;
}

// Climbs a low obstacle with three rays: forward at ankle height for a wall, down just past it for
// a top, and up from there for head room. Only when all agree is the body moved.
bool CharacterMotor::tryStepUp(Vec3 moveDir, float speedNow) {
    if (stepLock_ > 0 || glm::length(moveDir) < 1e-3f) return false;
    Vec3 feet = transform().position();
    Vec3 dir = glm::normalize(Vec3(moveDir.x, 0, moveDir.z));
    RaycastHit wall;
    float reach = radius + 0.1f + speedNow * time::fixedDeltaTime;
    if (!castAlong(feet + Vec3(0, 0.05f, 0), dir, reach, groundMask, body_, wall)) return false;
    if (wall.normal.y > std::cos(maxSlope * kDeg2Rad)) return false;  // a slope, walked normally
    // Something blocks the foot: look for a top within step height just past it.
    Vec3 above = feet + dir * (wall.distance + 0.12f) + Vec3(0, stepHeight + 0.05f, 0);
    RaycastHit top;
    if (!castDown(above, 0, stepHeight + 0.05f, groundMask, body_, top)) return false;
    float rise = top.point.y - feet.y;
    // With the feet at 0 and a stepHeight of 0.3, the downward ray starts at 0.35. A top at 0.2
    // passes and lifts the body by 0.21, while one at 0.32 is refused.
    if (rise <= 0.01f || rise > stepHeight || top.normal.y < std::cos(maxSlope * kDeg2Rad)) return false;
    // Head room on top of the step.
    RaycastHit head;
    if (castAlong(top.point + Vec3(0, 0.05f, 0), {0, 1, 0}, (crouching ? crouchHeight : height), groundMask, body_,
                  head)) {
        return false;
    }
    Vec3 p = body_->position() + Vec3(0, rise + 0.01f, 0) + dir * 0.05f;
    body_->setPosition(p);
    // At a fixed step of 0.02 s this blocks climbing for the next two steps.
    stepLock_ = 0.05f;
    return true;
}

void CharacterMotor::onFixedUpdate() {
    if (!body_) return;
    float dt = time::fixedDeltaTime;
    if (jumpCooldown_ > 0) jumpCooldown_ -= dt;
    if (stepLock_ > 0) stepLock_ -= dt;
    if (body_->isKinematic) return;

    // Comes before the ground check and the choice of speed, which reads crouching and not the
    // input because standing up may be refused.
    setCrouch(input.crouch);
    checkGround();

    Vec2 m = input.move;
    float len = glm::length(m);
    // A diagonal (1, 1) becomes about (0.71, 0.71), so it is no faster than straight ahead;
    // shorter inputs keep their partial speed.
    if (len > 1) m /= len, len = 1;
    float top = crouching ? crouchSpeed : input.run ? runSpeed : walkSpeed;
    Vec3 want = Vec3(m.x, 0, m.y) * top;
    Vec3 v = body_->velocity();

    if (onGround) {
        // Move along the ground plane, so slopes neither slow the walk nor launch it.
        Vec3 horiz(v.x, 0, v.z);
        horiz = moveTowards(horiz, want, acceleration * dt);
        Vec3 n = groundNormal;
        Vec3 along = horiz;
        // Picks the vertical speed that makes the velocity perpendicular to the normal. For n =
        // (0, 0.8, -0.6) and 2 m/s along z, it is 0.6 * 2 / 0.8 = 1.5 upward. The test avoids
        // dividing by almost nothing.
        float vy = n.y > 0.01f ? -(n.x * along.x + n.z * along.z) / n.y : 0.f;
        Vec3 nv = Vec3(along.x, vy, along.z);
        // Moving: a little into the ground keeps contact over bumps. Standing: hold still, so that a
        // slope does not creep.
        bool standing = glm::length(along) < 0.05f && glm::length(want) < 0.01f;
        if (!standing) nv -= n * 0.3f;
        // Grip while standing, none while walking (the motor sets the speed itself).
        if (capsule_) {
            const PhysicsMaterialPtr& m = standing ? gripMaterial() : slideMaterial();
            if (capsule_->material != m) {
                capsule_->material = m;
                capsule_->changed();
            }
        }
        if (input.jump && jumpCooldown_ <= 0 && !crouching) {
            // Replaces the vertical speed, so a jump is equally strong uphill and downhill.
            nv.y = jumpSpeed;
            onGround = false;
            jumpCooldown_ = 0.25f;
        }
        body_->setVelocity(nv);
        // Passes the wanted velocity, not the actual one, which may be near zero when the
        // character is pressed against a step.
        tryStepUp(want, glm::length(want));
    } else {
        Vec3 horiz(v.x, 0, v.z);
        horiz = moveTowards(horiz, want, airControl * dt);
        // Keeps the vertical speed, leaving the fall to physics.
        body_->setVelocity({horiz.x, v.y, horiz.z});
    }
    // Cleared whether or not it was used, so a press in the air is not saved for the landing.
    input.jump = false;

    // Turn toward the walking direction.
    float turn = 0;
    if (len > 0.05f) {
        float yaw = transform().eulerAngles().y;
        // With x first, yaw 0 faces +z and an input of (1, 0) gives 90°. Starting from yaw 0 that
        // is a turn of 1, and a 45° difference gives 0.5.
        float wantYaw = std::atan2(m.x, m.y) * kRad2Deg;
        float d = deltaAngle(yaw, wantYaw);
        turn = std::clamp(d / 90.f, -1.f, 1.f);
        float ny = moveTowardsAngle(yaw, wantYaw, turnSpeed * dt);
        body_->setRotation(euler(0, ny, 0));
    }
    // Running at full speed gives 1; a runSpeed of 0 gives 0 instead of a division by zero.
    forwardAmount = runSpeed > 0 ? glm::length(Vec2(body_->velocity().x, body_->velocity().z)) / runSpeed : 0.f;
    turnAmount = turn;
}

void CharacterMotor::onUpdate() { feedAnimator(); }

void CharacterMotor::feedAnimator() {
    auto anim = object().getInChildren<Animator>();
    if (!anim || !anim->controller) return;
    auto setF = [&](const char* n, float v) {
        // Parameters the controller does not have are skipped, so a simpler controller works as
        // well.
        if (anim->hasParameter(n)) anim->setFloat(n, v);
    };
    auto setB = [&](const char* n, bool v) {
        if (anim->hasParameter(n)) anim->setBool(n, v);
    };
    setF("Forward", forwardAmount);
    setF("Turn", turnAmount);
    setB("Crouch", crouching);
    setB("OnGround", onGround);
    setF("Jump", onGround ? 0.f : body_ ? body_->velocity().y : 0.f);
}

}  // namespace hy::walker
