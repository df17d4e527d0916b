#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The open world's job panels and phone (absent outside the open world).
class openWorldUI : public hy::Component {
public:
    static inline hy::Ref<openWorldUI> instance;
    hy::Ref<hy::Object> MobileUI;
    hy::Ref<hy::Object> QuitPanel;
    /// The running job's kind; 16 is the high jump.
    int MissionTypeNo = 0;
    hy::Ref<hy::Object> HighJumpMissionUI;
    hy::List<hy::Ref<hy::Object>> Panel_Missions;
    int levelNumber = 0;

    /// Hides every job offer panel.
    void DisableAllPanels();
    void onEnable() override { instance = this; }
};
