/*
 * Declares a panel that ties each of eight hold buttons to a press and a release handler; the
 * handlers find the boom, stick, bucket or body controller at the moment of the call.
 */
#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

/// The excavator's control set: boom, stick and bucket up and down, and the body turn.
class AssignExcavatorControls : public ControlSetBase {
public:
    hy::Ref<hy::EventTrigger> Up1, Down1, Up2, Down2, Up3, Down3, Left, Right;
    void onStart() override;

private:
    // The event argument only fits the listener signature: `listen` passes nullptr, so no handler
    // may read it.
    void OnUp1Down(const hy::PointerEvent*);
    void OnUp1Up(const hy::PointerEvent*);
    void OnDown1Down(const hy::PointerEvent*);
    void OnDown1Up(const hy::PointerEvent*);
    void OnUp2Down(const hy::PointerEvent*);
    void OnUp2Up(const hy::PointerEvent*);
    void OnDown2Down(const hy::PointerEvent*);
    void OnDown2Up(const hy::PointerEvent*);
    void OnUp3Down(const hy::PointerEvent*);
    void OnUp3Up(const hy::PointerEvent*);
    void OnDown3Down(const hy::PointerEvent*);
    void OnDown3Up(const hy::PointerEvent*);
    void OnLeftDown(const hy::PointerEvent*);
    void OnLeftUp(const hy::PointerEvent*);
    void OnRightDown(const hy::PointerEvent*);
    void OnRightUp(const hy::PointerEvent*);
};
