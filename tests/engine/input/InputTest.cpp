/*
 * Feeds made-up key, pointer, pad and motion events into the input module and reads them back
 * through the polling functions that game code calls. An injected event is visible at once, and
 * beginFrame() then ends the frame: it clears presses, releases and typed text but keeps what is
 * held. The module's state is global, so the fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

using namespace hy;
#include "engine/core/Errors.h"
using namespace hy::input;

namespace {
struct InputFixture : testing::Test {
    void SetUp() override {
        reset();
        // Pointer positions are converted through the window size, so it is fixed here; the
        // expected coordinates depend on 1000 x 500.
        screen::driver::setWindowSize(1000, 500);
    }
    void TearDown() override { reset(); }
};
}  // namespace

TEST_F(InputFixture, KeysAreHeldDownAndUpPerFrameAndTextIsCollected) {
    EXPECT_FALSE(keyboardUsed());
    inject::keyDown(Key::W);
    inject::text("hé");
    EXPECT_TRUE(key(Key::W));
    EXPECT_TRUE(keyDown(Key::W));
    EXPECT_TRUE(keyboardUsed());
    EXPECT_EQ(textTyped(), "hé");
    beginFrame();
    EXPECT_TRUE(key(Key::W));
    EXPECT_FALSE(keyDown(Key::W));
    EXPECT_EQ(textTyped(), "");
    inject::keyDown(Key::W);  // a second down while held is not a new press
    // The frame's own press flag was cleared by beginFrame(), so a repeated down event, such as a
    // key repeat, must not raise it again.
    EXPECT_FALSE(keyDown(Key::W));
    inject::keyUp(Key::W);
    EXPECT_TRUE(keyUp(Key::W));
    EXPECT_FALSE(key(Key::W));

    EXPECT_EQ(keyName(Key::Escape), "Esc");
}

TEST_F(InputFixture, FingersHavePhasesAndAPressAndReleaseInOneFrameShowBoth) {
    inject::pointerDown(0, {100, 100});
    ASSERT_EQ(touchCount(), 1);
    EXPECT_EQ(touch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(touch(0).position.x, 100, 0.01f);
    EXPECT_NEAR(touch(0).position.y, 100, 0.01f);
    beginFrame();
    EXPECT_EQ(touch(0).phase, TouchPhase::Stationary);
    inject::pointerMove(0, {130, 90});
    EXPECT_EQ(touch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(touch(0).deltaPosition.x, 30, 0.01f);
    // The finger also drives the mouse axis, at a tenth of its movement in pixels: 30 becomes 3.
    EXPECT_NEAR(axisRaw("Mouse X"), 3, 0.01f);
    inject::pointerDown(1, {800, 400});  // a second finger
    EXPECT_EQ(touchCount(), 2);
    EXPECT_EQ(touch(1).fingerId, 1);
    beginFrame();
    inject::pointerUp(0, {130, 90});
    EXPECT_EQ(touch(0).phase, TouchPhase::Ended);
    // A lifted finger stays listed as Ended for the rest of its frame and is dropped here. The
    // second finger then moves to index 0 but keeps fingerId 1, so a finger must be followed by
    // its id and not by its index.
    beginFrame();
    ASSERT_EQ(touchCount(), 1);
    EXPECT_EQ(touch(0).fingerId, 1);
    EXPECT_THROW(touch(3), hy::IndexError);

    // Tap within one frame: began now, ended the next frame, then gone.
    inject::pointerDown(5, {10, 10});
    inject::pointerUp(5, {10, 10});
    // Both samples are recorded at once, although the touch itself shows its end one frame late so
    // that polling code sees both phases. It has index 1 because finger 1 is still down.
    EXPECT_EQ(pointerSamples().size(), 2u);
    EXPECT_EQ(touch(1).phase, TouchPhase::Began);
    beginFrame();
    EXPECT_EQ(touch(1).phase, TouchPhase::Ended);
    beginFrame();
    EXPECT_EQ(touchCount(), 1);
}

TEST_F(InputFixture, MouseAndFingerPositionsComeBackAsSent) {
    // Injected events travel as window events (top-left origin) and come back bottom-left.
    inject::pointerDown(kMousePointer, {10, 480});
    EXPECT_TRUE(mouseButtonDown(0));
    EXPECT_NEAR(mousePosition().x, 10, 0.01f);
    EXPECT_NEAR(mousePosition().y, 480, 0.01f);
    ASSERT_EQ(pointerSamples().size(), 1u);
    EXPECT_EQ(pointerSamples()[0].id, kMousePointer);
    inject::pointerDown(7, {250, 450});
    // The mouse press above is not counted as a touch.
    ASSERT_EQ(touchCount(), 1);
    EXPECT_NEAR(touch(0).position.x, 250, 0.01f);
    EXPECT_NEAR(touch(0).position.y, 450, 0.01f);
    EXPECT_EQ(touch(0).fingerId, 0);  // the lowest free id, whatever the device calls it
}

TEST_F(InputFixture, UnderARequestedResolutionAPointIsSentToTheWindowPixelThatShowsIt) {
    // Drawn at 600 x 300 and scaled to the 1000 x 500 window, as a low graphics level draws: a button drawn at
    // (300, 100) shows at window pixel (500, 333), and a click sent there lands on it.
    screen::setResolution(600, 300, true);
    // The scale is 1000 / 600 = 5/3. Window y runs from the top, so it is (300 - 100) * 5/3 =
    // 333.3, and x is 300 * 5/3 = 500.
    const Vec2 at = screen::toWindow({300, 100});
    EXPECT_NEAR(at.x, 500, 0.01f);
    EXPECT_NEAR(at.y, 1000.f / 3, 0.01f);
    const Vec2 back = screen::fromWindow(at);
    EXPECT_NEAR(back.x, 300, 0.01f);
    EXPECT_NEAR(back.y, 100, 0.01f);
    inject::pointerDown(kMousePointer, {300, 100});
    EXPECT_NEAR(mousePosition().x, 300, 1);
    EXPECT_NEAR(mousePosition().y, 100, 1);
    screen::setFullScreen(false);
}

TEST_F(InputFixture, ReleaseAllLetsGoOfEverythingThroughUpEvents) {
    inject::keyDown(Key::Up);
    inject::pointerDown(0, {50, 50});
    inject::pointerDown(kMousePointer, {60, 60});
    inject::padButtonDown(PadButton::A);
    // Puts the presses in an earlier frame. Otherwise the finger would still show Began, as in a
    // tap, and the down samples would be listed with the releases.
    beginFrame();
    releaseAll();
    EXPECT_FALSE(key(Key::Up));
    EXPECT_TRUE(keyUp(Key::Up));
    EXPECT_FALSE(mouseButton(0));
    EXPECT_FALSE(padButton(PadButton::A));
    EXPECT_EQ(touch(0).phase, TouchPhase::Ended);
    int ups = 0;
    for (auto& s : pointerSamples()) ups += s.phase == PointerPhase::Up;
    // One release for the finger and one for the mouse; the key and the pad button leave no
    // pointer samples.
    EXPECT_EQ(ups, 2);
}

TEST_F(InputFixture, AxesSmoothKeysAndReadTheStick) {
    inject::keyDown(Key::D);
    EXPECT_EQ(axisRaw("Horizontal"), 1);
    updateAxes(0.1f);
    // The smoothed axis moves 3 units per second towards the raw value, so 0.1 s gives 0.3. A full
    // second would give more than 1 and is held at 1. The `input::` prefix is needed because `hy`
    // has its own `axis` namespace.
    EXPECT_NEAR(input::axis("Horizontal"), 0.3f, 1e-4f);
    updateAxes(1);
    EXPECT_EQ(input::axis("Horizontal"), 1);
    inject::keyUp(Key::D);
    inject::keyDown(Key::A);
    updateAxes(0.1f);  // reversing snaps through zero
    // The old value of 1 is dropped to 0 before the step of 0.3; without that the axis would read
    // 0.7 and still point the wrong way.
    EXPECT_NEAR(input::axis("Horizontal"), -0.3f, 1e-4f);
    inject::keyUp(Key::A);
    inject::padAxis(PadAxis::LeftY, 0.5f);
    EXPECT_NEAR(axisRaw("Vertical"), 0.5f, 1e-3f);
    EXPECT_TRUE(padConnected());
    inject::acceleration({0, 0, -1});
    EXPECT_NEAR(acceleration().z, -1, 1e-5f);
}
