#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

namespace hy::vehicle {
class CarController;
}

/// The finish bay: wins the level once the player's vehicle is in it at a speed of 35 or less.
class FinalParking : public hy::Component {
public:
    hy::Ref<hy::vehicle::CarController> playerCar;
    /// Highest speed reading at which the bay accepts the vehicle.
    static constexpr float finishSpeed = 35;
    void onTriggerEnter(hy::Collider& other) override;
    void onTriggerStay(hy::Collider& other) override;
};
