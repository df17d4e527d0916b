// The material effects that signs, belts and tracks use: textures swapped while enabled, offsets stepped
// on an interval, and textures scrolled with the game time on one of a renderer's materials.
#include "LevelsFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/levels/helpers/TextureEffects.h"

namespace levels_test {
namespace {

// Scale is in x and y, offset in z and w, so Vec2(st(m)) yields the scale alone.
Vec4 st(const Material& m) { return m.getVector("_MainTex_ST"); }

TEST_F(Levels, SwappedTexturesShowWhileEnabledAndTheMaterialsGetTheirOwnBackAfter) {
    // Each material starts with a colour and scale unlike the white and (1, 1) it has during the
    // swap, so a value that was not restored would show up.
    auto track = Material::create("Track", ShaderKind::Lit, Color(0.5f, 0.2f, 0.1f, 1));
    auto road = Material::create("Road", ShaderKind::Lit, Color(0.3f, 0.3f, 0.3f, 0.5f));
    auto ownTrack = Texture::create(2, 2), ownRoad = Texture::create(2, 2);
    track->setMainTexture(ownTrack);
    track->setTextureScale({4, 8});
    road->setMainTexture(ownRoad);
    road->setTextureScale({2, 3});
    auto muddy = Texture::create(2, 2), snowy = Texture::create(2, 2);

    Object& o = Object::create("WeatherSwap");
    // The swap happens on enabling, so the object stays off until both lists are filled.
    o.setActive(false);
    auto& swap = o.add<ChangeTexturesOnEnable>();
    // The two lists pair up by index. The road sits after the empty slot, so its swap shows that
    // the pass continues beyond the gap and does not stop there.
    swap.OrgMaterial = {track, nullptr, road};  // an empty slot is passed over
    swap.NewTrackTexture = {muddy, nullptr, snowy};
    o.setActive(true);
    EXPECT_EQ(track->mainTexture(), muddy);
    EXPECT_EQ(road->mainTexture(), snowy);
    EXPECT_EQ(Vec2(st(*track)), Vec2(1, 1));
    EXPECT_EQ(road->color(), Color(1, 1, 1, 1));

    o.setActive(false);
    EXPECT_EQ(track->mainTexture(), ownTrack);
    EXPECT_EQ(road->mainTexture(), ownRoad);
    EXPECT_EQ(Vec2(st(*track)), Vec2(4, 8));
    EXPECT_EQ(Vec2(st(*road)), Vec2(2, 3));
    EXPECT_EQ(track->color(), Color(0.5f, 0.2f, 0.1f, 1));
    EXPECT_EQ(road->color(), Color(0.3f, 0.3f, 0.3f, 0.5f));
    // Enabled again: the swap is made again over the restored materials.
    o.setActive(true);
    EXPECT_EQ(track->mainTexture(), muddy);
    o.setActive(false);
    // The second round also ends with the material's own texture, so enabling twice does not make
    // the muddy one count as the original.
    EXPECT_EQ(track->mainTexture(), ownTrack);
    EXPECT_EQ(log::errorCount(), 0);
}

// One saved vertical offset, taken from the last material, serves the whole list. A material whose
// offset differs from it steps down by 0.09 each interval, and one that equals it is set to zero.
// Disabling gives each material its own starting offset back.
TEST_F(Levels, SteppedOffsetsMoveDownEachIntervalAndGoBackWhenDisabled) {
    auto screen = Material::create("Screen");
    screen->setTextureOffset({0.3f, 0.5f});
    auto sign = Material::create("Sign");
    // Listed last and at zero, so the saved value is 0: the screen's 0.5 differs from it and
    // moves, while the sign's 0 matches and stays.
    sign->setTextureOffset({0.f, 0.f});
    Object& o = Object::create("Ticker");
    o.setActive(false);
    auto& tick = o.add<MovingTextureWithInterval>();
    tick.materials = {screen, sign};
    tick.changeInterval = 1;
    o.setActive(true);
    EXPECT_EQ(tick.lastTextureOffset, 0.f) << "the last material's vertical offset";

    seconds(0.9f);
    EXPECT_EQ(Vec2(st(*screen).z, st(*screen).w), Vec2(0.3f, 0.5f)) << "not before the interval";
    // Brings the total to 1.1 s, just past the first interval, so exactly one step has been made.
    seconds(0.2f);
    EXPECT_NEAR(st(*screen).w, 0.5f - 0.09f, 1e-5f);
    // A step writes the horizontal offset as zero too, so the screen's 0.3 is gone until the
    // component is disabled.
    EXPECT_EQ(st(*screen).z, 0.f);
    EXPECT_EQ(st(*sign).w, 0.f) << "an offset on the saved value goes to zero: it never moves";
    seconds(1.f);
    EXPECT_NEAR(st(*screen).w, 0.5f - 0.18f, 1e-5f);

    o.setActive(false);
    EXPECT_EQ(Vec2(st(*screen).z, st(*screen).w), Vec2(0.3f, 0.5f));
    // Long enough for two more steps if the interval were still running.
    seconds(2.f);
    EXPECT_EQ(Vec2(st(*screen).z, st(*screen).w), Vec2(0.3f, 0.5f)) << "no step once disabled";
    EXPECT_EQ(log::errorCount(), 0);
}

// The offset is the speed times the total game time, not a sum of steps per frame, so it can be
// predicted from the clock alone.
TEST_F(Levels, AScrollingTextureOnOneMaterialFollowsTheGameTimeWhileOn) {
    Object& belt = Object::create("Belt");
    auto& r = belt.add<MeshRenderer>();
    r.setSharedMaterials({Material::create("Frame"), Material::create("Rubber")});
    auto& scroll = belt.add<ScrollingTextures_Modified>();
    // An index from zero into the renderer's materials, here the rubber.
    scroll.matNumber = 1;
    scroll.horizontalScrollSpeed = 0.5f;
    scroll.verticalScrollSpeed = -1.f;
    runtime::frame(0.02f);
    const float t = float(time::time());
    const auto& ms = r.materials();
    EXPECT_NEAR(st(*ms[1]).z, t * 0.5f, 1e-4f);
    EXPECT_NEAR(st(*ms[1]).w, -t, 1e-4f);
    EXPECT_EQ(Vec2(st(*ms[0]).z, st(*ms[0]).w), Vec2(0, 0)) << "the other material stays";

    scroll.DoActivateTrigger();  // stopped: the offset stays where it was
    // At a vertical speed of -1 a running scroll would move by half a unit in this time.
    seconds(0.5f);
    EXPECT_NEAR(st(*ms[1]).w, -t, 1e-4f);
    // The same call toggles the scroll on again. The offset is worked out from the clock, so it
    // jumps to the current time and does not resume from where it stopped.
    scroll.DoActivateTrigger();
    runtime::frame(0.02f);
    EXPECT_NEAR(st(*ms[1]).w, -float(time::time()), 1e-4f);

    scroll.matNumber = 5;  // past the renderer's materials: nothing is touched
    runtime::frame(0.02f);
    EXPECT_EQ(log::errorCount(), 0);
}

// A touch is cast from the main camera onto the cloth's collider. The spot it hits is marked white
// in the mask, and the material then shows a blend texture with the clean colour at that spot.
TEST_F(Levels, TouchingTheDirtyClothCleansTheSpotUnderTheFingerOnePixelAFrame) {
    // Pointer state is global, so it is cleared here and again at the end to keep a press from
    // leaking between tests.
    input::reset();
    // Fixes the window size so that (640, 360) is its exact centre, where the camera looks
    // straight at the cloth.
    screen::driver::setWindowSize(1280, 720);
    Object& cam = Object::create("Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 0, -5});
    cam.add<Camera>();
    auto dirty = Texture::create(4, 4, Color(0, 0, 0, 1)), clean = Texture::create(4, 4, Color(1, 1, 1, 1)),
         mask = Texture::create(4, 4, Color(0, 0, 0, 1));
    Object& cloth = Object::create("Cloth");
    cloth.add<BoxCollider>().size = {2, 2, 0.1f};
    auto& look = cloth.add<MeshRenderer>();
    auto& wipe = cloth.addWith<TextureMasking>([&](TextureMasking& t) {
        t.dirtyTexture = dirty;
        t.cleanTexture = clean;
        t.maskTexture = mask;
    });
    // The component makes its material once it runs, so a frame must pass before the material can
    // be read.
    runtime::frame(0.02f);
    ASSERT_TRUE(wipe.material);
    EXPECT_EQ(look.sharedMaterial(), wipe.material);
    EXPECT_EQ(wipe.material->mainTexture(), dirty) << "it starts dirty";

    runtime::frame(0.02f);  // nothing touched: nothing changes
    EXPECT_EQ(wipe.material->mainTexture(), dirty);
    input::inject::pointerDown(input::kMousePointer, {5, 5});  // beside the cloth
    runtime::frame(0.02f);
    EXPECT_EQ(wipe.material->mainTexture(), dirty);
    // Released before the next press, so the touch on the cloth begins as a new one.
    input::inject::pointerUp(input::kMousePointer, {5, 5});

    input::inject::pointerDown(input::kMousePointer, {640, 360});  // its middle
    runtime::frame(0.02f);
    auto shown = wipe.material->mainTexture();
    ASSERT_TRUE(shown);
    ASSERT_NE(shown, dirty);
    // The centre of the cloth is at 0.5 in both texture directions, and 0.5 times 4 pixels gives
    // pixel (2, 2).
    EXPECT_EQ(mask->getPixel(2, 2), Color(1, 1, 1, 1));
    EXPECT_EQ(shown->getPixel(2, 2), Color(1, 1, 1, 1)) << "the spot under the finger is clean";
    int cleaned = 0;
    // Clean is white and dirty is black, so a red value above one half marks a cleaned pixel among
    // the sixteen.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) cleaned += shown->getPixel(x, y).r > 0.5f;
    EXPECT_EQ(cleaned, 1) << "one pixel a frame";
    input::inject::pointerUp(input::kMousePointer, {640, 360});
    input::reset();
}

}  // namespace
}  // namespace levels_test
