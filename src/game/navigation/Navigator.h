#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

namespace Tormund::Wayline {

/// The route navigator: a target point and the route drawn to it.
class Navigator : public hy::Component {
public:
    /// Seconds to the next route check; 0 forces one at once.
    float timerToNextCheck = 0;
    /// Route line segments drawn per refresh.
    int navigatorLinesatOnce = 15;
    bool hasTarget = false;
    hy::Vec3 targetPoint{0};

    /// Removes the route target and its drawn line.
    void StopNavigation();
    /// Places the target and asks for a route to it.
    void SetTargetPoint(hy::Vec3 point);
};

}  // namespace Tormund::Wayline
