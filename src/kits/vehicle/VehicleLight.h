#pragma once
#include "engine/scene/Component.h"

namespace hy::vehicle {

class CarController;

/// Kinds of lamp on a car.
enum class LightType { HeadLight, HighBeam, BrakeLight, ReverseLight, IndicatorLeft, IndicatorRight, Interior };

/// A lamp of a car: `lamp` (or, when empty, this object's first child) is switched on and off with the
/// car's state every frame.
class VehicleLight : public Component {
public:
    LightType lightType = LightType::HeadLight;
    Ref<Object> lamp;

    bool lit() const { return lit_; }

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    Ref<CarController> car_;
    bool lit_ = false;
    bool first_ = true;
};

}  // namespace hy::vehicle
