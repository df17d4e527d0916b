#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Image;
}

/// The police job's suspect bar: a green fill that drops at each ram and a red fill that trails it.
class OpponentDamageBar : public hy::Component {
public:
    static inline hy::Ref<OpponentDamageBar> instance;
    hy::Ref<hy::Image> imageFill;
    hy::Ref<hy::Image> imageFillRed;
    float tempGreenBar = 1;
    bool RedimageFill = false;

    /// One ram on the suspect's car.
    void RacerHit(float value);

    void onEnable() override { instance = this; }
    void onDisable() override {
        RedimageFill = false;
        instance = {};
    }
};
