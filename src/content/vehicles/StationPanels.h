#pragma once

class GameManager;

namespace hy {
class Object;
}

namespace hy::content {

/// The fuel and repair HUD of a gameplay scene: taps on the fuel and health bars, the low-fuel and repair
/// dialogues with their route and video offers, the notes that the tank or the vehicle is fine, the fuel
/// and repair station panels, the reset button, the dialogues when the clock runs out and when the vehicle
/// is wrecked, and the camera of the ride to a station. Call it after the
/// gameplay HUD is built; `canvas` is the HUD's canvas and `root` the scene's root.
void buildStationPanels(GameManager& hub, Object& canvas, Object& root);

/// The win screen's offer to double the level reward for a video, and the note that replaces it once
/// taken. Call it after the win screen is built.
void buildDoubleRewardOffer(GameManager& hub);

}  // namespace hy::content
