/*
 * Keeps a route from the car to a target and draws it as pooled line and circle images.
 * onLateUpdate counts a timer down to check, which picks the graph points for both ends; makeInput
 * then copies the graph and search works on that copy, on a worker thread when threading is on.
 * applyResult stores the outcome and the ends it was made for, and DoDrawWork draws the stored
 * route. A worker's result may be read only after joinWorker, which onLateUpdate calls on the next
 * frame, before it can start another check.
 */
#include "game/navigation/Navigator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/navigation/Map.h"
#include "game/navigation/NavigatorCrossRoadPoint.h"

namespace Tormund::Wayline {

using namespace hy;

namespace {

float sq(Vec2 v) { return glm::dot(v, v); }

/// The bounded depth-first search over plain graph data.
struct DepthFirst {
    // Held by reference, so the input must outlive the search. Links index nodes directly, which
    // relies on makeInput leaving out IDs beyond the list.
    const Navigator::SearchInput& in;
    std::vector<int> checking;
    std::vector<Path> found;
    std::vector<int> weights;
    // Counts arrivals at the target, including those then refused as longer than the best.
    int pathsChecked = 0;
    int steps = 0;
    // Kept as the route being explored grows and shrinks, so that a step costs no more than its links.
    std::vector<char> onPath = std::vector<char>(in.nodes.size(), 0);
    std::vector<float> lengths;                               // the route's length up to each of its points
    float shortestFound = std::numeric_limits<float>::max();  // the shortest route found so far

    // A pair with no recorded distance counts as 1000, so such a link costs length instead of
    // being free.
    static float segment(int a, int b) {
        const PointsDistance* d = Path::FindDistanceBetweenPoints(a, b);
        return d ? d->distance : 1000.f;
    }

