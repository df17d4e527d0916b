/*
 * Calls the handlers behind the character customisation widgets directly, then reads the outcome
 * from the character's stored data, the label texts, the preferences and the save file. The
 * fixture supplies a character with four apparel tables, a selection manager and a button
 * template. A menu, picker or slider is handed the character through InitializeUIElement before it
 * is used. Picks change StoredCharacterData at once, while writing them to disk depends on a
 * manager being present and past its first visit. Buttons of a table just left can remain among
 * the children until a frame has run, so the lookup helpers skip those.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/Apparel_Menu.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/CharacterFixture.h"
#include "game/character/CharacterKeys.h"
#include "game/character/ClothingItem.h"
#include "game/character/CustomizationButtonReferences.h"
#include "game/character/Garbel_SaveData.h"
#include "game/character/Grid_Picker.h"
#include "game/character/Option_Picker.h"
#include "game/character/Option_Slider.h"
#include "game/character/characterCustomizationManager.h"

using namespace hy;
using namespace Garbel;
namespace K = CharacterKeys;

namespace {
// Each call makes a new texture, so a test can tell by pointer which picture ended up on an image.
TexturePtr picture() { return Texture::create(2, 2); }

struct Widgets : testsupport::ScratchSceneTest {
    void SetUp() override { startIn("hy-widgets"); }
    // The two items unfold into three menu entries: A with material 0 (Red), A with material 1
    // (Blue), and B, which has no materials and still counts as one entry. Tests rely on that
    // order when they press button 0, 1 or 2.
    CharacterCustomization& character() {
        auto& c = testsupport::bareCharacter(10, [](int) { return TexturePtr(); });
        auto shirts = std::make_shared<scrObj_Apparel>();
        scrObj_Apparel::Apparel a;
        a.Name = "A";
        a.DisplayName = "Shirt";
        a.Materials = {{"Red", {}, picture()}, {"Blue", {}, picture()}};
        scrObj_Apparel::Apparel b;
        b.Name = "B";
        b.DisplayName = "Cap";
        shirts->Items = {a, b};
        // The same shared table is pushed four times, so each table offers the same entries and a
        // test can switch tables without new indices. An edit to one would show in all four.
        for (int i = 0; i < 4; ++i) c.ApparelTables.push_back(shirts);
        // Initialisation comes after the tables are filled, so it works on a character that
        // already has all four.
        c.Initialize();
        return c;
    }
    /// A manager past its first visit (or in it), with the character as its customiser.
    characterCustomizationManager& manager(CharacterCustomization& c, bool firstVisit) {
        // The preference is inverted: 0 stands for a first visit and 1 for a later one. It is
        // written before the component exists, so a read during start-up finds the right value.
        prefs::setInt(K::FirstTimeCharacterSelection, firstVisit ? 0 : 1);
        Object& o = Object::create("Manager");
        auto& m = o.add<characterCustomizationManager>();
        // One frame lets the manager start. The character is assigned afterwards, so nothing done
        // in that first frame can replace it.
        runtime::frame(0.02f);
        m.customizer = Ref<CharacterCustomization>(c);
        m.SelectedCharacter = m.customizer;
        return m;
    }
    // Copies of this template need three things the helpers look for: a Text below the root for
    // labels(), a Button on the root for button(), and a ClothingItem whose Worn child starts
    // hidden, so that a visible mark must have been set by the menu.
    Ref<Object> buttonTemplate() {
        return makeTemplate("ItemButton", [](Object& o) {
            o.add<Button>();
            Object::create("Label", &o).add<Text>();
            auto& item = o.add<ClothingItem>();
            item.Icon = Ref<Image>(Object::create("Icon", &o).add<Image>());
            Object& worn = Object::create("Worn", &o);
            worn.setActive(false);
            item.Worn = worn.ref();
        });
    }
    /// Which of the container's buttons show their worn mark.
    std::vector<bool> worn(Object& container) {
        std::vector<bool> out;
        // Skipping children that are due for destruction keeps the result to the table now shown.
        // Without it, a call right after navRight could return six entries instead of three.
        for (Object* c : container.children())
            if (!c->destroyPending()) out.push_back(c->get<ClothingItem>()->Worn->activeSelf());
        return out;
    }
    std::vector<std::string> labels(Object& container) {
        std::vector<std::string> out;
        for (Object* c : container.children())
            if (!c->destroyPending()) out.push_back(c->getInChildren<Text>(true)->text);
        return out;
    }
    // The index counts live buttons in child order and is not range-checked, so the caller must
    // know how many there are. The reference should not be kept across a table change, which
    // replaces the buttons.
    Button& button(Object& container, int i) {
        std::vector<Object*> live;
        for (Object* c : container.children())
            if (!c->destroyPending()) live.push_back(c);
        return *live[size_t(i)]->get<Button>();
    }
    // A missing file gives false before anything is parsed. Otherwise the file must hold the
    // SavedCharacter entry; what the entry contains is not looked at.
    bool saved() {
        auto text = storage::readFile(Garbel_SaveData::filePath());
        return text && Garbel_SaveData::parse(*text)->find("SavedCharacter");
    }
};
}  // namespace

TEST_F(Widgets, ApparelMenuListsVariantsAppliesAndWraps) {
    auto& c = character();
    Object& menuObj = Object::create("Menu");
    auto& menu = menuObj.add<Apparel_Menu>();
    Object& container = Object::create("Container");
    menu.ButtonPrefab = buttonTemplate();
    menu.Container = container.ref();
    menu.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    EXPECT_EQ(labels(container), (std::vector<std::string>{"Red Shirt", "Blue Shirt", "Cap"}));
    // Button 1 is the second variant of the first item, hence name A with material 1 and not an
    // item index of 1.
    button(container, 1).onClick.invoke();
    EXPECT_EQ(c.StoredCharacterData.ApparelNames[0], "A");
    EXPECT_EQ(c.StoredCharacterData.ApparelMaterials[0], 1);
    EXPECT_FALSE(saved()) << "without a selection manager nothing is committed";

    EXPECT_EQ(menu.optionsCount, 4);
    // There are four tables, so left from 0 wraps to 3, and right from 3 wraps back to 0.
    menu.navLeft();
    EXPECT_EQ(menu.navIndex, 3);
    menu.navRight();
    EXPECT_EQ(menu.navIndex, 0);
    // childCount() also counts buttons awaiting destruction, so a frame must pass before the raw
    // count falls to the three of the current table.
    runtime::frame(0.02f);
    EXPECT_EQ(container.childCount(), 3) << "the previous table's buttons go";
}

TEST_F(Widgets, ApparelMenuMarksWhatIsWornInEachTable) {
    auto& c = character();
    auto& menu = Object::create("Menu").add<Apparel_Menu>();
    Object& container = Object::create("Container");
    menu.ButtonPrefab = buttonTemplate();
    menu.Container = container.ref();
    menu.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    button(container, 1).onClick.invoke();
    EXPECT_EQ(worn(container), (std::vector<bool>{false, true, false})) << "the blue shirt, not the red";
    button(container, 2).onClick.invoke();
    EXPECT_EQ(worn(container), (std::vector<bool>{false, false, true}));
    // Another table marks what is worn from it; back again, the cap is still marked.
    c.setApparelByName("A", 1, 0);
    // Table 1 was just given A with material 0, so its first button is marked. Table 0 still
    // stores the cap, the third entry, which shows that marks are worked out per table.
    menu.navRight();
    EXPECT_EQ(worn(container), (std::vector<bool>{true, false, false}));
    menu.navLeft();
    EXPECT_EQ(worn(container), (std::vector<bool>{false, false, true}));
}

TEST_F(Widgets, ApparelPicksAreCommittedOnlyAfterTheFirstVisit) {
    auto& c = character();
    Object& container = Object::create("Container");
    auto& menu = Object::create("Menu").add<Apparel_Menu>();
    menu.ButtonPrefab = buttonTemplate();
    menu.Container = container.ref();
    auto& m = manager(c, true);
    menu.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    button(container, 0).onClick.invoke();
    EXPECT_FALSE(saved());

    // The live manager is switched by hand to the state after a first visit. Preference 2 goes
    // with maleSelected being false, and the commit below has to leave it at 2; the hair test
    // expects 1 where maleSelected is left alone.
    m.firstTime = false;
    m.maleSelected = false;
    prefs::setInt(K::GenderSelected, 2);
    // The table is shown again before any button is looked up, because buttons fetched earlier may
    // have been replaced.
    menu.setOption(0);
    auto icon = button(container, 1).object().get<ClothingItem>()->Icon;
    EXPECT_TRUE(icon->enabled() && icon->texture) << "the variant's icon shows on its button";
    button(container, 1).onClick.invoke();
    EXPECT_TRUE(saved());
    EXPECT_EQ(prefs::getInt(K::GenderSelected), 2);
    EXPECT_EQ(c.StoredCharacterData.ApparelMaterials[0], 1);
}

TEST_F(Widgets, HairPickerWrapsAndCommitsOutsideTheFirstVisit) {
    auto& c = character();
    auto& picker = Object::create("Picker").add<Option_Picker>();
    picker.CustomizationType = Option_Picker::Type::Hair;
    auto& text = Object::create("Count").add<Text>();
    picker.OptionText = Ref<Text>(text);
    auto& m = manager(c, true);
    picker.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    // The label is one-based while navIndex starts at 0, so index 0 of ten reads 1/10 and index 9
    // reads 10/10.
    EXPECT_EQ(text.text, "1/10");
    picker.navLeft();
    EXPECT_EQ(c.StoredCharacterData.HairNames[0], "H9");
    EXPECT_EQ(text.text, "10/10");
    EXPECT_FALSE(saved()) << "the first visit only applies the hairstyle";

    m.firstTime = false;
    // Right from index 9 wraps to 0. This is the first pick after the visit flag was cleared, so
    // it is the one that must write the save file.
    picker.navRight();
    EXPECT_EQ(c.StoredCharacterData.HairNames[0], "H0");
    EXPECT_EQ(prefs::getInt(K::GenderSelected), 1);
    EXPECT_TRUE(saved());
    picker.setOption(4);
    // The pick has stored hairstyle 4, and the refresh has to find its way back to that index from
    // the character's data instead of falling to 0.
    picker.RefreshUIElement();
    EXPECT_EQ(picker.navIndex, 4) << "a refresh shows the stored hairstyle";
}

TEST_F(Widgets, BlendshapePickerLeavesExactlyOneShapeAtFullWeight) {
    auto& c = character();
    auto& picker = Object::create("Picker").add<Option_Picker>();
    // CustomizationType is left at its default, under which the options are names of blendshapes.
    picker.Options = {{"NoseA"}, {"NoseB"}, {"NoseC"}};
    picker.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    picker.setOption(1);
    picker.navRight();
    // Keying by name makes the stored order irrelevant. Shapes not chosen must still be present
    // with weight 0, since a missing key would make the maps differ.
    std::map<std::string, float> w;
    for (auto& b : c.StoredCharacterData.Blendshapes) w[b.propertyName] = b.floatValue;
    EXPECT_EQ(w, (std::map<std::string, float>{{"NoseA", 0}, {"NoseB", 0}, {"NoseC", 1}}));
}

TEST_F(Widgets, RandomPicksApplyLikeAUserPickAndStayInTheirRanges) {
    auto& c = character();
    auto& picker = Object::create("Picker").add<Option_Picker>();
    picker.CustomizationType = Option_Picker::Type::Hair;
    picker.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    std::set<int> styles;
    for (int n = 0; n < 40; ++n) {
        picker.randomize();
        ASSERT_GE(picker.navIndex, 0);
        ASSERT_LT(picker.navIndex, 10);
        // Index and stored name must agree after each draw: a navIndex of 7 needs H7 on the
        // character, so moving the index alone is not enough.
        EXPECT_EQ(c.StoredCharacterData.HairNames[0], "H" + std::to_string(picker.navIndex));
        styles.insert(picker.navIndex);
    }
    // If the ten styles are equally likely, forty draws yield fewer than five different ones with
    // a chance far below one in a billion, so the bound does not make the test flaky.
    EXPECT_GT(styles.size(), 4u) << "the draw reaches many styles";

    auto& noses = Object::create("Noses").add<Option_Picker>();
    noses.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    noses.randomize();  // no options: nothing is applied
    EXPECT_TRUE(c.StoredCharacterData.Blendshapes.empty());

    // A slider's random value goes through its change event, as a drag would.
    Object& so = Object::create("NoseSize");
    auto& slider = so.addWith<Slider>([](Slider& s) {
        s.minValue = -0.5f;
        s.maxValue = 0.75f;
    });
    auto& size = so.add<Option_Slider>();
    size.Property.propertyName = "NoseSize";
    size.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    // The listener is attached after initialisation, so the stored values checked below come from
    // the random draws.
    slider.onValueChanged.add(&size, &Option_Slider::setProperty);
    std::set<float> values;
    for (int n = 0; n < 10; ++n) {
        size.randomize();
        EXPECT_GE(slider.value(), -0.5f);
        EXPECT_LE(slider.value(), 0.75f);
        // Ten draws must leave a single entry: a new value overwrites the one stored under
        // NoseSize and does not append another.
        ASSERT_EQ(c.StoredCharacterData.Blendshapes.size(), 1u);
        EXPECT_EQ(c.StoredCharacterData.Blendshapes[0].floatValue, slider.value());
        values.insert(slider.value());
    }
    EXPECT_GT(values.size(), 5u);

    // The pad reports two fractions and keeps its handle ten units inside its edges.
    Object& pad = Object::create("Pad");
    auto& grid = pad.add<Grid_Picker>();
    grid.rectSize = {200, 100};
    Object& handle = Object::create("Handle", &pad);
    grid.rectTransformPicker = Ref<RectTransform>(handle.add<RectTransform>());
    std::vector<Vec2> reported;
    grid.m_onPickerDrag.add([&](Vec2 v) { reported.push_back(v); });
    for (int n = 0; n < 30; ++n) {
        grid.randomize();
        // Each draw reports exactly once, so after draw n there are n + 1 reports and back()
        // belongs to the current draw.
        ASSERT_EQ(reported.size(), size_t(n + 1));
        const Vec2 f = reported.back(), at = grid.rectTransformPicker->anchoredPosition;
        EXPECT_TRUE(f.x >= 0 && f.x <= 1 && f.y >= 0 && f.y <= 1);
        // The reported fraction is not clamped, only the handle is. On the 200-wide pad a fraction
        // of 0.02 means 4 units, so the handle sits at 10; 0.5 gives 100, and 0.99 gives 198, held
        // at 190.
        EXPECT_NEAR(at.x, std::clamp(f.x * 200, 10.f, 190.f), 1e-3f);
        EXPECT_NEAR(at.y, std::clamp(f.y * 100, 10.f, 90.f), 1e-3f);
    }
}

TEST_F(Widgets, ButtonReferencesShowHairAndBeardIconsByGender) {
    auto& refs = Object::create("Panel").add<CustomizationButtonReferences>();
    std::vector<Ref<Image>> icons;
    for (int i = 0; i < 2; ++i) {
        Object& b = Object::create("Button");
        auto& item = b.add<ClothingItem>();
        item.Icon = Ref<Image>(Object::create("Icon", &b).add<Image>());
        icons.push_back(item.Icon);
        refs.Buttons.push_back(b.ref());
    }
    auto man = picture(), woman = picture(), beard = picture();
    refs.MaleHairSprites = {man};  // the second button has no picture
    refs.FemaleHairSprites = {woman, woman};
    refs.MaleBeardSprites = {beard, beard};
    struct Case {
        bool male;
        int slot;
        TexturePtr first;
        bool secondShown;
    };
    // The cases share two images and depend on their order. The first disables the second image,
    // because the male hair list has only one picture, and the next must enable it again.
    for (const Case& k : {Case{true, 0, man, false}, Case{false, 0, woman, true}, Case{true, 2, beard, true},
                          Case{false, 2, beard, true}, Case{true, 1, beard, true}}) {
        // Slot 2 for a woman and slot 1 change nothing: the icons keep the beard of the case before.
        refs.SetSprites(k.male, k.slot, 0);
        refs.SetSprites(k.male, k.slot, 1);
        EXPECT_EQ(icons[0]->texture, k.first) << k.male << " slot " << k.slot;
        EXPECT_EQ(icons[1]->enabled(), k.secondShown) << k.male << " slot " << k.slot;
    }
}

TEST_F(Widgets, APresetFromThePanelShowsSaveAndOpensTheTabs) {
    auto& c = character();
    auto& m = manager(c, true);
    Object& save = Object::create("Save");
    save.setActive(false);
    m.SaveBtn = save.ref();
    Object& tab = Object::create("Tab");
    auto& tabButton = tab.add<Button>();
    // Save hidden and the tab not interactable are the starting state, so both checks at the end
    // prove a change.
    tabButton.interactable = false;
    m.CustomizationIcon = {tab.ref()};
    auto& refs = Object::create("Presets").add<CustomizationButtonReferences>();
    refs.Buttons = {Object::create("P0").ref(), Object::create("P1").ref()};
    // With two buttons, index 2 is one past the last and must be ignored; index 1 is the highest
    // that works. The panel gets no reference to the manager, so it has to reach it by itself.
    refs.CheckifPresetLocked(2);
    EXPECT_FALSE(save.activeSelf());
    refs.CheckifPresetLocked(1);
    EXPECT_TRUE(save.activeSelf());
    EXPECT_TRUE(tabButton.interactable);
}
