/*
 * Three ways of moving a camera around an object live here. CameraRot derives angles from its pose
 * when enabled, then after each frame smooths its rotation towards them and places itself behind
 * the target along that rotation. Its tweened moves write the same transform, so the counter must
 * be non-zero while they run. CameraOrbit circles by turning a stored offset, and CameraRotation
 * turns its whole pose about the target during a drag.
 */
#include "game/menu/CameraRot.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/menu/Customizations.h"
#include "game/menu/MenuManager.h"
#include "kits/tween/Tween.h"

using namespace hy;

// Wraps by one turn at most before clamping: 370 becomes 10, but 800 becomes 440 and ends at the
// maximum.
float CameraRot::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void CameraRot::onEnable() {
    instance = Ref<CameraRot>(this);
    // The garage camera starts from the shown vehicle's first view point.
    if (MenuManager::instance)
        if (auto c = Customizations::instance)
            if (!c->CameraPos.empty() && c->CameraPos[0])
                transform().setPose(c->CameraPos[0]->transform().position(), c->CameraPos[0]->transform().rotation());
    idleTimer = idleSmooth = 0;
    initialise();
}

// With FreevehicleCamera set, the camera starts paused at 5; otherwise it orbits from the start.
void CameraRot::onStart() { counter = FreevehicleCamera ? 5 : 0; }

void CameraRot::initialise() {
    ThisCamera = object().getInChildren<Camera>();
    if (!targetObject) {
        Object& t = Object::create("Cam Target");
        t.transform().setPosition(transform().position() + transform().forward() * currentDistance);
        targetObject = t.ref();
    }
    DefaulttargetOffsetPosition = targetOffsetPosition;
    position = transform().position();
    rotation = currentRotation = desiredRotation = transform().rotation();
    xDeg = angleBetween(Vec3(1, 0, 0), transform().right());
    yDeg = angleBetween(Vec3(0, 1, 0), transform().up());
    // Only the field is updated here; the transform itself moves in onLateUpdate.
    position = targetObject->transform().position() - (rotation * Vec3(0, 0, currentDistance) + targetOffsetPosition);
}

void CameraRot::MoveCamera(int value) {
    if (value < 0 || value >= Views.count()) return;
    MoveCameraTween(Views[size_t(value)]);
}

void CameraRot::MoveCameraTween(const Ref<Object>& point) {
    if (!point) return;
    Ref<Object> self = objectRef();
    // Earlier tweens on this object are dropped first, or two of them would pull the camera to
    // different points.
    tween::cancel(self);
    tween::move(self, point->transform().position(), 1).setEase(tween::Ease::OutBack);
    Vec3 e = eulerAngles(point->transform().rotation());
    for (int i = 0; i < 3; ++i)
        if (e[i] < 0) e[i] += 360;
    tween::rotate(self, e, 1).setEase(tween::Ease::OutBack);
}

void CameraRot::DeactiveLoadPanel() {
    if (auto m = MenuManager::instance)
        if (m->garageLoadPanel) m->garageLoadPanel->setActive(false);
}

