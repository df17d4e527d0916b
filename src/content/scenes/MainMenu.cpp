// The main menu: a showroom with the chosen vehicle, the main panel, mode cards, level lists and the garage.
#include <functional>
#include <map>

#include "content/levels/CargoLevels.h"
#include "content/levels/EquipmentVehicles.h"
#include "content/levels/GarbageLevels.h"
#include "content/levels/GarbageVehicles.h"
#include "content/levels/TankerLevels.h"
#include "content/levels/TowLevels.h"
#include "content/levels/TowVehicles.h"
#include "content/levels/TransporterLevels.h"
#include "content/models/Palette.h"
#include "content/models/Portraits.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/people/People.h"
#include "content/models/people/Wardrobe.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/CarTransporters.h"
#include "content/models/vehicles/Dumper.h"
#include "content/models/vehicles/FireTruck.h"
#include "content/models/vehicles/Forklift.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/Trailers.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/scenes/MainMenuGarage.h"
#include "content/scenes/MainMenuScreens.h"
#include "content/scenes/Scenes.h"
#include "content/screens/Theme.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/OnFootHelpers.h"
#include "game/levels/LevelSpecificVehicles.h"
#include "game/menu/CameraRot.h"
#include "game/menu/CoinLabels.h"
#include "game/menu/CoinsAnim.h"
#include "game/menu/Customizations.h"
#include "game/menu/LevelProgress.h"
#include "game/menu/MenuManager.h"
#include "game/menu/ShowroomDriver.h"
#include "game/menu/VehicleIds.h"
#include "game/menu/customizationPanel.h"
#include "game/menu/language/RightToLeftLayout.h"
#include "game/menu/levelSelection.h"
#include "game/menu/modeSelectionRef.h"
#include "game/menu/settings/DynamicResolutionController.h"
#include "game/menu/smallDeviceExceptions.h"
#include "game/menu/truckStats.h"
#include "game/startup/RewardAdScript.h"

