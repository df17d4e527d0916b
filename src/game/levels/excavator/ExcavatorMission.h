#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Text;
class Image;
}  // namespace hy

/// The excavator job's HUD: stones delivered of those required, or the sand load gauge.
class ExcavatorMission : public hy::Component {
public:
    static inline hy::Ref<ExcavatorMission> instance;
    hy::Ref<hy::Text> stonesDropped, totalStones;
    hy::Ref<hy::Text> sandPercent;
    hy::Ref<hy::Image> sandFillImage;
    float duration = 1;
    int startValue = 0, targetValue = 100;
    float timer = 0;
    hy::Ref<hy::Object> SandPanel, StonePanel;

    /// Writes the level's stone counts, and an empty sand gauge.
    void showValues();
    /// Writes the level's delivered sand followed by " %".
    void showSandValues();
    /// Writes the value `step` seconds into a count from `startValue` to `targetValue` over `duration`.
    void ValuesProgress(float step);

    void onEnable() override;
    void onStart() override { instance = this; }
};
