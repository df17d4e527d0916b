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

/// Ends a slow-motion sequence: time back to normal, its own object hidden.
class EndFunction : public hy::Component {
public:
    void toNormal();
};
