#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Text;
}  // namespace hy

/// The win screen's coin panel: adds the level reward to the wallet when shown and counts it up.
class CoinsSettings : public hy::Component {
public:
    static inline hy::Ref<CoinsSettings> instance;
    static constexpr int LevelRewardMultiplier = 2;

    hy::Ref<hy::Text> levelCoins, totalCoins, BonusCoins;
    float duration = 1.5f;
    int startValue = 0;
    float timer = 0;
    int targetValue = 0;
    int levelGold = 2000;
    hy::Ref<hy::Object> Reward2xPanel;
    hy::Ref<hy::Object> NormalPanel;

    void IncrementTextNow();
    void onEnable() override;

private:
    hy::Routine countUp();
    hy::RoutineId counting_;
};
