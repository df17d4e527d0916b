#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class GameManager;

namespace hy::content {

/// The player's tractor unit (menu vehicle ID 10) and car (ID 0) as templates that a level instantiates:
/// the model with a body, wheel colliders, the car controller, and the game's vehicle components.
///
/// The root is tagged "Player" and carries the only collider with that tag (a box around the body); door
/// handles are small triggers on their own objects under the handle anchors; the driver's seat is the
/// "Seat" anchor, left empty; the lamps follow the car controller's lights.
Ref<Object> playerTractorTemplate();
Ref<Object> playerCarTemplate();
/// The pickup (ID 11) with its load places as its trigger hub's `pos`, and the dumper (ID 12), whose sand
/// heap rides in its tipping body ("Tipper").
Ref<Object> playerPickupTemplate();
Ref<Object> playerDumperTemplate();

/// A glowing ring on the ground at the driver's door of the player's vehicle, shown while the player walks:
/// stand in it to get in. It breathes gently so that it catches the eye.
class DoorMarker : public Component {
public:
    Ref<Object> vehicle;  ///< the vehicle's root
    Ref<Object> ring;     ///< the ring's mesh object (a child)
    void onLateUpdate() override;

private:
    float phase_ = 0;
};

}  // namespace hy::content
