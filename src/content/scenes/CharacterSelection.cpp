// The character-selection scene: choose a driver, work clothes and a name on the first visit; edit them later.
#include <functional>

#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/people/BodyMesh.h"
#include "content/models/people/People.h"
#include "content/models/people/Wardrobe.h"
#include "content/scenes/Scenes.h"
#include "content/screens/Theme.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/character/Apparel_Menu.h"
#include "game/character/CameraController.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/CharacterKeys.h"
#include "game/character/ClothingItem.h"
#include "game/character/CustomizationButtonReferences.h"
#include "game/character/CustomizerPanel.h"
#include "game/character/Garbel_SaveData.h"
#include "game/character/Garbel_UI_Manager.h"
#include "game/character/Garbel_UI_Util.h"
#include "game/character/Grid_Icon_Generator.h"
#include "game/character/Grid_Picker.h"
#include "game/character/Option_Color_Picker.h"
#include "game/character/Option_MultiPicker.h"
#include "game/character/Option_Picker.h"
#include "game/character/Option_Slider.h"
#include "game/character/characterCustomizationManager.h"
#include "game/levels/AudioManager.h"
#include "game/menu/language/Translations.h"

namespace hy::content::scenes {

namespace {
using theme::ButtonStyle;
using Manager = characterCustomizationManager;

/// A gold edge over a whole button, hidden until its choice is the one worn: the chosen tab's edge.
Object& goldEdge(Object& button, const char* name) {
    Object& o = ui::node(name, button);
    ui::rectOf(o).stretch();
    auto& edge = o.add<Image>();
    edge.color = Color(1, 1, 1, 0);
    edge.cornerRadius = theme::radiusBtn;
    edge.outlineWidth = 4;
    edge.outlineColor = theme::color::accentDark;
    edge.raycastTarget = false;
    o.setActive(false);
    return o;
}

/// Tab indices of the customiser panel (6 is the men's beard tab).
namespace tab {
inline constexpr int Presets = 0;
inline constexpr int Hair = 1;
inline constexpr int Clothes = 2;
inline constexpr int Face = 3;
inline constexpr int Body = 4;
inline constexpr int Colour = 5;
inline constexpr int Beard = 6;
}  // namespace tab

/// A slider on a rounded track with a fill and a round handle, `size` wide and tall.
Slider& track(Object& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset, float lo, float hi,
              float value) {
    Object& t = ui::node(name, parent);
    ui::rectOf(t).setAnchor(anchor, size, offset);
    auto& bg = t.add<Image>();
    bg.color = theme::color::paperEdge;
    bg.cornerRadius = size.y * 0.5f;
    Object& fill = ui::node("Fill", t);
    ui::rectOf(fill).stretch();
    auto& fi = fill.add<Image>();
    fi.color = theme::color::sky;
    fi.cornerRadius = size.y * 0.5f;
    fi.raycastTarget = false;
    Object& handle = ui::node("Handle", t);
    ui::rectOf(handle).setAnchor({0, 0.5f}, {size.y + 14, size.y + 14});
    auto& hi_ = handle.add<Image>();
    hi_.color = theme::color::white;
    hi_.cornerRadius = (size.y + 14) * 0.5f;
    hi_.outlineWidth = 3;
    hi_.outlineColor = theme::color::sky;
    hi_.raycastTarget = false;
    return t.addWith<Slider>([&](Slider& s) {
        s.fillRect = Ref<RectTransform>(ui::rectOf(fill));
        s.handleRect = Ref<RectTransform>(ui::rectOf(handle));
        s.minValue = lo;
        s.maxValue = hi;
        s.setValue(value, false);
        s.showKeyCap = false;
    });
}

/// A caption above or beside a control, in the panel's small type.
Text& caption(Object& parent, const std::string& text, Vec2 anchor, Vec2 size, Vec2 offset,
              TextAnchor align = TextAnchor::MiddleLeft) {
    auto& t = theme::label(parent, "Caption", text, theme::type::caption, theme::color::inkSoft, align, true);
    ui::rectOf(t.object()).setAnchor(anchor, size, offset);
    return t;
}

/// A row that drives one shape or size value: caption, slider, and the widget that binds them.
Garbel::Option_Slider& shapeRow(Object& parent, const std::string& name, const std::string& text,
                                Garbel::Option_Slider::Type type, const std::string& property, float lo, float hi,
                                float value) {
    Object& row = ui::node(name, parent);
    ui::rectOf(row).setAnchor({0.5f, 1}, {440, 44});
    if (!text.empty()) caption(row, text, {0, 0.5f}, {130, 40}, {10, 0});
    auto& s = track(row, "Slider", {1, 0.5f}, {text.empty() ? 420.f : 290.f, 14}, {-10, 0}, lo, hi, value);
    auto& w = row.add<Garbel::Option_Slider>();
    w.CustomizationType = type;
    w.Property.propertyName = property;
    w.slider = Ref<Slider>(s);
    s.onValueChanged.add(&w, &Garbel::Option_Slider::setProperty);
    return w;
}

/// The row of a proportional column: the row's caption is its number.
Ref<Object> proportionalRowTemplate() {
    static Ref<Object> t;
    if (!t)
        t = makeTemplate("BuildRow", [](Object& o) {
            ui::rectOf(o).setAnchor({0.5f, 1}, {440, 44});
            caption(o, "", {0, 0.5f}, {130, 40}, {10, 0});
            auto& s = track(o, "Slider", {1, 0.5f}, {290, 14}, {-10, 0}, 0, 1, 0);
            auto& w = o.add<Garbel::Option_Slider>();
            w.slider = Ref<Slider>(s);
            s.onValueChanged.add(&w, &Garbel::Option_Slider::setProperty);
        });
    return t;
}

/// An icon of the hairstyle grid: the picture, a yellow ring when worn.
Ref<Object> gridIconTemplate() {
    static Ref<Object> t;
    if (!t)
        t = makeTemplate("HairIcon", [](Object& o) {
            ui::rectOf(o).setAnchor({0.5f, 0.5f}, {130, 112});
            auto& img = o.add<Image>();
            img.color = theme::color::white;
            img.cornerRadius = theme::radiusBtn;
            auto& b = o.add<Button>();
            b.targetGraphic = Ref<Graphic>(img);
            Object& mark = ui::node("Selected", o);
            ui::rectOf(mark).stretch(-4, -4, -4, -4);
            auto& m = mark.add<Image>();
            m.color = Color(0, 0, 0, 0);
            m.outlineWidth = 5;
            m.outlineColor = theme::color::accent;
            m.cornerRadius = theme::radiusBtn + 4;
            m.raycastTarget = false;
            Object& pic = ui::node("Picture", o);
            ui::rectOf(pic).stretch(8, 8, 8, 8);
            auto& p = pic.add<Image>();
            p.preserveAspect = true;
            p.raycastTarget = false;
            auto& gi = o.add<Garbel::Grid_Icon>();
            gi.Icon = pic.ref();
            gi.SelectedIcon = mark.ref();
            gi.ColorSelected = Color::hex(0xFFF1CC);
            gi.ColorUnselected = theme::color::white;
        });
    return t;
}

/// A ghost button over the stage's bright sky, on a dark veil so that its white label reads.
void overSky(Button& b) {
    if (auto img = b.object().get<Image>()) {
        img->color = theme::color::shade;
        img->outlineColor = Color(1, 1, 1, 0.55f);
    }
}

/// A small square arrow button.
Button& arrow(Object& parent, const std::string& name, const char* text, Vec2 anchor, Vec2 offset) {
    auto& b = theme::button(parent, name, text, anchor, {56, 48}, offset, ButtonStyle::Secondary);
    // Its click sound goes through the customiser's manager.
    auto& sound = b.object().add<Garbel::UISound>();
    Ref<Garbel::UISound> sr(sound);
    b.onClick.add([sr] {
        if (auto* u = sr.tryGet()) u->playUISound(0);
    });
    return b;
}

/// Skin tones: lighter towards the top, warmer towards the right.
TexturePtr skinPalette() {
    // Along the bottom from deep brown to dark olive-brown, along the top from rosy to golden fair.
    static TexturePtr t = Texture::procedural(64, 64, [](int x, int y) {
        float fx = x / 63.f, fy = y / 63.f;
        Color darkRosy = Color::hex(0x4E2A1E), darkGold = Color::hex(0x5A3A1E);
        Color fairRosy = Color::hex(0xF4D0C0), fairGold = Color::hex(0xF2D2A8);
        auto mix = [](Color a, Color b, float f) {
            return Color(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1);
        };
        // The middle tones are the fuller ones.
        float f = fy < 0.5f ? fy * 1.1f : 0.55f + (fy - 0.5f) * 0.9f;
        return mix(mix(darkRosy, fairRosy, f), mix(darkGold, fairGold, f), fx);
    });
    return t;
}

/// The hints window's width.
constexpr float kHintsWidth = 310;
/// The customiser panel's size and its distance from the right edge, and the size of its tabs and the gap
/// between them, which stays wide enough to part them on a small window.
constexpr Vec2 kPanelSize{560, 540};
constexpr Vec2 kTabSize{124, 42};
constexpr float kTabGap = 10;
constexpr float kPanelMargin = 28;

/// Camera stands: the whole driver, the clothes, the face left of the name box (the name step), and the face
/// beside the customiser panel. The first three are the visit's steps.
const std::vector<Vec3> kCameraSteps{
    {1.0f, 1.2f, -4.7f}, {0.85f, 1.45f, -3.4f}, {0.35f, 1.92f, -1.9f}, {0.3f, 1.93f, -1.6f}};
/// The stand that frames what each tab changes, by tab index.
constexpr int kTabStand[] = {0, 3, 1, 3, 0, 1, 3};

/// Preset buttons: the label shown and the preset's index in both characters' preset tables.
const char* const kPresetLabels[] = {"DRIVER", "MECHANIC", "FOREMAN", "ROOKIE"};

Garbel::CharacterCustomization& characterModel(Object& root, const std::string& name, bool man) {
    Object& o = Object::create(name, &root);
    o.transform().setPosition({0, 0.3f, 0});
    o.transform().setEulerAngles({0, 195, 0});
    auto& c = people::buildCustomisablePerson(o, man, man ? "Man driver" : "Woman driver");
    c.Autoload = true;
    // A swipe across the stage turns the model.
    o.addWith<CharacterRotation>([&](CharacterRotation& r) {
        r.character = o.ref();
        r.rotationSpeed = 12;
    });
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
        models::ColorScope c(b, Color::hex(0xaaa396));
        models::cylinder(b, 1.4f, 0, 0.3f, 48, 0.04f);
    }
    Object& s = Object::create("Stage", &root);
    auto& r = s.add<MeshRenderer>();
    r.mesh = b.build("stage");
    r.setSharedMaterial(Material::create("Stage"));
    // A warm key light from above the camera's left, soft warm sky light, a fill from the right and a cool
    // rim from behind, so that a face reads from every side the driver is turned to.
    rs.ambientSky = Color::hex(0x8d9cb6);
    rs.ambientEquator = Color::hex(0x9c918a);
    rs.ambientGround = Color::hex(0x6e6052);
    Object& sun = Object::create("Sun", &root);
    sun.transform().setEulerAngles({36, 24, 0});
    auto& l = sun.add<Light>();
    l.color = Color::hex(0xfff0dc);
    l.intensity = 0.95f;
    l.shadows = LightShadows::Soft;
    l.shadowStrength = 0.6f;
    for (auto [at, colour, strength] : {std::tuple{Vec3(2.2f, 1.9f, -2.4f), Color::hex(0xffe2c4), 0.35f},
                                        std::tuple{Vec3(-1.2f, 2.6f, 2.4f), Color::hex(0xc8dcff), 0.5f}}) {
        Object& lamp = Object::create("StageLamp", &root);
        lamp.transform().setPosition(at);
        auto& pl = lamp.add<Light>();
        pl.type = LightType::Point;
        pl.range = 6;
        pl.intensity = strength;
        pl.color = colour;
    }
    // The camera rig: the visit's steps move the pivot; the wheel, the right and the middle mouse buttons
    // zoom, orbit and pan the camera on it, and F brings it back.
    Object& rig = Object::create("CameraRig", &root);
    rig.transform().setPose(kCameraSteps[0], euler(3, 0, 0));
    Object& cam = Object::create("Camera", &rig);
    cam.tag = "MainCamera";
    // The driver fills the stage: drawn coarser at a low graphics level, the outline and the stage's edge
    // would show their steps, and a stage this bare costs little at full size.
    cam.addWith<Camera>([](Camera& c) {
        c.fieldOfView = 38;
        c.fullSize = true;
    });
    rig.addWith<Garbel::CameraController>([](Garbel::CameraController& c) {
        c.ZoomMax = 0;
        c.ZoomMin = 1.4f;
    });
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
            ui::rectOf(o).setAnchor({0.5f, 0.5f}, {162, 48});
            auto& img = o.add<Image>();
            img.color = theme::color::white;
            img.cornerRadius = theme::radiusBtn;
            img.outlineWidth = 3;
            img.outlineColor = theme::color::paperEdge;
            auto& b = o.add<Button>();
            b.targetGraphic = Ref<Graphic>(img);
            Object& iconObj = ui::node("Icon", o);
            ui::rectOf(iconObj).setAnchor({0, 0.5f}, {42, 42}, {4, 0});
            auto& icon = iconObj.add<Image>();
            icon.preserveAspect = true;
            icon.raycastTarget = false;
            auto& item = o.add<ClothingItem>();
            item.Icon = Ref<Image>(icon);
            auto& t =
                theme::label(o, "Text", "", theme::type::caption, theme::color::ink, TextAnchor::MiddleLeft, true);
            ui::rectOf(t.object()).stretch(50, 2, 4, 2);
            // What the driver wears has the chosen tab's gold edge.
            item.Worn = goldEdge(o, "Worn").ref();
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

/// A small window of hints on the stage's controls: it folds to its title bar and is dragged by it.
void hintsWindow(Object& parent) {
    // Narrow enough to stay clear of the customiser panel on a 4:3 screen.
    auto& win = theme::panel(parent, "Hints", {0, 1}, {kHintsWidth, 236}, {40, -444}, Color(1, 1, 1, 0.92f));
    Object& w = win.object();
    w.add<Mask>();
    Object& bar = ui::node("HintsBar", w);
    ui::rectOf(bar).setAnchor({0.5f, 1}, {kHintsWidth, 46}, {0, 0});
    auto& barImg = bar.add<Image>();
    barImg.color = Color::hex(0xE6EEF6);
    barImg.cornerRadius = theme::radius;
    bar.add<Garbel::DragHandle>().WindowToDrag = w.ref();
    auto& title = theme::label(bar, "Title", "ON THE STAGE", theme::type::caption, theme::color::ink,
                               TextAnchor::MiddleLeft, true);
    ui::rectOf(title.object()).setAnchor({0, 0.5f}, {kHintsWidth - 120, 40}, {18, 0});
    title.raycastTarget = false;
    const char* lines[] = {"Swipe across the stage to turn your driver.",
                           "Mouse wheel zooms, the right button looks round.", "F brings the view back."};
    float y = -58;
    for (const char* l : lines) {
        auto& t = theme::label(w, "Hint", l, theme::type::caption, theme::color::inkSoft, TextAnchor::MiddleLeft, true);
        ui::rectOf(t.object()).setAnchor({0, 1}, {kHintsWidth - 30, 52}, {18, y});
        y -= 58;
    }
    auto& fold = w.addWith<Garbel::ExpandableWindow>([](Garbel::ExpandableWindow& e) {
        e.ExpandedHeight = 236;
        e.ClosedHeight = 46;
        e.Expanded = true;
    });
    auto& toggle = theme::button(bar, "HintsFold", "HIDE", {1, 0.5f}, {86, 36}, {-6, 0}, ButtonStyle::Secondary);
    Ref<Garbel::ExpandableWindow> fr(fold);
    Ref<Text> label = toggle.object().getInChildren<Text>(true);
    toggle.onClick.add([fr, label] {
        auto* f = fr.tryGet();
        if (!f) return;
        f->setExpandedState();
        if (auto* t = label.tryGet()) t->text = i18n::tr(f->Expanded ? "HIDE" : "SHOW");
    });
}

/// A white box to type a name into: the typed text over a grey placeholder.
InputField& nameBox(Object& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset, float fontSize,
                    const char* placeholder, int limit) {
    auto& box = theme::panel(parent, name, anchor, size, offset, theme::color::white);
    auto& field = box.object().add<InputField>();
    field.characterLimit = limit;
    auto& shown = theme::label(box.object(), "Text", "", fontSize, theme::color::ink, TextAnchor::MiddleLeft);
    ui::rectOf(shown.object()).stretch(16, 0, 16, 0);
    shown.resizeTextForBestFit = false;
    auto& hint =
        theme::label(box.object(), "Placeholder", placeholder, fontSize, theme::color::inkSoft, TextAnchor::MiddleLeft);
    ui::rectOf(hint.object()).stretch(16, 0, 16, 0);
    field.textComponent = Ref<Text>(shown);
    field.placeholder = Ref<Text>(hint);
    theme::fieldAids(field, shown);
    return field;
}

/// The buttons beside the look's name: SAVE LOOK keeps the look under the typed name, LOAD puts on the look
/// kept under it. SAVE LOOK is open for any name but the game's own records, LOAD for a look kept for the
/// driver shown.
class LookNameButtons : public Component {
public:
    Ref<Manager> manager;
    Ref<InputField> field;
    Ref<Button> save, load;

