#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The car-transport job area of a car-transport level (the fields the level flow uses so far).
class carTransportArea : public hy::Component {
public:
    static inline hy::Ref<carTransportArea> instance;
    /// Parks the transporter and starts the loading sequence.
    hy::Routine Delay();
    void onEnable() override { instance = this; }
};
