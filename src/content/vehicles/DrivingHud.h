#pragma once

class GameManager;

namespace hy::content {

/// Fills the hub's driving-controls container (`truckControls`) with the on-screen driving controls in
/// the screen theme, and adds the dashboard: the speed and rev counter at the top right, and the drive,
/// neutral and reverse buttons of the manual gearbox on the left edge (shown with the manual gearbox
/// only, like the gear pads). Call it after the gameplay HUD is built.
void buildDrivingHud(GameManager& hub);

}  // namespace hy::content
