#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The fire truck's water cannon: carries the water jet at its nozzle and turns to its aim point.
class LookAtObject : public hy::Component {
public:
    hy::Ref<hy::Object> Target;
    hy::Ref<hy::Object> waterCannonPos;

    void onEnable() override;
    void onUpdate() override;
};
