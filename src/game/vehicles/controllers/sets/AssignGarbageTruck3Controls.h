#pragma once
#include "game/vehicles/controllers/sets/CraneButtonSet.h"

/// The crane lifter's control set: the crane buttons without the first-level help; the rope buttons jolt
/// the hook's body loose as on the moving crane.
class AssignGarbageTruck3Controls : public CraneButtonSet {
public:
    void onStart() override {
        bindCraneButtons();
        hidePanelMapIcon();
    }

protected:
    bool joltsHook() const override { return true; }
};
