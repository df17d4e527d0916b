#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Scene data only: the buttons a tutorial gesture belongs to.
class TutorialGestureScript : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> buttons;
};
