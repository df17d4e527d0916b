// The character-selection scene: choose a driver, work clothes and a name on the first visit; edit them later.
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/people/People.h"
#include "content/models/people/Wardrobe.h"
#include "content/scenes/Scenes.h"
#include "content/screens/Theme.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/character/Apparel_Menu.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/CharacterKeys.h"
#include "game/character/ClothingItem.h"
#include "game/character/CustomizationButtonReferences.h"
#include "game/character/Garbel_UI_Manager.h"
#include "game/character/Garbel_UI_Util.h"
#include "game/character/Option_Picker.h"
#include "game/character/characterCustomizationManager.h"
#include "game/levels/AudioManager.h"

namespace hy::content::scenes {

namespace {
using theme::ButtonStyle;
using Manager = characterCustomizationManager;

/// Tab indices of the customiser panel (6 is the men's beard tab).
namespace tab {
inline constexpr int Presets = 0;
inline constexpr int Hair = 1;
inline constexpr int Clothes = 2;
inline constexpr int Beard = 6;
}  // namespace tab

/// Camera stands of the visit's steps: the whole driver, the clothes, the face.
const std::vector<Vec3> kCameraSteps{{1.0f, 1.2f, -4.7f}, {0.85f, 1.45f, -3.4f}, {0.05f, 1.92f, -1.9f}};

/// Preset buttons: the label shown and the preset's index in both characters' preset tables.
const char* const kPresetLabels[] = {"DRIVER", "MECHANIC", "FOREMAN", "ROOKIE"};

Garbel::CharacterCustomization& characterModel(Object& root, const std::string& name, bool man) {
    Object& o = Object::create(name, &root);
    o.transform().setPosition({0, 0.3f, 0});
    o.transform().setEulerAngles({0, 195, 0});
    auto& c = people::buildCustomisablePerson(o, man, man ? "ManDriver" : "WomanDriver");
    c.Autoload = true;
    o.setActive(false);
    return c;
}

void stage(Object& root) {
    auto& rs = renderSettings();
    rs = RenderSettings{};
    rs.skyTop = Color::hex(0x29446e);
    rs.skyHorizon = Color::hex(0x9fb6cc);
    rs.fogStart = 15;
    rs.fogEnd = 50;
    models::MeshBuilder b;
    {
        models::ColorScope c(b, Color::hex(0x8fa3b8));
        models::cylinder(b, 30, -0.05f, 0, 40);
    }
    {
        models::ColorScope c(b, Color::hex(0xc2bcb0));
        models::cylinder(b, 1.4f, 0, 0.3f, 48, 0.04f);
    }
    Object& s = Object::create("Stage", &root);
    auto& r = s.add<MeshRenderer>();
    r.mesh = b.build("stage");
    r.setSharedMaterial(Material::create("Stage"));
    Object& sun = Object::create("Sun", &root);
    sun.transform().setEulerAngles({40, 160, 0});
    auto& l = sun.add<Light>();
    l.shadows = LightShadows::Soft;
    Object& cam = Object::create("Camera", &root);
    cam.tag = "MainCamera";
    cam.transform().setPose(kCameraSteps[0], euler(3, 0, 0));
    cam.add<Camera>().fieldOfView = 38;
}

/// A choice button with a picture: a ClothingItem whose icon fills most of it, and an optional caption.
Button& iconButton(Object& parent, const std::string& name, Vec2 size, const std::string& caption) {
    auto& b = theme::button(parent, name, "", {0.5f, 0.5f}, size, {0, 0}, ButtonStyle::Secondary);
    Object& iconObj = ui::node("Icon", b.object());
    float pic = std::min(size.x, size.y) - 16;
    ui::rectOf(iconObj).setAnchor({caption.empty() ? 0.5f : 0.0f, 0.5f}, {pic, pic}, {caption.empty() ? 0.f : 8.f, 0});
    auto& img = iconObj.add<Image>();
    img.preserveAspect = true;
    img.raycastTarget = false;
    b.object().add<ClothingItem>().Icon = Ref<Image>(img);
    if (!caption.empty()) {
        auto& t = theme::label(b.object(), "Text", caption, theme::type::body, theme::color::ink,
                               TextAnchor::MiddleLeft, true);
        ui::rectOf(t.object()).stretch(pic + 20, 4, 10, 4);
    }
    return b;
}

/// The item button of the work-clothes list.
Ref<Object> clothesButtonTemplate() {
    static Ref<Object> t;
    if (!t)
        t = makeTemplate("ClothesButton", [](Object& o) {
            ui::rectOf(o).setAnchor({0.5f, 0.5f}, {218, 92});
            auto& img = o.add<Image>();
            img.color = theme::color::white;
            img.cornerRadius = theme::radiusBtn;
            img.outlineWidth = 3;
            img.outlineColor = theme::color::paperEdge;
            auto& b = o.add<Button>();
            b.targetGraphic = Ref<Graphic>(img);
            Object& iconObj = ui::node("Icon", o);
            ui::rectOf(iconObj).setAnchor({0, 0.5f}, {76, 76}, {8, 0});
            auto& icon = iconObj.add<Image>();
            icon.preserveAspect = true;
            icon.raycastTarget = false;
            o.add<ClothingItem>().Icon = Ref<Image>(icon);
            auto& t =
                theme::label(o, "Text", "", theme::type::caption + 2, theme::color::ink, TextAnchor::MiddleLeft, true);
            ui::rectOf(t.object()).stretch(90, 4, 8, 4);
        });
    return t;
}

/// Shows each work-clothes button's picture, in the first visit too (the menu dresses them only once the
/// pick is saved at once).
void dressClothesButtons(Garbel::Apparel_Menu& menu) {
    auto c = menu.customizer;
    if (!c || !menu.Container || menu.navIndex < 0 || menu.navIndex >= int(c->ApparelTables.size())) return;
    std::vector<Object*> buttons;
    for (Object* b : menu.Container->children())
        if (!b->destroyPending()) buttons.push_back(b);
    size_t i = 0;
    for (auto& item : c->ApparelTables[size_t(menu.navIndex)]->Items) {
        int variants = std::max(1, int(item.Materials.size()));
        for (int k = 0; k < variants && i < buttons.size(); ++k, ++i)
            c->CheckCost(item.Name, menu.navIndex, k, buttons[i]->ref(), "");
    }
}

struct Customiser {
    Object* panel = nullptr;
    CustomizationButtonReferences* presets = nullptr;
    CustomizationButtonReferences* hair = nullptr;
    CustomizationButtonReferences* beard = nullptr;
    Garbel::Apparel_Menu* clothes = nullptr;
    std::vector<Ref<Button>> presetButtons;
};

/// The panel on the right: tabs for presets, hair, work clothes and (men) beards, one page each.
Customiser customiserPanel(Object& parent, Manager& mgr) {
    Customiser out;
    auto& face = theme::panel(parent, "Customiser", {1, 0.5f}, {500, 480}, {-40, 30}, Color(1, 1, 1, 0.92f));
    Object& panel = face.object();
    out.panel = &panel;
    Ref<Manager> m(mgr);

    // Tabs: a button, and over it the highlighted face shown while its page is open.
    struct Tab {
        int index;
        const char* text;
    };
    const Tab tabs[] = {{tab::Presets, "LOOK"}, {tab::Hair, "HAIR"}, {tab::Clothes, "CLOTHES"}, {tab::Beard, "BEARD"}};
    mgr.CustomizationIcon.resize(7);
    mgr.CustomizationIconS.resize(7);
    mgr.CustomizationPanels.resize(7);
    float x = -180;
    for (const Tab& t : tabs) {
        auto& b = theme::button(panel, std::string("Tab") + t.text, t.text, {0.5f, 1}, {112, 54}, {x, -42},
                                ButtonStyle::Secondary);
        auto& hi = theme::button(panel, std::string("TabOn") + t.text, t.text, {0.5f, 1}, {112, 54}, {x, -42},
                                 ButtonStyle::Primary);
        hi.interactable = false;
        hi.object().setActive(false);
        int index = t.index;
        b.onClick.add([m, index] {
            if (auto* p = m.tryGet()) {
                p->EnableDisableCustomizationsButtons(index);
                p->playSound(0);
                if (index == tab::Clothes && p->CustomizationPanels[size_t(index)])
                    if (auto menu = p->CustomizationPanels[size_t(index)]->get<Garbel::Apparel_Menu>())
                        dressClothesButtons(*menu);
            }
        });
        mgr.CustomizationIcon[size_t(t.index)] = b.objectRef();
        mgr.CustomizationIconS[size_t(t.index)] = hi.objectRef();
        x += 120;
    }
    auto page = [&](const char* name, int index) -> Object& {
        Object& o = ui::node(name, panel);
        ui::rectOf(o).stretch(20, 20, 20, 84);
        o.setActive(false);
        mgr.CustomizationPanels[size_t(index)] = o.ref();
        return o;
    };

    // Presets: four complete looks.
    {
        Object& o = page("PresetsPage", tab::Presets);
        auto& refs = o.add<CustomizationButtonReferences>();
        out.presets = &refs;
        auto& grid = o.add<GridLayoutGroup>();
        grid.cellSize = {220, 150};
        grid.spacing = {16, 16};
        grid.childAlignment = TextAnchor::MiddleCenter;
        Ref<CustomizationButtonReferences> r(refs);
        for (int i = 0; i < 4; ++i) {
            auto& b = theme::button(o, std::string("Preset") + kPresetLabels[i], kPresetLabels[i], {0.5f, 0.5f},
                                    {220, 150}, {0, 0}, ButtonStyle::Secondary);
            refs.Buttons.push_back(b.objectRef());
            out.presetButtons.push_back(Ref<Button>(b));
            b.onClick.add([m, r, i] {
                auto* p = m.tryGet();
                if (!p) return;
                bool man = p->maleSelected;
                const auto& w = man ? people::manWardrobe() : people::womanWardrobe();
                const auto& preset = w.presets->Presets[size_t(i)];
                p->SelectedPreset(preset.CharacterName);
                if (p->firstTime)
                    p->FirstTimePresetSelected(i);
                else
                    p->PresetSelected(i);
                if (auto c = p->customizer) {
                    Garbel::Garbel_CharacterData copy;
                    Garbel::Garbel_CharacterData::fromJson(preset.toJson(false), copy);
                    c->ApplyCharacterVars(copy, true);
                }
                if (auto* refs = r.tryGet()) refs->CheckifPresetLocked(i);
                p->playSound(0);
            });
        }
    }

    // Hair and beards: a picture a style, applied through the slot's picker.
    auto stylePage = [&](const char* name, int index, int slot) -> CustomizationButtonReferences& {
        Object& o = page(name, index);
        auto& picker = o.add<Garbel::Option_Picker>();
        picker.CustomizationType = Garbel::Option_Picker::Type::Hair;
        picker.Slot = slot;
        auto& refs = o.add<CustomizationButtonReferences>();
        refs.HairScript = Ref<Garbel::Option_Picker>(picker);
        auto& grid = o.add<GridLayoutGroup>();
        grid.cellSize = {170, 160};
        grid.spacing = {20, 20};
        grid.childAlignment = TextAnchor::MiddleCenter;
        Ref<Garbel::Option_Picker> pk(picker);
        for (int i = 0; i < 4; ++i) {
            auto& b = iconButton(o, std::string(name) + std::to_string(i), {170, 160}, "");
            refs.Buttons.push_back(b.objectRef());
            b.onClick.add([m, pk, i] {
                auto* p = m.tryGet();
                auto* k = pk.tryGet();
                if (!p || !k) return;
                k->customizer = p->customizer;
                k->setOption(i);
                p->playSound(0);
            });
        }
        return refs;
    };
    out.hair = &stylePage("HairPage", tab::Hair, people::slots::Hair);
    out.hair->MaleHairSprites = people::hairIcons(true);
    out.hair->FemaleHairSprites = people::hairIcons(false);
    out.beard = &stylePage("BeardPage", tab::Beard, people::slots::Beard);
    out.beard->MaleBeardSprites = people::beardIcons();

    // Work clothes: the apparel menu lists the table's items.
    {
        Object& o = page("ClothesPage", tab::Clothes);
        auto& title =
            theme::label(o, "Label", "", theme::type::body, theme::color::inkSoft, TextAnchor::UpperCenter, true);
        ui::rectOf(title.object()).setAnchor({0.5f, 1}, {440, 34}, {0, -10});
        Object& list = ui::node("Items", o);
        ui::rectOf(list).stretch(0, 0, 0, 40);
        auto& grid = list.add<GridLayoutGroup>();
        grid.cellSize = {218, 92};
        grid.spacing = {14, 14};
        grid.childAlignment = TextAnchor::UpperCenter;
        auto& menu = o.add<Garbel::Apparel_Menu>();
        menu.ButtonPrefab = clothesButtonTemplate();
        menu.Container = list.ref();
        menu.OptionText = Ref<Text>(title);
        auto& refs = o.add<CustomizationButtonReferences>();
        refs.UniformPanel = true;
        out.clothes = &menu;
    }
    return out;
}

void build(SceneBuild&) {
    Object& root = Object::create("CharacterSelection");
    people::registerResources();
    stage(root);
    // The models by the customiser manager's index: 1 the woman, 2 the man (0 shows neither).
    Object& models = Object::create("Characters", &root);
    Object::create("Nobody", &models).setActive(false);
    auto& female = characterModel(models, "Female", false);
    auto& male = characterModel(models, "Male", true);

    Object& mgrObj = Object::create("Manager", &root);
    mgrObj.setActive(false);
    auto& mgr = mgrObj.add<Manager>();
    auto& uiMgr = mgrObj.add<Garbel::Garbel_UI_Manager>();
    uiMgr.CharacterParent = models.ref();
    uiMgr.UISounds = {"Positivebtn", "NegativeBtn"};
    uiMgr.audioSource = [](const std::string& name) {
        if (auto a = AudioManager::instance) a->Play(name);
    };
    mgr.garbelUIManager = Ref<Garbel::Garbel_UI_Manager>(uiMgr);
    mgr.maleCharacter = Ref<Garbel::CharacterCustomization>(male);
    mgr.FemaleCharacter = Ref<Garbel::CharacterCustomization>(female);
    mgr.Camera = root.findChild("Camera");
    mgr.positions = kCameraSteps;

    Object& ui = theme::canvas("CharacterCanvas", 0, &root);
    Object& safe = ui::node("Safe", ui);
    ui::rectOf(safe).stretch();
    safe.add<SafeArea>();
    Ref<Manager> mref(mgr);

    Customiser cust = customiserPanel(safe, mgr);
    // The panel's root binds its widgets to the model shown.
    auto& util = cust.panel->add<Garbel::Garbel_UI_Util>();
    mgr.garbelUIUtil = Ref<Garbel::Garbel_UI_Util>(util);
    male.UI = cust.panel->ref();
    female.UI = cust.panel->ref();
    Ref<Object> custPanel = cust.panel->ref();
    Ref<CustomizationButtonReferences> hairRefs(*cust.hair), beardRefs(*cust.beard);
    Ref<Garbel::Apparel_Menu> clothesMenu(*cust.clothes);
    mgr.DefaultPreset = cust.presetButtons[0];

    auto title = [](Object& parent, const char* text) {
        auto& t =
            theme::label(parent, "Title", text, theme::type::title, theme::color::white, TextAnchor::UpperCenter, true);
        ui::rectOf(t.object()).stretch(0, 0, 0, 36);
        t.shadowColor = Color(0, 0, 0, 0.4f);
    };
    auto nameField = [&](Object& parent, Vec2 anchor, Vec2 offset) -> InputField& {
        auto& box = theme::panel(parent, "NameField", anchor, {420, 70}, offset, theme::color::white);
        auto& field = box.object().add<InputField>();
        field.characterLimit = 20;
        auto& shown =
            theme::label(box.object(), "Text", "", theme::type::heading, theme::color::ink, TextAnchor::MiddleLeft);
        ui::rectOf(shown.object()).stretch(20, 0, 20, 0);
        shown.resizeTextForBestFit = false;
        auto& hint = theme::label(box.object(), "Placeholder", "Your name", theme::type::heading, theme::color::inkSoft,
                                  TextAnchor::MiddleLeft);
        ui::rectOf(hint.object()).stretch(20, 0, 20, 0);
        field.textComponent = Ref<Text>(shown);
        field.placeholder = Ref<Text>(hint);
        return field;
    };
    // The pages follow the driver shown: icons by gender, clothes listed for that character.
    auto refreshPages = [mref, hairRefs, beardRefs, clothesMenu] {
        auto* p = mref.tryGet();
        if (!p) return;
        if (auto* h = hairRefs.tryGet())
            if (h->object().activeInHierarchy()) h->HairPriceDisplay();
        if (auto* b = beardRefs.tryGet()) {
            if (!p->maleSelected && b->object().activeSelf()) p->EnableDisableCustomizationsButtons(tab::Hair);
            if (b->object().activeInHierarchy()) b->HairPriceDisplay();
        }
        if (auto* c = clothesMenu.tryGet()) {
            c->customizer = p->customizer;
            if (c->object().activeInHierarchy()) {
                c->RefreshUIElement();
                dressClothesButtons(*c);
            }
        }
    };
    auto genderButtons = [&](Object& parent) {
        auto& man = theme::button(parent, "Man", "MAN", {0, 0.5f}, {200, 70}, {60, 60}, ButtonStyle::Secondary);
        auto& woman = theme::button(parent, "Woman", "WOMAN", {0, 0.5f}, {200, 70}, {60, -30}, ButtonStyle::Secondary);
        for (bool isMan : {true, false})
            (isMan ? man : woman).onClick.add([mref, isMan, refreshPages] {
                if (auto* p = mref.tryGet()) {
                    p->SelectGender(isMan);
                    p->playSound(0);
                }
                refreshPages();
            });
    };

    // First visit: character, clothes, then name.
    Object& first = ui::node("FirstTimePanel", safe);
    ui::rectOf(first).stretch();
    mgr.FirstTimePanel = first.ref();
    Object& step1 = ui::node("ChooseCharacter", first);
    ui::rectOf(step1).stretch();
    title(step1, "CHOOSE YOUR DRIVER");
    genderButtons(step1);
    auto& next1 = theme::button(step1, "Continue", "CONTINUE", {1, 0}, {280, 84}, {-48, 48});
    next1.key = input::Key::Enter;
    Object& step2 = ui::node("ChooseClothes", first);
    ui::rectOf(step2).stretch();
    step2.setActive(false);
    title(step2, "DRESS FOR WORK");
    auto& next2 = theme::button(step2, "NextToName", "CONTINUE", {1, 0}, {280, 84}, {-48, 48});
    next2.key = input::Key::Enter;
    Object& step3 = ui::node("ChooseName", first);
    ui::rectOf(step3).stretch();
    step3.setActive(false);
    Ref<Object> s1 = step1.ref(), s2 = step2.ref(), s3 = step3.ref();
    next1.onClick.add([mref, s1, s2, refreshPages] {
        auto* p = mref.tryGet();
        if (!p) return;
        p->CharacterSelectedEvent();
        p->playSound(0);
        p->moveCamera(1);
        if (s1) s1->setActive(false);
        if (s2) s2->setActive(true);
        p->FirstTimeActivePanels();
        refreshPages();
    });
    next2.onClick.add([mref, s2, s3, custPanel] {
        auto* p = mref.tryGet();
        if (!p) return;
        p->ClothesSelectedEvent();
        p->playSound(0);
        p->moveCamera(2);
        if (s2) s2->setActive(false);
        if (custPanel) custPanel->setActive(false);
        if (s3) s3->setActive(true);
    });
    title(step3, "WHAT SHALL WE CALL YOU?");
    auto& field1 = nameField(step3, {0.5f, 0.2f}, {0, 0});
    mgr.characterUserName = Ref<InputField>(field1);
    auto& done = theme::button(step3, "Done", "START DRIVING", {1, 0}, {320, 84}, {-48, 48}, ButtonStyle::Confirm);
    done.key = input::Key::Enter;
    done.onClick.add([mref] {
        auto* p = mref.tryGet();
        if (!p) return;
        p->Setusername();
        p->NameSelectedEvent();
        p->SaveCharacter();  // saves before it leaves
        p->LoadMainMenu();
    });

    // Later visits: edit and save.
    Object& later = ui::node("CharacterCustomizationPanel", safe);
    ui::rectOf(later).stretch();
    later.setActive(false);
    mgr.CharacterCustomizationPanel = later.ref();
    title(later, "YOUR DRIVER");
    genderButtons(later);
    auto& save = theme::button(later, "Save", "SAVE", {1, 0}, {240, 84}, {-48, 48}, ButtonStyle::Confirm);
    save.key = input::Key::Enter;
    mgr.SaveBtn = save.objectRef();
    save.onClick.add([mref] {
        if (auto* p = mref.tryGet()) {
            p->SaveCharacter();
            p->LoadMainMenu();
        }
    });
    auto& back = theme::button(safe, "Back", "BACK", {0, 1}, {180, 60}, {48, -40}, ButtonStyle::Ghost);
    back.key = input::Key::Escape;
    back.onClick.add(&mgr, &Manager::LoadMainMenu);
    mgr.BacktoMainMenu = back.objectRef();
    // The look page opens first; on the first visit the other tabs open once a look is chosen.
    mgr.EnableDisableCustomizationsButtons(tab::Presets);
    if (prefs::getInt(CharacterKeys::FirstTimeCharacterSelection) == 0)
        for (auto& icon : mgr.CustomizationIcon)
            if (icon)
                if (auto b = icon->get<Button>()) b->interactable = false;

    mgrObj.setActive(true);
}
}  // namespace

void registerCharacterSelection() { hy::scenes::add("characterSelection", index::characterSelection, build); }

}  // namespace hy::content::scenes