    void keep() {
        auto util = manager ? manager->garbelUIUtil : Ref<Garbel::Garbel_UI_Util>();
        if (!util || !field || !saveOpen()) return;
        util->setCharacterName(field->text());
        util->saveCharacter();
        manager->playSound(0);
        stale_ = true;
    }
    void putOn() {
        auto util = manager ? manager->garbelUIUtil : Ref<Garbel::Garbel_UI_Util>();
        if (!util || !field || !loadOpen()) return;
        util->setCharacterName(field->text());
        util->loadCharacter();
        util->refreshUI();
        manager->playSound(0);
        stale_ = true;
    }

protected:
    void onUpdate() override {
        auto shownModel = manager ? manager->SelectedCharacter : Ref<Garbel::CharacterCustomization>();
        // The game's own records are no name the player gave: the box shows its invitation instead.
        if (field && !field->isFocused() && reserved(field->text())) field->setText("", false);
        const std::string text = field ? field->text() : std::string();
        if (!stale_ && text == text_ && shownModel == model_) return;
        stale_ = false;
        text_ = text;
        model_ = shownModel;
        if (save) save->interactable = saveOpen();
        if (load) load->interactable = loadOpen();
    }

private:
    static bool reserved(const std::string& t) {
        return t == CharacterRecords::Saved || t == CharacterRecords::FirstSaved;
    }
    bool saveOpen() const {
        const std::string& t = field ? field->text() : text_;
        return !t.empty() && !reserved(t);
    }
    bool loadOpen() const {
        if (!field || field->text().empty() || !manager || !manager->SelectedCharacter) return false;
        auto text = storage::readFile(Garbel::Garbel_SaveData::filePath());
        auto data = text ? Garbel::Garbel_SaveData::parse(*text) : std::nullopt;
        auto* record = data ? data->find(field->text()) : nullptr;
        return record && record->CharacterPrefab == manager->SelectedCharacter->object().name;
    }

