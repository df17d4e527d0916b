// Small pieces of the customiser scene: the cursor swapped over a UI element, and the mip-map biases set
// on the character's textures when the scene starts.
#include "engine/SceneFixture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/character/CameraController.h"
#include "game/character/CharacterBones.h"

namespace {

using namespace hy;
using testsupport::EmptySceneTest;

TEST_F(EmptySceneTest, TheCursorTakesTheElementsPictureAtTheControllersHotSpotAndGivesItBackOnLeaving) {
    Garbel::Cursor::set(nullptr, {0, 0});
    Object& button = Object::create("ColourButton");
    auto& over = button.add<Garbel::SetCursor>();
    over.cursorTexture = Texture::create(8, 8);
    PointerEvent e;
    over.onPointerEnter(e);  // no controller yet: the cursor is left alone
    EXPECT_FALSE(Garbel::Cursor::texture);

    Object& pivot = Object::create("CameraPivot");
    auto& controller = pivot.addWith<Garbel::CameraController>(
        [](Garbel::CameraController& c) { c.cursorTexture = Texture::create(32, 16); });
    frames(1);
    ASSERT_EQ(Garbel::CameraController::instance, Ref<Garbel::CameraController>(&controller));
    EXPECT_EQ(Garbel::Cursor::texture, controller.cursorTexture);
    EXPECT_EQ(Garbel::Cursor::hotSpot, Vec2(16, 8)) << "the centre of the controller's picture";

    over.onPointerEnter(e);
    EXPECT_EQ(Garbel::Cursor::texture, over.cursorTexture);
    EXPECT_EQ(Garbel::Cursor::hotSpot, Vec2(16, 8));
    over.onPointerExit(e);
    EXPECT_EQ(Garbel::Cursor::texture, controller.cursorTexture);
    Garbel::CameraController::instance = {};
    Garbel::Cursor::set(nullptr, {0, 0});
}

TEST_F(EmptySceneTest, MipBiasesGoToTheTexturesTheyPairWithWhenTheSceneStarts) {
    auto skin = Texture::create(4, 4), cloth = Texture::create(4, 4), spare = Texture::create(4, 4);
    Object& o = Object::create("Textures");
    auto& adjust = o.add<Garbel::MipBiasAdjust>();
    adjust.Textures = {skin, nullptr, cloth, spare};
    adjust.MipBias = {-0.5f, 2, -1.5f};  // one short: the last texture has no bias of its own
    EXPECT_EQ(skin->mipMapBias, 0) << "not before the first frame";
    frames(1);
    EXPECT_EQ(skin->mipMapBias, -0.5f);
    EXPECT_EQ(cloth->mipMapBias, -1.5f);
    EXPECT_EQ(spare->mipMapBias, 0);
}

}  // namespace
