#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// Reveals the final point when the player's vehicle drives through it.
class activateFinalPoint : public hy::Component {
public:
    hy::Ref<hy::Object> toActivate;
    void onTriggerEnter(hy::Collider& other) override;
};
