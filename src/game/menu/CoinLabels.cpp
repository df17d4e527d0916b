/*
 * Each label writes the coin balance or the player's name into its own Text after being enabled,
 * and does not follow later changes by itself.
 */
#include "game/menu/CoinLabels.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayerName.h"
#include "game/menu/Wallet.h"

using namespace hy;

void gameplayCoins::onEnable() {
    if (auto t = get<Text>()) t->text = std::to_string(wallet::coins());
}

void GetCoins::onEnable() { invoke(&GetCoins::DisplayCoins, 0.2f); }

void GetCoins::DisplayCoins() {
    auto t = get<Text>();
    if (!t) return;
    // Registered before the text is written; without a menu, the label still shows the coins.
    if (auto m = MenuManager::instance) m->Coins = t;
    t->text = std::to_string(wallet::coins());
}

void getUserName::onEnable() {
    if (auto t = get<Text>()) t->text = playerName::shown();
}
