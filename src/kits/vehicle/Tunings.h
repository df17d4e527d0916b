#pragma once
#include <vector>

#include "engine/physics/WheelCollider.h"
#include "kits/vehicle/CarController.h"

namespace hy::vehicle {

class Trailer;

/// The physical make-up of a vehicle: body, wheels and drive train. Applying it sets the car
/// controller's fields, the body's mass and every wheel collider's suspension and tyres.
struct VehicleTuning {
    float mass = 1500;  ///< kg
    Vec3 centerOfMass{0, -0.1f, 0};
    float angularDrag = 0.05f;
    // Wheels.
    float wheelRadius = 0.33f;
    float wheelMass = 20;
    float suspensionDistance = 0.2f;
    float springFront = 33000, springRear = 33000;  ///< N/m per wheel
    float damperFront = 3500, damperRear = 3500;    ///< N·s/m per wheel
    float targetPosition = 0.5f;
    WheelFrictionCurve forwardFriction{0.4f, 1.f, 0.8f, 0.5f, 1.f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
    // Drive train and controls.
    float maxEngineTorque = 200, maxEngineTorqueAtRPM = 4200, minEngineRPM = 800, maxEngineRPM = 6800;
    float engineInertia = 0.25f;
    std::vector<float> gearRatios{3.6f, 2.2f, 1.5f, 1.15f, 0.92f, 0.76f};
    float reverseRatio = 3.4f, finalRatio = 3.9f;
    float gearShiftUpRPM = 5800, gearShiftDownRPM = 2400, gearShiftingDelay = 0.25f;
    WheelDrive wheelDrive = WheelDrive::Rear;
    float maxSpeed = 200, maxReverseSpeed = 35;
    float maxSteerAngle = 38, highspeedsteerAngle = 8, highspeedsteerAngleAtspeed = 90;
    float steeringLimiterAccel = 9;  ///< m/s² of sideways acceleration the steering may ask at speed
    float brakeTorque = 820, handbrakeTorque = 2500, brakeBias = 0.6f;
    float antiRollFront = 6000, antiRollRear = 4000;
    float fuelTankCapacity = 60, fuelConsumptionRate = 0.36f;
    bool isTruck = false;
    Vec3 hitchPoint{0, 0.9f, -2.2f};
};

/// Built-in tunings.
namespace tunings {
/// A 1.5 t rear-driven car on 0.33 m wheels.
VehicleTuning car();
/// An 8 t two-axle tractor unit on 0.52 m wheels, made to pull a 20 t semi-trailer.
VehicleTuning tractor();
/// The matching 20 t semi-trailer (only the body and wheel fields are used).
VehicleTuning semiTrailer();
}  // namespace tunings

/// Applies a tuning to a car and its wheels (the body must be on the car's object).
void applyTuning(const VehicleTuning& t, CarController& car);
/// Applies the body and wheel part of a tuning to a trailer.
void applyTuning(const VehicleTuning& t, Trailer& trailer);
/// Sets one wheel collider from a tuning.
void applyWheelTuning(const VehicleTuning& t, WheelCollider& wheel, bool front);

}  // namespace hy::vehicle
