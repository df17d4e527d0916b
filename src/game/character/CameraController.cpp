/*
 * Turns mouse and touch input into the customiser's camera movement, cursor changes and model
 * rotation. The camera controller works in two stages each frame: input first changes the target
 * offset, rotation and zoom, then the camera and its pivot ease towards them. Cursor swaps go
 * through the controller's static instance, which supplies the default picture and the hot spot.
 * The turntable is independent of the camera and turns the model directly.
 */
#include "game/character/CameraController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

using namespace hy;

namespace Garbel {

namespace {
// Brings each angle into 0 up to but not including 360: -30 becomes 330 and 725 becomes 5. The
// last test is needed because a tiny negative angle plus 360 can round to exactly 360.
Vec3 wrapAngles(Vec3 e) {
    for (int i = 0; i < 3; ++i) {
        e[i] = std::fmod(e[i], 360.f);
        if (e[i] < 0) e[i] += 360;
        if (e[i] >= 360) e[i] = 0;
    }
    return e;
}
Vec3 pointer3() {
    Vec2 p = input::mousePosition();
    return {p.x, p.y, 0};
}
}  // namespace

void CameraController::onStart() {
    // The first controller stays; a later one destroys its own object and returns before it
    // touches the shared instance or the cursor.
    if (instance && instance.get() != this) {
        log::info("instance  = {}", instance->object().name);
        log::info("Camera Destoryed");
        Object::destroy(objectRef());
        return;
    }
    instance = Ref<CameraController>(this);
    _camera = Camera::main();
    cameraRoot = objectRef();
    // The hot spot is the picture's centre, (16, 16) for a 32 by 32 texture, and has to be set
    // before setDefaultCursor uses it.
    if (cursorTexture) hotSpot = {float(cursorTexture->width() / 2), float(cursorTexture->height() / 2)};
    setDefaultCursor();
    if (_camera) cameraOffsetDefault = cameraOffset = _camera->transform().localPosition();
    cameraRotationDefault = cameraRotationTarget = wrapAngles(transform().localEulerAngles());
}

void CameraController::setDefaultCursor() { Cursor::set(cursorTexture, hotSpot); }

void CameraController::setCursor(TexturePtr texture) { Cursor::set(std::move(texture), hotSpot); }

void CameraController::onUpdate() {
    const float dt = time::deltaTime();
    // Zooms and new drags start only off the UI. The move and release checks sit outside this
    // block, so a drag begun on the scene goes on over a widget and still ends there.
    if (!ui::isPointerOverUi()) {
        Vec2 p = input::mousePosition();
        Vec2 view{screen::width() > 0 ? p.x / float(screen::width()) : 0.5f,
                  screen::height() > 0 ? p.y / float(screen::height()) : 0.5f};
        float wheel = input::mouseScroll().y;
        float w = std::abs(wheel);
        // Scales the sideways shift with distance, from 1 when far out to 0.2 when closest. With
        // the pointer at the right edge, one wheel step at zoomTarget 1 shifts x by 0.5 * 1 * 0.5
        // * 1 = 0.25.
        float f = 0.2f + 0.8f * std::clamp(zoomTarget, 0.f, 1.f);
        cameraOffset.x += (view.x - 0.5f) * w * ZoomPanScale * f;
        cameraOffset.y += (view.y - 0.5f) * w * ZoomPanScale * f;
        zoomTarget = std::clamp(zoomTarget * (1 - wheel / 10), 0.f, 1.f);
        if (input::mouseButtonDown(1)) {
            mouseOldPos = pointer3();
            dragging = true;
        }
        if (input::mouseButtonDown(2)) {
            mouseOldPos = pointer3();
            panning = true;
        }
    }
    if (input::mouseButton(1) && dragging) {
        mouseDelta = mouseOldPos - pointer3();
        // Five pixels make one degree: a move of 50 pixels to the right gives mouseDelta.x = -50
        // and adds 10 to the y angle.
        cameraRotationTarget.x += mouseDelta.y / 5;
        cameraRotationTarget.y -= mouseDelta.x / 5;
        mouseOldPos = pointer3();
    }
    if (input::mouseButtonUp(1)) dragging = false;
    if (input::mouseButton(2) && panning) {
        mouseDelta = mouseOldPos - pointer3();
        cameraOffset -= mouseDelta / 500.f;
        mouseOldPos = pointer3();
    }
    if (input::mouseButtonUp(2)) panning = false;
    // Only x and y are restored from the default, since z is worked out from zoomTarget just
    // below.
    if (input::keyDown(input::Key::F)) {
        zoomTarget = 1;
        cameraRotationTarget = cameraRotationDefault;
        cameraOffset.x = cameraOffsetDefault.x;
        cameraOffset.y = cameraOffsetDefault.y;
    }
    // ZoomMax is the far end: zoomTarget 1 gives z = -3.1, and 0.9 gives -0.6 - 2.5 * 0.9 = -2.85.
    cameraOffset.z = ZoomMin + (ZoomMax - ZoomMin) * std::clamp(zoomTarget, 0.f, 1.f);
    if (_camera) {
        auto& t = _camera->transform();
        // At 60 frames a second the step is 3 / 60, or 5% of the remaining way. The clamp to 1
        // keeps a long frame from overshooting.
        t.setLocalPosition(glm::mix(t.localPosition(), cameraOffset, std::clamp(dt * panSpeed, 0.f, 1.f)));
    }
    transform().setLocalRotation(
        glm::slerp(transform().localRotation(), euler(cameraRotationTarget), std::min(dt * rotateSpeed, 1.f)));
}

void SetCursor::onPointerEnter(const PointerEvent&) {
    if (auto c = CameraController::instance) {
        // The element's picture is shown with the controller's hot spot, not one of its own.
        Cursor::set(cursorTexture, c->hotSpot);
        shown_ = true;
    }
}

void SetCursor::onPointerExit(const PointerEvent&) {
    shown_ = false;
    if (auto c = CameraController::instance) Cursor::set(c->cursorTexture, c->hotSpot);
}

void SetCursor::onDisable() {
    // The flag keeps an element that is not showing its cursor from resetting one set elsewhere.
    if (shown_) onPointerExit({});
}

}  // namespace Garbel

