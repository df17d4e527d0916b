#pragma once
#include "engine/core/Ref.h"
#include "game/vehicles/controllers/sets/ControlSetBase.h"

namespace hy {
class Object;
}

/// The emergency-light button: in siren mode it switches the selected light set's siren on and off and
/// swaps the button's faces; in light-bar mode it presses the light bar's key.
class AssignLightControls : public ControlSetBase {
public:
    static inline hy::Ref<AssignLightControls> instance;
    hy::Ref<hy::EventTrigger> button;
    /// The button's two faces; `offButton` showing means the siren is off.
    hy::Ref<hy::Object> onButton;
    hy::Ref<hy::Object> offButton;
    int counter = 0;

    /// A press. A vehicle without a light set at its selection, or one whose set has no siren, is left
    /// alone.
    void OnbuttonDown(const hy::PointerEvent*);
    void OnbuttonUp(const hy::PointerEvent*) {}

    void onStart() override;
};
