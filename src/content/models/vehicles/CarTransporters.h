#pragma once
#include "content/models/Palette.h"
#include "content/models/vehicles/VehicleModel.h"

/// The car transporters and the cargo plane. The three transporters are rigid three-axle trucks on one
/// chassis (the cab-over cab, a long frame and a tandem rear axle); their moving parts are parts of the
/// model named below, each posed at its pivot, for the part controllers to turn.
namespace hy::models {

/// Measurements the levels and controllers share with the models (vehicle space).
namespace transporter {
inline constexpr float kDeckTop = 1.17f;   ///< the lower deck's (and the box floor's) surface
inline constexpr float kDeckFront = 2.6f;  ///< where the deck meets the headboard behind the cab
inline constexpr float kDeckRear = -6.6f;  ///< the deck's tail, where the ramp is hinged
inline constexpr float kHalfWidth = 1.25f;
/// Car slot centres along the deck, front and rear.
inline constexpr float kSlotFront = 0.35f, kSlotRear = -4.25f;
/// The dock (upper deck): its hinge on the headboard, its length, the tilt that sets its tail on the lower
/// deck, and how far its rams turn meanwhile.
inline constexpr float kDockTop = 2.92f;
inline constexpr float kDockLength = 9.2f;
float dockTilt();
float springTurn();
/// The ram's pivot on the frame, and the turn of the ram's base that points it at the lowered dock.
Vec3 springPivot(bool left);
float springBaseAngle();
/// The dock transporter's ramp: length, stowed angle (up) and the angle that sets its tip on the ground.
inline constexpr float kRampLength = 3.4f;
inline constexpr float kRampStowed = 72.f;
float rampDown();
/// The two-door transporter's ramp, stowed upright against the doors, and its doors' swing.
inline constexpr float kBoxRoof = 3.45f;
inline constexpr float kBoxRampLength = 2.28f;
inline constexpr float kBoxRampStowed = 88.f;
float boxRampDown();
inline constexpr float kDoorSwing = 85.f;
/// The flat bed, slid forward, and its tail slope stowed.
inline constexpr Vec3 kBedForward{0, 1.17f, 2.4f};
inline constexpr float kBedLength = 7.0f;
inline constexpr float kBedSlopeStowed = 80.f;
}  // namespace transporter

/// The dock transporter (CT3): an open two-deck car carrier. The lower deck is fixed; the upper deck
/// ("Dock", hinged at the headboard, its tilt taken by "DockBase") is lifted by two hydraulic rams
/// ("SpringL", "SpringR" on their bases); the tail ramp ("Ramp") folds up behind.
VehicleModel makeDockTransporter(Color paint = palette::paintOrange);
/// The two-door transporter (CT2): a closed box for two cars with a left and a right door at the back
/// ("DoorBackL", "DoorBackR", swinging about their hinges) and a ramp below them ("Ramp") that stands up
/// against the closed doors.
VehicleModel makeTwoDoorTransporter(Color paint = palette::paintBlue);
/// The flat-bed transporter (CT1): a bed ("Bed") that slides back along the frame and tilts its tail to the
/// road, and a tail slope on it ("BedSlope").
VehicleModel makeFlatBedTransporter(Color paint = palette::paintRed);

/// The cargo plane, standing on its gear: a high-winged four-engined freighter with an upswept tail and a
/// rear ramp ("Ramp", hinged at the end of the hold floor) that closes the belly under the tail.
namespace cargoPlane {
inline constexpr float kFloor = 1.2f;       ///< the hold floor
inline constexpr float kFloorRear = -4.5f;  ///< where the ramp is hinged
inline constexpr float kFloorFront = 8.5f;
inline constexpr float kRampLength = 4.6f;
inline constexpr float kRampClosed = 23.f;
float rampOpen();
inline constexpr float kHoldHalf = 1.5f;
/// Car slot centres in the hold, front and rear.
inline constexpr float kSlotFront = 5.6f, kSlotRear = 0.9f;
}  // namespace cargoPlane
VehicleModel makeCargoPlane(Color paint = Color::hex(0x9aa3a9));

}  // namespace hy::models
