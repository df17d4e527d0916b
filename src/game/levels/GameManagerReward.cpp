// The double level reward of the win screen.
#include "engine/storage/Preferences.h"
#include "game/levels/GameManager.h"
#include "game/menu/CoinsSettings.h"
#include "game/menu/MenuKeys.h"

void GameManager::Rewardx2Success() {
    auto panel = CoinsSettings::instance;
    if (!panel) return;
    int reward = panel->levelGold;
    int coins = hy::prefs::getInt(MenuKeys::Coins);
    panel->startValue = coins - reward;
    panel->targetValue = coins - reward + 2 * reward;
    panel->levelGold = 2 * reward;
    // Counts up, stores the wallet and swaps the double-reward panel for the normal one.
    panel->IncrementTextNow();
}
