#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// On a vehicle model: extra parts named by the scene.
class ExtraComponents : public hy::Component {
public:
    hy::Ref<hy::Object> towPart;
};
