#include "kits/vehicle/DrivingControlsUi.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "kits/vehicle/DrivingControls.h"

namespace hy::vehicle {

namespace {
const Color kPad = Color::hex(0x22303c, 0.55f);
const Color kGas = Color::hex(0x2e9e5b, 0.75f);
const Color kBrake = Color::hex(0xc8453b, 0.75f);
const Color kLabel = Color::hex(0xffffff);

struct PadSpec {
    DrivingControls::Pad pad;
    const char* name;
    const char* label;
    input::Key key;
    input::Key altKey;
    Vec2 anchor;
    Vec2 size;
    Vec2 offset;
    Color color;
};

void bindPad(Object& node, Ref<DrivingControls> c, DrivingControls::Pad pad, input::Key key, input::Key alt) {
    Ref<HoldButton> existing = node.get<HoldButton>();
    if (!existing && node.get<Selectable>()) {
        // Another kind of control already sits there: listen to its presses without a second one.
        auto& t = node.add<EventTrigger>();
        t.key = key;
        t.onPointerDownEvent.add([c, pad] {
            if (c) c->press(pad);
        });
        t.onPointerUpEvent.add([c, pad] {
            if (c) c->release(pad);
        });
    } else {
        HoldButton& b = existing ? *existing : node.add<HoldButton>();
        if (b.key == input::Key::None) b.key = key;
        b.onPress.add([c, pad] {
            if (c) c->press(pad);
        });
        b.onRelease.add([c, pad] {
            if (c) c->release(pad);
        });
    }
    if (alt != input::Key::None) {
        // A second key on the same pad (arrows beside WASD).
        auto& t = node.add<EventTrigger>();
        t.key = alt;
        t.onPointerDownEvent.add([c, pad] {
            if (c) c->press(pad);
        });
        t.onPointerUpEvent.add([c, pad] {
            if (c) c->release(pad);
        });
    }
}

Object& pad(Object& parent, const PadSpec& s, Ref<DrivingControls> c) {
    Object& o = ui::node(s.name, parent);
    ui::rectOf(o).setAnchor(s.anchor, s.size, s.offset);
    auto& img = o.add<Image>();
    img.color = s.color;
    img.cornerRadius = std::min(s.size.x, s.size.y) * 0.25f;
    Object& t = ui::node(std::string(s.name) + "Label", o);
    ui::rectOf(t).stretch();
    auto& txt = t.add<Text>();
    txt.text = s.label;
    txt.fontSize = 30;
    txt.color = kLabel;
    txt.alignment = TextAnchor::MiddleCenter;
    txt.raycastTarget = false;
    bindPad(o, c, s.pad, s.key, s.altKey);
    return o;
}
}  // namespace

void bindPadWidget(Object& widget, DrivingControls& controls, int pad, input::Key key, input::Key altKey) {
    if (pad < 0 || pad >= DrivingControls::PadCount) return;
    bindPad(widget, Ref<DrivingControls>(&controls), DrivingControls::Pad(pad), key, altKey);
}

float SteeringWheelWidget::pointerAngle(Vec2 screen) const {
    Rect r = ui::rectOf(object()).screenRect();
    Vec2 c = r.center();
    return std::atan2(screen.x - c.x, screen.y - c.y) * kRad2Deg;
}

void SteeringWheelWidget::onPointerDown(const PointerEvent& e) {
    held_ = true;
    grab_ = pointerAngle(e.position) - angle_;
}

void SteeringWheelWidget::onDrag(const PointerEvent& e) {
    if (!held_) return;
    float want = pointerAngle(e.position) - grab_;
    // Follow the finger along the shorter way from where the wheel is, so it can pass half a turn.
    angle_ = std::clamp(angle_ + deltaAngle(angle_, want), -maxAngle, maxAngle);
}

void SteeringWheelWidget::onPointerUp(const PointerEvent&) { held_ = false; }

void SteeringWheelWidget::onUpdate() {
    if (!held_) angle_ = moveTowards(angle_, 0, returnSpeed * time::unscaledDeltaTime());
    transform().setLocalEulerAngles({0, 0, -angle_});
    if (controls) controls->setWheelAngle(angle_);
}

Object& buildDrivingControls(Object& parent) {
    using K = input::Key;
    using P = DrivingControls;
    Object& root = ui::node("DrivingControls", parent);
    ui::rectOf(root).stretch();
    auto& controls = root.add<DrivingControls>();
    Ref<DrivingControls> c(&controls);

    Object& buttons = ui::node("SteerButtons", root);
    ui::rectOf(buttons).stretch();
    pad(buttons, {P::Left, "Left", "<", K::A, K::Left, {0, 0}, {150, 150}, {40, 40}, kPad}, c);
    pad(buttons, {P::Right, "Right", ">", K::D, K::Right, {0, 0}, {150, 150}, {220, 40}, kPad}, c);

    Object& wheel = ui::node("SteeringWheel", root);
    ui::rectOf(wheel).setAnchor({0, 0}, {260, 260}, {40, 40});
    auto& wimg = wheel.add<Image>();
    wimg.color = kPad;
    wimg.cornerRadius = 130;
    wimg.outlineWidth = 14;
    wimg.outlineColor = Color::hex(0xe8e8e8, 0.8f);
    Object& spoke = ui::node("Spoke", wheel);
    ui::rectOf(spoke).setAnchor({0.5f, 0.5f}, {30, 200}, {0, 0});
    auto& simg = spoke.add<Image>();
    simg.color = Color::hex(0xe8e8e8, 0.8f);
    simg.raycastTarget = false;
    wheel.addWith<SteeringWheelWidget>([&](SteeringWheelWidget& w) { w.controls = c; });
    // The wheel's keys still steer through the same pads.
    for (auto [pad, key] : {std::pair{P::Left, K::A}, {P::Left, K::Left}, {P::Right, K::D}, {P::Right, K::Right}}) {
        auto& t = wheel.add<EventTrigger>();
        t.key = key;
        DrivingControls::Pad pd = pad;
        t.onPointerDownEvent.add([c, pd] {
            if (c) c->press(pd);
        });
        t.onPointerUpEvent.add([c, pd] {
            if (c) c->release(pd);
        });
    }

    Object& pedals = ui::node("Pedals", root);
    ui::rectOf(pedals).stretch();
    // Right hand: gas at the edge, brake beside it, handbrake and nitro above them, gears further in.
    pad(pedals, {P::Gas, "Gas", "GAS", K::W, K::Up, {1, 0}, {150, 220}, {-40, 40}, kGas}, c);
    pad(pedals, {P::Brake, "Brake", "BRAKE", K::S, K::Down, {1, 0}, {150, 150}, {-210, 40}, kBrake}, c);
    pad(pedals, {P::Nitro, "Nitro", "N2O", K::N, K::None, {1, 0}, {150, 90}, {-40, 280}, kPad}, c);
    pad(pedals, {P::Handbrake, "Handbrake", "HB", K::Space, K::None, {1, 0}, {150, 90}, {-210, 210}, kPad}, c);
    pad(pedals, {P::GearUp, "GearUp", "+", K::E, K::None, {1, 0}, {90, 90}, {-380, 140}, kPad}, c);
    pad(pedals, {P::GearDown, "GearDown", "-", K::Q, K::None, {1, 0}, {90, 90}, {-380, 40}, kPad}, c);
    // Left hand, above the steering: horn and lights.
    pad(pedals, {P::Horn, "Horn", "HORN", K::H, K::None, {0, 0}, {120, 80}, {40, 330}, kPad}, c);
    pad(pedals, {P::Lights, "Lights", "LIGHTS", K::L, K::None, {0, 0}, {120, 80}, {180, 330}, kPad}, c);

    controls.buttonsGroup = buttons.ref();
    controls.wheelGroup = wheel.ref();
    controls.pedalsGroup = pedals.ref();
    return root;
}

}  // namespace hy::vehicle
