#include "game/navigation/NavigatorCrossRoadPoint.h"

#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"

namespace Tormund::Wayline {

using namespace hy;

void NavigatorCrossRoadPoint::onStart() {
    ID = object().siblingIndex();
    RectTransform& r = ui::rectOf(object());
    r.anchorMin = r.anchorMax = {0, 0};
    anchoredPosition = r.anchoredPosition;
    PointPositionChanged();
}

RectTransform* NavigatorCrossRoadPoint::rect() const {
    RectTransform* r = rect_.tryGet();
    if (!r || r->destroyPending() || &r->object() != &object()) {
        rect_ = object().get<RectTransform>();
        r = rect_.tryGet();
        Object* parent = object().parentPtr();
        holder_ = parent ? parent->get<RectTransform>() : Ref<RectTransform>();
    }
    return r;
}

Vec3 NavigatorCrossRoadPoint::livePosition() const {
    RectTransform* r = rect();
    if (!r) return Vec3(0);
    // The map's points are not laid out one by one: their holder places them when asked.
    RectTransform* h = holder_.tryGet();
    if (h && (h->destroyPending() || object().parentPtr() != &h->object())) {
        Object* parent = object().parentPtr();
        holder_ = parent ? parent->get<RectTransform>() : Ref<RectTransform>();
        h = holder_.tryGet();
    }
    Vec2 c = (h && h->childrenPlacedOnDemand ? h->childScreenRect(*r) : r->currentScreenRect()).center();
    return {c.x, c.y, 0};
}

void NavigatorCrossRoadPoint::PointPositionChanged() { realPosition = livePosition(); }

}  // namespace Tormund::Wayline
