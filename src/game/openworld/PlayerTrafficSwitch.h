#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// On a traffic car the player can take over; on the player's vehicle it marks a taken-over car.
class PlayerTrafficSwitch : public hy::Component {
public:
    hy::Ref<hy::Object> HitHorn;
    /// Turns the traffic car into the player's car.
    void settoPlayer();
    /// Hands a car the player left back to traffic.
    void getoutofVehicle();
};
