#pragma once
#include <string>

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

/// Colours, font and placement of the on-screen driving controls, so that a game can dress them in its
/// own screen theme. Sizes are canvas units of a 720-high canvas; pads are sized for thumbs.
struct DrivingControlsLook {
    Color face = Color::hex(0x141c2e, 0.62f);  ///< pad faces
    Color edge = Color(1, 1, 1, 0.35f);        ///< pad outlines
    Color gas = Color::hex(0x3fb56b, 0.85f);
    Color brake = Color::hex(0xe0524a, 0.85f);
    Color boost = Color::hex(0xffb627, 0.85f);  ///< the nitro pad
    Color label = Color(1, 1, 1, 1);
    std::string font = "Noto Sans Bold";
    float labelSize = 22;
    float cornerRadius = 22;
    float margin = 24;  ///< from the screen's edges
    /// Where the left-hand steering starts from the left edge: clear of the horn and lights on that edge, and
    /// further in to keep a corner (a minimap) free.
    float leftInset = 148;
};

/// Builds the on-screen driving controls under a UI parent (a canvas or a panel stretched over the
/// screen), all along the bottom and the outer edges so that the middle of the screen stays clear:
/// steering buttons (or a wheel) at the bottom left from `leftInset`, horn and lights on the left edge
/// above them; gas at the bottom right corner with the brake beside it, handbrake and nitro above them,
/// and gear up and down (shown only with the manual gearbox) further in. Each pad is bound to its keys,
/// which show as key caps once the keyboard is used. Returns the root; its DrivingControls component
/// holds the state.
Object& buildDrivingControls(Object& parent, const DrivingControlsLook& look = {});

}  // namespace hy::vehicle
