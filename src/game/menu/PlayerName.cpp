/*
 * Reads the player's name from the preferences in cleaned form, writing any repair back and making
 * up a name where cleaning leaves nothing.
 */
#include "game/menu/PlayerName.h"

#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"

using namespace hy;

namespace playerName {

std::string madeUp() { return "User_" + std::to_string(random::range(327, 93359)); }

std::string shown() {
    if (!prefs::hasKey(MenuKeys::UserName)) return {};
    const std::string stored = prefs::getString(MenuKeys::UserName);
    std::string name = MenuManager::cleanName(stored);
    if (name.empty()) name = madeUp();
    // Written only when it differs, so a clean name causes no store.
    if (name != stored) prefs::setString(MenuKeys::UserName, name);
    return name;
}

}  // namespace playerName