    std::string text_;
    Ref<Garbel::CharacterCustomization> model_;
    bool stale_ = true;
};

/// Characters of a look's name.
constexpr int kLookNameLimit = 16;

/// Shows which driver is chosen: the MAN or WOMAN button of each page in the screen's selected look (that
/// of the chosen tab), the other in the plain one.
class GenderButtonLooks : public Component {
public:
    Ref<Manager> manager;
    /// Pairs of buttons, man then woman.
    std::vector<Ref<Button>> buttons;

protected:
    void onUpdate() override {
        auto* m = manager.tryGet();
        if (!m) return;
        const int chosen = m->maleSelected ? 0 : 1;
        if (chosen == shown_) return;
        shown_ = chosen;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (auto* b = buttons[i].tryGet())
                theme::restyle(*b, int(i % 2) == chosen ? ButtonStyle::Primary : ButtonStyle::Secondary);
    }

private:
    int shown_ = -1;
};

/// On the hair page: the preview takes off the driver's headwear while the page is open, so that every
/// hairstyle shows as it is chosen, where a cap hid most of them. The look keeps its headwear, and the
/// preview puts it back on when the page closes.
class HeadwearOffWhileOpen : public Component {
public:
    std::vector<Ref<Garbel::CharacterCustomization>> drivers;

protected:
    // Every frame, as the driver shown or the headwear worn can change while the page is open.
    void onUpdate() override {
        for (auto& d : drivers)
            if (auto* c = d.tryGet())
                for (auto& part : c->ApparelObjects)
                    if (auto* o = part.tryGet(); o && o->tag == people::HatTag)
                        for (auto& r : o->getAllInChildren<SkinnedMeshRenderer>(true))
                            if (r->enabled()) {
                                r->setEnabled(false);
                                hidden_.push_back(r);
                            }
    }
    void onDisable() override {
        for (auto& r : hidden_)
            if (r) r->setEnabled(true);
        hidden_.clear();
    }

private:
    std::vector<Ref<SkinnedMeshRenderer>> hidden_;
};

/// The coat's five prints as pictures under the work clothes, between their short list and the print
/// picker, whose count alone did not say which print is which: the one worn has the chosen edge, and a
/// tap puts another on. The pictures and the picker show on the work clothes' table only: a print is the
/// coat's, and means nothing to the headwear and glasses, which fill that room.
class PrintSwatches : public Component {
public:
    Ref<Garbel::Apparel_Menu> table;
    Ref<Garbel::Option_MultiPicker> picker;
    Ref<Object> row;
    std::vector<Ref<Object>> chosenEdges;

protected:
    void onLateUpdate() override {
        if (!table || !picker || !row) return;
        const bool workClothes = table->navIndex == 0;
        if (row->activeSelf() != workClothes) row->setActive(workClothes);
        if (Object& p = picker->object(); p.activeSelf() != workClothes) {
            p.setActive(workClothes);
            // The print worn may have changed while the picker was away (a preset): it shows it again.
            if (workClothes) picker->RefreshUIElement();
        }
        for (size_t i = 0; i < chosenEdges.size(); ++i)
            if (auto* e = chosenEdges[i].tryGet(); e && e->activeSelf() != (picker->navIndex == int(i)))
                e->setActive(picker->navIndex == int(i));
    }
};

/// Keeps the driver clear of the controls on narrower screens (4:3 and the like), where the customiser
/// panel takes more of the width: the gender buttons get narrower and hug the edge, the hints fold down
/// into the bottom corner, and the camera puts the driver between the two.
/// Where the name step's BACK stands from the screen's bottom right corner: beside CONTINUE, or above it.
constexpr Vec2 kNameBackWide{-388, 48}, kNameBackNarrow{-48, 148};

class NarrowScreenLayout : public Component {
public:
    Ref<Manager> manager;
    Ref<Object> hints;
    std::vector<Ref<Object>> genderButtons;
    /// Shown only where the screen is wide enough.
    Ref<Object> besideBack;
    /// The name step's BACK: beside CONTINUE on a wide screen, above it on a narrow one, where beside it
    /// would stand over the driver's arm.
    Ref<Object> nameBack;
    /// The name step, whose driver stands close and large left of the middle: the hints go up into the top
    /// left corner there, under the title and beside the driver's head, where the stage's other corners hold
    /// its body. A narrow screen has no room for them open there: they fold while the step is shown and open
    /// again after it, if the player had them open.
    Ref<Object> nameStep;
    /// Canvas units across (the canvas keeps 720 units of height) below which the screen counts as narrow.
    float narrowBelow = 1180;

protected:
    void onStart() override {
        apply();
        // Folded from the start where it would stand over the driver; the player can open it.
        if (narrow_ && hintsOpen()) toggleHints();
    }
    void onUpdate() override { apply(); }

private:
    bool hintsOpen() const {
        auto fold = hints ? hints->get<Garbel::ExpandableWindow>() : Ref<Garbel::ExpandableWindow>();
        return fold && fold->Expanded;
    }
    /// Folds or opens the hints as their button does, which names what it does next.
    void toggleHints() {
        if (auto toggle = hints ? hints->findDeep("HintsFold") : Ref<Object>())
            if (auto b = toggle->get<Button>()) b->onClick.invoke();
    }

