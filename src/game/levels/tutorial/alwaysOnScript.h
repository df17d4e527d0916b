#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Keeps a hint gesture shown exactly while `alwaysOn` is off.
class alwaysOnScript : public hy::Component {
public:
    static inline hy::Ref<alwaysOnScript> instance;
    bool alwaysOn = true;
    hy::Ref<hy::Object> Gesture;
    void onEnable() override { instance = this; }
    void onUpdate() override;
};
