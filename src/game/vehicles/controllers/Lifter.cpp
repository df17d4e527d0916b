// The forklift: fork stick, carriage and arm motion, fork markers, the fork camera and the parking snap.
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Stick.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/vehicles/controllers/LifterController.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "game/vehicles/controllers/forkcolor.h"
#include "kits/vehicle/DrivingCamera.h"

using namespace hy;

namespace {
void setMaterial(const Ref<Renderer>& r, const std::shared_ptr<Material>& m) {
    // A missing material leaves the mesh as it is rather than bare.
    if (r && m) r->setSharedMaterial(m);
}

/// The fork stick's axis, or the keys' when the stick is not held: R and F raise and lower, Q and E spread
/// and close (the arrows and WASD drive).
float forkAxis(bool vertical) {
    // The keys count only while the stick reads exactly 0. They give -1, 0 or 1, and two opposite
    // keys held together cancel out: R and F give 1 - 1 = 0.
    const float stick = Stick::axis(vertical ? "VerticalFork" : "HorizontalFork");
    if (stick != 0) return stick;
    using input::Key;
    if (vertical) return float(input::key(Key::R)) - float(input::key(Key::F));
    return float(input::key(Key::E)) - float(input::key(Key::Q));
}
}  // namespace

void LifterController::onCreate() {
    // These are static and outlive a forklift, so each new one sets them to their starting values.
    OnceTrueCamAngle = false;
    forkLiftControl = true;
    liftcon = this;
    if (!forkSound) forkSound = get<AudioSource>();
}

void LifterController::onStart() {
    if (auto gm = GameManager::instance) {
        setShown(gm->ForkliftControls, true);
        setShown(gm->ForkliftBoxesUI, true);
    }
}

void LifterController::onDisable() {
    // Another forklift may have taken `liftcon` over in its `onCreate`; only the one it still
    // names may clear it.
    if (liftcon == this) liftcon = {};
}

void LifterController::ForkSoundOn() {
    // `onUpdate` calls this in every frame while the stick is pushed; without the flag the sound
    // would be started afresh each time.
    if (forksoundRunning) return;
    if (forkSound) forkSound->play();
    forksoundRunning = true;
}

void LifterController::forkSoundOff() {
    if (!forksoundRunning) return;
    if (forkSound) forkSound->stop();
    forksoundRunning = false;
}

void LifterController::colourFork(const Ref<Object>& from, const Ref<Renderer>& forkMesh) {
    if (!from) return;
    RaycastHit h;
    // The ray starts at the fork's marker but runs along the forklift's own forward direction, so
    // the marker's rotation does not matter.
    if (physics::raycast(from->transform().position(), transform().forward(), h, raycastLength)) {
        // `hit` keeps the last thing met by either fork; a miss leaves it unchanged.
        hit = h;
        const bool glow = h.collider && h.collider->object().hasTag("Glow");
        setMaterial(forkMesh, glow ? greemMat : BodyMat);
        log::debug("{}", glow ? "Hit forlift trigger" : "no forlift trigger");
    } else {
        setMaterial(forkMesh, BodyMat);
        log::debug("back to BodyMat");
    }
}

void LifterController::onUpdate() {
    // The rays are cast in every third frame, which spares work: at 60 frames per second the
    // colours are renewed 20 times a second.
    if (time::frameCount() % 3 == 0) {
        colourFork(ray1Pos, fork1);
        colourFork(ray2Pos, fork2);
    }
    y = forkAxis(true);
    x = forkAxis(false);
    // One direction is served at a time, and vertical comes first: a stick at y -0.7 and x 0.9
    // lowers the carriage and does not touch the arms. Anything short of half way on both axes
    // counts as released.
    if (y <= -0.5f) {
        ForkSoundOn();
        upButtonClicked = false;
        downButtonClicked = true;
    } else if (y >= 0.5f) {
        ForkSoundOn();
        upButtonClicked = true;
        downButtonClicked = false;
        // Only pushing up frees a blocked fork, so after a block the other directions do nothing
        // until then.
        forkCanMove = true;
    } else if (x <= -0.5f) {
        ForkSoundOn();
        ExpandBool = true;
        InwardBool = false;
    } else if (x >= 0.5f) {
        ForkSoundOn();
        ExpandBool = false;
        InwardBool = true;
    } else {
        forkSoundOff();
        upButtonClicked = downButtonClicked = ExpandBool = InwardBool = false;
    }
}