    void apply() {
        const int w = graphics::screenWidth(), h = graphics::screenHeight();
        const bool onName = nameStep && nameStep->activeInHierarchy();
        if (w <= 0 || h <= 0 || (w == w_ && h == h_ && onName == onName_)) return;
        w_ = w;
        h_ = h;
        onName_ = onName;
        const bool narrow = float(w) * 720.f / float(h) < narrowBelow;
        const bool changed = narrow != narrow_;
        narrow_ = narrow;
        for (size_t i = 0; i < genderButtons.size(); ++i)
            if (auto* b = genderButtons[i].tryGet()) {
                auto& r = ui::rectOf(*b);
                r.sizeDelta = narrow ? Vec2(150, 64) : Vec2(200, 70);
                r.anchoredPosition = {narrow ? 20.f : 60.f, i % 2 == 0 ? 60.f : -30.f};
            }
        if (auto* o = besideBack.tryGet()) o->setActive(!narrow);
        if (auto* o = nameBack.tryGet()) ui::rectOf(*o).anchoredPosition = narrow ? kNameBackNarrow : kNameBackWide;
        if (auto* o = hints.tryGet()) {
            auto& r = ui::rectOf(*o);
            const Vec2 size = r.sizeDelta;
            if (onName)
                r.setAnchor({0, 1}, size, {24, -100});
            else if (narrow)
                r.setAnchor({0, 0}, size, {24, 24});
            else
                r.setAnchor({0, 1}, size, {40, -444});
        }
        if (onName && narrow && hintsOpen()) {
            toggleHints();
            foldedForName_ = true;
        } else if (!(onName && narrow) && foldedForName_) {
            if (!hintsOpen()) toggleHints();
            foldedForName_ = false;
        }
        if (auto* m = manager.tryGet(); m && changed) {
            // The driver a little further right on a narrow screen, clear of the buttons at the edge.
            m->positions = kCameraSteps;
            if (narrow) {
                // Lower on the screen too, under the title that takes two lines there.
                m->positions[0] += Vec3(-0.2f, 0.3f, 0);
                m->positions[1] += Vec3(-0.23f, 0.22f, 0);
                m->positions[3] = Vec3(0.4f, 1.9f, -2.0f);  // a little farther, clear of both
            }
            if (m->Camera) {
                Vec3 p = m->Camera->transform().position();
                for (size_t i = 0; i < kCameraSteps.size(); ++i)
                    if (glm::length(p - kCameraSteps[i]) < 0.3f || glm::length(p - m->positions[i]) < 0.3f) {
                        p = m->positions[i];
                        break;
                    }
                m->Camera->transform().setPosition(p);
            }
        }
    }

