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

/// Shows an object a number of seconds after being enabled.
class ActivateAfterDelay : public hy::Component {
public:
    int ActivateAfter = 3;
    hy::Ref<hy::Object> ObjectToActivate;
    void Delay();
    void onEnable() override { invoke(&ActivateAfterDelay::Delay, float(ActivateAfter)); }
};
