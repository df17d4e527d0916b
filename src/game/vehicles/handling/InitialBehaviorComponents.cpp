/*
 * Copies handling settings from the car controller on the same object, its rigid body and its
 * wheel colliders into plain fields. The copying runs in one pass from car to wheels, and a
 * missing part skips only the fields that depend on it. Since the values are copies, later changes
 * to the car do not alter the record until InitializeValues runs again.
 */
#include "game/vehicles/handling/InitialBehaviorComponents.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

using namespace hy;

void InitialBehaviorComponents::InitializeValues() {
    carController = object().get<vehicle::CarController>();
    if (!carController) return;
    const vehicle::CarController& c = *carController;
    steeringHelper = c.steeringHelper;
    tractionHelper = c.tractionHelper;
    angularDragHelper = c.angularDragHelper;
    useSteeringLimiter = c.useSteeringLimiter;
    useSteeringSensitivity = c.useSteeringSensitivity;
    steeringSensitivityFactor = c.steeringSensitivityFactor;
    steeringType = int(c.steeringType);
    // The curve is copied only when the car steers by it; for other steering types the field keeps
    // its previous content.
    if (c.steeringType == vehicle::SteeringType::Curve) steerAngleCurve = c.steerAngleCurve;
    useCounterSteering = c.useCounterSteering;
    ABS = c.ABS;
    ESP = c.ESP;
    TCS = c.TCS;
    highspeedsteerAngle = c.highspeedsteerAngle;
    highspeedsteerAngleAtspeed = c.highspeedsteerAngleAtspeed;
    counterSteeringFactor = c.counterSteeringFactor;
    counterSteerInput = 0;
    steerHelperAngularVelStrength = c.steerHelperAngularVelStrength;
    steerHelperLinearVelStrength = c.steerHelperLinearVelStrength;
    tractionHelperStrength = c.tractionHelperStrength;
    antiRollFrontHorizontal = c.antiRollFrontHorizontal;
    antiRollRearHorizontal = c.antiRollRearHorizontal;
    gearShiftingDelay = c.gearShiftingDelay;
    if (auto rb = object().get<Rigidbody>()) angularDrag = rb->angularDrag;
    angularDragHelperStrength = c.angularDragHelperStrength;
    // The whole friction curves come from the first wheel in the list, or from a collider among
    // the children if that wheel has none. The single numbers below come from the front left wheel
    // instead, so the two sets can describe different wheels.
    if (!c.wheels.empty()) {
        const auto& w = c.wheels.front();
        Ref<WheelCollider> first = w.collider ? w.collider : object().getInChildren<WheelCollider>(true);
        if (first) {
            ForwardFriction = first->forwardFriction;
            SidewaysFriction = first->sidewaysFriction;
        }
    }
    log::info("Setting forwardFrictionCurve to default values");
    wheelCollider = c.frontLeftCollider();
    // Without a front left collider the ten slip, value and stiffness fields keep what they held,
    // at first the header's defaults.
    if (!wheelCollider) return;
    const WheelFrictionCurve& f = wheelCollider->forwardFriction;
    const WheelFrictionCurve& s = wheelCollider->sidewaysFriction;
    extremumSlipFF = f.extremumSlip;
    extremumValueFF = f.extremumValue;
    asymptoteSlipFF = f.asymptoteSlip;
    asymptoteValueFF = f.asymptoteValue;
    stiffnessFF = f.stiffness;
    extremumSlipSF = s.extremumSlip;
    extremumValueSF = s.extremumValue;
    asymptoteSlipSF = s.asymptoteSlip;
    asymptoteValueSF = s.asymptoteValue;
    stiffnessSF = s.stiffness;
}
