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
    void onEnable() override { instance = this; }
};
