/*
 * Registers a circuit start point as the current one when it is enabled, replacing whichever
 * instance was registered before.
 */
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

/// An open-world circuit-race start point.
class StartRealRaceOW : public hy::Component {
public:
    static inline hy::Ref<StartRealRaceOW> instance;
    void onEnable() override { instance = this; }
};
