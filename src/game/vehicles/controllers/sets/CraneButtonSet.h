#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

/// The buttons every crane set shares: telescope (`Up1`, `Down1`), boom (`Up2`, `Down2`), load carrier
/// (`Up3`, `Down3`), rope (`Up4`, `Down4`) and body turn (`Left`, `Right`), each held to run one motion of the
/// crane controller.
class CraneButtonSet : public ControlSetBase {
public:
    hy::Ref<hy::EventTrigger> Up1, Down1, Up2, Down2, Up3, Down3, Up4, Down4, Left, Right;

protected:
    /// Binds the ten buttons (once, at the set's first frame).
    void bindCraneButtons();
    /// Whether the rope buttons wake the hook's body as they start (truck-mounted and moving cranes).
    virtual bool joltsHook() const { return false; }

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
    void press(const char* name, int code);
    void release(const char* name);
    void joltHook();
};
