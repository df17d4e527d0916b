#include "NavFixture.h"

namespace nav_test {

// The search on plain graph data, each case a small graph.
TEST(RouteSearch, PicksTheFewestPointsThenTheLowerWeightThenTheFirstFound) {
    using In = Navigator::SearchInput;
    auto node = [](int id, Vec2 at, std::vector<int> links, int w = 127) {
        return Navigator::GraphNode{id, w, at, std::move(links)};
    };
    // A square 0-1-3 / 0-2-3 and a long way round 0-4-5-3.
    auto square = [&](int w1, int w2) {
        In in;
        in.nodes = {node(0, {0, 0}, {1, 2, 4}),   node(1, {10, 0}, {0, 3}, w1), node(2, {0, 10}, {0, 3}, w2),
                    node(3, {10, 10}, {1, 2, 5}), node(4, {-10, 0}, {0, 5}),    node(5, {-10, 20}, {4, 3})};
        in.startId = 0;
        in.targetId = 3;
        return in;
    };
    struct Case {
        const char* name;
        In in;
        std::vector<int> route;
    };
    In bfs = square(127, 127);
    bfs.useNewAlgorithm = true;
    In same = square(127, 127);
    same.startId = same.targetId = 2;
    const std::vector<Case> cases = {
        {"lighter left", square(200, 10), {0, 2, 3}},
        {"lighter right", square(10, 200), {0, 1, 3}},
        // Equal lengths and weights: the first found, and the search goes nearest to the target first
        // (both are as near; the link order decides).
        {"equal", square(127, 127), {0, 1, 3}},
        {"breadth first", bfs, {0, 1, 3}},
        {"same point", same, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Navigator::search(c.in);
        ASSERT_TRUE(r.path);
        EXPECT_EQ(r.path->pathPointsIds, c.route);
        EXPECT_FLOAT_EQ(r.path->length, 1000.f * float(c.route.size() - 1));
    }

    In apart = square(127, 127);
    apart.nodes[3].links = {};
    apart.nodes[1].links = {0};
    apart.nodes[2].links = {0};
    apart.nodes[5].links = {4};
    EXPECT_FALSE(Navigator::search(apart).path) << "no way there: no route, so the last one stays";
    In none = square(127, 127);
    none.targetId = -1;
    EXPECT_TRUE(Navigator::search(none).dropped);
    In unchanged = square(127, 127);
    unchanged.endsChanged = false;
    EXPECT_FALSE(Navigator::search(unchanged).ran);
}

TEST(RouteSearch, StopsCountingAtItsArrivalLimitOnALargeGrid) {
    // A 12 × 12 grid has thousands of equally short routes corner to corner.
    Navigator::SearchInput in;
    const int n = 12;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Navigator::GraphNode g{y * n + x, 127, {float(x), float(y)}, {}};
            if (x > 0) g.links.push_back(g.id - 1);
            if (x < n - 1) g.links.push_back(g.id + 1);
            if (y > 0) g.links.push_back(g.id - n);
            if (y < n - 1) g.links.push_back(g.id + n);
            in.nodes.push_back(g);
        }
    in.startId = 0;
    in.targetId = n * n - 1;
    auto r = Navigator::search(in);
    ASSERT_TRUE(r.path);
    EXPECT_EQ(r.path->pathPointsIds.size(), size_t(2 * n - 1)) << "a shortest route";
    EXPECT_EQ(r.pathsChecked, 75);
    EXPECT_LE(r.steps, in.checkedStepsLimit);

    // The target on a second grid that no link reaches: nothing arrives, so only the reachability of the
    // target bounds the work; the search gives up at once and the route stays as it was.
    Navigator::SearchInput apart = in;
    for (auto g : in.nodes) {
        g.id += n * n;
        g.anchored.x += 100;
        for (int& l : g.links) l += n * n;
        apart.nodes.push_back(g);
    }
    apart.targetId = 2 * n * n - 1;
    auto none = Navigator::search(apart);
    EXPECT_TRUE(none.ran);
    EXPECT_FALSE(none.path);
    EXPECT_EQ(none.steps, 0);

    // A reachable target that arrives rarely: the step limit ends the search with the best found.
    Navigator::SearchInput tight = in;
    tight.checkedStepsLimit = 500;
    auto bounded = Navigator::search(tight);
    ASSERT_TRUE(bounded.path);
    EXPECT_EQ(bounded.steps, 500);
    EXPECT_EQ(bounded.path->pathPointsIds.back(), in.targetId);
    // Ended before it ever arrived: the route of the fewest points all the same.
    tight.checkedStepsLimit = 10;
    auto early = Navigator::search(tight);
    ASSERT_TRUE(early.path);
    EXPECT_EQ(early.path->pathPointsIds.size(), size_t(2 * n - 1));
    EXPECT_EQ(early.path->pathPointsIds.back(), in.targetId);
}

// The route follows the player and is drawn as lines and circles on the picture.
TEST_F(Nav, DrawsTheRouteFromThePlayerAndClearsItWhenStoppedOrArrived) {
    build();
    auto a = road({10, 10}, {10, 0}, 6);  // along the bottom
    auto b = road({60, 20}, {0, 10}, 5);  // then up the right
    link(a.back(), b.front());
    frame();
    placePlayer({10, 12});
    nav->SetTargetPoint({600, 0, 610});
    nav->timerToNextCheck = 0;
    frame(2);
    // The nearest point's neighbour toward the target is the start.
    std::vector<int> expect;
    for (size_t i = 1; i < a.size(); ++i) expect.push_back(a[i]->ID);
    for (auto& p : b) expect.push_back(p->ID);
    EXPECT_EQ(routeIds(), expect);
    EXPECT_FALSE(nav->drawnLines.empty());
    EXPECT_EQ(nav->drawnCircles.count(), nav->PathPoints.size() - 1 + 2) << "a circle a point, the last, the target";
    EXPECT_TRUE(nav->drawnLines[0]->activeInHierarchy());

    // Driving on: the start moves along the road, and the route shortens.
    placePlayer({41, 11});
    nav->timerToNextCheck = 0;
    frame(2);
    ASSERT_FALSE(routeIds().empty());
    EXPECT_NE(routeIds().front(), a.front()->ID);

    // Closer to the target than its nearest point: nothing is drawn.
    placePlayer({60, 61});
    nav->timerToNextCheck = 0;
    frame(2);
    EXPECT_TRUE(nav->drawnLines.empty());

    placePlayer({10, 12});
    nav->timerToNextCheck = 0;
    frame(2);
    EXPECT_FALSE(nav->drawnLines.empty());
    nav->StopNavigation();
    EXPECT_TRUE(nav->drawnLines.empty());
    EXPECT_EQ(nav->targetUIPoint, Vec2(0));
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Nav, TheCornerNavigatorDrawsOnlyTheFirstSegmentsAndTheFullMapAll) {
    build();
    road({5, 5}, {3, 0}, 30);
    nav->navigatorLinesatOnce = 15;
    frame();
    placePlayer({5, 6});
    nav->SetTargetPoint({(5 + 29 * 3) * 10.f, 0, 50});
    nav->timerToNextCheck = 0;
    frame(2);
    ASSERT_EQ(map->WorkMode, Map::NavigatorMode::Navigator);
    EXPECT_EQ(nav->PathPoints.size(), 16u);
    EXPECT_EQ(nav->drawnCircles.count(), 15 + 2);

    map->ShowAsMap();
    nav->timerToNextCheck = 0;
    frame(2);
    EXPECT_EQ(nav->PathPoints.size(), 29u) << "all but the passed first point";
}

TEST_F(Nav, ASearchOnTheWorkerThreadIsDrawnOnTheNextFrame) {
    build(true);
    road({10, 10}, {10, 0}, 8);
    frame();
    EXPECT_TRUE(Navigator::isUsingThreading);
    placePlayer({10, 11});
    nav->SetTargetPoint({800, 0, 100});
    nav->timerToNextCheck = 0;
    frame();
    EXPECT_TRUE(nav->drawnLines.empty()) << "the search has only started";
    frame();
    EXPECT_EQ(routeIds().size(), 7u);
    EXPECT_FALSE(nav->drawnLines.empty());
    // Unchanged ends: the same route is drawn again at each check with no new search.
    auto before = nav->lastNearestPointToCar;
    nav->timerToNextCheck = 0;
    frame();
    EXPECT_FALSE(nav->drawnLines.empty());
    EXPECT_EQ(nav->lastNearestPointToCar, before);
}

TEST_F(Nav, ATargetAtTheMapsOriginIsNoTarget) {
    build();
    road({10, 10}, {10, 0}, 4);
    frame();
    placePlayer({10, 11});
    nav->SetTargetPoint({400, 0, 100});
    nav->timerToNextCheck = 0;
    frame(2);
    ASSERT_FALSE(nav->drawnLines.empty());
    nav->SetTargetPoint({0, 0, 0});
    nav->timerToNextCheck = 0;
    frame(2);
    EXPECT_TRUE(nav->drawnLines.empty());
}

// A map element marked as an obstacle blocks the straight line from the player's icon: a neighbour of the
// nearest point that lies toward the target is the start only while nothing marked stands in the way.
TEST_F(Nav, AnObstacleOnTheMapKeepsTheStartOnTheNearestPoint) {
    build();
    auto a = road({10, 10}, {10, 0}, 6);
    Object& wall = element("Wall", *pointsParent->parent(), {2, 30});
    ui::rectOf(wall).anchoredPosition = {18, 0};  // between the centres of the first two points
    Object& fence = element("Fence", *pointsParent->parent(), {2, 30});
    ui::rectOf(fence).anchoredPosition = {12, 0};  // unmarked, before the first point: it blocks nothing
    frame();
    placePlayer({10, 12});
    nav->SetTargetPoint({600, 0, 100});
    nav->timerToNextCheck = 0;
    frame(2);
    ASSERT_FALSE(routeIds().empty());
    EXPECT_EQ(routeIds().front(), a[1]->ID) << "with nothing marked, the neighbour toward the target is the start";

    wall.add<Obstacle>();
    const Vec3 from = map->CarUIRealPosition, pastWall = a[1]->livePosition(), beside = a[0]->livePosition();
    const float toWall = glm::length(pastWall - from);
    struct Case {
        Vec3 to;
        float distance;
        bool blocked;
    };
    for (const Case& c : {Case{pastWall, toWall, true}, Case{beside, glm::length(beside - from), false},
                          Case{pastWall, toWall * 0.2f, false}, Case{from, 0, false}})
        EXPECT_EQ(Navigator::IsObstaclesBetweenRealUIPositions(from, c.to, c.distance), c.blocked)
            << c.to.x << "," << c.to.y << " over " << c.distance;

    nav->StopNavigation();
    nav->SetTargetPoint({600, 0, 100});
    nav->timerToNextCheck = 0;
    frame(2);
    ASSERT_FALSE(routeIds().empty());
    EXPECT_EQ(routeIds().front(), a[0]->ID) << "the wall keeps the start on the nearest point";

    wall.setActive(false);
    EXPECT_FALSE(Navigator::IsObstaclesBetweenRealUIPositions(from, pastWall, toWall))
        << "a hidden wall blocks nothing";
    EXPECT_EQ(log::errorCount(), 0);
}

}  // namespace nav_test
