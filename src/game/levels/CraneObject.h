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

/// Marks the crane object of a crane mission.
class CraneObject : public hy::Component {
public:
    static inline hy::Ref<CraneObject> instance;
    void onCreate() override { instance = this; }
};
