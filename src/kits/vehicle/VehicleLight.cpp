/*
 * Switches a lamp object to follow the state of the car found among its parents. The car and lamp
 * are looked up once at start; each late update then works out the wanted state and touches the
 * lamp only on a change.
 */
#include "kits/vehicle/VehicleLight.h"

#include "engine/scene/Object.h"
#include "kits/vehicle/CarController.h"

namespace hy::vehicle {

void VehicleLight::onStart() {
    car_ = object().getInParent<CarController>();
    if (!lamp && object().childCount() > 0) lamp = object().child(0);
}

void VehicleLight::onLateUpdate() {
    bool on = false;
    if (car_) {
        const CarController& c = *car_;
        // Gates both indicators, so they flash with the car's shared blink state and stay in step.
        bool blink = c.indicatorLampOn;
        switch (lightType) {
            case LightType::HeadLight:
                on = c.lowBeamHeadLightsOn || c.highBeamHeadLightsOn;
                break;
            case LightType::HighBeam:
                on = c.highBeamHeadLightsOn;
                break;
            case LightType::BrakeLight:
                on = c.braking;
                break;
            case LightType::ReverseLight:
                on = c.reversing;
                break;
            case LightType::IndicatorLeft:
                on = blink && (c.indicatorsOn == IndicatorMode::Left || c.indicatorsOn == IndicatorMode::All);
                break;
            case LightType::IndicatorRight:
                on = blink && (c.indicatorsOn == IndicatorMode::Right || c.indicatorsOn == IndicatorMode::All);
                break;
            case LightType::Interior:
                on = c.lowBeamHeadLightsOn;
                break;
        }
    }
    // The first pass always writes, because the lamp's initial active state may not agree with
    // lit_.
    if (on == lit_ && !first_) return;
    first_ = false;
    lit_ = on;
    if (lamp) lamp->setActive(on);
}

}  // namespace hy::vehicle
