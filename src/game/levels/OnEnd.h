#pragma once
#include "engine/scene/Component.h"

/// Receiver of an animation's end event.
class OnEnd : public hy::Component {
public:
    void callOnEnd();

private:
    hy::Routine settle();
};
