#pragma once

class GameManager;

namespace hy {
class Object;
}

namespace hy::content {

/// Builds the gameplay HUD and its screens under `root` and fills the hub's fields for them.
///
/// One screen-space canvas holds, bottom to top: the driving/walking HUD (`MainCanvas`), the cut-scene and
/// fade overlays, and the end and pause screens (`UICanvas`). Control containers are left empty for the
/// vehicle and walking controls to fill. Only `MainCanvas` and the pause button show at first; the hub's
/// view switches show the rest.
void buildGameplayHud(GameManager& hub, Object& root);

}  // namespace hy::content
