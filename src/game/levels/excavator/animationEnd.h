#pragma once
#include "engine/scene/Component.h"

/// Hooks that animations call at their end.
class animationEnd : public hy::Component {
public:
    /// Ends the level, or the open-world job, as won.
    void WinLevel();
    /// Shows the tow area's sand-fill animation, when it has one.
    void SandFillAnimation();
};
