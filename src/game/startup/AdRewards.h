#pragma once

class AdsCallerManager;

/// What each rewarded video grants, by reward identifier, handed to the subsystem that owns the reward.
/// A step whose owner does not exist is skipped.
namespace AdRewards {
/// Grants reward `id` (1 to 20; reserved and unknown identifiers grant nothing).
void grant(AdsCallerManager& manager, int id);
/// The menu's reward buttons rest, when the menu is there.
void menuCoolDown();
/// The menu's video buttons bound to the primary network: n = 0 adds 500 coins, 1 adds 1000.
void zandorMenu(int n);
}  // namespace AdRewards