void LifterController::onFixedUpdate() {
    // While the fork is blocked a requested motion is dropped and its sound stopped, before
    // anything has moved.
    if (!forkCanMove) {
        for (bool* f : {&downButtonClicked, &upButtonClicked, &ExpandBool, &InwardBool})
            if (*f) {
                *f = false;
                forkSoundOff();
                break;
            }
        return;
    }
    const float dt = time::fixedDeltaTime;
    if (fork) {
        Vec3 p = fork->transform().localPosition();
        if (downButtonClicked) {
            // The limit is tested before the move and the result is clamped. With steps of 0.02 s
            // the carriage moves 0.01: from 1.49 it would reach 1.48 and is held at 1.487. The
            // next step finds it at the limit and ends the motion and the sound.
            if (p.y > minDownLimit) {
                p.y = std::max(minDownLimit, p.y - upDownRate * dt);
                fork->transform().setLocalPosition(p);
            } else {
                downButtonClicked = false;
                forkSoundOff();
            }
        } else if (upButtonClicked) {
            if (p.y < maxUpLimit) {
                p.y = std::min(maxUpLimit, p.y + upDownRate * dt);
                fork->transform().setLocalPosition(p);
            } else {
                upButtonClicked = false;
                forkSoundOff();
            }
        }
    }
    auto slide = [](const Ref<Object>& arm, float dx) {
        if (!arm) return;
        Vec3 p = arm->transform().localPosition();
        p.x += dx;
        arm->transform().setLocalPosition(p);
    };
    // The right arm's position decides for both. The left arm gets the same steps in the opposite
    // direction, so the two must start out as mirror images.
    const float rightX = forkRightArm ? forkRightArm->transform().localPosition().x : 0.f;
    if (ExpandBool) {
        counter += 1;
        // The step is a fixed amount per physics step, not scaled by time: going from 0.2 to 0.5
        // takes about 3750 steps. As the test comes before the move, the arm can pass the limit by
        // no more than one step.
        if (!(rightX > maxExpandLimit)) {
            slide(forkRightArm, expandCounterAdd);
            slide(forkLeftArm, -expandCounterAdd);
        } else {
            counter = expandCounter;
            ExpandBool = false;
        }
    } else if (InwardBool) {
        counter -= 1;
        if (!(rightX < minContractLimit)) {
            slide(forkRightArm, -inwardCounterAdd);
            slide(forkLeftArm, inwardCounterAdd);
        } else {
            counter = -inwardCounter;
            InwardBool = false;
        }
    }
}

void LifterController::onTriggerEnter(Collider& other) {
    // `posActive` lets the snap happen once until it is cleared, so touching the zone again during
    // the glide does not start a second one.
    if (!other.object().hasTag("FPosAdjust") || posActive) return;
    log::debug("FPOSAdjust");
    log::debug("{}", other.object().name);
    if (auto rb = object().getInParent<Rigidbody>()) {
        // The body is made kinematic so that gravity and contacts do not work against the glide;
        // `Delay` gives it back to physics at the end.
        rb->isKinematic = true;
        rb->setVelocity(Vec3(0));
        rb->setAngularVelocity(Vec3(0));
    }
    // The forklift glides into the zone's pose rather than jumping there.
    glideFrom_ = {transform().position(), transform().rotation()};
    glideTo_ = {other.object().transform().position(), other.object().transform().rotation()};
    auto gm = GameManager::instance;
    // With a pallet on the forks the truck camera turns to the load. The driving camera is
    // switched off so that two scripts do not steer the same camera.
    if (!canCarry && gm && gm->truckCamera && liftedObject) {
        if (auto follow = gm->truckCamera->get<SmoothFollow>()) {
            follow->target = liftedObject;
            follow->distance = 8;
            follow->height = 3;
            follow->setEnabled(true);
        }
        if (auto drive = gm->truckCamera->get<vehicle::DrivingCamera>()) drive->setEnabled(false);
    }
    posActive = true;
    start(Delay());
}

Routine LifterController::Delay() {
    constexpr float kGlide = 0.5f;
    for (float t = 0; t < kGlide;) {
        co_await fixedStep();
        // Capping the time makes the last step land exactly on a factor of 1. Steps of 0.02 s give
        // about 25 of them.
        t = std::min(kGlide, t + time::fixedDeltaTime);
        // Starts and ends gently: a quarter of the way through the time the forklift has covered
        // about 16 % of the distance, at half time exactly half.
        const float k = glm::smoothstep(0.f, kGlide, t);
        const Vec3 p = glm::mix(glideFrom_.first, glideTo_.first, k);
        const Quat r = glm::slerp(glideFrom_.second, glideTo_.second, k);
        if (auto rb = object().getInParent<Rigidbody>()) {
            rb->movePosition(p);
            rb->moveRotation(r);
        } else {
            transform().setPose(p, r);
        }
    }
    // The final pose is set outright on both the transform and the body, so no remainder of the
    // glide is left when physics takes over again.
    transform().setPose(glideTo_.first, glideTo_.second);
    if (auto rb = object().getInParent<Rigidbody>()) {
        rb->setPosition(glideTo_.first);
        rb->setRotation(glideTo_.second);
        rb->isKinematic = false;
        rb->setVelocity(Vec3(0));
    }
}

void LifterController::onTriggerStay(Collider& other) {
    // Tested for as long as the forklift is in the zone, not just on entering, so the close-up
    // also comes on when the forks become free inside it.
    if (!other.object().hasTag("ForkCamera") || !canCarry) return;
    setShown(ForkCamera, true);
    if (auto gm = GameManager::instance) setShown(gm->truckCamera, false);
}

void LifterController::onTriggerExit(Collider& other) {
    // `canCarry` is not asked here: a pallet may have been picked up inside the zone, and the
    // truck camera must come back all the same.
    if (!other.object().hasTag("ForkCamera")) return;
    if (auto gm = GameManager::instance) setShown(gm->truckCamera, true);
    setShown(ForkCamera, false);
}

// ---- forkcolor ------------------------------------------------------------------------------------

void forkcolor::onCreate() {
    // Keeps the materials the forks start with, before `onUpdate` first replaces them.
    if (fork1) forkMat1 = fork1->sharedMaterial();
    if (fork2) forkMat2 = fork2->sharedMaterial();
}

void forkcolor::onUpdate() {
    RaycastHit h;
    // `h` is read only after the ray has met something within `raycastLength` on `layer`. One ray
    // decides for both forks, so they change colour together.
    const bool glow = physics::raycast(transform().position(), transform().forward(), h, raycastLength, layer) &&
                      h.collider && h.collider->object().hasTag("glow");
    setMaterial(fork1, glow ? greemMat : BodyMat);
    setMaterial(fork2, glow ? greemMat : BodyMat);
}
