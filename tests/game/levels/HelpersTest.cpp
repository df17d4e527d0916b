// The scene helpers that animate panels, texts and cameras, fade textures and highlight what a ray meets.
#include "../../engine/ui/UiFixture.h"
#include "../levels/LevelsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/helpers/HintNearby.h"
#include "game/levels/helpers/TextureEffects.h"
#include "game/levels/helpers/UiAnimation.h"
#include "game/vehicles/TruckController.h"
#include "kits/tween/TweenAnimation.h"

namespace helpers_test {

using namespace hy;

// Runs the helper components in small scenes built in code, then checks what they leave on
// materials, panels, texts and cameras as time advances. Trigger and drag handlers are called
// directly, while fades, typing and shakes progress through seconds() or runtime::frame(). Objects
// from shown() carry both a collider and a renderer, so a ray can meet them and their material can
// be compared by identity. The fixture installs physics after the base set-up. The gradient test
// at the end uses the UI fixture instead and reads vertex colours back from a built draw list.
struct Helpers : levels_test::Levels {
    void SetUp() override {
        Levels::SetUp();
        physics::install();
    }
    static Object& shown(const std::string& name, Vec3 at, std::shared_ptr<Material> m) {
        Object& o = Object::create(name);
        o.transform().setPosition(at);
        o.add<BoxCollider>().size = {1, 1, 1};
        o.add<MeshRenderer>().setSharedMaterial(std::move(m));
        return o;
    }
};

TEST_F(Helpers, AFadeAreaFadesWhileThePlayerStandsInItAndShowsItsOwnAgainWhenLeft) {
    auto own = Texture::create(2, 2, Color(0, 0, 0, 1));
    auto target = Texture::create(2, 2, Color(1, 1, 1, 1));
    auto m = Material::create("Sign", ShaderKind::Lit);
    m->setMainTexture(own);
    Object& sign = shown("Sign", {0, 0, 0}, m);
    auto& fade = sign.addWith<CStwo>([&](CStwo& c) { c.targetTexture = target; });
    Object& player = Object::create("Player");
    player.tag = "Player";
    auto& body = player.add<BoxCollider>();
    seconds(0.1f);
    // Looks the texture up anew on each call, because the fade changes what the material shows.
    // Comparing the result with own tests which texture is assigned, not its pixels, so an
    // equal-looking copy would fail.
    auto shownNow = [&] { return sign.get<MeshRenderer>()->material()->mainTexture(); };

    fade.onTriggerEnter(body);
    // Red runs from 0 in own to 1 in the target, so 2.5 s of a 5 s fade gives about 0.5. The band
    // of 0.3 to 0.7 leaves room for how time is stepped.
    seconds(2.5f);
    const float half = shownNow()->getPixel(0, 0).r;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f) << "half way through a 5 s fade";
    fade.onTriggerExit(body);
    EXPECT_EQ(shownNow(), own) << "leaving shows its own texture at once";
    fade.onTriggerEnter(body);
    // The second entry has to begin a whole new fade, and 6 s carries it past its 5 s. No exit is
    // called this time, so isInTrigger must have been cleared by the fade finishing.
    seconds(6);
    EXPECT_NEAR(shownNow()->getPixel(1, 1).r, 1, 0.02f) << "the fade ends on the target and stays";
    EXPECT_FALSE(fade.isInTrigger);

    // A target of another size is read inside itself.
    auto small = Texture::create(1, 1, Color(1, 0, 0, 1));
    // The result takes the size of the first texture. Pixel (1, 1) lies outside the 1 by 1 target,
    // yet must come out fully red: t = 2 counts as 1, so nothing of the black texture remains.
    auto mixed = CStwo::LerpTexture(*own, *small, 2);
    EXPECT_EQ(mixed->width(), 2);
    EXPECT_FLOAT_EQ(mixed->getPixel(1, 1).r, 1) << "t is clamped to 1";
}

