#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "kits/vehicle/Curve.h"
#include "kits/vehicle/VehicleInput.h"
#include "kits/vehicle/VehicleSettings.h"

namespace hy {
class Rigidbody;
class WheelCollider;
}  // namespace hy

namespace hy::vehicle {

class Trailer;
class EngineSound;

/// Which axle the engine drives.
enum class WheelDrive { Front, Rear, All };

/// Indicator lamps: off, one side, or all four (hazard).
enum class IndicatorMode { Off, Left, Right, All };

/// How the steering angle follows speed: along `steerAngleCurve` (km/h → degrees), linearly from
/// `maxSteerAngle` at rest to `highspeedsteerAngle` at `highspeedsteerAngleAtspeed`, or constant.
enum class SteeringType { Curve = 0, Simple = 1, Constant = 2 };

/// One wheel of a car: its physics wheel, the visible model that follows it, and its place.
struct CarWheel {
    Ref<WheelCollider> collider;
    Ref<Object> model;  ///< drawn wheel, posed from the collider each frame (may be empty)
    bool front = false;
    bool left = false;
    /// Skid-mark strip of this wheel (index of the last section, -1 when broken).
    int lastSkid = -1;
};

/// Objects that carry the car's sounds, each may be empty. The engine sound component plays them.
struct CarSoundSet {
    Ref<Object> engineIdle, engineLow, engineMedium, engineHigh;
    Ref<Object> reversing, wind, brake, nitro, blowOff, turbo, horn, crash;
};

/// Drives a car on wheel colliders: engine with a torque curve and rpm, automatic or manual gears
/// (counted from 0; reverse is direction -1), brakes and handbrake, steering reduced with speed, fuel,
/// nitro, lights and indicators, collision damage, skid marks, behaviour presets and a trailer hitch.
/// A driver fills `input` (player, AI, replay); a network copy may instead write the `*Input` fields
/// directly with `externalInputs` set. Speeds are km/h, torques N·m, angles degrees.
class CarController : public Component {
public:
    // ---- Build: wheels and body -------------------------------------------------------------------
    std::vector<CarWheel> wheels;
    /// Centre of mass in the body's local space; applied at creation.
    Vec3 centerOfMass{0, -0.2f, 0};
    /// A truck: heavier sounds, truck behaviour preset slot, its own tuning.
    bool isTruck = false;

    // ---- Engine -----------------------------------------------------------------------------------
    float maxEngineTorque = 300;        ///< N·m at the curve's peak
    float maxEngineTorqueAtRPM = 4200;  ///< rpm of the peak (used when `torqueCurve` is empty)
    float minEngineRPM = 800;           ///< idle
    float maxEngineRPM = 7000;          ///< rev limiter
    /// Torque as a fraction of `maxEngineTorque` against rpm; built from the three rpm values when empty.
    Curve torqueCurve;
    /// Seconds for the rpm to close most of the gap to where the wheels and throttle put it.
    float engineInertia = 0.3f;
    /// Engine braking as a fraction of `maxEngineTorque`, with the throttle closed in gear.
    float engineBraking = 0.12f;
    bool runEngineAtAwake = true;
    bool engineRunning = false;
    /// Someone drives the car (the player, an AI or a replay filling `input`). Without a driver (and without
    /// `externalInputs`) the car is parked: once it has come to rest it stands on its brakes and handbrake, as
    /// a parked car does, until it is driven again. A trailer coupled behind it still takes its brakes from
    /// `wheelBrake` and `wheelHandbrake`, which parking leaves alone.
    bool canControl = true;

    // ---- Gearbox ----------------------------------------------------------------------------------
    std::vector<float> gearRatios{3.6f, 2.2f, 1.5f, 1.15f, 0.92f, 0.76f};
    float reverseRatio = 3.4f;
    float finalRatio = 3.6f;
    WheelDrive wheelDrive = WheelDrive::Rear;
    float gearShiftUpRPM = 5800;
    float gearShiftDownRPM = 2400;
    /// Seconds a shift takes, with the clutch open.
    float gearShiftingDelay = 0.25f;
    /// Fraction of throttle below which an automatic box may shift up earlier (light cruising).
    float gearShiftingThreshold = 0.75f;
    /// Manual shifting with drive, neutral and reverse buttons (also when the global automatic setting is off).
    bool semiAutomaticGear = false;
    /// Holding the brake at a standstill selects reverse, and the brake becomes the reverse throttle.
    bool automaticReverse = true;