    // Tries id as the route's next point and explores what lies beyond it. The call must leave
    // checking, lengths and onPath as it found them, since the caller goes on with its next
    // neighbour. True means a route was stored; the recursion carries on whatever the result.
    bool CheckForPath(int id, int depth) {
        if (pathsChecked >= in.checkedPathsLimit) return false;
        // The arrival count only bounds searches that arrive: past this many points looked at, the best
        // route found so far is taken.
        if (steps >= in.checkedStepsLimit) return false;
        ++steps;
        // depth is this call's own copy, so the neighbours of one point all start from the same
        // count.
        if (++depth > in.checkedPointsLimit) return false;
        const float length = checking.empty() ? 0.f : lengths.back() + segment(checking.back(), id);
        checking.push_back(id);
        lengths.push_back(length);
        onPath[size_t(id)] = 1;
        if (id == in.targetId) ++pathsChecked;
        auto removeId = [&] {
            checking.pop_back();
            lengths.pop_back();
            onPath[size_t(id)] = 0;
        };
        // Only a strictly longer route is cut: with a best of 500, a partial route of 500 goes on
        // and one of 501 is dropped. Lengths only add up along the route, so going further could
        // not make it the best.
        if (shortestFound < length) {
            removeId();
            return false;
        }
        if (id == in.targetId) {
            Path p;
            p.SetupWithPoints(checking, Vec2(0), weights);
            shortestFound = std::min(shortestFound, p.length);
            found.push_back(std::move(p));
            removeId();
            return true;
        }
        const Vec2 target = in.nodes[size_t(in.targetId)].anchored;
        std::vector<std::pair<float, int>> next;
        for (int n : in.nodes[size_t(id)].links) {
            // Skipping points already on the route keeps it free of loops, so the recursion ends
            // even without the limits.
            if (n != in.targetId && onPath[size_t(n)]) continue;
            next.push_back({sq(target - in.nodes[size_t(n)].anchored), n});
        }
        // Neighbours closest to the target go first, so a short route tends to be found early and
        // cuts the later ones. Equal distances keep their link order, which makes the result
        // repeatable.
        std::stable_sort(next.begin(), next.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [key, n] : next) CheckForPath(n, depth);
        removeId();
        return false;
    }
};

/// The route with the fewest points, breadth first; empty when there is none.
std::vector<int> DoCheckPathNew(const Navigator::SearchInput& in) {
    // A point gets its parent when queued, so it enters the queue once and by a way with the
    // fewest points. With links 0-1, 1-2 and 0-2, the route from 0 to 2 is 0, 2.
    std::deque<int> queue{in.startId};
    std::unordered_map<int, int> parent{{in.startId, -1}};
    while (!queue.empty()) {
        int id = queue.front();
        queue.pop_front();
        if (id == in.targetId) {
            std::vector<int> route;
            // The start's parent is -1, which ends the walk back; the points come out target first
            // and are then reversed.
            for (int at = id; at != -1; at = parent[at]) route.push_back(at);
            std::reverse(route.begin(), route.end());
            return route;
        }
        for (int n : in.nodes[size_t(id)].links)
            if (!parent.contains(n)) {
                parent[n] = id;
                queue.push_back(n);
            }
    }
    return {};
}

/// Whether the target can be reached from the start at all, by the links.
bool reachable(const Navigator::SearchInput& in) {
    // Asked before the real search, since the depth-first one could otherwise spend all its steps
    // on a target that no link leads to.
    std::vector<char> seen(in.nodes.size(), 0);
    std::vector<int> open{in.startId};
    seen[size_t(in.startId)] = 1;
    while (!open.empty()) {
        const int id = open.back();
        open.pop_back();
        if (id == in.targetId) return true;
        for (int n : in.nodes[size_t(id)].links)
            if (n >= 0 && size_t(n) < seen.size() && !seen[size_t(n)]) {
                seen[size_t(n)] = 1;
                open.push_back(n);
            }
    }
    return false;
}

}  // namespace

// Destroying a thread that is still joinable ends the program, and the worker writes into
// workerResult_, so it must finish before the members go.
Navigator::~Navigator() { joinWorker(); }

void Navigator::joinWorker() {
    if (thread.joinable()) thread.join();
}

void Navigator::onCreate() {
    timerToNextCheck = 0.5f;
    sentDistance = 20;
}

void Navigator::onStart() {
    if (!map) map = object().get<Map>();
    instance = this;
    // IDs come from the sibling order but are used as indexes into navigatorPoints, so the list
    // must hold the points in that same order, starting at 0.
    for (int i = 0; i < navigatorPoints.count(); ++i)
        if (auto& p = navigatorPoints[size_t(i)]) p->ID = p->object().siblingIndex();
    // One static flag shared by all navigators; it selects both the worker thread in check and the
    // source of positions in realOf.
    isUsingThreading = map ? map->storage.useThreadingForOptimization : false;
    graphicsPool.Reset();
}

void Navigator::onDestroy() { joinWorker(); }

// The timer is left alone, so the route appears once the current wait has run out. Clearing
// DrawLinesOnce makes the next drawing count as the first for this target.
void Navigator::SetTargetPoint(Vec3 point) {
    if (!map) map = object().get<Map>();
    targetPoint = point;
    hasTarget = true;
    if (map) targetUIPoint = map->WorldToMinimapPosition(point);
    if (auto m = hubMap(); m && m->targetIconOnMap) setShown(m->targetIconOnMap->objectRef(), true);
    CheckPathOnce = true;
    DrawLinesOnce = false;
}

void Navigator::StopNavigation() {
    // The zero point is what check reads as no target; hasTarget plays no part in that test.
    targetUIPoint = Vec2(0);
    hasTarget = false;
    if (auto m = hubMap(); m && m->targetIconOnMap) setShown(m->targetIconOnMap->objectRef(), false);
    ClearLines();
}

void Navigator::ClearLines() {
    if (!drawnLines.empty() || !drawnCircles.empty()) graphicsPool.ReturnAll();
    drawnLines.clear();
    drawnCircles.clear();
    PathPoints.clear();
}

Ref<NavigatorCrossRoadPoint> Navigator::GetNearestPoint(const List<Ref<NavigatorCrossRoadPoint>>& points,
                                                        Vec3 /*realPosition*/, Vec2 mapPosition) {
    Ref<NavigatorCrossRoadPoint> best;
    float bestD = std::numeric_limits<float>::max();
    for (auto& p : points) {
        if (!p) continue;
        // Squared distances order the points just as real ones do and save the root. On a tie the
        // earlier point stays; an empty list gives an empty reference.
        float d = sq(p->anchoredPosition - mapPosition);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    return best;
}

Ref<NavigatorCrossRoadPoint> Navigator::GetConnectedNearestToEnd(const Ref<NavigatorCrossRoadPoint>& point, Vec2 end) {
    if (!point) return {};
    // The point itself is the first candidate, so it is returned when no neighbour lies closer to
    // the end.
    Ref<NavigatorCrossRoadPoint> best = point;
    float bestD = sq(point->anchoredPosition - end);
    for (auto& n : point->connectedPoints) {
        if (!n) continue;
        float d = sq(n->anchoredPosition - end);
        if (d < bestD) {
            bestD = d;
            best = n;
        }
    }
    return best;
}

bool Navigator::IsObstaclesBetweenRealUIPositions(Vec3 from, Vec3 to, float distance) {
    // Obstacles are map elements marked `Obstacle`; their rects are what blocks a straight line.
    Vec2 a{from.x, from.y};
    Vec2 dir = Vec2{to.x, to.y} - a;
    float len = glm::length(dir);
    // The two ends coincide: there is no direction to normalise, and dividing would give NaN.
    if (len < 1e-6f) return false;
    dir /= len;
    const float reach = std::min(distance, 1e6f);
    for (auto& o : Object::findAllOfType<Obstacle>()) {
        auto r = o->object().get<RectTransform>();
        if (!r || !o->isActiveAndEnabled()) continue;
        // dir has length 1, so t0 and t1 are distances along the line. From (0, 0) toward (10, 0),
        // a rect spanning x 4 to 6 and y -1 to 1 leaves t0 = 4 and t1 = 6, a hit; one starting at
        // x 12 gives t0 = 12 beyond a reach of 10, a miss.
        Rect rc = r->currentScreenRect();
        // Slab test of the segment against the rect.
        float t0 = 0, t1 = reach;
        bool hit = true;
        for (int ax = 0; ax < 2 && hit; ++ax) {
            float o0 = ax == 0 ? a.x : a.y, d = ax == 0 ? dir.x : dir.y;
            float lo = ax == 0 ? rc.x : rc.y, hi = ax == 0 ? rc.xMax() : rc.yMax();
            // Parallel to this pair of sides the line never crosses them, so it must already lie
            // between them; dividing by d would blow up.
            if (std::fabs(d) < 1e-9f) {
                if (o0 < lo || o0 > hi) hit = false;
            } else {
                float ta = (lo - o0) / d, tb = (hi - o0) / d;
                // A line running toward smaller coordinates meets the high side first.
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
                if (t0 > t1) hit = false;
            }
        }
        if (hit) return true;
    }
    return false;
}

Vec3 Navigator::realOf(const Ref<NavigatorCrossRoadPoint>& p) const {
    if (!p) return Vec3(0);
    return isUsingThreading ? p->notedPosition(pointsNote) : p->livePosition();
}

bool Navigator::notePointsTogether() {
    // The points are numbered by their place among one parent's children, so the first one's holder is all
    // of theirs.
    for (auto& p : navigatorPoints)
        if (NavigatorCrossRoadPoint* point = p.tryGet()) {
            // Only the first live point is asked for its holder, and an empty list counts as
            // noted.
            RectTransform* h = point->holder();
            if (!h || !h->childrenPlacedOnDemand) return false;
            pointsNote = {h->childPlacement(), h, nextPointNote()};
            return true;
        }
    return true;
}

Navigator::SearchInput Navigator::makeInput() const {
    SearchInput in;
    // There is one node for each list entry, missing points included, so that a node's index stays
    // equal to its ID. A missing point keeps an empty node without links.
    in.nodes.resize(navigatorPoints.size());
    for (size_t i = 0; i < navigatorPoints.size(); ++i) {
        const auto& p = navigatorPoints[i];
        GraphNode& n = in.nodes[i];
        n.id = int(i);
        if (!p) continue;
        n.weight = p->weight;
        n.anchored = p->anchoredPosition;
        for (auto& c : p->connectedPoints)
            if (c && c->ID >= 0 && size_t(c->ID) < navigatorPoints.size()) n.links.push_back(c->ID);
    }
    in.startId = nearestToCarPoint ? nearestToCarPoint->ID : -1;
    in.targetId = nearestToTargetPoint ? nearestToTargetPoint->ID : -1;
    // Compared before applyResult overwrites the remembered ends; afterwards they would look
    // unchanged.
    in.endsChanged = lastNearestPointToCar != nearestToCarPoint || lastNearestPointToTarget != nearestToTargetPoint;
    if (map) {
        in.useNewAlgorithm = map->storage.useNewAlgorithm;
        in.checkedPathsLimit = map->storage.checkedPathsLimit;
        in.checkedPointsLimit = map->storage.checkedPointsLimit;
    }
    return in;
}

// Reads the graph from its argument alone, which is what lets it run on the worker. The outcome is
// one of three: dropped clears the route, neither flag set leaves it alone, and ran replaces it
// only if a path was found.
Navigator::SearchResult Navigator::search(const SearchInput& in) {
    SearchResult r;
    const int count = int(in.nodes.size());
    if (in.startId < 0 || in.targetId < 0 || in.startId >= count || in.targetId >= count) {
        r.dropped = true;
        return r;
    }
    if (!in.endsChanged) return r;
    r.ran = true;
    if (!reachable(in)) return r;  // no way there: the route stays as it was
    std::vector<int> weights(in.nodes.size());
    for (size_t i = 0; i < in.nodes.size(); ++i) weights[i] = in.nodes[i].weight;
    if (in.useNewAlgorithm) {
        if (auto route = DoCheckPathNew(in); !route.empty()) {
            Path p;
            p.SetupWithPoints(route, Vec2(0), weights);
            r.path = std::move(p);
        }
        return r;
    }
    DepthFirst dfs{in, {}, {}, weights};
    dfs.CheckForPath(in.startId, 0);
    r.pathsChecked = dfs.pathsChecked;
    r.steps = dfs.steps;
    r.found = dfs.found;
    // A separate list, so the breadth-first route added below competes without showing up in
    // r.found.
    std::vector<Path> candidates = dfs.found;
    if (!candidates.empty() && dfs.steps >= in.checkedStepsLimit) {
        // Cut short on a large graph, the search may have found only long ways round: the route with the
        // fewest points competes with them, as it would have had the search run to its end.
        if (auto route = DoCheckPathNew(in); !route.empty()) {
            Path p;
            p.SetupWithPoints(route, Vec2(0), weights);
            candidates.push_back(std::move(p));
        }
    }
    if (candidates.size() == 1) {
        r.path = candidates.front();
    } else if (candidates.size() > 1) {
        // The three shortest routes go on and the lowest average weight wins. With lengths 900,
        // 950, 1000, 1100 and weights 5, 3, 4, 1, the last is cut for length and the 950 route is
        // taken. On equal weights the stable sort leaves the shorter one in front.
        std::vector<Path> order = candidates;
        std::stable_sort(order.begin(), order.end(), [](const Path& a, const Path& b) { return a.length < b.length; });
        if (order.size() > 3) order.resize(3);
        std::stable_sort(order.begin(), order.end(),
                         [](const Path& a, const Path& b) { return a.averageWeight < b.averageWeight; });
        r.path = order.front();
    } else if (auto route = DoCheckPathNew(in); !route.empty()) {
        // The step limit ended the search before it arrived (on a large graph, a long way round first):
        // the route with the fewest points, which is what the search prefers.
        Path p;
        p.SetupWithPoints(route, Vec2(0), weights);
        r.path = std::move(p);
    }
    return r;
}

void Navigator::applyResult(SearchResult r) {
    if (r.dropped) {
        currentPath.reset();
    } else if (r.ran) {
        foundPathes = std::move(r.found);
        pathsChecked = r.pathsChecked;
        // Without a new path the earlier route stays, for example when the target can't be
        // reached.
        if (r.path) currentPath = std::move(r.path);
    }
    // search knows nothing of the navigator, so the link back is set here.
    if (currentPath) currentPath->navigator = this;
    // The ends are remembered even if no route was found, so the same hopeless search is not
    // repeated until one of them changes. After a drop they are not, and the next check asks
    // again.
    if (!r.dropped) {
        lastNearestPointToCar = nearestToCarPoint;
        lastNearestPointToTarget = nearestToTargetPoint;
    }
}

void Navigator::DoCheckPath() {
    nearestToTargetPointId = nearestToTargetPoint ? nearestToTargetPoint->ID : -1;
    checkingPathPointsIds.clear();
    applyResult(search(makeInput()));
}

void Navigator::onLateUpdate() {
    // Taken before check can choose new nearest points, so applyResult remembers the ends this
    // search was run for.
    if (workerRunning_) {
        // The search is small; waiting here keeps the route's timing the same from run to run.
        joinWorker();
        workerRunning_ = false;
        applyResult(std::move(workerResult_));
        isThreadFinished = true;
    }
    if (isThreadFinished) {
        isThreadFinished = false;
        DoDrawWork();
    }
    // The check comes on the frame after the timer has run out: 0.5 s with frames of 0.25 s gives
    // two frames of waiting and a check on the third.
    if (timerToNextCheck > 0) {
        timerToNextCheck -= time::deltaTime();
        return;
    }
    check();
}

void Navigator::check() {
    if (!map) map = object().get<Map>();
    // Restarted before the early returns below, so that a check without a target also waits its
    // turn.
    timerToNextCheck = map ? map->storage.rebuildLineEverySeconds : 0.5f;
    pathsChecked = 0;
    if (debugTargetPoint && sq(targetUIPoint) < 1e-10f) {
        SetTargetPoint(debugTargetPoint->transform().position());
        // Used once; otherwise it would set the target again after StopNavigation.
        debugTargetPoint = {};
    }
    if (sq(targetUIPoint) < 1e-10f || !map) {
        ClearLines();
        return;
    }
    // Off the roads the route leaves by the way out, not from the point nearest across fences and buildings.
    const int off = startPointOff ? startPointOff(map->MinimapToWorldPosition(map->CarUIPosition)) : -1;
    // An ID outside the list falls back to the nearest point.
    nearestToCarPoint = off >= 0 && off < navigatorPoints.count()
                            ? navigatorPoints[size_t(off)]
                            : GetNearestPoint(navigatorPoints, map->CarUIRealPosition, map->CarUIPosition);
    // A way out given by startPointOff gets no candidate, so it can't be swapped for a neighbour
    // beyond the fence.
    auto candidate =
        off >= 0 ? Ref<NavigatorCrossRoadPoint>() : GetConnectedNearestToEnd(nearestToCarPoint, targetUIPoint);
    // Starting from a neighbour nearer to the target avoids sending the car back to a point it has
    // passed, but only if nothing blocks the straight way there.
    if (candidate && candidate != nearestToCarPoint) {
        Vec3 pos = realOf(candidate);
        if (!IsObstaclesBetweenRealUIPositions(map->CarUIRealPosition, pos, glm::length(map->CarUIRealPosition - pos)))
            nearestToCarPoint = candidate;
    }
    nearestToTargetPoint = GetNearestPoint(navigatorPoints, map->TargetUIRealPosition(), targetUIPoint);
    if (isUsingThreading) {
        // With unchanged ends no search is needed, but the route is still redrawn because the car
        // has moved.
        if (lastNearestPointToCar != nearestToCarPoint || lastNearestPointToTarget != nearestToTargetPoint) {
            if (workerRunning_) return;  // one search at a time; the next check tries again
            nearestToTargetPointId = nearestToTargetPoint ? nearestToTargetPoint->ID : -1;
            SearchInput in = makeInput();
            // search returns at once when an end is missing, so this case is settled here without
            // a thread.
            if (in.startId < 0 || in.targetId < 0) {
                applyResult(search(in));
                return;
            }
            // Assigning to a thread that is still joinable ends the program. The lambda owns its
            // input, so later changes to the points don't reach the search.
            joinWorker();
            workerRunning_ = true;
            thread = std::thread([this, in = std::move(in)] { workerResult_ = search(in); });
            return;
        }
        DoDrawWork();
    } else {
        DoCheckPath();
        DoDrawWork();
    }
}

void Navigator::DoDrawWork() {
    if (!currentPath || !map) return;
    // The lines go once the car is closer to the target than the route's last point is: with that
    // point 30 away, a car at 25 has no more use for the route.
    if (!nearestToTargetPoint || glm::length(map->CarUIPosition - targetUIPoint) <
                                     glm::length(nearestToTargetPoint->anchoredPosition - targetUIPoint)) {
        ClearLines();
        return;
    }
    pathPointsNew = currentPath->GetPathPoints();
    if (!pathPointsNew.empty()) {
        // If the way to the second point is clear and the car is closer to it than to its own
        // nearest point, the line starts there and doesn't lead backwards.
        Ref<NavigatorCrossRoadPoint> second = pathPointsNew.size() == 1 ? nearestToTargetPoint : pathPointsNew[1];
        Vec3 pos = realOf(second);
        if (IsObstaclesBetweenRealUIPositions(map->CarUIRealPosition, pos, glm::length(map->CarUIRealPosition - pos)))
            drawLineFromCarToSecondPoint = false;
        else
            drawLineFromCarToSecondPoint = nearestToCarPoint && second &&
                                           glm::length(map->CarUIPosition - second->anchoredPosition) <
                                               glm::length(map->CarUIPosition - nearestToCarPoint->anchoredPosition);
    }
    RedrawLines(*currentPath);
    CheckPathOnce = false;
}

void Navigator::RedrawLines(const Path& pathIn) {
    ClearLines();
    Path path = pathIn;
    auto points = path.GetPathPoints();
    // Each point is told its follower only once a route has been drawn since the target was set.
    if (DrawLinesOnce)
        for (size_t i = 0; i + 1 < points.size(); ++i)
            if (points[i] && points[i + 1]) points[i]->ConnectToId = points[i + 1]->ID;
    if (points.empty()) return;
    PathPoints = points;
    const size_t count = points.size();
    // With four points and the first stretch skipped, this draws 1-2 and 2-3 with circles at 1 and
    // 2; the calls below add circles at 3 and the target and a line from the car to 1. A single
    // point gives no stretch, just the circles and the car's line.
    for (size_t i = 0; i + 1 < count; ++i) {
        if (drawLineFromCarToSecondPoint && i == 0 && count > 1) continue;
        // The first two stretches are measured from their ends; later ones use the length stored
        // with the link.
        if (i <= 1)
            DrawLine2(points[i]->anchoredPosition, points[i + 1]->anchoredPosition);
        else
            DrawLine(points[i], points[i + 1]);
        // Drawn after both lines that meet at this point, and moved to the last place among its
        // siblings, the circle covers their joint.
        DrawCircle(points[i]->anchoredPosition);
    }
    DrawCircle(points.back()->anchoredPosition);
    DrawCircle(targetUIPoint);
    const auto& first = drawLineFromCarToSecondPoint && count > 1 ? points[1] : points[0];
    DrawLine2(map->CarUIPosition, first->anchoredPosition);
    CheckPathOnce = true;
    DrawLinesOnce = true;
}

namespace {
// The image is centred on the midpoint and turned about it: from (0, 0) to (30, 30) it sits at
// (15, 15), turned 45 degrees. The length is passed in because DrawLine has its own stored one.
void placeLine(RectTransform& r, Vec2 a, Vec2 b, float length, float width) {
    Vec2 d = b - a;
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = (a + b) * 0.5f;
    r.sizeDelta = {length, width};
    r.object().transform().setLocalRotation(euler(0, 0, glm::degrees(std::atan2(d.y, d.x))));
}
}  // namespace

void Navigator::DrawLine2(Vec2 a, Vec2 b) {
    if (!linesPanel || !map) return;
    auto* p = graphicsPool.Get(map->storage.lineTemplate, linesPanel->object());
    if (!p || !p->rectTransform) return;
    placeLine(*p->rectTransform, a, b, glm::length(b - a), 4);
    // Replaces the width of 4 passed above with the one from the settings.
    p->rectTransform->sizeDelta.y = float(map->storage.lineWidthInPx);
    p->spawnedObject->setAsLastSibling();
    if (p->image) p->image->color = map->storage.linesColor;
    drawnLines.push_back(p->spawnedObject);
}

void Navigator::DrawLine(const Ref<NavigatorCrossRoadPoint>& p, const Ref<NavigatorCrossRoadPoint>& q) {
    if (!linesPanel || !map || !p || !q) return;
    // Distances runs parallel to connectedPoints: entry i is the length of link i.
    for (size_t i = 0; i < p->connectedPoints.size(); ++i)
        if (p->connectedPoints[i] == q && i < p->Distances.size()) sentDistance = p->Distances[i];
    auto* img = graphicsPool.Get(map->storage.lineTemplate, linesPanel->object());
    if (!img || !img->rectTransform) return;
    positionBetweenPoints = (p->anchoredPosition + q->anchoredPosition) * 0.5f;
    placeLine(*img->rectTransform, p->anchoredPosition, q->anchoredPosition, sentDistance,
              float(map->storage.lineWidthInPx));
    img->spawnedObject->setAsLastSibling();
    drawnLines.push_back(img->spawnedObject);
    img->isDrawnOnce = true;
}

void Navigator::DrawCircle(Vec2 position) {
    if (!linesPanel || !map) return;
    auto* c = graphicsPool.GetCircle(map->storage.connectorCircleTemplate, linesPanel->object());
    if (!c || !c->rectTransform) return;
    // Anchored to the panel's lower-left corner, like the lines, so that map coordinates can be
    // used as they are.
    c->rectTransform->anchorMin = c->rectTransform->anchorMax = {0, 0};
    c->rectTransform->anchoredPosition = position;
    c->spawnedObject->setAsLastSibling();
    if (c->image) c->image->color = map->storage.linesColor;
    drawnCircles.push_back(c->spawnedObject);
}

}  // namespace Tormund::Wayline
