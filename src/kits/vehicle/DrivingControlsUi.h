#pragma once
#include "engine/input/Keys.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"

namespace hy::vehicle {

class DrivingControls;

/// Turns with a finger dragged around its centre and springs back when let go; writes its angle into the
/// driving controls.
class SteeringWheelWidget : public Component, public PointerHandler {
public:
    Ref<DrivingControls> controls;
    float maxAngle = 270;     ///< degrees to full lock
    float returnSpeed = 540;  ///< degrees per second back to centre when released
    float angle() const { return angle_; }

    bool wantsPress() const override { return true; }
    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

protected:
    void onUpdate() override;

private:
    float pointerAngle(Vec2 screen) const;
    float angle_ = 0;
    float grab_ = 0;
    bool held_ = false;
};

/// Makes a UI element (the game's own button, say) press `pad` of the controls: a hold button on it, bound
/// to `key` (and `altKey` when given). Rebinding a pad to another widget leaves the old one working too.
void bindPadWidget(Object& widget, DrivingControls& controls, int pad, input::Key key = input::Key::None,
                   input::Key altKey = input::Key::None);

/// Builds the on-screen driving controls under a UI parent (a canvas or a panel stretched over the
/// screen): steering buttons or a steering wheel at the bottom left, gas and brake at the bottom right,
/// handbrake, nitro, gear, horn and lights above them, each bound to its keys. Returns the root; its
/// DrivingControls component holds the state.
Object& buildDrivingControls(Object& parent);

}  // namespace hy::vehicle
