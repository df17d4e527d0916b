#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Data on a stunt-course trigger: what the trigger does to the course.
class StuntReset : public hy::Component {
public:
    bool Enter = false;
    bool End = false;
    bool Reset = false;
};
