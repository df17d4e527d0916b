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
    }
    return r;
}

Vec3 NavigatorCrossRoadPoint::livePosition() const {
    RectTransform* r = rect();
    if (!r) return Vec3(0);
    Vec2 c = r->currentScreenRect().center();
    return {c.x, c.y, 0};
}

void NavigatorCrossRoadPoint::PointPositionChanged() { realPosition = livePosition(); }

}  // namespace Tormund::Wayline
