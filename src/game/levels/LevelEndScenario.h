#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

/// Scene data on a level object: whether the character is outside the vehicle when the level ends.
class LevelEndScenario : public hy::Component {
public:
    static inline hy::Ref<LevelEndScenario> instance;
    bool charOutsideCarAtLevelEnd = true;

    void onEnable() override { instance = this; }
    void onDisable() override {
        if (instance == this) instance.reset();
    }
};
