#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}
class LevelData;

/// Makes a job object reusable: switching it on shows destination 0 again (without routing), switching
/// it off hides its destinations and its level.
class resetLevelData : public hy::Component {
public:
    hy::Ref<LevelData> levelData;
    hy::Ref<hy::Object> cameraCutScene;
    float DelayCutScene = 0.2f;

    void onEnable() override;
    void onDisable() override;

private:
    void showCutScene();
};
