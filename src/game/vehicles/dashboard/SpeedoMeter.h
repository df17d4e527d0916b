#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Text;
namespace vehicle {
class CarController;
}
}  // namespace hy
class GameManager;

/// The dashboard's digital speed readout: the car's speed as a whole number, without unit.
class SpeedoMeter : public hy::Component {
public:
    hy::Ref<hy::Text> Speed;
    hy::Ref<hy::vehicle::CarController> playerCar;
    hy::Ref<GameManager> GM;
    void onEnable() override;
    void onLateUpdate() override;
};
