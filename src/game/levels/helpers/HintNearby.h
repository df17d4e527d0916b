#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Shows a hint while the player's vehicle is near this object, from `showAfter` seconds after it is
/// enabled and until the vehicle has its trailer: the hook-up hint is for the player backing up to the
/// trailer, not for one who drove away from it.
class HintNearby : public hy::Component {
public:
    hy::Ref<hy::Object> hint;
    float showAfter = 9;  ///< Game seconds after enabling before the hint may show.
    float radius = 30;    ///< Metres, seen from above, from this object to the vehicle.

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

private:
    float since_ = 0;
};
