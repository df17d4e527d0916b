#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// A crane drop slot: where a dropped load is attached, or the placing animation shown instead.
class ContainerPos : public hy::Component {
public:
    /// The anchor a dropped load is attached to.
    hy::Ref<hy::Object> containerpos;
    hy::Ref<hy::Object> materialGlow;
    /// Shown in place of attaching, on levels that ask for it.
    hy::Ref<hy::Object> animationSequence;
};
