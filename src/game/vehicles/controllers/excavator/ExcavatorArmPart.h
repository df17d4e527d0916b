#pragma once
#include "engine/scene/Component.h"

/// The shared motion of one excavator arm part: while a button is held the part turns about its own x
/// axis, towards -x or +x, inside that side's limit, and the rate of the held side grows every frame;
/// with no button held both rates drop to zero.
class ExcavatorArmPart : public hy::Component {
public:
    /// Degrees per second of the -x ("up") motion and of the +x ("down") motion.
    float speed = 0;
    float speed2 = 0;
    /// The -x motion button is held; the +x motion button is held.
    bool ActiobBool = false;
    bool ActiobBool2 = false;

protected:
    /// One frame of motion. `minusAllowed` and `plusAllowed` are the limit tests read before the frame;
    /// `increment` is added to the held side's rate (per frame, not scaled by time). Says whether the -x
    /// motion turned the part.
    bool stepMotion(bool minusAllowed, bool plusAllowed, float increment);
    /// The active scene's build index, -1 without one; the hint steps depend on it.
    static int sceneIndex();
};