// The hook-up hint shows only after its delay, only near the trailer, and no more once it is coupled.
TEST_F(Helpers, TheHookUpHintShowsOnlyNearTheTrailerUntilItIsCoupled) {
    GameManager& gm = makeHub();
    Object& truck = Object::create("Truck");
    Object& cab = Object::create("Cab");
    // The trailer object starts hidden. Its being active is what the hint takes as coupled, so the
    // test couples and uncouples with setActive alone.
    TruckController& tc = cab.addWith<TruckController>([&](TruckController& t) { t.Trailer = panel("Trailer"); });
    TruckController::instance = Ref<TruckController>(tc);
    gm.Player = truck.ref();
    Ref<Object> hint = panel("Hint");
    Object& hook = Object::create("HookUp");
    hook.addWith<HintNearby>([&](HintNearby& h) { h.hint = hint; });
    truck.transform().setPosition({0, 0, 20});
    // The two waits place the delay between 8 s and 9.5 s. The truck already stands at a distance
    // of 20, which counts as near, so only the delay can be holding the hint back.
    seconds(8);
    EXPECT_FALSE(hint->activeSelf()) << "not before its delay";
    seconds(1.5f);
    EXPECT_TRUE(hint->activeSelf()) << "backing up to the trailer";
    truck.transform().setPosition({0, 0, 300});
    seconds(0.1f);
    EXPECT_FALSE(hint->activeSelf()) << "driven away from the trailer";
    truck.transform().setPosition({5, 0, 5});
    seconds(0.1f);
    EXPECT_TRUE(hint->activeSelf());
    tc.Trailer->setActive(true);
    seconds(0.1f);
    EXPECT_FALSE(hint->activeSelf()) << "coupled";
    tc.Trailer->setActive(false);
    seconds(0.1f);
    // No frame runs between switching the hook-up object off and the check, so a hint still on
    // show has to be hidden by the deactivation itself. The trailer was hidden again first, to
    // take coupling away as a reason for hiding it.
    hook.setActive(false);
    EXPECT_FALSE(hint->activeSelf()) << "the hook-up done and its mark gone";
}

TEST_F(Helpers, TheRayHighlightsWhatItMeetsAndGivesTheLastOneItsOwnBack) {
    auto glow = Material::create("Highlight", ShaderKind::Unlit);
    auto ownA = Material::create("A", ShaderKind::Lit), ownB = Material::create("B", ShaderKind::Lit);
    // A stands straight ahead of the unrotated eye on +z and B on +x, so a yaw of 90 degrees moves
    // the ray from one to the other, and 180 degrees points it at nothing.
    Object& a = shown("A", {0, 0, 10}, ownA);
    Object& b = shown("B", {10, 0, 0}, ownB);
    Object& eye = Object::create("Eye");
    auto& view = eye.addWith<ViewVisibility>([&](ViewVisibility& v) {
        v.newMaterial = glow;
        v.startRaycasting = true;
    });
    seconds(0.1f);
    EXPECT_EQ(ViewVisibility::instance.get(), &view);
    EXPECT_EQ(a.get<MeshRenderer>()->sharedMaterial(), glow);
    eye.transform().setRotation(euler(0, 90, 0));
    seconds(0.1f);
    EXPECT_EQ(b.get<MeshRenderer>()->sharedMaterial(), glow);
    EXPECT_EQ(a.get<MeshRenderer>()->sharedMaterial(), glow) << "a ray moved straight on leaves the first lit";
    eye.transform().setRotation(euler(0, 180, 0));
    seconds(0.1f);
    // It is the miss that gives a material back. B was the last object met, so B gets ownB again.
    EXPECT_EQ(b.get<MeshRenderer>()->sharedMaterial(), ownB) << "only the last one is given back";
}

