/*
 * Simulates a car on wheel colliders: input becomes steering, engine speed, gear changes and wheel
 * torques, with helpers that act on the rigid body directly. onFixedUpdate runs the chain in a
 * fixed order, in which later steps read fields that earlier ones have just set, such as speed,
 * steerAngle, engineRPM and burningNitro. Gear changes take time in a coroutine, and changingGear
 * opens the clutch meanwhile. onUpdate only poses the wheel models and lays skid marks. The car's
 * own handling is saved before a preset is applied, so that it can be put back.
 */
#include "kits/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "kits/vehicle/AiDriver.h"
#include "kits/vehicle/Skidmarks.h"
#include "kits/vehicle/Trailer.h"
#include "kits/vehicle/VehicleHooks.h"

namespace hy::vehicle {

namespace {
// Factor from metres per second to km/h: 10 m/s is 36 km/h.
constexpr float kmh = 3.6f;
/// A car nobody drives sets its parking brake once it is slower than this, km/h.
constexpr float kParkBelowKmh = 2;

/// Wheel rpm that the engine sees through the drive train, by magnitude.
float wheelRpmAverage(const std::vector<CarWheel>& wheels, WheelDrive drive) {
    float sum = 0;
    int n = 0;
    for (const auto& w : wheels) {
        if (!w.collider) continue;
        // The comparison picks front wheels for front drive and the others for any drive that is
        // neither Front nor All.
        bool driven = drive == WheelDrive::All || (drive == WheelDrive::Front) == w.front;
        if (!driven) continue;
        sum += w.collider->rpm();
        ++n;
    }
    // The average is signed, so wheels spinning opposite ways cancel out; callers take the
    // magnitude. Without driven wheels it is 0.
    return n ? sum / float(n) : 0.f;
}
}  // namespace

// ---- Pure tuning functions ---------------------------------------------------------------------------

float CarController::engineTorqueAt(float rpm) const {
    // Curve values are factors of maxEngineTorque over rpm; negative ones count as 0.
    if (!torqueCurve.keys.empty()) return maxEngineTorque * std::max(0.f, torqueCurve.evaluate(rpm));
    // A plain curve: 55% at idle, full at the peak, 70% at the limiter.
    Curve c{{minEngineRPM, 0.55f}, {maxEngineTorqueAtRPM, 1.f}, {maxEngineRPM, 0.7f}, {maxEngineRPM * 1.05f, 0.f}};
    return maxEngineTorque * c.evaluate(rpm);
}

float CarController::steerAngleAtSpeed(float kmhNow) const {
    kmhNow = std::fabs(kmhNow);
    switch (steeringType) {
        case SteeringType::Curve:
            // The curve can lower the angle but not raise it above maxSteerAngle. Without keys the
            // Simple case takes over.
            if (!steerAngleCurve.keys.empty()) return std::min(maxSteerAngle, steerAngleCurve.evaluate(kmhNow));
            [[fallthrough]];
        case SteeringType::Simple: {
            // With 40 degrees at rest and 10 at 100 km/h, 50 km/h gives 25. Beyond 100 the angle
            // stays at 10.
            float t = highspeedsteerAngleAtspeed > 0 ? clamp01(kmhNow / highspeedsteerAngleAtspeed) : 1.f;
            return maxSteerAngle + (highspeedsteerAngle - maxSteerAngle) * t;
        }
        case SteeringType::Constant:
            return maxSteerAngle;
    }
    return maxSteerAngle;
}

float CarController::speedInUnit() const { return speed * settings().unitFactor(); }

bool CarController::autoShift() const { return settings().automaticGear && !semiAutomaticGear; }

Ref<WheelCollider> CarController::frontLeftCollider() const {
    for (const auto& w : wheels)
        if (w.front && w.left) return w.collider;
    // Without a wheel marked front left, the first in the list stands in; without wheels the
    // result is empty.
    return wheels.empty() ? Ref<WheelCollider>() : wheels.front().collider;
}

// ---- Lifecycle ----------------------------------------------------------------------------------------

void CarController::onCreate() {
    rigid = object().get<Rigidbody>();
    if (!rigid) log::warn("CarController on {} has no rigid body", object().name);
    if (rigid) rigid->setCenterOfMass(centerOfMass);
    // Wheels set up beforehand are kept as they are; the search runs only for an empty list.
    if (wheels.empty()) {
        // Take the wheel colliders under the car; place them by where they sit on the body.
        for (auto& wc : object().getAllInChildren<WheelCollider>(true)) {
            CarWheel w;
            w.collider = wc;
            // In the car's frame z points forward and x to the right, so the signs alone place the
            // wheel. A wheel at exactly 0 counts as rear or right.
            Vec3 local = transform().inverseTransformPoint(wc->transform().transformPoint(wc->center));
            w.front = local.z > 0;
            w.left = local.x < 0;
            wheels.push_back(w);
        }
    }
    if (fuelTank > fuelTankCapacity) fuelTank = fuelTankCapacity;
    measureWheelbase();
    lastHeading_ = transform().eulerAngles().y;
    if (hooks().created) hooks().created(*this);
    // Runs after the created hook, so values the hook changes count as the car's own, and before
    // the preset, which overwrites them.
    keepHandlingAsOwn();
    applyPreset();
    if (runEngineAtAwake && fuelTank > 0) startEngine();
}

void CarController::measureWheelbase() {
    float front = -1e9f, rear = 1e9f;
    for (auto& w : wheels) {
        if (!w.collider) continue;
        float z = transform().inverseTransformPoint(w.collider->transform().transformPoint(w.collider->center)).z;
        front = std::max(front, z);
        rear = std::min(rear, z);
    }
    // With no colliders front stays far below rear, the test fails and wheelbase_ keeps its
    // earlier value. The half metre also keeps the divisor in updateHelpers away from zero.
    if (front > rear + 0.5f) wheelbase_ = front - rear;
}

// Rotation made while disabled must not look like one step's turn to updateHelpers.
void CarController::onEnable() { lastHeading_ = transform().eulerAngles().y; }

void CarController::onDisable() {
    for (auto& w : wheels) {
        if (!w.collider) continue;
        // onFixedUpdate no longer sets the torques once the car is disabled, so the last ones are
        // cleared here.
        w.collider->motorTorque = 0;
        w.collider->brakeTorque = 0;
    }
    // Left set, this flag would hold the clutch open and block the automatic gearbox after the car
    // is enabled again.
    changingGear = false;
}

void CarController::onDestroy() {}

// ---- Operations ---------------------------------------------------------------------------------------

void CarController::startEngine() {
    // With fuel use on, an empty tank keeps the engine off; repair() fills it.
    if (useFuelConsumption && fuelTank <= 0) return;
    // Revs are only raised to idle, so an engine that is still running down keeps its higher rpm.
    if (!engineRunning && engineRPM < minEngineRPM) engineRPM = minEngineRPM;
    engineRunning = true;
    fuelInput = 1;
}

void CarController::killEngine() {
    // engineRPM is left alone here, and updateEngine lets it run down over the next steps.
    engineRunning = false;
    fuelInput = 0;
}

void CarController::repair() {
    damage = 0;
    // A tank that still holds fuel is not topped up, and a stopped engine is not started.
    if (fuelTank <= 0) fuelTank = fuelTankCapacity;
}

void CarController::changeGear(int gear) {
    // -1 is reverse, and 0 and up index gearRatios, so 0 is first gear.
    gear = std::clamp(gear, -1, gearCount() - 1);
    // A new request replaces a shift still waiting; otherwise the older one would finish later and
    // set its own gear.
    if (shift_) stopRoutine(shift_);
    if (hooks().gearChangeStarted) hooks().gearChangeStarted(*this);
    // Without a delay, or on an inactive object, the gear is set at once instead of through a
    // coroutine.
    if (gearShiftingDelay <= 0 || !object().activeInHierarchy()) {
        direction = gear < 0 ? -1 : 1;
        // Reverse is told by direction alone; currentGear stays at 0 so that it remains usable as
        // an index.
        currentGear = std::max(gear, 0);
        changingGear = false;
        return;
    }
    shift_ = start(shiftRoutine(gear));
}

bool CarController::startRoutine(std::string_view name, int argument) {
    if (name == "ChangeGear") {
        changeGear(argument);
        return true;
    }
    return false;
}

Routine CarController::shiftRoutine(int gear) {
    // While this is set updateEngine and applyWheelTorques treat the clutch as open, so the wheels
    // get no drive. Direction and gear keep their old values until the wait is over.
    changingGear = true;
    float wait = gearShiftingDelay;
    co_await seconds(wait);
    direction = gear < 0 ? -1 : 1;
    currentGear = std::max(gear, 0);
    changingGear = false;
    // onFixedUpdate counts this down, and updateGearbox does nothing until it has run out. Shifts
    // asked for by hand ignore it.
    shiftCooldown_ = 0.6f;
}

void CarController::gearShiftUp() {
    if (direction < 0) {
        // Up from reverse is first gear, whatever currentGear holds.
        changeGear(0);
    } else if (currentGear < gearCount() - 1) {
        changeGear(currentGear + 1);
    }
}

void CarController::gearShiftDown() {
    if (direction < 0) return;
    // From first gear this asks for -1, which is reverse.
    changeGear(currentGear - 1);
}

void CarController::detachTrailer() {
    if (attachedTrailer) attachedTrailer->detach();
    attachedTrailer = {};
}

void CarController::keepHandlingAsOwn() {
    own_.saved = true;
    BehaviorPreset& b = own_.behavior;
    b.steeringHelper = steerHelperLinearVelStrength;
    b.steeringHelperAngular = steerHelperAngularVelStrength;
    b.tractionHelper = tractionHelperStrength;
    b.angularDrag = rigid ? rigid->angularDrag : 0.05f;
    b.highSpeedSteerAngle = highspeedsteerAngle;
    b.counterSteering = useCounterSteering;
    b.abs = ABS;
    b.esp = ESP;
    b.tcs = TCS;
    own_.fwdStiff.clear();
    own_.sideStiff.clear();
    // Both lists get an entry for each wheel, 1 where the collider is empty, so that their indexes
    // match those of wheels.
    for (auto& w : wheels) {
        own_.fwdStiff.push_back(w.collider ? w.collider->forwardFriction.stiffness : 1.f);
        own_.sideStiff.push_back(w.collider ? w.collider->sidewaysFriction.stiffness : 1.f);
    }
}

void CarController::applyBehavior(const BehaviorPreset& p) {
    // Saving must come first, because the lines below overwrite the very fields that are saved.
    if (!own_.saved) keepHandlingAsOwn();
    steerHelperLinearVelStrength = p.steeringHelper;
    steerHelperAngularVelStrength = p.steeringHelperAngular;
    tractionHelperStrength = p.tractionHelper;
    if (rigid) rigid->angularDrag = p.angularDrag;
    // A preset angle of 0 or less means that the car's own is used.
    highspeedsteerAngle = p.highSpeedSteerAngle > 0 ? p.highSpeedSteerAngle : own_.behavior.highSpeedSteerAngle;
    useCounterSteering = p.counterSteering;
    ABS = p.abs;
    ESP = p.esp;
    TCS = p.tcs;
    // The second bound skips wheels added after the handling was saved, since no own stiffness is
    // known for them.
    for (size_t i = 0; i < wheels.size() && i < own_.fwdStiff.size(); ++i) {
        auto& wc = wheels[i].collider;
        if (!wc) continue;
        // The factor applies to the saved stiffness, not the present one, so presets do not pile
        // up: own 1.5 with factor 2 gives 3, and a next preset with factor 1 gives 1.5 again.
        wc->forwardFriction.stiffness = own_.fwdStiff[i] * p.forwardStiffness;
        float side = p.sidewaysStiffness * (wheels[i].front ? 1.f : p.rearSidewaysStiffness);
        wc->sidewaysFriction.stiffness = own_.sideStiff[i] * side;
    }
}

void CarController::restoreOwnBehavior() {
    // The own handling is kept with every stiffness factor at 1, so applying it puts each wheel's own back.
    if (own_.saved) applyBehavior(own_.behavior);
}

void CarController::applyPreset() {
    const VehicleSettings& s = settings();
    if (!s.overrideBehavior) return;
    // An index outside the list leaves the handling as it is.
    if (s.behaviorSelectedIndex < 0 || s.behaviorSelectedIndex >= int(s.behaviorTypes.size())) return;
    applyBehavior(s.behaviorTypes[size_t(s.behaviorSelectedIndex)]);
}

void CarController::transport(Vec3 position, Quat rotation, bool straightenTrailer) {
    // The trailer keeps its place behind the hitch, or is lined up straight behind it.
    Ref<Rigidbody> trailerBody = attachedTrailer ? attachedTrailer->body() : Ref<Rigidbody>();
    Vec3 relPos{0};
    Quat relRot = identityQuat();
    if (trailerBody && straightenTrailer) {
        // With equal rotations this offset brings the attach point onto the hitch: a hitch at z -2
        // and an attach point at z 3 put the trailer 5 m behind the car's origin.
        relPos = hitchPoint - attachedTrailer->attachPoint;
    } else if (trailerBody) {
        // The trailer's pose relative to the car must be read before setPose moves the car.
        Quat inv = glm::inverse(transform().rotation());
        relPos = inv * (trailerBody->transform().position() - transform().position());
        relRot = inv * trailerBody->transform().rotation();
    }
    transform().setPose(position, rotation);
    if (rigid) {
        rigid->setPosition(position);
        rigid->setRotation(rotation);
        // Speed from the old place is dropped, so car and trailer both arrive at rest.
        rigid->setVelocity(Vec3(0));
        rigid->setAngularVelocity(Vec3(0));
    }
    if (trailerBody) {
        Vec3 tp = position + rotation * relPos;
        Quat tr = rotation * relRot;
        trailerBody->transform().setPose(tp, tr);
        trailerBody->setPosition(tp);
        trailerBody->setRotation(tr);
        trailerBody->setVelocity(Vec3(0));
        trailerBody->setAngularVelocity(Vec3(0));
    }
    // The jump in heading must not be taken for steering by the next updateHelpers.
    lastHeading_ = eulerAngles(rotation).y;
    // Ends the skid trails; otherwise a mark could stretch from the old place to the new one.
    for (auto& w : wheels) w.lastSkid = -1;
}

void CarController::setSuspensionDistance(bool front, float metres) {
    // The floor of 1 cm keeps the travel above zero, which updateHelpers divides by.
    for (auto& w : wheels)
        if (w.collider && w.front == front) w.collider->suspensionDistance = std::max(0.01f, metres);
}

// ---- Physics step -------------------------------------------------------------------------------------

void CarController::readInput() {
    // With external inputs the input fields are left as their writer set them, and the light and
    // gear requests below are not handled.
    if (externalInputs) return;
    VehicleInput in = input.clamped();
    if (!canControl) in = {};
    throttleInput = in.throttle;
    brakeInput = in.brake;
    steerInput = in.steer;
    handbrakeInput = in.handbrake;
    boostInput = in.nitro ? 1.f : 0.f;
    if (!canControl) return;

    // Each new press steps through low beam, low and high beam, then off.
    if (in.lights && !lightsWas_) {
        if (!lowBeamHeadLightsOn && !highBeamHeadLightsOn) {
            lowBeamHeadLightsOn = true;
        } else if (!highBeamHeadLightsOn) {
            highBeamHeadLightsOn = true;
        } else {
            lowBeamHeadLightsOn = highBeamHeadLightsOn = false;
        }
    }
    lightsWas_ = in.lights;
    bool gearEdge = in.gearUp || in.gearDown;
    // Up and down share one edge, so a new request counts only after a step with neither. With
    // automatic shifting both are ignored.
    if (gearEdge && !wasGear_ && !autoShift()) {
        if (in.gearUp) gearShiftUp();
        if (in.gearDown) gearShiftDown();
    }
    wasGear_ = gearEdge;
    // Requests are used up here, so one that is set once acts for a single step.
    input.gearUp = input.gearDown = input.lights = false;
}

void CarController::updateSteering(float dt) {
    float limit = steerAngleAtSpeed(speed);
    float v = speed / kmh;
    // Below 1 m/s the cap would be of no use and its divisor would near zero. With a wheelbase of
    // 2.5 m, 8 m/s² and 20 m/s, the cap is atan(0.05), about 2.9 degrees.
    if (useSteeringLimiter && v > 1 && steeringLimiterAccel > 0) {
        // Lateral acceleration of a turn is v²·tan(angle)/wheelbase.
        float cap = std::atan(wheelbase_ * steeringLimiterAccel / (v * v)) * kRad2Deg;
        limit = std::min(limit, cap);
    }
    float want = steerInput * limit;
    if (useCounterSteering && rigid && speed > 10) {
        // Steer into a slide: the angle between heading and travel, scaled.
        Vec3 v = rigid->velocity();
        Vec3 local = transform().inverseTransformDirection(v);
        float slip = std::atan2(local.x, std::max(0.1f, std::fabs(local.z))) * kRad2Deg;
        // Sliding to the right gives a positive angle and so steers right. The help fades as the
        // driver steers, and is gone at full lock.
        want += slip * counterSteeringFactor * (1.f - std::fabs(steerInput));
        counterSteerInput = slip * counterSteeringFactor / std::max(1.f, maxSteerAngle);
    }
    // Counter-steering is added after the speed limit, so the sum needs its own bound, here the
    // full lock.
    want = std::clamp(want, -maxSteerAngle, maxSteerAngle);
    // The sensitivity factor is a rate in degrees per second.
    steerAngle = useSteeringSensitivity ? moveTowards(steerAngle, want, steeringSensitivityFactor * dt) : want;
    for (auto& w : wheels)
        if (w.front && w.collider) w.collider->steerAngle = steerAngle;
}

void CarController::updateEngine(float dt) {
    float ratio = (direction < 0        ? reverseRatio
                   : gearRatios.empty() ? 1.f
                                        : gearRatios[size_t(currentGear)]) *
                  finalRatio;
    float wheelRpm = std::fabs(wheelRpmAverage(wheels, wheelDrive));
    bool clutchOpen = changingGear || neutralGear || clutchInput > 0.5f;
    // In reverse the pedals swap: the brake pedal drives and the throttle brakes.
    // applyWheelTorques swaps them in the same way.
    float throttle = direction < 0 ? brakeInput : throttleInput;
    if (reverseHold_ > 0 && direction > 0) throttle = 0;

    if (!engineRunning) {
        rawEngineRPM = wheelRpm * ratio * 0.5f;
        // A stopped engine loses 3000 rpm per second, whatever the wheels do.
        engineRPM = std::max(0.f, engineRPM - 3000.f * dt);
        return;
    }
    float free = minEngineRPM + throttle * (maxEngineRPM - minEngineRPM);
    float driven = wheelRpm * ratio;
    if (clutchOpen) {
        rawEngineRPM = free;
    } else {
        // The clutch slips below the launch speed, so the engine can pull away from rest.
        float launch = minEngineRPM + throttle * (maxEngineTorqueAtRPM * 0.7f - minEngineRPM);
        // With idle at 1000, peak torque at 4000 and full throttle, launch is 2800 rpm. First gear
        // and reverse, where currentGear is 0, hold that much; higher gears hold 1680.
        rawEngineRPM = std::max({driven, minEngineRPM, launch * (currentGear == 0 ? 1.f : 0.6f)});
    }
    // The ceiling lies a little above maxEngineRPM, so engineRPM can reach the point where
    // applyWheelTorques cuts the drive.
    rawEngineRPM = std::min(rawEngineRPM, maxEngineRPM * 1.02f);
    // engineRPM closes a part of the gap in each step: a fifth with dt 0.02 and inertia 0.1. Zero
    // inertia follows at once.
    float k = engineInertia > 0 ? clamp01(dt / engineInertia) : 1.f;
    engineRPM += (rawEngineRPM - engineRPM) * k;
}

void CarController::updateGearbox() {
    if (!autoShift() || changingGear || !engineRunning) return;
    if (shiftCooldown_ > 0) return;
    if (direction < 0) return;
    float throttle = throttleInput;
    float upAt = gearShiftUpRPM;
    // Light throttle shifts up early: with 6000 up and 2500 down, the limit becomes the larger of
    // 3500 and 4200.
    if (throttle < gearShiftingThreshold) upAt = std::max(gearShiftDownRPM * 1.4f, gearShiftUpRPM * 0.7f);
    float wheelRpm = std::fabs(wheelRpmAverage(wheels, wheelDrive));
    // Taken from the wheels rather than engineRPM, which the slipping clutch lifts at launch and
    // which would then call for a higher gear too soon.
    float driven = wheelRpm * gearRatios[size_t(currentGear)] * finalRatio;
    // With all wheels in the air, free spin must not shift the gearbox up.
    if (driven > upAt && currentGear < gearCount() - 1 && grounded_ && throttle > 0.05f) {
        changeGear(currentGear + 1);
    } else if (currentGear > 0) {
        float lower = wheelRpm * gearRatios[size_t(currentGear - 1)] * finalRatio;
        // The lower gear must stay under 90% of the shift-up rpm, or the box would soon shift
        // back. With ratios 2 and 3, 2000 rpm becomes 3000, which passes for a limit of 6000.
        if (driven < gearShiftDownRPM && lower < gearShiftUpRPM * 0.9f) changeGear(currentGear - 1);
    }
}

void CarController::applyWheelTorques() {
    bool reverse = direction < 0;
    float throttle = reverse ? brakeInput : throttleInput;
    float brake = reverse ? throttleInput : brakeInput;
    // A standstill with the brake held in drive is a request to back up; hold the car meanwhile.
    if (!reverse && reverseHold_ > 0) throttle = 0;
    float ratio = (reverse ? reverseRatio : gearRatios.empty() ? 1.f : gearRatios[size_t(currentGear)]) * finalRatio;

    float torque = 0;
    bool clutchOpen = changingGear || neutralGear || clutchInput > 0.5f;
    if (engineRunning && !clutchOpen) {
        float limit = reverse ? maxReverseSpeed : maxSpeed + (burningNitro ? nitroAddedSpeed : 0.f);
        float t = engineTorqueAt(engineRPM) * throttle * (burningNitro ? nitroTorque : 1.f);
        // At the limiter or the top speed the drive is cut, not reduced.
        if (engineRPM >= maxEngineRPM || speed >= limit) t = 0;
        // Engine braking with the throttle closed, fading out near a standstill.
        if (throttle < 0.05f && speed > 3) {
            float rpm01 = clamp01((engineRPM - minEngineRPM) / std::max(1.f, maxEngineRPM - minEngineRPM));
            // Negative torque slows the car. It grows with rpm, and fades in from 3 km/h to full
            // at 13 km/h, so it cannot push a standing car backwards.
            t = -engineBraking * maxEngineTorque * rpm01 * clamp01((speed - 3) / 10.f);
        }
        // The sign turns drive backwards in reverse, and turns engine braking against the backward
        // motion as well.
        torque = t * ratio * (reverse ? -1.f : 1.f);
        float peak = engineTorqueAt(maxEngineTorqueAtRPM);
        // Load is the share of peak torque in use, and counts as 0 under engine braking.
        engineLoad = peak > 0 ? clamp01(std::max(0.f, t) / peak) : 0.f;
    } else {
        engineLoad = 0;
    }

    int driven = 0;
    // Counts the driven wheels first, since the torque is split equally between them.
    for (auto& w : wheels)
        if (w.collider && (wheelDrive == WheelDrive::All || (wheelDrive == WheelDrive::Front) == w.front)) ++driven;

    wheelBrake = brake;
    wheelHandbrake = handbrakeInput;
    // While the request to reverse is being timed, the brakes are fully on even if the pedal is
    // only half pressed.
    if (!reverse && reverseHold_ > 0) wheelBrake = std::max(wheelBrake, 1.f);
    // A car without control rolls freely until it is slow enough for the parking brake below.
    if (!canControl && !externalInputs) wheelBrake = 0;
    // Without a driver the car is set on its parking brake once it has come to rest, so that a walker or a
    // light knock cannot roll it away; it stays set until someone drives it again.
    if (canControl || externalInputs) {
        parked_ = false;
    } else if (speed < kParkBelowKmh) {
        parked_ = true;
    }
    braking = wheelBrake > 0.1f && !(reverse && brakeInput > 0.1f && throttleInput < 0.1f);
    reversing = reverse;

    for (auto& w : wheels) {
        if (!w.collider) continue;
        WheelCollider& wc = *w.collider;
        bool isDriven = wheelDrive == WheelDrive::All || (wheelDrive == WheelDrive::Front) == w.front;
        float mt = isDriven && driven ? torque / float(driven) : 0.f;
        WheelHit hit;
        bool onGround = wc.getGroundHit(hit);
        // The engine cannot turn a wheel past its rev limit through the gears: a spinning wheel gets no drive.
        if (mt != 0 && std::fabs(wc.rpm()) * ratio > maxEngineRPM && wc.rpm() * mt > 0) mt = 0;
        // Slip well past the tyre's best grip, in the direction of the drive, leaves a quarter of
        // the torque: 400 becomes 100.
        if (TCS && onGround && mt != 0 && std::fabs(hit.forwardSlip) > wc.forwardFriction.extremumSlip * 1.5f &&
            hit.forwardSlip * mt > 0) {
            mt *= 0.25f;
        }
        // A bias of 0.6 gives 1.2 in front and 0.8 at the rear; 0.5 gives both 1.
        float share = w.front ? brakeBias * 2.f : (1.f - brakeBias) * 2.f;
        float bt = wheelBrake * brakeTorque * share;
        // Negative slip is a wheel turning slower than the road passes. Below 8 km/h the brake is
        // not eased, so the car can come to a full stop.
        if (ABS && onGround && bt > 0 && speed > 8 && hit.forwardSlip < -wc.forwardFriction.extremumSlip * 1.5f) {
            bt *= 0.3f;
        }
        // Added after ABS, so the handbrake can lock the rear wheels.
        if (!w.front) bt += wheelHandbrake * handbrakeTorque;
        if (parked_) bt = std::max(bt, brakeTorque * share + (w.front ? 0.f : handbrakeTorque));
        if (bt > 0) mt = 0;
        wc.motorTorque = mt;
        wc.brakeTorque = bt;
    }
}

void CarController::updateHelpers(float dt) {
    if (!rigid) return;
    float heading = transform().eulerAngles().y;
    if (grounded_) {
        if (steeringHelper && steerHelperLinearVelStrength > 0) {
            // Turns part of the heading change into the direction of travel.
            float d = deltaAngle(lastHeading_, heading);
            // A change of 10 degrees or more in one step is taken for a jump and not passed on to
            // the velocity.
            if (std::fabs(d) < 10) {
                Quat turn = angleAxis(d * steerHelperLinearVelStrength, axis::up);
                rigid->setVelocity(turn * rigid->velocity());
            }
        }
        if (steeringHelper && steerHelperAngularVelStrength > 0 && speed > 5) {
            // Damps yaw that the steering does not ask for.
            Vec3 w = rigid->angularVelocity();
            // Yaw rate of a car rolling without slip: 10 m/s, a steering tangent of 0.1 and a
            // wheelbase of 2.5 m give 0.4 rad/s. The signed speed turns it round in reverse.
            float want = forwardSpeed * std::tan(steerAngle * kDeg2Rad) / wheelbase_;
            w.y += (want - w.y) * clamp01(steerHelperAngularVelStrength * dt * 5.f);
            rigid->setAngularVelocity(w);
        }
        if (tractionHelper && tractionHelperStrength > 0 && speed > 20) {
            Vec3 w = rigid->angularVelocity();
            Vec3 local = transform().inverseTransformDirection(rigid->velocity());
            // Sideways against forward speed: 5 m/s across and 10 along give 0.5. With strength
            // 0.5 and dt 0.02, the yaw then loses 5% in the step.
            float slide = std::fabs(local.x) / std::max(1.f, std::fabs(local.z));
            w.y *= 1.f - clamp01(tractionHelperStrength * slide * dt * 10.f);
            rigid->setAngularVelocity(w);
        }
        if (angularDragHelper) {
            // While this helper is on, it replaces the drag set by applyBehavior in each grounded
            // step.
            rigid->angularDrag = std::max(0.f, angularDragHelperStrength * speed / 100.f);
        }
    }
    // Kept up to date in the air too, so that landing does not count the whole turn of the flight.
    lastHeading_ = heading;

    // Anti-roll bars: pull the pair of an axle toward the same travel.
    for (int axle = 0; axle < 2; ++axle) {
        bool front = axle == 0;
        float stiffness = front ? antiRollFrontHorizontal : antiRollRearHorizontal;
        if (stiffness <= 0) continue;
        const CarWheel* l = nullptr;
        const CarWheel* r = nullptr;
        for (const auto& w : wheels) {
            if (!w.collider || w.front != front) continue;
            if (w.left && !l) l = &w;
            if (!w.left && !r) r = &w;
        }
        if (!l || !r) continue;
        auto travel = [](const WheelCollider& wc, bool& onGround) {
            WheelHit h;
            onGround = wc.getGroundHit(h);
            // A wheel off the ground counts as fully extended.
            if (!onGround || wc.suspensionDistance <= 0) return 1.f;
            Vec3 local = wc.transform().inverseTransformPoint(h.point);
            // 0 is fully compressed and 1 fully extended. A contact 0.5 m below the centre, with
            // radius 0.35 and distance 0.3, gives 0.5.
            return std::clamp((wc.center.y - local.y - wc.radius) / wc.suspensionDistance, 0.f, 1.f);
        };
        bool gl = false, gr = false;
        float tl = travel(*l->collider, gl), tr = travel(*r->collider, gr);
        // The more extended side is pulled down and the other pushed up by the same force: travels
        // 0.8 and 0.4 at stiffness 5000 give 2000. A wheel in the air takes no force.
        float force = (tl - tr) * stiffness;
        if (gl) rigid->addForceAtPosition(l->collider->transform().up() * -force, l->collider->transform().position());
        if (gr) rigid->addForceAtPosition(r->collider->transform().up() * force, r->collider->transform().position());
    }
    if (downforce > 0) {
        float v = forwardSpeed;
        // Grows with the square of the speed in m/s, so it presses down when driving backwards
        // too.
        rigid->addForce(-transform().up() * downforce * v * v);
    }
}

void CarController::updateNitro(float dt) {
    bool want =
        useNitro && boostInput > 0.5f && nitroAmount > 0 && throttleInput > 0.05f && engineRunning && direction > 0;
    burningNitro = want;
    float before = nitroAmount;
    if (want) {
        nitroAmount = std::max(0.f, nitroAmount - nitroConsumption * dt);
        // Told once as the tank runs dry, because the next step no longer burns with nothing left.
        if (nitroAmount <= 0 && before > 0 && hooks().nitroEmpty) hooks().nitroEmpty(*this);
    } else if (nitroRegeneration > 0) {
        // Refills only while not burning, up to 100.
        nitroAmount = std::min(100.f, nitroAmount + nitroRegeneration * dt);
    }
    if (want != wasBurning_) {
        wasBurning_ = want;
        if (hooks().nitroBurning) hooks().nitroBurning(*this, want);
    }
    float fill = nitroAmount / 100.f;
    // The level goes out as 0 to 1, and only when it has changed.
    if (fill != lastNitroFill_) {
        lastNitroFill_ = fill;
        if (hooks().nitroLevel) hooks().nitroLevel(*this, fill);
    }
}

void CarController::updateFuel(float dt) {
    if (!useFuelConsumption || !engineRunning) return;
    float rpm01 = clamp01(engineRPM / std::max(1.f, maxEngineRPM));
    float throttle = direction < 0 ? brakeInput : throttleInput;
    // A running engine uses at least a tenth of the rate. Half throttle at half of maxEngineRPM
    // uses 0.1 + 0.9 × 0.25 = 0.325 of it.
    fuelTank -= fuelConsumptionRate * dt * (0.1f + 0.9f * throttle * rpm01);
    if (fuelTank <= 0) {
        fuelTank = 0;
        killEngine();
    }
}

void CarController::updateLights(float dt) {
    if (indicatorsOn == IndicatorMode::Off) {
        indicatorClock_ = 0;
        indicatorLampOn = false;
        return;
    }
    indicatorClock_ += dt;
    float period = std::max(0.05f, indicatorPeriod);
    // Lit for the first half of each period. The clock is reset when off, so switching on starts
    // with the lamp lit.
    indicatorLampOn = std::fmod(indicatorClock_, period) < period * 0.5f;
}

void CarController::onFixedUpdate() {
    float dt = time::fixedDeltaTime;
    if (!rigid) return;
    readInput();

    Vec3 v = rigid->velocity();
    // Kept for impactSpeed, because the velocity has already changed when a collision is reported.
    velocityBeforeStep_ = v;
    forwardSpeed = glm::dot(v, transform().forward());
    speed = std::fabs(forwardSpeed) * kmh;

    bool any = false;
    for (auto& w : wheels)
        if (w.collider && w.collider->isGrounded()) any = true;
    grounded_ = any;
    if (hooks().groundCheck) hooks().groundCheck(*this, grounded_);

    if (shiftCooldown_ > 0) shiftCooldown_ -= dt;

    // Automatic reverse: brake held at a standstill backs up; throttle at a standstill drives on.
    if (canControl && !externalInputs && automaticReverse && !changingGear && handbrakeInput < 0.1f) {
        if (direction > 0 && brakeInput > 0.1f && throttleInput < 0.05f && forwardSpeed < 0.4f) {
            // The brake must be held for over 0.3 s without a break before reverse engages; a step
            // that misses a condition starts the count again.
            reverseHold_ += dt;
            if (reverseHold_ > 0.3f) {
                reverseHold_ = 0;
                changeGear(-1);
            }
        } else {
            reverseHold_ = 0;
            // Going forward again needs no such wait, only throttle once the car has almost
            // stopped rolling back.
            if (direction < 0 && throttleInput > 0.1f && forwardSpeed > -0.4f) changeGear(0);
        }
    } else {
        reverseHold_ = 0;
    }

    // The order matters: torques use the rpm from updateEngine and burningNitro from updateNitro,
    // and the helpers use the new steerAngle.
    updateSteering(dt);
    updateEngine(dt);
    updateGearbox();
    updateNitro(dt);
    applyWheelTorques();
    updateHelpers(dt);
    updateFuel(dt);
    updateLights(dt);
}

// ---- Frame --------------------------------------------------------------------------------------------

void CarController::onUpdate() {
    for (auto& w : wheels) {
        if (!w.collider || !w.model) continue;
        Vec3 p;
        Quat q;
        w.collider->getWorldPose(p, q);
        w.model->transform().setPose(p, q);
    }
    updateSkids();
}

void CarController::updateSkids() {
    if (!useSkidmarks || !settings().useSkidmarks) return;
    auto marks = Skidmarks::instance();
    if (!marks) return;
    Vec3 v = rigid ? rigid->velocity() : Vec3(0);
    for (auto& w : wheels) {
        if (!w.collider) continue;
        WheelHit hit;
        bool onGround = w.collider->getGroundHit(hit);
        bool slipping = onGround && (std::fabs(hit.forwardSlip) > skidForwardSlip ||
                                     std::fabs(hit.sidewaysSlip) > skidSidewaysSlip);
        if (!slipping) {
            // Lifting or regaining grip ends the trail, so the next mark starts a new one.
            w.lastSkid = -1;
            continue;
        }
        // Moves the contact along by one physics step of travel: 0.4 m at 20 m/s and 0.02 s.
        Vec3 at = hit.point + v * time::fixedDeltaTime;
        float intensity = clamp01(std::max(std::fabs(hit.forwardSlip), std::fabs(hit.sidewaysSlip)));
        // Needs an earlier section to join, and must run before lastSkid is replaced below.
        if (w.lastSkid >= 0 && hooks().skidSection) hooks().skidSection(*this, at, marks->sectionPosition(w.lastSkid));
        w.lastSkid = marks->addSkidMark(at, hit.normal, intensity, w.lastSkid);
    }
}

// ---- Collisions ---------------------------------------------------------------------------------------

float CarController::impactSpeed(const Collision& c) const {
    if (c.contacts.empty()) return glm::length(c.relativeVelocity);
    Vec3 n{0};
    for (auto& p : c.contacts) n += p.normal;
    // Opposed normals can add up to nothing, which cannot be normalised, so the full relative
    // speed is used.
    if (glm::length(n) < 1e-4f) return glm::length(c.relativeVelocity);
    n = glm::normalize(n);
    // The velocities in the report are those after the step has resolved the contact; this body's own from
    // before the step tells how fast it came. A scrape along a wall closes at next to nothing, however fast
    // it runs.
    const Vec3 other = c.rigidbody ? c.rigidbody->velocity() : Vec3(0);
    // The normal is taken to point toward this car, so closing speed is positive: 15 m/s straight
    // into a wall gives 15, along it 0. Moving apart counts as 0.
    return std::max(0.f, glm::dot(other - velocityBeforeStep_, n));
}

void CarController::onCollisionEnter(const Collision& c) {
    if (!useDamage) return;
    float impact = impactSpeed(c);
    if (impact < damageThreshold) return;
    // Damage adds up to at most 1: an impact of 10 with multiplier 0.01 adds 0.1. Impacts below
    // the threshold add nothing and do not reach the hook.
    damage = std::min(1.f, damage + impact * damageMultiplier);
    if (hooks().collision) hooks().collision(*this, c, impact);
}

}  // namespace hy::vehicle
