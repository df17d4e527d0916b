// The driving camera's per-vehicle and per-level settings, the plain follow camera and the shake.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/vehicles/controllers/BumpyCamera.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "game/vehicles/controllers/CustomCameraAdjust.h"
#include "game/vehicles/controllers/SetCameraValues.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "game/vehicles/controllers/cameraAdjuster.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"

using namespace hy;

namespace {
Ref<vehicle::DrivingCamera> chaseCamera() {
    auto gm = GameManager::instance;
    return gm ? gm->vktCamera : Ref<vehicle::DrivingCamera>();
}
}  // namespace

// ---- CameraAdjust --------------------------------------------------------------------------------------

void CameraAdjust::onEnable() { start(AdjustCameraValues()); }

Routine CameraAdjust::AdjustCameraValues() {
    // The trailer test comes after the wait, so a trailer attached within that 0.1 s still selects
    // the second set.
    co_await seconds(0.1f);
    auto cam = chaseCamera();
    auto car = object().get<vehicle::CarController>();
    if (cam) {
        if (car && car->attachedTrailer) {
            cam->tpsDistance = distance2;
            cam->tpsHeight = height2;
            cam->tpsPitchAngle = pitchAngle2;
            cam->tpsRotationDamping = rotDamping;
            log::debug("Trailer Attached in camera Adjust");
        } else {
            log::debug("Adjusting Camera Values");
            cam->tpsDistance = distance;
            cam->tpsHeight = height;
            cam->tpsPitchAngle = pitchAngle;
            cam->tpsRotationDamping = 0.75f;
        }
        // Runs last so that it overwrites either branch: with a trailer on, the damping also goes
        // from `rotDamping` back to 0.75.
        if (auto custom = CustomCameraAdjust::instance) {
            log::debug("CustomCameraAdjust.instance");
            cam->tpsDistance = custom->distance;
            cam->tpsHeight = custom->height;
            cam->tpsPitchAngle = custom->pitchAngle;
            cam->tpsRotationDamping = 0.75f;
        }
    }
    // Releases the body of the GameManager's `Player` even when no camera was found; while
    // kinematic, it is not moved by forces.
    if (auto gm = GameManager::instance)
        if (gm->Player)
            if (auto rb = gm->Player->get<Rigidbody>()) rb->isKinematic = false;
}

// ---- cameraAdjuster ------------------------------------------------------------------------------------

void cameraAdjuster::onEnable() {
    auto gm = GameManager::instance;
    if (!gm || !gm->truckCamera) return;
    if (auto follow = gm->truckCamera->get<SmoothFollow>()) {
        follow->target = targetforCamera;
        follow->setEnabled(true);
        follow->distance = 9;
        follow->height = 3;
    }
    // Both cameras sit on the same object, so the driving camera goes off to leave SmoothFollow in
    // charge.
    if (auto chase = gm->truckCamera->get<vehicle::DrivingCamera>()) chase->setEnabled(false);
}

// ---- SetCameraValues -----------------------------------------------------------------------------------

void SetCameraValues::onEnable() { invoke(&SetCameraValues::Delay, 0.5f); }

void SetCameraValues::Delay() {
    vktCamera = chaseCamera();
    if (!vktCamera) return;
    OrgTPSLockX = vktCamera->tpsLockX;
    OrgTPSLockY = vktCamera->tpsLockY;
    OrgTPSLockZ = vktCamera->tpsLockZ;
    vktCamera->tpsLockX = TPSLockX;
    vktCamera->tpsLockY = TPSLockY;
    vktCamera->tpsLockZ = TPSLockZ;
    // Adds to the current distance: 6 with an increment of 2 gives 8, and `onDisable` puts 6 back.
    // CameraAdjust overwrites these fields, so its values must come first; enabled together, its
    // 0.1 s wait ends before this 0.5 s one.
    if (SetCameraDistance) {
        OrgTPSDitance = vktCamera->tpsDistance;
        vktCamera->tpsDistance += DistanceIncrement;
    }
    if (SetCameraHeight) {
        OrgTPSHeight = vktCamera->tpsHeight;
        vktCamera->tpsHeight += HeightIncrement;
    }
    applied_ = true;
}

void SetCameraValues::onDisable() {
    // A pending application is dropped: switched off before it ran, it must never change the camera.
    cancelInvoke(&SetCameraValues::Delay);
    // Until `Delay` has run, the saved values are not those of this enabling and must not reach
    // the camera. The two Set flags must not change in between, since they decide which values
    // were saved.
    if (!applied_) return;
    applied_ = false;
    if (!vktCamera) return;
    vktCamera->tpsLockX = OrgTPSLockX;
    vktCamera->tpsLockY = OrgTPSLockY;
    vktCamera->tpsLockZ = OrgTPSLockZ;
    if (SetCameraDistance) vktCamera->tpsDistance = OrgTPSDitance;
    if (SetCameraHeight) vktCamera->tpsHeight = OrgTPSHeight;
}

// ---- SmoothFollow --------------------------------------------------------------------------------------

void SmoothFollow::onLateUpdate() {
    if (!target) return;
    Transform& self = transform();
    const Transform& t = target->transform();
    const float dt = time::deltaTime();
    const float wantedHeading = t.eulerAngles().y;
    const float wantedHeight = t.position().y + height;
    float heading = self.eulerAngles().y;
    float currentHeight = self.position().y;
    // Takes the short way round: from 350 to 10 is +20, not -340. With a damping of 3 and a 0.02 s
    // frame, 6% of that is added, giving 351.2. The clamp makes a long frame land on the target
    // instead of past it.
    heading += deltaAngle(heading, wantedHeading) * std::clamp(rotationDamping * dt, 0.f, 1.f);
    currentHeight += (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.f, 1.f);
    // Only heading and height lag; the horizontal distance is exact every frame. `lookAt` follows
    // `setPosition` because it aims from the final position.
    Vec3 p = t.position() - euler(0, heading, 0) * axis::forward * distance;
    p.y = currentHeight;
    self.setPosition(p);
    self.lookAt(t.position());
}

// ---- BumpyCamera ---------------------------------------------------------------------------------------

namespace {
// Draws points in a cube until one falls inside the ball, which about 52% do, so no direction is
// favoured. After 32 misses it gives zero, meaning no shake.
Vec3 insideUnitSphere() {
    for (int i = 0; i < 32; ++i) {
        Vec3 p(random::range(-1.f, 1.f), random::range(-1.f, 1.f), random::range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1) return p;
    }
    return Vec3(0);
}
}  // namespace

void BumpyCamera::onStart() {
    if (auto gm = GameManager::instance) target = gm->Player;
    // `onUpdate` applies this local pose in the target's space, so it matches the starting view
    // only if the camera starts as the target's child.
    initialPosition = transform().localPosition();
    initialRotation = transform().localRotation();
}

void BumpyCamera::onUpdate() {
    if (!target) return;
    const Transform& t = target->transform();
    // A share per frame, not per second: 0.125 closes an eighth of the gap, so 0.8 shrinks to 0.7.
    const float k = clamp01(smoothSpeed);
    const Vec3 wanted = t.transformPoint(initialPosition + insideUnitSphere() * intensity);
    transform().setPosition(transform().position() + (wanted - transform().position()) * k);
    // Multiplied last, so the shake turns about the camera's own axes, at most `rotationIntensity`
    // degrees about each.
    const Quat shake = euler(insideUnitSphere() * rotationIntensity);
    transform().setRotation(glm::slerp(transform().rotation(), t.rotation() * initialRotation * shake, k));
}
