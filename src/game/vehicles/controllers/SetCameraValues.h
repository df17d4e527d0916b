#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy::vehicle {
class DrivingCamera;
}

/// While enabled, locks the chase camera's axes and pushes it further out or up; gives back exactly
/// what it changed when disabled.
class SetCameraValues : public hy::Component {
public:
    bool TPSLockX = false, TPSLockY = false, TPSLockZ = false;
    bool SetCameraHeight = false, SetCameraDistance = false;
    float DistanceIncrement = 0, HeightIncrement = 0;
    bool OrgTPSLockX = false, OrgTPSLockY = false, OrgTPSLockZ = false;
    float OrgTPSDitance = 0, OrgTPSHeight = 0;
    hy::Ref<hy::vehicle::DrivingCamera> vktCamera;

    /// Applies the values (0.5 s after being enabled).
    void Delay();
    void onEnable() override;
    void onDisable() override;

private:
    bool applied_ = false;
};
