#include "content/world/NavGraph.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"
#include "game/navigation/Navigator.h"
#include "game/navigation/NavigatorCrossRoadPoint.h"

namespace hy::world {

using Tormund::Wayline::NavigatorCrossRoadPoint;

std::vector<Vec3> buildNavGraph(const District& d, const MapFrame& f, Object& parent, Tormund::Wayline::Navigator& nav,
                                float spacing) {
    const auto graph = d.roads.crossroadGraph(spacing);
    // Points are numbered by their place among the parent's children, so the parent holds nothing else.
    const int first = parent.childCount();
    // Nothing draws the points and only the navigator asks where they are: the layout leaves them out.
    ui::rectOf(parent).childrenPlacedOnDemand = true;
    std::vector<Ref<NavigatorCrossRoadPoint>> points;
    std::vector<Vec3> world;
    for (size_t i = 0; i < graph.size(); ++i) {
        Object& o = ui::node("Point" + std::to_string(i), parent);
        RectTransform& r = ui::rectOf(o);
        Vec2 at = f.toMap(graph[i].position);
        r.setAnchor({0, 0}, {4, 4}, at);
        r.pivot = {0.5f, 0.5f};
        auto& p = o.add<NavigatorCrossRoadPoint>();
        p.anchoredPosition = at;
        p.ID = first + int(i);
        points.push_back(Ref<NavigatorCrossRoadPoint>(&p));
        world.push_back(graph[i].position);
    }
    for (size_t i = 0; i < graph.size(); ++i)
        for (int n : graph[i].neighbours) {
            points[i]->connectedPoints.push_back(points[size_t(n)]);
            points[i]->Distances.push_back(
                glm::length(points[i]->anchoredPosition - points[size_t(n)]->anchoredPosition));
        }
    for (auto& p : points) nav.navigatorPoints.push_back(p);
    return world;
}

}  // namespace hy::world
