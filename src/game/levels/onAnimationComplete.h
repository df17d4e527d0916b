#pragma once
#include "engine/scene/Component.h"

/// Receiver of animation events.
class onAnimationComplete : public hy::Component {
public:
    /// Switches its own object off.
    void disableObject();
    /// Switches the loading screen to another picture.
    void ChangeLoadingScreen();
    void SpawningDecision() {}
};