TEST_F(Helpers, APanelFadesInSmoothlyAndAgainEachTimeItIsShown) {
    Object& panel = Object::create("Panel");
    // The panel is hidden while its animator is added and configured, so the fade begins with the
    // setActive(true) below. The alpha of 0 is checked before a frame runs, which means that
    // showing the panel clears it at once.
    panel.setActive(false);
    auto& group = panel.add<CanvasGroup>();
    panel.addWith<CanvasGroupAnimator>([](CanvasGroupAnimator& a) {
        a.delay = 0.5f;
        a.duration = 1;
    });
    panel.setActive(true);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    // With a delay of 0.5 s and a duration of 1 s, the fade is half done at 1.0 s and over at 1.5
    // s. The second wait ends at 2.0 s, past that end.
    seconds(1.0f);
    EXPECT_GT(group.alpha, 0.1f);
    EXPECT_LT(group.alpha, 0.9f);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_FLOAT_EQ(group.alpha, 0) << "shown again, it starts from clear";
}

TEST_F(Helpers, ATextIsTypedOutOverItsTime) {
    struct Case {
        std::string text;
        float at;
        size_t shown;
    } cases[] = {{"Deliver the crates", 0.5f, 9}, {"", 0.5f, 0}};
    for (const Case& k : cases) {
        Object& o = Object::create("Typed");
        auto& t = o.add<Text>();
        o.addWith<GradualTextDisplay>([&](GradualTextDisplay& g) {
            g.targetText = k.text;
            g.revealDuration = 1;
        });
        // After 0.5 s of a 1 s reveal, 9 of the 18 characters should stand, give or take one for
        // frame steps. The empty text has nothing to reveal and must simply stay empty.
        seconds(k.at);
        EXPECT_NEAR(double(t.text.size()), double(k.shown), 1.0) << k.text;
        seconds(1);
        EXPECT_EQ(t.text, k.text);
    }
}

TEST_F(Helpers, ACameraShakesEachTimeButPunchesItsViewOncePerCooldown) {
    Object& o = Object::create("Cam");
    auto& cam = o.add<Camera>();
    cam.fieldOfView = 60;
    auto& shake = o.add<CameraShakeEffect>();
    seconds(0.1f);
    // Keeps the peak over both loops, since the view has already returned when the checks run. The
    // second shake comes 0.2 s after the first, inside the cooldown. A second punch stacked on the
    // first could exceed 62, and the 60 frames after it give the view 1.2 s to settle.
    float widest = 0;
    shake.ShakeCamera();
    for (int i = 0; i < 10; ++i) {
        runtime::frame(0.02f);
        widest = std::max(widest, cam.fieldOfView);
    }
    shake.ShakeCamera();
    for (int i = 0; i < 60; ++i) {
        runtime::frame(0.02f);
        widest = std::max(widest, cam.fieldOfView);
    }
    EXPECT_NEAR(widest, 62, 0.05f) << "one punch of 2 degrees, not two";
    EXPECT_NEAR(cam.fieldOfView, 60, 0.01f) << "and back";
}

namespace {
/// Places its camera anew after every frame, as a driving camera does.
struct CameraRig : Component {
    Vec3 at{3, 2, -8};
    float fov = 55;
    // Writes absolute values late in the frame, so an effect that only changed the pose earlier
    // would be overwritten before it could be seen.
    void onLateUpdate() override {
        transform().setPosition(at);
        object().get<Camera>()->fieldOfView = fov;
    }
};
}  // namespace

