#pragma once

class GameManager;

namespace hy::content {

/// Builds the equipment panels of the gameplay HUD inside the hub's `ControllerButtons`: the tower and
/// moving crane sets, the excavator set, the forklift's fork stick, and the job counters (stones and sand,
/// pallets, fires). Each hold button carries its key, and all of them start hidden; the level flow shows
/// the one its vehicle uses.
void buildEquipmentHud(GameManager& hub);

}  // namespace hy::content
