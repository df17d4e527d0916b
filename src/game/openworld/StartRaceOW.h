/*
 * Makes the start point that was enabled last reachable through a static reference, so callers
 * need no scene search.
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

/// An open-world street-race start point.
class StartRaceOW : public hy::Component {
public:
    static inline hy::Ref<StartRaceOW> instance;
    void onEnable() override { instance = this; }
};