    int w_ = 0, h_ = 0;
    bool narrow_ = false, onName_ = false;
    /// The hints were open when the name step folded them on a narrow screen.
    bool foldedForName_ = false;
};

struct Customiser {
    Object* panel = nullptr;
    CustomizationButtonReferences* presets = nullptr;
    CustomizationButtonReferences* hair = nullptr;
    CustomizationButtonReferences* beard = nullptr;
    Garbel::Apparel_Menu* clothes = nullptr;
    std::vector<Ref<Button>> presetButtons;
    std::vector<Ref<Image>> presetPictures;
};

/// The panel on the right: tabs for presets, hair, work clothes and (men) beards, one page each.
Customiser customiserPanel(Object& parent, Manager& mgr) {
    Customiser out;
    // Top right, clear of the continue button below it.
    auto& face = theme::panel(parent, "Customiser", {1, 1}, kPanelSize, {-kPanelMargin, -28}, Color(1, 1, 1, 0.92f));
    Object& panel = face.object();
    out.panel = &panel;
    Ref<Manager> m(mgr);

    // Tabs: a button, and over it the highlighted face shown while its page is open.
    struct Tab {
        int index;
        const char* text;
    };
    const Tab tabs[] = {{tab::Presets, "LOOK"},  {tab::Hair, "HAIR"},       {tab::Face, "FACE"},  {tab::Body, "BODY"},
                        {tab::Colour, "COLOUR"}, {tab::Clothes, "CLOTHES"}, {tab::Beard, "BEARD"}};
    mgr.CustomizationIcon.resize(7);
    mgr.CustomizationIconS.resize(7);
    mgr.CustomizationPanels.resize(7);
    // Two rows of four, so that every label reads at body size on a phone; the beard tab, shown for men
    // only, comes last so that hiding it leaves no gap.
    int column = 0;
    for (const Tab& t : tabs) {
        const Vec2 at{(float(column % 4) - 1.5f) * (kTabSize.x + kTabGap),
                      column < 4 ? -16.f : -16.f - kTabGap - kTabSize.y};
        ++column;
        auto& b =
            theme::button(panel, std::string("Tab") + t.text, t.text, {0.5f, 1}, kTabSize, at, ButtonStyle::Secondary);
        auto& hi =
            theme::button(panel, std::string("TabOn") + t.text, t.text, {0.5f, 1}, kTabSize, at, ButtonStyle::Primary);
        hi.interactable = false;
        hi.object().setActive(false);
        int index = t.index;
        b.onClick.add([m, index] {
            if (auto* p = m.tryGet()) {
                p->EnableDisableCustomizationsButtons(index);
                p->playSound(0);
                p->moveCamera(kTabStand[index]);
                if (index == tab::Clothes && p->CustomizationPanels[size_t(index)])
                    if (auto menu = p->CustomizationPanels[size_t(index)]->get<Garbel::Apparel_Menu>())
                        dressClothesButtons(*menu);
            }
        });
        mgr.CustomizationIcon[size_t(t.index)] = b.objectRef();
        mgr.CustomizationIconS[size_t(t.index)] = hi.objectRef();
    }
    auto page = [&](const char* name, int index) -> Object& {
        Object& o = ui::node(name, panel);
        ui::rectOf(o).stretch(20, 14, 20, 16 + 2 * (kTabGap + kTabSize.y));  // below the tabs
        o.setActive(false);
        mgr.CustomizationPanels[size_t(index)] = o.ref();
        return o;
    };

    // Presets: four complete looks.
    {
        Object& o = page("PresetsPage", tab::Presets);
        auto& refs = o.add<CustomizationButtonReferences>();
        out.presets = &refs;
        Object& looks = ui::node("Presets", o);
        ui::rectOf(looks).stretch(0, 76, 0, 0);
        auto& grid = looks.add<GridLayoutGroup>();
        grid.cellSize = {230, 154};
        grid.spacing = {18, 12};
        grid.childAlignment = TextAnchor::MiddleCenter;
        Ref<CustomizationButtonReferences> r(refs);
        for (int i = 0; i < 4; ++i) {
            auto& b = theme::button(looks, std::string("Preset") + kPresetLabels[i], "", {0.5f, 0.5f}, {230, 154},
                                    {0, 0}, ButtonStyle::Secondary);
            // The preset's picture over its name.
            Object& pic = ui::node("Avatar", b.object());
            ui::rectOf(pic).setAnchor({0.5f, 1}, {104, 104}, {0, -8});
            auto& img = pic.add<Image>();
            img.preserveAspect = true;
            img.raycastTarget = false;
            img.texture =
                (prefs::getInt(CharacterKeys::GenderSelected) == 2 ? people::womanWardrobe() : people::manWardrobe())
                    .avatars[size_t(i)];
            out.presetPictures.push_back(Ref<Image>(img));
            auto& name = theme::label(b.object(), "Text", kPresetLabels[i], theme::type::body, theme::color::white,
                                      TextAnchor::MiddleCenter, true);
            ui::rectOf(name.object()).setAnchor({0.5f, 0}, {220, 40}, {0, 6});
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
                    // The panel's widgets show the preset's values.
                    if (p->garbelUIUtil) p->garbelUIUtil->refreshUI();
                }
                if (auto* refs = r.tryGet()) refs->CheckifPresetLocked(i);
                p->playSound(0);
            });
        }
        // The look's own name, under which it is kept and found again.
        Object& row = ui::node("LookName", o);
        ui::rectOf(row).setAnchor({0.5f, 0}, {510, 58}, {0, 4});
        auto& field = nameBox(row, "LookNameField", {0, 0.5f}, {256, 58}, {0, 0}, theme::type::body, "Name this look",
                              kLookNameLimit);
        field.object().add<Garbel::Garbel_InputField>();
        auto& keep =
            theme::button(row, "SaveLook", "SAVE LOOK", {1, 0.5f}, {146, 58}, {-100, 0}, ButtonStyle::Secondary);
        auto& wear = theme::button(row, "LoadLook", "LOAD", {1, 0.5f}, {92, 58}, {0, 0}, ButtonStyle::Secondary);
        auto& buttons = row.add<LookNameButtons>();
        buttons.manager = m;
        buttons.field = Ref<InputField>(field);
        buttons.save = Ref<Button>(keep);
        buttons.load = Ref<Button>(wear);
        keep.onClick.add(&buttons, &LookNameButtons::keep);
        wear.onClick.add(&buttons, &LookNameButtons::putOn);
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
    // Hair: a grid of every style of the body shown, and the brows with arrows.
    {
        Object& o = page("HairPage", tab::Hair);
        auto& refs = o.add<CustomizationButtonReferences>();
        out.hair = &refs;
        o.add<HeadwearOffWhileOpen>().drivers = {mgr.maleCharacter, mgr.FemaleCharacter};
        Object& grid = ui::node("HairStyles", o);
        ui::rectOf(grid).stretch(0, 70, 0, 0);
        auto& g = grid.add<GridLayoutGroup>();
        g.cellSize = {150, 128};
        g.spacing = {18, 16};
        g.childAlignment = TextAnchor::UpperCenter;
        auto& gen = grid.add<Garbel::Grid_Icon_Generator>();
        gen.CustomizationType = Garbel::Grid_Icon_Generator::Type::Hair;
        gen.Slot = people::slots::Hair;
        gen.MinIcons = 6;
        gen.Prefab = gridIconTemplate();
        Object& brows = ui::node("Brows", o);
        ui::rectOf(brows).setAnchor({0.5f, 0}, {500, 56}, {0, 30});
        caption(brows, "BROWS", {0, 0.5f}, {140, 48}, {70, 0});
        auto& picker = brows.add<Garbel::Option_Picker>();
        picker.CustomizationType = Garbel::Option_Picker::Type::Hair;
        picker.Slot = people::slots::Brows;
        auto& count = caption(brows, "1/3", {0.5f, 0.5f}, {90, 48}, {70, 0}, TextAnchor::MiddleCenter);
        count.fontSize = theme::type::body;
        count.color = theme::color::ink;
        picker.OptionText = Ref<Text>(count);
        arrow(brows, "BrowsPrev", "<", {0.5f, 0.5f}, {-10, 0}).onClick.add(&picker, &Garbel::Option_Picker::navLeft);
        arrow(brows, "BrowsNext", ">", {0.5f, 0.5f}, {150, 0}).onClick.add(&picker, &Garbel::Option_Picker::navRight);
    }
    out.beard = &stylePage("BeardPage", tab::Beard, people::slots::Beard);
    out.beard->MaleBeardSprites = people::beardIcons();