    // ---- Speed and steering -----------------------------------------------------------------------
    float maxSpeed = 220;        ///< km/h; the engine cuts above it
    float maxReverseSpeed = 40;  ///< km/h
    SteeringType steeringType = SteeringType::Simple;
    Curve steerAngleCurve;                  ///< km/h → degrees, for SteeringType::Curve
    float maxSteerAngle = 38;               ///< degrees at rest
    float highspeedsteerAngle = 8;          ///< degrees at and above `highspeedsteerAngleAtspeed`
    float highspeedsteerAngleAtspeed = 90;  ///< km/h
    /// Degrees per second that the wheels turn toward the asked angle.
    float steeringSensitivityFactor = 120;
    bool useSteeringSensitivity = true;
    /// Caps the steering so that the turn asks no more than `steeringLimiterAccel` of sideways
    /// acceleration at the present speed (a tall rig rolls over long before its tyres slide).
    bool useSteeringLimiter = true;
    float steeringLimiterAccel = 9;  ///< m/s²
    bool useCounterSteering = false;
    float counterSteeringFactor = 0.5f;
    float counterSteerInput = 0;

    // ---- Brakes -----------------------------------------------------------------------------------
    float brakeTorque = 2200;      ///< N·m on each wheel at full brake
    float handbrakeTorque = 5000;  ///< N·m on each rear wheel at full handbrake
    /// Share of the brake on the front wheels (0..1).
    float brakeBias = 0.6f;

    // ---- Helpers ----------------------------------------------------------------------------------
    bool steeringHelper = true;
    float steerHelperLinearVelStrength = 0.1f;
    float steerHelperAngularVelStrength = 0.1f;
    bool tractionHelper = true;
    float tractionHelperStrength = 0.2f;
    bool angularDragHelper = false;
    float angularDragHelperStrength = 0.1f;
    bool ABS = true;
    bool ESP = false;
    bool TCS = true;
    float antiRollFrontHorizontal = 2000;  ///< N per metre of travel difference across the axle
    float antiRollRearHorizontal = 1500;
    float downforce = 0;  ///< N per (m/s)²

    // ---- Fuel -------------------------------------------------------------------------------------
    bool useFuelConsumption = true;
    float fuelTankCapacity = 60;  ///< litres
    float fuelTank = 60;          ///< litres now
    /// Litres per second at full throttle and maximum rpm; idling burns a tenth of it.
    float fuelConsumptionRate = 0.004f;

    // ---- Nitro ------------------------------------------------------------------------------------
    bool useNitro = false;
    float nitroAmount = 100;      ///< 0..100
    float nitroConsumption = 30;  ///< units per second while burning
    float nitroRegeneration = 0;  ///< units per second while not burning
    float nitroTorque = 1.6f;     ///< engine torque factor while burning
    float nitroAddedSpeed = 30;   ///< km/h above `maxSpeed` while burning

    // ---- Lights -----------------------------------------------------------------------------------
    bool lowBeamHeadLightsOn = false;
    bool highBeamHeadLightsOn = false;
    IndicatorMode indicatorsOn = IndicatorMode::Off;
    float indicatorPeriod = 0.7f;  ///< seconds of one blink

    // ---- Damage -----------------------------------------------------------------------------------
    bool useDamage = true;
    /// The speed at which this car and what it hit closed along their contact, m/s: the blow's own speed, not
    /// that of a scrape along it; the whole relative speed when the collision has no contact points.
    float impactSpeed(const Collision& c) const;
    /// Impact speed in m/s below which a collision is ignored.
    float damageThreshold = 2.5f;
    /// Wear, 0 intact .. 1 wrecked; each accepted collision adds speed × `damageMultiplier`.
    float damage = 0;
    float damageMultiplier = 0.01f;

    // ---- Skid marks -------------------------------------------------------------------------------
    bool useSkidmarks = true;
    float skidForwardSlip = 0.5f;  ///< slip above which a wheel lays a mark
    float skidSidewaysSlip = 0.3f;

    CarSoundSet sounds;

    // ---- Driver input -----------------------------------------------------------------------------
    /// Written by the driver every step or frame.
    VehicleInput input;
    /// The `*Input` fields below are written from outside (a network copy); `input` is then ignored.
    bool externalInputs = false;
    float throttleInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0, boostInput = 0;
    float clutchInput = 0;  ///< 1: clutch fully open
    float fuelInput = 0;    ///< 1 while the engine is fed

