/*
 * Keeps the screen position of a road-graph point and answers reads of it from the newest note.
 * PointPositionChanged stores a position for one point alone, while a PointsNote holds the
 * placement of a shared holder; both are numbered on the count of nextPointNote, so notedPosition
 * can tell which is later. The cached rect and holder are looked up again once they no longer fit
 * the object.
 */
#include "game/navigation/NavigatorCrossRoadPoint.h"

#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"

namespace Tormund::Wayline {

using namespace hy;

uint64_t nextPointNote() {
    static uint64_t count = 0;
    // Counting starts at 1, so the 0 that notedWhen_ and PointsNote::when begin with is older than
    // every real note.
    return ++count;
}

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

RectTransform* NavigatorCrossRoadPoint::holder() const {
    rect();
    RectTransform* h = holder_.tryGet();
    // Reparenting leaves the point's own rect valid, so the cached holder is checked against the
    // present parent separately.
    if (h && (h->destroyPending() || object().parentPtr() != &h->object())) {
        Object* parent = object().parentPtr();
        holder_ = parent ? parent->get<RectTransform>() : Ref<RectTransform>();
        h = holder_.tryGet();
    }
    return h;
}

Vec3 NavigatorCrossRoadPoint::placedOn(const RectTransform::ChildPlacement& placement) const {
    RectTransform* r = rect();
    if (!r) return Vec3(0);
    Vec2 c = placement.place(*r).center();
    return {c.x, c.y, 0};
}

Vec3 NavigatorCrossRoadPoint::livePosition() const {
    RectTransform* r = rect();
    if (!r) return Vec3(0);
    // The map's points are not laid out one by one: their holder places them when asked.
    RectTransform* h = holder();
    if (h && h->childrenPlacedOnDemand) return placedOn(h->childPlacement());
    Vec2 c = r->currentScreenRect().center();
    return {c.x, c.y, 0};
}

void NavigatorCrossRoadPoint::PointPositionChanged() {
    noted_ = livePosition();
    notedWhen_ = nextPointNote();
}

Vec3 NavigatorCrossRoadPoint::notedPosition(const PointsNote& together) const {
    // With the point noted alone at 5 and together at 7, the shared placement is used; noted alone
    // again at 8, noted_ wins. A point under a different holder also falls back to noted_.
    if (together.when > notedWhen_ && together.holder && holder() == together.holder)
        return placedOn(together.placement);
    return noted_;
}

}  // namespace Tormund::Wayline
