#pragma once
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Text;
}  // namespace hy

/// The graphics-level page: one entry per level 0..3, the memory read-out and the recommended badge.
class SettingsPanel : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> graphicsLevel;
    int graphicsCounter = 0;
    hy::Ref<hy::Text> Ramsize;
    hy::Ref<hy::Object> recommended;

    void ApplyQualityLevel();
    void SetQualityLevel(int value);
    void Default();
    void NextGraphicsbtn();
    void PreviousGraphicsbtn();
    void onEnable() override;
};
