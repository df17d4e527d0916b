#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Transform;
}

/// The drop slots of a crane level, for scene wiring.
class ContainerSelection : public hy::Component {
public:
    static inline hy::Ref<ContainerSelection> instance;
    hy::List<hy::Transform*> ContainerPos;
    void onCreate() override { instance = this; }
};