    // Work clothes: the apparel menu lists the table's items.
    {
        Object& o = page("ClothesPage", tab::Clothes);
        auto& title =
            theme::label(o, "Label", "", theme::type::body, theme::color::inkSoft, TextAnchor::UpperCenter, true);
        ui::rectOf(title.object()).setAnchor({0.5f, 1}, {300, 40}, {0, -4});
        title.color = theme::color::ink;
        Object& list = ui::node("Items", o);
        // Under the table's arrows, as far below them as the tabs stand apart.
        ui::rectOf(list).stretch(0, 0, 0, 48 + kTabGap);
        auto& grid = list.add<GridLayoutGroup>();
        grid.cellSize = {162, 46};  // five rows fit above the print picker
        grid.spacing = {kTabGap, kTabGap};
        grid.childAlignment = TextAnchor::UpperCenter;
        auto& menu = o.add<Garbel::Apparel_Menu>();
        menu.ButtonPrefab = clothesButtonTemplate();
        menu.Container = list.ref();
        menu.OptionText = Ref<Text>(title);
        auto& refs = o.add<CustomizationButtonReferences>();
        refs.UniformPanel = true;
        out.clothes = &menu;
        // Work clothes, headwear and glasses: one table at a time, paged with arrows.
        Ref<Garbel::Apparel_Menu> mr(menu);
        auto dress = [mr] {
            if (auto* m = mr.tryGet()) dressClothesButtons(*m);
        };
        auto& prev = arrow(o, "TablePrev", "<", {0.5f, 1}, {-190, -0});
        prev.onClick.add(&menu, &Garbel::Apparel_Menu::navLeft);
        prev.onClick.add(dress);
        auto& next = arrow(o, "TableNext", ">", {0.5f, 1}, {190, 0});
        next.onClick.add(&menu, &Garbel::Apparel_Menu::navRight);
        next.onClick.add(dress);
        // The coat's print, of any mode's colours, on the coat and its trim together.
        Object& print = ui::node("Print", o);
        ui::rectOf(print).setAnchor({0.5f, 0}, {500, 56}, {0, 24});
        caption(print, "PRINT", {0, 0.5f}, {140, 48}, {70, 0});
        auto& mp = print.add<Garbel::Option_MultiPicker>();
        std::vector<std::string> prints{"CargoCoat", "TankerCoat", "TowCoat", "GarbageCoat", "TransporterCoat"};
        Garbel::Garbel_Property main, trim;
        main.propertyName = "_MainTex";
        main.meshTag = "Uniform";
        trim.propertyName = "_Print";
        trim.meshTag = "Uniform";
        mp.Properties = {{main, prints}, {trim, prints}};
        auto& count = caption(print, "1/5", {0.5f, 0.5f}, {90, 48}, {70, 0}, TextAnchor::MiddleCenter);
        count.fontSize = theme::type::body;
        count.color = theme::color::ink;
        mp.OptionText = Ref<Text>(count);
        arrow(print, "PrintPrev", "<", {0.5f, 0.5f}, {-10, 0}).onClick.add(&mp, &Garbel::Option_MultiPicker::navLeft);
        arrow(print, "PrintNext", ">", {0.5f, 0.5f}, {150, 0}).onClick.add(&mp, &Garbel::Option_MultiPicker::navRight);
        ui::rectOf(list).stretch(0, 76, 0, 48 + kTabGap);
        // Above the picker, the prints themselves.
        Object& swatchRow = ui::node("Prints", o);
        ui::rectOf(swatchRow).setAnchor({0.5f, 0}, {500, 84}, {0, 24 + 56 + kTabGap});
        auto& swatches = o.add<PrintSwatches>();
        swatches.table = Ref<Garbel::Apparel_Menu>(menu);
        swatches.picker = Ref<Garbel::Option_MultiPicker>(mp);
        swatches.row = swatchRow.ref();
        const people::Uniform uniforms[] = {people::Uniform::Cargo, people::Uniform::Tanker, people::Uniform::Tow,
                                            people::Uniform::Garbage, people::Uniform::Transporter};
        Ref<Garbel::Option_MultiPicker> mpr(mp);
        for (int i = 0; i < 5; ++i) {
            auto& b = theme::button(swatchRow, "Print" + std::to_string(i + 1), "", {0.5f, 0.5f}, {84, 84},
                                    {float(i - 2) * 96, 0}, ButtonStyle::Secondary);
            if (auto img = b.object().get<Image>()) {
                img->color = theme::color::white;
                img->outlineColor = theme::color::paperEdge;
            }
            Object& iconObj = ui::node("Icon", b.object());
            ui::rectOf(iconObj).stretch(8, 8, 8, 8);
            auto& icon = iconObj.add<Image>();
            icon.texture = people::uniformIcon(uniforms[i]);
            icon.preserveAspect = true;
            icon.raycastTarget = false;
            swatches.chosenEdges.push_back(goldEdge(b.object(), "Chosen").ref());
            b.onClick.add([mpr, i] {
                if (auto* m = mpr.tryGet()) m->setOption(i);
            });
        }
    }

