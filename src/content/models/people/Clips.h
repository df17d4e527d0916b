#pragma once
#include "content/models/people/Body.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"

namespace hy::people {

/// Animator parameters of a person. The walker kit writes the locomotion ones; the vehicle hand-over
/// writes the seat ones.
namespace params {
inline constexpr const char* Forward = "Forward";    ///< float, ground speed as a share of `runSpeed`
inline constexpr const char* Turn = "Turn";          ///< float, -1..1
inline constexpr const char* Crouch = "Crouch";      ///< bool
inline constexpr const char* OnGround = "OnGround";  ///< bool, default true
inline constexpr const char* Jump = "Jump";          ///< float, upward speed in the air (m/s), 0 on the ground
inline constexpr const char* CarStatus = "CarStatus";
inline constexpr const char* BikeStatus = "BikeStatus";
inline constexpr const char* DriveCar = "DriveCar";
inline constexpr const char* DriveBus = "DriveBus";
inline constexpr const char* DriveBike = "DriveBike";
inline constexpr const char* Punch = "Punch";  ///< trigger: a jab and a cross
inline constexpr const char* Kick = "Kick";    ///< trigger: a front kick
}  // namespace params

/// State names on layer 0.
namespace states {
inline constexpr const char* Locomotion = "Locomotion";
inline constexpr const char* CrouchMove = "Crouch";
inline constexpr const char* Jump = "Jump";
inline constexpr const char* Fall = "Fall";
inline constexpr const char* Punch = "Punch";
inline constexpr const char* Kick = "Kick";
inline constexpr const char* DriveCar = "Drive Car";
inline constexpr const char* DriveBike = "Drive Bike";
inline constexpr const char* OpenDoorLeft = "OpenDoorLeft";
inline constexpr const char* OpenDoorRight = "OpenDoorRight";
inline constexpr const char* ClimbInLeft = "ClimbInLeft";
inline constexpr const char* ClimbInRight = "ClimbInRight";
inline constexpr const char* Settle = "Settle";
inline constexpr const char* PullDoorShut = "PullDoorShut";
inline constexpr const char* Driving = "Driving";
inline constexpr const char* ClimbOut = "ClimbOut";
inline constexpr const char* CloseDoor = "CloseDoor";
inline constexpr const char* BikeOn = "BikeOn";
inline constexpr const char* BikeRide = "BikeRide";
inline constexpr const char* BikeOff = "BikeOff";
}  // namespace states

/// Walking and running speeds the clips' strides are made for (the walker's defaults), m/s.
struct Gaits {
    float walkSpeed = 1.6f;
    float runSpeed = 5.0f;
    float crouchSpeed = 1.0f;
};

/// The clips of a body. Gait clips play in place, their stance feet travelling backwards at exactly
/// their clip's motion speed. Seated clips put the hips 0.1 m above the object's origin with the thighs
/// forward and the feet about 0.45 m forward and 0.35 m down: place the person on the seat cushion.
struct PersonClips {
    ClipPtr idle, walk, jog, run, crouchIdle, crouchWalk, jump, fall, punch, kick;
    ClipPtr standHub, openDoorLeft, openDoorRight, climbInLeft, climbInRight, settle, pullDoorShut, driving, climbOut,
        closeDoor;
    ClipPtr bikeOn, bikeRide, bikeOff;
};
PersonClips makeClips(const BodyPlan& plan, const Gaits& gaits = {});

/// The person's state machine: a locomotion blend on "Forward" that keeps the stride matched to the
/// ground speed, crouching, jumping and falling, and the seat sequences selected by "CarStatus" and
/// "BikeStatus" while "DriveCar", "DriveBus" or "DriveBike" holds.
ControllerPtr makeController(const BodyPlan& plan, const Gaits& gaits = {});

/// The humanoid bone map of a person.
AvatarPtr personAvatar();

}  // namespace hy::people
