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

Vec3 NavigatorCrossRoadPoint::livePosition() const {
    auto r = object().get<RectTransform>();
    if (!r) return Vec3(0);
    Vec2 c = r->currentScreenRect().center();
    return {c.x, c.y, 0};
}

void NavigatorCrossRoadPoint::PointPositionChanged() { realPosition = livePosition(); }

}  // namespace Tormund::Wayline
