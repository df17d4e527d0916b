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

/// The oil-tanker finish cut-scene (the fields the level flow uses so far).
class finishAnimationController : public hy::Component {
public:
    static inline hy::Ref<finishAnimationController> instance;
    /// Tanker-trailer models, indexed by the preference "currentTrailer".
    hy::List<hy::Ref<hy::Object>> TrailerPrefab;
    hy::Ref<hy::Object> TrailerModel;
    void onEnable() override { instance = this; }
};
