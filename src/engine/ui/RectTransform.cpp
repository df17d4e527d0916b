#include "engine/ui/RectTransform.h"

namespace hy {

Rect RectTransform::rect() const {
    Vec2 size = canvasRect_.size();
    if (canvasRect_.width == 0 && canvasRect_.height == 0 && anchorMin == anchorMax) size = sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::screenCorners(Vec2 out[4]) const {
    out[0] = screenRect_.min();
    out[1] = {screenRect_.x, screenRect_.yMax()};
    out[2] = screenRect_.max();
    out[3] = {screenRect_.xMax(), screenRect_.y};
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    // The parent's size along the axis, from the last layout (the anchor box's extent follows from it).
    float parentSize = 0;
    if (Object* p = object().parentPtr())
        if (auto pr = p->get<RectTransform>()) parentSize = pr->canvasRect_.size()[axis];
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vec2{1, 1} - pivot);
}
void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

Vec2 RectTransform::screenToLocal(Vec2 p) const {
    Vec2 size = screenRect_.size();
    Vec2 canvasSize = canvasRect_.size();
    Vec2 scale{size.x != 0 && canvasSize.x != 0 ? size.x / canvasSize.x : 1,
               size.y != 0 && canvasSize.y != 0 ? size.y / canvasSize.y : 1};
    Vec2 pivotScreen = screenRect_.min() + pivot * size;
    return (p - pivotScreen) / scale;
}

}  // namespace hy
