#include "kits/vehicle/DrivingControlsUi.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "kits/vehicle/DrivingControls.h"

namespace hy::vehicle {

namespace {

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

/// Presses and releases `pad` from pointer presses on `node` and from `key`, without a button of its own.
void listenForPad(Object& node, Ref<DrivingControls> c, DrivingControls::Pad pad, input::Key key) {
    auto& t = node.add<EventTrigger>();
    t.key = key;
    t.onPointerDownEvent.add([c, pad] {
        if (c) c->press(pad);
    });
    t.onPointerUpEvent.add([c, pad] {
        if (c) c->release(pad);
    });
}

void bindPad(Object& node, Ref<DrivingControls> c, DrivingControls::Pad pad, input::Key key, input::Key alt) {
    Ref<HoldButton> existing = node.get<HoldButton>();
    if (!existing && node.get<Selectable>()) {
        // Another kind of control already sits there: listen to its presses without a second one.
        listenForPad(node, c, pad, key);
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
    // A second key on the same pad (arrows beside WASD).
    if (alt != input::Key::None) listenForPad(node, c, pad, alt);
}

Object& pad(Object& parent, const PadSpec& s, Ref<DrivingControls> c, const DrivingControlsLook& look) {
    Object& o = ui::node(s.name, parent);
    ui::rectOf(o).setAnchor(s.anchor, s.size, s.offset);
    auto& img = o.add<Image>();
    img.color = s.color;
    img.cornerRadius = std::min(look.cornerRadius, std::min(s.size.x, s.size.y) * 0.5f);
    img.outlineWidth = 2;
    img.outlineColor = look.edge;
    Object& t = ui::node(std::string(s.name) + "Label", o);
    ui::rectOf(t).stretch(6, 4, 6, 4);
    auto& txt = t.add<Text>();
    txt.text = s.label;
    txt.font = look.font;
    txt.fontSize = look.labelSize;
    txt.resizeTextForBestFit = true;
    txt.resizeTextMinSize = 12;
    txt.resizeTextMaxSize = look.labelSize * 1.6f;
    txt.color = look.label;
    txt.alignment = TextAnchor::MiddleCenter;
    txt.raycastTarget = false;
    bindPad(o, c, s.pad, s.key, s.altKey);
    return o;
}
}  // namespace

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

Object& buildDrivingControls(Object& parent, const DrivingControlsLook& look) {
    using K = input::Key;
    using P = DrivingControls;
    Object& root = ui::node("DrivingControls", parent);
    ui::rectOf(root).stretch();
    auto& controls = root.add<DrivingControls>();
    Ref<DrivingControls> c(&controls);
    const float m = look.margin, in = look.leftInset;
    const Vec2 bl{0, 0}, br{1, 0};
    // Everything above the bottom strip (216 of 720) stays within 288 units of its edge, which keeps it
    // out of the middle even at 4:3.

    // Left hand: two big steering pads from the inset, or a wheel in their place.
    Object& buttons = ui::node("SteerButtons", root);
    ui::rectOf(buttons).stretch();
    pad(buttons, {P::Left, "Left", "\u25C0", K::A, K::Left, bl, {120, 150}, {in, m}, look.face}, c, look);
    pad(buttons, {P::Right, "Right", "\u25B6", K::D, K::Right, bl, {120, 150}, {in + 132, m}, look.face}, c, look);

    Object& wheel = ui::node("SteeringWheel", root);
    ui::rectOf(wheel).setAnchor(bl, {186, 186}, {in + 33, m - 6});
    auto& wimg = wheel.add<Image>();
    wimg.color = look.face;
    wimg.cornerRadius = 93;
    wimg.outlineWidth = 16;
    wimg.outlineColor = look.label.withAlpha(0.85f);
    Object& spoke = ui::node("Spoke", wheel);
    ui::rectOf(spoke).setAnchor({0.5f, 0.5f}, {22, 150}, {0, 0});
    auto& simg = spoke.add<Image>();
    simg.color = look.label.withAlpha(0.85f);
    simg.cornerRadius = 11;
    simg.raycastTarget = false;
    Object& mark = ui::node("TopMark", wheel);
    ui::rectOf(mark).setAnchor({0.5f, 1}, {26, 18}, {0, -2});
    auto& mimg = mark.add<Image>();
    mimg.color = look.boost;
    mimg.cornerRadius = 6;
    mimg.raycastTarget = false;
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
    // Right hand: gas in the corner, brake beside it, handbrake and nitro above them.
    pad(pedals, {P::Gas, "Gas", "GAS", K::W, K::Up, br, {140, 220}, {-m, m}, look.gas}, c, look);
    pad(pedals, {P::Brake, "Brake", "BRAKE", K::S, K::Down, br, {150, 150}, {-m - 156, m}, look.brake}, c, look);
    pad(pedals,
        {P::Handbrake, "Handbrake", "HAND\nBRAKE", K::Space, K::None, br, {114, 92}, {-m - 146, m + 236}, look.face}, c,
        look);
    pad(pedals, {P::Nitro, "Nitro", "NITRO", K::N, K::None, br, {140, 92}, {-m, m + 236}, look.boost}, c, look);
    // Bottom left, beside the steering: horn and lights (the top left corner is the minimap's).
    pad(pedals, {P::Horn, "Horn", "HORN", K::H, K::None, bl, {112, 84}, {m, m}, look.face}, c, look);
    pad(pedals, {P::Lights, "Lights", "LIGHTS", K::L, K::None, bl, {112, 84}, {m, m + 96}, look.face}, c, look);

    Object& gears = ui::node("Gears", root);
    ui::rectOf(gears).stretch();
    pad(gears, {P::GearUp, "GearUp", "+", K::X, K::None, br, {80, 70}, {-m - 316, m + 80}, look.face}, c, look);
    pad(gears, {P::GearDown, "GearDown", "\u2212", K::Z, K::None, br, {80, 70}, {-m - 316, m}, look.face}, c, look);

    controls.buttonsGroup = buttons.ref();
    controls.wheelGroup = wheel.ref();
    controls.pedalsGroup = pedals.ref();
    controls.gearGroup = gears.ref();
    return root;
}

}  // namespace hy::vehicle
