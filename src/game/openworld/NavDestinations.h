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

/// A level's ordered route points (null when the level has none).
class NavDestinations : public hy::Component {
public:
    static inline hy::Ref<NavDestinations> instance;
    hy::List<hy::Ref<hy::Object>> DestinationPos;
    /// Counts the times the list was switched on; a list switched on again is a new run through it.
    int enableCount = 0;
    void onEnable() override {
        instance = this;
        ++enableCount;
    }
};
