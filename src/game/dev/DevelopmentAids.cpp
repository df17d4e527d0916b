/*
 * Backs a test panel and a few scene helpers. Panel operations that need the level fetch
 * GameManager's shared instance or its player car on each call, so they follow whichever vehicle
 * is current and skip that work when there is none. The helpers poll in onUpdate: they watch a
 * key, a renderer's visibility or a stored target, and advance by the frame's time. Flags such as
 * keyHitBool and isMoving carry a request from the frame that made it into later ones.
 */
#include "game/dev/DevelopmentAids.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Device.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/menu/truckStats.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleManager.h"
#include "kits/vehicle/VehicleSettings.h"
#include "kits/walker/CharacterMotor.h"

using namespace hy;

// ---- Test panel ------------------------------------------------------------------------------------------

void TestScript::onCreate() { vehicle::settings().mobileControllers = true; }

// The empty check also protects the modulo from a zero divisor. With three cars, index 2 wraps to
// (2 + 1) % 3 = 0. The shown car becomes GameManager's Player, so changeShader then acts on it.
void TestScript::NextCar() {
    if (Cars.count() == 0) return;
    selectedCar = (selectedCar + 1) % Cars.count();
    for (auto& c : Cars) setShown(c, false);
    Ref<Object> car = Cars[size_t(selectedCar)];
    setShown(car, true);
    if (auto gm = GameManager::instance) gm->Player = car;
}

void TestScript::Skid(bool on) { vehicle::settings().useSkidmarks = on; }
void TestScript::PS(bool on) { vehicle::settings().useParticles = on; }

// Changes the first entry of ChangeableMainBody only; zero picks paintShader, any other value
// bodyShader.
void TestScript::changeShader(int value) {
    auto gm = GameManager::instance;
    auto stats = gm && gm->Player ? gm->Player->get<truckStats>() : Ref<truckStats>();
    if (!stats || stats->ChangeableMainBody.empty() || !stats->ChangeableMainBody[0]) return;
    stats->ChangeableMainBody[0]->setShader(value != 0 ? bodyShader : paintShader);
}

void TestScript::enableDisableCharacter(bool on) {
    if (auto gm = GameManager::instance)
        for (auto& r : gm->characterRenderes)
            if (r) r->setEnabled(on);
}

void TestScript::enableDisableCar(bool on) {
    auto car = GameManager::playerCar();
    if (!car) return;
    car->setEnabled(on);
    // The wheel colliders are components of their own, so they are switched along with the
    // controller.
    for (auto& w : car->wheels)
        if (w.collider) w.collider->setEnabled(on);
}

void TestScript::setQuality(int level) { quality::setLevel(level); }

void TestScript::SpawnArea(int index) {
    auto ow = openWorldMissionsManager::instance;
    auto car = GameManager::playerCar();
    if (!ow || !car || index < 0 || index >= ow->vehicleSpawnRandom.count()) return;
    Ref<Object> at = ow->vehicleSpawnRandom[size_t(index)];
    if (!at) return;
    vehicle::manager::transport(*car, at->transform().position(), at->transform().rotation());
    auto gm = GameManager::instance;
    // The two spawn lists are paired by index, but the character list may be shorter; then only
    // the vehicle moves. The character is placed only while the walking controls are shown.
    if (gm && isShown(gm->charControls) && gm->character && index < ow->characterSpawnRandom.count())
        if (Ref<Object> foot = ow->characterSpawnRandom[size_t(index)])
            gm->character->transform().setPose(foot->transform().position(), foot->transform().rotation());
}

void TestScript::LoadScene(const std::string& name) { scenes::loadAsync(name); }

void TestScript::onUpdate() {
    auto r = object().get<Renderer>();
    if (!r) return;
    const bool seen = r->isVisible();
    // Logs changes only. As seen_ starts false, an object out of view at first logs nothing until
    // it has been seen.
    if (seen != seen_) log::info("{}", seen ? "VISIBLE" : "INVISIBLE");
    seen_ = seen;
}

// ---- Small aids ------------------------------------------------------------------------------------------

void TestScript2::onUpdate() {
    if (!input::keyDown(input::Key::Tab)) return;
    auto car = GameManager::playerCar();
    auto body = car ? car->object().get<Rigidbody>() : Ref<Rigidbody>();
    if (!body) return;
    Vec3 v = body->velocity();
    body->setVelocity({v.x, 0, v.z});
}

void RAMTest::onStart() {
    if (auto t = object().get<Text>()) t->text = fmt::format("{}", device::systemMemoryMB());
}

void MoveAtSpecificPoint::onStart() {
    // The start is taken in local space, so endPos is also relative to the target's parent.
    if (targetGo) startPos = targetGo->transform().localPosition();
}

void MoveAtSpecificPoint::onUpdate() {
    // The key press latches, so the slide runs on after K is released. A second press does not
    // restart it, because currentlerpTime is not reset.
    if (input::keyDown(input::Key::K)) keyHitBool = true;
    if (!keyHitBool || !targetGo) return;
    currentlerpTime = std::min(currentlerpTime + time::deltaTime(), lerpTime);
    // With lerpTime 5, 1.25 s gives f = 0.25, a quarter of the way. A lerpTime of zero jumps
    // straight to the end instead of dividing by zero.
    const float f = lerpTime > 0 ? currentlerpTime / lerpTime : 1.f;
    targetGo->transform().setLocalPosition(startPos + (endPos - startPos) * f);
    const Vec3 s = transform().localScale();
    const float t = std::clamp(3 * time::deltaTime(), 0.f, 1.f);
    targetGo->transform().setLocalScale(
        scaleForBeam ? Vec3(s.x, s.y + (28 - s.y) * t, s.z)
                     : Vec3(s.x + (wallX - s.x) * t, s.y + (wallY - s.y) * t, s.z + (wallZ - s.z) * t));
}

void MoveToTarget::MoveTo(Vec3 position, Quat rotation) {
    targetPosition = position;
    targetRotation = rotation;
    isMoving = true;
}

void MoveToTarget::onStart() { characterController = object().get<walker::CharacterMotor>(); }

void MoveToTarget::onUpdate() {
    if (!isMoving) return;
    Vec3 d = targetPosition - transform().position();
    // Height is dropped so the character turns about the vertical only and does not tilt toward a
    // higher or lower point.
    d.y = 0;
    // Normalizing a vector of almost no length would give an unusable direction, so the facing is
    // kept when the target is straight above or below.
    if (glm::length(d) > 1e-5f) {
        const Quat want = lookRotation(glm::normalize(d), axis::up);
        transform().setRotation(
            glm::slerp(transform().rotation(), want, std::clamp(rotateSpeed * time::deltaTime(), 0.f, 1.f)));
    }
    if (!characterController) return;
    if (glm::length(targetPosition - transform().position()) > stoppingDistance) {
        const Vec3 dir = glm::length(d) < 1e-5f ? Vec3(0) : glm::normalize(d);
        // Turns a speed into a stick deflection of at most 1: moveSpeed 5 with runSpeed 8 gives
        // 0.625. The 0.1 floor avoids dividing by zero.
        characterController->input.move =
            Vec2(dir.x, dir.z) * std::min(1.f, moveSpeed / std::max(0.1f, characterController->runSpeed));
        characterController->input.run = true;
        characterController->input.crouch = false;
        characterController->input.jump = false;
    } else {
        // The input must be zeroed or the last deflection would stay in it. isMoving remains set,
        // so a character pushed beyond stoppingDistance walks back.
        characterController->input.move = Vec2(0);
    }
}
