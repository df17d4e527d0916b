#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The hand hints beside the rear lifter's buttons: entry 0's hint shows while the arm is away from its
/// angle, entry 1's while the fork is away from its own.
class ControllerGesture : public hy::Component {
public:
    struct controllerbuttons {
        int buttonNumber = 0;
        /// The angle, in whole degrees, at which the hint goes.
        int ChangeGestureAt = 0;
        hy::Ref<hy::Object> Gestures;
    };
    static inline hy::Ref<ControllerGesture> instance;
    hy::List<controllerbuttons> Buttons;
    void onEnable() override { instance = this; }
    void onUpdate() override;
};