TEST_F(Helpers, AShakeShowsOnACameraThatARigPlacesEveryFrameAndLeavesItWhereTheRigPutsIt) {
    Object& o = Object::create("Cam");
    o.add<Camera>();
    auto& rig = o.add<CameraRig>();
    auto& shake = o.add<CameraShakeEffect>();
    seconds(0.1f);
    shake.ShakeCamera();
    float farthest = 0, widest = 0;
    for (int i = 0; i < 20; ++i) {
        runtime::frame(0.02f);
        farthest = std::max(farthest, glm::length(o.transform().position() - rig.at));
        widest = std::max(widest, o.get<Camera>()->fieldOfView);
    }
    EXPECT_GT(farthest, 0.05f) << "the shake shows over the rig's pose";
    // The offset may not exceed shakeIntensity; the small allowance covers float rounding. The
    // view starts from the rig's 55, so a peak above 56.5 shows most of the 2 degree punch.
    EXPECT_LE(farthest, shake.shakeIntensity + 1e-4f);
    EXPECT_GT(widest, 56.5f) << "and so does the punch over its view";
    rig.at = {10, 2, -8};  // the rig moves on while the shake dies away
    seconds(1.5f);
    // The camera must end at the rig's new x of 10. An effect that put back the position it found
    // when the shake began would leave it near x = 3.
    EXPECT_LT(glm::length(o.transform().position() - rig.at), 1e-5f);
    EXPECT_NEAR(o.get<Camera>()->fieldOfView, 55, 1e-4f);
}

TEST_F(Helpers, ADraggedCameraOrbitsItsTargetAndOneWithoutATargetStaysStill) {
    Object& target = Object::create("Target");
    Object& cam = Object::create("Cam");
    cam.transform().setPosition({0, 2, -10});
    auto& drag = cam.addWith<FreeCameraDrag>([&](FreeCameraDrag& d) { d.target = target.ref(); });
    seconds(0.1f);
    PointerEvent e;
    e.position = {100, 100};
    drag.onBeginDrag(e);
    e.position = {160, 100};
    drag.onDrag(e);
    const Vec3 p = cam.transform().position();
    // The target sits at the origin, so the length of the position is the orbit radius, about 10.2
    // here. The drag is 60 pixels, purely sideways.
    EXPECT_NEAR(glm::length(p), glm::length(Vec3(0, 2, -10)), 1e-3f) << "same distance from the target";
    EXPECT_GT(std::fabs(p.x), 1) << "moved round it";

    // The count is cleared beforehand so that exactly one error can be put down to the missing
    // target, and cleared afterwards so that this expected error is not left in the log's count.
    log::resetErrorCount();
    Object& lone = Object::create("Lone");
    auto& stray = lone.add<FreeCameraDrag>();
    seconds(0.1f);
    EXPECT_EQ(log::errorCount(), 1);
    EXPECT_FALSE(stray.enabled());
    log::resetErrorCount();
}

TEST_F(Helpers, ButtonsAreRevealedOneAfterAnother) {
    Object& row = Object::create("Row");
    std::vector<Ref<tween::TweenAnimation>> buttons;
    for (int i = 0; i < 4; ++i) {
        Object& b = Object::create("Button" + std::to_string(i), &row);
        buttons.push_back(Ref<tween::TweenAnimation>(b.add<tween::TweenAnimation>()));
    }
    for (bool pairs : {false, true}) {
        auto& v = row.addWith<VelvinScript>([&](VelvinScript& s) {
            s.Buttons = buttons;
            s.delayFactor = 0.2f;
            s.initialDelay = 0.5f;
            s.duplicateButtons = pairs;
        });
        seconds(0.1f);
        EXPECT_FALSE(buttons[0]->object().activeSelf()) << "hidden until the reveal";
        // One by one, the button at index 3 waits 3 × 0.2 = 0.6 s. In pairs its delay is only 0.4
        // s.
        EXPECT_FLOAT_EQ(buttons[3]->delay, pairs ? 0.4f : 0.6f);
        // The checks fall at 0.1 s and 0.7 s, on either side of the 0.5 s initial delay.
        seconds(0.6f);
        EXPECT_TRUE(buttons[0]->object().activeSelf());
        EXPECT_EQ(buttons[1]->object().activeSelf(), !pairs) << "of a pair only the first shows";
        // Removes this revealer and lets time run before the next pass adds another, so that two
        // of them do not drive the same buttons.
        Object::destroy(&v);
        seconds(0.1f);
    }
}

}  // namespace helpers_test

