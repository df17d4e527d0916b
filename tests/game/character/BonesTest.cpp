/*
 * Builds small skeletons, a save file and cameras in a scratch scene and checks how the character
 * components scale, offset, rebind and pose bones. The usual path is to fill in a component's
 * public fields, run a frame of 0.02 s and read the result back, since several components do their
 * work in the frame and not in a call. The later tests also read state that outlives one object:
 * the save file, CameraController::instance and the axes that VirtualAxis::read finds by name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"
#include "game/character/CameraController.h"
#include "game/character/CharacterBones.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/Garbel_SaveData.h"
#include "game/character/OnFootHelpers.h"

using namespace hy;
using namespace Garbel;

namespace {
// Compares each component by itself, so a failure tells which axis is off. The tolerance of 1e-4
// lets expected values be written rounded to four decimals, such as 0.9167.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Bones : testsupport::ScratchSceneTest {
    void SetUp() override { startIn("hy-bones"); }
    /// A skinned mesh on `o` whose bones are new children named as given (each under the one before).
    SkinnedMeshRenderer& rig(Object& o, std::vector<std::string> names) {
        auto& m = o.add<SkinnedMeshRenderer>();
        Object* parent = &o;
        for (auto& n : names) {
            Object& b = Object::create(n, parent);
            m.bones.push_back(b.ref());
            // The new bone becomes the parent of the next, so the names form one chain and not a
            // row of siblings.
            parent = &b;
        }
        // The first name is the root. An empty list gives an empty reference instead of reading
        // past the end of bones.
        m.rootBone = m.bones.empty() ? Ref<Object>() : m.bones[0];
        return m;
    }
};
}  // namespace

TEST_F(Bones, ScaleCharacterFollowsHeightAndWidthAndCounterScales) {
    auto& s = Object::create("Pelvis").add<ScaleCharacter>();
    expectNear(s.scaleForMode(), {1, 1, 1});
    s.SetHeight(1.2f);
    expectNear(s.TargetScale, {1.2f, 1.2f, 1.2f});
    s.SetWidth(0.9f);
    // Width multiplies the height on x and y only: 1.2 * 0.9 = 1.08, while z keeps the plain
    // height of 1.2.
    expectNear(s.TargetScale, {1.08f, 1.08f, 1.2f});
    s.Mode = ScaleCharacter::mode::CounterScale;
    // These numbers equal 1.1 divided by the target scale, with the height part first: 1.1 / 1.2 =
    // 0.9167 and 1.1 / 1.08 = 1.0185. The target scale is a divisor here, which is why a zero must
    // not get into it.
    expectNear(s.scaleForMode(), {0.9167f, 1.0185f, 1.0185f});
    // The rig is y up: the height part goes to y.
    runtime::frame(0.02f);
    expectNear(s.transform().localScale(), {0.9167f, 1.0185f, 1.0185f});

    // Stored values of zero, below zero or not a number keep the default instead of dividing by them.
    for (float bad : {0.f, -2.f, std::nanf(""), INFINITY}) {
        s.SetHeight(bad);
        s.SetWidth(bad);
        // Height was 1.2 and Width 0.9 before the loop, so a refused value puts the default of 1
        // back; it does not leave the last good value. The mode is still CounterScale, so the
        // check below covers the division.
        EXPECT_EQ(s.Height, 1) << bad;
        EXPECT_EQ(s.Width, 1) << bad;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(s.scaleForMode()[i]));
    }
}

TEST_F(Bones, FootOffsetGoesToTheBonesModeAndAxis) {
    FootOffset heel{0.03f, 12, 5};
    struct Case {
        TransformBone::mode mode;
        TransformBone::axis axis;
        Vec3 expected;
    } cases[] = {{TransformBone::mode::Height, TransformBone::axis::Y, {0, 0.03f, 0}},
                 {TransformBone::mode::FootRotation, TransformBone::axis::X, {12, 0, 0}},
                 {TransformBone::mode::BallRotation, TransformBone::axis::Z, {0, 0, 5}}};
    // Mode picks which of the three numbers in heel is used, and Axis picks the component it goes
    // to. FootRotation on X takes the 12 and gives {12, 0, 0}; the other components stay 0.
    for (auto& c : cases) {
        auto& b = Object::create("Foot").add<TransformBone>();
        b.Mode = c.mode;
        b.Axis = c.axis;
        b.SetOffset(heel);
        expectNear(b.offset, c.expected);
    }
}

TEST_F(Bones, BoneMapperRebindsMappedBonesAndKeepsTheOthers) {
    auto map = BoneMapper::defaultMapping();
    // The size is checked before the lookups because operator[] on a map adds an entry for a key
    // it does not find.
    EXPECT_EQ(map.size(), 50u);
    EXPECT_EQ(map["rig:LeftHandThumb1"], "thumb_01_l");
    EXPECT_EQ(map["rig:RightHandPinky3"], "pinky_03_r");

    Object& ch = Object::create("Character");
    Object& body = Object::create("Body", &ch);
    auto& bodyMesh = rig(body, {"pelvis", "spine_01"});
    Object& cloth = Object::create("Coat", &ch);
    // One bone for each outcome: Hips and Spine have a mapping and a match in the body, Tail has
    // no mapping, and Head is mapped to a bone this body lacks.
    auto& clothMesh = rig(cloth, {"rig:Hips", "rig:Spine", "rig:Tail", "rig:Head"});
    auto& mapper = cloth.add<BoneMapper>();
    mapper.MapBones();
    EXPECT_EQ(clothMesh.bones[0], bodyMesh.bones[0]);
    EXPECT_EQ(clothMesh.bones[1], bodyMesh.bones[1]);
    EXPECT_EQ(clothMesh.bones[2]->name, "rig:Tail") << "no mapping: kept";
    EXPECT_EQ(clothMesh.bones[3]->name, "rig:Head") << "mapped bone missing: kept";

    auto& retarget = Object::create("Retarget", &ch).add<BoneRetargeting>();
    Object& other = Object::create("Other");
    auto& otherMesh = rig(other, {"ClothingBoneName1", "Loose"});
    retarget.Clothing = other.ref();
    retarget.boneMapping = {{"ClothingBoneName1", "spine_01"}};
    // BoneRetargeting is never called directly. It rebinds during this frame, so Clothing and
    // boneMapping have to be filled in first. Unlike BoneMapper, it clears a bone it cannot map.
    runtime::frame(0.02f);
    EXPECT_EQ(otherMesh.bones[0], bodyMesh.bones[1]);
    EXPECT_FALSE(otherMesh.bones[1]) << "unmapped bones are left unset";
}

TEST_F(Bones, CopyPosePairsBonesByNameAndCopiesThePose) {
    Object& ch = Object::create("Character");
    auto& body = rig(Object::create("Body", &ch), {"Hips", "Spine", "Tail"});
    Object& hair = Object::create("Hair", &ch);
    rig(hair, {"Hips", "Spine"});
    auto& cp = hair.add<CopyPose>();
    runtime::frame(0.02f);
    // The pairs are made during the first frame. Of the body's three bones only Hips and Spine
    // exist in the hair too, so Tail gets no pair and both lists stay in step.
    ASSERT_EQ(cp.sourceBones.size(), 2u) << "a bone without a namesake is left out";
    body.bones[1]->transform().setLocalPosition({0, 0.4f, 0.1f});
    body.bones[1]->transform().setLocalRotation(euler(30, 0, 0));
    // The pose runs from the body to the hair, the object that holds CopyPose, and is copied
    // during a frame. A change to the source is not seen on the target before that.
    runtime::frame(0.02f);
    expectNear(cp.targetBones[1]->transform().localPosition(), {0, 0.4f, 0.1f});
    expectNear(eulerAngles(cp.targetBones[1]->transform().localRotation()), {30, 0, 0});
}

TEST_F(Bones, AHostileSavedLookNeverBreaksTheCharacterOrTheNextSave) {
    // Written before the character exists, so that Initialize() finds it under the same
    // CharacterName. Entries have the wrong type, huge indexes, names in no table and extreme
    // numbers; a Height of 0 and a Width of -1e30 must both leave the scale at 1.
    storage::writeFile(Garbel_SaveData::filePath(), R"({"SavedCharacters": [{"CharacterName": "SavedCharacter",
        "HairNames": ["NoSuchHair", 7], "ApparelNames": ["../../x"], "ApparelMaterials": [99999999],
        "FloatProperties": [{"propertyName": "Height", "floatValue": 0}, {"propertyName": "Width", "floatValue": -1e30}],
        "TextureProperties": [{"propertyName": "_MainTex", "stringValue": "/etc/passwd", "materialIndex": 1e9}],
        "ColorProperties": [{"propertyName": "_Color", "stringValue": "not a colour"}],
        "Blendshapes": [{"propertyName": "Smile", "floatValue": 1e38}]}]})");
    Object& o = Object::create("Male");
    auto& scale = o.add<ScaleCharacter>();
    auto& c = o.add<CharacterCustomization>();
    c.CharacterName = "SavedCharacter";
    c.HairTables.push_back(std::make_shared<scrObj_Hair>());
    c.ApparelTables.push_back(std::make_shared<scrObj_Apparel>());
    c.Initialize();
    runtime::frame(0.02f);
    EXPECT_EQ(scale.Height, 1);
    EXPECT_EQ(scale.Width, 1);
    EXPECT_EQ(o.transform().localScale(), Vec3(1));
    c.SaveToJSON();
    EXPECT_TRUE(c.lastSaveOk);
    // Reading the file back shows that what was written still parses and holds the character,
    // which lastSaveOk alone does not.
    EXPECT_TRUE(Garbel_SaveData::parse(*storage::readFile(Garbel_SaveData::filePath()))->find("SavedCharacter"));
}

TEST_F(Bones, CustomiserCameraStartsAtFullZoomAndTheTurntableTurnsBySwipe) {
    Object& pivot = Object::create("Pivot");
    Object& cam = Object::create("Camera", &pivot);
    cam.tag = "MainCamera";
    cam.add<Camera>();
    cam.transform().setLocalPosition({0, 0, -1});
    auto& cc = pivot.add<CameraController>();
    // 200 frames of 0.02 s give the camera 4 seconds to get from z -1 to -3.1.
    for (int i = 0; i < 200; ++i) runtime::frame(0.02f);
    EXPECT_NEAR(cam.transform().localPosition().z, -3.1f, 1e-3f);
    EXPECT_EQ(CameraController::instance.get(), &cc);
    auto& second = Object::create("Pivot2").add<CameraController>();
    // Held as a Ref because the object is about to be destroyed: the reference second would
    // dangle, while a Ref then tests false.
    Ref<Object> secondObj = second.objectRef();
    runtime::frame(0.02f);
    runtime::frame(0.02f);
    EXPECT_FALSE(secondObj) << "a second controller removes its own object";
    EXPECT_EQ(CameraController::instance.get(), &cc);

    Object& model = Object::create("Model");
    auto& turn = Object::create("Turntable").add<CharacterRotation>();
    turn.character = model.ref();
    turn.startTouchPosition = {100, 50};
    turn.swipeTo({130, 80});  // frame time 0.02 s as the last frame ran
    // The swipe goes 30 to the right: 5 * 30 * 0.02 = 3 degrees, turned the negative way. Angles
    // read back from 0 to 360, hence 357 and not -3.
    EXPECT_NEAR(eulerAngles(model.transform().rotation()).y, 360 - 5 * 30 * 0.02f, 1e-3f);
}

TEST_F(Bones, CameraAreaDragsBecomeNamedAxes) {
    auto& area = Object::create("TouchArea").add<CharacterCameraScript>();
    runtime::frame(0.02f);
    PointerEvent e;
    e.delta = {20, -10};
    area.onDrag(e);
    // The axis carries a fifth of the drag: 20 becomes 4 and -10 becomes -2. It holds that value
    // until the drag ends.
    EXPECT_FLOAT_EQ(VirtualAxis::read("Camera X"), 4);
    EXPECT_FLOAT_EQ(VirtualAxis::read("Camera Y"), -2);
    area.onEndDrag(e);
    EXPECT_FLOAT_EQ(VirtualAxis::read("Camera X"), 0);
    area.object().setActive(false);
    EXPECT_FLOAT_EQ(VirtualAxis::read("Camera Y"), 0);
}
