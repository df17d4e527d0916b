#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

namespace hy {
class Animator;
}

/// An animated parking gate that is open while anything is inside its trigger.
class parkingGateController : public hy::Component {
public:
    hy::List<hy::Ref<hy::Animator>> AnimObjects;
    void onTriggerStay(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;
};