void CharacterRotation::swipeTo(Vec2 to) {
    currentTouchPosition = to;
    if (character)
        character->transform().rotate(
            {0, rotationSpeed * -(currentTouchPosition.x - startTouchPosition.x) * time::deltaTime(), 0});
    // Moving the start point makes each call turn by the latest step only, not by the whole swipe
    // so far.
    startTouchPosition = currentTouchPosition;
}

void CharacterRotation::onUpdate() {
    if (input::touchCount() > 0) {
        const auto& t = input::touch(0);
        switch (t.phase) {
            case input::TouchPhase::Began:
                // A finger that lands on the customiser's widgets works them and does not turn the model.
                if (ui::isPointerOverUi(t.fingerId)) break;
                startTouchPosition = t.position;
                isSwiping = true;
                break;
            case input::TouchPhase::Moved:
                if (isSwiping) swipeTo(t.position);
                break;
            case input::TouchPhase::Ended:
            case input::TouchPhase::Canceled:
                isSwiping = false;
                break;
            case input::TouchPhase::Stationary:
                break;
        }
        // While a finger is down the mouse branch is skipped, so one gesture cannot turn the model
        // twice in a frame.
        return;
    }
    if (input::mouseButtonDown(0) && !ui::isPointerOverUi(input::kMousePointer)) {
        startTouchPosition = input::mousePosition();
        isSwiping = true;
    } else if (input::mouseButton(0) && isSwiping) {
        swipeTo(input::mousePosition());
    }
    if (input::mouseButtonUp(0)) isSwiping = false;
}
