// The main menu: a showroom with the chosen vehicle, the main panel, mode cards, level lists and the garage.
#include <functional>

#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/people/People.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/Trailers.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/scenes/Scenes.h"
#include "content/screens/Theme.h"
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
#include "game/levels/LevelSpecificVehicles.h"
#include "game/menu/CameraRot.h"
#include "game/menu/CoinLabels.h"
#include "game/menu/Customizations.h"
#include "game/menu/MenuManager.h"
#include "game/menu/customizationPanel.h"
#include "game/menu/levelSelection.h"
#include "game/menu/truckStats.h"

namespace hy::content::scenes {

namespace {

using theme::ButtonStyle;

/// Hides its object a while after it is shown (the garage's loading panel).
class HideAfter : public Component {
public:
    float seconds = 1;
    void onEnable() override { invoke(&HideAfter::hide, seconds); }
    void hide() { object().setActive(false); }
};

MaterialPtr lit(const char* name, Color c = Color(1, 1, 1, 1)) { return Material::create(name, ShaderKind::Lit, c); }

void showroom(Object& root) {
    auto& rs = renderSettings();
    rs = RenderSettings{};
    rs.skyTop = Color::hex(0x20304d);
    rs.skyHorizon = Color::hex(0x6b7c92);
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
        models::cylinder(floor, 4.2f, 0, 0.16f, 64, 0.05f);
    }
    {
        models::ColorScope c(floor, Color::hex(0xffb627));
        models::cylinder(floor, 4.35f, 0, 0.06f, 64);
    }
    // Back wall with panels and a warm light strip.
    for (int i = -3; i <= 3; ++i) {
        models::ColorScope c(floor, i % 2 ? Color::hex(0x4a5468) : Color::hex(0x525d73));
        float a = float(i) * 16.f;
        models::TransformScope t(floor, models::trs(Vec3(0), euler(0, 180 + a, 0)));
        models::box(floor, {0, 3, 12}, {4.4f, 6, 0.4f}, 0.06f);
        models::ColorScope strip(floor, Color::hex(0xffe2a8));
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
    for (Vec3 p : {Vec3(-5, 4, -3), Vec3(5, 4, -3), Vec3(0, 5, 6)}) {
        Object& lamp = Object::create("Lamp", &root);
        lamp.transform().setPosition(p);
        auto& pl = lamp.add<Light>();
        pl.type = LightType::Point;
        pl.range = 12;
        pl.intensity = 0.4f;
        pl.color = Color::hex(0xffe6c0);
    }
}

/// A drivable vehicle's menu template: the model with its look components.
Ref<Object> vehicleTemplate(int id, std::function<models::VehicleModel()> model, std::vector<Color> colours) {
    return makeTemplate("Vehicle" + std::to_string(id), [id, model, colours](Object& o) {
        models::VehicleModel m = model();
        Object& v = models::assembleVehicle(m, &o);
        auto& stats = o.add<truckStats>();
        if (auto body = v.findChild("Body"))
            if (auto rend = body->get<MeshRenderer>()) stats.ChangeableMainBody.push_back(rend->material());
        auto& c = o.add<Customizations>();
        c._truckStats = Ref<truckStats>(stats);
        c.ID = id;
        c.BodyColors = colours;
        c.WheelCustomization = false;
        c.LightCustomization = false;
        c.WindowColorCustomization = false;
    });
}

Text& cardTitle(Object& card, const std::string& title, const std::string& sub, bool available) {
    auto& t = theme::label(card, "Title", title, theme::type::heading, theme::color::ink, TextAnchor::UpperLeft, true);
    ui::rectOf(t.object()).stretch(20, 60, 20, 18);
    auto& s =
        theme::label(card, "Sub", sub, theme::type::caption, available ? theme::color::inkSoft : theme::color::stop,
                     TextAnchor::LowerLeft, available ? false : true);
    ui::rectOf(s.object()).stretch(20, 16, 20, 60);
    return t;
}

void modeCard(Object& grid, const std::string& name, const std::string& title, const std::string& sub, Color band,
              MenuManager& menu, void (MenuManager::*choose)(), Ref<Object>* slot, bool available) {
    auto& b = theme::button(grid, name, "", {0.5f, 0.5f}, {270, 170}, {0, 0}, ButtonStyle::Primary);
    auto& img = *b.object().get<Image>();
    img.color = available ? theme::color::paper : Color::hex(0xcfcbc2);
    img.outlineColor = theme::color::paperEdge;
    auto& stripe = theme::panel(b.object(), "Band", {0.5f, 1.f}, {270, 14}, {0, -7}, band);
    stripe.outlineWidth = 0;
    stripe.cornerRadius = 6;
    stripe.raycastTarget = false;
    cardTitle(b.object(), title, sub, available);
    b.interactable = available;
    if (available) b.onClick.add(&menu, choose);
    if (slot) *slot = b.objectRef();
}

Object& levelList(Object& parent, const std::string& name, int levels, levelSelectionRef& ref,
                  void (levelSelectionRef::*choose)(int)) {
    Object& list = ui::node(name, parent);
    ui::rectOf(list).stretch(60, 150, 60, 150);
    auto& scroll = list.add<ScrollRect>();
    scroll.vertical = false;
    list.add<Image>().color = Color(1, 1, 1, 0.0f);
    list.add<RectMask2D>();
    Object& content = ui::node("Content", list);
    auto& cr = ui::rectOf(content);
    cr.anchorMin = {0, 0};
    cr.anchorMax = {0, 1};
    cr.pivot = {0, 0.5f};
    cr.sizeDelta = {float(levels) * 170.f + 40, 0};
    auto& row = content.add<HorizontalLayoutGroup>();
    row.spacing = 20;
    row.padding = {20, 20, 40, 40};
    row.childAlignment = TextAnchor::MiddleLeft;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    scroll.content = Ref<RectTransform>(cr);
    auto& sel = list.add<levelSelection>();
    sel.scrollbar = Ref<ScrollRect>(scroll);
    for (int i = 0; i < levels; ++i) {
        Object& slotObj = ui::node("Level" + std::to_string(i + 1), content);
        ui::rectOf(slotObj).sizeDelta = {150, 150};
        auto& le = slotObj.add<LayoutElement>();
        le.preferredWidth = 150;
        le.preferredHeight = 150;
        auto& open = theme::button(slotObj, "Open", std::to_string(i + 1), {0.5f, 0.5f}, {150, 150});
        auto* t = open.object().findChild("Text")->get<Text>().get();
        t->fontSize = theme::type::display;
        t->resizeTextMaxSize = theme::type::display;
        // Children 1 to 4 of an open button: a star row, the level's label, and (last) a finished mark.
        theme::label(open.object(), "Label", "LEVEL", theme::type::caption, theme::color::ink, TextAnchor::UpperCenter);
        Object& spacer = ui::node("Spacer", open.object());
        (void)spacer;
        Object& spacer2 = ui::node("Spacer2", open.object());
        (void)spacer2;
        auto& done =
            theme::label(open.object(), "Done", "★", theme::type::body, theme::color::ink, TextAnchor::LowerCenter);
        (void)done;
        Ref<levelSelectionRef> r(ref);
        open.onClick.add([r, choose, i] {
            if (auto* p = r.tryGet()) (p->*choose)(i);
        });
        auto& locked = theme::panel(slotObj, "Locked", {0.5f, 0.5f}, {150, 150}, {0, 0}, Color::hex(0x8b8f99));
        theme::label(locked.object(), "Text", "LOCKED", theme::type::caption, theme::color::white);
        locked.object().setActive(false);
        sel.unlockedLevels.push_back(open.objectRef());
        sel.lockedLevels.push_back(locked.objectRef());
    }
    auto& marker = theme::panel(content, "SelectedLevelEffect", {0.5f, 0.5f}, {160, 160}, {0, 0}, Color(1, 1, 1, 0));
    marker.outlineColor = theme::color::white;
    marker.outlineWidth = 5;
    marker.raycastTarget = false;
    marker.object().add<LayoutElement>().ignoreLayout = true;
    sel.SelectedLevelEffect = marker.objectRef();
    list.setActive(false);
    return list;
}

void build(SceneBuild&) {
    Object& root = Object::create("MainMenu");
    showroom(root);

    Object& camObj = Object::create("MenuCamera", &root);
    camObj.tag = "MainCamera";
    auto& cam = camObj.add<Camera>();
    cam.fieldOfView = 40;
    cam.farClipPlane = 120;
    auto& rot = camObj.add<CameraRot>();
    Object& spot = Object::create("DisplaySpot", &root);
    rot.target = spot.ref();
    rot.distance = 10.5f;

    // The player's driver stands beside the vehicle, in the saved look.
    Object& driver = Object::create("SavedCharacter", &root);
    driver.transform().setPose({-3.1f, 0.16f, -1.2f}, euler(0, 150, 0));
    people::buildPerson(driver, prefs::getInt("GenderSelected") == 2 ? people::womanLook() : people::manLook());
    auto& look = driver.add<Garbel::CharacterCustomization>();
    look.CharacterName = "SavedCharacter";
    look.Autoload = true;
    driver.setActive(false);

    Object& menuObj = Object::create("Menu", &root);
    menuObj.setActive(false);
    auto& menu = menuObj.add<MenuManager>();
    menu.Camera = camObj.ref();
    menu.SelectedCharacter = driver.ref();
    const std::vector<Color> paints{palette::paintRed,    palette::paintBlue,  palette::paintYellow,
                                    palette::paintGreen,  palette::paintWhite, palette::paintSilver,
                                    palette::paintOrange, palette::paintTeal,  palette::paintBlack};
    for (int id = 0; id < 10; ++id) {
        models::CarStyle style;
        style.paint = paints[size_t(id) % paints.size()];
        style.spokes = 4 + id % 4;
        menu.vehicleTemplates.push_back(vehicleTemplate(
            id, [style] { return models::makeCar(style); }, paints));
    }
    menu.vehicleTemplates.push_back(vehicleTemplate(
        10, [] { return models::makeTractor(); }, paints));

    // ---- Screens ----
    Object& ui = theme::canvas("MainMenuCanvas", 0, &root);
    menu.MainMenuCanvas = ui.ref();
    menu.Canvas = ui.ref();
    Object& safe = ui::node("Safe", ui);
    ui::rectOf(safe).stretch();
    safe.add<SafeArea>();

    // Top bar: name and coins.
    Object& bar = ui::node("CoinsAndSettings", safe);
    ui::rectOf(bar).stretch();
    menu.CoinsAndSettings = bar.ref();
    auto& namePill = theme::panel(bar, "Player", {0, 1}, {300, 60}, {24, -20}, Color(0.08f, 0.1f, 0.16f, 0.7f));
    namePill.outlineWidth = 0;
    auto& nameText = theme::label(namePill.object(), "Name", "", theme::type::body, theme::color::white);
    nameText.object().add<getUserName>();
    menu.userName = Ref<Text>(nameText);
    auto& coinPill = theme::panel(bar, "CoinsPill", {1, 1}, {220, 60}, {-24, -20}, Color(0.08f, 0.1f, 0.16f, 0.7f));
    coinPill.outlineWidth = 0;
    auto& coinIcon = theme::panel(coinPill.object(), "Coin", {0, 0.5f}, {36, 36}, {16, 0}, theme::color::accent);
    coinIcon.cornerRadius = 18;
    coinIcon.outlineColor = theme::color::accentDark;
    auto& coins = theme::label(coinPill.object(), "Coins", "0", theme::type::heading, theme::color::white,
                               TextAnchor::MiddleRight, true);
    ui::rectOf(coins.object()).stretch(60, 0, 18, 0);
    coins.object().add<GetCoins>();

    // Main panel.
    Object& main = ui::node("MainMenuPanel", safe);
    ui::rectOf(main).stretch();
    auto& group = main.add<CanvasGroup>();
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

    // Mode selection.
    Object& modes = ui::node("ModeSelection", safe);
    ui::rectOf(modes).stretch();
    theme::dimmer(modes, "Dim");
    auto& modesTitle = theme::label(modes, "Title", "CHOOSE YOUR WORK", theme::type::title, theme::color::white,
                                    TextAnchor::UpperCenter, true);
    ui::rectOf(modesTitle.object()).stretch(0, 0, 0, 40);
    Object& grid = ui::node("Cards", modes);
    ui::rectOf(grid).setAnchor({0.5f, 0.46f}, {1180, 380});
    auto& g = grid.add<GridLayoutGroup>();
    g.cellSize = {270, 170};
    g.spacing = {24, 24};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 4;
    g.childAlignment = TextAnchor::MiddleCenter;
    // A mode is offered once its scene is in the game; the others say that they come later.
    struct Mode {
        const char *name, *title, *levels, *scene;
        unsigned band;
        void (MenuManager::*choose)();
        Ref<Object>* slot;
    };
    const Mode modesList[] = {
        {"CargoDelivery", "Cargo delivery", "23 levels", "CargoDelivery", 0xffb627, &MenuManager::CargoDeliveryMode,
         &menu.cargoDeliveryMode},
        {"OilTanker", "Oil tanker", "10 levels", "OilTankerMode", 0x2e4a78, &MenuManager::OilTankerMode,
         &menu.oilTankerMode},
        {"TowTruck", "Tow truck", "15 levels", "TowTruck", 0xe0524a, &MenuManager::towTruckMode, &menu.TowTruckMode},
        {"GarbageTruck", "Garbage truck", "18 levels", "GarbageTruck", 0x3fb56b, &MenuManager::garbagetruckMode,
         &menu.garbageTruckMode},
        {"CarTransporter", "Car transporter", "20 levels", "CarTransporter", 0x3c8ddc, &MenuManager::cartransporterMode,
         &menu.carTransporterMode},
        {"OpenWorld", "Open world", "", "OpenWorld", 0x8b8f99, &MenuManager::OpenWorldMode, &menu.openWorldMode},
        {"DragRace", "Drag race", "", "DragRaceGamePlay", 0x8b8f99, &MenuManager::DragRaceMode, nullptr},
    };
    for (const Mode& md : modesList) {
        bool available = hy::scenes::exists(md.scene) && hy::scenes::exists("GamePlay");
        modeCard(grid, md.name, md.title, available ? md.levels : "Coming later", Color::hex(md.band), menu, md.choose,
                 md.slot, available);
    }
    auto& modesBack = theme::button(modes, "Back", "BACK", {0, 0}, {180, 60}, {48, 40}, ButtonStyle::Ghost);
    modesBack.key = input::Key::Escape;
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
    ui::rectOf(levelsTitle.object()).stretch(0, 0, 0, 40);
    lref.CargoDeliveryLevels =
        levelList(levels, "CargoDeliveryLevels", 23, lref, &levelSelectionRef::CargoDeliveryLevelselection).ref();
    lref.oilTankerLevels =
        levelList(levels, "OilTankerLevels", 10, lref, &levelSelectionRef::OilTankerLevelselection).ref();
    lref.TowTruckLevels =
        levelList(levels, "TowTruckLevels", 15, lref, &levelSelectionRef::towTruckLevelselection).ref();
    lref.garbageTruckLevels =
        levelList(levels, "GarbageTruckLevels", 18, lref, &levelSelectionRef::garbageTruckLevelselection).ref();
    lref.carTransporterLevels =
        levelList(levels, "CarTransporterLevels", 20, lref, &levelSelectionRef::carTransporterLevelselection).ref();
    auto& levelsBack = theme::button(levels, "Back", "BACK", {0, 0}, {180, 60}, {48, 40}, ButtonStyle::Ghost);
    levelsBack.key = input::Key::Escape;
    Ref<Object> levelsObj = levels.ref();
    Ref<levelSelectionRef> lrefRef(lref);
    levelsBack.onClick.add([levelsObj, lrefRef] {
        if (levelsObj) levelsObj->setActive(false);
        if (auto* r = lrefRef.tryGet()) {
            r->ActivateModeSelectionScreen();
            r->NegativeBtnClick();
        }
    });
    levels.setActive(false);
    // The menu reaches these before the screens register themselves.
    menu.LevelSelection = levels.ref();
    menu.CargoDeliveryLevels = lref.CargoDeliveryLevels;
    menu.oilTankerLevels = lref.oilTankerLevels;
    menu.TowTruckLevels = lref.TowTruckLevels;
    menu.garbageTruckLevels = lref.garbageTruckLevels;
    menu.carTransporterLevels = lref.carTransporterLevels;

    // Garage.
    Object& garage = ui::node("GaragePanel", safe);
    ui::rectOf(garage).stretch();
    garage.setActive(false);
    auto& panel = garage.add<customizationPanel>();
    menu.GaragePanel = garage.ref();
    auto& lsv = garage.add<LevelSpecificVehicles>();
    lsv.CDVehicleIDs.assign(23, 10);
    lsv.OTVehicleIDs.assign(10, 10);
    lsv.TTVehicleIDs.assign(15, 10);
    lsv.GTVehicleIDs.assign(18, 10);
    lsv.CTVehicleIDs.assign(20, 10);
    lsv.OWVehicleIDs = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    panel._levelSpecificVehicles = Ref<LevelSpecificVehicles>(lsv);
    Object& select = ui::node("carSelectionpanel", garage);
    ui::rectOf(select).stretch();
    panel.carSelectionpanel = select.ref();
    auto& garageTitle =
        theme::label(select, "Title", "GARAGE", theme::type::title, theme::color::white, TextAnchor::UpperCenter, true);
    ui::rectOf(garageTitle.object()).stretch(0, 0, 0, 40);
    garageTitle.shadowColor = Color(0, 0, 0, 0.4f);
    Object& strip = ui::node("vehicleButtonsGaragePanel", select);
    ui::rectOf(strip).setAnchor({0.5f, 0}, {1100, 90}, {0, 30});
    auto& row = strip.add<HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childAlignment = TextAnchor::MiddleCenter;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    panel.vehicleButtonsGaragePanel = strip.ref();
    for (int i = 0; i <= 10; ++i) {
        auto& b = theme::button(strip, "Vehicle" + std::to_string(i), i == 10 ? "TRUCK" : std::to_string(i + 1),
                                {0.5f, 0.5f}, {i == 10 ? 120.f : 80.f, 72}, {0, 0}, ButtonStyle::Ghost);
        auto& le = b.object().add<LayoutElement>();
        le.preferredWidth = i == 10 ? 120 : 80;
        le.preferredHeight = 72;
        panel.vehicleButtonsGarage.push_back(Ref<Button>(b));
    }
    auto& drive = theme::button(select, "DriveNow", "DRIVE", {1, 0}, {260, 90}, {-48, 140});
    drive.key = input::Key::Enter;
    drive.onClick.add(&menu, &MenuManager::LoadGamePlay);
    panel.DriveNow = drive.objectRef();
    auto& back = theme::button(select, "Back", "BACK", {0, 1}, {180, 60}, {48, -40}, ButtonStyle::Ghost);
    back.key = input::Key::Escape;
    panel.BackBtn.push_back(Ref<Button>(back));
    auto& back2 = theme::button(select, "Menu", "MENU", {0, 1}, {180, 60}, {240, -40}, ButtonStyle::Ghost);
    panel.BackBtn.push_back(Ref<Button>(back2));
    auto& loadingPanel = theme::panel(safe, "GarageLoading", {0.5f, 0.5f}, {420, 90});
    theme::label(loadingPanel.object(), "Text", "Opening the garage…", theme::type::heading);
    loadingPanel.object().add<HideAfter>().seconds = 1;
    loadingPanel.object().setActive(false);
    menu.garageLoadPanel = loadingPanel.objectRef();

    menuObj.setActive(true);
}

}  // namespace

void registerMainMenu() { hy::scenes::add("MainMenu", index::MainMenu, build); }

}  // namespace hy::content::scenes
