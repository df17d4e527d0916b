/*
 * Builds the built-in tunings and copies them onto cars, trailers and wheel colliders. The tractor
 * starts from the struct's defaults and the semi-trailer from the tractor, each overriding what
 * differs. Both applyTuning overloads send their wheels through applyWheelTuning; the car's
 * version copies the drive train too and ends with calls that rely on the fields already being in
 * place.
 */
#include "kits/vehicle/Tunings.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "kits/vehicle/Trailer.h"

namespace hy::vehicle {

namespace tunings {

// The member defaults of VehicleTuning are the car, so changing one also changes every builder
// that does not override it.
VehicleTuning car() { return {}; }

VehicleTuning tractor() {
    VehicleTuning t;
    t.mass = 8000;
    t.centerOfMass = {0, -0.2f, 0.6f};
    t.angularDrag = 0.1f;
    t.wheelRadius = 0.52f;
    t.wheelMass = 120;
    t.suspensionDistance = 0.25f;
    // Rated for the loaded rig: the trailer's pin puts about 10 t on the rear axle.
    t.springFront = 180000;
    // Spring and damper are both twice the front values, to match the load on the rear axle.
    t.springRear = 360000;
    t.damperFront = 19000;
    t.damperRear = 38000;
    t.forwardFriction = {0.4f, 0.9f, 0.8f, 0.55f, 1.f};
    t.sidewaysFriction = {0.2f, 0.9f, 0.5f, 0.7f, 1.f};
    t.maxEngineTorque = 3700;
    t.maxEngineTorqueAtRPM = 1300;
    t.minEngineRPM = 600;
    t.maxEngineRPM = 2300;
    t.engineInertia = 0.35f;
    // With the final ratio of 3.7 and 0.52 m wheels, 2300 rpm in the last gear comes to about 122
    // km/h, a little above the maxSpeed of 110.
    t.gearRatios = {9.5f, 6.8f, 4.9f, 3.6f, 2.6f, 1.9f, 1.35f, 1.0f};
    t.reverseRatio = 9.0f;
    t.finalRatio = 3.7f;
    // Shifting up at 1950 drops the engine to about 1385 rpm at the widest step (1.9 to 1.35),
    // well above the 1000 rpm for shifting down, so the gearbox does not hunt between two gears.
    t.gearShiftUpRPM = 1950;
    t.gearShiftDownRPM = 1000;
    t.gearShiftingDelay = 0.4f;
    t.maxSpeed = 110;
    t.maxReverseSpeed = 15;
    t.maxSteerAngle = 34;
    t.highspeedsteerAngle = 4;
    t.highspeedsteerAngleAtspeed = 70;
    t.steeringLimiterAccel = 2.6f;
    t.brakeTorque = 11000;
    t.handbrakeTorque = 25000;
    t.brakeBias = 0.45f;
    t.antiRollFront = 60000;
    t.antiRollRear = 80000;
    // A full tank lasts about three minutes flat out: a short delivery on one tank, a long one with a stop.
    t.fuelTankCapacity = 400;
    t.fuelConsumptionRate = 2.0f;
    t.isTruck = true;
    t.hitchPoint = {0, 1.1f, -1.6f};
    return t;
}

VehicleTuning semiTrailer() {
    // Starting from the tractor gives the trailer the same wheels and tyres. The engine and gear
    // values come along but are not read when the tuning is applied to a Trailer.
    VehicleTuning t = tractor();
    t.mass = 20000;
    t.centerOfMass = {0, 0.2f, 0};
    t.springFront = t.springRear = 300000;
    t.damperFront = t.damperRear = 32000;
    t.brakeTorque = 11000;
    return t;
}

}  // namespace tunings

// The front flag selects only the spring and damper; everything else is the same on both axles.
void applyWheelTuning(const VehicleTuning& t, WheelCollider& w, bool front) {
    w.radius = t.wheelRadius;
    w.mass = t.wheelMass;
    w.suspensionDistance = t.suspensionDistance;
    w.suspensionSpring = {front ? t.springFront : t.springRear, front ? t.damperFront : t.damperRear, t.targetPosition};
    w.forwardFriction = t.forwardFriction;
    w.sidewaysFriction = t.sidewaysFriction;
}

void applyTuning(const VehicleTuning& t, CarController& car) {
    if (car.rigid) {
        car.rigid->mass = t.mass;
        car.rigid->angularDrag = t.angularDrag;
        car.rigid->setCenterOfMass(t.centerOfMass);
    }
    car.centerOfMass = t.centerOfMass;
    for (auto& w : car.wheels)
        if (w.collider) applyWheelTuning(t, *w.collider, w.front);
    car.maxEngineTorque = t.maxEngineTorque;
    car.maxEngineTorqueAtRPM = t.maxEngineTorqueAtRPM;
    car.minEngineRPM = t.minEngineRPM;
    car.maxEngineRPM = t.maxEngineRPM;
    car.engineInertia = t.engineInertia;
    car.gearRatios = t.gearRatios;
    car.reverseRatio = t.reverseRatio;
    car.finalRatio = t.finalRatio;
    car.gearShiftUpRPM = t.gearShiftUpRPM;
    car.gearShiftDownRPM = t.gearShiftDownRPM;
    car.gearShiftingDelay = t.gearShiftingDelay;
    car.wheelDrive = t.wheelDrive;
    car.maxSpeed = t.maxSpeed;
    car.maxReverseSpeed = t.maxReverseSpeed;
    car.maxSteerAngle = t.maxSteerAngle;
    car.highspeedsteerAngle = t.highspeedsteerAngle;
    car.highspeedsteerAngleAtspeed = t.highspeedsteerAngleAtspeed;
    car.steeringLimiterAccel = t.steeringLimiterAccel;
    car.brakeTorque = t.brakeTorque;
    car.handbrakeTorque = t.handbrakeTorque;
    car.brakeBias = t.brakeBias;
    car.antiRollFrontHorizontal = t.antiRollFront;
    car.antiRollRearHorizontal = t.antiRollRear;
    car.fuelTankCapacity = t.fuelTankCapacity;
    // Applying a tuning also fills the tank, whatever was left in it.
    car.fuelTank = t.fuelTankCapacity;
    car.fuelConsumptionRate = t.fuelConsumptionRate;
    car.isTruck = t.isTruck;
    car.hitchPoint = t.hitchPoint;
    // The new gearbox may have fewer gears: going from eight to six, a car in gear index 7 is put
    // in index 5.
    if (car.currentGear >= car.gearCount()) car.currentGear = car.gearCount() - 1;
    // Must come after all the copies and before applyPreset, so that the car's own handling is
    // taken from the tuning and not from values a preset has changed.
    car.keepHandlingAsOwn();
    car.applyPreset();
}

void applyTuning(const VehicleTuning& t, Trailer& trailer) {
    if (auto b = trailer.object().get<Rigidbody>()) {
        b->mass = t.mass;
        b->angularDrag = t.angularDrag;
        b->setCenterOfMass(t.centerOfMass);
    }
    // Reads the list as it stands, so wheels must be filled before this call. Each wheel counts as
    // rear, which makes springRear and damperRear the ones that matter.
    for (auto& w : trailer.wheels)
        if (w) applyWheelTuning(t, *w, false);
    // Only the service brake is taken from the tuning; parkingBrakeTorque keeps the trailer's own
    // value.
    trailer.brakeTorque = t.brakeTorque;
}

}  // namespace hy::vehicle
