#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

/// The street sweeper's buttons: the arm up and down while held, and the brushes run up or down a press.
class AssignGarbageTruck1Controls : public ControlSetBase {
public:
    hy::Ref<hy::EventTrigger> Up1, Down1, spinbutton;
    void onStart() override;
    void onDisable() override;

private:
    void OnUp1Down(const hy::PointerEvent*);
    void OnDown1Down(const hy::PointerEvent*);
    void OnArmUp(const hy::PointerEvent*);
    void onspinUp(const hy::PointerEvent*);
    void onspinDown(const hy::PointerEvent*);
};