namespace hy::content::scenes {

namespace {

using theme::ButtonStyle;

/// Hides its object a while after it is shown (the garage's loading panel).
class HideAfter : public Component {
public:
    float seconds = 1;
    // This runs again at each switching-on, so one panel can serve many openings: hide() switches
    // the object off, and the next setActive(true) starts a new count of `seconds`.
    void onEnable() override { invoke(&HideAfter::hide, seconds); }
    void hide() { object().setActive(false); }
};

/// The menu's vehicle templates last as long as the menu: each visit builds its own, so the last visit's go.
class MenuTemplates : public Component {
public:
    // Filled near the end of build() with one Ref for each entry of menu.vehicleTemplates. A
    // template added to the menu after that point would not be in here and would outlive the
    // visit.
    std::vector<Ref<Object>> made;
    // The component sits on the scene's root, so the templates go when the scene goes. A template
    // that was destroyed earlier leaves an empty Ref, which the test passes over.
    void onDestroy() override {
        for (auto& t : made)
            if (t) Object::destroy(t);
    }
};

/// Brings the top bar (profile, coins, settings) back whenever the main panel shows again.
class CoinsBarWithMainPanel : public Component {
public:
    // The main panel is built before the garage panel that carries the customizationPanel, so
    // `instance` is tested before use. With no instance the top bar is left as it is.
    void onEnable() override {
        if (auto p = customizationPanel::instance) p->showCoinsAndSettings();
    }
};

MaterialPtr lit(const char* name, Color c = Color(1, 1, 1, 1)) { return Material::create(name, ShaderKind::Lit, c); }

// Builds the stage that the garage's vehicles stand on: floor, platform and walls go into one mesh
// under one material, with the colours set piece by piece through ColorScope. The platform is
// centred on the origin, which is also where build() puts the orbit's target.
void showroom(Object& root) {
    auto& rs = renderSettings();
    // These settings are shared by the scenes and outlast them, so they go back to their defaults
    // first. Otherwise what the city set, such as its sun, would still hold here.
    rs = RenderSettings{};
    rs.skyTop = Color::hex(0x20304d);
    rs.skyHorizon = Color::hex(0x6b7c92);
    // Seen from the orbit, 10.5 from the centre, the far wall is about 22 units away. It lies just
    // past the fog's start and keeps its colours.
    rs.fogStart = 18;
    rs.fogEnd = 60;
    rs.cloudCover = 0;

    models::MeshBuilder floor;
    {
        models::ColorScope c(floor, Color::hex(0x3b4252));
        models::cylinder(floor, 40, -0.05f, 0, 48);
    }
    {
        models::ColorScope c(floor, Color::hex(0x9c968a));
        // The platform's top is at 0.16, the same height at which the driver is placed further
        // down. Change one and the other must follow, or the driver floats or sinks.
        models::cylinder(floor, 4.2f, 0, 0.16f, 64, 0.05f);
    }
    {
        models::ColorScope c(floor, Color::hex(0xffb627));
        // This disc is 0.15 wider than the platform and lower, 0.06 against 0.16, so what shows of
        // it is a thin coloured ring round the platform's foot.
        models::cylinder(floor, 4.35f, 0, 0.06f, 64);
    }
    // Walls all round, of panels with a warm light strip, so that the orbiting camera never looks out on
    // bare floor.
    for (int i = -11; i < 11; ++i) {
        // An odd negative number gives -1 for i % 2, which still counts as true, so the two
        // colours alternate through zero. The number of panels is even, so the ring also closes
        // properly: the last, i = 10, is even and its neighbour i = -11 is odd.
        models::ColorScope c(floor, i % 2 ? Color::hex(0x4a5468) : Color::hex(0x525d73));
        // Twenty-two panels of about 16.4 degrees each make the full circle. At a radius of 12
        // each needs a width of about 3.45, and they are 4.4 wide, so neighbours overlap and leave
        // no gap at the corners.
        float a = float(i) * (360.f / 22.f);
        models::TransformScope t(floor, models::trs(Vec3(0), euler(0, 180 + a, 0)));
        models::box(floor, {0, 3, 12}, {4.4f, 6, 0.4f}, 0.06f);
        models::ColorScope strip(floor, Color::hex(0xffe2a8));
        // The strip is 0.1 deep about 11.75, so its back is at 11.8, exactly the panel's inner
        // face (12 less half of 0.4). Moved further out it would vanish into the panel.
        models::box(floor, {0, 5.2f, 11.75f}, {4.2f, 0.18f, 0.1f});
    }
    Object& f = Object::create("Showroom", &root);
    auto& r = f.add<MeshRenderer>();
    r.mesh = floor.build("showroom");
    r.setSharedMaterial(lit("Showroom"));

    Object& sun = Object::create("Sun", &root);
    sun.transform().setEulerAngles({52, 140, 0});
    auto& l = sun.add<Light>();
    l.intensity = 1.15f;
    l.shadows = LightShadows::Soft;
    // The showroom's lamps are its decoration: a low-end device goes without them.
    auto& light = root.add<smallDeviceExceptions>();
    for (Vec3 p : {Vec3(-5, 4, -3), Vec3(5, 4, -3), Vec3(0, 5, 6)}) {
        Object& lamp = Object::create("Lamp", &root);
        // Each lamp is listed here as it is made, which lets smallDeviceExceptions find the
        // decoration. A lamp left out of the list would stay lit on a low-end device.
        light.GarageEnv.add(lamp.ref());
        lamp.transform().setPosition(p);
        auto& pl = lamp.add<Light>();
        pl.type = LightType::Point;
        pl.range = 12;
        pl.intensity = 0.4f;
        pl.color = Color::hex(0xffe6c0);
    }
}

/// A picture on a card: a portrait kept to its shape.
Image& picture(Object& parent, const std::string& name, TexturePtr tex, Vec2 anchor, Vec2 size, Vec2 offset) {
    Object& o = ui::node(name, parent);
    ui::rectOf(o).setAnchor(anchor, size, offset);
    auto& img = o.add<Image>();
    img.texture = std::move(tex);
    img.preserveAspect = true;
    // The picture lies over its card's button. As a raycast target it would take the taps meant
    // for the button, which is also why the stripe and badge of a card are switched off as
    // targets.
    img.raycastTarget = false;
    return img;
}

// Used both for the card itself and for the grid's cells, so the two cannot drift apart. The
// insets of the title and the line under it in modeCard are worked out for the height of 144.
constexpr Vec2 kCard{260, 144};

/// A mode card: the mode's vehicle pictured over its name and what it holds. A mode that is not in the game
/// yet is dimmed, inert and badged "COMING LATER".
void modeCard(Object& grid, const std::string& name, const std::string& title, const std::string& sub, Color band,
              TexturePtr pic, MenuManager& menu, void (MenuManager::*choose)(), Ref<Object>* slot, bool available) {
    // The button's own text is left empty because the card carries two labels of its own. `choose`
    // is the MenuManager method a tap calls, and `slot`, when given, receives the card's object.
    auto& b = theme::button(grid, name, "", {0.5f, 0.5f}, kCard, {0, 0}, ButtonStyle::Primary);
    auto& img = *b.object().get<Image>();
    img.color = available ? theme::color::paper : Color::hex(0xd9d5cc);
    img.outlineColor = available ? band : theme::color::paperEdge;
    auto& stripe = theme::panel(b.object(), "Band", {0.5f, 1.f}, {kCard.x - 6, 8}, {0, -3}, band);
    stripe.outlineWidth = 0;
    stripe.cornerRadius = 4;
    stripe.raycastTarget = false;
    // Below the picture, a line of body text for the title and one of caption text for what the mode holds,
    // each as tall as its type's line, so that the name shows at its full size.
    auto& p = picture(b.object(), "Picture", std::move(pic), {0.5f, 1}, {kCard.x - 16, 69}, {0, -12});
    p.color = available ? theme::color::white : Color(0.78f, 0.78f, 0.8f, 0.75f);
    auto& t =
        theme::label(b.object(), "Title", title, theme::type::body, theme::color::ink, TextAnchor::MiddleLeft, true);
    // The insets run left, bottom, right, top. The picture ends 12 + 69 = 81 below the card's top,
    // and the title starts there and is 144 - 81 - 29 = 34 high. The line under it starts at 81 +
    // 34 = 115 and is 144 - 115 - 4 = 25 high. A change to one of these heights moves the others.
    ui::rectOf(t.object()).stretch(16, 29, 12, 81);
    auto& st =
        theme::label(b.object(), "Sub", sub, theme::type::caption, theme::color::inkSoft, TextAnchor::MiddleLeft);
    ui::rectOf(st.object()).stretch(16, 4, 12, 115);
    if (!available) {
        auto& badge = theme::panel(b.object(), "ComingLater", {1, 1}, {150, 30}, {-10, -16}, theme::color::ink);
        badge.outlineWidth = 0;
        badge.cornerRadius = 15;
        badge.raycastTarget = false;
        theme::label(badge.object(), "Text", "COMING LATER", theme::type::caption, theme::color::white,
                     TextAnchor::MiddleCenter, true);
    }
    // An unavailable card is held back twice: the button is not interactable, and no click handler
    // is added to it. The disabled colour is nearly white, since the dimming is already in the
    // face and the picture.
    b.interactable = available;
    b.disabledColor = Color(0.9f, 0.9f, 0.9f, 1);
    if (available) b.onClick.add(&menu, choose);
    // The slot is filled for unavailable cards too, so the menu holds their objects as well. A
    // mode without a slot, such as the drag race, passes null.
    if (slot) *slot = b.objectRef();
}

/// One mode's level list: a strip of level tiles that scrolls sideways, with the mode's name above it and
/// its progress bar below.
/// Makes `strip` scroll sideways through what it holds, clipped to it: a row `width` pixels long of items
/// `spacing` apart inside `padding`, whose object it returns.
Object& sidewaysStrip(Object& strip, float width, float spacing, Padding padding) {
    // The caller must work out `width` from its items, since nothing here measures them: too small
    // a value would leave the last items out of reach of the scroll. The items go into the
    // returned content object, not into the strip.
    auto& scroll = strip.add<ScrollRect>();
    scroll.vertical = false;
    // The image has no visible colour, but it gives the strip a surface to catch drags that begin
    // in the gaps between items. The mask after it cuts off what runs past the strip's edges.
    strip.add<Image>().color = Color(1, 1, 1, 0);
    strip.add<RectMask2D>();
    Object& content = ui::node("Content", strip);
    auto& cr = ui::rectOf(content);
    // Both anchors are at the left edge in x, so the width comes from sizeDelta alone. In y they
    // span the strip, so a sizeDelta of 0 means the strip's full height. With the pivot at the
    // left, the row starts at its first item.
    cr.anchorMin = {0, 0};
    cr.anchorMax = {0, 1};
    cr.pivot = {0, 0.5f};
    cr.sizeDelta = {width, 0};
    auto& row = content.add<HorizontalLayoutGroup>();
    row.spacing = spacing;
    row.padding = padding;
    row.childAlignment = TextAnchor::MiddleLeft;
    // Without this the row would spread its items over spare width, and the widths computed by the
    // callers would no longer match the spacing on screen.
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    scroll.content = Ref<RectTransform>(cr);
    return content;
}

// The list is returned switched off, and the caller stores it as its mode's list. `choose` is
// called on `ref` with the tile's index from 0, while the tile shows that index plus one: the tile
// marked 1 passes 0.
Object& levelList(Object& parent, const std::string& name, const std::string& title, Color band, int levels,
                  levelSelectionRef& ref, void (levelSelectionRef::*choose)(int)) {
    Object& root = ui::node(name, parent);
    ui::rectOf(root).stretch();
    auto& heading =
        theme::label(root, "Mode", title, theme::type::heading, theme::color::white, TextAnchor::MiddleLeft, true);
    ui::rectOf(heading.object()).setAnchor({0, 1}, {420, 44}, {48, -160});
    heading.shadowColor = Color(0, 0, 0, 0.4f);

    // The list runs between two arrows, and its edge cuts through a tile, so that it plainly goes on.
    Object& list = ui::node("List", root);
    // The insets clear what stands round the list. The heading ends 160 + 44 = 204 below the top,
    // the progress bar ends 116 + 56 = 172 above the bottom, and the arrows reach 28 + 72 = 100 in
    // from the sides.
    ui::rectOf(list).stretch(112, 186, 112, 206);
    // Each tile takes 170, its width of 150 and the spacing of 20, and the side padding adds 12 +
    // 12 = 24. Ten levels give 1724. A change to the tile's size or to the spacing has to be made
    // here too.
    Object& content = sidewaysStrip(list, float(levels) * 170.f + 24, 20, {12, 12, 10, 10});
    auto& sel = root.add<levelSelection>();
    sel.scrollbar = list.get<ScrollRect>();
    // Half a tile a notch of the wheel.
    sel.scrollbar->scrollSensitivity = 85;
    for (int direction : {-1, 1}) {
        const bool back = direction < 0;
        auto& arrow =
            theme::button(root, back ? "PreviousLevels" : "NextLevels", back ? "‹" : "›", {back ? 0.f : 1.f, 0.5f},
                          {72, 120}, {back ? 28.f : -28.f, 10}, ButtonStyle::Secondary);
        arrow.key = back ? input::Key::Left : input::Key::Right;
        if (auto t = arrow.object().getInChildren<Text>()) {
            // The arrows point the way they scroll in every language.
            t->language = "en";
            t->fontSize = theme::type::display;
            t->resizeTextMaxSize = theme::type::display;
        }
        // The handler keeps a Ref and asks it at each click, because it runs long after this
        // function has returned. If the component is gone by then, the click does nothing. The
        // other handlers of the menu follow the same pattern.
        Ref<levelSelection> r(sel);
        arrow.onClick.add([r, direction] {
            if (auto* p = r.tryGet()) p->scrollPage(direction);
        });
        (back ? sel.previousPage : sel.nextPage) = arrow.objectRef();
    }
    const Vec2 tile{150, 190};
    // Each slot holds two faces of the same size, one open and one locked, lying on top of each
    // other. Showing a level's state is then a matter of switching one on and the other off, with
    // nothing rebuilt.
    for (int i = 0; i < levels; ++i) {
        Object& slotObj = ui::node("Level" + std::to_string(i + 1), content);
        ui::rectOf(slotObj).sizeDelta = tile;
        auto& le = slotObj.add<LayoutElement>();
        le.preferredWidth = tile.x;
        le.preferredHeight = tile.y;
        // An open level. Its children: the number, "LEVEL", the mode's band, the play mark and (fifth) the
        // flag of the final level.
        auto& open = theme::button(slotObj, "Open", std::to_string(i + 1), {0.5f, 0.5f}, tile);
        auto& face = *open.object().get<Image>();
        face.color = theme::color::paper;
        face.outlineColor = band;
        // This relies on theme::button making a child named "Text", and the result is used without
        // a test. It is also the first of the children whose order matters below.
        auto* t = open.object().findChild("Text")->get<Text>().get();
        t->fontSize = theme::type::display;
        t->resizeTextMaxSize = theme::type::display;
        t->color = theme::color::ink;
        ui::rectOf(t->object()).stretch(8, 40, 8, 40);
        auto& cap = theme::label(open.object(), "Label", "LEVEL", theme::type::caption, theme::color::inkSoft,
                                 TextAnchor::MiddleCenter, true);
        ui::rectOf(cap.object()).setAnchor({0.5f, 1}, {tile.x - 20, 28}, {0, -12});
        auto& stripe = theme::panel(open.object(), "Band", {0.5f, 0}, {tile.x - 24, 8}, {0, 14}, band);
        stripe.outlineWidth = 0;
        stripe.cornerRadius = 4;
        stripe.raycastTarget = false;
        auto& go = theme::label(open.object(), "Play", "PLAY", theme::type::caption, theme::color::ink,
                                TextAnchor::MiddleCenter, true);
        ui::rectOf(go.object()).setAnchor({0.5f, 0}, {tile.x - 20, 26}, {0, 26});
        // This must stay the fifth child: the button brings "Text", and "Label", "Band" and "Play"
        // come before it. A new part of the tile belongs after this one, or the flag's position
        // among the children shifts.
        auto& fin = theme::panel(open.object(), "Final", {0.5f, 1}, {84, 26}, {0, 10}, theme::color::go);
        fin.cornerRadius = 13;
        fin.outlineWidth = 0;
        fin.raycastTarget = false;
        theme::label(fin.object(), "Text", "FINAL", theme::type::caption, theme::color::white, TextAnchor::MiddleCenter,
                     true);
        Ref<levelSelectionRef> r(ref);
        // The index and the method pointer are captured by value, so each tile keeps its own level
        // although the loop goes on.
        open.onClick.add([r, choose, i] {
            if (auto* p = r.tryGet()) (p->*choose)(i);
        });
        // A locked level: greyed, with a lock.
        auto& locked = theme::panel(slotObj, "Locked", {0.5f, 0.5f}, tile, {0, 0}, Color::hex(0x8b8f99));
        locked.outlineColor = Color::hex(0x6d717b);
        // A padlock: shackle over a body.
        auto& shackle = theme::panel(locked.object(), "Shackle", {0.5f, 0.5f}, {40, 44}, {0, 14}, Color(0, 0, 0, 0));
        shackle.outlineColor = theme::color::white;
        shackle.outlineWidth = 7;
        shackle.cornerRadius = 20;
        shackle.raycastTarget = false;
        // Made after the shackle so that it covers the shackle's lower end. Measured from the
        // tile's middle, the shackle runs from -8 to 36 and the body from -30 to 14.
        auto& lockBody = theme::panel(locked.object(), "Lock", {0.5f, 0.5f}, {60, 44}, {0, -8}, theme::color::white);
        lockBody.outlineWidth = 0;
        lockBody.cornerRadius = 8;
        lockBody.raycastTarget = false;
        auto& lockNo = theme::label(locked.object(), "Number", std::to_string(i + 1), theme::type::heading,
                                    Color(1, 1, 1, 0.8f), TextAnchor::MiddleCenter, true);
        ui::rectOf(lockNo.object()).setAnchor({0.5f, 1}, {tile.x - 20, 40}, {0, -10});
        auto& lockText = theme::label(locked.object(), "Text", "LOCKED", theme::type::caption, theme::color::white,
                                      TextAnchor::MiddleCenter, true);
        ui::rectOf(lockText.object()).setAnchor({0.5f, 0}, {tile.x - 20, 28}, {0, 22});
        // The two faces would otherwise both be drawn. Until the states are applied, a level
        // therefore looks open.
        locked.object().setActive(false);
        // The two lists run in step: entry i of each belongs to the slot of level i + 1. Both must
        // get exactly one entry per slot, in this order.
        sel.unlockedLevels.push_back(open.objectRef());
        sel.lockedLevels.push_back(locked.objectRef());
    }
    auto& marker =
        theme::panel(content, "SelectedLevelEffect", {0.5f, 0.5f}, tile + Vec2(10), {0, 0}, Color(1, 1, 1, 0));
    marker.outlineColor = theme::color::accent;
    marker.outlineWidth = 6;
    marker.cornerRadius = theme::radiusBtn + 4;
    marker.raycastTarget = false;
    // The marker is a child of the row so that it scrolls with the tiles, but it must not be laid
    // out as one of them: it would take up a place and push the tiles along. At ten more than a
    // tile each way, it stands out by 5 on every side.
    marker.object().add<LayoutElement>().ignoreLayout = true;
    sel.SelectedLevelEffect = marker.objectRef();

    // Progress: open levels after the first, of all.
    auto& bar = theme::panel(root, "Progress", {0.5f, 0}, {620, 56}, {0, 116}, Color(0.08f, 0.1f, 0.16f, 0.7f));
    bar.outlineWidth = 0;
    auto& progress = bar.object().add<LevelProgress>();
    auto& caption = theme::label(bar.object(), "Label", "PROGRESS", theme::type::caption, theme::color::white,
                                 TextAnchor::MiddleLeft, true);
    ui::rectOf(caption.object()).setAnchor({0, 0.5f}, {110, 30}, {20, 0});
    ui::rectOf(caption.object()).pivot = {0, 0.5f};
    auto& track = theme::flatPanel(bar.object(), "Track", {0, 0.5f}, {380, 16}, {140, 0}, Color(1, 1, 1, 0.18f), 8);
    ui::rectOf(track.object()).pivot = {0, 0.5f};
    auto& fill = theme::flatPanel(track.object(), "Fill", {0.5f, 0.5f}, {380, 16}, {0, 0}, theme::color::accent, 8);
    // The fill is as wide as its track, and fillAmount decides how much of it is drawn. At 0.5,
    // for example, 190 of the 380 show, and the rectangle itself never changes size.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    auto& perc = theme::label(bar.object(), "Percent", "0%", theme::type::body, theme::color::white,
                              TextAnchor::MiddleRight, true);
    ui::rectOf(perc.object()).setAnchor({1, 0.5f}, {80, 34}, {-18, 0});
    ui::rectOf(perc.object()).pivot = {1, 0.5f};
    progress.progressImage = Ref<Image>(fill);
    progress.CompletedPerc = Ref<Text>(perc);
    sel._levelProgress = Ref<LevelProgress>(progress);
    // The lists of the modes all fill the same parent, so each starts hidden. Left on, they would
    // be drawn over one another.
    root.setActive(false);
    return root;
}

// The order matters in several places: the vehicles come before the garage that lists them, the
// mode cards before the screen that copies their slots, and the level lists before the menu takes
// their Refs. The menu's own object is switched on at the very end.
void build(SceneBuild&) {
    Object& root = Object::create("MainMenu");
    showroom(root);

    Object& camObj = Object::create("MenuCamera", &root);
    camObj.tag = "MainCamera";
    auto& cam = camObj.add<Camera>();
    cam.fieldOfView = 40;
    cam.farClipPlane = 120;
    // The showroom is drawn from the window's full size, down as far as keeps the graphics level's frame rate:
    // the lowest level's half size under the dynamic resolution's own steps left the car and the stage's ring
    // in coarse steps on the game's first screen.
    cam.fullSize = true;
    camObj.add<DynamicResolutionController>();
    // Left at the origin, the centre of the platform. The camera orbits this object, and the
    // drivers are given it as well.
    Object& spot = Object::create("DisplaySpot", &root);
    // Three-quarter view from a little above; the orbit takes its start angles from this pose.
    camObj.transform().setRotation(euler(12, 145, 0));
    auto& rot = camObj.addWith<CameraRot>([&](CameraRot& r) {
        r.targetObject = spot.ref();
        // This keeps the orbit inside the walls, whose inner faces stand 11.8 from the centre, and
        // the light strips a little nearer at 11.7. A larger distance would put the camera into or
        // behind them.
        r.currentDistance = 10.5f;
        r.targetOffsetPosition = {0, -1.2f, 0};
        r.xSpeed = 120;
        r.ySpeed = 80;
        r.yMinLimit = 2;
        r.yMaxLimit = 40;
        r.RotationSpeed = 0.1f;
        // The same 40 as the camera's own fieldOfView above. The two are set separately, so change
        // them together.
        r.FOV = 40;
        r.FreevehicleCamera = false;
    });

    // Pictures of the vehicles for the cards, drawn on the first frame.
    Object& studioObj = Object::create("PortraitStudio", &root);
    auto& studio = studioObj.add<models::PortraitStudio>();
    // The garage's vehicle buttons are the pictures themselves, on the panels' paper.
    Object& buttonStudioObj = Object::create("ButtonPortraitStudio", &root);
    auto& buttonStudio = buttonStudioObj.add<models::PortraitStudio>();
    // Twice the 170 by 108 face of the garage's vehicle buttons, so the pictures have exactly the
    // buttons' shape and fill them without being stretched.
    buttonStudio.width = 340;
    buttonStudio.height = 216;
    buttonStudio.margin = 0.1f;
    buttonStudio.background = theme::color::paper;

    Object& menuObj = Object::create("Menu", &root);
    // Kept off while the rest of this function fills in the menu's fields, so that the MenuManager
    // does not start work with panels, lists and labels still empty.
    menuObj.setActive(false);
    auto& menu = menuObj.add<MenuManager>();
    menu.Camera = camObj.ref();
    // The player's driver stands beside the vehicle in the saved look: both bodies are there, and the saved
    // gender's one is shown.
    Object& drivers = Object::create("Drivers", &root);
    // Index 0 is the man and index 1 the woman. The loop below and the choice of SelectedCharacter
    // both depend on this order.
    Ref<Object> driverOf[2];
    for (bool man : {true, false}) {
        Object& d = Object::create("SavedCharacter", &drivers);
        d.transform().setPose({-3.1f, 0.16f, -1.2f}, euler(0, 150, 0));
        people::buildCustomisablePerson(d, man, "SavedCharacter").Autoload = true;
        auto& beside = d.add<ShowroomDriver>();
        beside.orbit = Ref<CameraRot>(rot);
        beside.orbitTarget = spot.ref();
        // Both bodies start hidden, so that the two, who stand on the same spot, are not seen
        // together.
        d.setActive(false);
        driverOf[man ? 0 : 1] = d.ref();
    }
    drivers.addWith<SelectCharacter>([&](SelectCharacter& sc) {
        sc.MaleCharacter = driverOf[0];
        sc.FeMaleCharacter = driverOf[1];
    });
    // A stored value of 2 picks the woman, and any other value, including none stored yet, picks
    // the man. The gameplay scene reads the choice by the same rule.
    menu.SelectedCharacter = driverOf[prefs::getInt("GenderSelected") == 2 ? 1 : 0];
    // The ten cars: three street cars, three sport cars, three super cars and a fast street saloon, each
    // of its own build and handling; then the work tractor.
    struct CarKind {
        Color paint;
        Vec3 scale;
        int spokes;
        bool spoiler, decals;
        garage::Handling handling;
    };
    // A row's position is the car's ID, 0 to 9, under which its stats and looks are stored.
    // Reordering the rows or putting one in between would hand a player's saved looks to a
    // different car.
    const CarKind cars[] = {
        {palette::paintRed, {0.96f, 1.0f, 0.9f}, 4, false, false, {150, 220, 180, 230, 20}},
        {palette::paintBlue, {1.0f, 1.0f, 1.08f}, 5, false, false, {165, 250, 200, 250, 22}},
        {palette::paintYellow, {1.0f, 1.1f, 1.0f}, 6, false, false, {155, 240, 170, 260, 20}},
        {palette::paintGreen, {1.02f, 1.02f, 1.14f}, 7, false, false, {170, 270, 190, 270, 25}},
        {palette::paintWhite, {1.04f, 0.88f, 1.04f}, 5, true, true, {210, 340, 300, 360, 35}},
        {palette::paintSilver, {1.06f, 0.9f, 1.1f}, 6, true, true, {225, 370, 320, 380, 40}},
        {palette::paintOrange, {1.0f, 0.86f, 0.98f}, 7, false, true, {215, 360, 340, 370, 38}},
        {palette::paintTeal, {1.1f, 0.8f, 1.12f}, 5, true, true, {270, 460, 420, 480, 55}},
        {palette::paintBlack, {1.12f, 0.78f, 1.16f}, 6, true, true, {285, 490, 440, 500, 60}},
        {Color::hex(0x7b3fa8), {1.08f, 0.76f, 1.2f}, 10, false, true, {300, 520, 460, 520, 65}},
    };
    // Grows in step with menu.vehicleTemplates: each vehicle adds one template and one picture, in
    // the same order, so that one index serves for both when the garage panel gets this list.
    std::vector<TexturePtr> vehiclePictures;
    for (int id = 0; id < 10; ++id) {
        models::CarStyle style;
        style.paint = cars[id].paint;
        style.spokes = cars[id].spokes;
        style.scale = cars[id].scale;
        style.spoiler = cars[id].spoiler;
        // The template gets a function that makes the model, with its own copy of the style, since
        // `style` is gone after this turn of the loop. The picture below is made from a second
        // model of the same style.
        menu.vehicleTemplates.push_back(garage::vehicleTemplate(
            id, [style] { return models::makeCar(style); }, style.paint, cars[id].handling, cars[id].decals));
        vehiclePictures.push_back(buttonStudio.add("Car" + std::to_string(id), {{models::makeCar(style), Vec3(0)}}));
    }
    models::TractorStyle tractorStyle;
    // The tractor takes ID 10, right after the ten cars. The same 10 is written out further down
    // as the vehicle of the tanker levels and as the fallback for an unknown name.
    menu.vehicleTemplates.push_back(garage::vehicleTemplate(
        10, [tractorStyle] { return models::makeTractor(tractorStyle); }, tractorStyle.paint, {120, 900, 90, 400, 0},
        false));
    vehiclePictures.push_back(buttonStudio.add("Tractor", {{models::makeTractor(tractorStyle), Vec3(0)}}));
    // The work vehicles that levels bring along, each shown in the garage before its own levels: the pickup,
    // the dumper and the forklift.
    struct WorkVehicle {
        std::string name;
        // A function and not a finished model, because it is called more than once: for the
        // garage's template and again for the picture on the button.
        std::function<models::VehicleModel()> model;
        Color paint;
        garage::Handling handling;
        // Applies to the template on the turntable. The two cranes are shown reduced, at 0.7 and
        // 0.25, while their button pictures are made from the model at its own size.
        float scale = 1;
    };
    const WorkVehicle work[] = {
        {"Pickup",
         [] {
             models::CarStyle style;
             style.paint = palette::paintTeal;
             style.pickupBed = true;
             return models::makeCar(style);
         },
         palette::paintTeal,
         {150, 230, 170, 240, 0}},
        {"Dumper", [] { return models::makeDumper(); }, palette::paintOrange, {110, 850, 85, 380, 0}},
        {"FireTruck", [] { return models::makeFireTruck(); }, palette::paintRed, {110, 700, 80, 380, 0}},
        {"MobileCrane",
         [] {
             return garage::lookOf(
                 "GarageMobileCrane", [](Object& o) { equipment::mobileCrane(o, {}); }, "MobileCrane");
         },
         palette::paintYellow,
         {70, 480, 60, 420, 0},
         0.7f},
        {"TowerCrane",
         [] {
             return garage::lookOf(
                 "GarageTowerCrane", [](Object& o) { equipment::towerCrane(o, {}); }, "TowerCrane");
         },
         palette::paintYellow,
         {0, 0, 0, 0, 0},
         0.25f},
        {"Forklift", [] { return models::makeForklift(); }, palette::paintYellow, {20, 320, 150, 300, 0}},
        {"Excavator",
         [] { return garage::lookOf("GarageExcavator", [](Object& o) { equipment::excavator(o, {}); }); },
         palette::paintYellow,
         {20, 600, 50, 460, 0}},
    };
    // Copied into a vector so that the tow trucks, garbage trucks and transporters can be
    // appended. The order in which they are added decides their IDs.
    std::vector<WorkVehicle> levelVehicles(std::begin(work), std::end(work));
    // The enumerator's number becomes part of the name, as in "TowTruck1". The ID check and the
    // level lists look vehicles up by names built the same way, so renumbering the kinds changes
    // which truck a level shows.
    for (auto kind : {tow::TruckKind::SlidingArm, tow::TruckKind::Crane, tow::TruckKind::SwingingArm})
        levelVehicles.push_back({"TowTruck" + std::to_string(int(kind)),
                                 [kind] { return garage::lookOf(tow::towTruckTemplate(kind)); },
                                 palette::paintRed,
                                 {120, 820, 85, 400, 0}});
    for (auto kind : {garbage::TruckKind::Sweeper, garbage::TruckKind::RearLoader, garbage::TruckKind::CraneLifter,
                      garbage::TruckKind::SideLoader})
        levelVehicles.push_back({"GarbageTruck" + std::to_string(int(kind)),
                                 [kind] { return garage::lookOf(garbage::garbageTruckTemplate(kind)); },
                                 kind == garbage::TruckKind::Sweeper       ? palette::paintWhite
                                 : kind == garbage::TruckKind::RearLoader  ? palette::paintGreen
                                 : kind == garbage::TruckKind::CraneLifter ? palette::paintOrange
                                                                           : palette::paintBlue,
                                 {95, 880, 70, 400, 0}});
    levelVehicles.push_back({"FlatBedTransporter",
                             [] { return models::makeFlatBedTransporter(); },
                             palette::paintRed,
                             {110, 900, 80, 410, 0}});
    levelVehicles.push_back({"TwoDoorTransporter",
                             [] { return models::makeTwoDoorTransporter(); },
                             palette::paintBlue,
                             {105, 950, 75, 420, 0}});
    levelVehicles.push_back({"DockTransporter",
                             [] { return models::makeDockTransporter(); },
                             palette::paintOrange,
                             {100, 980, 70, 430, 0}});
    // Vehicle names to their positions in the template list, filled by the loop below. The ID
    // check reads it, and so does idFor when the levels are given their vehicles.
    std::map<std::string, int> idOf;
    for (const WorkVehicle& w : levelVehicles) {
        // Taken before the push, so it is the place the vehicle is about to get. With the ten cars
        // and the tractor in 0 to 10, the pickup becomes 11, the dumper 12 and the forklift 16,
        // the first tow truck 18, the first garbage truck 21, and the dock transporter, as the
        // last, 27.
        const int id = menu.vehicleTemplates.count();
        idOf[w.name] = id;
        menu.vehicleTemplates.push_back(garage::vehicleTemplate(id, w.model, w.paint, w.handling, false, w.scale));
        vehiclePictures.push_back(buttonStudio.add(w.name, {{w.model(), Vec3(0)}}));
    }
    // The list's order is the vehicles' IDs, under which their stats and looks are stored.
    for (auto [name, id] :
         std::initializer_list<std::pair<const char*, int>>{{"Pickup", vehicleIds::Pickup},
                                                            {"Dumper", vehicleIds::Dumper},
                                                            {"FireTruck", vehicleIds::FireTruck},
                                                            {"MobileCrane", vehicleIds::MobileCrane},
                                                            {"TowerCrane", vehicleIds::TowerCrane},
                                                            {"Forklift", vehicleIds::Forklift},
                                                            {"Excavator", vehicleIds::Excavator},
                                                            {"TowTruck1", vehicleIds::FirstTowTruck},
                                                            {"GarbageTruck1", vehicleIds::FirstGarbageTruck},
                                                            {"FlatBedTransporter", vehicleIds::FlatBedTransporter},
                                                            {"TwoDoorTransporter", vehicleIds::TwoDoorTransporter},
                                                            {"DockTransporter", vehicleIds::DockTransporter}})
        if (idOf[name] != id) log::error("main menu: the garage lists {} at {}, its ID is {}", name, idOf[name], id);

    // ---- Screens ----
    Object& ui = theme::canvas("MainMenuCanvas", 0, &root);
    ui.add<RightToLeftLayout>();
    menu.MainMenuCanvas = ui.ref();
    menu.Canvas = ui.ref();
    // The screens hang under this node, and a later child is drawn over an earlier one, so the
    // order of building is also the stacking order: top bar, main panel, coin videos, modes,
    // levels, garage, dialogues and, above them, the cover shown while the garage opens.
    Object& safe = ui::node("Safe", ui);
    ui::rectOf(safe).stretch();
    safe.add<SafeArea>();

    // Top bar: name and coins.
    Object& bar = ui::node("CoinsAndSettings", safe);
    ui::rectOf(bar).stretch();
    menu.CoinsAndSettings = bar.ref();
    auto& namePill = theme::panel(bar, "Player", {0, 1}, {276, 60}, {24, -20}, Color(0.08f, 0.1f, 0.16f, 0.7f));
    namePill.outlineWidth = 0;
    auto& nameText = theme::label(namePill.object(), "Name", "", theme::type::body, theme::color::white);
    ui::rectOf(nameText.object()).stretch(70, 4, 16, 4);
    nameText.alignment = TextAnchor::MiddleLeft;
    nameText.object().add<getUserName>();
    menu.userName = Ref<Text>(nameText);
    // The pill opens the profile.
    auto& profileBtn = namePill.object().add<Button>();
    profileBtn.targetGraphic = Ref<Graphic>(namePill);
    profileBtn.onClick.add(&menu, &MenuManager::PositiveBtnClick);
    profileBtn.onClick.add(&menu, &MenuManager::ShowUserDetailPanel);
    auto& avatar = theme::panel(namePill.object(), "Avatar", {0, 0.5f}, {48, 48}, {8, 0}, theme::color::accent);
    avatar.cornerRadius = 24;
    avatar.outlineColor = theme::color::white;
    avatar.outlineWidth = 3;
    avatar.raycastTarget = false;
    // The saved character's picture, on the accent disc.
    Object& face = ui::node("Picture", avatar.object());
    // Inset by 3, the width of the disc's outline, so that the white rim stays in view round the
    // picture.
    ui::rectOf(face).stretch(3, 3, 3, 3);
    auto& picture = face.add<Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    menu.userAvatar.push_back(Ref<Image>(picture));
    // The same test as for SelectedCharacter above, so that the avatars offered belong to the body
    // that is shown.
    const auto& wardrobe = prefs::getInt("GenderSelected") == 2 ? people::womanWardrobe() : people::manWardrobe();
    menu.Avatars.assign(wardrobe.avatars.begin(), wardrobe.avatars.end());
    auto& coinPill = theme::panel(bar, "CoinsPill", {1, 1}, {220, 60}, {-24, -20}, Color(0.08f, 0.1f, 0.16f, 0.7f));
    coinPill.outlineWidth = 0;
    auto& coinIcon = theme::panel(coinPill.object(), "Coin", {0, 0.5f}, {36, 36}, {16, 0}, theme::color::accent);
    coinIcon.cornerRadius = 18;
    coinIcon.outlineColor = theme::color::accentDark;
    auto& coins = theme::label(coinPill.object(), "Coins", "", theme::type::heading, theme::color::white,
                               TextAnchor::MiddleRight, true);
    ui::rectOf(coins.object()).stretch(60, 0, 18, 0);
    coins.object().add<GetCoins>();
    // Every change of the wallet in the menu counts up on this label.
    auto& coinsAnim = coins.object().add<CoinsAnim>();
    coinsAnim.CoinsText = Ref<Text>(coins);
    coinsAnim.duration = 1.2f;
    menu._CoinsAnim = Ref<CoinsAnim>(coinsAnim);
    menu.Coins = Ref<Text>(coins);
    // Free coins beside the quick video, as wide as the name's pill leaves room for on a 4:3 screen, so that the
    // longer languages' words show at the size of the bar's other buttons.
    auto& freeBtn =
        theme::button(bar, "FreeCoinsButton", "FREE COINS", {1, 1}, {208, 60}, {-440, -20}, ButtonStyle::Secondary);
    // Main panel.
    Object& main = ui::node("MainMenuPanel", safe);
    ui::rectOf(main).stretch();
    auto& group = main.add<CanvasGroup>();
    // This is what brings the top bar back: screens that return here need only switch the main
    // panel on.
    main.add<CoinsBarWithMainPanel>();
    menu.MainMenuPanel = main.ref();
    menu.MainMenuPanelCanvasGroup = Ref<CanvasGroup>(group);
    auto& title =
        theme::label(main, "Title", "HAULYARD", theme::type::display, theme::color::white, TextAnchor::UpperLeft, true);
    ui::rectOf(title.object()).stretch(48, 0, 0, 110);
    title.shadowColor = Color(0, 0, 0, 0.4f);
    auto& play = theme::button(main, "Play", "PLAY", {1, 0}, {300, 96}, {-48, 200});
    play.key = input::Key::Enter;
    play.onClick.add(&menu, &MenuManager::DriveNow);
    auto& garageBtn = theme::button(main, "Garage", "GARAGE", {1, 0}, {300, 72}, {-48, 110}, ButtonStyle::Secondary);
    garageBtn.key = input::Key::G;
    garageBtn.onClick.add(&menu, &MenuManager::showGaragePanel);
    // Settings and exit, at the foot of the main panel.
    auto& settingsBtn = theme::button(main, "SettingsButton", "⚙", {0, 0}, {64, 64}, {48, 40}, ButtonStyle::Ghost);
    settingsBtn.onClick.add(&menu, &MenuManager::PositiveBtnClick);
    settingsBtn.onClick.add(&menu, &MenuManager::settingsPanel);
    auto& exitBtn = theme::button(main, "ExitButton", "⏻", {0, 0}, {64, 64}, {124, 40}, ButtonStyle::Ghost);
    Ref<MenuManager> menuForExit(menu);
    exitBtn.onClick.add([menuForExit] {
        // exitmenu is read at the click and not now, because the exit question is built near the
        // end of this function.
        if (auto* m = menuForExit.tryGet()) {
            m->PositiveBtnClick();
            if (m->exitmenu) m->exitmenu->setActive(true);
        }
    });

    // Coin videos: a quick one by the wallet, and a panel with the pair of larger offers. Each button
    // rests for 15 s after any paid video, with a countdown under it.
    auto coolDownLabel = [&](Object& holder, Vec2 anchor, Vec2 offset, bool onDark) {
        auto& t = theme::label(holder, "CoolDown", "", theme::type::caption,
                               onDark ? theme::color::white : theme::color::inkSoft);
        ui::rectOf(t.object()).setAnchor(anchor, {240, 30}, offset);
        if (onDark) t.shadowColor = Color(0, 0, 0, 0.5f);
        t.object().setActive(false);
        // Each label made here joins one list, the quick button's first and then those of the two
        // offers, so that one countdown can be shown under all three. They start hidden, as no
        // pause is running yet.
        menu.rewardCoolDownText.push_back(Ref<Text>(t));
    };
    Object& quick = ui::node("CoinVideoHolder", bar);
    // Measured from the right edge, the coins pill covers 24 to 244, this holder 252 to 432 and
    // the free coins button 440 to 648. On a screen 960 wide that button begins 312 from the left,
    // and the name's pill ends at 300, so there are 12 to spare.
    ui::rectOf(quick).setAnchor({1, 1}, {180, 60}, {-252, -20});
    auto& quickBtn =
        theme::button(quick, "CoinVideo", "▶ +2000", {0.5f, 0.5f}, {176, 56}, {0, 0}, ButtonStyle::Confirm);
    quickBtn.onClick.add(&menu, &MenuManager::GetRewardCoins);
    coolDownLabel(quick, {0.5f, 0}, {0, -22}, true);

    auto& earnBtn =
        theme::button(main, "FreeCoins", "EARN COINS", {1, 0}, {300, 56}, {-48, 32}, ButtonStyle::Secondary);
    earnBtn.onClick.add(&menu, &MenuManager::freeRewardadPanel);
    Object& videos = ui::node("RewardAdPanel", safe);
    ui::rectOf(videos).stretch();
    theme::dimmer(videos, "Dim");
    auto& rewardScript = videos.add<RewardAdScript>();
    rewardScript.Coins = Ref<Text>(coins);
    auto& card = theme::panel(videos, "Card", {0.5f, 0.5f}, {640, 360});
    theme::popIn(card.object());
    auto& cardTitle = theme::label(card.object(), "Title", "WATCH A VIDEO, EARN COINS", theme::type::heading,
                                   theme::color::ink, TextAnchor::MiddleCenter, true);
    ui::rectOf(cardTitle.object()).setAnchor({0.5f, 1}, {600, 56}, {0, -40});
    struct Offer {
        const char* name;
        const char* text;
        // The number handed to RewardAds when the button is pressed, not an amount of coins. The
        // amount on the card is plain text, so the two have to be kept in agreement by hand.
        int reward;
        float x;
    };
    for (Offer o : {Offer{"Video1000", "+1000", 6, -150}, Offer{"Video2000", "+2000", 7, 150}}) {
        Object& holder = ui::node(std::string(o.name) + "Holder", card.object());
        ui::rectOf(holder).setAnchor({0.5f, 0.5f}, {240, 170}, {o.x, -6});
        auto& tile = theme::panel(holder, "Tile", {0.5f, 0.5f}, {240, 170}, {0, 0}, theme::color::paperEdge);
        tile.outlineWidth = 0;
        auto& amount = theme::label(holder, "Amount", o.text, theme::type::title, theme::color::ink,
                                    TextAnchor::MiddleCenter, true);
        ui::rectOf(amount.object()).setAnchor({0.5f, 1}, {220, 56}, {0, -44});
        auto& b = theme::button(holder, o.name, "▶ WATCH", {0.5f, 0}, {200, 56}, {0, 16}, ButtonStyle::Confirm);
        const int reward = o.reward;
        Ref<RewardAdScript> script(rewardScript);
        b.onClick.add([script, reward] {
            if (auto* r = script.tryGet()) r->RewardAds(reward);
        });
        coolDownLabel(holder, {0.5f, 0}, {0, -20}, false);
    }
    Ref<Object> videosRef = videos.ref();
    Ref<MenuManager> menuOfVideos(menu);
    auto& videosBack =
        theme::button(card.object(), "Back", "CLOSE", {0.5f, 0}, {180, 56}, {0, -80}, ButtonStyle::Ghost);
    videosBack.key = input::Key::Escape;
    videosBack.onClick.add([videosRef, menuOfVideos] {
        if (videosRef) videosRef->setActive(false);
        if (auto* m = menuOfVideos.tryGet()) {
            // If the panel was off, this also runs its CoinsBarWithMainPanel, so the top bar
            // returns without a call of its own here.
            if (m->MainMenuPanel) m->MainMenuPanel->setActive(true);
            m->NegativeBtnClick();
        }
    });
    videos.setActive(false);
    menu.rewardAdPanel = videos.ref();

    // Mode selection.
    Object& modes = ui::node("ModeSelection", safe);
    ui::rectOf(modes).stretch();
    theme::dimmer(modes, "Dim");
    auto& modesTitle = theme::label(modes, "Title", "CHOOSE YOUR WORK", theme::type::title, theme::color::white,
                                    TextAnchor::UpperCenter, true);
    ui::rectOf(modesTitle.object()).setAnchor({0.5f, 1}, {700, 56}, {0, -92});
    Object& grid = ui::node("Cards", modes);
    // As many columns as the width gives: three at 4:3, four at 16:9, five on wider screens.
    ui::rectOf(grid).stretch(40, 124, 40, 156);
    auto& g = grid.add<GridLayoutGroup>();
    // A row of n cards needs 260 n + 16 (n - 1), and the insets leave the screen's width less 80.
    // At 960 wide that is 880, enough for three (812). At 1280 it is 1200, enough for four (1088)
    // but not for five (1364).
    g.cellSize = kCard;
    g.spacing = {16, 12};
    g.constraint = GridLayoutGroup::Constraint::Flexible;
    g.childAlignment = TextAnchor::MiddleCenter;
    // A mode is offered once its scenes are in the game; the others say that they come later.
    struct Mode {
        const char *name, *title;
        std::string contents;
        const char* scene;
        unsigned band;
        void (MenuManager::*choose)();
        // Points at the menu's field for this card and is written by modeCard. Null where the menu
        // keeps no field for the mode.
        Ref<Object>* slot;
        std::vector<models::PortraitPiece> pieces;
    };
    // The levels of a mode that are built; the list offers only those.
    const int cargoLevels = content::levels::cargoLevelCount();
    const int tankerLevels = content::levels::tankerLevelCount();
    const int transporterLevels = content::levels::transporterLevelCount();
    const int towLevels = content::levels::towLevelCount();
    const int garbageLevels = content::levels::garbageLevelCount();
    auto levelsText = [](int n) { return std::to_string(n) + (n == 1 ? " level" : " levels"); };
    models::TrailerStyle tanker{palette::paintSilver, palette::paintBlue};
    models::CarStyle sporty;
    sporty.paint = palette::paintYellow;
    models::CarStyle roamer;
    roamer.paint = palette::paintTeal;
    Mode modesList[] = {
        {"CargoDelivery", "Cargo delivery", levelsText(cargoLevels), "CargoDelivery", 0xffb627,
         &MenuManager::CargoDeliveryMode, &menu.cargoDeliveryMode,
         models::coupled(models::makeTractor(), models::makeBoxTrailer())},
        {"OilTanker", "Oil tanker", levelsText(tankerLevels), "OilTankerMode", 0x2e4a78, &MenuManager::OilTankerMode,
         &menu.oilTankerMode,
         models::coupled(models::makeTractor({palette::paintWhite}), models::makeTankTrailer(tanker))},
        {"TowTruck",
         "Tow truck",
         levelsText(towLevels),
         "TowTruck",
         0xe0524a,
         &MenuManager::towTruckMode,
         &menu.TowTruckMode,
         {{garage::lookOf(tow::towTruckTemplate(tow::TruckKind::SlidingArm)), Vec3(0)}}},
        {"GarbageTruck",
         "Garbage truck",
         levelsText(garbageLevels),
         "GarbageTruck",
         0x3fb56b,
         &MenuManager::garbagetruckMode,
         &menu.garbageTruckMode,
         {{garage::lookOf(garbage::garbageTruckTemplate(garbage::TruckKind::RearLoader)), Vec3(0)}}},
        {"CarTransporter",
         "Car transporter",
         levelsText(transporterLevels),
         "CarTransporter",
         0x3c8ddc,
         &MenuManager::cartransporterMode,
         &menu.carTransporterMode,
         {{models::makeDockTransporter(), Vec3(0)}}},
        {"OpenWorld",
         "Open world",
         "Roam the town, take jobs",
         "OpenWorld",
         0x8b8f99,
         &MenuManager::OpenWorldMode,
         &menu.openWorldMode,
         {{models::makeCar(roamer), Vec3(0)}}},
        {"DragRace",
         "Drag race",
         "Quick match and career",
         "DragRaceGamePlay",
         0x8b8f99,
         &MenuManager::DragRaceMode,
         nullptr,
         {{models::makeCar(sporty), Vec3(0)}}},
    };
    for (Mode& md : modesList) {
        // Both scenes are asked for because a mode's scene is loaded on top of the gameplay scene
        // and cannot run without it.
        bool available = hy::scenes::exists(md.scene) && hy::scenes::exists("GamePlay");
        // The pieces are moved out, so an entry has no models left after its turn. This is why the
        // loop takes the entries by plain reference. Cards of unavailable modes get a picture too.
        TexturePtr pic = studio.add(md.name, std::move(md.pieces));
        modeCard(grid, md.name, md.title, md.contents, Color::hex(md.band), pic, menu, md.choose, md.slot, available);
    }
    auto& modesBack = theme::button(modes, "Back", "BACK", {0, 0}, {180, 60}, {48, 40}, ButtonStyle::Ghost);
    modesBack.key = input::Key::Escape;
    // The screen registers its cards with the menu on its first frame.
    auto& modeRef = modes.add<modeSelectionRef>();
    // These copies have to come after the loop above, since modeCard fills the menu's slots there.
    // Taken earlier they would be empty.
    modeRef.cargoDeliveryMode = menu.cargoDeliveryMode;
    modeRef.oilTankerMode = menu.oilTankerMode;
    modeRef.TowTruckMode = menu.TowTruckMode;
    modeRef.garbageTruckMode = menu.garbageTruckMode;
    modeRef.carTransporterMode = menu.carTransporterMode;
    modeRef.openWorldMode = menu.openWorldMode;
    Ref<Object> modesRef = modes.ref();
    Ref<MenuManager> menuRef(menu);
    modesBack.onClick.add([modesRef, menuRef] {
        if (modesRef) modesRef->setActive(false);
        if (auto* m = menuRef.tryGet()) {
            m->activateMainMenu(1);
            m->NegativeBtnClick();
        }
    });
    modes.setActive(false);
    menu.ModeSelection = modes.ref();

    // Level selection.
    Object& levels = ui::node("LevelSelection", safe);
    ui::rectOf(levels).stretch();
    theme::dimmer(levels, "Dim");
    auto& lref = levels.add<levelSelectionRef>();
    auto& levelsTitle = theme::label(levels, "Title", "CHOOSE A LEVEL", theme::type::title, theme::color::white,
                                     TextAnchor::UpperCenter, true);
    ui::rectOf(levelsTitle.object()).setAnchor({0.5f, 1}, {700, 56}, {0, -92});
    lref.CargoDeliveryLevels = levelList(levels, "CargoDeliveryLevels", "Cargo delivery", Color::hex(0xffb627),
                                         cargoLevels, lref, &levelSelectionRef::CargoDeliveryLevelselection)
                                   .ref();
    lref.oilTankerLevels = levelList(levels, "OilTankerLevels", "Oil tanker", Color::hex(0x2e4a78), tankerLevels, lref,
                                     &levelSelectionRef::OilTankerLevelselection)
                               .ref();
    lref.TowTruckLevels = levelList(levels, "TowTruckLevels", "Tow truck", Color::hex(0xe0524a), towLevels, lref,
                                    &levelSelectionRef::towTruckLevelselection)
                              .ref();
    lref.garbageTruckLevels = levelList(levels, "GarbageTruckLevels", "Garbage truck", Color::hex(0x3fb56b),
                                        garbageLevels, lref, &levelSelectionRef::garbageTruckLevelselection)
                                  .ref();
    lref.carTransporterLevels = levelList(levels, "CarTransporterLevels", "Car transporter", Color::hex(0x3c8ddc),
                                          transporterLevels, lref, &levelSelectionRef::carTransporterLevelselection)
                                    .ref();
    auto& levelsBack = theme::button(levels, "Back", "BACK", {0, 0}, {180, 60}, {48, 40}, ButtonStyle::Ghost);
    levelsBack.key = input::Key::Escape;
    Ref<Object> levelsObj = levels.ref();
    Ref<levelSelectionRef> lrefRef(lref);
    levelsBack.onClick.add([levelsObj, lrefRef] {
        if (levelsObj) levelsObj->setActive(false);
        if (auto* r = lrefRef.tryGet()) {
            // Back goes one step, to the mode cards, and not to the main panel. The level screen
            // is switched off first, so the two are not shown together.
            r->ActivateModeSelectionScreen();
            r->NegativeBtnClick();
        }
    });
    levels.setActive(false);
    // The menu reaches these before the screens register themselves.
    menu.LevelSelection = levels.ref();
    // Copied once the lists exist. These are Refs to the same objects that levelSelectionRef
    // holds, so both sides switch the same lists.
    menu.CargoDeliveryLevels = lref.CargoDeliveryLevels;
    menu.oilTankerLevels = lref.oilTankerLevels;
    menu.TowTruckLevels = lref.TowTruckLevels;
    menu.garbageTruckLevels = lref.garbageTruckLevels;
    menu.carTransporterLevels = lref.carTransporterLevels;

    // Garage.
    Object& garage = ui::node("GaragePanel", safe);
    ui::rectOf(garage).stretch();
    // Switched off before its components are added, unlike the mode and level screens, which go
    // off once they are filled. What follows is put into a panel that is not running yet.
    garage.setActive(false);
    auto& panel = garage.add<customizationPanel>();
    menu.GaragePanel = garage.ref();
    // Behind the garage's panels: a drag anywhere else turns the camera about the vehicle.
    {
        Object& drag = ui::node("OrbitDrag", garage);
        ui::rectOf(drag).stretch();
        // Nothing is drawn, but the image catches the drag. Being the garage's first child, it
        // lies under the controls that follow, so a press on one of those does not turn the
        // camera.
        drag.add<Image>().color = Color(0, 0, 0, 0);
        auto& trigger = drag.add<EventTrigger>();
        trigger.onPointerDownEvent.add([] {
            // The camera is looked up at each press, so nothing happens when there is no
            // CameraRot.
            if (auto c = CameraRot::instance) c->Click1();
        });
        trigger.onPointerUpEvent.add([] {
            if (auto c = CameraRot::instance) c->click2();
        });
    }
    auto& lsv = garage.add<LevelSpecificVehicles>();
    // Each level shows its own vehicle.
    auto idFor = [&](const std::string& name) { return idOf.count(name) ? idOf[name] : 10; };
    for (int level = 1; level <= cargoLevels; ++level)
        lsv.CDVehicleIDs.push_back(idFor(content::levels::cargoLevelVehicle(level)));
    // One entry for each level, like the other lists here: level n finds its vehicle at n - 1. The
    // tanker levels are all driven with the tractor.
    lsv.OTVehicleIDs.assign(tankerLevels, 10);
    // The list has at least 15 entries, filled with the tractor, and the loop below then
    // overwrites those of the levels that are there. With 12 levels, for example, entries 0 to 11
    // get their tow trucks and 12 to 14 keep the 10.
    lsv.TTVehicleIDs.assign(size_t(std::max(15, towLevels)), 10);
    for (int level = 1; level <= towLevels; ++level)
        lsv.TTVehicleIDs[size_t(level - 1)] = idFor("TowTruck" + std::to_string(content::levels::towLevelTruck(level)));
    for (int level = 1; level <= garbageLevels; ++level)
        lsv.GTVehicleIDs.push_back(idFor("GarbageTruck" + std::to_string(content::levels::garbageLevelTruck(level))));
    for (const auto& row : content::levels::transporterLevels())
        lsv.CTVehicleIDs.push_back(idFor(
            row.kind == content::levels::TransporterLevel::Kind::Dock ? "DockTransporter" : "TwoDoorTransporter"));
    // The ten cars, whose IDs are their places in the table above. The number of entries also sets
    // how many buttons the open world's strip gets.
    lsv.OWVehicleIDs = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    panel._levelSpecificVehicles = Ref<LevelSpecificVehicles>(lsv);
    // Handed over once the pictures of all vehicles are in. Picture i belongs to template i, and
    // so to button i of the garage's strip.
    panel.vehicleButtonsimages = vehiclePictures;
    auto& templates = root.add<MenuTemplates>();
    // Must come after the last template is pushed: those listed here are the ones destroyed with
    // the menu.
    for (auto& t : menu.vehicleTemplates) templates.made.push_back(t);
    Object& select = ui::node("carSelectionpanel", garage);
    ui::rectOf(select).stretch();
    panel.carSelectionpanel = select.ref();
    auto& garageTitle =
        theme::label(select, "Title", "GARAGE", theme::type::title, theme::color::white, TextAnchor::MiddleRight, true);
    ui::rectOf(garageTitle.object()).setAnchor({1, 1}, {300, 60}, {-48, -40});
    garageTitle.shadowColor = Color(0, 0, 0, 0.4f);
    // The vehicles to choose from, one picture card each, in a strip that scrolls sideways.
    auto vehicleStrip = [&](const std::string& name, hy::List<Ref<Button>>& buttons, int count) -> Object& {
        Object& strip = ui::node(name, select);
        // The last value is the inset from the top. On a canvas 720 high, 20 below and 580 above
        // leave a strip 120 high along the bottom edge.
        ui::rectOf(strip).stretch(24, 20, 24, 720 - 20 - 120);
        // Each card takes 182, its width of 170 and the spacing of 12, and the padding adds 4 + 4.
        // Ten cars give 1828, and the garage's 28 vehicles 5104.
        Object& content = sidewaysStrip(strip, float(count) * 182.f + 8, 12, {4, 4, 6, 6});
        for (int i = 0; i < count; ++i) {
            auto& b = theme::button(content, "Vehicle" + std::to_string(i), "", {0.5f, 0.5f}, {170, 108}, {0, 0},
                                    ButtonStyle::Primary);
            // The face shows the vehicle's picture (the garage sets it when it lists the vehicles).
            auto& face = *b.object().get<Image>();
            face.color = theme::color::white;
            face.outlineColor = theme::color::paperEdge;
            auto& le = b.object().add<LayoutElement>();
            le.preferredWidth = 170;
            le.preferredHeight = 108;
            // The vehicle on the turntable has the chosen tab's gold edge.
            Object& onShow = ui::node("OnShow", b.object());
            ui::rectOf(onShow).stretch();
            // An outline with no fill, laid over the face and hidden until its vehicle is the one
            // on show. As a raycast target it would cover the button and take its taps.
            auto& edge = onShow.add<Image>();
            edge.color = Color(1, 1, 1, 0);
            edge.cornerRadius = face.cornerRadius;
            edge.outlineWidth = 4;
            edge.outlineColor = theme::color::accentDark;
            edge.raycastTarget = false;
            onShow.setActive(false);
            // The list belongs to the panel and is filled in strip order, so a button's index is
            // its place in that strip.
            buttons.push_back(Ref<Button>(b));
        }
        return strip;
    };
    panel.vehicleButtonsGaragePanel =
        vehicleStrip("vehicleButtonsGaragePanel", panel.vehicleButtonsGarage, int(menu.vehicleTemplates.size())).ref();
    panel.vehicleButtonsOpeWorldPanel =
        vehicleStrip("vehicleButtonsOpeWorldPanel", panel.vehicleButtonsOpenWorld, int(lsv.OWVehicleIDs.size())).ref();
    // Stands 160 up from the bottom, clear of the vehicle strip, whose upper edge is at 20 + 120 =
    // 140.
    auto& drive = theme::button(select, "DriveNow", "DRIVE", {1, 0}, {260, 90}, {-48, 160});
    drive.key = input::Key::Enter;
    drive.onClick.add(&menu, &MenuManager::LoadGamePlay);
    panel.DriveNow = drive.objectRef();
    auto& back = theme::button(select, "Back", "BACK", {0, 1}, {180, 60}, {48, -40}, ButtonStyle::Ghost);
    back.key = input::Key::Escape;
    // The button gets no click handler here. It is handed to the panel through this list.
    panel.BackBtn.push_back(Ref<Button>(back));
    garage::customisationScreen(garage, select, panel, menu);
    // Dialogues over the menu.
    menu.SettingsPanel = menuscreens::settings(safe, menu).ref();
    menuscreens::profile(safe, menu);
    // The free coins button was made with the top bar, without a handler, and is passed in here
    // together with the menu.
    menuscreens::freeCoins(safe, menu, freeBtn.object());
    menuscreens::exitQuestion(safe, menu);

    // While the garage opens, the screen behind takes no taps: a second screen chosen meanwhile would open
    // on top of the garage.
    auto& loading = theme::dimmer(safe, "GarageLoading");
    auto& loadingPanel = theme::panel(loading.object(), "Card", {0.5f, 0.5f}, {420, 90});
    theme::label(loadingPanel.object(), "Text", "Opening the garage…", theme::type::heading);
    loading.object().add<HideAfter>().seconds = 1;
    loading.object().setActive(false);
    // The menu gets the Ref to switch the cover on. Switching it off needs no call, since
    // HideAfter does that a second after it appears.
    menu.garageLoadPanel = loading.objectRef();

    // Has to stay last: from here on the MenuManager runs, and it finds the fields set above
    // filled in. Anything it needs at its start must be assigned before this line.
    menuObj.setActive(true);
}

}  // namespace

// Enters the builder under the scene's name and index, and nothing is built until the scene is
// loaded. The mode cards ask for their scenes by name in the same way, so a mode's scene must be
// registered before the menu is built for its card to be open.
void registerMainMenu() { hy::scenes::add("MainMenu", index::MainMenu, build); }

}  // namespace hy::content::scenes
