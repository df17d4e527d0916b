#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"

namespace hy {

class RectTransform;

/// An on-screen stick. As a joystick, the finger drags `handle` within `range` canvas units of the centre
/// and `value()` is the offset in [-1, 1] on each axis (0 in the dead zone); it recentres on release. As a
/// drag area, `value()` is the finger's movement this frame times `sensitivity` (for looking around).
class Stick : public Component, public PointerHandler {
public:
    enum class Mode { Joystick, DragArea };
    enum class Axes { Both, Horizontal, Vertical };

    Mode mode = Mode::Joystick;
    Axes axes = Axes::Both;
    Ref<RectTransform> handle;
    float range = 60;
    float deadZone = 0.1f;
    /// For a drag area: value units per canvas unit moved.
    float sensitivity = 0.1f;
    /// Joystick: the stick's base jumps to where the finger first touches.
    bool floating = false;

    /// The keys that do the stick's work, shown on it as a key cap while the keyboard is in use (empty: none).
    std::string keyCap;

    /// Names under which the stick's axes can be read from anywhere (empty: none).
    std::string horizontalAxisName, verticalAxisName;

    Vec2 value() const;
    /// The value of a named axis of the live sticks: the first enabled stick with that name that is held,
    /// else 0.
    static float axis(std::string_view name);
    float horizontal() const { return value().x; }
    float vertical() const { return value().y; }
    bool held() const { return pointer_ != kNoPointer; }
    /// Shows on the knob a direction that something else (the keys) is driving, -1..1 on each axis, while no
    /// finger holds the stick; zero springs the knob back. `value()` stays the finger's alone.
    void showDirection(Vec2 direction);

    bool wantsPress() const override { return true; }
    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onUpdate() override;
    void onEnable() override;
    void onDisable() override;

private:
    static constexpr int kNoPointer = -1000000;
    void moveTo(Vec2 screen);
    int pointer_ = kNoPointer;
    Vec2 centre_{0};  ///< screen pixels
    Vec2 offset_{0};  ///< canvas units from the centre
    Vec2 dragDelta_{0};
    int64_t dragFrame_ = -1;
    Vec2 baseAnchored_{0};
    bool showing_ = false;  ///< the knob stands off its rest place for `showDirection`
};

}  // namespace hy
