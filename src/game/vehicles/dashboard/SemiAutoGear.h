#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The drive, neutral and reverse buttons of the semi-automatic gearbox.
class SemiAutoGear : public hy::Component {
public:
    hy::Ref<hy::Object> DriveButton;
    hy::Ref<hy::Object> reverseButton;
    /// Carries the dashboard's gear slider.
    hy::Ref<hy::Object> VKT_UIDash;
    /// 0 drive, 1 neutral, 2 reverse.
    void ChangeGear(int gearDirection);
};
