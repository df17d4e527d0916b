#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// A gate marker for scene data.
class OpenCloseGate : public hy::Component {
public:
    int gateType = 0;
};
