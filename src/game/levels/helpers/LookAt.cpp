/*
 * Turns scene objects to face a target: a fixed object, the player's vehicle or the camera in use.
 * The two list-based components first refresh lookAt through ActiveCamera and then pass their
 * objects to turnToward, while the other two turn their own object directly. The health label also
 * rewrites its text from the suspect's damage bar before it turns.
 */
#include "game/levels/helpers/LookAt.h"

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/levels/GameManager.h"
#include "game/levels/police/OpponentDamageBar.h"

using namespace hy;

void turnToward(const List<Ref<Object>>& objects, const Object& at, bool onlyY) {
    const Vec3 target = at.transform().position();
    for (auto& o : objects) {
        if (!o) continue;
        Vec3 p = target;
        // Aiming at a point level with the object leaves only a turn about the vertical axis, so
        // it doesn't tilt up or down.
        if (onlyY) p.y = o->transform().position().y;
        // An object practically at the target has no usable direction, so it keeps its rotation.
        if (glm::length(p - o->transform().position()) > 1e-5f) o->transform().lookAt(p);
    }
}

void LookAt::onUpdate() {
    if (target) object().transform().lookAt(target->transform().position());
}

void LookAtCamera::onEnable() {
    if (auto gm = GameManager::instance) target = gm->truckCamera;
    if (health) {
        health->text = "100 %";
        health->color = Color(0, 1, 0, 1);
    }
}

void LookAtCamera::onLateUpdate() {
    if (auto bar = OpponentDamageBar::instance; bar && bar->imageFillRed && health) {
        const float fill = bar->imageFillRed->fillAmount;
        // The cast drops the fraction, so a fill of 0.579 reads "57 %".
        health->text = fmt::format("{} %", int(fill * 100));
        // Compared as a double: a fill whose float is the one nearest 0.2 lies just above it.
        if (double(fill) <= 0.2) health->color = Color(1, 0, 0, 1);
    }
    if (target) object().transform().lookAt(target->transform().position());
}

void LookAtPlayerCar::ActiveCamera() {
    auto gm = GameManager::instance;
    // Without a player the previous lookAt is kept.
    if (gm && gm->Player) lookAt = gm->Player;
}

void LookAtPlayerCar::LookAtCamera() {
    ActiveCamera();
    if (lookAt) turnToward(Objects, *lookAt, onlyYRotation);
}

void LookAtPlayerCar::onLateUpdate() {
    if (!GameManager::instance) return;
    LookAtCamera();
}

void LookAtTruckCamera::ActiveCamera() {
    // The character camera is chosen only when it is active and the truck camera is missing or
    // inactive. If neither is active the result is truckCamera, which may be empty, so
    // LookAtCamera tests it.
    lookAt = (!truckCamera || !truckCamera->activeInHierarchy()) && charCamera && charCamera->activeInHierarchy()
                 ? charCamera
                 : truckCamera;
}

void LookAtTruckCamera::LookAtCamera() {
    if (!GameManager::instance) return;
    ActiveCamera();
    if (lookAt) turnToward(Objects, *lookAt, onlyYRotation);
}

void LookAtTruckCamera::onEnable() {
    if (auto gm = GameManager::instance) {
        charCamera = gm->charCamera;
        truckCamera = gm->cameraComponent ? gm->cameraComponent->objectRef() : Ref<Object>();
    }
    invokeRepeating(&LookAtTruckCamera::LookAtCamera, 0.1f, 0.1f);
}

// Ends the repeating call started in onEnable, so turning stops while this is disabled.
void LookAtTruckCamera::onDisable() { cancelInvoke(&LookAtTruckCamera::LookAtCamera); }
