#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"

namespace hy {

class RectTransform;

/// A view that the player drags to move `content` within `viewport` (its own rect when empty), with inertia
/// after release and an elastic or clamped edge. Presses on buttons inside pass to them until a drag begins.
class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds to spring back from past the edge.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of speed kept after one second.
    float decelerationRate = 0.135f;
    /// Canvas units a wheel step moves.
    float scrollSensitivity = 20;
    Event<Vec2> onValueChanged;

    /// (0, 0) shows the bottom-left of the content, (1, 1) the top-right.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v);
    void setVerticalNormalizedPosition(float v);
    /// Canvas units a second.
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    bool wantsDrag() const override { return true; }
    bool wantsScroll() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onScroll(Vec2 delta) override;
    void onLateUpdate() override;

private:
    Rect viewRect() const;
    Vec2 overshoot(Vec2 contentPos) const;
    bool dragging_ = false;
    int dragPointer_ = 0;
    Vec2 velocity_{0};
    Vec2 dragStartContent_{0};
    Vec2 dragStartPointer_{0};
    Vec2 lastPos_{0};
    Vec2 lastNormalized_{-1, -1};
};

}  // namespace hy
