#pragma once
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Rigidbody;
namespace vehicle {
class CarController;
class VehicleLight;
}  // namespace vehicle
}  // namespace hy

/// Shows a vehicle in the main menu with its high beams and hazard lights on while keeping it still, and
/// switches the low beams on in a drag race after dark.
class VehicleLightsGarage : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> Headlights, Brakes, IndicatorLights;
    hy::Ref<hy::vehicle::CarController> vehicleVKT;
    int headlightsCounter = 0, brakeLightsCounter = 0, IndicatorLightsCounter = 0;
    hy::List<hy::Ref<hy::vehicle::VehicleLight>> vktLights;
    bool EnableHeadlights = true, EnableIndicatorLights = true;
    hy::Ref<hy::Rigidbody> rb;
    bool isMainMenu = false;

    /// Called by name 0.1 s after start.
    void Delay();

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void hold(bool still);
    float blink_ = 0;
};
