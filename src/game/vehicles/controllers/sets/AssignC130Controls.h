#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

/// The cargo plane's ramp buttons: up and down while held.
class AssignC130Controls : public ControlSetBase {
public:
    hy::Ref<hy::EventTrigger> Up, Down;
    void onStart() override;
    void onDisable() override;

private:
    void OnUpDown(const hy::PointerEvent*);
    void OnUpUp(const hy::PointerEvent*);
    void OnDownDown(const hy::PointerEvent*);
    void OnDownUp(const hy::PointerEvent*);
};
