#pragma once
#include "engine/scene/Component.h"

/// On a moving object (the start cut-scene's flying camera, an online racer): its passage through a
/// scenery switch volume switches the scenery.
class EnvironmentEnableTrigger : public hy::Component {
public:
    /// This object is the cut-scene camera, whose crossings count even while the cut-scene runs.
    bool isStuntCamera = false;

    void onTriggerEnter(hy::Collider& other) override;
};
