/*
 * Feeds made-up finger and mouse events into small canvases and checks which element gets the
 * press, drag, release, click or hover. Events are injected first and take effect in the next
 * frame(), so several injected before one frame are handled together. A frame also runs before any
 * position is read, because centre() needs laid-out rectangles. Fingers are told apart by their
 * id, and the mouse has an id of its own.
 */
#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Stick.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

using namespace hy;

namespace {
// Counts calls instead of setting a flag, so a click that fires twice is noticed too.
struct Counter {
    int n = 0;
    void bump() { ++n; }
};
}  // namespace

TEST_F(UiFixture, EachFingerReleasesTheElementItPressed) {
    auto& c = canvas();
    auto& gas = c.add<Image>();  // a full-screen backdrop that takes hits but no presses
    (void)gas;
    auto& left = ui::node("Brake", c);
    ui::rectOf(left).setAnchor({0, 0}, {200, 200}, {20, 20});
    left.add<Image>();
    auto& brake = left.add<HoldButton>();
    auto& right = ui::node("Gas", c);
    ui::rectOf(right).setAnchor({1, 0}, {200, 200}, {-20, -0.f + 20});
    right.add<Image>();
    auto& throttle = right.add<HoldButton>();
    int brakeUps = 0, gasUps = 0;
    brake.onRelease.add([&] { ++brakeUps; });
    throttle.onRelease.add([&] { ++gasUps; });
    frame();

    // Both points are taken once the frame has placed the pedals, and both fingers go down before
    // the next frame, so the two presses are routed together.
    Vec2 b = centre(brake), g = centre(throttle);
    input::inject::pointerDown(0, b);
    input::inject::pointerDown(1, g);
    frame();
    EXPECT_TRUE(brake.held());
    EXPECT_TRUE(throttle.held());
    EXPECT_EQ(ui::pressedBy(0), left.ref());
    EXPECT_EQ(ui::pressedBy(1), right.ref());

    // Finger 0 slides onto the gas pedal and lifts there: the brake gets the release, the gas stays held.
    input::inject::pointerMove(0, g + Vec2{5, 5});
    // The frame between move and release lets the slide be handled on its own, so the gas pedal
    // has a chance to take finger 0 wrongly.
    frame();
    input::inject::pointerUp(0, g + Vec2{5, 5});
    frame();
    EXPECT_FALSE(brake.held());
    EXPECT_EQ(brakeUps, 1);
    EXPECT_TRUE(throttle.held());
    EXPECT_EQ(gasUps, 0);

    input::inject::pointerUp(1, g);
    frame();
    EXPECT_FALSE(throttle.held());
    EXPECT_EQ(gasUps, 1);

    // Switching a held control off releases it.
    input::inject::pointerDown(2, b);
    frame();
    EXPECT_TRUE(brake.held());
    // The release arrives inside setActive(), with no frame in between. The later lift of finger 2
    // must not report it again, so the count stays at 2.
    left.setActive(false);
    EXPECT_EQ(brakeUps, 2);
    input::inject::pointerUp(2, b);
    frame();
    EXPECT_EQ(brakeUps, 2);
}