    // Face: the outline on a pad, and the features on sliders, on two sub-pages.
    {
        Object& o = page("FacePage", tab::Face);
        Object& bar = ui::node("FaceTabs", o);
        ui::rectOf(bar).setAnchor({0.5f, 1}, {300, 46}, {0, -4});
        Object& pages = ui::node("FacePages", o);
        ui::rectOf(pages).stretch(0, 0, 0, 56);
        float bx = -76;
        for (const char* n : {"OUTLINE", "FEATURES"}) {
            theme::button(bar, std::string("FaceTab") + n, n, {0.5f, 0.5f}, {148, 44}, {bx, 0}, ButtonStyle::Secondary);
            bx += 152;
        }
        auto& tabsOf = bar.add<Garbel::Tab_Manager>();
        tabsOf.TabParent = pages.ref();
        tabsOf.TabColorActive.normalColor = Color::hex(0xFFD37A);
        tabsOf.TabColorActive.highlightedColor = Color::hex(0xFFD37A);
        tabsOf.TabColorInactive.normalColor = theme::color::white;

        Object& outline = ui::node("Outline", pages);
        ui::rectOf(outline).stretch();
        Object& pad = ui::node("FacePad", outline);
        ui::rectOf(pad).setAnchor({0.5f, 0.5f}, {250, 250}, {-125, -129});
        ui::rectOf(pad).pivot = {0, 0};
        auto& padImg = pad.add<Image>();
        padImg.color = Color::hex(0xEEF3F8);
        padImg.cornerRadius = 16;
        padImg.outlineWidth = 3;
        padImg.outlineColor = theme::color::paperEdge;
        for (auto [size, off] : {std::pair{Vec2(2, 230), Vec2(0, 0)}, std::pair{Vec2(230, 2), Vec2(0, 0)}}) {
            Object& line = ui::node("Cross", pad);
            ui::rectOf(line).setAnchor({0.5f, 0.5f}, size, off);
            auto& li = line.add<Image>();
            li.color = theme::color::paperEdge;
            li.raycastTarget = false;
        }
        Object& knob = ui::node("Knob", pad);
        ui::rectOf(knob).setAnchor({0, 0}, {30, 30}, {125, 125});
        auto& ki = knob.add<Image>();
        ki.color = theme::color::accent;
        ki.cornerRadius = 15;
        ki.outlineWidth = 3;
        ki.outlineColor = theme::color::accentDark;
        ki.raycastTarget = false;
        auto& gp = pad.add<Garbel::Grid_Picker>();
        gp.Picker = knob.ref();
        auto& shapesPad = pad.add<Garbel::Option_Grid_Picker>();
        shapesPad.ShapesYPos = {people::shapes::FaceLong};
        shapesPad.ShapesYNeg = {people::shapes::FaceShort};
        shapesPad.ShapesXPos = {people::shapes::FaceWide};
        shapesPad.ShapesXNeg = {people::shapes::FaceNarrow};
        gp.m_onPickerDrag.add(&shapesPad, &Garbel::Option_Grid_Picker::updateValue);
        caption(outline, "LONG", {0.5f, 0.5f}, {120, 28}, {0, 142}, TextAnchor::MiddleCenter);
        caption(outline, "SHORT", {0.5f, 0.5f}, {120, 28}, {0, -150}, TextAnchor::MiddleCenter);
        caption(outline, "NARROW", {0.5f, 0.5f}, {100, 28}, {-185, -4}, TextAnchor::MiddleCenter);
        caption(outline, "WIDE", {0.5f, 0.5f}, {100, 28}, {185, -4}, TextAnchor::MiddleCenter);

        Object& features = ui::node("Features", pages);
        ui::rectOf(features).stretch(0, 0, 0, 6);
        auto& v = features.add<VerticalLayoutGroup>();
        v.spacing = 6;
        v.childForceExpandHeight = false;
        v.childAlignment = TextAnchor::UpperCenter;
        using people::shapes::CheekFullness, people::shapes::ChinLength, people::shapes::EyeSize,
            people::shapes::JawWidth, people::shapes::MouthWidth, people::shapes::NoseLength, people::shapes::Smile;
        const std::pair<const char*, const char*> rows[] = {
            {"Eyes", EyeSize}, {"Nose", NoseLength}, {"Mouth", MouthWidth},    {"Smile", Smile},
            {"Jaw", JawWidth}, {"Chin", ChinLength}, {"Cheeks", CheekFullness}};
        for (auto [label, shape] : rows)
            shapeRow(features, std::string("Shape") + shape, label, Garbel::Option_Slider::Type::Blendshape, shape, 0,
                     1, 0);
        features.setActive(false);
    }

    // Body: height and width, and the build as a mix of three shapes that never passes the whole.
    {
        Object& o = page("BodyPage", tab::Body);
        Object& sizes = ui::node("Sizes", o);
        ui::rectOf(sizes).setAnchor({0.5f, 1}, {440, 110}, {0, -40});
        auto& v = sizes.add<VerticalLayoutGroup>();
        v.spacing = 8;
        v.childForceExpandHeight = false;
        v.childAlignment = TextAnchor::UpperCenter;
        shapeRow(sizes, "HeightRow", "Height", Garbel::Option_Slider::Type::Scalar, "Height", 0.92f, 1.08f, 1);
        shapeRow(sizes, "WidthRow", "Width", Garbel::Option_Slider::Type::Scalar, "Width", 0.9f, 1.1f, 1);
        caption(o, "BUILD", {0.5f, 1}, {440, 30}, {0, -186}, TextAnchor::MiddleLeft);
        Object& build = ui::node("Build", o);
        ui::rectOf(build).setAnchor({0.5f, 1}, {440, 10}, {0, -222});
        ui::rectOf(build).pivot = {0.5f, 1};
        auto& bv = build.add<VerticalLayoutGroup>();
        bv.spacing = 8;
        bv.childForceExpandHeight = false;
        bv.childAlignment = TextAnchor::UpperCenter;
        auto& col = build.add<Garbel::Option_Proportional_Sliders>();
        col.Objects = {people::shapes::BodyMuscle, people::shapes::BodyFat, people::shapes::BodyThin};
        col.SliderHeight = 44;
        col.TextPrefix = "Build ";
        col.RemoveText = true;  // named beside the column instead
        col.SliderObject = proportionalRowTemplate();
        const char* names[] = {"Strong", "Heavy", "Slim"};
        for (int i = 0; i < 3; ++i)
            caption(o, names[i], {0.5f, 1}, {130, 28}, {-145, -230.f - 52 * i}, TextAnchor::MiddleLeft).object().name =
                std::string("BuildName") + names[i];
    }

