#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

/// A level's driving-camera values for every vehicle; active while its level object is.
class CustomCameraAdjust : public hy::Component {
public:
    static inline hy::Ref<CustomCameraAdjust> instance;
    bool CustomCamera = false;
    float distance = 0, height = 0, pitchAngle = 0;
    void onEnable() override { instance = this; }
    void onDisable() override {
        if (instance == this) instance.reset();
    }
};
