#pragma once
#include "engine/scene/Component.h"

/// A signal head's published stop state: true on red and from the end of green, false while green.
class SignalGreenRed : public hy::Component {
public:
    bool signalStatus = false;
    void SignalGreen() { signalStatus = true; }
    void SignalRed() { signalStatus = false; }
};
