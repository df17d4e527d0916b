#pragma once
#include "engine/scene/Component.h"

/// Ends routing when its object is shown, at once or `DelayAfter` seconds later.
class removeNavigation : public hy::Component {
public:
    bool StopNavigation = true;
    bool delay = false;
    int DelayAfter = 0;  ///< seconds
    void onEnable() override;

private:
    hy::Routine stopLater();
};