TEST_F(UiFixture, AClickNeedsTheReleaseOverThePressedButtonAndPressAndReleaseInOneFrameCount) {
    auto& c = canvas();
    // The buttons are 200 wide and centred 150 to each side of the middle, so they leave a gap of
    // 100 and no point lies on both.
    Button& a = button(c, "A", {0.5f, 0.5f}, {-150, 0});
    Button& b = button(c, "B", {0.5f, 0.5f}, {150, 0});
    Counter ca, cb;
    a.onClick.add([&] { ca.bump(); });
    b.onClick.add([&] { cb.bump(); });
    frame();
    input::inject::pointerDown(0, centre(a));
    frame();
    EXPECT_EQ(a.state(), Selectable::State::Pressed);
    // Move and release fall into one frame. Neither button may click: A was pressed but not
    // released on, B was released on but not pressed.
    input::inject::pointerMove(0, centre(b));
    input::inject::pointerUp(0, centre(b));
    frame();
    EXPECT_EQ(ca.n, 0);
    EXPECT_EQ(cb.n, 0);
    EXPECT_EQ(a.state(), Selectable::State::Normal);

    // Down and up between two frames, with the mouse.
    input::inject::pointerDown(input::kMousePointer, centre(b));
    input::inject::pointerUp(input::kMousePointer, centre(b));
    frame();
    EXPECT_EQ(cb.n, 1);

    // A disabled button takes the press (nothing behind it fires) but does not click.
    b.interactable = false;
    // The count stays at the 1 left by the mouse click above.
    tap(centre(b));
    EXPECT_EQ(cb.n, 1);
    EXPECT_EQ(b.state(), Selectable::State::Disabled);
}

TEST_F(UiFixture, SliderToggleAndStickFollowTheFinger) {
    auto& c = canvas();
    c.get<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    auto& s = element(c, "Slider", {0.5f, 0.5f}, {400, 40}, {0, 200});
    s.add<Image>();
    auto& fill = ui::node("Fill", s);
    fill.add<Image>();
    Slider& slider = s.addWith<Slider>([&](Slider& sl) {
        sl.fillRect = fill.get<RectTransform>();
        sl.minValue = 0;
        sl.maxValue = 10;
    });
    // Starts outside the slider's range of 0 to 10, so a callback that did not run cannot look
    // like a valid value.
    float changed = -1;
    slider.onValueChanged.add([&](float v) { changed = v; });
    auto& t = element(c, "Toggle", {0.5f, 0.5f}, {60, 60}, {0, 100});
    t.add<Image>();
    Toggle& toggle = t.add<Toggle>();
    auto& pad = element(c, "Stick", {0, 0}, {200, 200}, {100, 100});
    pad.add<Image>();
    auto& knob = element(pad, "Knob", {0.5f, 0.5f}, {60, 60});
    Stick& stick = pad.addWith<Stick>([&](Stick& st) {
        st.handle = knob.get<RectTransform>();
        st.range = 50;
    });
    frame();

    Rect sr = ui::rectOf(s).screenRect();
    // Pressing alone sets the value, without a drag: a quarter of the way along 0 to 10 is 2.5.
    input::inject::pointerDown(0, {sr.x + sr.width * 0.25f, sr.center().y});
    frame();
    EXPECT_NEAR(slider.value(), 2.5f, 0.01f);
    // The slider is 40 high, so 30 above its centre is 10 beyond its edge. The drag keeps working
    // there, and only x counts: 0.8 of the range is 8.
    input::inject::pointerMove(0, {sr.x + sr.width * 0.8f, sr.center().y + 30});
    frame();
    EXPECT_NEAR(slider.value(), 8, 0.01f);
    EXPECT_NEAR(changed, 8, 0.01f);
    input::inject::pointerUp(0, {sr.x + sr.width * 0.8f, sr.center().y + 30});
    frame();
    // The fill covers the same share of the 400-wide slider as the value does of its range: 0.8 ×
    // 400 = 320.
    EXPECT_NEAR(ui::rectOf(fill).screenRect().width, 320, 0.5f);

    tap(centre(toggle));
    EXPECT_TRUE(toggle.isOn);
    tap(centre(toggle));
    EXPECT_FALSE(toggle.isOn);

    Vec2 sc = centre(stick);
    input::inject::pointerDown(3, sc);
    frame();
    input::inject::pointerMove(3, sc + Vec2{200, 0});  // past the range: clamped to full right
    frame();
    EXPECT_NEAR(stick.horizontal(), 1, 1e-3f);
    EXPECT_NEAR(stick.vertical(), 0, 1e-3f);
    // The finger is 200 away, but the knob stops at the range of 50, while the reported value is
    // that distance divided by the range, 1.
    EXPECT_NEAR(ui::rectOf(knob).screenRect().center().x, sc.x + 50, 0.5f);
    input::inject::pointerUp(3, sc + Vec2{200, 0});
    frame();
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(stick.value(), Vec2(0, 0));
}

