/*
 * Clicks the same point twice, during a clip and after it, with a button on a lower canvas under
 * that point. Frames are stepped by hand at a fixed 1/60 s, so the timing does not depend on the
 * real clock.
 */
#include <gtest/gtest.h>

#include "content/scenes/ClipAnimation.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/VideoPlayer.h"
#include "engine/ui/Ui.h"

using namespace hy;

// The last intro clip stays switched on after it has played, on a canvas above the first scene's
// controls; once faded out it must let a click through to the button under it.
TEST(ClipAnimation, APlayedClipLetsAMouseClickReachTheButtonUnderIt) {
    input::reset();
    screen::driver::setWindowSize(1280, 720);
    ui::install();
    scenes::add("ClipTest", 0, [](SceneBuild&) {});
    scenes::load("ClipTest");
    auto frame = [](int n = 1) {
        for (int i = 0; i < n; ++i) runtime::frame(1.f / 60.f);
    };
    frame();

    auto& below = Object::create("Below");
    below.add<Canvas>().referenceResolution = {1280, 720};
    auto& b = ui::node("Continue", below);
    ui::rectOf(b).setAnchor({0.5f, 0.2f}, {360, 72});
    b.add<Image>();
    Button& button = b.add<Button>();
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });

    auto& above = Object::create("Clips");
    above.addWith<Canvas>([](Canvas& c) {
        c.referenceResolution = {1280, 720};
        // Puts the clip's canvas above the button's, so that the clip is what the first click
        // meets.
        c.sortingOrder = 10;
    });
    auto& clip = ui::node("Clip", above);
    ui::rectOf(clip).stretch();
    clip.add<Image>();
    clip.add<CanvasGroup>();
    auto& player = clip.add<VideoPlayer>();
    player.length = 0.5f;
    auto& logo = ui::node("Logo", clip);
    auto& anim = clip.add<content::ClipAnimation>();
    anim.player = Ref<VideoPlayer>(player);
    anim.logo = logo.ref();
    frame();

    Vec2 p = ui::rectOf(b).screenRect().center();
    auto click = [&] {
        // Press and release are both queued before the single frame that handles them.
        input::inject::pointerDown(input::kMousePointer, p);
        input::inject::pointerUp(input::kMousePointer, p);
        frame();
    };
    click();
    // Shows that the clip really covers the button; without this, the later click would prove
    // nothing.
    EXPECT_EQ(clicks, 0) << "the clip on screen takes the click";

    // 60 frames make 1 s, twice the clip's 0.5 s, which leaves time for the fade.
    frame(60);
    // The clip must still be active, or the click would get through merely because nothing lies
    // above.
    ASSERT_TRUE(clip.activeSelf());
    click();
    EXPECT_EQ(clicks, 1);

    ui::uninstall();
    runtime::shutdown();
    input::reset();
}
