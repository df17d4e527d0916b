#pragma once
#include "engine/scene/Component.h"

/// Numbers a traffic-light trigger for scene data; it has no behaviour.
class TrafficIndicatorManager : public hy::Component {
public:
    int TriggerNumber = 0;
};
