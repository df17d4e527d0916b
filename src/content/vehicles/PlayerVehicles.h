#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class GameManager;
namespace hy {
class WheelCollider;
}
namespace hy::models {
struct VehicleModel;
struct WheelModel;
}  // namespace hy::models
namespace hy::vehicle {
struct VehicleTuning;
}

namespace hy::content {

/// Builds a drivable vehicle from a model under `root` (a template's object, which becomes the vehicle's
/// root), as the player vehicles are: body, wheel colliders, car controller, lamps, doors and the game's
/// vehicle components. `id` is its menu vehicle ID.
void buildPlayerVehicle(Object& root, const models::VehicleModel& m, const vehicle::VehicleTuning& t, int id,
                        bool isCar);

/// The rigid body of a vehicle on `root`, of the tuning's mass and angular drag (kinematic while it is carried,
/// if `kinematic`), and its box collider round the model's body.
void addVehicleBody(Object& root, const models::VehicleModel& m, const vehicle::VehicleTuning& t,
                    bool kinematic = false);

/// A collider under `root` for the model's wheel `w`, hung so that the wheel rests at its centre when the
/// spring stands at the tuning's target point.
WheelCollider& hangWheel(Object& root, const models::WheelModel& w, const vehicle::VehicleTuning& t);

/// Gives each lamp of a vehicle's look a light component that switches it with the car controller above
/// it, on objects under a "LampSwitches" child of `root`, which it returns.
Object& addLampSwitches(Object& root, Object& look, const models::VehicleModel& m);

/// The player's tractor unit (menu vehicle ID 10) as a template that a level instantiates:
/// the model with a body, wheel colliders, the car controller, and the game's vehicle components. The
/// tractor's and the work vehicles' below are only ever instantiated or built from, never looked into: they are
/// copy-only, so that a mode's scene, which lists the vehicle of every one of its levels, makes only the one
/// played, when it is placed.
///
/// The root is tagged "Player" and carries the only collider with that tag (a box around the body); door
/// handles are small triggers on their own objects under the handle anchors; the driver's seat is the
/// "Seat" anchor, left empty; the lamps follow the car controller's lights.
Ref<Object> playerTractorTemplate();
/// The pickup (ID 11) with its load places as its trigger hub's `pos`, and the dumper (ID 12), whose sand
/// heap rides in its tipping body ("Tipper").
Ref<Object> playerPickupTemplate();
Ref<Object> playerDumperTemplate();
/// The forklift (ID 13): its fork controller works the carriage and arms; the carriage carries a trigger
/// tagged "ForkTrigger" at the blade tips, which lifts pallets, and the fork close-up camera looks along
/// the blades from beside the seat.
Ref<Object> playerForkliftTemplate();
/// The fire engine (ID 14): its roof cannon turns toward the hub's aim point and carries the hub's water
/// jet at its nozzle.
Ref<Object> playerFireTruckTemplate();

/// The door ring's amber.
inline constexpr Color kDoorRingColour{1.0f, 0.78f, 0.22f, 1};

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
