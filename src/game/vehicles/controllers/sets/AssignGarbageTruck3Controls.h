#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

/// The crane lifter's control set: the crane codes on hold buttons, without the first-level help; the rope
/// buttons jolt the hook's body loose as on the moving crane.
class AssignGarbageTruck3Controls : public ControlSetBase {
public:
    hy::Ref<hy::EventTrigger> Up1, Down1, Up2, Down2, Up3, Down3, Up4, Down4, Left, Right;
    void onStart() override;

private:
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
    void OnUp4Down(const hy::PointerEvent*);
    void OnUp4Up(const hy::PointerEvent*);
    void OnDown4Down(const hy::PointerEvent*);
    void OnDown4Up(const hy::PointerEvent*);
    void OnLeftDown(const hy::PointerEvent*);
    void OnLeftUp(const hy::PointerEvent*);
    void OnRightDown(const hy::PointerEvent*);
    void OnRightUp(const hy::PointerEvent*);
};
