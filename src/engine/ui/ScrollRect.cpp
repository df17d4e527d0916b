/*
 * Moves a content rectangle inside a view in answer to drags, wheel steps and code, and holds it
 * at its edges as movementType asks. The input handlers write the content's anchoredPosition
 * directly; onLateUpdate then measures speed during a drag, or applies spring and inertia outside
 * one, and reports a changed position. Edge handling rests on overshoot, which answers in screen
 * pixels, while positions and velocity_ are in canvas units, so its callers divide by the
 * content's scale.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"

namespace hy {

namespace {
// Damps a pull past the edge: the result keeps the sign of over and nears view without reaching
// it. With over 100 and view 200 it is (1 - 1 / 1.275) * 200, about 43. Both arguments must be in
// the same unit.
float rubber(float over, float view) {
    if (view <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.f : 1.f);
}
}  // namespace

Rect ScrollRect::viewRect() const {
    if (auto v = viewport.tryGet()) return v->screenRect();
    if (auto r = get<RectTransform>()) return r->screenRect();
    return {};
}

/// How far (screen pixels, per axis) the content sits past where it may rest.
Vec2 ScrollRect::overshoot(Vec2 contentPos) const {
    auto c = content.tryGet();
    if (!c) return {0, 0};
    Rect cr = c->currentScreenRect();
    float s = c->computedScale();
    // Lets a position be judged before the content takes it: the current rect is shifted by the
    // difference, turned into pixels.
    Vec2 shift = (contentPos - c->anchoredPosition) * s;
    cr.x += shift.x;
    cr.y += shift.y;
    Rect v = viewRect();
    Vec2 out{0, 0};
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        float hidden = cr.size()[a] - v.size()[a];
        float cmin = cr.min()[a], vmin = v.min()[a];
        if (hidden <= 0) {
            // Smaller than the view: rests aligned by the content's pivot (a list keeps to the top).
            float target = vmin - hidden * c->pivot[a];
            out[a] = cmin - target;
        } else if (cmin > vmin) {
            // With a view from 0 to 100 and content 300 wide, a left edge at 20 gives 20 and one
            // at -220 gives -20; subtracting the result brings the content back to its edge.
            out[a] = cmin - vmin;
        } else if (cmin + cr.size()[a] < vmin + v.size()[a]) {
            out[a] = cmin + cr.size()[a] - (vmin + v.size()[a]);
        }
    }
    return out;
}

Vec2 ScrollRect::normalizedPosition() const {
    auto c = content.tryGet();
    if (!c) return {0, 0};
    Rect cr = c->currentScreenRect(), v = viewRect();
    Vec2 out{0, 0};
    for (int a = 0; a < 2; ++a) {
        float hidden = cr.size()[a] - v.size()[a];
        // Not clamped, so content pulled past an edge gives a value below 0 or above 1. With 200
        // pixels hidden and the content starting 50 before the view, it is 0.25.
        out[a] = hidden > 0 ? (v.min()[a] - cr.min()[a]) / hidden : 0.f;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    auto c = content.tryGet();
    if (!c) return;
    Rect cr = c->currentScreenRect(), v = viewRect();
    float s = std::max(c->computedScale(), 1e-6f);
    for (int a = 0; a < 2; ++a) {
        float hidden = cr.size()[a] - v.size()[a];
        if (hidden <= 0) continue;
        float wantMin = v.min()[a] - clamp01(p[a]) * hidden;
        c->anchoredPosition[a] += (wantMin - cr.min()[a]) / s;
    }
    // Leftover speed would carry the content off the position just set.
    velocity_ = {0, 0};
}

void ScrollRect::setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    auto c = content.tryGet();
    if (!c) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    // Steps back to before this event's movement, so the onDrag call below already moves the
    // content by e.delta.
    dragStartPointer_ = e.position - e.delta;
    dragStartContent_ = c->anchoredPosition;
    lastPos_ = c->anchoredPosition;
    velocity_ = {0, 0};
    onDrag(e);
}

void ScrollRect::onDrag(const PointerEvent& e) {
    auto c = content.tryGet();
    if (!c || !dragging_ || e.pointerId != dragPointer_) return;
    float s = std::max(c->computedScale(), 1e-6f);
    Vec2 d = (e.position - dragStartPointer_) / s;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Measured from the start of the drag; adding to the current position would apply the rubber
    // to its own result again.
    Vec2 pos = dragStartContent_ + d;
    Vec2 over = overshoot(pos) / s;
    Rect v = viewRect();
    if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a)
            if (over[a] != 0) pos[a] = pos[a] - over[a] + rubber(over[a], v.size()[a] / s);
    } else if (movementType == MovementType::Clamped) {
        pos -= over;
    }
    c->anchoredPosition = pos;
}

void ScrollRect::onEndDrag(const PointerEvent& e) {
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::onScroll(Vec2 delta) {
    auto c = content.tryGet();
    if (!c) return;
    Vec2 d{-delta.x, delta.y};
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    if (vertical && !horizontal) d.y = delta.y != 0 ? delta.y : delta.x;
    // A sideways list takes the ordinary wheel too: turning it toward the player moves on along the list.
    if (horizontal && !vertical) d.x = delta.x != 0 ? -delta.x : -delta.y;
    Vec2 pos = c->anchoredPosition - Vec2{d.x, -d.y} * scrollSensitivity * Vec2{1, -1};
    c->anchoredPosition = pos;
    // The wheel stops at the edge at once, without a spring, even when Elastic.
    if (movementType != MovementType::Unrestricted)
        c->anchoredPosition -= overshoot(pos) / std::max(c->computedScale(), 1e-6f);
}

void ScrollRect::onLateUpdate() {
    auto c = content.tryGet();
    if (!c) return;
    float dt = time::unscaledDeltaTime();
    if (dt <= 0) return;
    float s = std::max(c->computedScale(), 1e-6f);
    Vec2 pos = c->anchoredPosition;
    if (dragging_) {
        // Blends in the newest speed by ten times dt, a sixth at 60 frames a second, so one uneven
        // frame does not decide the speed at release.
        if (inertia) velocity_ = glm::mix(velocity_, (pos - lastPos_) / dt, std::min(dt * 10, 1.f));
    } else {
        Vec2 over = overshoot(pos) / s;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && over[a] != 0) {
                float v = velocity_[a];
                float target = pos[a] - over[a];
                pos[a] = smoothDamp(pos[a], target, v, std::max(elasticity, 1e-3f), dt);
                if (std::fabs(pos[a] - target) < 0.5f) pos[a] = target, v = 0;
                velocity_[a] = v;
            } else if (inertia) {
                // The power of dt ties the loss to time and not to the number of frames.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                pos[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vec2 o2 = overshoot(pos) / s;
            if (o2.x != 0) velocity_.x = 0;
            if (o2.y != 0) velocity_.y = 0;
            pos -= o2;
        }
        c->anchoredPosition = pos;
    }
    lastPos_ = c->anchoredPosition;
    Vec2 n = normalizedPosition();
    // lastNormalized_ starts at (-1, -1), so content within its limits is also reported on the
    // first update.
    if (glm::length(n - lastNormalized_) > 1e-5f) {
        lastNormalized_ = n;
        onValueChanged(n);
    }
}

}  // namespace hy
