#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"
#include "game/menu/VehicleIds.h"

/// The vehicles of the car-transporter mode, made with the modelling kit and wired to their part
/// controllers: the three transporters as the player's vehicle, the cars they carry (drivable, and as deck
/// models), and the cargo plane with its ramp and hold.
namespace hy::content::transporter {

/// Menu vehicle IDs of the two transporters the levels give the player.
inline constexpr int kTwoDoorId = vehicleIds::TwoDoorTransporter, kDockId = vehicleIds::DockTransporter;

/// The two-door transporter (CT2) and the dock transporter (CT3). Each carries its
/// deck slots (`carTransporterCarPos`, slots in loading order, each with its marker and drop-off trigger
/// as first child), its part controller (off until the car-transport area parks it) and its close-up
/// camera with the camera targets of its steps.
Ref<Object> twoDoorTemplate();
Ref<Object> dockTemplate();

/// Car `style` (0 to 5) as the drivable car a level hands over, and as the model that stands on a deck.
Ref<Object> drivableCarTemplate(int style);
Ref<Object> deckCarTemplate(int style);

/// The cargo plane standing at `position` facing `yaw`: its ramp controller, its ramp camera (first child
/// of the returned camera holder) and its hold's two car slots (a `carTransporterCarPos`).
Object& cargoPlane(Object& parent, Vec3 position, float yaw);

}  // namespace hy::content::transporter