TEST_F(UiFixture, TheStickKnobShowsTheKeysDirectionUntilAFingerTakesIt) {
    auto& c = canvas();
    c.get<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    auto& pad = element(c, "Stick", {0, 0}, {200, 200}, {100, 100});
    pad.add<Image>();
    auto& knob = element(pad, "Knob", {0.5f, 0.5f}, {60, 60}, {4, -2});  // rests a little off the centre
    Stick& stick = pad.addWith<Stick>([&](Stick& st) {
        st.handle = knob.get<RectTransform>();
        st.range = 50;
    });
    auto knobAt = [&] { return ui::rectOf(knob).screenRect().center(); };
    frame();
    // The knob rests at (4, -2) from the pad's centre, so the expected offsets are measured from
    // here; measuring from the centre would miss by 4 and 2 pixels.
    const Vec2 rest = knobAt();
    // The keys (1, -1) have length √2, and the knob may go no further than 50 in any direction, so
    // each axis gets 0.7071 × 50, about 35.4.
    const float d = std::sqrt(0.5f) * 50;
    struct Case {
        Vec2 keys, knobOffset;
    };
    for (auto [keys, offset] : {Case{{0, 1}, {0, 50}}, Case{{-1, 0}, {-50, 0}}, Case{{1, -1}, {d, -d}}}) {
        stick.showDirection(keys);
        frame();
        EXPECT_NEAR(knobAt().x, rest.x + offset.x, 0.5f) << keys.x << "," << keys.y;
        EXPECT_NEAR(knobAt().y, rest.y + offset.y, 0.5f) << keys.x << "," << keys.y;
        EXPECT_EQ(stick.value(), Vec2(0, 0));  // the keys do their own work: the stick's value is the finger's
    }
    stick.showDirection({0, 0});  // the keys let go: it springs back
    frame();
    EXPECT_EQ(knobAt(), rest);

    // A finger takes the knob from the keys and drags it as usual; back at rest when it lets go.
    stick.showDirection({0, 1});
    frame();
    Vec2 sc = centre(stick);
    input::inject::pointerDown(2, sc);
    frame();
    input::inject::pointerMove(2, sc + Vec2{200, 0});
    frame();
    stick.showDirection({0, 1});  // ignored while held
    frame();
    EXPECT_NEAR(stick.horizontal(), 1, 1e-3f);
    // The finger's pull to the right wins. Had the upward key been obeyed, y would be 50 above the
    // rest position.
    EXPECT_NEAR(knobAt().x, rest.x + 50, 0.5f);
    EXPECT_NEAR(knobAt().y, rest.y, 0.5f);
    input::inject::pointerUp(2, sc + Vec2{200, 0});
    frame();
    EXPECT_EQ(knobAt(), rest);
}

