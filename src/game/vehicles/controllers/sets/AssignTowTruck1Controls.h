#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

/// Tow truck 1's arm buttons: up and down while held.
class AssignTowTruck1Controls : public ControlSetBase {
public:
    hy::Ref<hy::EventTrigger> Up1, Down1;
    void onStart() override;
    void onDisable() override;

private:
    void OnUp1Down(const hy::PointerEvent*);
    void OnUp1Up(const hy::PointerEvent*);
    void OnDown1Down(const hy::PointerEvent*);
    void OnDown1Up(const hy::PointerEvent*);
};
