#pragma once
// Steps that the car-transporter play-throughs share: starting a level from the menu, working the
// transporter's panels and driving each car handed over to its place.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hy {
class Object;
}

namespace playtest {

class Autopilot;

/// From the menu into car-transporter level `number`, through the garage and the loading screen.
void startTransporterLevel(Autopilot& ap, int number);
/// The transporter or cargo-plane panel that shows, if any.
hy::Ref<hy::Object> shownTransporterPanel();
/// The car the player has been handed, if any.
hy::Ref<hy::Object> transportCarInHand();
/// Drives the car in hand onto its deck slot or to its unload spot.
void deliverTransportCar(Autopilot& ap, const hy::Ref<hy::Object>& car);
/// Works the level from the parked transporter to the win screen.
void workTransporterLevel(Autopilot& ap);
/// One frame of steering a vehicle toward a point at up to `maxSpeed`, and letting go of the keys.
void steerTransportVehicle(Autopilot& ap, const hy::Ref<hy::Object>& vehicle, hy::Vec3 target, float maxSpeed);
void releaseDrivingKeys(Autopilot& ap);
/// Creeps the transporter into its work area until the area parks it, its cab making for `head`.
void parkInArea(Autopilot& ap, hy::Vec3 head);
/// From a start a little way off the level's mark: by the route drawn to it until the area parks the transporter.
void driveOntoMark(Autopilot& ap);

}  // namespace playtest
