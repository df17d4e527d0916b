#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

/// The drag area that orbits the camera while a finger drags over it.
class AssignFreeCamera : public ControlSetBase {
public:
    hy::Ref<hy::EventTrigger> Drag;
    void onStart() override;

private:
    void OnDragDown(const hy::PointerEvent*);
    void OnDragUp(const hy::PointerEvent*);
};
