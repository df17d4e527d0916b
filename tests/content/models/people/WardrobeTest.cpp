/*
 * Dresses customisable characters from their presets and checks what they end up wearing. A preset
 * names one entry per hair or clothes slot, the slot's table turns that name into a mesh, and
 * ApplyCharacterVars leaves the resulting object in HairObjects or ApparelObjects. The tests
 * follow the same path by name and compare. Initialize comes before any preset is applied, and a
 * frame must run afterwards before replaced parts are gone. The showcase tests render the same
 * characters and save pictures, failing only if a picture is not saved or an error is logged.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/OffscreenFixture.h"

#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/people/People.h"
#include "content/models/people/Wardrobe.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "game/character/ColorText.h"

using namespace hy;

namespace {

struct Wardrobe : ::testing::Test {
    std::string dir;
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = (std::filesystem::temp_directory_path() / ("hy-wardrobe-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        // Set before any character is built, so whatever gets stored lands in the temporary
        // folder.
        storage::setDataFolder(dir);
        log::resetErrorCount();
        scenes::add("Wardrobe", 0, [](SceneBuild&) {});
        scenes::load("Wardrobe");
        runtime::frame(0.02f);
    }
    void TearDown() override {
        // The runtime goes down first, so the folder is removed when no scene is using it any
        // more.
        runtime::shutdown();
        std::filesystem::remove_all(dir);
    }
};

/// The body object a part's mesh is bound to, for each of its bones.
bool boundToBody(const SkinnedMeshRenderer& part, const Object& body) {
    // Each bone must be the given object itself or lie somewhere below it; one empty handle is
    // enough to fail.
    for (auto& b : part.bones)
        if (!b || (b.get() != &body && !b->isChildOf(body))) return false;
    // A part with no bones passes the loop untouched, so it is turned down here.
    return !part.bones.empty();
}

}  // namespace

TEST_F(Wardrobe, EveryPresetDressesBothCharactersWithBoundTintedParts) {
    for (bool man : {true, false}) {
        Object& o = Object::create(man ? "Male" : "Female");
        auto& c = people::buildCustomisablePerson(o, man, "Nobody");
        c.Initialize();
        // Parts must hang on this body's own skeleton. A part that brought its own copy of the
        // bones would not follow the animation.
        Object& hips = *c.MainMesh->rootBone;
        for (auto& preset : c.Presets->Presets) {
            SCOPED_TRACE(preset.CharacterName);
            // The presets go onto the same character one after another, so anything left over from
            // the previous look would show up in the checks.
            c.ApplyCharacterVars(preset, true);
            runtime::frame(0.02f);
            // Every named hair and clothes entry is in its table, so nothing of the last look stays on.
            for (size_t slot = 0; slot < c.HairTables.size(); ++slot) {
                auto& styles = c.HairTables[slot]->Hairstyles;
                // HairNames, HairColor, HairTables and HairObjects run in parallel and share the
                // slot number.
                auto it = std::find_if(styles.begin(), styles.end(),
                                       [&](auto& h) { return h.Name == preset.HairNames[slot]; });
                ASSERT_NE(it, styles.end()) << preset.HairNames[slot];
                // An entry without a mesh is a valid choice of wearing nothing. The slot must then
                // hold no object, and there is nothing further to check.
                ASSERT_EQ(bool(c.HairObjects[slot]), bool(it->Mesh));
                if (!it->Mesh) continue;
                auto r = c.HairObjects[slot]->get<SkinnedMeshRenderer>();
                EXPECT_TRUE(boundToBody(*r, hips)) << "hair follows the body's head";
                // Only parts with the hair tag are expected to carry the preset's hair colour,
                // compared here as hex text.
                if (c.HairObjects[slot]->tag == people::HairTag) {
                    EXPECT_EQ(Garbel::colorToHex(r->materials()[0]->color()), preset.HairColor[slot].stringValue);
                }
            }
            auto& items = c.ApparelTables[0]->Items;
            auto item =
                std::find_if(items.begin(), items.end(), [&](auto& a) { return a.Name == preset.ApparelNames[0]; });
            ASSERT_NE(item, items.end());
            ASSERT_EQ(bool(c.ApparelObjects[0]), bool(item->Mesh));
            if (item->Mesh) {
                EXPECT_TRUE(boundToBody(*c.ApparelObjects[0]->get<SkinnedMeshRenderer>(), hips));
            }
            EXPECT_EQ(c.StoredCharacterData.Blendshapes.size(), people::shapeNames().size());
        }
        // One part a slot: the old ones went when replaced.
        runtime::frame(0.02f);
        int parts = 0;
        // Counts the skinned children other than the body itself and compares them with the filled
        // slots. A replaced part that was still attached would make this number larger than worn.
        for (Object* ch : o.children()) parts += ch->has<SkinnedMeshRenderer>() && ch->name != "Body";
        int worn = 0;
        for (auto& h : c.HairObjects) worn += bool(h);
        for (auto& a : c.ApparelObjects) worn += bool(a);
        EXPECT_EQ(parts, worn);
    }
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Wardrobe, PickerPicturesCoverEveryChoice) {
    for (bool man : {true, false}) {
        auto icons = people::hairIcons(man);
        // One picture for each style of the first hair table, so a picker can match them by index.
        EXPECT_EQ(icons.size(), (man ? people::manWardrobe() : people::womanWardrobe()).hair[0]->Hairstyles.size());
        for (auto& t : icons) {
            ASSERT_TRUE(t);
            // The picture has a drawn middle and a clear corner.
            EXPECT_GT(t->getPixel(64, 60).a, 0.9f);
            EXPECT_LT(t->getPixel(2, 2).a, 0.01f);
        }
        // Clothes carry their picture on the table entry itself, unlike hair, whose pictures come
        // as a separate list.
        for (auto& item : (man ? people::manWardrobe() : people::womanWardrobe()).apparel[0]->Items)
            EXPECT_TRUE(item.Icon) << item.Name;
    }
    // Beards sit in the man's third hair table.
    EXPECT_EQ(people::beardIcons().size(), people::manWardrobe().hair[2]->Hairstyles.size());
}

namespace {
// Close pictures of the dressed characters, saved to look at.
struct WardrobeShowcase : testsupport::PictureTest<> {
    WardrobeShowcase() { sunAngles = {42, 150, 0}; }
    void setScene() override {
        cam->fieldOfView = 30;
        models::MeshBuilder b;
        b.color = palette::grass;
        // The slab is 0.2 thick and centred 0.1 below zero, which puts its top at height 0 under
        // the characters' feet.
        models::box(b, {0, -0.1f, 0}, {60, 0.2f, 60});
        testsupport::groundLook(b.build("Ground"));
    }
    void shot(const std::string& name) {
        // Half a second of frames lets pose and clothes settle before the frame that is saved.
        for (int i = 0; i < 30; ++i) runtime::frame(1.f / 60);
        app->frame();
        // A fatal check in a helper leaves only the helper, so the test goes on to its next
        // picture.
        ASSERT_TRUE(testsupport::savedFrame("wardrobe-" + name));
    }
};
}  // namespace

TEST_F(WardrobeShowcase, EveryPresetCloseUp) {
    std::vector<Ref<Object>> people;
    for (int i = 0; i < 8; ++i) {
        bool man = i < 4;
        Object& o = Object::create("Person");
        people.push_back(o.ref());
        // Four men stand in front at z 0 and four women behind at z 1.4, with x at -1.35, -0.45,
        // 0.45 and 1.35. The half turn makes them face the camera on the negative z side.
        o.transform().setPose({float(i % 4) * 0.9f - 1.35f, 0, man ? 0.f : 1.4f}, euler(0, 180, 0));
        auto& c = people::buildCustomisablePerson(o, man, "Nobody");
        c.Initialize();
        c.ApplyCharacterVars(c.Presets->Presets[size_t(i % 4)], true);
    }
    runtime::frame(0.02f);
    cam->object().transform().setPosition({0, 1.55f, -4.2f});
    cam->object().transform().lookAt({0, 1.35f, 0.5f});
    shot("group");
    cam->object().transform().setPosition({-1.2f, 1.65f, -0.9f});
    cam->object().transform().lookAt({-1.35f, 1.6f, 0});
    shot("face-man");
    // Looks between the third and fourth man at the third woman in the back row.
    cam->object().transform().setPosition({0.9f, 1.62f, -0.9f});
    cam->object().transform().lookAt({0.45f, 1.5f, 1.4f});
    shot("face-woman");
    cam->object().transform().setPosition({-0.45f, 1.4f, 2.5f});
    cam->object().transform().lookAt({-0.45f, 1.2f, 0});
    shot("back");
    // Each preset from head to knee, a little from the side, where clothes and hair show their seams.
    for (int i = 0; i < 8; ++i) {
        // Hides everyone but the current person, so that nobody stands in the view or in the
        // background.
        for (int k = 0; k < 8; ++k) people[size_t(k)]->setActive(k == i);
        // Repeats the placement formula from the building loop above; the two must change together
        // or the camera misses the person.
        const Vec3 at{float(i % 4) * 0.9f - 1.35f, 0, i < 4 ? 0.f : 1.4f};
        cam->object().transform().setPosition(at + Vec3(0.6f, 1.5f, -2.6f));
        cam->object().transform().lookAt(at + Vec3(0, 1.25f, 0));
        shot(fmt::format("preset-{}-{}", i < 4 ? "man" : "woman", i % 4));
    }
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(WardrobeShowcase, DressedWalkingAndGettingInCloseUp) {
    // The first preset of each character, as a level dresses the driver: walking, then each step of
    // climbing into a seat, where sleeves, collars and hems bend furthest.
    std::vector<Ref<Object>> people;
    for (bool man : {true, false}) {
        Object& o = Object::create("Person");
        people.push_back(o.ref());
        // A quarter turn about y makes both face positive x, the side the cameras stand on.
        o.transform().setPose({man ? -0.5f : 0.5f, 0, 0}, euler(0, 90, 0));
        auto& c = people::buildCustomisablePerson(o, man, "Nobody");
        c.Initialize();
        c.ApplyCharacterVars(c.Presets->Presets[0], true);
    }
    auto anim = [&](size_t i) { return people[i]->get<Animator>(); };
    // Forward becomes 0.32, and the 40 frames that follow bring the blend up to a walk.
    for (size_t i = 0; i < 2; ++i) anim(i)->setFloat(people::params::Forward, 1.6f / 5);
    for (int f = 0; f < 40; ++f) runtime::frame(1.f / 60);
    cam->object().transform().setPosition({2.2f, 1.4f, -1.6f});
    cam->object().transform().lookAt({0, 1.0f, 0});
    shot("walking-close");
    for (size_t i = 0; i < 2; ++i) {
        // Walking is switched off before the car state is played, so that no forward speed remains
        // set while sitting.
        anim(i)->setFloat(people::params::Forward, 0);
        anim(i)->setBool(people::params::DriveCar, true);
        anim(i)->play(people::states::DriveCar, 0, 0);
    }
    for (auto [status, name] : {std::pair{1.f, "open-door"}, std::pair{2.f, "climb-in"}, std::pair{3.f, "settle"},
                                std::pair{7.f, "pull-door"}}) {
        for (size_t i = 0; i < 2; ++i) {
            anim(i)->setFloat(people::params::CarStatus, status);
            anim(i)->setNormalizedTime(0);
        }
        // With the 30 frames inside shot, each picture is taken about 0.7 s after its step was
        // rewound.
        for (int f = 0; f < 12; ++f) runtime::frame(1.f / 60);
        shot(fmt::format("getin-{}", name));
    }
    // Two more seconds with the status still at 7 let the door pull run out into the seated pose.
    for (int f = 0; f < 120; ++f) runtime::frame(1.f / 60);
    cam->object().transform().setPosition({1.6f, 1.3f, 1.4f});
    cam->object().transform().lookAt({0, 0.7f, 0});
    shot("getin-seated");
    EXPECT_EQ(log::errorCount(), 0);
}
