#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// A push zone for scene data; it only notices the player's vehicle.
class addForce : public hy::Component {
public:
    int forceAmount = 10;
    void onTriggerEnter(hy::Collider& other) override;
};