    // Colour: the skin tone from a palette pad, the hair colour from hue, saturation and value.
    {
        Object& o = page("ColourPage", tab::Colour);
        caption(o, "SKIN", {0, 1}, {200, 30}, {20, -6}, TextAnchor::MiddleCenter);
        Object& pad = ui::node("SkinPad", o);
        ui::rectOf(pad).setAnchor({0, 1}, {200, 200}, {20, -250});
        ui::rectOf(pad).pivot = {0, 0};
        auto& img = pad.add<Image>();
        img.texture = skinPalette();
        img.cornerRadius = 12;
        Object& knob = ui::node("Knob", pad);
        ui::rectOf(knob).setAnchor({0, 0}, {26, 26}, {100, 100});
        auto& ki = knob.add<Image>();
        ki.color = Color(1, 1, 1, 0);
        ki.cornerRadius = 13;
        ki.outlineWidth = 4;
        ki.outlineColor = theme::color::white;
        ki.raycastTarget = false;
        auto& gp = pad.add<Garbel::Grid_Picker>();
        gp.Picker = knob.ref();
        auto& skin = pad.add<Garbel::Option_Grid_Picker>();
        skin.CustomizationType = Garbel::Option_Grid_Picker::Type::Color;
        skin.colorTexture = skinPalette();
        skin.ColorProperty = people::skinColor(Color(1, 1, 1, 1));
        gp.m_onPickerDrag.add(&skin, &Garbel::Option_Grid_Picker::updateValue);

        Object& hair = ui::node("HairColour", o);
        ui::rectOf(hair).setAnchor({1, 1}, {270, 340}, {-10, -16});
        caption(hair, "HAIR", {0, 1}, {120, 30}, {0, 0});
        auto& cp = hair.add<Garbel::Option_Color_Picker>();
        Object& swatch = ui::node("Swatch", hair);
        ui::rectOf(swatch).setAnchor({1, 1}, {70, 36}, {-10, 0});
        auto& sw = swatch.add<Image>();
        sw.cornerRadius = 10;
        sw.outlineWidth = 2;
        sw.outlineColor = theme::color::paperEdge;
        cp.ColorPreview = Ref<Image>(sw);
        cp.Hair = true;
        cp.HairSlot = -1;
        cp.Property.propertyName = "_Color";
        cp.Property.meshTag = people::HairTag;
        float y = -56;
        for (auto [label, which] : {std::pair{"Hue", 0}, std::pair{"Tone", 1}, std::pair{"Light", 2}}) {
            caption(hair, label, {0, 1}, {80, 30}, {0, y});
            auto& sl = track(hair, std::string("Hair") + label, {0, 1}, {170, 14}, {90, y - 8}, 0, 1, 0.5f);
            if (which == 0) {
                cp.HueSlider = Ref<Slider>(sl);
                sl.onValueChanged.add(&cp, &Garbel::Option_Color_Picker::setHue);
            } else if (which == 1) {
                cp.SatSlider = Ref<Slider>(sl);
                sl.onValueChanged.add(&cp, &Garbel::Option_Color_Picker::setSat);
            } else {
                cp.ValSlider = Ref<Slider>(sl);
                sl.onValueChanged.add(&cp, &Garbel::Option_Color_Picker::setVal);
            }
            y -= 56;
        }
        Ref<Garbel::Option_Color_Picker> cpr(cp);
        theme::button(hair, "HairRandom", "SURPRISE ME", {0.5f, 0}, {240, 56}, {0, 10}, ButtonStyle::Secondary)
            .onClick.add([cpr] {
                if (auto* c = cpr.tryGet()) c->randomize(false);
            });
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
    mgr.Camera = root.findChild("CameraRig");
    mgr.positions = kCameraSteps;

    Object& ui = theme::canvas("CharacterCanvas", 0, &root);
    Object& safe = ui::node("Safe", ui);
    ui::rectOf(safe).stretch();
    safe.add<SafeArea>();
    Ref<Manager> mref(mgr);

    Customiser cust = customiserPanel(safe, mgr);
    hintsWindow(safe);
    auto& layout = safe.add<NarrowScreenLayout>();
    layout.manager = mref;
    layout.hints = safe.findChild("Hints");
    // The panel's root binds its widgets to the model shown.
    auto& util = cust.panel->add<Garbel::Garbel_UI_Util>();
    mgr.garbelUIUtil = Ref<Garbel::Garbel_UI_Util>(util);
    male.UI = cust.panel->ref();
    female.UI = cust.panel->ref();
    Ref<Object> custPanel = cust.panel->ref();
    Ref<CustomizationButtonReferences> hairRefs(*cust.hair), beardRefs(*cust.beard);
    Ref<Garbel::Apparel_Menu> clothesMenu(*cust.clothes);
    mgr.DefaultPreset = cust.presetButtons[0];

    // Over the stage, left of the customiser panel where there is one, so that the two never meet.
    auto title = [](Object& parent, const char* text, bool besidePanel = false, float left = 48) -> Text& {
        auto& t = theme::label(parent, "Title", text, theme::type::title, theme::color::white,
                               besidePanel ? TextAnchor::UpperLeft : TextAnchor::UpperCenter, true);
        if (besidePanel)
            // At most two lines tall: a longer title, on a narrow screen or in a longer language, gets smaller
            // rather than reaching down over the driver's head.
            ui::rectOf(t.object()).stretch(left, 720 - 36 - 112, kPanelSize.x + kPanelMargin + 24, 36);
        else
            ui::rectOf(t.object()).stretch(0, 0, 0, 36);
        t.shadowColor = Color(0, 0, 0, 0.4f);
        return t;
    };
    // The pages follow the driver shown: icons by gender, clothes listed for that character.
    auto presetPictures = cust.presetPictures;
    auto refreshPages = [mref, hairRefs, beardRefs, clothesMenu, presetPictures] {
        auto* p = mref.tryGet();
        if (!p) return;
        const auto& avatars = (p->maleSelected ? people::manWardrobe() : people::womanWardrobe()).avatars;
        for (size_t i = 0; i < presetPictures.size() && i < avatars.size(); ++i)
            if (auto* img = presetPictures[i].tryGet()) img->texture = avatars[i];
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
    auto& genderLooks = safe.add<GenderButtonLooks>();
    genderLooks.manager = mref;
    auto genderButtons = [&](Object& parent) {
        auto& man = theme::button(parent, "Man", "MAN", {0, 0.5f}, {200, 70}, {60, 60}, ButtonStyle::Secondary);
        auto& woman = theme::button(parent, "Woman", "WOMAN", {0, 0.5f}, {200, 70}, {60, -30}, ButtonStyle::Secondary);
        layout.genderButtons.push_back(man.objectRef());
        layout.genderButtons.push_back(woman.objectRef());
        genderLooks.buttons.push_back(Ref<Button>(man));
        genderLooks.buttons.push_back(Ref<Button>(woman));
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
    title(step1, "CHOOSE YOUR DRIVER", true);
    genderButtons(step1);
    auto& next1 = theme::button(step1, "Continue", "CONTINUE", {1, 0}, {280, 84}, {-48, 48});
    next1.key = input::Key::Enter;
    Object& step2 = ui::node("ChooseClothes", first);
    ui::rectOf(step2).stretch();
    step2.setActive(false);
    title(step2, "DRESS FOR WORK", true);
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
        // The step dresses the driver: its page is the clothes', where the first tabs' page (the hair) stood
        // under the step's title.
        if (tab::Clothes < p->CustomizationIcon.count() && p->CustomizationIcon[tab::Clothes])
            if (auto b = p->CustomizationIcon[tab::Clothes]->get<Button>()) b->onClick.invoke();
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
    // A step back on the way, as the player changes their mind: the name back to the clothes, the clothes back
    // to the choice of driver (its look page open again).
    auto stepBack = [&](Object& step, const char* name, float x, Ref<Object> to, int cameraAt,
                        std::function<void(Manager&)> then) {
        auto& b = theme::button(step, name, "BACK", {1, 0}, {180, 84}, {x, 48}, ButtonStyle::Ghost);
        overSky(b);
        b.key = input::Key::Escape;
        b.onClick.add([mref, from = step.ref(), to, cameraAt, then] {
            auto* p = mref.tryGet();
            if (!p) return;
            p->playSound(0);
            p->moveCamera(cameraAt);
            if (from) from->setActive(false);
            if (to) to->setActive(true);
            then(*p);
        });
    };
    stepBack(step2, "BackToDriver", -348, s1, 0, [refreshPages](Manager& p) {
        if (p.CustomizationIcon.count() > 0 && p.CustomizationIcon[0])
            if (auto b = p.CustomizationIcon[0]->get<Button>()) {
                b->interactable = true;
                b->onClick.invoke();
            }
        refreshPages();
    });
    stepBack(step3, "BackToClothes", kNameBackWide.x, s2, 1, [custPanel](Manager&) {
        if (custPanel) custPanel->setActive(true);
    });
    layout.nameBack = step3.findChild("BackToClothes");
    layout.nameStep = s3;
    title(step3, "WHAT SHALL WE CALL YOU?");
    // Right of the driver, who stands left of the middle, at the height of the shoulders: over the middle it
    // hid the driver's chest.
    auto& field1 = nameBox(step3, "NameField", {0.74f, 0.5f}, {420, 70}, {0, 0}, theme::type::heading, "Your name", 20);
    mgr.characterUserName = Ref<InputField>(field1);
    // On to the main menu, where the work is chosen.
    auto& done = theme::button(step3, "Done", "CONTINUE", {1, 0}, {320, 84}, {-48, 48}, ButtonStyle::Confirm);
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
    // Beside the back button; a narrow screen has no room for it there.
    layout.besideBack = title(later, "YOUR DRIVER", true, 252).object().ref();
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
    overSky(back);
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
