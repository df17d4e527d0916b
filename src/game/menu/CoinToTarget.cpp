/*
 * Moves the object in a straight line from a recorded start position to the target over lerpTime
 * seconds, then plays a sound and deactivates the object. Enabling starts the repeating step and
 * disabling cancels it.
 */
#include "game/menu/CoinToTarget.h"

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/AudioManager.h"
#include "game/menu/MenuKeys.h"

using namespace hy;

void CoinToTarget::onStart() {
    initialPosition = transform().position();
    haveStart_ = true;
}

void CoinToTarget::onEnable() {
    // After a finished flight the object stands on the target, so recording again on a later
    // enable would make the target the start.
    if (!haveStart_) {
        initialPosition = transform().position();
        haveStart_ = true;
    }
    currentTime = 0;
    isLerping = true;
    invokeRepeating(&CoinToTarget::LerpToTargetPosition, 0, 0.02f);
}

void CoinToTarget::onDisable() { cancelInvoke(&CoinToTarget::LerpToTargetPosition); }

void CoinToTarget::ResetValues() {
    currentTime = 0;
    isLerping = true;
}

void CoinToTarget::StartLerping() {
    if (!isLerping) ResetValues();
}

void CoinToTarget::LerpToTargetPosition() {
    if (!isLerping || !targetTransform) return;
    currentTime += time::deltaTime();
    Vec3 to = targetTransform->transform().position();
    // The target is read anew at each step, so a moving target is followed. With lerpTime 2 and
    // currentTime 0.5 the object is a quarter of the way.
    transform().setPosition(initialPosition + (to - initialPosition) * clamp01(currentTime / lerpTime));
    if (currentTime >= lerpTime) {
        transform().setPosition(to);
        isLerping = false;
        if (auto a = AudioManager::instance) a->Play(MenuSounds::CollectCoins);
        object().setActive(false);
    }
}
