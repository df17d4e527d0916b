#pragma once
#include "engine/core/Math.h"

namespace hy::walker {

/// What the on-foot player (or a script) asks of the character in one step.
struct WalkerInput {
    /// Direction to move in world space on the ground plane (x, z); length 0..1 is the speed share.
    Vec2 move{0};
    bool run = false;     ///< held: run instead of walk
    bool crouch = false;  ///< held: crouch (slower, lower)
    bool jump = false;    ///< pressed this step
};

}  // namespace hy::walker
