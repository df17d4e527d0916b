/*
 * Starts tweens on scene objects and plain values, steps the runtime by a fixed time per frame,
 * and checks the values reached partway and at the end. Expected values follow from frames times
 * 0.05 s against each duration. Checks on finished tweens usually run a frame or so past the end,
 * so rounding in the summed time cannot leave a tween just short. The easing curves are tested
 * directly, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kits/tween/Tween.h"
#include "kits/tween/TweenAnimation.h"

using namespace hy;

namespace {
struct TweenFixture : testsupport::EmptySceneTest {
    // Tweens go first, while the scene still stands. Many callbacks here capture locals of the
    // test body by reference, and those are gone by now, so none may run again.
    void TearDown() override {
        tween::cancelAll();
        EmptySceneTest::TearDown();
    }
    // At the default step, 20 frames make one second.
    static void frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) runtime::frame(dt);
    }
};
}  // namespace

TEST(Ease, CurvesStartAtZeroAndLandOnOne) {
    // Relies on the enumerators running from 0 without gaps and on InOutBounce being the last; one
    // added after it would go unchecked.
    for (int e = 0; e <= int(tween::Ease::InOutBounce); ++e) {
        EXPECT_EQ(tween::evaluate(tween::Ease(e), 0), 0.f) << e;
        EXPECT_EQ(tween::evaluate(tween::Ease(e), 1), 1.f) << e;
        // Input past 1 is held at the end value.
        EXPECT_EQ(tween::evaluate(tween::Ease(e), 2), 1.f) << e;
    }
    EXPECT_NEAR(tween::evaluate(tween::Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(tween::evaluate(tween::Ease::OutSine, 0.5f), std::sin(kPi / 4), 1e-6f);
    // The Back curves leave the 0 to 1 range on purpose, so callers cannot assume an eased value
    // stays inside it.
    EXPECT_GT(tween::evaluate(tween::Ease::OutBack, 0.7f), 1.f);
    EXPECT_LT(tween::evaluate(tween::Ease::InBack, 0.2f), 0.f);
}

TEST_F(TweenFixture, RotateLocalLandsExactlyAndCompletesOnce) {
    Object& arm = Object::create("arm");
    int done = 0;
    tween::rotateLocal(arm, {0, 0, 80}, 1).onComplete([&] { ++done; });
    frames(10);  // 0.5 s
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 40, 0.01f);
    frames(11);
    EXPECT_LT(angleBetween(arm.transform().localRotation(), euler(0, 0, 80)), 1e-3f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween::isTweening(arm));

    // The short way round.
    tween::rotateLocal(arm, {0, 0, -90}, 1);
    // From 80 to -90 is 170 degrees the short way; half of that is 85, and 80 - 85 = -5, which
    // reads back as 355.
    frames(10);
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 355, 0.05f);
    frames(11);
}

TEST_F(TweenFixture, ScaledAndUnscaledTime) {
    Object& a = Object::create("a");
    Object& b = Object::create("b");
    tween::moveLocal(a, {10, 0, 0}, 1);
    tween::moveLocal(b, {10, 0, 0}, 1).setUnscaled();
    time::setTimeScale(0);
    frames(10);
    EXPECT_EQ(a.transform().localPosition().x, 0.f);
    EXPECT_NEAR(b.transform().localPosition().x, 5, 1e-4f);
    time::setTimeScale(0.5f);
    // Ten frames at half scale add 0.25 s to a, so 2.5 of 10. The unscaled b gets its second full
    // 0.5 s and finishes.
    frames(10);
    EXPECT_NEAR(a.transform().localPosition().x, 2.5f, 1e-4f);
    EXPECT_EQ(b.transform().localPosition().x, 10.f);
    // The scale is set globally, not on a tween, and this fixture's TearDown does not restore it.
    time::setTimeScale(1);
}

TEST_F(TweenFixture, DelaysLoopsAndPingPong) {
    std::vector<float> seen;
    float v = 0;
    int done = 0;
    // From 70 to 60 and back once, eased, after a 0.2 s delay.
    tween::value(70, 60, 0.5f, [&](float x) { v = x; })
        .setEase(tween::Ease::InOutSine)
        .setPingPong(1)
        .setDelay(0.2f)
        .onComplete([&] { ++done; });
    frames(4);
    EXPECT_EQ(v, 0.f);  // still waiting
    frames(5);          // 0.25 s into the way there
    EXPECT_NEAR(v, 65, 0.01f);
    frames(10);  // 0.25 s into the way back
    EXPECT_NEAR(v, 65, 0.01f);
    // 25 frames make 1.25 s, past the 0.2 s delay and two legs of 0.5 s. Completion fires once for
    // the whole trip, not once per leg.
    frames(6);
    EXPECT_EQ(v, 70.f);
    EXPECT_EQ(done, 1);

    // Restart loops play again from the start; -1 runs until cancelled.
    float w = 0;
    // The setter writes to a local, so this endless tween has to be cancelled before the body
    // returns.
    auto t = tween::value(0, 1, 0.2f, [&](float x) { w = x; }).setLoops(-1);
    frames(5);  // 0.25 s: a loop and a quarter
    EXPECT_NEAR(w, 0.25f, 1e-4f);
    EXPECT_TRUE(t.active());
    t.cancel();
    frames(2);
    EXPECT_NEAR(w, 0.25f, 1e-4f);
    EXPECT_EQ(tween::count(), 0);
}

TEST_F(TweenFixture, ADestroyedTargetEndsTheTweenQuietly) {
    Object& gate = Object::create("gate");
    Object& other = Object::create("other");
    bool completed = false;
    tween::move(gate, {0, 5, 0}, 1).onComplete([&] { completed = true; });
    Ref<Object> otherRef = other;
    // The last argument ties the tween to an object's life. The setter dereferences that object,
    // so it must not be called after the destroy.
    tween::value(
        0, 1, 1,
        [otherRef](float x) {
            otherRef->transform().setLocalPosition({x, 0, 0});
        },
        otherRef);
    frames(2);
    Object::destroy(gate.ref());
    Object::destroy(other.ref());
    // 1.5 s outlasts both 1 s tweens, so one that survived its target would have completed by now.
    frames(30);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tween::count(), 0);
}

TEST_F(TweenFixture, CancelByTarget) {
    Object& a = Object::create("a");
    Object& b = Object::create("b");
    int aDone = 0;
    tween::moveLocal(a, {1, 0, 0}, 1);
    tween::scale(a, {2, 2, 2}, 1).onComplete([&] { ++aDone; });
    tween::moveLocal(b, {1, 0, 0}, 1);
    frames(2);
    EXPECT_TRUE(tween::isTweening(a));
    tween::cancel(a);
    EXPECT_FALSE(tween::isTweening(a));
    EXPECT_TRUE(tween::isTweening(b));
    Vec3 held = a.transform().localPosition();
    frames(4);
    EXPECT_EQ(a.transform().localPosition(), held);
    EXPECT_EQ(aDone, 0);

    // Cancelling with completion jumps to the end and completes.
    tween::scale(a, {3, 3, 3}, 1).onComplete([&] { ++aDone; });
    frames(1);
    tween::cancel(a, true);
    EXPECT_EQ(a.transform().localScale(), Vec3(3));
    EXPECT_EQ(aDone, 1);
    // Retargeting: a new tween on the same property takes over from where the old one stood.
    tween::moveLocal(b, {-1, 0, 0}, 0.5f);
    // b stood at 0.35 after seven frames when the new tween began. The old one had 0.65 s left
    // against 0.5 s for the new, so had it kept running it would have finished last and left x at
    // 1.
    frames(30);
    EXPECT_EQ(b.transform().localPosition().x, -1.f);
}

TEST_F(TweenFixture, UiAlphaColourAndAnchoredPosition) {
    Object& panel = Object::create("panel");
    auto& group = panel.add<CanvasGroup>();
    auto& rect = panel.add<RectTransform>();
    group.alpha = 1;
    tween::alpha(panel, 0, 0.5f);
    tween::anchoredPosition(panel, {100, -50}, 0.5f).setEase(tween::Ease::OutBack);
    frames(5);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    EXPECT_GT(rect.anchoredPosition.x, 100.f);  // overshoots on the way
    frames(6);
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_EQ(rect.anchoredPosition, Vec2(100, -50));
}

TEST_F(TweenFixture, SceneTweenPlaysWhenEnabledAndAgainAfterSwitchingOff) {
    Object& button = Object::create("button");
    auto& anim = button.addWith<tween::TweenAnimation>([](tween::TweenAnimation& t) {
        t.kind = tween::TweenAnimation::Kind::Scale;
        t.useFrom = true;
        t.from = {0, 0, 0, 0};
        t.to = {1, 1, 1, 0};
        t.duration = 0.5f;
        t.delay = 0.25f;
    });
    // No frame has run and the delay is still ahead, yet the from value already shows, so the
    // button does not flash at full size.
    EXPECT_EQ(button.transform().localScale(), Vec3(0));
    frames(15);
    EXPECT_EQ(button.transform().localScale(), Vec3(1));
    EXPECT_FALSE(anim.isPlaying());
    button.setActive(false);
    button.setActive(true);
    EXPECT_EQ(button.transform().localScale(), Vec3(0));
    EXPECT_TRUE(anim.isPlaying());

    Object& pivot = Object::create("pivot");
    pivot.addWith<tween::TweenAnimation>([](tween::TweenAnimation& t) {
        t.kind = tween::TweenAnimation::Kind::ShakePosition;
        t.duration = 1;
        t.shakeStrength = 0.5f;
        t.loops = 1;
    });
    float most = 0;
    // 19 frames stop at 0.95 s, inside the 1 s shake. The peak is kept because a single sample
    // could fall near the rest position.
    for (int i = 0; i < 19; ++i) {
        runtime::frame(0.05f);
        most = std::max(most, glm::length(pivot.transform().localPosition()));
    }
    EXPECT_GT(most, 0.1f);
    EXPECT_LE(most, 0.5f + 1e-4f);
    frames(2);
    EXPECT_EQ(pivot.transform().localPosition(), Vec3(0));
}
