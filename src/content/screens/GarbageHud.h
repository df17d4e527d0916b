#pragma once

class GameManager;

namespace hy::content {

/// Builds the garbage trucks' panels inside the hub's `ControllerButtons`: the sweeper's arm and brushes, the
/// rear and side loaders' arm, fork, take and empty buttons, and the tipping body's buttons with their hints.
/// All start hidden; a garbage level's work areas show the one its truck uses.
void buildGarbageHud(GameManager& hub);

}  // namespace hy::content
