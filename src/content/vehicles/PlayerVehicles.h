#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"

namespace hy::content {

/// The player's tractor unit (menu vehicle ID 10) and car (ID 0) as templates that a level instantiates:
/// the model with a body, wheel colliders, the car controller, and the game's vehicle components.
///
/// The root is tagged "Player" and carries the only collider with that tag (a box around the body); door
/// handles are small triggers on their own objects under the handle anchors; the driver's seat is the
/// "Seat" anchor, left empty; the lamps follow the car controller's lights.
Ref<Object> playerTractorTemplate();
Ref<Object> playerCarTemplate();

}  // namespace hy::content
