#pragma once
#include "engine/scene/Component.h"

/// A signal head's current colour: 0 red, 1 yellow, 2 green.
class CurrentSignalScript : public hy::Component {
public:
    int value = 0;
};
