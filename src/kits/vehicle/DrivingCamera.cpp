#include "kits/vehicle/DrivingCamera.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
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

void DrivingCamera::resetPosition() { placed_ = false; }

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

Vec3 DrivingCamera::keepOutOfWalls(Vec3 pivot, Vec3 wanted) {
    Vec3 dir = wanted - pivot;
    float len = glm::length(dir);
    if (len < 1e-3f) return wanted;
    dir /= len;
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
        bool ownShape = hit.rigidbody && ((own && hit.rigidbody == own) || (trailer && hit.rigidbody == trailer));
        if (!ownShape) return from + dir * std::max(0.f, hit.distance);
        float step = hit.distance + collisionRadius * 2 + 0.05f;
        travelled += step;
        from += dir * step;
        if (travelled >= len) return wanted;
    }
    return wanted;
}

void DrivingCamera::chase(float dt) {
    const Transform& car = playerCar->transform();
    Vec3 e = car.eulerAngles();
    float carYaw = e.y;
    // Look ahead of a reversing car's rear only when it backs up fast.
    if (playerCar->direction < 0 && playerCar->forwardSpeed < -4) carYaw += 180;
    float k = clamp01(tpsRotationDamping * 5.f * dt);
    if (!placed_) {
        heading_ = carYaw;
        pitch_ = tpsLockX ? 0 : signedAngle(e.x);
        roll_ = tpsLockZ ? 0 : signedAngle(e.z);
        tilt_ = 0;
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
    }
    Quat yawRot = euler(pitch_, heading_, roll_);
    Vec3 target = car.position() + Vec3(0, tpsHeight * 0.5f, 0);
    Vec3 wanted = car.position() + yawRot * Vec3(0, tpsHeight, -tpsDistance);
    Vec3 pos = keepOutOfWalls(target, wanted);
    transform().setPosition(pos);
    transform().setRotation(euler(tpsPitchAngle + pitch_, heading_, tilt_ + roll_));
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
    float dt = time::deltaTime();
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
