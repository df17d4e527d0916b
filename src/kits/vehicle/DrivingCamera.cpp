#include "kits/vehicle/DrivingCamera.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "kits/camera/ViewBlockers.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"
#include "kits/vehicle/VehicleManager.h"

namespace hy::vehicle {

void DrivingCamera::changeCamera() {
    ++cameraSwitchCount;
    if (cameraSwitchCount < 0 || cameraSwitchCount >= cameraModeCount) cameraSwitchCount = 0;
    cameraMode = CameraMode(cameraSwitchCount);
    placed_ = false;
}

void DrivingCamera::showRig(float seconds) {
    showRigLeft_ = std::max(showRigLeft_, seconds);
    rigPlaced_ = false;
}

bool DrivingCamera::rigView(float dt) {
    if (showRigLeft_ <= 0) return false;
    showRigLeft_ -= dt;
    const float v = std::fabs(playerCar->forwardSpeed);
    if (!rigPlaced_) rigStartSpeed_ = v;
    // A car still rolling to a stop keeps the view; one that speeds up again takes the chase back.
    if (showRigLeft_ <= 0 || v > std::max(showRigUntilSpeed, rigStartSpeed_ + 1)) {
        showRigLeft_ = 0;
        // The chase picks up from behind the car again.
        placed_ = false;
        return false;
    }
    const Transform& car = playerCar->transform();
    Vec3 fwd = car.forward();
    fwd.y = 0;
    if (glm::length(fwd) < 1e-3f) fwd = axis::forward;
    fwd = glm::normalize(fwd);
    const Vec3 side = glm::cross(axis::up, fwd);
    // The rig runs from the car's front to the trailer's tail.
    Vec3 front = car.position() + fwd * 3.f, tail = car.position() - fwd * 3.f;
    if (playerCar->attachedTrailer) {
        const Transform& t = playerCar->attachedTrailer->transform();
        Vec3 tf = t.forward();
        tf.y = 0;
        tail = t.position() - (glm::length(tf) > 1e-3f ? glm::normalize(tf) : fwd) * 7.f;
    }
    const Vec3 middle = (front + tail) * 0.5f + Vec3(0, 1.5f, 0);
    const float length = glm::length(front - tail);
    const float away = length * 0.85f + 5, up = length * 0.3f + 3;
    // Look from the side that has the more room, a little ahead of the middle.
    Vec3 best = middle;
    float room = -1;
    for (float s : {1.f, -1.f}) {
        const Vec3 wanted = middle + glm::normalize(side * s * 0.8f + fwd * 0.6f) * away + Vec3(0, up, 0);
        const Vec3 clear = keepOutOfWalls(middle, wanted);
        const float r = glm::length(clear - middle);
        if (r > room + 0.5f) {
            room = r;
            best = clear;
        }
    }
    // Swing over from where the view was, then hold.
    const float k = rigPlaced_ ? clamp01(3.f * dt) : 0.f;
    if (!rigPlaced_) {
        rigPos_ = transform().position();
        rigLook_ = rigPos_ + transform().forward() * 10.f;
        rigPlaced_ = true;
    }
    rigPos_ += (best - rigPos_) * std::max(k, 0.04f);
    rigLook_ += (middle - rigLook_) * std::max(k, 0.04f);
    transform().setPosition(rigPos_);
    if (glm::length(rigLook_ - rigPos_) > 1e-3f) transform().setRotation(lookRotation(rigLook_ - rigPos_));
    fieldOfView = tpsMinimumFOV;
    return true;
}

void DrivingCamera::onCreate() {
    if (auto cam = object().get<Camera>()) fieldOfView = cam->fieldOfView;
}

void DrivingCamera::onEnable() {
    manager::setActivePlayerCamera(this);
    if (!playerCar) playerCar = manager::activePlayerVehicle();
    placed_ = false;
}

void DrivingCamera::onDisable() {}

void DrivingCamera::applyFov() {
    if (auto cam = object().get<Camera>()) cam->fieldOfView = fieldOfView;
}

void DrivingCamera::measureOwnBodies() {
    ownBoxes_.clear();
    auto measure = [&](Object& root, const Ref<Rigidbody>& body) {
        const Transform& rt = root.transform();
        Vec3 lo(1e9f), hi(-1e9f);
        bool any = false;
        for (auto& c : root.getAllInChildren<Collider>()) {
            if (c->isTrigger || !c->enabled()) continue;
            // The body's own shapes, and what rides on it held still (a car on the deck, a hook at rest); not a
            // load swinging free on its own.
            const Ref<Rigidbody> at = c->attachedRigidbody();
            if (at != body && !(at && at->isKinematic)) continue;
            auto take = [&](Vec3 world) {
                const Vec3 l = rt.inverseTransformPoint(world);
                lo = glm::min(lo, l);
                hi = glm::max(hi, l);
            };
            if (auto* b = dynamic_cast<BoxCollider*>(c.get())) {
                const Transform& bt = b->transform();
                for (int i = 0; i < 8; ++i)
                    take(bt.transformPoint(b->center +
                                           b->size * 0.5f * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1)));
            } else {
                const Bounds w = c->bounds();
                for (int i = 0; i < 8; ++i)
                    take(w.center + w.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
            }
            any = true;
        }
        if (any) ownBoxes_.push_back({root.ref(), lo, hi});
    };
    if (!playerCar) return;
    measure(playerCar->object(), playerCar->rigid);
    if (Ref<Trailer> t = playerCar->attachedTrailer) measure(t->object(), t->body());
}

float DrivingCamera::ownReach(Vec3 pivot, Vec3 dir) const {
    float reach = 0;
    for (const OwnBox& b : ownBoxes_) {
        Object* o = b.in.tryGet();
        if (!o) continue;
        // In the box's space, with the line's length kept in world metres. The box counts at any height: a view
        // above the car's deck is as much on it as one in it.
        const Transform& t = o->transform();
        const Vec3 from = t.inverseTransformPoint(pivot), d = t.inverseTransformPoint(pivot + dir) - from;
        float enter = 0, leave = 1e30f;
        bool misses = false;
        for (int k : {0, 2}) {
            if (misses) break;
            if (std::fabs(d[k]) < 1e-9f) {
                misses = from[k] < b.lo[k] || from[k] > b.hi[k];
                continue;
            }
            float t0 = (b.lo[k] - from[k]) / d[k], t1 = (b.hi[k] - from[k]) / d[k];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            misses = enter > leave;
        }
        if (!misses) reach = std::max(reach, leave);
    }
    return reach;
}

float DrivingCamera::offOwnBodies(Vec3 pivot, Vec3 dir, float len) const {
    const float reach = ownReach(pivot, dir);
    return reach < len ? std::min(len, reach + 0.1f) : 0.f;
}

Vec3 DrivingCamera::keepOutOfWalls(Vec3 pivot, Vec3 wanted) {
    Vec3 dir = wanted - pivot;
    float len = glm::length(dir);
    if (len < 1e-3f) return wanted;
    dir /= len;
    // However near a wall or a crown stands, the view stays off the car and what it pulls or carries.
    const float floor = offOwnBodies(pivot, dir, len);
    auto atLeastFloor = [&](Vec3 p) { return glm::dot(p - pivot, dir) < floor ? pivot + dir * floor : p; };
    // A tree's crown has no collider (vehicles pass under it), but the view keeps out of it as out of a wall;
    // only beyond the car, though: one over the car or its load is a tree it drives under.
    if (const float clear = cam::ViewBlockers::clearance(pivot + dir * floor, dir, len - floor, collisionRadius);
        floor + clear < len) {
        len = floor + clear;
        wanted = pivot + dir * len;
    }
    Ref<Rigidbody> own = playerCar ? playerCar->rigid : Ref<Rigidbody>();
    Ref<Rigidbody> trailer;
    if (playerCar && playerCar->attachedTrailer) trailer = playerCar->attachedTrailer->body();
    float travelled = 0;
    Vec3 from = pivot;
    // Skip the car's own shapes (and its trailer's): cast again from just past them.
    for (int i = 0; i < 6; ++i) {
        RaycastHit hit;
        if (!physics::sphereCast(from, collisionRadius, dir, hit, len - travelled, collisionMask,
                                 QueryTriggerInteraction::Ignore)) {
            return wanted;
        }
        // What the car carries (a crane's swinging hook, a load on its deck) rides along with it, as its own
        // shapes do.
        bool ownShape = hit.rigidbody && ((own && hit.rigidbody == own) || (trailer && hit.rigidbody == trailer) ||
                                          hit.rigidbody->object().isChildOf(playerCar->object()));
        if (!ownShape) return atLeastFloor(from + dir * std::max(0.f, hit.distance));
        float step = hit.distance + collisionRadius * 2 + 0.05f;
        travelled += step;
        from += dir * step;
        if (travelled >= len) return wanted;
    }
    return wanted;
}

void DrivingCamera::updateReversing() {
    // With a trailer on, the look back over the roof would show only the trailer's own roof: the chase
    // behind the rig stays.
    if (!tpsReverseView || playerCar->attachedTrailer) {
        reversing_ = false;
        return;
    }
    const float v = playerCar->forwardSpeed;
    if (!reversing_ && playerCar->direction < 0 && v < -reverseSpeed) reversing_ = true;
    if (reversing_ && (playerCar->direction > 0 || v > reverseSpeed)) reversing_ = false;
}

float DrivingCamera::liftOverTrailer(Vec3 pivot, Vec3 pos) {
    Ref<Trailer> trailer = playerCar->attachedTrailer;
    if (!trailer) return 0;
    Object& t = trailer->object();
    if (!trailerMeasured_ || measuredTrailer_.tryGet() != &t) {
        // The solid boxes of the trailer, in its own space.
        measuredTrailer_ = t.ref();
        trailerMeasured_ = false;
        Vec3 lo(1e9f), hi(-1e9f);
        for (auto& box : t.getAllInChildren<BoxCollider>(true)) {
            if (box->isTrigger) continue;
            const Transform& bt = box->transform();
            for (int i = 0; i < 8; ++i) {
                Vec3 c = box->center + box->size * 0.5f * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
                Vec3 local = t.transform().inverseTransformPoint(bt.transformPoint(c));
                lo = glm::min(lo, local);
                hi = glm::max(hi, local);
            }
            trailerMeasured_ = true;
        }
        trailerMin_ = lo;
        trailerMax_ = hi;
    }
    if (!trailerMeasured_) return 0;
    const float margin = collisionRadius + 0.4f;
    const Vec3 lo = trailerMin_ - Vec3(margin), hi = trailerMax_ + Vec3(margin);
    const Transform& tt = t.transform();
    float lift = 0;
    // Points along the view line from the camera towards the pivot (which sits at the car, ahead of the
    // trailer); raising the camera by L raises a point a share f along the line by L · (1 − f). The line's
    // last stretch runs down to the cab, under the trailer's overhanging front: clearing it there would
    // throw the camera high over the rig, looking down on its roof, so only the first part is kept clear.
    constexpr float kLiftReach = 0.6f;
    for (int i = 0; i <= 8; ++i) {
        const float f = float(i) / 8 * kLiftReach;
        const Vec3 p = pos + (pivot - pos) * f;
        const Vec3 l = tt.inverseTransformPoint(p);
        if (l.x < lo.x || l.x > hi.x || l.z < lo.z || l.z > hi.z || l.y > hi.y) continue;
        const float top = tt.transformPoint(Vec3(l.x, hi.y, l.z)).y;
        lift = std::max(lift, (top - p.y) / (1 - f));
    }
    return std::min(lift, 12.f);
}

void DrivingCamera::chase(float dt) {
    const Transform& car = playerCar->transform();
    Vec3 e = car.eulerAngles();
    updateReversing();
    float carYaw = e.y + (reversing_ ? 180.f : 0.f);
    float k = clamp01(tpsRotationDamping * 5.f * dt);
    if (!placed_) {
        heading_ = carYaw;
        pitch_ = tpsLockX ? 0 : signedAngle(e.x);
        roll_ = tpsLockZ ? 0 : signedAngle(e.z);
        tilt_ = 0;
        reverseBlend_ = reversing_ ? 1.f : 0.f;
        baseY_ = car.position().y;
    } else {
        if (!tpsLockY) heading_ += deltaAngle(heading_, carYaw) * k;
        pitch_ += ((tpsLockX ? 0.f : signedAngle(e.x)) - pitch_) * k;
        roll_ += ((tpsLockZ ? 0.f : signedAngle(e.z)) - roll_) * k;
        float lateral = 0;
        if (playerCar->rigid && tpsDynamicCamera) {
            Vec3 local = car.inverseTransformDirection(playerCar->rigid->velocity());
            lateral = std::clamp(local.x / 10.f, -1.f, 1.f);
        }
        tilt_ += (lateral * tpsTiltMaximum - tilt_) * k;
        reverseBlend_ += ((reversing_ ? 1.f : 0.f) - reverseBlend_) * k;
        baseY_ += (car.position().y - baseY_) * clamp01(tpsHeightDamping * dt);
    }
    const float distance = tpsDistance + (reverseDistance - tpsDistance) * reverseBlend_;
    const float height = tpsHeight + reverseHeightAdd * reverseBlend_;
    Vec3 base(car.position().x, baseY_, car.position().z);
    Quat yawRot = euler(pitch_, heading_, roll_);
    Vec3 target = base + Vec3(0, tpsHeight * 0.5f, 0);
    Vec3 wanted = base + yawRot * Vec3(0, height, -distance);

    // Over the trailer, never inside it: rise at once, settle back slowly.
    const float lift = liftOverTrailer(target, wanted);
    lift_ = (!placed_ || lift > lift_) ? lift : std::max(lift, lift_ - tpsRecoverySpeed * dt);
    wanted.y += lift_;

    // Walls pull the view in at once; it eases out again when they are gone.
    Vec3 clear = keepOutOfWalls(target, wanted);
    const float allowed = glm::length(clear - target);
    const float full = glm::length(wanted - target);
    if (!placed_ || allowed < shownDistance_)
        shownDistance_ = allowed;
    else
        shownDistance_ = std::min(allowed, shownDistance_ + tpsRecoverySpeed * dt);
    // Easing back out after a wall, while the car turns under the view, the line may now cross more of the car
    // than it did: the view steps out past it at once rather than drift over its roof.
    if (full > 1e-4f)
        shownDistance_ =
            std::max(shownDistance_, std::min(allowed, offOwnBodies(target, (wanted - target) / full, full)));
    Vec3 pos = full > 1e-4f ? target + (wanted - target) * (shownDistance_ / full) : wanted;
    transform().setPosition(pos);

    // Lifted over a trailer, the view tips down to keep the car where it was in the picture.
    const float liftPitch = lift_ > 0 ? std::atan2(lift_, std::max(1.f, distance)) * kRad2Deg : 0.f;
    const float pitch = tpsPitchAngle + reversePitchAdd * reverseBlend_ + liftPitch;
    transform().setRotation(euler(pitch + pitch_, heading_, tilt_ + roll_));
    float speed01 = clamp01(playerCar->speed / 150.f);
    fieldOfView = tpsMinimumFOV + (tpsMaximumFOV - tpsMinimumFOV) * speed01;
}

void DrivingCamera::firstPerson() {
    const Transform& car = playerCar->transform();
    transform().setPose(car.transformPoint(fpsOffset), car.rotation());
    fieldOfView = fpsFOV;
}

void DrivingCamera::wheelView() {
    const Transform& car = playerCar->transform();
    transform().setPose(car.transformPoint(wheelOffset), car.rotation());
    fieldOfView = wheelFOV;
}

void DrivingCamera::fixedView(float dt) {
    const Transform& car = playerCar->transform();
    Vec3 p = car.position();
    if (!placed_ || glm::length(fixedPos_ - p) > fixedDistance * 1.5f) {
        // A roadside spot ahead of the car, which it passes.
        Vec3 ahead = car.forward();
        ahead.y = 0;
        if (glm::length(ahead) < 1e-3f) ahead = axis::forward;
        ahead = glm::normalize(ahead);
        Vec3 side = glm::cross(axis::up, ahead);
        fixedPos_ = p + ahead * fixedDistance + side * 6.f + Vec3(0, fixedHeight, 0);
        fixedPos_ = keepOutOfWalls(p + Vec3(0, 1, 0), fixedPos_);
    }
    transform().setPosition(fixedPos_);
    transform().setRotation(lookRotation(p - fixedPos_));
    float dist = glm::length(p - fixedPos_);
    fieldOfView = std::clamp(60.f - dist, 25.f, 60.f);
    (void)dt;
}

void DrivingCamera::topView(float dt) {
    const Transform& car = playerCar->transform();
    Vec3 p = car.position();
    transform().setPosition(p + Vec3(0, topHeight, 0));
    transform().setRotation(euler(90, car.eulerAngles().y, 0));
    fieldOfView = topFOV;
    (void)dt;
}

void DrivingCamera::onLateUpdate() {
    if (!playerCar) return;
    if (lastCar_ != playerCar) {
        lastCar_ = playerCar;
        placed_ = false;
    }
    measureOwnBodies();
    float dt = time::deltaTime();
    if (rigView(dt)) {
        applyFov();
        return;
    }
    switch (cameraMode) {
        case CameraMode::TPS:
            chase(dt);
            break;
        case CameraMode::FPS:
            firstPerson();
            break;
        case CameraMode::Wheel:
            wheelView();
            break;
        case CameraMode::Fixed:
            fixedView(dt);
            break;
        case CameraMode::Top:
            topView(dt);
            break;
    }
    placed_ = true;
    applyFov();
}

}  // namespace hy::vehicle
