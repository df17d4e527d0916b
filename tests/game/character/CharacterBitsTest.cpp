// Small pieces of the customiser scene: the cursor swapped over a UI element, and the mip-map biases set
// on the character's textures when the scene starts.
#include "engine/SceneFixture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFixture.h"
#include "game/character/CameraController.h"
#include "game/character/CharacterBones.h"

namespace {

using namespace hy;
using testsupport::EmptySceneTest;

TEST_F(UiFixture, TheCursorTakesTheElementsPictureWhileThePointerIsOverItAndTheControllersAfter) {
    // The cursor is static and outlives a test, so it is cleared here and again at the end.
    Garbel::Cursor::set(nullptr, {0, 0});
    auto& c = canvas();
    Button& colour = button(c, "ColourButton", {0.5f, 0.5f}, {0, 0});
    auto& over = colour.object().add<Garbel::SetCursor>();
    over.cursorTexture = Texture::create(8, 8);
    frame();
    // The button is 200 by 80 in the middle of a 1280 by 720 screen, covering x 540 to 740 and y
    // 320 to 400, so {20, 20} is well outside it.
    const Vec2 on = centre(colour), off = {20, 20};
    input::inject::pointerMove(input::kMousePointer, on);
    frame();
    EXPECT_FALSE(Garbel::Cursor::texture) << "no controller yet: the cursor is left alone";
    // Leaving before the controller exists makes the later move onto the button a new entry, which
    // is when the picture is swapped.
    input::inject::pointerMove(input::kMousePointer, off);
    frame();

    Object& pivot = Object::create("CameraPivot");
    auto& controller = pivot.addWith<Garbel::CameraController>(
        [](Garbel::CameraController& cc) { cc.cursorTexture = Texture::create(32, 16); });
    frame();
    ASSERT_EQ(Garbel::CameraController::instance, Ref<Garbel::CameraController>(&controller));
    EXPECT_EQ(Garbel::Cursor::texture, controller.cursorTexture);
    EXPECT_EQ(Garbel::Cursor::hotSpot, Vec2(16, 8)) << "the centre of the controller's picture";

    input::inject::pointerMove(input::kMousePointer, on);
    frame();
    EXPECT_EQ(Garbel::Cursor::texture, over.cursorTexture);
    // The element changes the picture but not the hot spot. Its own 8 by 8 picture would have its
    // centre at (4, 4).
    EXPECT_EQ(Garbel::Cursor::hotSpot, Vec2(16, 8));
    frame(3);
    EXPECT_EQ(Garbel::Cursor::texture, over.cursorTexture) << "a still pointer keeps it";
    input::inject::pointerMove(input::kMousePointer, off);
    frame();
    EXPECT_EQ(Garbel::Cursor::texture, controller.cursorTexture);
    EXPECT_EQ(Garbel::Cursor::hotSpot, Vec2(16, 8));

    // The element is switched off under the pointer.
    input::inject::pointerMove(input::kMousePointer, on);
    frame();
    EXPECT_EQ(Garbel::Cursor::texture, over.cursorTexture);
    colour.object().setActive(false);
    // No frame runs in between: switching the element off must itself give the cursor back, as no
    // pointer exit can be waited for.
    EXPECT_EQ(Garbel::Cursor::texture, controller.cursorTexture);

    // Any picture handed to the controller shows at the controller's hot spot.
    auto drag = Texture::create(12, 12);
    controller.setCursor(drag);
    EXPECT_EQ(Garbel::Cursor::texture, drag);
    EXPECT_EQ(Garbel::Cursor::hotSpot, controller.hotSpot);
    // The instance is static as well, and is emptied so that the next test does not find this
    // controller.
    Garbel::CameraController::instance = {};
    Garbel::Cursor::set(nullptr, {0, 0});
}

TEST_F(EmptySceneTest, MipBiasesGoToTheTexturesTheyPairWithWhenTheSceneStarts) {
    auto skin = Texture::create(4, 4), cloth = Texture::create(4, 4), spare = Texture::create(4, 4);
    Object& o = Object::create("Textures");
    auto& adjust = o.add<Garbel::MipBiasAdjust>();
    // Textures and biases pair by index, and an empty texture uses up its place: cloth at index 2
    // gets -1.5 and not the 2 that stands beside the empty one. Index 3 has no bias, so spare
    // stays at 0.
    adjust.Textures = {skin, nullptr, cloth, spare};
    adjust.MipBias = {-0.5f, 2, -1.5f};  // one short: the last texture has no bias of its own
    EXPECT_EQ(skin->mipMapBias, 0) << "not before the first frame";
    frames(1);
    EXPECT_EQ(skin->mipMapBias, -0.5f);
    EXPECT_EQ(cloth->mipMapBias, -1.5f);
    EXPECT_EQ(spare->mipMapBias, 0);
}

}  // namespace