    // ---- Live state (read; written by the controller) ----------------------------------------------
    float speed = 0;         ///< km/h, magnitude of the forward velocity
    float forwardSpeed = 0;  ///< m/s along the body, signed
    float engineRPM = 0;     ///< smoothed
    float rawEngineRPM = 0;  ///< before smoothing
    int currentGear = 0;     ///< 0 = first gear
    int direction = 1;       ///< 1 drive, -1 reverse
    bool changingGear = false;
    bool neutralGear = false;
    bool burningNitro = false;
    float engineLoad = 0;          ///< 0..1, the share of the available torque in use
    bool braking = false;          ///< brake lights on
    bool reversing = false;        ///< reverse lights on
    bool indicatorLampOn = false;  ///< blink phase
    float steerAngle = 0;          ///< degrees at the steered wheels now
    float wheelBrake = 0;          ///< 0..1 brake the wheels get this step (after reverse and ABS)
    float wheelHandbrake = 0;      ///< 0..1 handbrake the rear wheels get this step

    Ref<Rigidbody> rigid;
    /// The trailer on the hitch, empty when none.
    Ref<Trailer> attachedTrailer;
    /// The hitch point in the car's local space.
    Vec3 hitchPoint{0, 0.9f, -2.2f};

    // ---- Operations -------------------------------------------------------------------------------
    void startEngine();
    void killEngine();
    /// Fills the tank, clears the damage.
    void repair();
    /// Selects a gear: -1 reverse, 0..n-1 forward gears (after the shift delay).
    void changeGear(int gear);
    /// Starts one of the controller's routines by its name with an int argument, as the game's buttons
    /// name them: "ChangeGear" (the gear, as for changeGear). Returns false for a name it does not know.
    bool startRoutine(std::string_view name, int argument);
    void gearShiftUp();
    void gearShiftDown();
    /// Uncouples the attached trailer.
    void detachTrailer();
    /// Applies a handling preset to this car, or its own values back.
    void applyBehavior(const BehaviorPreset& preset);
    void restoreOwnBehavior();
    /// The present handling values become the car's own, restored when a preset is lifted.
    void keepHandlingAsOwn();
    /// Applies the preset chosen in the settings while they override every car's handling.
    void applyPreset();
    /// Moves the car (and its trailer) to a pose at rest.
    /// `straightenTrailer` lines the coupled trailer up straight behind the hitch instead of keeping its angle.
    void transport(Vec3 position, Quat rotation, bool straightenTrailer = false);
    /// Suspension travel of the front or rear wheels, metres.
    void setSuspensionDistance(bool front, float metres);

    /// Speed in the global unit.
    float speedInUnit() const;
    /// At least one wheel touches the ground.
    bool grounded() const { return grounded_; }
    /// Nobody drives the car and it has come to rest: its wheels are held.
    bool parked() const { return parked_; }
    /// Fuel level 0..1.
    float fuelLevel() const { return fuelTankCapacity > 0 ? fuelTank / fuelTankCapacity : 0.f; }
    int gearCount() const { return int(gearRatios.size()); }
    /// Torque the engine gives at rpm, N·m, at full throttle without nitro.
    float engineTorqueAt(float rpm) const;
    /// Steering angle the car allows at a speed, degrees.
    float steerAngleAtSpeed(float kmh) const;
    /// The front left wheel (the first one when none is front left), empty when the car has no wheels.
    Ref<WheelCollider> frontLeftCollider() const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onFixedUpdate() override;
    void onUpdate() override;
    void onCollisionEnter(const Collision& c) override;

private:
    struct OwnHandling {
        bool saved = false;
        BehaviorPreset behavior;  ///< the car's own helpers, drag and aids, its stiffness factors left at 1
        std::vector<float> fwdStiff, sideStiff;
    };
    Routine shiftRoutine(int gear);
    void readInput();
    void updateSteering(float dt);
    void updateEngine(float dt);
    void updateGearbox();
    void applyWheelTorques();
    void updateHelpers(float dt);
    void updateNitro(float dt);
    void updateFuel(float dt);
    void updateLights(float dt);
    void updateSkids();
    bool autoShift() const;
    void measureWheelbase();

    bool grounded_ = false;
    bool parked_ = false;
    bool wasGear_ = false;
    bool lightsWas_ = false;
    float shiftCooldown_ = 0;
    float reverseHold_ = 0;
    float indicatorClock_ = 0;
    float lastNitroFill_ = -1;
    float lastHeading_ = 0;
    Vec3 velocityBeforeStep_{0};  ///< the body's velocity as the last physics step began
    float wheelbase_ = 2.6f;
    bool wasBurning_ = false;
    OwnHandling own_;
    RoutineId shift_;
};

}  // namespace hy::vehicle
