#pragma once
#include "engine/scene/Component.h"

/// How far behind, how high and at what pitch the driving camera rides behind this vehicle, with a
/// second set for when it pulls a trailer.
class CameraAdjust : public hy::Component {
public:
    float distance = 0, height = 0, pitchAngle = 0;
    float distance2 = 0, height2 = 0, pitchAngle2 = 0;
    /// Rotation damping with a trailer.
    float rotDamping = 0.5f;
    bool SetNow = false;

    /// Applies the values to the driving camera 0.1 s later (a level's custom values win).
    hy::Routine AdjustCameraValues();
    void onEnable() override;
};
