#include "engine/ui/RectTransform.h"

namespace hy {

Rect RectTransform::rect() const {
    Vec2 size = canvasRect_.size();
    if (canvasRect_.width == 0 && canvasRect_.height == 0 && anchorMin == anchorMax) size = sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    // The parent's size along the axis, from the last layout (the anchor box's extent follows from it).
    float parentSize = 0;
    if (Object* p = object().parentPtr())
        if (auto pr = p->get<RectTransform>()) parentSize = pr->canvasRect_.size()[axis];
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

Rect RectTransform::ChildPlacement::place(const RectTransform& child) const {
    if (!laidOut) return child.currentScreenRect();
    const Rect R = ui::detail::anchoredRect(parent, child);
    const Vec3 ls = child.object().transform().localScale();
    const Vec2 pivotPos = R.min() + child.pivot * R.size();
    return ui::detail::pixelRect(ui::detail::scaledAbout({offset, scale}, pivotPos, {ls.x, ls.y}), R);
}

namespace ui::detail {
Rect anchoredRect(const Rect& parent, const RectTransform& rt) {
    Vec2 boxMin = parent.min() + rt.anchorMin * parent.size();
    Vec2 boxMax = parent.min() + rt.anchorMax * parent.size();
    Vec2 size = (boxMax - boxMin) + rt.sizeDelta;
    Vec2 pivotPos = boxMin + (boxMax - boxMin) * rt.pivot + rt.anchoredPosition;
    return Rect{pivotPos.x - rt.pivot.x * size.x, pivotPos.y - rt.pivot.y * size.y, size.x, size.y};
}

LayoutMap scaledAbout(const LayoutMap& parent, Vec2 pivotPos, Vec2 S) {
    LayoutMap own;
    own.scale = parent.scale * S;
    own.offset = parent.offset + parent.scale * (pivotPos * (Vec2{1, 1} - S));
    return own;
}

Rect pixelRect(const LayoutMap& m, const Rect& r) {
    Vec2 a = m.apply(r.min()), b = m.apply(r.max());
    return Rect::fromMinMax(glm::min(a, b), glm::max(a, b));
}
}  // namespace ui::detail

}  // namespace hy
