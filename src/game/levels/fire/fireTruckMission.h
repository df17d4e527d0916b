#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Text;
}

/// The fire job's HUD: fires out of those required.
class fireTruckMission : public hy::Component {
public:
    static inline hy::Ref<fireTruckMission> instance;
    hy::Ref<hy::Text> extinguished, totalCars;

    void showValues();
    void onEnable() override { showValues(); }
    void onStart() override { instance = this; }
};
