#pragma once
#include <cstdint>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Tormund::Wayline {

/// Where the points of one navigator stood on screen when they were last noted together: the placement of
/// their holder (the map element that places them, see `RectTransform::childrenPlacedOnDemand`) at that
/// moment, from which a point's place is worked out only when it is read. A point moves only with its holder:
/// its own rect is not written after it starts.
struct PointsNote {
    hy::RectTransform::ChildPlacement placement;
    const hy::RectTransform* holder = nullptr;
    uint64_t when = 0;  ///< on the count of `nextPointNote`
};
/// Counts notes of points' positions, alone or together, so that the later of two is known.
uint64_t nextPointNote();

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
    /// Index among its siblings, which is its index in the navigator's `navigatorPoints`.
    int ID = 0;
    /// The next point of the route being drawn.
    int ConnectToId = 0;

    int Weight() const { return weight; }
    /// Notes the current screen position, for `notedPosition`.
    void PointPositionChanged();
    /// The screen position as last noted, alone or with its navigator's points in `together`.
    hy::Vec3 notedPosition(const PointsNote& together) const;
    /// The current screen position (live, main thread only).
    hy::Vec3 livePosition() const;
    /// The rect of the parent that places it, if any.
    hy::RectTransform* holder() const;
    void onStart() override;

private:
    hy::RectTransform* rect() const;
    hy::Vec3 placedOn(const hy::RectTransform::ChildPlacement& placement) const;
    mutable hy::Ref<hy::RectTransform> rect_;    // the object's rect, found once
    mutable hy::Ref<hy::RectTransform> holder_;  // its parent's rect, found with it
    hy::Vec3 noted_{0};                          // the screen position when last noted alone
    uint64_t notedWhen_ = 0;
};

/// A marker: a map element carrying it blocks straight lines of the navigator.
class Obstacle : public hy::Component {};

}  // namespace Tormund::Wayline
