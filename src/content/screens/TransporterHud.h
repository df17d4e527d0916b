#pragma once

class GameManager;

namespace hy::content {

/// Builds the car transporters' and the cargo plane's control panels inside the hub's `ControllerButtons`:
/// hold buttons bottom right, each with its caption and key, in a group for each half of the deck work.
/// All of them start hidden; the car-transport area shows the panel of the transporter in use.
void buildTransporterHud(GameManager& hub);

}  // namespace hy::content
