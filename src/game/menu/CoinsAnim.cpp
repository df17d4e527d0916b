/*
 * Plays the coin sound and runs a count-up on the text, and stops the sound when the component is
 * disabled.
 */
#include "game/menu/CoinsAnim.h"

#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/levels/AudioManager.h"
#include "game/menu/CountUp.h"
#include "game/menu/MenuKeys.h"

using namespace hy;

void CoinsAnim::StartAnimating(int startValue, int targetCoins) {
    if (auto a = AudioManager::instance) a->Play(MenuSounds::Coins);
    targetValue = targetCoins;
    // Two counts running at once would both write the same text and timer.
    if (counting_) stopRoutine(counting_);
    counting_ = start(countUp(startValue, targetCoins));
}

Routine CoinsAnim::countUp(int from, int to) { return countCoinsUp(CoinsText, from, to, duration, timer); }

void CoinsAnim::onDisable() {
    if (auto a = AudioManager::instance) a->Stop(MenuSounds::Coins);
}
