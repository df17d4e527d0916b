/*
 * Binds the customiser's widgets to a character and checks the data both ways: stored values set
 * up a widget when it is bound, and a moved slider, a click or an edit is written back to
 * StoredCharacterData. The usual order is to fill in a widget's public fields, bind it with
 * InitializeUIElement, or through Garbel_UI_Util::Initialize for a whole panel, then act on it and
 * read the character. Events arrive at once, so a check often follows its action without a frame
 * between. Tests of the managers and windows do run frames, and the static manager instances are
 * shared state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/CharacterFixture.h"
#include "game/character/CustomizerPanel.h"
#include "game/character/Garbel_UI_Manager.h"
#include "game/character/Garbel_UI_Util.h"
#include "game/character/Grid_Icon_Generator.h"
#include "game/character/Grid_Picker.h"
#include "game/character/Option_Color_Picker.h"
#include "game/character/Option_MultiPicker.h"
#include "game/character/Option_Picker.h"
#include "game/character/Option_Slider.h"
#include "game/character/characterCustomizationManager.h"

using namespace hy;
using namespace Garbel;

namespace {
struct Panel : testsupport::ScratchSceneTest {
    void SetUp() override { startIn("hy-panel"); }
    // Style H1 has no icon on purpose, so that grids also meet an entry without a picture.
    // Initialize() has already run when this returns; a test that needs other tables has to start
    // from bareCharacter() itself.
    CharacterCustomization& character(int hairstyles = 5) {
        auto& c =
            testsupport::bareCharacter(hairstyles, [](int i) { return i == 1 ? nullptr : Texture::create(2, 2); });
        c.Initialize();
        return c;
    }
    static Ref<Object> iconTemplate() {
        Ref<Object> t = makeTemplate("Icon", [](Object& o) {
            o.add<Image>();
            o.add<Button>();
            auto& gi = o.add<Grid_Icon>();
            Object& pic = Object::create("Picture", &o);
            pic.add<Image>();
            // Icon and SelectedIcon name children of the template. The grid test switches them one
            // icon at a time, so each copy has to refer to its own children and not to these.
            gi.Icon = pic.ref();
            gi.SelectedIcon = Object::create("Mark", &o).ref();
        });
        return t;
    }
    static Ref<Object> rowTemplate() {
        Ref<Object> t = makeTemplate("Row", [](Object& o) {
            ui::rectOf(o).setAnchor({0.5f, 0.5f}, {300, 40});
            auto& row = o.add<Option_Slider>();
            // This binding is what stores a moved slider: the slider's event calls setProperty on
            // the row beside it. Without it the column would still balance its sliders, but the
            // one being dragged would not reach the character.
            o.add<Slider>().onValueChanged.add(&row, &Option_Slider::setProperty);
            Object::create("Label", &o).add<Text>();
        });
        return t;
    }
    // Counts the children that will stay. A destroyed child remains in the list until it is really
    // removed, so a plain count taken right after a second bind could include the old ones.
    static int live(Object& o) {
        int n = 0;
        for (Object* c : o.children()) n += c->destroyPending() ? 0 : 1;
        return n;
    }
    // The stored shapes by name, so that tests need not depend on their order. If a name were
    // stored twice, the later entry would win.
    static std::map<std::string, float> weights(CharacterCustomization& c) {
        std::map<std::string, float> w;
        for (auto& b : c.StoredCharacterData.Blendshapes) w[b.propertyName] = b.floatValue;
        return w;
    }
};
}  // namespace

TEST_F(Panel, BindingAPanelTwiceBuildsItsGridAndColumnOnce) {
    auto& c = character();
    // Set before the panel is bound, because binding is when the grid decides which icon carries
    // the mark.
    c.StoredCharacterData.HairNames[0] = "H2";
    Object& panel = ui::node("Panel", nullptr);
    auto& util = panel.add<Garbel_UI_Util>();
    Object& grid = ui::node("Grid", panel);
    auto& gen = grid.add<Grid_Icon_Generator>();
    gen.Prefab = iconTemplate();
    Object& column = ui::node("Column", panel);
    ui::rectOf(column).setAnchor({0.5f, 0.5f}, {300, 10});
    column.add<VerticalLayoutGroup>().spacing = 5;
    auto& sliders = column.add<Option_Proportional_Sliders>();
    sliders.SliderObject = rowTemplate();
    sliders.Objects = {"A", "B", "C", "D"};
    sliders.TextPrefix = "Body ";
    column.setActive(false);  // inactive widgets are bound too

    // No frame runs between the two calls, so the second bind meets whatever the first one left,
    // including objects still waiting to be removed.
    for (int call = 0; call < 2; ++call) {
        util.Initialize(Ref<CharacterCustomization>(c));
        EXPECT_EQ(live(grid), 9) << "five icons and four blanks, call " << call;
        EXPECT_EQ(gen.gridIcons.size(), 5u);
        EXPECT_EQ(sliders.sliders.size(), 4u);
        EXPECT_EQ(live(column), 4);
        // The column starts 10 high and grows by 65 for each of four rows: 10 + 260 = 270. Growing
        // again from 270 on the second call would give 530, so the height must be worked out from
        // the first size.
        EXPECT_FLOAT_EQ(ui::rectOf(column).rect().height, 10 + 4 * 65) << call;
    }
    // Labels count from 1: the row at index 2 gets the prefix and a 3. The true also searches
    // inactive objects, which is needed as the column is switched off.
    EXPECT_EQ(sliders.sliderObjects[2]->object().getInChildren<Text>(true)->text, "Body 3");
    // The worn style is marked; an entry without a picture hides its picture.
    EXPECT_TRUE(gen.gridIcons[2]->SelectedIcon->activeSelf());
    EXPECT_FALSE(gen.gridIcons[0]->SelectedIcon->activeSelf());
    EXPECT_FALSE(gen.gridIcons[1]->Icon->activeSelf());
    // A click applies the style and moves the mark.
    gen.gridIcons[4]->object().get<Button>()->onClick.invoke();
    // The click handler has to know its own index; 4 stores H4 in slot 0, the slot this test set
    // to H2.
    EXPECT_EQ(c.StoredCharacterData.HairNames[0], "H4");
    EXPECT_TRUE(gen.gridIcons[4]->SelectedIcon->activeSelf());
    EXPECT_FALSE(gen.gridIcons[2]->SelectedIcon->activeSelf());
}

TEST_F(Panel, ProportionalSlidersKeepTheColumnAtOne) {
    auto& c = character();
    Object& column = ui::node("Column", nullptr);
    auto& col = column.add<Option_Proportional_Sliders>();
    col.SliderObject = rowTemplate();
    col.Objects = {"Fat", "Muscle", "Thin"};
    col.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    // The false sets a value without raising the event. The three can then be brought to 0.5 + 0.3
    // + 0.2 = 1 one at a time, without the column adjusting the others on the way.
    col.sliders[0]->setValue(0.5f, false);
    col.sliders[1]->setValue(0.3f, false);
    col.sliders[2]->setValue(0.2f, false);
    col.sliders[0]->setValue(0.8f);
    // The moved slider keeps its 0.8 and the others share the remaining 0.2 in their old ratio of
    // 3 to 2: 0.2 * 0.3 / 0.5 = 0.12 and 0.2 * 0.2 / 0.5 = 0.08.
    EXPECT_NEAR(col.sliders[1]->value(), 0.12f, 1e-5f);
    EXPECT_NEAR(col.sliders[2]->value(), 0.08f, 1e-5f);
    // Sliders moved by the balancing must be stored as well, or the character would differ from
    // what the column shows.
    EXPECT_NEAR(weights(c)["Thin"], 0.08f, 1e-5f);
    EXPECT_NEAR(weights(c)["Fat"], 0.8f, 1e-5f) << "the row's own binding stores the moved slider";
    col.sliders[0]->setValue(0.1f);
    // 0.1 + 0.12 + 0.08 is 0.3. Only a total above 1 is brought back; a smaller one is allowed and
    // is not filled up.
    EXPECT_NEAR(col.sliders[1]->value(), 0.12f, 1e-5f) << "a total under 1 changes nothing else";
}

TEST_F(Panel, ShapePickerReopensAtTheOptionThatHasWeight) {
    auto& c = character();
    auto& picker = Object::create("Picker").add<Option_Picker>();
    picker.Options = {{"NoseA"}, {"NoseB"}, {"NoseC"}};
    picker.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    picker.setOption(2);
    auto& again = Object::create("Picker2").add<Option_Picker>();
    again.Options = picker.Options;
    again.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    EXPECT_EQ(again.navIndex, 2);
}

TEST_F(Panel, GridPadReportsFractionsAndDrivesShapesOrAPaletteColour) {
    auto& c = character();
    Object& pad = ui::node("Pad", nullptr);
    ui::rectOf(pad).setAnchor({0.5f, 0.5f}, {200, 200});
    Object& handle = ui::node("Handle", pad);
    auto& gp = pad.add<Grid_Picker>();
    gp.Picker = handle.ref();
    runtime::frame(0.02f);
    Vec2 got{-1};
    gp.m_onPickerDrag.add([&](Vec2 v) { got = v; });
    gp.moveTo({5, 250});
    // The pad is 200 wide and high, so x is 5 / 200 = 0.025, while y at 250 is past the edge and
    // is held at 1.
    EXPECT_FLOAT_EQ(got.x, 0.025f);
    EXPECT_FLOAT_EQ(got.y, 1);
    // The handle is kept 10 inside the edges, so 5 shows at 10 and 250 at 190. That margin affects
    // only the picture: the value reported above still covers the full 0 to 1.
    EXPECT_EQ(ui::rectOf(handle).anchoredPosition, Vec2(10, 190));

    auto& shapes = Object::create("Shapes").add<Option_Grid_Picker>();
    shapes.ShapesYNeg = {"Low"};
    shapes.ShapesYPos = {"High"};
    shapes.ShapesXNeg = {"Left"};
    shapes.ShapesXPos = {"Right"};
    shapes.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    shapes.updateValue({0.75f, 0.25f});
    // The middle, 0.5, is neutral and the distance from it is doubled: x 0.75 gives Right 0.5 and
    // y 0.25 gives Low 0.5. The opposite shapes are written as 0, not skipped, so that crossing
    // the middle leaves no old weight behind.
    EXPECT_EQ(weights(c), (std::map<std::string, float>{{"Low", 0.5f}, {"High", 0}, {"Left", 0}, {"Right", 0.5f}}));

    auto palette = Texture::procedural(256, 256, [](int x, int y) { return Color(x / 255.f, y / 255.f, 0, 1); });
    // A fraction is scaled by the size: 0.5 * 256 = 128. At 1 that would be 256, one past the last
    // pixel, so it is held at 255.
    EXPECT_EQ(Option_Grid_Picker::samplePalette(*palette, 0.5f, 0.5f), palette->getPixel(128, 128));
    EXPECT_EQ(Option_Grid_Picker::samplePalette(*palette, 1, 1), palette->getPixel(255, 255)) << "edge clamped";
    auto& colour = Object::create("Colour").add<Option_Grid_Picker>();
    colour.CustomizationType = Option_Grid_Picker::Type::Color;
    colour.colorTexture = palette;
    colour.ColorProperty.propertyName = "_Skin";
    colour.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    colour.updateValue({1, 0});
    ASSERT_EQ(c.StoredCharacterData.ColorProperties.size(), 1u);
    // The right end of the bottom row is full red with no green and is opaque, which is stored as
    // RRGGBBAA hex.
    EXPECT_EQ(c.StoredCharacterData.ColorProperties[0].stringValue, "FF0000FF");
}

TEST_F(Panel, MultiPickerSetsEveryPropertyOfTheOption) {
    auto& c = character();
    auto& mp = Object::create("Multi").add<Option_MultiPicker>();
    // The value lists run in parallel: option 2 means T3 for _Eyes and M3 for _EyesMask. The two
    // belong together, so one index serves both.
    mp.Properties = {{{"_Eyes"}, {"T1", "T2", "T3"}}, {{"_EyesMask"}, {"M1", "M2", "M3"}}};
    mp.OptionText = Ref<Text>(Object::create("Count").add<Text>());
    mp.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    EXPECT_EQ(mp.OptionText->text, "1/3");
    mp.setOption(2);
    // A reference to the list itself and not a copy, so the checks in the loop further down see
    // what each new pick stores.
    auto& stored = c.StoredCharacterData.TextureProperties;
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].stringValue, "T3");
    EXPECT_EQ(stored[1].stringValue, "M3");
    mp.navRight();
    // One step right from the last option wraps round to the first.
    EXPECT_EQ(mp.OptionText->text, "1/3");
    mp.getSavedOption({{"_Eyes", "Unknown"}});
    // A saved value found in no list selects nothing, and the text, which shows the index plus
    // one, reads 0.
    EXPECT_EQ(mp.OptionText->text, "0/3");

    // A random pick sets every property to one option, as a pick does.
    std::set<int> picked;
    // With even odds, 30 picks miss one of the three options about once in 64,000 runs, so the
    // last check hardly ever fails by chance.
    for (int n = 0; n < 30; ++n) {
        mp.randomize();
        ASSERT_GE(mp.navIndex, 0);
        ASSERT_LT(mp.navIndex, 3);
        const std::string k = std::to_string(mp.navIndex + 1);
        EXPECT_EQ(stored[0].stringValue, "T" + k);
        EXPECT_EQ(stored[1].stringValue, "M" + k);
        EXPECT_EQ(mp.OptionText->text, k + "/3");
        picked.insert(mp.navIndex);
    }
    EXPECT_EQ(picked.size(), 3u) << "every option comes up";
}

TEST_F(Panel, ColourPickerLoadsWithoutStoringAndStoresWhatItSets) {
    auto& c = character();
    Garbel_Property skin{"_Skin"};
    c.StoredCharacterData.ColorProperties.push_back({"_Skin", "FF0000FF"});
    c.StoredCharacterData.FloatProperties.push_back({"_Freckles", "", 0.3f});
    auto& cp = Object::create("Picker").add<Option_Color_Picker>();
    cp.Property = skin;
    cp.OpacityProperty.propertyName = "_Freckles";
    auto slider = [](const char* n) { return Ref<Slider>(Object::create(n).add<Slider>()); };
    cp.HueSlider = slider("Hue");
    cp.SatSlider = slider("Sat");
    cp.ValSlider = slider("Val");
    cp.OpacitySlider = slider("Opacity");
    int events = 0;
    // Added before the picker is bound, so that an event raised while loading would be counted.
    cp.HueSlider->onValueChanged.add([&](float) { ++events; });
    cp.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    // FF0000FF is pure red: hue 0, saturation 1 and value 1. The opacity slider shows 0.3 from the
    // _Freckles property and not the colour's own alpha of FF.
    EXPECT_FLOAT_EQ(cp.HueSlider->value(), 0);
    EXPECT_FLOAT_EQ(cp.SatSlider->value(), 1);
    EXPECT_FLOAT_EQ(cp.ValSlider->value(), 1);
    EXPECT_FLOAT_EQ(cp.OpacitySlider->value(), 0.3f);
    EXPECT_EQ(events, 0) << "loading raises no change";
    cp.setHue(1.f / 3);
    // A third of the way round the hue circle is green. Saturation, value and alpha are kept from
    // the loaded colour.
    EXPECT_EQ(c.StoredCharacterData.ColorProperties[0].stringValue, "00FF00FF");

    // A hair colour for every slot reads from slot 0.
    c.StoredCharacterData.HairColor[0].stringValue = "0000FFFF";
    auto& hair = Object::create("Hair").add<Option_Color_Picker>();
    hair.Hair = true;
    hair.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    // Blue lies at two thirds of the circle. This picker was given no sliders, so binding has to
    // cope with empty references and the result is read from hue.
    EXPECT_NEAR(hair.hue, 2.f / 3, 1e-5f);
}

TEST_F(Panel, NameFieldRenamesTheCharacterOnEveryEdit) {
    auto& c = character();
    Object& o = Object::create("Name");
    auto& field = o.add<InputField>();
    auto& w = o.add<Garbel_InputField>();
    w.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    // Bound a second time on purpose: a repeated bind must leave the name in the field and the
    // edits still arriving.
    w.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    EXPECT_EQ(field.text(), "SavedCharacter");
    field.setText("Ann");
    EXPECT_EQ(c.CharacterName, "Ann");
    // The name is held both on the character and in its stored data, and an edit has to change the
    // two together.
    EXPECT_EQ(c.StoredCharacterData.CharacterName, "Ann");
}

TEST_F(Panel, ScalarSliderShowsTheStoredValueOrItsDefault) {
    auto& c = character();
    Object& o = Object::create("Height");
    auto& s = o.add<Slider>();
    s.minValue = 0.9f;
    s.maxValue = 1.1f;
    // Sets the default without an event, so that nothing is stored before the widget is bound.
    s.setValue(1, false);
    auto& w = o.add<Option_Slider>();
    w.CustomizationType = Option_Slider::Type::Scalar;
    w.Property.propertyName = "Height";
    w.slider = Ref<Slider>(s);
    s.onValueChanged.add(&w, &Option_Slider::setProperty);
    w.InitializeUIElement(Ref<CharacterCustomization>(c), {});
    EXPECT_FLOAT_EQ(s.value(), 1) << "the default when nothing is stored";
    s.setValue(1.05f);
    ASSERT_EQ(c.StoredCharacterData.FloatProperties.size(), 1u);
    EXPECT_FLOAT_EQ(c.StoredCharacterData.FloatProperties[0].floatValue, 1.05f);
    // Moves the slider away from the stored 1.05 without storing 0.95. Refreshing must then read
    // from the character and not write to it.
    s.setValue(0.95f, false);
    w.RefreshUIElement();
    EXPECT_FLOAT_EQ(s.value(), 1.05f);
}

TEST_F(Panel, ManagerShowsOneModelAndWrapsAndASecondOneLeaves) {
    Object& parent = Object::create("Models");
    for (const char* n : {"A", "B", "C"}) Object::create(n, &parent);
    auto& m = Object::create("UI").add<Garbel_UI_Manager>();
    m.CharacterParent = parent.ref();
    std::vector<std::string> played;
    m.audioSource = [&](const std::string& s) { played.push_back(s); };
    m.UISounds = {"Click"};
    // Lets the manager start up before it is told which model to show.
    runtime::frame(0.02f);
    m.SetActiveCharacter(2);
    m.characterNext();
    // Three models have indexes 0 to 2, so next from 2 gives 0 and prev from 0 gives 2.
    EXPECT_EQ(m.characterIndex, 0);
    EXPECT_TRUE(parent.child(0)->activeSelf());
    EXPECT_FALSE(parent.child(2)->activeSelf());
    m.characterPrev();
    EXPECT_EQ(m.characterIndex, 2);
    m.playUIAudio(0);
    m.playUIAudio(5);  // past the end: the clip already set plays
    m.playUIAudio(-1);
    // Three calls but two sounds: index 0 sets the clip, 5 repeats it and -1 plays nothing.
    EXPECT_EQ(played, (std::vector<std::string>{"Click", "Click"}));

    // Only the Ref is kept, since the second manager is expected to remove its own object within
    // the next frames.
    Ref<Object> second = Object::create("UI2").add<Garbel_UI_Manager>().objectRef();
    runtime::frame(0.02f);
    runtime::frame(0.02f);
    EXPECT_FALSE(second);
    EXPECT_EQ(Garbel_UI_Manager::instance.get(), &m);
}

TEST_F(Panel, TheUtilsArrowsGoToTheManagerAndANameGoesToTheSelectedCharacterBeforeItLoads) {
    Object& ui = Object::create("Util");
    auto& util = ui.add<Garbel_UI_Util>();
    util.characterNext();  // no manager: nothing happens
    Object& parent = Object::create("Models");
    for (const char* n : {"A", "B", "C"}) Object::create(n, &parent);
    auto& m = Object::create("UI").add<Garbel_UI_Manager>();
    m.CharacterParent = parent.ref();
    runtime::frame(0.02f);
    m.SetActiveCharacter(0);
    util.characterPrev();
    EXPECT_EQ(m.characterIndex, 2);
    util.characterNext();
    EXPECT_EQ(m.characterIndex, 0);
    EXPECT_TRUE(parent.child(0)->activeSelf());

    auto& c = character();
    Object& mo = Object::create("Manager");
    mo.setActive(false);
    auto& manager = mo.add<characterCustomizationManager>();
    manager.customizer = Ref<CharacterCustomization>(c);
    // The instance is set by hand on a switched-off object, so the test does not rely on the
    // manager's own start-up.
    characterCustomizationManager::instance = Ref<characterCustomizationManager>(manager);
    util.setandLoadCharacterName("Ann");
    EXPECT_EQ(util.customizer.get(), &c) << "the util takes the manager's character";
    EXPECT_EQ(c.CharacterName, "Ann");
    // No frame runs after the call, so this checks only that the load is waiting, not that it has
    // been done.
    EXPECT_TRUE(util.isInvoking(&Garbel_UI_Util::Delay)) << "and loads it a moment later";
    // Emptied because it is static; later tests would otherwise still find this manager.
    characterCustomizationManager::instance = {};
}

TEST_F(Panel, TabsAndExpandableWindow) {
    Object& bar = ui::node("Tabs", nullptr);
    Object& pages = ui::node("Pages", nullptr);
    // Four tabs but only three pages: the last tab has no page of its own, and clicking it must
    // hide all three without reaching past the end.
    for (int i = 0; i < 4; ++i) ui::node("Tab" + std::to_string(i), bar).add<Button>();
    for (int i = 0; i < 3; ++i) ui::node("Page" + std::to_string(i), pages);
    auto& tabs = bar.add<Tab_Manager>();
    tabs.TabParent = pages.ref();
    tabs.TabColorActive.normalColor = Color(1, 0.7f, 0, 1);
    runtime::frame(0.02f);
    EXPECT_TRUE(pages.child(0)->activeSelf());
    bar.child(3)->get<Button>()->onClick.invoke();
    EXPECT_EQ(bar.child(3)->get<Button>()->normalColor, Color(1, 0.7f, 0, 1));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(pages.child(i)->activeSelf());

    Object& win = ui::node("Window", nullptr);
    ui::rectOf(win).setAnchor({0.5f, 0.5f}, {300, 100});
    auto& w = win.add<ExpandableWindow>();
    w.ExpandedHeight = 400;
    w.ClosedHeight = 40;
    runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(ui::rectOf(win).rect().height, 400);
    w.setExpandedState();
    // 300 frames of 0.05 s give the window 15 seconds to close from 400. It may stop just short of
    // 40, hence the 41, but must not go below.
    for (int i = 0; i < 300; ++i) runtime::frame(0.05f);
    EXPECT_GE(w.CurrentHeight, 40);
    EXPECT_LE(w.CurrentHeight, 41);
}

TEST_F(Panel, ACharacterLoadedAgainAfterThePanelsLastOneWasDestroyedBindsWithoutError) {
    // The customiser opened a second time: the panel still names the character of the first visit.
    auto& first = character();
    Object& panel = ui::node("Panel", nullptr);
    auto& util = panel.add<Garbel_UI_Util>();
    util.Initialize(Ref<CharacterCustomization>(first));
    // The frame after this completes the removal, so the util is left with a reference to a
    // character that is really gone.
    Object::destroy(first.objectRef());
    runtime::frame(0.02f);
    auto& again = character();
    // Ties the new character to the old panel, so that Initialize() binds that panel again while
    // it still names the destroyed one.
    again.UI = panel.ref();
    EXPECT_NO_THROW(again.Initialize());
}
