#pragma once
#include "engine/scene/Component.h"

namespace hy {
class Collider;
}

/// On each car of a car-transporter level: when the car reaches its deck slot or its unload spot (a
/// trigger tagged "DropOff"), counts it and hands over to the next car.
class LoadingCar : public hy::Component {
public:
    hy::Routine nextCarSequence();
    void onTriggerEnter(hy::Collider& other) override;
};
