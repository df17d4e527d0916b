#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The third car transporter's deck (the fields the level flow uses so far).
class carTransporter3Controller : public hy::Component {
public:
    static inline hy::Ref<carTransporter3Controller> instance;
    void onEnable() override { instance = this; }
};
