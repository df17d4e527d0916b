#pragma once
#include "engine/scene/Component.h"

/// The siren and flashing lights of an emergency light set (the operations others reach so far).
class SirenController : public hy::Component {
public:
    /// True while the siren runs.
    bool play = false;
    void PlaySiren();
    void StopSiren();
};
