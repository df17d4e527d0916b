// The character-selection scene: choose a driver and a name on the first visit; edit them later.
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/people/People.h"
#include "content/scenes/Scenes.h"
#include "content/screens/Theme.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/Garbel_UI_Manager.h"
#include "game/character/Garbel_UI_Util.h"
#include "game/character/characterCustomizationManager.h"

namespace hy::content::scenes {

namespace {
using theme::ButtonStyle;

std::shared_ptr<Garbel::scrObj_Presets> presets() {
    static auto p = [] {
        auto t = std::make_shared<Garbel::scrObj_Presets>();
        for (const char* n : {"Worker", "Driver", "Engineer"}) {
            Garbel::Garbel_CharacterData d;
            d.CharacterName = n;
            t->Presets.push_back(d);
        }
        return t;
    }();
    return p;
}

Garbel::CharacterCustomization& characterModel(Object& root, const std::string& name, float x, bool man) {
    Object& o = Object::create(name, &root);
    o.transform().setPosition({x, 0.3f, 0});
    o.transform().setEulerAngles({0, 180, 0});
    people::buildPerson(o, man ? people::manLook() : people::womanLook());
    auto& c = o.add<Garbel::CharacterCustomization>();
    c.MainMesh = o.getInChildren<SkinnedMeshRenderer>(true);
    c.CharacterName = "SavedCharacter";
    c.Presets = presets();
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
    cam.transform().setPose({0, 1.2f, -5.0f}, euler(3, 0, 0));
    cam.add<Camera>().fieldOfView = 38;
}

void build(SceneBuild&) {
    Object& root = Object::create("CharacterSelection");
    stage(root);
    auto& male = characterModel(root, "Male", 0, true);
    auto& female = characterModel(root, "Female", 0, false);

    Object& mgrObj = Object::create("Manager", &root);
    mgrObj.setActive(false);
    auto& mgr = mgrObj.add<characterCustomizationManager>();
    auto& uiMgr = mgrObj.add<Garbel::Garbel_UI_Manager>();
    uiMgr.Characters = {Ref<Object>(), female.objectRef(), male.objectRef()};
    auto& util = mgrObj.add<Garbel::Garbel_UI_Util>();
    mgr.garbelUIManager = Ref<Garbel::Garbel_UI_Manager>(uiMgr);
    mgr.garbelUIUtil = Ref<Garbel::Garbel_UI_Util>(util);
    mgr.maleCharacter = Ref<Garbel::CharacterCustomization>(male);
    mgr.FemaleCharacter = Ref<Garbel::CharacterCustomization>(female);
    mgr.Camera = root.findChild("Camera");

    Object& ui = theme::canvas("CharacterCanvas", 0, &root);
    Object& safe = ui::node("Safe", ui);
    ui::rectOf(safe).stretch();
    safe.add<SafeArea>();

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
    auto genderButtons = [&](Object& parent) {
        auto& man = theme::button(parent, "Man", "MAN", {0, 0.5f}, {200, 70}, {60, 60}, ButtonStyle::Secondary);
        auto& woman = theme::button(parent, "Woman", "WOMAN", {0, 0.5f}, {200, 70}, {60, -30}, ButtonStyle::Secondary);
        Ref<characterCustomizationManager> m(mgr);
        man.onClick.add([m] {
            if (auto* p = m.tryGet()) p->SelectGender(true);
        });
        woman.onClick.add([m] {
            if (auto* p = m.tryGet()) p->SelectGender(false);
        });
    };

    // First visit: character, then name.
    Object& first = ui::node("FirstTimePanel", safe);
    ui::rectOf(first).stretch();
    mgr.FirstTimePanel = first.ref();
    Object& step1 = ui::node("ChooseCharacter", first);
    ui::rectOf(step1).stretch();
    auto& t1 = theme::label(step1, "Title", "CHOOSE YOUR DRIVER", theme::type::title, theme::color::white,
                            TextAnchor::UpperCenter, true);
    ui::rectOf(t1.object()).stretch(0, 0, 0, 36);
    t1.shadowColor = Color(0, 0, 0, 0.4f);
    genderButtons(step1);
    auto& preset = theme::button(step1, "DefaultPreset", "", {0, 0}, {10, 10}, {-100, -100});
    preset.object().setActive(false);
    Ref<characterCustomizationManager> mref(mgr);
    preset.onClick.add([mref] {
        if (auto* p = mref.tryGet()) {
            p->SelectedPreset("Worker");
            p->FirstTimePresetSelected(0);
        }
    });
    mgr.DefaultPreset = Ref<Button>(preset);
    auto& next1 = theme::button(step1, "Continue", "CONTINUE", {1, 0}, {280, 84}, {-48, 48});
    next1.key = input::Key::Enter;
    Object& step2 = ui::node("ChooseName", first);
    ui::rectOf(step2).stretch();
    step2.setActive(false);
    Ref<Object> s1 = step1.ref(), s2 = step2.ref();
    next1.onClick.add([mref, s1, s2] {
        if (auto* p = mref.tryGet()) p->CharacterSelectedEvent();
        if (s1) s1->setActive(false);
        if (s2) s2->setActive(true);
    });
    auto& t2 = theme::label(step2, "Title", "WHAT SHALL WE CALL YOU?", theme::type::title, theme::color::white,
                            TextAnchor::UpperCenter, true);
    ui::rectOf(t2.object()).stretch(0, 0, 0, 36);
    t2.shadowColor = Color(0, 0, 0, 0.4f);
    auto& field1 = nameField(step2, {0.5f, 0.25f}, {0, 0});
    mgr.characterUserName = Ref<InputField>(field1);
    auto& done = theme::button(step2, "Done", "START DRIVING", {1, 0}, {320, 84}, {-48, 48}, ButtonStyle::Confirm);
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
    auto& t3 = theme::label(later, "Title", "YOUR DRIVER", theme::type::title, theme::color::white,
                            TextAnchor::UpperCenter, true);
    ui::rectOf(t3.object()).stretch(0, 0, 0, 36);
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
    back.onClick.add(&mgr, &characterCustomizationManager::LoadMainMenu);
    mgr.BacktoMainMenu = back.objectRef();

    mgrObj.setActive(true);
}
}  // namespace

void registerCharacterSelection() { hy::scenes::add("characterSelection", index::characterSelection, build); }

}  // namespace hy::content::scenes