void CameraRot::onLateUpdate() {
    if (counter != 0 || !targetObject) return;
    targetOffsetPosition = DefaulttargetOffsetPosition;
    const float lo = float(yMinLimit), hi = float(yMaxLimit);
    if (clicked) {
        // The factor is fixed per frame: an axis value of 1 at speed 200 turns 4 degrees, whatever
        // the frame time.
        xDeg += input::axis("Mouse X") * xSpeed * 0.02f;
        yDeg -= input::axis("Mouse Y") * ySpeed * 0.02f;
        yDeg = ClampAngle(yDeg, lo, hi);
        desiredRotation = euler(yDeg, xDeg, 0);
        currentRotation = transform().rotation();
        // With a dampening of 5 the weight is 0.1, so each frame covers about a tenth of the
        // remaining turn.
        rotation = glm::normalize(glm::lerp(currentRotation, desiredRotation, zoomDampening * 0.02f));
        // A quaternion and its negative are the same rotation. A negative dot product means the
        // blend would go the long way round, so one side is negated.
        if (glm::dot(currentRotation, desiredRotation) < 0)
            rotation = glm::normalize(glm::lerp(-currentRotation, desiredRotation, zoomDampening * 0.02f));
        transform().setRotation(rotation);
        idleTimer = idleSmooth = 0;
    } else {
        idleTimer += 0.02f;
        // At 0.02 a frame, a threshold of 1 is passed after about 50 frames without a drag.
        if (rotateOnOff > 0 && idleTimer > rotateOnOff) {
            // The speed factor feeds its own growth: the first step adds 0.0001, and full speed
            // takes roughly 790 frames.
            idleSmooth = std::clamp(idleSmooth + (idleSmooth + 0.02f) * 0.005f, 0.f, 1.f);
            xDeg += RotationSpeed * idleSmooth;
        }
        yDeg = ClampAngle(yDeg, lo, hi);
        desiredRotation = euler(yDeg, xDeg, 0);
        Quat from = transform().rotation();
        if (glm::dot(from, desiredRotation) < 0) from = -from;
        // The cap keeps the weight within the 0 to 1 that glm::lerp accepts for quaternions.
        rotation = glm::normalize(glm::lerp(from, desiredRotation, std::min(1.f, zoomDampening * 0.04f)));
        transform().setRotation(rotation);
    }
    yFocusDeg = ClampAngle(yDeg, lo, hi);
    if (auto cam = ThisCamera) {
        const float step = 20 * time::deltaTime();
        // The view moves 20 degrees a second towards 30 when low and towards FOV otherwise,
        // stopping exactly at the limit; from 40 to 30 takes half a second.
        if (yFocusDeg <= 0.8f)
            cam->fieldOfView = cam->fieldOfView - step <= 30 ? 30.f : cam->fieldOfView - step;
        else
            cam->fieldOfView = cam->fieldOfView + step >= float(FOV) ? float(FOV) : cam->fieldOfView + step;
    }
    // Uses the smoothed rotation, so position and view direction stay in step.
    position = targetObject->transform().position() - (rotation * Vec3(0, 0, currentDistance) + targetOffsetPosition);
    transform().setPosition(position);
}

void CameraOrbit::onStart() {
    if (target) offset = transform().position() - target->transform().position();
}

void CameraOrbit::onLateUpdate() {
    if (!isOrbiting || !target) return;
    Vec3 before = offset;
    offset = angleAxis(orbitSpeed * time::deltaTime(), Vec3(0, 1, 0)) * offset;
    Vec3 centre = target->transform().position();
    // Placed with the offset from before this frame's turn, so the first frame keeps the starting
    // position. Turning about the vertical axis keeps height and distance constant.
    transform().setPosition(centre + before);
    transform().lookAt(centre);
}

void CameraRotation::onUpdate() {
    if (ui::isPointerOverUi()) return;
    float x = 0;
    if (input::touchCount() > 0) {
        const input::Touch& t = input::touch(0);
        if (t.phase == input::TouchPhase::Began) {
            dragOrigin = t.position;
            isDragging = true;
            // The first frame of a drag just records its origin; turning begins with later
            // movement.
            return;
        }
        if (t.phase == input::TouchPhase::Moved && isDragging) {
            x = t.position.x;
        } else {
            if (t.phase == input::TouchPhase::Ended || t.phase == input::TouchPhase::Canceled) isDragging = false;
            return;
        }
    } else {
        if (input::mouseButtonDown(0)) {
            dragOrigin = input::mousePosition();
            isDragging = true;
            return;
        }
        if (input::mouseButtonUp(0)) {
            isDragging = false;
            return;
        }
        // A held mouse button keeps turning the camera even when the pointer rests, whereas a
        // touch turns it only in frames where it moved.
        if (!(input::mouseButton(0) && isDragging)) return;
        x = input::mousePosition().x;
    }
    if (!target) return;
    // The origin stays fixed during the drag: 100 pixels to the right gives 5 * -100 * 0.01 = -5
    // degrees in each turning frame.
    float degrees = rotationSpeed * -(x - dragOrigin.x) * dragSpeed;
    Vec3 pivot = target->transform().position();
    Quat turn = angleAxis(degrees, Vec3(0, 1, 0));
    // Position and rotation take the same turn, so the target keeps its place in the picture.
    transform().setPose(pivot + turn * (transform().position() - pivot), turn * transform().rotation());
}
