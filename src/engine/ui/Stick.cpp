/*
 * Turns one finger's drag into a direction or a per-frame movement, and lets other code read held
 * sticks by axis name. A press claims the stick for one pointer id, and other pointers are ignored
 * until it is released or the stick is disabled. The knob's rest place, baseAnchored_, is shared
 * by finger input and showDirection, so each must put the knob back before the other reads it.
 */
#include "engine/ui/Stick.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"

namespace hy {

Vec2 Stick::value() const {
    // Movement from an earlier frame counts as zero, so nothing has to clear it when the finger
    // rests.
    if (mode == Mode::DragArea) return dragFrame_ == time::frameCount() ? dragDelta_ * sensitivity : Vec2{0};
    Vec2 v = range > 0 ? offset_ / range : Vec2{0};
    if (axes == Axes::Horizontal) v.y = 0;
    if (axes == Axes::Vertical) v.x = 0;
    float len = glm::length(v);
    // With range 60 an offset of (3, 4) has length 0.083 and gives zero at the default dead zone;
    // (6, 8) gives (0.1, 0.133), not rescaled.
    if (len < deadZone) return {0, 0};
    if (len > 1) v /= len;
    return v;
}

void Stick::moveTo(Vec2 screen) {
    auto rt = get<RectTransform>();
    float s = rt ? std::max(rt->computedScale(), 1e-6f) : 1.f;
    Vec2 off = (screen - centre_) / s;
    if (axes == Axes::Horizontal) off.y = 0;
    if (axes == Axes::Vertical) off.x = 0;
    float len = glm::length(off);
    // Limited after the unused axis is dropped, so straying sideways does not shorten the travel
    // on the used one.
    if (len > range && len > 0) off *= range / len;
    offset_ = off;
    if (auto h = handle.tryGet()) {
        Vec2 base = baseAnchored_;
        if (floating && rt) base += (centre_ - rt->screenRect().center()) / s;
        h->anchoredPosition = base + offset_;
    }
}

void Stick::showDirection(Vec2 d) {
    auto h = handle.tryGet();
    if (held() || !h) return;
    if (axes == Axes::Horizontal) d.y = 0;
    if (axes == Axes::Vertical) d.x = 0;
    const float len = glm::length(d);
    if (len > 1) d /= len;
    if (len == 0) {
        if (showing_) h->anchoredPosition = baseAnchored_;
        showing_ = false;
        return;
    }
    // Remembered only on the first call of a run; later the knob is already displaced and the
    // shift would add up.
    if (!showing_) baseAnchored_ = h->anchoredPosition;
    showing_ = true;
    h->anchoredPosition = baseAnchored_ + d * range;
}

void Stick::onPointerDown(const PointerEvent& e) {
    if (held()) return;
    // Must come before pointer_ is set, since showDirection does nothing while held. It returns
    // the knob to rest, where baseAnchored_ is read next.
    showDirection(Vec2{0});
    pointer_ = e.pointerId;
    auto rt = get<RectTransform>();
    if (auto h = handle.tryGet()) baseAnchored_ = h->anchoredPosition;
    centre_ = floating || !rt ? e.position : rt->screenRect().center();
    if (mode == Mode::Joystick) moveTo(e.position);
}

void Stick::onBeginDrag(const PointerEvent& e) { onDrag(e); }

void Stick::onDrag(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    if (mode == Mode::DragArea) {
        auto rt = get<RectTransform>();
        float s = rt ? std::max(rt->computedScale(), 1e-6f) : 1.f;
        // Several drag events in one frame add up; the first of a new frame starts again from
        // zero.
        if (dragFrame_ != time::frameCount()) dragDelta_ = {0, 0};
        dragDelta_ += e.delta / s;
        dragFrame_ = time::frameCount();
        return;
    }
    moveTo(e.position);
}

void Stick::onPointerUp(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = kNoPointer;
    offset_ = {0, 0};
    if (auto h = handle.tryGet()) h->anchoredPosition = baseAnchored_;
}

void Stick::onUpdate() {}

namespace {
std::vector<Stick*>& liveSticks() {
    static std::vector<Stick*> all;
    return all;
}
}  // namespace

float Stick::axis(std::string_view name) {
    for (Stick* s : liveSticks()) {
        if (!s->held()) continue;
        if (s->horizontalAxisName == name) return s->horizontal();
        if (s->verticalAxisName == name) return s->vertical();
    }
    return 0;
}

void Stick::onEnable() { liveSticks().push_back(this); }

void Stick::onDisable() {
    std::erase(liveSticks(), this);
    // Covers a knob displaced by showDirection; a held stick is instead released below, with its
    // own pointer id so that onPointerUp accepts it.
    showDirection(Vec2{0});
    if (held()) {
        PointerEvent e;
        e.pointerId = pointer_;
        onPointerUp(e);
    }
}

}  // namespace hy
