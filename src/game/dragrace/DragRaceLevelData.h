#pragma once
#include "engine/scene/Component.h"

/// The running drag race's level settings.
class DragRaceLevelData : public hy::Component {
public:
    static inline hy::Ref<DragRaceLevelData> instance;
    /// Raced after dark: cars drive with their low beams on.
    bool NightTime = false;

    void onEnable() override { instance = hy::Ref<DragRaceLevelData>(this); }
};
