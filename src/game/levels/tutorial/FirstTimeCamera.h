#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// A camera shown once per launch: switched off at its first frame once "FirstTimeCamera" is set.
class FirstTimeCamera : public hy::Component {
public:
    hy::Ref<hy::Object> Camera;
    /// Button or animation event: remembers that it was shown and switches itself off.
    void Disable();
    void onStart() override;
};
