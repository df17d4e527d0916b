#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Animator;
}

/// The ambulance's rear doors and stretcher, played by its animator through the booleans "DoorsOpen" and
/// "StretcherOpen": each button's move plays while the button is held and freezes when it is let go. The
/// animation's events show the button for the next move.
class StretcherAnimationController : public hy::Component {
public:
    hy::Ref<hy::Animator> _animator;

    void openDoors();
    void OpenStretcher();
    void CloseStretcher();
    void CloseDoors();
    /// Freezes the animation (no button is held).
    void Stopoperating();

    // Animation events.
    void DoorsOpenDoneEvent();
    void StretcherOpenDoneEvent();
    void StretcherCloseDoneEvent();
    void DoorsCloseDoneEvent();

    void onEnable() override;
    void onDisable() override;

private:
    void play(bool doorsOpen, bool stretcherOpen);
};
