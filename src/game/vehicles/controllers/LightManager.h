#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The light key of the emergency lights (the fields and operations the level flow uses so far).
class LightManager : public hy::Component {
public:
    static inline hy::Ref<LightManager> instance;
    bool keyDown = false;
    bool keyup = false;
    /// The light key was pressed.
    void pressed();
    void onEnable() override { instance = this; }
};
