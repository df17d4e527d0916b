#pragma once
#include "engine/scene/Component.h"

/// On a level or job object: clears the traffic around the player when it is switched on, or removes all
/// traffic for the level, or thins the traffic out while it is active.
class removetraffic : public hy::Component {
public:
    /// Radius, metres, of the area cleared around the traffic centre.
    int distance = 0;
    bool removeAllTrafficforLevel = false;
    /// Remove all traffic after 0.1 s instead of at once.
    bool Delay = false;
    /// Density 1 while the object is active.
    bool SetTrafficDensity = false;

    void RemoveTraffic();
    void RemoveTrafficNow();

    void onEnable() override;
    void onDisable() override;
};
