#pragma once
#include "game/vehicles/controllers/sets/AssignCraneControls.h"

/// The moving crane's control set: the crane set whose rope buttons also jolt the hook's body.
class AssignMovingCraneControls : public AssignCraneControls {
public:
    static inline hy::Ref<AssignMovingCraneControls> instance;
    void onEnable() override;

protected:
    bool joltsHook() const override { return true; }
};
