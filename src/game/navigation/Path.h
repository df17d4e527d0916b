#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Tormund::Wayline {

class Navigator;
class NavigatorCrossRoadPoint;

/// A known distance between two points of the graph.
struct PointsDistance {
    int pointAId = 0, pointBId = 0;
    float distance = 0;
    /// Joins a and b, in either order.
    bool IsSimilar(int a, int b) const { return (pointAId == a && pointBId == b) || (pointAId == b && pointBId == a); }
};

/// Registry of known distances between points. Empty unless a level adds to it; a pair with no record
/// costs 1000, so routes are compared by their number of points.
struct PathsGraph {
    static inline std::vector<PointsDistance> distancesBetweenPoints;
};

/// One route over the graph.
class Path {
public:
    std::vector<int> pathPointsIds;  ///< point IDs from the start to the target, each once
    float length = 0;
    float averageWeight = 0;
    hy::Ref<Navigator> navigator;  ///< looked up from the hub when first needed

    /// Copies the IDs and works out the length and, from the points' weights (by ID), the average weight.
    void SetupWithPoints(const std::vector<int>& ids, hy::Vec2 playerMapPosition, const std::vector<int>& weights);
    /// The route's points, at most `navigatorLinesatOnce` + 1 in the corner navigator and 4001 otherwise.
    std::vector<hy::Ref<NavigatorCrossRoadPoint>> GetPathPoints();
    static float CalculateLength(const std::vector<int>& ids);
    /// Mean weight of the route's points, from the weights by ID.
    float GetAverageWeight(const std::vector<int>& weights) const;
    /// The first record joining a and b; null when none.
    static const PointsDistance* FindDistanceBetweenPoints(int a, int b);
};

}  // namespace Tormund::Wayline
