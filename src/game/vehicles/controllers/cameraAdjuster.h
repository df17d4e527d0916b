#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Switches the driving camera to its plain follow view aimed at `targetforCamera` while enabled.
class cameraAdjuster : public hy::Component {
public:
    static inline hy::Ref<cameraAdjuster> instance;
    hy::Ref<hy::Object> targetforCamera;
    void onCreate() override { instance = this; }
    void onEnable() override;
};