TEST_F(UiFixture, ADragInAScrollViewTakesThePressFromTheButtonAndScrollsWithInertia) {
    // Content 1200 high in a view of 300 leaves 900 to scroll. The normalized position is 1 at the
    // top and falls towards 0 at the bottom.
    auto& sv = verticalList(canvas(), "View", {400, 300}, 1200);
    auto& content = sv.content->object();
    Button& inside = button(content, "Item", {0.5f, 1}, {0, -100});
    Counter clicks;
    inside.onClick.add([&] { clicks.bump(); });
    // Its top edge lies 1000 below the top of the content, far beyond the 300 that the view shows.
    Button& far = button(content, "FarItem", {0.5f, 1}, {0, -1000});
    frame();
    EXPECT_NEAR(sv.verticalNormalizedPosition(), 1, 1e-3f);
    EXPECT_FALSE(ui::isTappable(far.object()));  // clipped by the view's mask
    EXPECT_TRUE(ui::isTappable(inside.object()));

    Vec2 p = centre(inside);
    input::inject::pointerDown(0, p);
    frame();
    EXPECT_TRUE(inside.isPressed());
    // Ten steps of 30 give a drag of 300 upwards, spread over frames so that the view can build up
    // the speed it glides with after the release.
    for (int i = 1; i <= 10; ++i) {
        input::inject::pointerMove(0, p + Vec2{0, float(i) * 30});
        frame();
    }
    EXPECT_FALSE(inside.isPressed());
    input::inject::pointerUp(0, p + Vec2{0, 300});
    frame();
    EXPECT_EQ(clicks.n, 0);
    float afterDrag = sv.verticalNormalizedPosition();
    EXPECT_LT(afterDrag, 1);
    frame(10);
    EXPECT_LT(sv.verticalNormalizedPosition(), afterDrag);  // still gliding
    // Enough frames for the glide to end; the velocity must then be exactly zero, not just small.
    frame(300);
    EXPECT_GE(sv.verticalNormalizedPosition(), -1e-3f);  // came to rest inside
    EXPECT_EQ(sv.velocity(), Vec2(0, 0));
}

TEST_F(UiFixture, ThePointerEntersAndLeavesTheElementsUnderItFromTheElementUp) {
    auto& c = canvas();
    auto& card = element(c, "Card", {0.5f, 0.5f}, {600, 300});
    card.add<Image>();
    auto& cardHover = card.add<EventTrigger>();
    Button& buy = button(card, "Buy", {0.5f, 0.5f}, {150, 0});
    auto& buyHover = buy.object().add<EventTrigger>();
    std::string log;
    cardHover.onPointerEnterEvent.add([&] { log += "+card "; });
    cardHover.onPointerExitEvent.add([&] { log += "-card "; });
    buyHover.onPointerEnterEvent.add([&] { log += "+buy "; });
    buyHover.onPointerExitEvent.add([&] { log += "-buy "; });
    frame();
    EXPECT_EQ(log, "") << "the mouse has not been over the window";

    // The button is centred 150 right of the card's middle, so 300 to its left is still on the
    // 600-wide card but clear of the 200-wide button. These are fixed screen points and do not
    // follow the button when it moves later.
    const Vec2 onBuy = centre(buy), onCard = centre(buy) - Vec2{300, 0}, off = {20, 20};
    input::inject::pointerMove(input::kMousePointer, onBuy);
    frame();
    // The innermost element is entered first, then its parent; leaving keeps the same order.
    EXPECT_EQ(log, "+buy +card ");
    EXPECT_EQ(buy.state(), Selectable::State::Highlighted);
    frame(3);
    EXPECT_EQ(log, "+buy +card ") << "a still mouse enters nothing again";

    log.clear();
    input::inject::pointerMove(input::kMousePointer, onCard);
    frame();
    EXPECT_EQ(log, "-buy ") << "still over the card";
    EXPECT_EQ(buy.state(), Selectable::State::Normal);

    // The button moves under the still mouse: the pointer follows the layout the frame ends with.
    log.clear();
    ui::rectOf(buy.object()).anchoredPosition = {-150, 0};
    frame(2);
    EXPECT_EQ(log, "+buy ");

    log.clear();
    input::inject::pointerMove(input::kMousePointer, off);
    frame();
    EXPECT_EQ(log, "-buy -card ");

    // A finger is over what it touches while it touches.
    log.clear();
    input::inject::pointerDown(3, onBuy);
    // The button has moved to the card's left half by now, so its old spot holds only the card and
    // no "+buy" appears.
    frame();
    EXPECT_EQ(log, "+card ");
    input::inject::pointerUp(3, onBuy);
    frame();
    // Lifting the finger ends its hover, unlike the mouse, which stays over an element without
    // pressing.
    EXPECT_EQ(log, "+card -card ");
}