namespace gradient_test {

using namespace hy;
using Rgba = Gradient1::Rgba;

TEST_F(UiFixture, AGradientColoursAGraphicFromItsBottomToItsTopOrItsLeftToItsRight) {
    auto& c = canvas();
    // Keeps one canvas unit equal to one pixel, so vertex positions run over 0..200 and 0..100 and
    // can be divided by the panel's size below.
    c.get<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    auto& group = c.add<CanvasGroup>();
    auto& o = element(c, "Panel", {0, 0}, {200, 100}, {0, 0});  // 0..200 × 0..100
    o.add<Image>().color = Color(1, 0, 0, 1);                   // replaced, not tinted
    auto& g = o.add<Gradient1>();
    g.Color1 = {255, 255, 255, 255};
    g.Color2 = {0, 0, 0, 255};
    g.Color3 = {10, 200, 30, 255};
    g.Color4 = {250, 100, 0, 128};
    // colourBool chooses the pair of colours: true takes Color1 for the high end and Color2 for
    // the low, false takes Color3 and Color4. The group's alpha then scales the result, rounded:
    // 255 × 0.5 = 127.5 becomes 128.
    struct Case {
        bool horizontal, colourBool;
        float groupAlpha;
        Rgba low, high;  ///< at the bottom (left) and the top (right)
    } cases[] = {
        {false, true, 1, {0, 0, 0, 255}, {255, 255, 255, 255}},
        {true, false, 1, {250, 100, 0, 128}, {10, 200, 30, 255}},
        {false, true, 0.5f, {0, 0, 0, 128}, {255, 255, 255, 128}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.horizontal << k.colourBool << k.groupAlpha);
        g.Horizontal = k.horizontal;
        g.colourBool = k.colourBool;
        group.alpha = k.groupAlpha;
        frame();
        const auto& d = ui::buildDrawList();
        ASSERT_EQ(d.vertices.size(), 4u);
        for (const auto& v : d.vertices) {
            const float along = k.horizontal ? v.position.x / 200 : v.position.y / 100;
            // Each vertex must lie at one end of the gradient, so exact end colours can be
            // expected without blending.
            ASSERT_TRUE(along < 0.01f || along > 0.99f);
            EXPECT_EQ(Gradient1::of(Color(v.color.x, v.color.y, v.color.z, v.color.w)), along < 0.5f ? k.low : k.high);
        }
    }
    // In between, each channel is cut to an integer; past the ends it keeps the end's colour.
    EXPECT_EQ(Gradient1::lerp({0, 0, 0, 255}, {255, 255, 255, 255}, 0.5f), (Rgba{127, 127, 127, 255}));
    // Red falls while blue rises, and both meet at 127.5, which is cut to 127 in either direction.
    EXPECT_EQ(Gradient1::lerp({255, 0, 0, 255}, {0, 0, 255, 255}, 0.5f), (Rgba{127, 0, 127, 255}));
    EXPECT_EQ(Gradient1::lerp({0, 0, 0, 255}, {255, 255, 255, 255}, 2), (Rgba{255, 255, 255, 255}));
    // A graphic with no height takes the middle of the gradient.
    g.Horizontal = false;
    g.colourBool = true;
    // Three vertices on one line, y = 40, leave a height of 0 to divide by. The position along the
    // gradient is then taken as 0.5, which between white and black gives 127.
    std::vector<ui::UiVertex> flat(3);
    for (auto& v : flat) v.position = {v.position.x, 40};
    g.modifyMesh(flat, 0, 1);
    EXPECT_EQ(Gradient1::of(Color(flat[2].color.x, flat[2].color.y, flat[2].color.z, flat[2].color.w)),
              (Rgba{127, 127, 127, 255}));
}

}  // namespace gradient_test
