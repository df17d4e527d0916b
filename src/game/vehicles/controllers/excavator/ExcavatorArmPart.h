#pragma once
#include <optional>

#include "engine/core/Math.h"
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
    /// Hint tracking: the button the hints follow first is held, the other one is held (in a scene whose hints
    /// follow this part), and for how long each has been held, at 3 a second.
    bool starter = false, downstart = false;
    float counter = 0, downCounter = 0;

protected:
    /// One frame of motion. `minusAllowed` and `plusAllowed` are the limit tests read before the frame;
    /// `increment` is added to the held side's rate (per frame, not scaled by time). Says whether the -x
    /// motion turned the part.
    bool stepMotion(bool minusAllowed, bool plusAllowed, float increment);
    /// A button of the part pressed (`down`) or let go: sets the motion it works (`ActiobBool` or
    /// `ActiobBool2`) and, where the scene's hints follow it (`tracked`), its hint flag.
    static void holdButton(bool& motion, bool& hint, bool down, bool tracked) {
        motion = down;
        if (tracked) hint = down;
    }
    /// Adds this frame to the held time of each hint-tracked button held.
    void countHeld();
    /// The active scene's build index, -1 without one; the hint steps depend on it.
    static int sceneIndex();
    /// Takes the part's rest rotation into `rest` once, before anything applies it: the local rotation as
    /// built, or with `restX` that rotation with its local Euler x angle set to `restX` degrees.
    void takeRest(hy::Quat& rest, std::optional<float> restX = {});

private:
    bool restTaken_ = false;
};
