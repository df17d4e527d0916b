#pragma once
// The player's coins, as every screen reads and changes them.
#include <algorithm>

#include "engine/storage/Preferences.h"
#include "game/menu/MenuKeys.h"

namespace wallet {

/// The most coins a wallet holds, and the deepest debt (fuel is sold into debt): rewards and payments beyond
/// them are not counted, so that the count never wraps round to the other side.
inline constexpr int kMostCoins = 999999999;

/// The coins the player has (below zero in debt). A stored count out of range (a damaged or hand-edited
/// preference) reads as the nearest count that can be.
inline int coins() { return std::clamp(hy::prefs::getInt(MenuKeys::Coins), -kMostCoins, kMostCoins); }
/// Stores the count, kept within the range.
inline void setCoins(long long count) {
    hy::prefs::setInt(MenuKeys::Coins, int(std::clamp<long long>(count, -kMostCoins, kMostCoins)));
}
inline void addCoins(long long amount) { setCoins(static_cast<long long>(coins()) + amount); }

}  // namespace wallet
