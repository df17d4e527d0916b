#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Button;
}  // namespace hy

/// The excavator's upper-body swing. A held turn button ramps the turn input towards its direction, a
/// release stops the body at once; the body turns without limit.
class ExcavatorController : public hy::Component {
public:
    static inline hy::Ref<ExcavatorController> Static;
    /// The upper body that turns about its local up axis.
    hy::Ref<hy::Object> bodyExcavator;
    /// The turn input, ramped by 0.03 a frame towards `TempRotationVal`.
    float rotationVal = 0;
    /// The requested direction: -1, 0 or 1.
    float TempRotationVal = 0;
    /// The rest rotation of this component's object.
    hy::Quat rotAngleOriginal{1, 0, 0, 0};
    hy::Ref<hy::Button> LeftRotate, RightRotate, Uphand1, downhand1, uphand2, downhand2, uppicker, downpicker;
    hy::Ref<hy::Object> upperBody, ESP1, ESP2, ESP3, TutBtn;
    int Next = 0;

    /// Asks for a turn: -1 one way, 1 the other.
    void rotateBtnClick(int rotateValDecide) { TempRotationVal = float(rotateValDecide); }
    /// Stops the turn at once.
    void pointerUpBtn() { rotationVal = TempRotationVal = 0; }

    void onCreate() override { Static = this; }
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    /// Takes the rest rotation once, before anything applies it.
    void takeRest();
    bool restTaken_ = false;
};
