/*
 * Declares a component that pairs a list of scene objects with its own overrides of the enable and
 * disable hooks.
 */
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

/// Shows its panels while enabled.
class activateDeactivateStuff : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> Panels;
    void onEnable() override;
    void onDisable() override;
};
