#pragma once
#include "engine/core/Ref.h"
#include "game/vehicles/controllers/sets/ControlSetBase.h"

namespace hy {
class Object;
class Button;
}  // namespace hy

/// The crane's control set: telescope, boom, carrier, rope and body turn on hold buttons, and the
/// first-level help that hooks the first load at once. The tower crane uses it as it is; the moving crane's
/// set (`AssignMovingCraneControls`) also jolts the hook's body loose when the rope moves.
class AssignCraneControls : public ControlSetBase {
public:
    static inline hy::Ref<AssignCraneControls> instance;
    hy::Ref<hy::EventTrigger> Up1, Down1, Up2, Down2, Up3, Down3, Up4, Down4, Left, Right;
    hy::Ref<hy::Button> Help_Auto_attach;
    /// The hint over the help button.
    hy::Ref<hy::Object> Help_Auto_attach_Tut;

    void onEnable() override;
    void onStart() override;
    void onDisable() override;

protected:
    /// The rope buttons of the moving crane wake the hook's body.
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
    void HelpAutoAttachBtn();
    void press(const char* name, int code);
    void release(const char* name);
    void joltHook();
};
