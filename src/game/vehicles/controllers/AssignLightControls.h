#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The emergency-light control set (the fields others reach so far).
class AssignLightControls : public hy::Component {
public:
    static inline hy::Ref<AssignLightControls> instance;
    /// The siren button's two faces; `offButton` showing means the siren is off.
    hy::Ref<hy::Object> onButton;
    hy::Ref<hy::Object> offButton;
    void onEnable() override { instance = this; }
};
