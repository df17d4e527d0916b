#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

/// A coin picture that flies to a target and hides itself there.
class CoinToTarget : public hy::Component {
public:
    hy::Ref<hy::Object> targetTransform;
    float lerpTime = 2;
    hy::Vec3 initialPosition{0};
    float currentTime = 0;
    bool isLerping = false;

    void ResetValues();
    void StartLerping();
    void LerpToTargetPosition();

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool haveStart_ = false;
};
