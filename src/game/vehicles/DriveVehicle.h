#pragma once
#include <deque>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Animator;
class Rigidbody;
class Collider;
class AudioSource;
class AudioClip;
namespace vehicle {
class CarController;
}
namespace walker {
class PlayerWalkInput;
}
}  // namespace hy
class CarComponents;
class BikeComponents;
class AIVehicle;
class LevelData;
class GameManager;

/// States of the car, truck and bus get-in and get-out sequence.
enum class PlayerCarStatus : int {
    Idle = 0,
    OpenDoor = 1,
    inCar = 2,
    RollDoor = 3,
    Sit = 4,
    OutCar = 5,
    CloseDoor = 6
};
/// States of the bike sequence.
enum class PlayerBikeStatus : int { Idle = 0, GettingOn = 1, Sit = 2, GettingOff = 3 };

/// The on-foot character between walking and driving. At a door handle it decides whether the
/// character may get in, then plays getting in and, later, out as state machines that advance on the
/// normalized time of the character's animator, and at fixed points hands control from the character
/// to the vehicle and back. It also seats the character at once when an open-world level starts with
/// the player inside, and puts it out at once when a job ends.
class DriveVehicle : public hy::Component {
public:
    /// The last one enabled.
    static inline hy::Ref<DriveVehicle> instance;

    PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
    PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;
    /// The car or the bike sequence runs after every frame.
    bool gettingOnCar = false;
    bool gettingOnBike = false;
    hy::Ref<hy::Animator> m_Animator;
    hy::Ref<CarComponents> carComponents;
    hy::Ref<BikeComponents> bikeComponents;
    hy::Ref<AIVehicle> m_AIVehicle;
    /// The handle walked to, the door opened and the seat climbed to (left or right).
    hy::Ref<hy::Object> handleTrigger;
    hy::Ref<hy::Object> door;
    hy::Ref<hy::Object> sitPoint;
    hy::Ref<hy::vehicle::CarController> carVkt;
    /// The left handle and door: where the character gets out.
    hy::Ref<hy::Object> orgLefthandle;
    hy::Ref<hy::Object> orgLeftdoor;
    bool EnteringCarfromleft = false;
    /// Seated with nothing animating: the sequences do not run.
    bool SittingState = false;
    hy::Ref<hy::Rigidbody> myRigidbody;
    hy::Ref<hy::Collider> myCollider;
    /// True while no vehicle is handed over.
    bool temp = true;
    hy::Ref<hy::walker::PlayerWalkInput> _thirdPersonUserControl;
    bool SinglePlayer = true;
    int currentOccupants = 0;
    /// While true the next online entry reports the occupant to the room once.
    bool incrementcurrentOccupantsOnce = true;
    std::shared_ptr<hy::AudioClip> kicksounds;
    hy::Ref<hy::AudioSource> m_AudioSource;

    /// Stores the vehicle's occupant count and answers whether a seat is free (fewer than 2).
    bool CheckifCanEnterCar(hy::Object& vehicle);
    /// Nobody is inside, or nobody sits in the driver's seat.
    bool checkifCanControlVehicle(hy::Object& vehicle);
    /// One step of the car, truck and bus sequence, and of the bike sequence.
    void GetinCar();
    void GetinBike();
    /// Seats the character at once when the level starts with it inside a vehicle.
    void CheckifInsideTruck();
    void GetinCharInstant();
    void GetinCharInstantMP(int vehicleActorNo);
    /// Advances the sequence by one state (bound by the bus's door animation).
    void DelayGetinBus();
    /// Crouches the on-foot character while `value` is true.
    void Crouch(bool value);
    /// Makes the character's body dynamic again after an instant get-out.
    void DelaySpawn();
    /// Plays `kicksounds` once (an animation event).
    void kicksound();

    // ---- The hand-over between character and vehicle ----
    void RegisterVehicle();
    void RegisterVehicleMP();
    void DeRegisterVehicle();
    void DeRegisterVehicleMP();
    /// Puts the character out of its vehicle at once (a job won or lost, an open-world level start).
    void charGetoutInstant();
    void charGetoutInstantMP(int vehicleActorNo);
    /// Switches the character's walking input, physics and collider on or off.
    void ComponentsStatus(bool value);
    /// Switches the player vehicle's own scripts (trigger hub, job scripts, camera settings, siren).
    void OtherScripts(bool value);
    /// Camera blends after getting in and after getting out.
    hy::Routine startRotationtoCar(bool isControlled);
    hy::Routine startRotationtoCharacter();
    /// Called 0.5 s after a hand-back: a traffic car goes back to traffic; the vehicle's scripts go off.
    /// Each acts on the vehicle that was left, and not at all when it is driven again meanwhile.
    void delayDisableVKT();
    void delayDisableVKTTruck();

    void onEnable() override;
    void onStart() override;
    void onTriggerStay(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;
    void onLateUpdate() override;

private:
    /// `OtherScripts` on a given vehicle.
    void otherScriptsOf(hy::Object& vehicle, bool value);
    /// The vehicle is the player's and driven now.
    bool drivenNow(const hy::Ref<hy::Object>& vehicle) const;
    bool carOrTruck() const;
    bool exitCommand() const;
    float stateTime() const;
    void restartAnim();
    /// One frame's walk (3 m/s) and turn (250 degrees a second) toward `target`'s pose.
    void stepToward(const hy::Object& target);
    /// Stood at the vehicle: keeps the character under `seat`, its own walking and physics off, and steps it
    /// toward the door handle; false without a handle.
    bool waitAtHandle(const hy::Ref<hy::Object>& seat);
    void swing(const hy::Ref<hy::Object>& part, float angle, float rate);
    void freeCharacter();
    /// Out of the seat at once, standing by the driver's door, its body made dynamic again shortly.
    void outOfSeatAtOnce();
    void cameraAndHud(bool isControlled);
    /// Takes the vehicle's parts and the driver's door, handle and seat as the way in.
    void byDriversDoor(hy::Object& vehicle);
    /// Getting in at once by the driver's door: the seated pose, then what follows once seated.
    void sitDownAtOnce(hy::Object& vehicle);
    void seatedAtOnce(GameManager& gm);
    /// The player's car controller takes the vehicle, with control and engine on.
    void startEngineForPlayer();
    /// The vehicle becomes the player's: driving drag, not kinematic, tagged or taken from traffic.
    void takeOver(GameManager& gm, const hy::Ref<hy::Object>& vehicle);
    void showDrivingHud(GameManager& gm);
    void deRegisterCommon(bool online);
    int localActor() const;
    /// Vehicles left, oldest first, for the delayed switch-offs.
    std::deque<hy::Ref<hy::Object>> leftForTraffic_;
    std::deque<hy::Ref<hy::Object>> leftForScripts_;
    /// The vehicle being driven, as the hand-over saw it.
    hy::Ref<hy::Object> vehicle_;
    /// The level whose first destination this character's vehicle already opened, and the vehicle.
    hy::Ref<LevelData> destinationLevel_;
    hy::Ref<hy::Object> destinationVehicle_;
};
