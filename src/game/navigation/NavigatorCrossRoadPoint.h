#pragma once
#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Tormund::Wayline {

/// One point of the road graph: a UI element that is a child of the map picture, so that its place in the
/// picture is its map coordinate. Links are directed; the world's graph gives every link both ways.
class NavigatorCrossRoadPoint : public hy::Component {
public:
    /// Cost of passing this point; routes with a lower average weight win among equally short ones.
    int weight = 127;
    hy::List<hy::Ref<NavigatorCrossRoadPoint>> connectedPoints;
    /// Drawn length, in map pixels, of the segment to each entry of `connectedPoints`, in the same order.
    hy::List<float> Distances;
    hy::Vec2 anchoredPosition{0};  ///< map coordinate, cached on the first frame
    hy::Vec3 realPosition{0};      ///< screen position, cached for the route search thread
    /// Index among its siblings, which is its index in the navigator's `navigatorPoints`.
    int ID = 0;
    /// The next point of the route being drawn.
    int ConnectToId = 0;

    int Weight() const { return weight; }
    /// Caches the current screen position in `realPosition`.
    void PointPositionChanged();
    /// The current screen position (live, main thread only).
    hy::Vec3 livePosition() const;
    void onStart() override;

private:
    hy::RectTransform* rect() const;
    mutable hy::Ref<hy::RectTransform> rect_;    // the object's rect, found once
    mutable hy::Ref<hy::RectTransform> holder_;  // its parent's rect, found with it
};

/// A marker: a map element carrying it blocks straight lines of the navigator.
class Obstacle : public hy::Component {};

}  // namespace Tormund::Wayline
