#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Text;
}

/// The forklift job's HUD: pallets delivered of those required.
class ForliftMission : public hy::Component {
public:
    static inline hy::Ref<ForliftMission> instance;
    hy::Ref<hy::Text> boxesPlaced, totalBoxes;

    void showValues();
    void onEnable() override { showValues(); }
    void onStart() override { instance = this; }
};
