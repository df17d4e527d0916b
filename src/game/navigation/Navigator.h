#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/navigation/GraphicsPool.h"
#include "game/navigation/NavigatorCrossRoadPoint.h"
#include "game/navigation/Path.h"

namespace hy {
class Object;
class Transform;
class RectTransform;
}  // namespace hy

namespace Tormund::Wayline {

class Map;
class NavigatorCrossRoadPoint;

/// The route navigator: finds a route over the crossroad graph from the point nearest to the player to the
/// point nearest to the target and draws it on the map as line and circle images. It sits on the map's
/// object. Callers give it a target with `SetTargetPoint` and end routing with `StopNavigation`; the route
/// is checked every `rebuildLineEverySeconds`, searched again only when an end point changed.
///
/// The search may run on a worker thread: it then works on a copy of the graph's plain data, and its
/// result is taken and drawn at the next check, so the frame loop never races it.
class Navigator : public hy::Component {
public:
    hy::List<hy::Ref<NavigatorCrossRoadPoint>> navigatorPoints;
    static inline bool isUsingThreading = false;
    /// Where the points last stood when noted together.
    PointsNote pointsNote;
    /// Notes where all the points stand now, in one go when their holder places them on demand; false when
    /// it does not, and each point must be noted itself.
    bool notePointsTogether();
    /// The target in map coordinates; (0, 0) means none.
    hy::Vec2 targetUIPoint{0};
    static inline Misc::GraphicsPool graphicsPool;
    hy::Ref<hy::RectTransform> linesPanel;
    /// When set and there is no target, it becomes the target at the next check.
    hy::Ref<hy::Object> debugTargetPoint;
    hy::Ref<Map> map;
    hy::Ref<NavigatorCrossRoadPoint> lastNearestPointToCar, lastNearestPointToTarget;
    /// Seconds to the next route check; 0 forces one on the next frame.
    float timerToNextCheck = 0.5f;
    std::optional<Path> currentPath;
    bool drawLineFromCarToSecondPoint = false;
    std::vector<Path> foundPathes;
    std::vector<int> checkingPathPointsIds;
    int nearestToTargetPointId = -1;
    int pathsChecked = 0;
    hy::Ref<NavigatorCrossRoadPoint> nearestToTargetPoint, nearestToCarPoint;
    std::atomic<bool> isThreadFinished{false};
    std::thread thread;
    hy::List<hy::Ref<hy::Object>> drawnLines, drawnCircles;
    std::vector<hy::Ref<NavigatorCrossRoadPoint>> PathPoints;
    std::vector<hy::Ref<NavigatorCrossRoadPoint>> pathPointsNew;
    bool CheckPathOnce = false, DrawLinesOnce = false;
    static inline hy::Ref<Navigator> instance;
    /// Route segments drawn in the corner navigator.
    int navigatorLinesatOnce = 15;
    float sentDistance = 20;
    hy::Vec2 positionBetweenPoints{0};
    /// A target is set, and where it is in the world.
    bool hasTarget = false;
    hy::Vec3 targetPoint{0};
    /// Where a vehicle standing off the roads (in a yard, a bay, a depot) at this world position joins the
    /// graph: the ID of the point at its way out, or -1 on the roads, where the route starts at the nearest point.
    std::function<int(hy::Vec3)> startPointOff;

    ~Navigator() override;

    /// Places the target and asks for a route to it at the next check.
    void SetTargetPoint(hy::Vec3 point);
    /// Removes the route target and its drawn line.
    void StopNavigation();
    /// Redraws the current route.
    void DoDrawWork();
    void ClearLines();

    static hy::Ref<NavigatorCrossRoadPoint> GetNearestPoint(const hy::List<hy::Ref<NavigatorCrossRoadPoint>>& points,
                                                            hy::Vec3 realPosition, hy::Vec2 mapPosition);
    static hy::Ref<NavigatorCrossRoadPoint> GetConnectedNearestToEnd(const hy::Ref<NavigatorCrossRoadPoint>& point,
                                                                     hy::Vec2 end);
    /// Whether a straight screen line from `from` toward `to` first meets a map obstacle within `distance`.
    static bool IsObstaclesBetweenRealUIPositions(hy::Vec3 from, hy::Vec3 to, float distance);
    static const PointsDistance* FindDistanceBetweenPoints(int a, int b) {
        return Path::FindDistanceBetweenPoints(a, b);
    }

    /// The plain data the search reads, copied from the points.
    struct GraphNode {
        int id = 0;
        int weight = 127;
        hy::Vec2 anchored{0};
        std::vector<int> links;
    };
    struct SearchInput {
        std::vector<GraphNode> nodes;
        int startId = -1, targetId = -1;
        bool endsChanged = true;
        bool useNewAlgorithm = false;
        int checkedPathsLimit = 75, checkedPointsLimit = 120;
        /// Points the depth-first search looks at, at most, before it takes the best route found.
        int checkedStepsLimit = 60000;
    };
    struct SearchResult {
        bool ran = false;      ///< a search ran (else the route stays as it is)
        bool dropped = false;  ///< an end point is missing: no route
        std::optional<Path> path;
        std::vector<Path> found;
        int pathsChecked = 0;
        int steps = 0;  ///< points the depth-first search looked at
    };
    /// The route search on plain data (default: bounded depth-first; or breadth-first).
    static SearchResult search(const SearchInput& in);

    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;

    /// Runs one route check now (the periodic check without its timer).
    void check();

private:
    void DoCheckPath();
    void applyResult(SearchResult r);
    SearchInput makeInput() const;
    void RedrawLines(const Path& path);
    void DrawLine2(hy::Vec2 a, hy::Vec2 b);
    void DrawLine(const hy::Ref<NavigatorCrossRoadPoint>& p, const hy::Ref<NavigatorCrossRoadPoint>& q);
    void DrawCircle(hy::Vec2 position);
    hy::Vec3 realOf(const hy::Ref<NavigatorCrossRoadPoint>& p) const;
    void joinWorker();
    SearchResult workerResult_;
    bool workerRunning_ = false;
};

}  // namespace Tormund::Wayline
