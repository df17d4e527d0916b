/*
 * Keeps a value within a range and ties it to a fill, a handle and the pointer. Pointer input
 * becomes a fraction of the track in setFromPointer and passes through setNormalizedValue to
 * setValue, which stores it, places the visuals and then notifies. Placement works through anchors
 * alone.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace hy {

void Slider::setValue(float v, bool notify) {
    // The ends may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for a reversed range too: from 10 down to 0, the value 7.5 gives -2.5 / -10, or 0.25.
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * clamp01(t)); }

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int ax = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (auto f = fillRect.tryGet()) {
        Vec2 mn{0, 0}, mx{1, 1};
        if (reverse)
            mn[ax] = 1 - t;
        else
            mx[ax] = t;
        // With the offsets zeroed the anchors alone give the rect: at t 0.25 the fill spans 0 to
        // 0.25 for LeftToRight and 0.75 to 1 for RightToLeft.
        f->anchorMin = mn;
        f->anchorMax = mx;
        f->anchoredPosition = {0, 0};
        f->sizeDelta = {0, 0};
    }
    if (auto h = handleRect.tryGet()) {
        Vec2 mn = h->anchorMin, mx = h->anchorMax;
        mn[ax] = mx[ax] = reverse ? 1 - t : t;
        h->anchorMin = mn;
        h->anchorMax = mx;
        h->anchoredPosition[ax] = 0;
    }
}

void Slider::setFromPointer(Vec2 screen) {
    // The track is the handle's parent when there is a handle, else the fill's parent, else the slider.
    RectTransform* track = nullptr;
    if (auto h = handleRect.tryGet())
        if (h->object().parentPtr()) track = h->object().parentPtr()->get<RectTransform>().tryGet();
    if (!track)
        if (auto f = fillRect.tryGet())
            if (f->object().parentPtr()) track = f->object().parentPtr()->get<RectTransform>().tryGet();
    if (!track) track = get<RectTransform>().tryGet();
    if (!track) return;
    Rect r = track->screenRect();
    int ax = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    float len = r.size()[ax];
    if (len <= 0) return;
    float t = clamp01((screen[ax] - r.min()[ax]) / len);
    // Mirrors the flip in updateVisuals, so the handle lands under the pointer: on a RightToLeft
    // track from 100 to 300, a press at 150 gives 0.25, flipped to 0.75.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    // A press from a key counts as a press but must not move the value to its position.
    if (isInteractable() && !e.fromKey) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (isInteractable()) setFromPointer(e.position);
}

// Repeated each frame so that direct writes to the range or direction show without a setValue
// call.
void Slider::onLateUpdate() { updateVisuals(); }

}  // namespace hy
