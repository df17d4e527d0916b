#pragma once
#include "engine/ui/Selectable.h"

namespace hy {

class RectTransform;

/// A value picked by dragging a handle along a track. `fillRect` stretches from the start to the value,
/// `handleRect` sits at the value.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Sets the value (clamped, rounded when whole numbers), firing onValueChanged when it changes.
    void setValue(float v, bool notify = true);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override { onDrag(e); }
    void onDrag(const PointerEvent& e) override;
    void onLateUpdate() override;

    /// Places the fill and handle for the current value (the UI system does it before layout).
    void updateVisuals();

private:
    void setFromPointer(Vec2 screen);
    float value_ = 0;
};

}  // namespace hy
