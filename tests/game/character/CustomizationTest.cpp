/*
 * Runs the character customiser from presets to the save file and back, in a scratch data folder.
 * A customiser copies a preset or a saved record into StoredCharacterData, changes go to that
 * copy, and a save writes it to Garbelkit.json, which the tests parse again from disk. The manager
 * cases add the preferences that are kept beside the file and must agree with it. Setup order
 * matters: a manager gets its references while its object is inactive, and starts up once that
 * object is activated.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"
#include "engine/ui/InputField.h"
#include "game/character/CharacterBones.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/CharacterKeys.h"
#include "game/character/Garbel_SaveData.h"
#include "game/character/Garbel_UI_Util.h"
#include "game/character/characterCustomizationManager.h"

using namespace hy;
using namespace Garbel;
namespace K = CharacterKeys;

namespace {
struct Character : testsupport::ScratchSceneTest {
    void SetUp() override {
        scenes::add("MainMenu", 1, [](SceneBuild&) {});
        startIn("hy-char");
    }
    void TearDown() override {
        // The simulated result is global and outlives the test. Resetting it here keeps a test
        // that stops at a failed ASSERT while writes are failing from breaking the ones after it.
        storage::testing::simulateWriteFailure(storage::WriteResult::Ok);
        ScratchSceneTest::TearDown();
    }
    // Builds a new set on each call, so characters never share presets. Only the first preset has
    // a blendshape, which lets a test tell which one was copied.
    std::shared_ptr<scrObj_Presets> presets() {
        auto p = std::make_shared<scrObj_Presets>();
        Garbel_CharacterData a;
        a.CharacterName = "Worker";
        a.Blendshapes = {{"Smile", "", 0.4f, -1, ""}};
        p->Presets.push_back(a);
        Garbel_CharacterData b;
        b.CharacterName = "Driver";
        p->Presets.push_back(b);
        return p;
    }
    // Returns a character that is wired but not initialised, so a test can still reparent it or
    // add components first. The object is named Male, and a save records that name as
    // CharacterPrefab. The single hair table gives the look one hair slot.
    CharacterCustomization& character(const std::string& name) {
        Object& o = Object::create("Male");
        auto& c = o.add<CharacterCustomization>();
        c.CharacterName = name;
        c.Presets = presets();
        c.HairTables.push_back(std::make_shared<scrObj_Hair>());
        return c;
    }
    // Dereferences both results unchecked, so the file must already exist and parse. Initialize is
    // enough for that: the first test reads an empty list before any save.
    Garbel_SaveData file() { return *Garbel_SaveData::parse(*storage::readFile(storage::dataPath("Garbelkit.json"))); }
};
}  // namespace

TEST_F(Character, UnsavedNameLoadsACopyOfAPresetAndFillsSlots) {
    auto& c = character("SavedCharacter");
    c.Initialize();
    // No preset is called SavedCharacter, so the look comes from the first one, Worker, but keeps
    // the name that was asked for. The one blendshape is Worker's; Driver has none.
    EXPECT_EQ(c.StoredCharacterData.CharacterName, "SavedCharacter");
    ASSERT_EQ(c.StoredCharacterData.Blendshapes.size(), 1u);
    // The preset lists no hair, so this entry was added to match the one hair table.
    EXPECT_EQ(c.StoredCharacterData.HairNames.size(), 1u);
    c.setBlendshapeByName("Smile", 0.9f, true);
    EXPECT_FLOAT_EQ(c.Presets->Presets[0].Blendshapes[0].floatValue, 0.4f) << "the preset is not changed";
    EXPECT_TRUE(file().SavedCharacters.empty()) << "nothing written before a save";
    c.SaveToJSON();
    // The second save must replace the record of the same name, not append another.
    c.SaveToJSON();
    ASSERT_EQ(file().SavedCharacters.size(), 1u);
    EXPECT_FLOAT_EQ(file().SavedCharacters[0].Blendshapes[0].floatValue, 0.9f);
    EXPECT_EQ(file().SavedCharacters[0].CharacterPrefab, "Male");
}

TEST_F(Character, AnUnreadableFileIsSetAsideAndTheNextSaveWorks) {
    // An empty file, one cut off in the middle of a record, and bytes that are not JSON.
    for (const char* bad : {"", "{\"SavedCharacters\": [{\"Char", "\x01\x02garbage"}) {
        ASSERT_EQ(storage::writeFile(storage::dataPath("Garbelkit.json"), bad), storage::WriteResult::Ok);
        auto& c = character("SavedCharacter");
        c.Initialize();
        c.SaveToJSON();
        EXPECT_TRUE(c.lastSaveOk);
        EXPECT_EQ(file().SavedCharacters.size(), 1u);
        // Removes this character and runs a frame, so that the next pass meets its damaged file
        // with a new character only.
        Object::destroy(c.objectRef());
        runtime::frame(0.02f);
    }
    int aside = 0;
    // Counts names that start with the damaged prefix; the live file lacks the suffix and is not
    // counted. Three passes must leave three files, so a later one may not overwrite an earlier
    // one.
    for (auto& e : std::filesystem::directory_iterator(dir))
        aside += e.path().filename().string().find("Garbelkit.json.damaged") == 0;
    EXPECT_EQ(aside, 3);
}

TEST_F(Character, FirstSaveSetsTheFlagOnlyAfterAGoodWrite) {
    Object& mgrObj = Object::create("Manager");
    // Inactive until maleCharacter is set, so the manager's startup finds the reference in place.
    mgrObj.setActive(false);
    auto& m = mgrObj.add<characterCustomizationManager>();
    auto& male = character("SavedCharacter");
    m.maleCharacter = Ref<CharacterCustomization>(male);
    mgrObj.setActive(true);
    runtime::frame(0.02f);
    // A search limited to position 0 is a starts-with test. No name was stored, so startup has
    // made one up.
    EXPECT_EQ(prefs::getString(K::UserName).rfind("User_", 0), 0u);
    m.customizer = Ref<CharacterCustomization>(male);
    m.SelectedPreset("Worker");
    m.PresetSelected(3);

    storage::testing::simulateWriteFailure(storage::WriteResult::NoSpace);
    m.SaveCharacter();
    EXPECT_FALSE(m.lastSaveOk);
    EXPECT_EQ(prefs::getInt(K::FirstTimeCharacterSelection), 0) << "a failed save is offered again";

    storage::testing::simulateWriteFailure(storage::WriteResult::Ok);
    m.SaveCharacter();
    EXPECT_TRUE(m.lastSaveOk);
    EXPECT_EQ(prefs::getInt(K::FirstTimeCharacterSelection), 1);
    EXPECT_EQ(prefs::getInt(K::GenderSelected), 1);
    EXPECT_EQ(prefs::getInt(K::AvatarSelected), 3);
    auto f = file();
    // One good save writes three records: the chosen preset's name, the current look and the
    // first-time look. The failed attempt before it leaves no extra ones.
    ASSERT_EQ(f.SavedCharacters.size(), 3u);
    EXPECT_EQ(f.SavedCharacters[0].CharacterName, "Worker");
    EXPECT_EQ(f.SavedCharacters[1].CharacterName, "SavedCharacter");
    EXPECT_EQ(f.SavedCharacters[2].CharacterName, "1stTimeSavedCharacter");
}

TEST_F(Character, LaterVisitStartsFromTheSavedAvatarAndAnEmptyNameKeepsTheOld) {
    // Stored before the manager is activated, because it reads them as it starts.
    prefs::setInt(K::FirstTimeCharacterSelection, 1);
    prefs::setInt(K::AvatarSelected, 4);
    prefs::setInt(K::GenderSelected, 1);
    prefs::setString(K::UserName, "Ada");
    Object& mgrObj = Object::create("Manager");
    mgrObj.setActive(false);
    auto& m = mgrObj.add<characterCustomizationManager>();
    // The name is deliberately not the saved one, so the check below shows that the manager
    // renames the character.
    auto& male = character("x");
    m.maleCharacter = Ref<CharacterCustomization>(male);
    Object& field = Object::create("Name");
    auto& input = field.add<InputField>();
    m.characterUserName = Ref<InputField>(input);
    mgrObj.setActive(true);
    runtime::frame(0.02f);
    EXPECT_EQ(m.LoadedCharValue, 4);
    EXPECT_EQ(male.CharacterName, "SavedCharacter");
    m.customizer = Ref<CharacterCustomization>(male);
    // No avatar is picked during this visit, so the 4 read at startup has to survive the save.
    m.SaveCharacter();
    EXPECT_EQ(prefs::getInt(K::AvatarSelected), 4) << "a later save keeps the avatar";
    input.setText("");
    m.LoadMainMenu();
    EXPECT_EQ(prefs::getString(K::UserName), "Ada");
}

TEST_F(Character, ApplyingALookHidesTheModelsBuiltInClothesOnItsObjectOrItsNearestParent) {
    // The model hangs under the rig in both passes; only the object that carries the DefaultCloth
    // changes.
    for (bool onParent : {false, true}) {
        CharacterCustomization& c = character("SavedCharacter");
        Object& rig = Object::create("Rig");
        c.object().setParent(&rig);
        Object& marked = onParent ? rig : c.object();
        Object& clothes = Object::create("DefaultClothes");
        marked.add<DefaultCloth>().DefaultCloths = clothes.ref();
        c.Initialize();
        EXPECT_FALSE(clothes.activeSelf()) << (onParent ? "on the parent" : "on its own object");
    }
    // A model without built-in clothes loads its look all the same.
    CharacterCustomization& bare = character("SavedCharacter");
    bare.Initialize();
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Character, ALookIsCopiedOntoAnotherSavedRecordAndASavedCharacterIsMadeFromItsOwnTemplateOnly) {
    auto& ann = character("Ann");
    // Nothing has been initialised yet, so there is no file to copy within, and the call logs an
    // error instead of creating one.
    ann.CopyCharacterData("Ann", "Bob");
    EXPECT_EQ(log::lastError(), "Save file does not exist.");
    ann.Initialize();
    ann.setBlendshapeByName("Smile", 0.9f, true);
    ann.SaveToJSON();
    auto& bob = character("Bob");
    bob.Initialize();
    bob.setBlendshapeByName("Smile", 0.1f, true);
    bob.SaveToJSON();
    // The refused copy above has already logged an error, so later checks compare with this count
    // and not with zero.
    const int errors = log::errorCount();

    ann.CopyCharacterData("Ann", "Bob");
    Garbel_SaveData d = file();
    ASSERT_TRUE(d.find("Bob"));
    EXPECT_EQ(d.find("Bob")->CharacterName, "Bob") << "the record keeps its own name";
    ASSERT_EQ(d.find("Bob")->Blendshapes.size(), d.find("Ann")->Blendshapes.size());
    EXPECT_FLOAT_EQ(d.find("Bob")->Blendshapes[0].floatValue, 0.9f);
    EXPECT_EQ(d.find("Bob")->CharacterPrefab, "Male");
    EXPECT_EQ(log::errorCount(), errors);

    ann.CopyCharacterData("Ann", "Zed");  // no such record: the file is written back unchanged
    EXPECT_EQ(file().SavedCharacters.size(), 2u);
    // A missing source is reported, while a missing target above passes quietly. In both cases
    // Bob's record keeps the 0.9 copied earlier.
    ann.CopyCharacterData("Nobody", "Bob");
    EXPECT_EQ(log::lastError(), "CharacterName1 not found in save data.");
    EXPECT_FLOAT_EQ(file().find("Bob")->Blendshapes[0].floatValue, 0.9f);

    Object& parent = Object::create("Showroom");
    // Bob's record names Male as its object, and no template of that name is registered yet.
    ann.InstantiateCharacter("Bob", &parent);
    EXPECT_EQ(parent.childCount(), 0) << "a saved object name that no template has makes nothing";
    // The template has a hair table but no presets or blendshapes, so the 0.9 found on the new
    // character can only come from the save file.
    resources::addLazyTemplate("Male", [] {
        return makeTemplate("Male", [](Object& o) {
            auto& c = o.add<CharacterCustomization>();
            c.HairTables.push_back(std::make_shared<scrObj_Hair>());
        });
    });
    ann.InstantiateCharacter("Nobody", &parent);
    EXPECT_EQ(parent.childCount(), 0);
    ann.InstantiateCharacter("Bob", &parent);
    ASSERT_EQ(parent.childCount(), 1);
    auto made = parent.child(0)->getInChildren<CharacterCustomization>(true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->CharacterName, "Bob");
    ASSERT_FALSE(made->StoredCharacterData.Blendshapes.empty());
    EXPECT_FLOAT_EQ(made->StoredCharacterData.Blendshapes[0].floatValue, 0.9f) << "it wears the saved look";
}

TEST_F(Character, ReloadingTheClothesPutsTheSavedLookBackOnTheSelectedCharacter) {
    auto& c = character("Ann");
    c.Initialize();
    c.setBlendshapeByName("Smile", 0.9f, true);
    c.SaveToJSON();
    c.setBlendshapeByName("Smile", 0.1f, true);  // tried on, not saved

    Object& mo = Object::create("Manager");
    // Stays inactive for the whole test, so LoadCharacterClothing is exercised without the
    // manager's startup.
    mo.setActive(false);
    auto& manager = mo.add<characterCustomizationManager>();
    manager.LoadCharacterClothing();  // no util: nothing happens
    EXPECT_FLOAT_EQ(c.StoredCharacterData.Blendshapes[0].floatValue, 0.1f);
    manager.SelectedCharacter = Ref<CharacterCustomization>(c);
    characterCustomizationManager::instance = Ref<characterCustomizationManager>(manager);
    auto& util = Object::create("Util").add<Garbel_UI_Util>();
    manager.garbelUIUtil = Ref<Garbel_UI_Util>(util);
    // The util takes over the selected character and its look is read again from the file. The
    // three values tell the sources apart: 0.4 is the preset, 0.1 the unsaved change and 0.9 the
    // save.
    manager.LoadCharacterClothing();
    EXPECT_EQ(util.customizer.get(), &c);
    ASSERT_FALSE(c.StoredCharacterData.Blendshapes.empty());
    EXPECT_FLOAT_EQ(c.StoredCharacterData.Blendshapes[0].floatValue, 0.9f) << "the saved look is back";
    // The static reference would outlast this test's scene and point the next test at a manager
    // that is gone.
    characterCustomizationManager::instance = {};
}
