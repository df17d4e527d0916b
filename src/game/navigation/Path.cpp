/*
 * Turns a list of point IDs into a route with a length and an average weight, and later into the
 * points to draw. SetupWithPoints works out both figures from PathsGraph and the given weights;
 * GetPathPoints resolves the IDs through the navigator, which is taken from GameManager on first
 * need and then kept.
 */
#include "game/navigation/Path.h"

#include "game/levels/GameManager.h"
#include "game/navigation/Map.h"
#include "game/navigation/Navigator.h"
#include "game/navigation/NavigatorCrossRoadPoint.h"

namespace Tormund::Wayline {

namespace {
constexpr float kUnknownDistance = 1000;
constexpr int kFullMapLimit = 4000;
}  // namespace

void Path::SetupWithPoints(const std::vector<int>& ids, hy::Vec2 /*playerMapPosition*/,
                           const std::vector<int>& weights) {
    // Must come before GetAverageWeight, which reads this member and not the ids parameter.
    pathPointsIds = ids;
    length = CalculateLength(ids);
    averageWeight = GetAverageWeight(weights);
}

float Path::CalculateLength(const std::vector<int>& ids) {
    if (ids.size() < 2) return 0;
    float sum = 0;
    // Sums the legs between neighbouring IDs: three points with no records make two legs, so 2000.
    for (size_t i = 0; i + 1 < ids.size(); ++i) {
        const PointsDistance* d = FindDistanceBetweenPoints(ids[i], ids[i + 1]);
        sum += d ? d->distance : kUnknownDistance;
    }
    return sum;
}

float Path::GetAverageWeight(const std::vector<int>& weights) const {
    if (pathPointsIds.empty()) return 0;
    float sum = 0;
    for (int id : pathPointsIds)
        if (id >= 0 && size_t(id) < weights.size()) sum += float(weights[size_t(id)]);
    // IDs without a weight add nothing but still count in the divisor: weights 100 and 50 plus one
    // unknown ID give 150 / 3 = 50.
    return sum / float(pathPointsIds.size());
}

const PointsDistance* Path::FindDistanceBetweenPoints(int a, int b) {
    for (const auto& d : PathsGraph::distancesBetweenPoints)
        if (d.IsSimilar(a, b)) return &d;
    return nullptr;
}

std::vector<hy::Ref<NavigatorCrossRoadPoint>> Path::GetPathPoints() {
    if (!navigator)
        if (auto gm = GameManager::instance) navigator = gm->navigator;
    std::vector<hy::Ref<NavigatorCrossRoadPoint>> out;
    if (!navigator) return out;
    const bool corner = navigator->map && navigator->map->isNavigator;
    const int limit = corner ? navigator->navigatorLinesatOnce : kFullMapLimit;
    // The limit counts legs, so a limit of 10 lets 11 points through. IDs outside the navigator's
    // list are skipped but still use up a place.
    for (size_t i = 0; i < pathPointsIds.size() && int(i) <= limit; ++i) {
        int id = pathPointsIds[i];
        if (id >= 0 && id < navigator->navigatorPoints.count()) out.push_back(navigator->navigatorPoints[size_t(id)]);
    }
    return out;
}

}  // namespace Tormund::Wayline
