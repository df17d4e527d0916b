#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "kits/vehicle/CarController.h"

/// Boosts the player's vehicle while enabled: more engine torque, optionally a higher top speed and
/// all-wheel drive, and the chase camera's z-axis lock off. On disable it gives back what it saved, to the
/// vehicle it saved it from.
class EngineTorque : public hy::Component {
public:
    float orgTorque = 0, orgSpeed = 0;
    float NewEngineTorque = 500;
    bool TopSpeed = false;
    float newTopSpeed = 300;
    bool AWD = false;
    hy::vehicle::WheelDrive orgWheelType = hy::vehicle::WheelDrive::Rear;
    bool TPSLockZ = false;

    void onEnable() override;
    void onDisable() override;

private:
    /// The vehicle the saved values came from; empty when nothing was saved.
    hy::Ref<hy::vehicle::CarController> boosted_;
    bool savedSpeed_ = false, savedDrive_ = false, savedLock_ = false;
};
