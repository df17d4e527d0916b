/*
 * Answers size and placement questions from the rects the last layout stored, with fallbacks for
 * elements not yet laid out.
 */
#include "engine/ui/RectTransform.h"

namespace hy {

Rect RectTransform::rect() const {
    Vec2 size = canvasRect_.size();
    // Before a layout, sizeDelta is the true size only if the anchors coincide.
    if (canvasRect_.width == 0 && canvasRect_.height == 0 && anchorMin == anchorMax) size = sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    // The parent's size along the axis, from the last layout (the anchor box's extent follows from it).
    float parentSize = 0;
    if (Object* p = object().parentPtr())
        if (auto pr = p->get<RectTransform>()) parentSize = pr->canvasRect_.size()[axis];
    // Anchors 0.25 and 0.75 in a 400 wide parent span 200, so a size of 300 stores 100.
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

Rect RectTransform::ChildPlacement::place(const RectTransform& child) const {
    if (!laidOut) return child.currentScreenRect();
    const Rect R = ui::detail::anchoredRect(parent, child);
    const Vec3 ls = child.object().transform().localScale();
    // The child's scale keeps this point fixed.
    const Vec2 pivotPos = R.min() + child.pivot * R.size();
    return ui::detail::pixelRect(ui::detail::scaledAbout({offset, scale}, pivotPos, {ls.x, ls.y}), R);
}

}  // namespace hy
