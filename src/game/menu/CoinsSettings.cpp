/*
 * Works out the level reward on enabling, writes the new wallet total at once and runs a count-up
 * that only changes the text. The stored amount therefore does not depend on the count reaching
 * its end. IncrementTextNow runs the count again from startValue and swaps the panels.
 */
#include "game/menu/CoinsSettings.h"

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/levels/AudioManager.h"
#include "game/levels/GameManager.h"
#include "game/menu/CountUp.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/Wallet.h"
#include "game/openworld/openWorldMissionsManager.h"

using namespace hy;

void CoinsSettings::onEnable() {
    instance = Ref<CoinsSettings>(this);
    if (GameManager::instance && !GameManager::instance->SinglePlayer && openWorldMissionsManager::instance)
        levelGold = openWorldMissionsManager::instance->coinsBet;
    if (levelCoins) levelCoins->text = std::to_string(levelGold);
    if (BonusCoins) BonusCoins->text = std::to_string(levelGold);
    // Has to be read before setCoins below, or the count would begin at its own end. With 500
    // coins and levelGold 2000 the target is 500 + 2000 * 2 = 4500.
    startValue = wallet::coins();
    targetValue = startValue + levelGold * LevelRewardMultiplier;
    if (counting_) stopRoutine(counting_);
    counting_ = start(countUp());
    wallet::setCoins(targetValue);
    if (auto a = AudioManager::instance) a->Play(MenuSounds::Coins);
}

void CoinsSettings::IncrementTextNow() {
    // The level's reward as it now stands (doubled by a video).
    if (levelCoins) levelCoins->text = std::to_string(levelGold);
    if (counting_) stopRoutine(counting_);
    counting_ = start(countUp());
    // This writes a total and not a difference, so repeating it with an unchanged targetValue adds
    // nothing.
    wallet::setCoins(targetValue);
    if (auto a = AudioManager::instance) a->Play(MenuSounds::Coins);
    if (Reward2xPanel) Reward2xPanel->setActive(false);
    if (NormalPanel) NormalPanel->setActive(true);
}

Routine CoinsSettings::countUp() { return countCoinsUp(totalCoins, startValue, targetValue, duration, timer); }
