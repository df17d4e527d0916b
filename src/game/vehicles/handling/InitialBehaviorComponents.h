#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Component.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Curve.h"

/// A record of a car's handling as authored, taken when its car controller is created and before any
/// behaviour preset is applied to it.
class InitialBehaviorComponents : public hy::Component {
public:
    bool steeringHelper = false, tractionHelper = false, angularDragHelper = false, useSteeringLimiter = false,
         useSteeringSensitivity = false;
    float steeringSensitivityFactor = 0;
    int steeringType = 0;
    hy::vehicle::Curve steerAngleCurve;
    bool useCounterSteering = false;
    bool ABS = false, ESP = false, TCS = false;
    float highspeedsteerAngle = 0, highspeedsteerAngleAtspeed = 0, counterSteeringFactor = 0, counterSteerInput = 0;
    float steerHelperAngularVelStrength = 0, steerHelperLinearVelStrength = 0, tractionHelperStrength = 0;
    float antiRollFrontHorizontal = 0, antiRollRearHorizontal = 0, gearShiftingDelay = 0;
    float angularDrag = 0, angularDragHelperStrength = 0;
    float extremumSlipFF = 0.4f, extremumValueFF = 1, asymptoteSlipFF = 0.8f, asymptoteValueFF = 0.6f, stiffnessFF = 1;
    float extremumSlipSF = 0.25f, extremumValueSF = 1, asymptoteSlipSF = 0.5f, asymptoteValueSF = 0.8f, stiffnessSF = 1;
    hy::Ref<hy::vehicle::CarController> carController;
    hy::Ref<hy::WheelCollider> wheelCollider;
    hy::WheelFrictionCurve ForwardFriction, SidewaysFriction;

    /// Fills the record from the car controller on the same object, its body and its wheels.
    void InitializeValues();
};
