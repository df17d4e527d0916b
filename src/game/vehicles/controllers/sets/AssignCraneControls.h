#pragma once
#include "engine/core/Ref.h"
#include "game/vehicles/controllers/sets/CraneButtonSet.h"

namespace hy {
class Object;
class Button;
}  // namespace hy

/// The crane's control set: the crane buttons and the first-level help that hooks the first load at once.
/// The tower crane uses it as it is; the moving crane's set (`AssignMovingCraneControls`) also jolts the
/// hook's body loose when the rope moves.
class AssignCraneControls : public CraneButtonSet {
public:
    static inline hy::Ref<AssignCraneControls> instance;
    hy::Ref<hy::Button> Help_Auto_attach;
    /// The hint over the help button.
    hy::Ref<hy::Object> Help_Auto_attach_Tut;

    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    void HelpAutoAttachBtn();
};
