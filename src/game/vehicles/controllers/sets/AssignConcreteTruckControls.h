#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

namespace hy {
class Slider;
}

/// The concrete mixer's pouring panel: the slider swings the mixer body (and the pour) while it is held off
/// centre, and releasing its handle recentres it.
class AssignConcreteTruckControls : public ControlSetBase {
public:
    hy::Ref<hy::EventTrigger> buttonE;
    hy::Ref<hy::Slider> buttonS;

    void onStart() override;
    void onDisable() override;

private:
    void OnLeftDown(const hy::PointerEvent*);
    void OnLeftUp(const hy::PointerEvent*);
    /// The slider moved (to `value`, which the swing reads from the slider itself).
    void mixerRotate(float value);
};
